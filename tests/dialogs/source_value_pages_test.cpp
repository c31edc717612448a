// The source value pages and the source-type chooser on hand-made source
// records: what each page shows, what it stores as text and number, the
// labels it refreshes, and the PWL page's point list.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialogs/records/generator_data.h"
#include "dialogs/sheets/component_sheets.h"
#include "dialogs/sheets/select_generator.h"
#include "dialogs/sheets/source_value_pages.h"
#include "schematic/records/schematic_object_data.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/support/scripted_ui_services.h"

namespace vel {
namespace {

// A placed source of component kind `kind`: its record, texts and labels
// as placing gives them.
TCSchematicObjectData PlacedSource(uint8_t kind) {
  TCSchematicObjectData record;
  record.componentKind = kind;
  record.modelKind = TCSchematicObjectData::kIndependentSource;
  // Adding an int promotes the uint8_t to int, hence the explicit narrowing casts.
  record.objectKind = int16_t(kind + 2);
  record.valueC = int16_t(kind + 2);
  record.sourceData = std::make_unique<TCGeneratorData>();
  // The source kind is the component kind plus 2: 21 becomes 23 for DC voltage, 22 becomes 24 for
  // sine and 25 becomes 27 for PWL. Tests pass the component kind and have to allow for this
  // offset when they compare entry numbers.
  record.sourceData->sourceKind = kind + 2;
  // DC texts are filled while the shape texts stay empty.
  record.sourceData->dc.dcText = "0";
  record.sourceData->dc.acText = "1";
  record.sourceData->dc.phaseText = "0";
  record.SetLabelCount(4);
  record.BuildLabelList();
  return record;
}

// A stand-in for the source's SPICE text: the shape's keyword and the
// frequency text, enough to see that leaving the page refreshed label 2.
std::string SineTextStandIn(const TCGeneratorData& source, ParameterExpressionContext*) {
  // The unnamed second parameter is not used; it is there so that the function fits
  // SetSourceSpiceTextFunction. A frequency text of "1k" gives "SIN f=1k".
  return "SIN f=" + source.sine.frequencyText;
}

// Puts one page on a sheet and opens it with in-memory controls. The page gets its record before
// the sheet opens, because opening fills the controls from it. Page and record are passed by
// reference and stay in use afterwards, so they have to outlive this object.
struct SourcePageRun {
  SourcePageRun(TCComponentPage& page, TCSchematicObjectData& record) : sheet("Test"), run(sheet) {
    page.SetRecord(&record);
    sheet.AddPage(page);
    // EXPECT is used because GoogleTest's ASSERT macros return from the function and cannot be
    // used in a constructor.
    EXPECT_TRUE(run.Open());
  }
  InMemoryControls& Controls() { return run.Controls(0); }
  // Takes the path of a user leaving the page: the controls are checked and stored into the
  // record, and false means that a value was refused and the page stays.
  bool Leave() { return sheet.GetActivePage().OnKillActive(); }
  // Has to be declared before run, which is built on it; members are initialised in declaration
  // order and destroyed in reverse.
  TCPropertySheet sheet;
  InMemorySheetRun run;
};

class SourceValuePagesTest : public ::testing::Test {
 protected:
  ~SourceValuePagesTest() override {
    // The remembered settings and the SPICE text function are global, so both are reset here to
    // keep one test's changes from reaching the next.
    GetVelmoranthGlobalData().Remembered = saved;
    SetSourceSpiceTextFunction(nullptr);
  }
  testing::ScriptedUiServices ui;
  // Copied while the fixture is being built, before the test body can open a page and change the
  // settings.
  TCRememberedSettings saved = GetVelmoranthGlobalData().Remembered;
};

TEST_F(SourceValuePagesTest, SineFrequencyIsStoredAsTextAndNumberAndTheLabelsFollow) {
  // Installed before the page is left, since leaving is what rebuilds the value label through it.
  SetSourceSpiceTextFunction(&SineTextStandIn);
  TCSchematicObjectData record = PlacedSource(22);
  TCGeneratorSineVoltDlg page;
  SourcePageRun run(page, record);
  InMemoryControls& c = run.Controls();
  // Opening is enough to remember the page. Index 1 is where the source sheets hold their value
  // page.
  EXPECT_EQ(GetLastSheetPage(SheetGroup::kSource), 1);
  EXPECT_EQ(c.GetText(1166), "0");
  EXPECT_EQ(c.GetText(1167), "1");
  c.SetText(1170, "1k");
  c.SetText(1169, "{2*A}");
  c.SetCheck(1204, true);  // label 10, "F"
  c.SetText(1174, "10m");  // I.M.D. 1
  ASSERT_TRUE(run.Leave());
  const TCSineGeneratorData& sine = record.sourceData->sine;
  EXPECT_EQ(sine.frequencyText, "1k");
  EXPECT_DOUBLE_EQ(sine.frequency, 1000.0);
  EXPECT_EQ(sine.amplitudeText, "{2*A}") << "an expression stays as typed";
  // The amplitude number was 1 in the new record, so 0 shows that storing an expression overwrites
  // the number and does not leave the old one behind.
  EXPECT_DOUBLE_EQ(sine.amplitude, 0.0) << "an expression is no number";
  EXPECT_EQ(record.LabelAt(10).value, "1k");
  EXPECT_EQ(record.LabelAt(10).visible, 1);
  EXPECT_EQ(record.LabelAt(13).value, "10m");
  EXPECT_EQ(record.LabelAt(2).text, "SIN f=1k") << "the value label carries the new SPICE text";
}

TEST_F(SourceValuePagesTest, UnitWordsFollowTheEntryNumber) {
  struct Case {
    uint8_t kind;
    std::unique_ptr<TCComponentPage> page;
    int unitId;
    const char* unit;
  };
  // A plain array is used because the rows own their pages through unique_ptr, which cannot be
  // copied out of a vector's initializer list. With the offset of 2, kinds 21 and 25 become
  // entries 23 and 27 and show volts, while 27, 29 and 32 become 29, 31 and 34 and show amps.
  Case cases[] = {{21, std::make_unique<TCGeneratorDCVoltDlg>(), 1180, "Volts"},
                  {27, std::make_unique<TCGeneratorDCVoltDlg>(), 1349, "Amps"},
                  {29, std::make_unique<TCGeneratorPulseVoltDlg>(), 1185, "Amps"},
                  {32, std::make_unique<TCGeneratorSFFMVoltDlg>(), 1350, "Amps"},
                  {25, std::make_unique<TCGeneratorPWLVoltDlg>(), 1184, "Volts"}};
  for (Case& c : cases) {
    TCSchematicObjectData record = PlacedSource(c.kind);
    SourcePageRun run(*c.page, record);
    EXPECT_EQ(run.Controls().GetText(c.unitId), c.unit) << int(c.kind);
  }
}

TEST_F(SourceValuePagesTest, AShortLabelListIsLeftAlone) {
  TCSchematicObjectData record = PlacedSource(22);
  record.SetLabelCount(15);  // not more than the sine page's 15
  // Visible is set to 1 while the matching box is unchecked below, so a label refresh would show
  // up as a 0.
  record.LabelAt(10).visible = 1;
  TCGeneratorSineVoltDlg page;
  SourcePageRun run(page, record);
  run.Controls().SetCheck(1204, false);
  run.Controls().SetText(1170, "5k");
  ASSERT_TRUE(run.Leave());
  EXPECT_EQ(record.LabelAt(10).visible, 1);
  EXPECT_EQ(record.sourceData->sine.frequencyText, "5k") << "the source itself is stored";
}

// ---- PWL ----------------------------------------------------------------------------

class PwlPageTest : public SourceValuePagesTest {
 protected:
  // Component kind 25 becomes source kind 27, PWL voltage. The page is opened in the constructor
  // body, after the points are set, because it reads them on opening; holding the run by pointer
  // makes that delay possible.
  PwlPageTest() : record(PlacedSource(25)) {
    record.sourceData->pwl.points.pairs = {{0.0, 0.0}, {1e-3, 5.0}, {2e-3, 1.0}};
    record.sourceData->pwl.selectedPoint = 1;
    run = std::make_unique<SourcePageRun>(page, record);
  }
  InMemoryControls& C() { return run->Controls(); }
  const TCPWLGeneratorData& Pwl() const { return record.sourceData->pwl; }
  // Sends the command a control would send. Changing a control's contents does not by itself reach
  // the page, so tests set the control first and then press.
  void Press(int id) { run->sheet.Command(id); }

  TCSchematicObjectData record;
  TCGeneratorPWLVoltDlg page;
  // Declared last so that it is destroyed first, while the page and record it refers to still
  // exist.
  std::unique_ptr<SourcePageRun> run;
};

TEST_F(PwlPageTest, OpensOnTheRememberedPointWithItsRows) {
  EXPECT_EQ(C().ListColumns(kPwlList), (std::vector<std::string>{"At time", "Value is"}));
  ASSERT_EQ(C().GetListRowCount(kPwlList), 3u);
  // Rows show numbers in engineering form, so the stored 1e-3 appears as "1m".
  EXPECT_EQ(C().ListRows(kPwlList)[1], (PageControls::ListRow{"1m", "5"}));
  EXPECT_EQ(C().GetListSelection(kPwlList), 1);
  EXPECT_EQ(C().GetText(kPwlPoint), "1");
  EXPECT_EQ(C().GetText(kPwlTime), "1m");
  EXPECT_EQ(C().GetText(kPwlValue), "5");
  EXPECT_FALSE(C().IsEnabled(kPwlUnused));
}

TEST_F(PwlPageTest, InsertGoesAfterTheSelectedPointAndSelectsIt) {
  C().SetText(kPwlTime, "1.5m");
  C().SetText(kPwlValue, "3");
  // The boxes go into a new point at index 2, between 1m and 2m, and the old last point moves to
  // index 3. Unlike a click on a row, inserting does not write the boxes back to the selected
  // point.
  Press(kPwlInsert);
  ASSERT_EQ(Pwl().points.Size(), 4u);
  EXPECT_EQ(Pwl().selectedPoint, 2);
  EXPECT_DOUBLE_EQ(Pwl().points.At(2).x, 1.5e-3);
  EXPECT_DOUBLE_EQ(Pwl().points.At(1).y, 5.0) << "the selected point keeps its values";
  EXPECT_EQ(C().GetListSelection(kPwlList), 2);
}

TEST_F(PwlPageTest, DeleteAndDeleteAllKeepAValidSelection) {
  C().SetListSelection(kPwlList, 0);
  // Setting the selection only moves the mark in the list; this command is what makes the page
  // take over the new row.
  Press(kPwlList);
  EXPECT_EQ(Pwl().selectedPoint, 0);
  Press(kPwlDelete);
  EXPECT_EQ(Pwl().points.Size(), 2u);
  EXPECT_EQ(Pwl().selectedPoint, 0) << "deleting point 0 keeps point 0 selected";
  // The former point 1 has moved down to index 0, so the selection now means a different point.
  EXPECT_DOUBLE_EQ(Pwl().points.At(0).x, 1e-3);
  Press(kPwlDeleteAll);
  EXPECT_EQ(Pwl().points.Size(), 0u);
  // The selected point is 0 for an empty list as well, never negative, although there is no point
  // at that index. Insert has to treat this case separately, since adding after point 0 would aim
  // at index 1.
  EXPECT_EQ(Pwl().selectedPoint, 0);
  EXPECT_EQ(C().GetListRowCount(kPwlList), 0u);
  C().SetText(kPwlTime, "0");
  C().SetText(kPwlValue, "2");
  Press(kPwlInsert);
  ASSERT_EQ(Pwl().points.Size(), 1u) << "insert on an empty list creates point 0";
  EXPECT_EQ(Pwl().selectedPoint, 0);
}

TEST_F(PwlPageTest, AClickStoresTheBoxesIntoThePreviousPointFirst) {
  // Point 1 is selected, so the typed 7 belongs to it. The click on row 2 has to store it before
  // loading the new point into the same boxes, or the edit would be lost.
  C().SetText(kPwlValue, "7");
  C().SetListSelection(kPwlList, 2);
  Press(kPwlList);
  EXPECT_DOUBLE_EQ(Pwl().points.At(1).y, 7.0);
  EXPECT_EQ(Pwl().selectedPoint, 2);
  EXPECT_EQ(C().GetText(kPwlValue), "1");
  EXPECT_EQ(C().ListRows(kPwlList)[1][1], "7");
}

// A list operation whose boxes do not read does nothing at all.
TEST_F(PwlPageTest, UnreadableBoxesStopEveryListOperation) {
  // A copy, not a reference: Pwl() refers to the live record, and comparing that with itself would
  // always succeed.
  const TCPWLGeneratorData before = Pwl();
  C().SetText(kPwlTime, "soon");
  for (int id : {kPwlInsert, kPwlDelete, kPwlDeleteAll}) {
    // Cleared on each round so that the size check counts the messages of one operation only.
    ui.messages.clear();
    // Delete All is stopped too, even though it has no use for the values in the boxes.
    Press(id);
    EXPECT_EQ(Pwl(), before) << id;
    ASSERT_EQ(ui.messages.size(), 1u) << id;
    EXPECT_EQ(ui.messages[0].text, "Invalid value");
  }
  C().SetListSelection(kPwlList, 0);
  Press(kPwlList);
  // The equality covers the selected point as well, so it must still be 1 although the list's mark
  // was moved to row 0.
  EXPECT_EQ(Pwl(), before) << "a click neither stores nor moves";
}

// The DC boxes load from the texts and store text and number; the SPICE
// text and the "DC" label read the texts.
TEST_F(PwlPageTest, DcBoxesReachTheTextsTheLabelsAreMadeFrom) {
  EXPECT_EQ(C().GetText(kSourceDcValue), "0");
  C().SetText(kSourceDcValue, "2.5");
  C().SetText(kSourceAcValue, "{amp}");
  // Storing happens on leaving; the DC number and the labels checked below are updated in that one
  // step.
  ASSERT_TRUE(run->Leave());
  const TCDCGeneratorData& dc = record.sourceData->dc;
  EXPECT_EQ(dc.dcText, "2.5");
  EXPECT_DOUBLE_EQ(dc.dcValue, 2.5);
  EXPECT_EQ(dc.acText, "{amp}");
  EXPECT_EQ(record.LabelAt(4).value, "2.5");
  EXPECT_EQ(record.LabelAt(5).value, "{amp}");
}

TEST_F(PwlPageTest, AnEmptyTextShowsItsNumberAndABadOneKeepsThePage) {
  TCSchematicObjectData other = PlacedSource(25);
  // With the text gone, the number is the only value left to show, so the box is filled from 3.0.
  other.sourceData->dc.dcText.clear();
  other.sourceData->dc.dcValue = 3.0;
  TCGeneratorPWLVoltDlg otherPage;
  SourcePageRun otherRun(otherPage, other);
  EXPECT_EQ(otherRun.Controls().GetText(kSourceDcValue), "3");
  otherRun.Controls().SetText(kSourceAcPhase, "half");
  // A word that is neither a number nor an expression in braces makes leaving fail: the focus goes
  // to the box at fault and the phase text keeps its old "0".
  EXPECT_FALSE(otherRun.Leave());
  EXPECT_EQ(otherRun.Controls().GetFocus(), kSourceAcPhase);
  EXPECT_EQ(other.sourceData->dc.phaseText, "0");
}

// ---- the chooser ----------------------------------------------------------------------

TEST_F(SourceValuePagesTest, ChooserShowsTheEntryAndGivesEntryAndKind) {
  TCSelectGenerator page;
  // Choices count from 0 at entry 23, and the buttons from 1353, so entry 25 is choice 2 and
  // button 1355.
  page.m_choice = GeneratorChoiceForEntry(25);
  TCPropertySheet dialog("Select Generator Type");
  dialog.AddPage(page);
  InMemorySheetRun run(dialog);
  ASSERT_TRUE(run.Open());
  InMemoryControls& c = run.Controls(0);
  EXPECT_TRUE(c.GetCheck(1355)) << "\"Pulse Volt\"";
  // The old button is cleared by the test itself, which does not rely on the controls to keep a
  // single button checked.
  c.SetCheck(1355, false);
  c.SetCheck(1363, true);  // "PWL Current"
  ASSERT_TRUE(dialog.PressOk());
  // Button 1363 is choice 10, which gives entry 23 + 10 = 33 and, 2 lower, component kind 31.
  EXPECT_EQ(page.m_choice, 10);
  EXPECT_EQ(GeneratorEntryForChoice(page.m_choice), 33);
  EXPECT_EQ(GeneratorComponentKindForChoice(page.m_choice), 31);
}

TEST_F(SourceValuePagesTest, ChooserRefusesOkWithNothingChecked) {
  TCSelectGenerator page;
  page.m_choice = GeneratorChoiceForEntry(22);  // a ground: no source
  EXPECT_EQ(page.m_choice, -1);
  TCPropertySheet dialog("Select Generator Type");
  dialog.AddPage(page);
  InMemorySheetRun run(dialog);
  ASSERT_TRUE(run.Open());
  EXPECT_FALSE(run.Controls(0).IsEnabled(kIdOk));
  // OK is refused even when it is pressed past the disabled button, so the check does not depend
  // on the button's state alone.
  EXPECT_FALSE(dialog.PressOk());
  EXPECT_FALSE(dialog.IsEnded());
  run.Controls(0).SetCheck(1353, true);
  // The command tells the page that a button was chosen; this is the point at which OK becomes
  // available.
  dialog.Command(1353);
  EXPECT_TRUE(run.Controls(0).IsEnabled(kIdOk));
  EXPECT_TRUE(dialog.PressOk());
  EXPECT_EQ(page.m_choice, 0);
}

TEST_F(SourceValuePagesTest, RunningTheChooserAnswersOkOnlyWithAChoice) {
  int32_t choice = 4;
  // The queued function takes the place of the user and runs when RunSelectGenerator shows its
  // sheet, so it has to be queued before that call.
  ui.QueueSheet([](TCPropertySheet& sheet) {
    InMemorySheetRun run(sheet);
    run.Open();
    run.Controls(0).SetCheck(1364, true);
    // Choice 4 is button 1357, checked from the incoming value; it is cleared so that only 1364,
    // choice 11, remains.
    run.Controls(0).SetCheck(1357, false);
    return sheet.PressOk() ? kIdOk : kIdCancel;
  });
  EXPECT_EQ(RunSelectGenerator(choice), kIdOk);
  EXPECT_EQ(choice, 11);
  ui.QueueSheet([](TCPropertySheet&) { return kIdCancel; });
  EXPECT_EQ(RunSelectGenerator(choice), kIdCancel);
  // The argument serves as both input and output, and cancelling must leave the caller's value
  // untouched.
  EXPECT_EQ(choice, 11);
}

// Every source sheet has its labels page, its shape's value page and the
// PCB page; the value page stores into the sheet's copy.
TEST_F(SourceValuePagesTest, SourceSheetsHoldTheirShapesValuePage) {
  const std::pair<ComponentSheet, int> sheets[] = {
      {ComponentSheet::kSourceDc, 198},  {ComponentSheet::kSourceSine, 200},
      {ComponentSheet::kSourcePulse, 201}, {ComponentSheet::kSourceExp, 202},
      {ComponentSheet::kSourcePwl, 203}, {ComponentSheet::kSourceSffm, 204}};
  for (const auto& [which, templateId] : sheets) {
    TCMasterSheet sheet(which);
    // ASSERT guards the page lookups below, which need these indexes to exist.
    ASSERT_EQ(sheet.GetPageCount(), 3u);
    EXPECT_EQ(sheet.GetPage(0).GetTemplateId(), 312);
    // The value page sits at index 1 for every shape, the same index the sine test finds
    // remembered after opening. Moving it would make a remembered page lead to the wrong one.
    EXPECT_EQ(sheet.GetPage(1).GetTemplateId(), templateId);
    EXPECT_EQ(sheet.GetPage(1).GetCaption(), "Value");
  }
}

}  // namespace
}  // namespace vel
