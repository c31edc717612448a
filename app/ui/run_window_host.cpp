/*
 * Forwards a run's log and status output to the Reports pane and the main frame, keeping the last
 * prefixed status text so it can be shown again.
 */
#include "app/ui/run_window_host.h"

#include "app/reports/general_reports_tab.h"
#include "app/ui/velmoranth_main_frame.h"

void RunWindowHostOnFrame::ClearLogPane() { reports_.Clear(); }

void RunWindowHostOnFrame::ShowEngineLog(const std::string& path, int mode) {
  reports_.ShowEngineLog(path, mode);
}

void RunWindowHostOnFrame::SetEngineStatusText(const std::string& text) {
  last_ = prefix_ + text;
  frame_.SetEngineStatusText(last_);
}

void RunWindowHostOnFrame::ShowLastEngineStatusText() {
  if (!last_.empty()) frame_.SetEngineStatusText(last_);
}
