#include "app/reports/log_pane_ui_services.h"

#include <string>
#include <utility>

void LogPaneUiServices::AddLogLine(std::string_view title, std::string_view text) {
  if (!pane_.IsReady()) {
    wrapped_.AddLogLine(title, text);
    held_.push_back({std::string(title), std::string(text)});
    // The pane would show no more than its capacity of them anyway; once
    // a line is dropped the note saying so takes one of its lines too.
    while (held_.size() > (held_.size() > kMostHeldLines || droppedHeldLines_ > 0
                               ? kMostHeldLines - 1
                               : kMostHeldLines)) {
      held_.pop_front();
      ++droppedHeldLines_;
    }
    return;
  }
  AddHeldLines();
  pane_.AddLabelledText(title, text);
}

void LogPaneUiServices::AddHeldLines() {
  if (!pane_.IsReady()) return;
  std::deque<HeldLine> held;
  held.swap(held_);
  const size_t dropped = std::exchange(droppedHeldLines_, 0);
  for (const HeldLine& line : held) pane_.AddLabelledText(line.title, line.text);
  // After them, so that a full pane still shows it.
  if (dropped > 0) {
    pane_.AddLabelledText("Warning", std::to_string(dropped) +
                                         " older log lines written before the log pane was "
                                         "ready were dropped");
  }
}
