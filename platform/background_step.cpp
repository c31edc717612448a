/*
 * Runs a step on its own thread with a recorder as that thread's UI services, then replays the
 * recording on the thread that calls Finish. The recorder needs no lock, because it is read only
 * after the join.
 */
#include "platform/background_step.h"

#include <system_error>

#include "platform/guarded.h"

namespace vel {

MessageAnswer HeldReports::ShowMessage(std::string_view text, MessageButtons buttons, MessageIcon icon,
                                       std::string_view caption) {
  held_.push_back({Kind::Message, std::string(caption), std::string(text), buttons, icon});
  // The step goes on with this answer; the one given when the box is really shown is dropped.
  return FirstButtonAnswer(buttons);
}

void HeldReports::SetStatusText(std::string_view text) { held_.push_back({Kind::Status, {}, std::string(text)}); }

void HeldReports::AddLogLine(std::string_view title, std::string_view text) {
  held_.push_back({Kind::LogLine, std::string(title), std::string(text)});
}

void HeldReports::TellTo(UiServices& target) {
  // Moved out first, so a report reaching this object during the telling cannot disturb the loop.
  std::vector<Report> reports = std::move(held_);
  held_.clear();
  for (const Report& report : reports) {
    // A box that fails to show is itself a fault to log; the rest is still
    // told.
    GuardedRun([&] {
      switch (report.kind) {
        case Kind::Message: target.ShowMessage(report.text, report.buttons, report.icon, report.title); break;
        case Kind::Status: target.SetStatusText(report.text); break;
        case Kind::LogLine: target.AddLogLine(report.title, report.text); break;
      }
    });
  }
}

BackgroundStep::BackgroundStep(std::function<void()> step) : step_(std::move(step)) {
  try {
    thread_ = std::thread([this] {
      InstallThreadUiServices(&reports_);
      Run();
      InstallThreadUiServices(nullptr);
    });
  } catch (const std::system_error&) {
    // No thread to be had: Finish runs the step.
  }
}

BackgroundStep::~BackgroundStep() {
  // If no thread was started and Finish was not called, the step never runs.
  if (thread_.joinable()) thread_.join();
}

void BackgroundStep::Run() { GuardedRun(step_); }

void BackgroundStep::Finish() {
  if (finished_) return;
  finished_ = true;
  // Run here, the step reports straight to the caller's services, so nothing is held.
  if (!thread_.joinable()) {
    Run();
    return;
  }
  thread_.join();
  reports_.TellTo(Ui());
}

}  // namespace vel
