// The analysis toggles of a text window flip the linked schematic's own
// setup by the text window's rules, show their flags as check marks and
// mark the schematic modified; without a schematic they do nothing. The
// editing commands go to the window's editor.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/core/text_analysis_toggles.h"
#include "app/core/text_context_menu.h"
#include "app/core/velmoranth_text_doc.h"
#include "simulation/records/analysis_setup.h"
#include "tests/document/document_fixture.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

// Sends menu commands to a text document and checks what they do to the linked schematic's
// analysis setup, to the check marks and to the window's editor. The fixture links one text to one
// schematic; Send and Checked go through the text's OnCommand and OnUpdateCommand, while
// Analysis() reaches the same setup directly to prepare and inspect it. Later tests replace the
// window with hooks that record what reaches it. A command that cannot act is still taken, so the
// tests look at state and recorded calls, not only at the return value.
class TextAnalysisTogglesTest : public DocumentTest {
 protected:
  TextAnalysisTogglesTest() {
    schematic = NewDocument();
    text.SetLinkedSchematic(schematic);
  }
  TCAnalysisSetup& Analysis() { return *schematic->GetAnalysisSetup(); }
  // The command as the window sends it, the schematic unmodified before.
  void Send(int32_t id) {
    // Cleared first, so that a set flag afterwards can only come from this command.
    schematic->SetModifiedFlag(false);
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(text.OnCommand(id));
  }
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. It also requires
  // the item to be enabled, so it does not suit a command that is meant to be greyed out.
  bool Checked(int32_t id) {
    CommandState state;
    EXPECT_TRUE(text.OnUpdateCommand(id, state));
    EXPECT_TRUE(state.enabled) << id;
    return state.checked;
  }

  TCVelmoranthDoc* schematic = nullptr;
  TCVelmoranthTextDoc text;
};

TEST_F(TextAnalysisTogglesTest, EachToggleSettlesWhatItsFlagCannotRunWith) {
  struct Case {
    const char* why;
    int32_t id;
    // Sets only the fields the case turns on; the rest have their defaults, because the loop
    // resets the setup first.
    std::function<void(TCAnalysisSetup&)> before;
    std::function<bool(const TCAnalysisSetup&)> after;
  };
  const Case cases[] = {
      {"Fourier turns the transient on", 32979, [](TCAnalysisSetup& s) { s.Transient.Sweep.Enabled = 0; },
       [](const TCAnalysisSetup& s) { return s.Transient.FourierEnabled == 1 && s.Transient.Sweep.Enabled == 1; }},
      {"Fourier off leaves the transient on", 32979,
       [](TCAnalysisSetup& s) {
         // Both flags start on and only Fourier goes off. The dependency runs one way: switching
         // Fourier on brings the transient along, switching it off does not take the transient
         // away.
         s.Transient.FourierEnabled = 1;
         s.Transient.Sweep.Enabled = 1;
       },
       [](const TCAnalysisSetup& s) { return s.Transient.FourierEnabled == 0 && s.Transient.Sweep.Enabled == 1; }},
      {"pole-zero turns AC on", 32977, [](TCAnalysisSetup& s) { s.AC.Sweep.Enabled = 0; },
       [](const TCAnalysisSetup& s) { return s.PoleZero.Enabled == 1 && s.AC.Sweep.Enabled == 1; }},
      {"DC sensitivity ends AC sensitivity", 32806, [](TCAnalysisSetup& s) { s.Sensitivity.EnableAC = 1; },
       [](const TCAnalysisSetup& s) { return s.Sensitivity.EnableDC == 1 && s.Sensitivity.EnableAC == 0; }},
      {"AC sensitivity ends DC sensitivity", 33162, [](TCAnalysisSetup& s) { s.Sensitivity.EnableDC = 1; },
       [](const TCAnalysisSetup& s) { return s.Sensitivity.EnableAC == 1 && s.Sensitivity.EnableDC == 0; }},
      {"statistics end a lone temperature sweep, re-runs and parametric", 32805,
       [](TCAnalysisSetup& s) {
         s.Temperature.Sweep.Enabled = 1;
         // SweepTarget 0 makes the temperature sweep a run of its own, which statistics cannot be
         // combined with. With 1, as in the next case, it is combined with the parametric sweep
         // and survives.
         s.Temperature.Sweep.SweepTarget = 0;
         s.ReRun.Mode = 1;
         s.Parametric.Sweep.Enabled = 1;
       },
       [](const TCAnalysisSetup& s) {
         return s.Statistics.Value == 1 && s.Temperature.Sweep.Enabled == 0 && s.ReRun.Mode == 0 &&
                s.Parametric.Sweep.Enabled == 0;
       }},
      {"a combined temperature sweep stays with parametric", 32804,
       [](TCAnalysisSetup& s) {
         s.Temperature.Sweep.Enabled = 1;
         s.Temperature.Sweep.SweepTarget = 1;
         // Statistics start on to show that parametric ends them while it spares the combined
         // temperature sweep.
         s.Statistics.Value = 1;
       },
       [](const TCAnalysisSetup& s) {
         return s.Parametric.Sweep.Enabled == 1 && s.Temperature.Sweep.Enabled == 1 && s.Statistics.Value == 0;
       }},
      {"a lone temperature sweep ends the other multi-run modes", 32807,
       [](TCAnalysisSetup& s) {
         // The sweep's own flag is left at its default, and the command must turn it on. The three
         // other modes start active, so each has to be cleared.
         s.Temperature.Sweep.SweepTarget = 0;
         s.Parametric.Sweep.Enabled = 1;
         s.Statistics.Value = 1;
         s.ReRun.Mode = 2;
       },
       [](const TCAnalysisSetup& s) {
         return s.Temperature.Sweep.Enabled == 1 && s.Parametric.Sweep.Enabled == 0 && s.Statistics.Value == 0 &&
                s.ReRun.Mode == 0;
       }},
      {"Monte Carlo replaces worst case", 33470, [](TCAnalysisSetup& s) { s.ReRun.Mode = 1; },
       [](const TCAnalysisSetup& s) { return s.ReRun.Mode == 2; }},
      {"Monte Carlo off gives no re-runs", 33470, [](TCAnalysisSetup& s) { s.ReRun.Mode = 2; },
       [](const TCAnalysisSetup& s) { return s.ReRun.Mode == 0; }},
      {"worst case from its all-in-one form", 33049,
       [](TCAnalysisSetup& s) {
         // Mode 3 shows the worst-case check mark, yet the command does not switch worst case off:
         // it goes from 3 to 1, the ordinary form. Only then would 1 be the state to leave.
         s.ReRun.Mode = 3;
         s.Parametric.Sweep.Enabled = 1;
       },
       [](const TCAnalysisSetup& s) { return s.ReRun.Mode == 1 && s.Parametric.Sweep.Enabled == 0; }},
      {"DC alone touches nothing else", 32802,
       [](TCAnalysisSetup& s) {
         // Temperature is on beforehand to show that DC, unlike the multi-run modes, ends no other
         // analysis.
         s.DC.Sweep1.Enabled = 0;
         s.Temperature.Sweep.Enabled = 1;
       },
       [](const TCAnalysisSetup& s) { return s.DC.Sweep1.Enabled == 1 && s.Temperature.Sweep.Enabled == 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Copies a default setup over the schematic's, so nothing a previous case switched on can
    // carry into this one.
    Analysis().CopyAnalysisSettings(TCAnalysisSetup());
    c.before(Analysis());
    Send(c.id);
    EXPECT_TRUE(c.after(Analysis()));
    EXPECT_TRUE(schematic->IsModified()) << "the setup is saved with the schematic";
  }
}

TEST_F(TextAnalysisTogglesTest, TheCheckMarksShowTheFlags) {
  // ReRun.Mode is one number behind two menu items: 1 and 3 check worst case, 2 checks Monte
  // Carlo. The two marks can therefore not show together.
  Analysis().ReRun.Mode = 3;
  EXPECT_TRUE(Checked(33049)) << "worst case in one run is worst case";
  EXPECT_FALSE(Checked(33470));
  Analysis().ReRun.Mode = 2;
  EXPECT_FALSE(Checked(33049));
  EXPECT_TRUE(Checked(33470));
  for (const TextAnalysisToggle& toggle : TextAnalysisToggles()) {
    SCOPED_TRACE(toggle.text);
    // Read just before sending, since an earlier toggle in the loop may have switched this one on
    // or off. The setup is not reset between toggles.
    const bool was = Checked(toggle.id);
    Send(toggle.id);
    EXPECT_NE(Checked(toggle.id), was);
  }
  // Guards the loop above, which would also pass on a shortened table. Adding a toggle means
  // raising this number.
  EXPECT_EQ(TextAnalysisToggles().size(), 15u);
}

// The loop-gain plot is one switch wherever it is sent from: an empty
// value list has nothing to switch, so the item is disabled and a sent
// command changes nothing.
TEST_F(TextAnalysisTogglesTest, TheLoopGainPlotOnAnEmptyListIsDisabledFromEveryWindow) {
  const AnalysisSwitch* loopGain = FindAnalysisSwitch(33374);
  ASSERT_NE(loopGain, nullptr);
  std::vector<float>& values = Analysis().ReRun.Reserved.Values;
  values.clear();
  schematic->SetModifiedFlag(false);
  // Both fields start true, so finding them false proves the update wrote them and did not merely
  // leave a default.
  CommandState fromText{true, true};
  ASSERT_TRUE(text.OnUpdateCommand(33374, fromText));
  CommandState fromSchematic{true, true};
  // The schematic's route to the same switch, which has to agree with the text window's.
  UpdateAnalysisSwitchState(*loopGain, *schematic, fromSchematic);
  for (const CommandState& state : {fromText, fromSchematic}) {
    EXPECT_FALSE(state.enabled);
    EXPECT_FALSE(state.checked);
  }
  // The command is taken even though it has nothing to switch; the empty list and the clear
  // modified flag below show that nothing happened.
  ASSERT_TRUE(text.OnCommand(33374));
  ApplyAnalysisSwitch(*loopGain, *schematic);
  EXPECT_TRUE(values.empty());
  EXPECT_FALSE(schematic->IsModified());

  // With a value both flip the same flag and mark the schematic.
  values.assign(2, 0.0f);
  // Starting from two zeros, the text's command makes the first value 1 and the schematic's makes
  // it 2. Switching back thus leaves 2, not the 0 it began with, and the list keeps its length.
  ASSERT_TRUE(text.OnCommand(33374));
  EXPECT_EQ(values[0], 1.0f);
  EXPECT_TRUE(schematic->IsModified());
  ApplyAnalysisSwitch(*loopGain, *schematic);
  EXPECT_EQ(values[0], 2.0f);
  EXPECT_EQ(values.size(), 2u);
}

TEST_F(TextAnalysisTogglesTest, WithoutASchematicTheTogglesAreDisabledAndDoNothing) {
  // A new text document has no schematic until SetLinkedSchematic is called.
  TCVelmoranthTextDoc unlinked;
  for (const TextAnalysisToggle& toggle : TextAnalysisToggles()) {
    SCOPED_TRACE(toggle.text);
    CommandState state;
    ASSERT_TRUE(unlinked.OnUpdateCommand(toggle.id, state));
    EXPECT_FALSE(state.enabled);
    // Still true: the command counts as handled, so having no schematic is not reported as an
    // unknown command.
    EXPECT_TRUE(unlinked.OnCommand(toggle.id));
  }
}

// The editing commands and the search reach the window; a read-only text
// offers only what leaves it unchanged.
TEST_F(TextAnalysisTogglesTest, EditingCommandsGoToTheWindowAndFindAsksOnce) {
  std::vector<int32_t> edits;
  std::vector<std::string> searched;
  std::vector<std::string> replaced;
  bool found = true;
  TCVelmoranthTextDoc::WindowHooks hooks;
  hooks.edit = [&](int32_t id) { edits.push_back(id); };
  // Captures `found` by reference, so the test can turn later searches into failures without
  // setting the hooks again.
  hooks.findNext = [&](const std::string& what) {
    searched.push_back(what);
    return found;
  };
  hooks.replaceAll = [&](const std::string& what, const std::string& with) {
    replaced.push_back(what + "->" + with);
    return 2;
  };
  text.SetWindowHooks(hooks);
  // The ids must arrive unchanged and in the order sent, which the recorded list checks in one
  // comparison.
  for (int32_t id : {kTextUndo, kTextRedo, int32_t(57635), int32_t(57634), int32_t(32831), int32_t(32776),
                     int32_t(32830)}) {
    ASSERT_TRUE(text.OnCommand(id));
  }
  EXPECT_EQ(edits, (std::vector<int32_t>{kTextUndo, kTextRedo, 57635, 57634, 32831, 32776, 32830}));

  // One text is queued for two searches. The second finds "R1" because the document remembers what
  // was last looked for.
  ui.QueueText("R1");
  ASSERT_TRUE(text.OnCommand(kTextFind));
  ASSERT_TRUE(text.OnCommand(kTextFindNext));  // goes on without asking
  EXPECT_EQ(searched, (std::vector<std::string>{"R1", "R1"}));
  found = false;
  // Counted beforehand, so the check is for exactly one more box, whatever was shown earlier.
  const size_t said = ui.messages.size();
  ASSERT_TRUE(text.OnCommand(kTextFindNext));
  EXPECT_EQ(ui.messages.size(), said + 1) << "a text not found is said";
  // Replace asks twice, first for the text to find and then for its replacement, so the queue
  // order decides which is which.
  ui.QueueText("R1");
  ui.QueueText("R2");
  ASSERT_TRUE(text.OnCommand(kTextReplace));
  EXPECT_EQ(replaced, std::vector<std::string>{"R1->R2"});
}

TEST_F(TextAnalysisTogglesTest, AReadOnlyTextIsCopiedAndSearchedButNotChanged) {
  TempFolder folder;
  const std::string binary = folder.File("run.out");
  // The length is given because the text holds a zero byte: 5 + 1 + 3 = 9. Without it the string
  // would end after "Title" and the file would be plain text, not the binary content that opens
  // read-only here.
  WriteFileBytes(binary, std::string("Title\0raw", 9));
  TCVelmoranthTextDoc output;
  ASSERT_TRUE(output.Open(binary));
  ASSERT_TRUE(output.IsReadOnly());
  std::vector<int32_t> reached;
  TCVelmoranthTextDoc::WindowHooks hooks;
  hooks.edit = [&](int32_t id) { reached.push_back(id); };
  hooks.findNext = [](const std::string&) { return true; };
  output.SetWindowHooks(hooks);
  struct Case {
    int32_t id;
    bool enabled;
  };
  // Enabled are the commands that leave the text alone; the five that would change it are
  // disabled. The two enabled edit commands come first, which is also the order expected in
  // `reached`.
  const Case cases[] = {{57634, true},      {32830, true},      {kTextFind, true},     {kTextFindNext, true},
                        {57635, false},     {32831, false},     {32776, false},        {kTextUndo, false},
                        {kTextRedo, false}, {kTextReplace, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CommandState state;
    ASSERT_TRUE(output.OnUpdateCommand(c.id, state));
    EXPECT_EQ(state.enabled, c.enabled);
  }
  // Sent anyway (a key, a script): the editor gets only the commands that
  // leave the text as it is.
  for (const Case& c : cases) {
    // The search and replace commands don't go through the edit hook, and Find would ask for a
    // text that nobody has queued.
    if (c.id == kTextFind || c.id == kTextFindNext || c.id == kTextReplace) continue;
    EXPECT_TRUE(output.OnCommand(c.id)) << c.id;
  }
  // Seven commands were sent and two arrived. The document itself holds the others back, so a
  // disabled menu item is not the only guard.
  EXPECT_EQ(reached, (std::vector<int32_t>{57634, 32830}));
  EXPECT_FALSE(output.IsModified());
}

}  // namespace
}  // namespace vel::testing
