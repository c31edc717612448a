#pragma once
// The application's UI services with the log pane behind AddLogLine. Every
// other service goes to the wrapped ones. A log line goes to the pane; while
// the pane's window does not exist yet (the pane would drop it) the line is
// held, and given to the wrapped services too, and the held lines follow the
// welcome text once the pane is ready, so start-up reports reach the pane.
// At most as many lines are held as the pane keeps, the newest; a note
// after them says how many older ones were dropped.

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/reports/general_reports_tab.h"
#include "platform/ui_services.h"

class LogPaneUiServices final : public vel::UiServices {
 public:
  // Neither is owned; both outlive this object.
  LogPaneUiServices(vel::UiServices& wrapped, TCGeneralReportsTab& pane)
      : wrapped_(wrapped), pane_(pane) {}

  vel::MessageAnswer ShowMessage(std::string_view text, vel::MessageButtons buttons,
                                 vel::MessageIcon icon, std::string_view caption = {}) override {
    return wrapped_.ShowMessage(text, buttons, icon, caption);
  }
  void SetStatusText(std::string_view text) override {
    if (statusSink_) {
      statusSink_(text);
    } else {
      wrapped_.SetStatusText(text);
    }
  }
  // Where status texts go instead of the wrapped services (the main
  // window's state prompt pane); empty restores the wrapped ones.
  void SetStatusSink(std::function<void(std::string_view)> sink) { statusSink_ = std::move(sink); }
  void AddLogLine(std::string_view title, std::string_view text) override;
  void SetWaitCursor(bool waiting) override { wrapped_.SetWaitCursor(waiting); }
  void Beep() override { wrapped_.Beep(); }
  std::optional<std::string> ChooseFileToOpen(const vel::FileChooserRequest& request) override {
    return wrapped_.ChooseFileToOpen(request);
  }
  std::optional<std::string> ChooseFileToSave(const vel::FileChooserRequest& request) override {
    return wrapped_.ChooseFileToSave(request);
  }
  int RunPropertySheet(vel::TCPropertySheet& sheet) override {
    return wrapped_.RunPropertySheet(sheet);
  }
  bool AskText(std::string_view caption, std::string& text) override {
    return wrapped_.AskText(caption, text);
  }
  bool PutImageOnClipboard(const vel::Bitmap& picture) override {
    return wrapped_.PutImageOnClipboard(picture);
  }
  std::optional<vel::Color> ChooseColour(vel::Color initial) override {
    return wrapped_.ChooseColour(initial);
  }
  bool ChooseFont(vel::LogFont& font, int32_t& tenths) override { return wrapped_.ChooseFont(font, tenths); }
  void OpenHelpTopic(int contextId) override { wrapped_.OpenHelpTopic(contextId); }
  // Shows the lines held while the pane's window did not exist, after the
  // pane's welcome text; does nothing until the pane is ready.
  void AddHeldLines();
  // The most lines held before the pane is ready: what the pane keeps.
  static constexpr size_t kMostHeldLines = TCGeneralReportsTab::kPaneCapacity;

 private:
  vel::UiServices& wrapped_;
  TCGeneralReportsTab& pane_;
  struct HeldLine {
    std::string title;
    std::string text;
  };
  std::deque<HeldLine> held_;
  size_t droppedHeldLines_ = 0;
  std::function<void(std::string_view)> statusSink_;
};
