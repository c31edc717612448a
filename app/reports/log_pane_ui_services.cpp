#include "app/reports/log_pane_ui_services.h"

void LogPaneUiServices::AddLogLine(std::string_view title, std::string_view text) {
  if (!pane_.IsReady()) wrapped_.AddLogLine(title, text);
  pane_.AddLabelledText(title, text);
}
