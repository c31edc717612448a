// The progress-rate settings: their dialog as the user types into it, and
// the command that sends them to the schematic's engine and keeps the
// wait time with the schematic.

#include <gtest/gtest.h>

#include "document/run_commands.h"
#include "engine/protocol/engine_channel.h"
#include "simulation/run/engine_progress_rate.h"
#include "simulation/run/xspice_progress_dialog.h"
#include "tests/simulation_run/run_road_fixture.h"

namespace {

using vel::InMemorySheetRun;
using vel::TCXSpiceProgressDlg;
using vel::TCXSpiceProgressPage;
using vel::engine::Frame;
using vel::testing::RunRoadFixture;
using Page = TCXSpiceProgressPage;

// Drives the progress-rate sheet with text typed into its edits, first as a dialog on its own and
// then through the run command with a client connected as the engine. OK parses the edits into the
// dialog's data; the command then sends four frames and stores the wait time among the schematic's
// value options. The command test builds on itself: its three openings share one document, one
// connection and one growing list of sent frames, so their order matters. The edits are held as
// text so that input which is not a number can be typed too.
struct ProgressEdits {
  const char* dc;
  const char* ac;
  const char* tran;
  const char* wait;
};

// The text goes to the controls of the active page, so the sheet must be opened before this is
// called.
void TypeProgressEdits(InMemorySheetRun& run, const ProgressEdits& edits) {
  vel::InMemoryControls& controls = run.ActiveControls();
  controls.SetText(Page::kDCRate, edits.dc);
  controls.SetText(Page::kACRate, edits.ac);
  controls.SetText(Page::kTranRate, edits.tran);
  controls.SetText(Page::kWaitTime, edits.wait);
}

class ProgressDialogTest : public RunRoadFixture {};

TEST_F(ProgressDialogTest, OpeningShowsTheSettingsAndOkKeepsWhatWasTyped) {
  TCXSpiceProgressDlg dialog;
  EXPECT_EQ(dialog.Data().DCRate, 100);
  EXPECT_EQ(dialog.Data().WaitTimeMs, 0);
  // Set before opening and unlike the default of 100, so the "7" read back must come from the
  // dialog's data.
  dialog.Data().ACRate = 7;
  InMemorySheetRun run(dialog);
  ASSERT_TRUE(run.Open());
  EXPECT_EQ(run.ActiveControls().GetText(Page::kDCRate), "100");
  EXPECT_EQ(run.ActiveControls().GetText(Page::kACRate), "7");
  EXPECT_EQ(run.ActiveControls().GetText(Page::kWaitTime), "0");
  // The spaces around 2147483647 are accepted, and that number is itself the highest rate allowed.
  TypeProgressEdits(run, {"5", " 2147483647 ", "1", "-20"});
  ASSERT_TRUE(dialog.PressOk());
  EXPECT_EQ(dialog.GetResult(), vel::kIdOk);
  EXPECT_EQ(dialog.Data().DCRate, 5);
  EXPECT_EQ(dialog.Data().ACRate, 2147483647);
  EXPECT_EQ(dialog.Data().TranRate, 1);
  EXPECT_EQ(dialog.Data().WaitTimeMs, -20) << "the wait time has no range";
}

// A rate outside 1 .. 2147483647, or no whole number, keeps the dialog open
// on that edit and changes nothing; Cancel changes nothing either.
TEST_F(ProgressDialogTest, ABadRateKeepsTheDialogOpenAndCancelChangesNothing) {
  // Each row has a single bad edit, so the focused control shows which one was refused. 2147483648
  // is one past the top of the range, and "ten" shows that the wait time must still be a number.
  const struct {
    ProgressEdits edits;
    int failedControl;
  } cases[] = {
      {{"0", "1", "1", "0"}, Page::kDCRate},
      {{"1", "-5", "1", "0"}, Page::kACRate},
      {{"1", "1", "2147483648", "0"}, Page::kTranRate},
      {{"1", "1", "1", "ten"}, Page::kWaitTime},
      {{"1.5", "1", "1", "0"}, Page::kDCRate},
  };
  for (const auto& c : cases) {
    TCXSpiceProgressDlg dialog;
    InMemorySheetRun run(dialog);
    ASSERT_TRUE(run.Open());
    TypeProgressEdits(run, c.edits);
    // The message list outlives each dialog, so it is emptied to make the count of one belong to
    // this OK.
    ui_.messages.clear();
    EXPECT_FALSE(dialog.PressOk()) << c.edits.dc << " " << c.edits.ac << " " << c.edits.tran;
    EXPECT_FALSE(dialog.IsEnded());
    EXPECT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(run.ActiveControls().GetFocus(), c.failedControl);
    // Valid edits must not slip through either: in the third row DC and AC are a good "1", yet
    // both stay 100.
    dialog.PressCancel();
    EXPECT_EQ(dialog.GetResult(), vel::kIdCancel);
    EXPECT_EQ(dialog.Data().DCRate, 100);
    EXPECT_EQ(dialog.Data().ACRate, 100);
    EXPECT_EQ(dialog.Data().TranRate, 100);
    EXPECT_EQ(dialog.Data().WaitTimeMs, 0);
  }
}

// The command shows the wait time the schematic keeps, sends what OK gives
// (codes 3, 4, 5, 12) to the running engine, and keeps the new wait time;
// a second opening shows the rates of the first.
TEST_F(ProgressDialogTest, TheCommandSendsTheRatesAndKeepsTheWaitTime) {
  auto& options = doc_->GetAnalysisSetup()->SpiceOptions.ValueOptions;
  ASSERT_GT(options.size(), vel::kWaitTimeOption);
  // The option holds a fraction but the edit shows "12": the fraction is dropped, where rounding
  // would give 13.
  options[vel::kWaitTimeOption].Value = 12.7;
  Road().Run(view_, true);
  vel::engine::FrameStream engine = vel::engine::ConnectChannel(Road().Link().SocketPath());
  ASSERT_TRUE(engine.IsOpen());
  // Lets the link take the connection, which sends the two opening frames that head the expected
  // list.
  platform_.WakeWatches();

  std::string shownWait;
  // The sheet is answered from inside the command, so the answer is queued beforehand. The lambda
  // returns a value, which rules out ASSERT macros in it.
  ui_.QueueSheet([&](vel::TCPropertySheet& sheet) {
    InMemorySheetRun run(sheet);
    EXPECT_TRUE(run.Open());
    shownWait = run.ActiveControls().GetText(Page::kWaitTime);
    TypeProgressEdits(run, {"10", "20", "30", "40"});
    return sheet.PressOk() ? sheet.GetResult() : vel::kIdCancel;
  });
  doc_->SetModifiedFlag(false);
  vel::RunRunCommand(Road(), view_, vel::run_command::kEngineProgressRate);
  EXPECT_EQ(ui_.sheetCaptions, std::vector<std::string>{"XSpice Progress Reporting"});
  EXPECT_EQ(shownWait, "12");
  EXPECT_EQ(options[vel::kWaitTimeOption].Value, 40.0);
  EXPECT_TRUE(doc_->IsModified()) << "the new wait time is saved with the schematic";
  namespace e = vel::engine;
  const std::vector<Frame> sent = {{e::kCommandStart, 0},     {e::kCommandOpeningEnd, 0}, {e::kCommandDCRate, 10}, {e::kCommandACRate, 20},
                                   {e::kCommandTranRate, 30}, {e::kCommandWaitTime, 40}};
  EXPECT_EQ(Road().Link().Sent(), sent);
  std::vector<Frame> received;
  // The frames may arrive in several pieces, so receiving repeats until all six are in, ten times
  // at most.
  for (int wait = 0; wait < 10 && received.size() < sent.size(); ++wait) {
    if (!engine.Receive(&received, 200)) break;
  }
  EXPECT_EQ(received, sent);

  // Cancel: nothing sent, nothing kept; the dialog showed the last rates.
  std::string shownTran;
  ui_.QueueSheet([&](vel::TCPropertySheet& sheet) {
    InMemorySheetRun run(sheet);
    EXPECT_TRUE(run.Open());
    shownTran = run.ActiveControls().GetText(Page::kTranRate);
    // 99 differs from the stored 40, so a wait time kept despite Cancel would show.
    TypeProgressEdits(run, {"1", "1", "1", "99"});
    sheet.PressCancel();
    return sheet.GetResult();
  });
  doc_->SetModifiedFlag(false);
  vel::RunRunCommand(Road(), view_, vel::run_command::kEngineProgressRate);
  EXPECT_EQ(shownTran, "30");
  EXPECT_EQ(options[vel::kWaitTimeOption].Value, 40.0);
  EXPECT_EQ(Road().Link().Sent(), sent);
  EXPECT_FALSE(doc_->IsModified());

  // OK with the wait time as stored: the rates go, the schematic is as saved.
  ui_.QueueSheet([&](vel::TCPropertySheet& sheet) {
    InMemorySheetRun run(sheet);
    EXPECT_TRUE(run.Open());
    TypeProgressEdits(run, {"2", "3", "4", "40"});
    return sheet.PressOk() ? sheet.GetResult() : vel::kIdCancel;
  });
  vel::RunRunCommand(Road(), view_, vel::run_command::kEngineProgressRate);
  // Six frames from before plus four: the wait time is sent even when unchanged.
  EXPECT_EQ(Road().Link().Sent().size(), sent.size() + 4);
  EXPECT_FALSE(doc_->IsModified()) << "an unchanged wait time changes nothing to save";
}

TEST_F(ProgressDialogTest, TheCommandIsOfferedWithAndWithoutAnEngine) {
  vel::CommandState state;
  vel::UpdateRunCommandState(Road(), vel::run_command::kEngineProgressRate, state);
  EXPECT_TRUE(state.enabled);
  Road().Run(view_, true);
  // Reset so that nothing of the first answer carries into the second.
  state = {};
  vel::UpdateRunCommandState(Road(), vel::run_command::kEngineProgressRate, state);
  EXPECT_TRUE(state.enabled);
  EXPECT_TRUE(vel::IsRunCommand(vel::run_command::kEngineProgressRate));
}

}  // namespace
