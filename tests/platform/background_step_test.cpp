/*
 * Runs vel::BackgroundStep against a transcript standing in as the UI services and checks what
 * reaches it, in which order and on which thread. The fixture installs the transcript before a
 * test and puts the previous services back afterwards. A step's lambda reports through vel::Ui()
 * on its own thread, and Finish joins that thread and hands the held reports over, so the
 * transcript is compared only after the join.
 */
#include "platform/background_step.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Everything told to it, in one transcript, with the thread it was told on.
class TranscriptUi final : public vel::UiServices {
 public:
  vel::MessageAnswer ShowMessage(std::string_view text, vel::MessageButtons buttons, vel::MessageIcon,
                                 std::string_view = {}) override {
    Note("box " + std::string(text));
    // A Yes/No box is answered No here, so the Yes that a step's thread gets shows that this
    // object was not the one asked.
    return buttons == vel::MessageButtons::YesNo ? vel::MessageAnswer::No : vel::MessageAnswer::Ok;
  }
  void SetStatusText(std::string_view text) override { Note("status " + std::string(text)); }
  void AddLogLine(std::string_view title, std::string_view text) override {
    Note(std::string(title) + ": " + std::string(text));
  }
  void SetWaitCursor(bool) override {}
  void Beep() override {}

  std::vector<std::string> told;
  std::vector<std::thread::id> tellers;

 private:
  // Both vectors grow by one entry per report, so equal indices belong together. No lock guards
  // them: reports must arrive on one thread at a time.
  void Note(std::string line) {
    told.push_back(std::move(line));
    tellers.push_back(std::this_thread::get_id());
  }
};

class BackgroundStepTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = vel::InstallUiServices(&ui_); }
  void TearDown() override { vel::InstallUiServices(previous_); }

  TranscriptUi ui_;
  vel::UiServices* previous_ = nullptr;
};

TEST_F(BackgroundStepTest, ReportsWaitForTheJoinAndAreToldInOrderOnTheJoiningThread) {
  std::atomic<bool> stepped{false};
  std::thread::id stepThread;
  // Starts as neither Yes nor No, so a box that was not answered shows up in the comparison.
  vel::MessageAnswer answerOnThread = vel::MessageAnswer::Cancel;
  vel::BackgroundStep step([&] {
    stepThread = std::this_thread::get_id();
    vel::Ui().AddLogLine("Warning", "first");
    vel::Ui().SetStatusText("loading");
    // A box on the step's thread answers its first button; the window's
    // services are not asked from there.
    answerOnThread = vel::Ui().ShowMessage("Rebuild?", vel::MessageButtons::YesNo, vel::MessageIcon::Question);
    vel::Ui().AddLogLine("Error", "last");
    stepped = true;
  });
  // Meanwhile the calling thread's reports go straight through.
  vel::Ui().AddLogLine("Status", "window built");
  step.Finish();

  ASSERT_TRUE(stepped);
  EXPECT_NE(stepThread, std::this_thread::get_id());
  EXPECT_EQ(answerOnThread, vel::MessageAnswer::Yes);
  // "window built" comes first even if the step spoke earlier, because the step's reports are held
  // until Finish. The box keeps its place among them although it was answered long before.
  const std::vector<std::string> expected = {"Status: window built", "Warning: first", "status loading",
                                             "box Rebuild?", "Error: last"};
  EXPECT_EQ(ui_.told, expected);
  for (const std::thread::id teller : ui_.tellers) EXPECT_EQ(teller, std::this_thread::get_id());
  // Told once.
  step.Finish();
  EXPECT_EQ(ui_.told.size(), expected.size());
}

TEST_F(BackgroundStepTest, AFaultIsLoggedAfterWhatTheStepReportedBeforeIt) {
  vel::BackgroundStep step([] {
    vel::Ui().AddLogLine("Warning", "before the fault");
    throw std::runtime_error("the table broke");
  });
  // Finish returns normally: the exception ends as a log line built from its what() text and does
  // not reach the caller.
  step.Finish();
  const std::vector<std::string> expected = {"Warning: before the fault", "System error: the table broke"};
  EXPECT_EQ(ui_.told, expected);
}

TEST_F(BackgroundStepTest, AStepNeverJoinedIsWaitedForAndItsReportsDropped) {
  std::atomic<bool> ran{false};
  {
    // Leaving the inner scope destroys the step without Finish. The destructor has to wait, or
    // `ran` might still be false when it is checked.
    vel::BackgroundStep step([&] {
      vel::Ui().AddLogLine("Warning", "unheard");
      ran = true;
    });
  }
  EXPECT_TRUE(ran);
  EXPECT_TRUE(ui_.told.empty());
}

}  // namespace
