#pragma once
// The application's UI services with the log pane behind AddLogLine. Every
// other service goes to the wrapped ones; a log line goes to the pane and,
// while the pane's window does not exist yet (the pane would drop it), to
// the wrapped services as well, so start-up reports still reach the user.

#include "app/reports/general_reports_tab.h"
#include "platform/ui_services.h"

class LogPaneUiServices final : public vel::UiServices {
 public:
  // Neither is owned; both outlive this object.
  LogPaneUiServices(vel::UiServices& wrapped, TCGeneralReportsTab& pane)
      : wrapped_(wrapped), pane_(pane) {}

  vel::MessageAnswer ShowMessage(std::string_view text, vel::MessageButtons buttons,
                                 vel::MessageIcon icon) override {
    return wrapped_.ShowMessage(text, buttons, icon);
  }
  void SetStatusText(std::string_view text) override { wrapped_.SetStatusText(text); }
  void AddLogLine(std::string_view title, std::string_view text) override;
  void SetWaitCursor(bool waiting) override { wrapped_.SetWaitCursor(waiting); }
  void Beep() override { wrapped_.Beep(); }

 private:
  vel::UiServices& wrapped_;
  TCGeneralReportsTab& pane_;
};
