#pragma once
// A step of the program's start run on a thread of its own while the
// caller goes on building the window. What the step reports through Ui()
// (log lines, status texts, message boxes) is held and handed, in its
// order, to the caller's services when the step is joined: no window may be
// touched from the step's thread. A box the step shows meanwhile gets the
// answer of its first button there, and is shown for real at the join.
// A fault the step lets out is logged under "System error" at the join.

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui_services.h"

namespace vel {

// Holds what is reported to it, to be told again to other services.
class HeldReports final : public UiServices {
 public:
  MessageAnswer ShowMessage(std::string_view text, MessageButtons buttons, MessageIcon icon,
                            std::string_view caption = {}) override;
  void SetStatusText(std::string_view text) override;
  void AddLogLine(std::string_view title, std::string_view text) override;
  void SetWaitCursor(bool) override {}
  void Beep() override {}

  // Tells `target` everything held, in order, and forgets it.
  void TellTo(UiServices& target);

 private:
  enum class Kind { Message, Status, LogLine };
  struct Report {
    Kind kind;
    std::string title;
    std::string text;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
  };
  std::vector<Report> held_;
};

class BackgroundStep {
 public:
  // Starts `step` on a thread of its own; where no thread can be started
  // the step runs in place at the join.
  explicit BackgroundStep(std::function<void()> step);
  // Waits for the step; what it reported is dropped unless Finish ran.
  ~BackgroundStep();
  BackgroundStep(const BackgroundStep&) = delete;
  BackgroundStep& operator=(const BackgroundStep&) = delete;

  // Waits for the step, then tells the calling thread's Ui() what it
  // reported. Later calls do nothing.
  void Finish();

 private:
  void Run();

  std::function<void()> step_;
  HeldReports reports_;
  std::thread thread_;
  bool finished_ = false;
};

}  // namespace vel
