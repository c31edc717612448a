#include "app/reports/log_pane_ui_services.h"

void LogPaneUiServices::AddLogLine(std::string_view title, std::string_view text) {
  if (!pane_.IsReady()) {
    wrapped_.AddLogLine(title, text);
    held_.push_back({std::string(title), std::string(text)});
    return;
  }
  AddHeldLines();
  pane_.AddLabelledText(title, text);
}

void LogPaneUiServices::AddHeldLines() {
  if (!pane_.IsReady()) return;
  std::vector<HeldLine> held;
  held.swap(held_);
  for (const HeldLine& line : held) pane_.AddLabelledText(line.title, line.text);
}
