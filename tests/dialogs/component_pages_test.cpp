// The passive parts' pages on hand-made records: what each page shows, what
// it writes back when left, and the numbers the integrated parts compute.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/sheets/component_sheets.h"
#include "dialogs/sheets/connector_dialogs.h"
#include "dialogs/sheets/passive_labels_pages.h"
#include "dialogs/sheets/pcb_component_page.h"
#include "dialogs/sheets/pin_info_dialog.h"
#include "dialogs/sheets/resistor_labels_page.h"
#include "dialogs/sheets/symbol_property_page.h"
#include "dialogs/sheets/two_pins_page.h"
#include "dialogs/sheets/urc_labels_page.h"
#include "dialogs/sheets/value_labels_page.h"
#include "dialogs/records/create_symbol_from_schematic_data.h"
#include "foundation/data_folders.h"
#include "foundation/spice_value.h"
#include "libraries/velmoranth_data_base.h"
#include "schematic/schematic_core_classes.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/support/scripted_ui_services.h"

namespace vel {
namespace {

// A part of component kind `kind` with `labels` labels (0 to 3 filled as
// a placed part has them) and two pins with their five texts.
TCSchematicObjectData PagesRecord(uint8_t kind, size_t labels) {
  TCSchematicObjectData record;
  record.componentKind = kind;
  record.objectKind = 35;
  // The loop below writes labels 0 to 3, so a caller must ask for at least four; the smallest
  // count used here is 5. Label 2 gets "1k", the text the value box shows.
  record.SetLabelCount(labels);
  const char* texts[] = {"Type", "Model", "1k", "R1"};
  for (size_t i = 0; i < 4; ++i) {
    record.LabelAt(i).text = texts[i];
    record.LabelAt(i).visible = 1;
  }
  for (int p = 0; p < 2; ++p) {
    TCSchematicPinData pin;
    // The parts must exist before they are indexed. Only parts 0 and 1 are filled, but later tests
    // also use parts 2 and 4 of the same pin.
    pin.parts.resize(TCSchematicPinData::kComponentPartCount);
    // Part 0 is the name and part 1 the number, counted from 1: pin 0 is "P0" with number "1", pin
    // 1 is "P1" with number "2".
    pin.parts[0].text = "P" + std::to_string(p);
    pin.parts[1].text = std::to_string(p + 1);
    pin.parts[0].visible = pin.parts[1].visible = 1;
    record.pins.push_back(pin);
  }
  record.extension.Texts = {"SMD", "Model"};
  // The whole list is sized first because tests set entries 4 and 5 directly. Entries 0 and 1
  // start at 1, so the PCB page's two check boxes start from a set value.
  record.extension.Values.assign(TCSchematicObjectData::kExtensionValueCount, 0.0f);
  record.extension.Values[0] = record.extension.Values[1] = 1.0f;
  return record;
}

// One page alone in a sheet over `record`.
struct OnePageRun {
  // The page gets the record's address and writes into it on OK, so the record and the page must
  // both outlive this object. The record is set before Open, since opening fills the controls from
  // it. The constructor has to use EXPECT_TRUE: the ASSERT macros return a value-less expression,
  // which a constructor does not allow.
  OnePageRun(TCComponentPage& page, TCSchematicObjectData& record) : sheet("Test"), run(sheet) {
    page.SetRecord(&record);
    sheet.AddPage(page);
    EXPECT_TRUE(run.Open());
  }
  InMemoryControls& Controls() { return run.Controls(0); }
  // The order of these two members matters: they are built in declaration order, and run is
  // constructed from sheet.
  TCPropertySheet sheet;
  InMemorySheetRun run;
};

// GoogleTest builds a new fixture for each test, so the scripted messages and log lines start
// empty every time. The remembered settings are global instead, so they are copied at construction
// and put back in the destructor, even when a test stops early.
class ComponentPagesTest : public ::testing::Test {
 protected:
  testing::ScriptedUiServices ui;
  TCRememberedSettings saved = GetVelmoranthGlobalData().Remembered;
  ~ComponentPagesTest() override { GetVelmoranthGlobalData().Remembered = saved; }
};

TEST_F(ComponentPagesTest, ResistorPageEditsLabelsAndTheDesigner) {
  TCSchematicObjectData record = PagesRecord(4, 11);
  // Two inputs are prepared for the opening checks: flagA on label 2 locks the value box, and the
  // 3 in entry 4 selects the positive current source, which in turn enables the current box.
  record.LabelAt(2).flagA = 1;
  record.LabelAt(7).value = "1m";
  record.extension.Values[4] = 3.0f;
  TCResistorLabelsDlg page;
  OnePageRun run(page, record);
  InMemoryControls& c = run.Controls();
  EXPECT_EQ(c.GetText(1061), "1k");
  EXPECT_TRUE(c.IsReadOnly(1061)) << "label 2's read-only flag";
  EXPECT_EQ(c.GetText(1211), "Resistance");
  EXPECT_EQ(c.GetText(TCResistorLabelsDlg::kTc1), "1m");
  EXPECT_TRUE(c.GetCheck(TCResistorLabelsDlg::kDesignerPositiveCurrent));
  EXPECT_TRUE(c.IsEnabled(TCResistorLabelsDlg::kCurrent)) << "designer source 3";
  // OnCommand is called directly, standing in for a click on the radio button. Choosing a voltage
  // source disables the current box, and choosing the current source again enables it.
  page.OnCommand(TCResistorLabelsDlg::kDesignerNegativeVoltage);
  EXPECT_FALSE(c.IsEnabled(TCResistorLabelsDlg::kCurrent));
  page.OnCommand(TCResistorLabelsDlg::kDesignerPositiveCurrent);
  EXPECT_TRUE(c.IsEnabled(TCResistorLabelsDlg::kCurrent));
  // The script can set the text of a read-only box, and the page stores whatever the box holds:
  // the record ends with "4k7" although label 2 is flagged.
  c.SetText(1061, "4k7");
  c.SetText(TCResistorLabelsDlg::kCurrent, "10m");
  // Check box 1067 controls whether label 2 is shown, which is why visible is expected to be 0
  // after OK.
  c.SetCheck(1067, false);
  ASSERT_TRUE(run.sheet.PressOk());
  EXPECT_EQ(record.LabelAt(2).text, "4k7");
  EXPECT_EQ(record.LabelAt(2).visible, 0);
  // "10m" is read as 10 x 0.001 = 0.01 and kept as a float, hence the float comparison.
  EXPECT_FLOAT_EQ(record.extension.Values[5], 0.01f);
  EXPECT_EQ(record.LabelAt(7).text, "TC1=1m") << "the rebuild composes the shown text";
  // Shown again as it was typed.
  TCResistorLabelsDlg again;
  // The second page is built over the same record, so "10m" can only come from what the first one
  // stored there, not from text left in a control.
  OnePageRun second(again, record);
  EXPECT_EQ(second.Controls().GetText(TCResistorLabelsDlg::kCurrent), "10m");
}

TEST_F(ComponentPagesTest, ResistorPageOfAnotherKindTouchesOnlyLabelsZeroToThree) {
  // Kinds 43 and 44 have five labels only.
  TCSchematicObjectData record = PagesRecord(43, 5);
  // Both entries start nonzero so that the test can tell them apart after OK: the source in entry
  // 4 is reset to 0, while the current in entry 5 keeps its 0.5.
  record.extension.Values[4] = 2.0f;
  record.extension.Values[5] = 0.5f;
  TCResistorLabelsDlg page;
  OnePageRun run(page, record);
  EXPECT_EQ(run.Controls().GetText(1211), "Resistance");
  // The TC1 text lives in label 7 of an 11-label resistor, and a five-label record ends at label
  // 4. The boxes for such extras are therefore disabled.
  for (int id : {TCResistorLabelsDlg::kDesignerNone, TCResistorLabelsDlg::kTc1,
                 TCResistorLabelsDlg::kMultiplier, TCResistorLabelsDlg::kCurrent}) {
    EXPECT_FALSE(run.Controls().IsEnabled(id)) << id;
  }
  ASSERT_TRUE(run.sheet.PressOk());
  EXPECT_EQ(record.extension.Values[4], 0.0f) << "designer source cleared";
  EXPECT_EQ(record.extension.Values[5], 0.5f) << "the designer current is not touched";
}

TEST_F(ComponentPagesTest, CapacitorInitialVoltageBecomesParameterAndLabel) {
  TCSchematicObjectData record = PagesRecord(5, 12);
  TCCapacitorLabelsDlg page;
  OnePageRun run(page, record);
  // The number box feeds two places on OK: the model parameter IC gets the numeric value 1e-6, and
  // label 7 gets the text composed from what was typed, "IC=1u".
  run.Controls().SetText(kPassiveNumber, "1u");
  ASSERT_TRUE(run.sheet.PressOk());
  double ic = 0;
  ASSERT_TRUE(record.model.GetValue("IC", ic));
  EXPECT_DOUBLE_EQ(ic, 1e-6);
  EXPECT_EQ(record.LabelAt(7).text, "IC=1u");
}

TEST_F(ComponentPagesTest, AnUnreadableValueKeepsTheUserAndTheirText) {
  TCSchematicObjectData record = PagesRecord(5, 12);
  TCCapacitorLabelsDlg page;
  // The pins page is there to give the user somewhere to go: the check of the typed text runs when
  // the first page is left, so a second page is needed to trigger it.
  TC2PinsDlg pins;
  page.SetRecord(&record);
  pins.SetRecord(&record);
  TCPropertySheet sheet("Capacitor");
  sheet.AddPage(page);
  sheet.AddPage(pins);
  InMemorySheetRun run(sheet);
  ASSERT_TRUE(run.Open());
  run.Controls(0).SetText(kPassiveNumber, "abc");
  // A refused page change returns false and leaves the active index at 0. The unreadable text
  // stays in the box so that the user can correct it.
  EXPECT_FALSE(sheet.SetActivePage(1));
  EXPECT_EQ(sheet.GetActiveIndex(), 0u);
  EXPECT_EQ(run.Controls(0).GetText(kPassiveNumber), "abc");
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back().text, "Invalid value");
  // A negative index means that the parameter is absent, so the refused text must not leave an IC
  // entry in the model.
  EXPECT_FALSE(record.model.FindParameter("IC") >= 0);
}

// A value the netlist would write as 0 is refused where it is typed, on
// every page that edits a value: the page stays open on the box, the
// message names the field, the user's text stays and the record keeps its
// value. A value that reads as a number is taken.
TEST_F(ComponentPagesTest, AValueThatIsNoNumberIsRefusedNamingTheField) {
  // The control id says where the text is typed, and field is the name the message must quote.
  // Several boxes can share one id across kinds: 1061 is "Resistance" on a resistor but "Spice
  // Value" on a capacitor or inductor.
  struct Case {
    uint8_t kind;
    size_t labels;
    int box;
    const char* typed;
    const char* field;
  };
  // Several rows begin with a readable number and go wrong after it, such as "1,5" or "10uH", so a
  // reader that stops at the first bad character would let them through. An empty box is refused
  // as well.
  const Case cases[] = {
      {4, 11, 1061, "1Mohm", "Resistance"},
      {4, 11, 1061, "1,5", "Resistance"},
      {4, 11, TCResistorLabelsDlg::kTc1, "0.5mil", "TC1"},
      {5, 12, 1061, "10uH", "Spice Value"},
      {5, 12, kPassiveMultiplier, "two", "M"},
      {6, 9, 1061, "", "Spice Value"},
      {6, 9, kPassiveTc2, "1 2", "TC2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.kind) << " '" << c.typed << "'");
    TCSchematicObjectData record = PagesRecord(c.kind, c.labels);
    record.LabelAt(2).flagA = 0;  // a value box the user may change
    // The page class follows the row's kind. A row with a kind other than 4, 5 or 6 would leave
    // this pointer null and needs its own line below before it is used.
    std::unique_ptr<TCLabelsPage> page;
    if (c.kind == 4) page = std::make_unique<TCResistorLabelsDlg>();
    if (c.kind == 5) page = std::make_unique<TCCapacitorLabelsDlg>();
    if (c.kind == 6) page = std::make_unique<TCInductorLabelsDlg>();
    TC2PinsDlg pins;
    page->SetRecord(&record);
    pins.SetRecord(&record);
    TCPropertySheet sheet("Part");
    sheet.AddPage(*page);
    sheet.AddPage(pins);
    InMemorySheetRun run(sheet);
    ASSERT_TRUE(run.Open());
    // The sheet opens on the page last shown.
    ASSERT_TRUE(sheet.SetActivePage(0));
    // The typed text goes only into the control; the record is not touched until the page is left
    // or OK is pressed.
    run.Controls(0).SetText(c.box, c.typed);
    EXPECT_FALSE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActiveIndex(), 0u);
    EXPECT_EQ(run.Controls(0).GetText(c.box), c.typed);
    // Messages are not cleared between rows, so the newest one is compared, and its exact text
    // ties it to this row's field and typed value.
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().text, std::string("Invalid value in \"") + c.field + "\": " +
                                           UnreadableValueText(c.typed));
    // Label 2 must still hold "1k" whichever box was refused, so a bad TC1 or M does not let the
    // value through either.
    EXPECT_EQ(record.LabelAt(2).text, "1k");
    // Mended, the page lets the user go and the record takes the value.
    run.Controls(0).SetText(c.box, "2k2");
    // "2k2" reads as a number in each of the boxes tried, so the same correction works for every
    // row.
    EXPECT_TRUE(sheet.SetActivePage(1));
  }
  // A braced parameter expression is evaluated when the netlist is made.
  TCSchematicObjectData record = PagesRecord(4, 11);
  record.LabelAt(2).flagA = 0;
  TCResistorLabelsDlg page;
  OnePageRun run(page, record);
  run.Controls().SetText(1061, "{Rtop*2}");
  // With a single page there is nowhere to switch to, so the leave check is called directly. It
  // returns true when the page may be left, and by then the expression is in the record
  // unevaluated, braces included.
  EXPECT_TRUE(page.OnKillActive());
  EXPECT_EQ(record.LabelAt(2).text, "{Rtop*2}");
}

// The controlled source's whole sheet, as a double click opens it: a
// transfer gain the netlist could not read keeps the sheet open on the
// labels page with a message naming the field; mended, OK takes it. A
// behavioural source's value is an expression and goes as typed.
TEST_F(ComponentPagesTest, AControlledSourcesSheetRefusesAGainThatIsNoNumber) {
  // The model type decides how the same box is read, so it is part of each row; an empty type
  // stands for a source that has none set.
  struct Case {
    const char* typed;
    const char* modelType;
    bool taken;
  };
  // "V(a)*2" passes because its row has type "B", while "two" on type "E" is refused. The braced
  // "{k*2}" passes on "E" too, so braces alone are enough there.
  const Case cases[] = {
      {"2,5", "", false},        {"1Mohm", "", false},  {"", "", false},
      {"two", "E", false},       {"10m", "", true},     {"{k*2}", "E", true},
      {"V(a)*2", "B", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "'" << c.typed << "' on " << (*c.modelType ? c.modelType : "no type"));
    // The refusal below is checked by an exact count of one message, so messages from earlier rows
    // have to go first.
    ui.messages.clear();
    // Sheets open on the page last shown in their group. Setting the entry to 0 before each row
    // makes the labels page active, whatever an earlier run recorded.
    SetLastSheetPage(SheetGroup::kComponent, 0);
    TCMasterSheet sheet(ComponentSheet::kControlledSource);
    // This is a reference to the record the sheet owns, so assigning to it replaces the sheet's
    // data in place. All changes to it are made before PrepareRun and Open, which work from that
    // data.
    TCSchematicObjectData& record = sheet.Record();
    record = PagesRecord(7, 5);
    // The shared helper makes two pins only; copies of both bring this part to four.
    record.pins.push_back(record.pins[0]);
    record.pins.push_back(record.pins[1]);
    record.model.identity.modelType = c.modelType;
    record.LabelAt(2).flagA = 0;  // a value box the user may change
    sheet.PrepareRun();
    InMemorySheetRun run(sheet);
    ASSERT_TRUE(run.Open());
    ASSERT_EQ(sheet.GetActiveIndex(), 0u);
    run.Controls(0).SetText(1061, c.typed);
    // PressOk reports whether the sheet accepted the values, and the sheet must end exactly when
    // it does. A refused OK leaves it running, which is what allows the correction further down.
    EXPECT_EQ(sheet.PressOk(), c.taken);
    EXPECT_EQ(sheet.IsEnded(), c.taken);
    if (c.taken) {
      EXPECT_TRUE(ui.messages.empty());
      EXPECT_EQ(sheet.GetResult(), kIdOk);
      EXPECT_EQ(record.LabelAt(2).text, c.typed);
      // An accepted sheet has already ended, so the checks for the refused text and its correction
      // apply only to the other rows.
      continue;
    }
    EXPECT_EQ(sheet.GetActiveIndex(), 0u) << "the labels page stays";
    EXPECT_EQ(run.Controls(0).GetText(1061), c.typed) << "with the user's text";
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, std::string("Invalid value in \"Transfer Gain\": ") + UnreadableValueText(c.typed));
    EXPECT_EQ(record.LabelAt(2).text, "1k");
    // The same running sheet takes the corrected text, which shows that the refusal left it
    // usable: the second OK ends it and stores "2.5".
    run.Controls(0).SetText(1061, "2.5");
    EXPECT_TRUE(sheet.PressOk());
    EXPECT_EQ(sheet.GetResult(), kIdOk);
    EXPECT_EQ(record.LabelAt(2).text, "2.5");
  }
}

TEST_F(ComponentPagesTest, InductorAndVariableResistorStoreTheirParameters) {
  TCSchematicObjectData inductor = PagesRecord(6, 9);
  // The inductor keeps its typed initial value in label 5, where the capacitor test finds its text
  // in label 7, so the label index depends on the kind of part.
  inductor.LabelAt(5).value = "2m";
  TCInductorLabelsDlg page;
  OnePageRun run(page, inductor);
  EXPECT_EQ(run.Controls().GetText(kPassiveNumber), "2m");
  run.Controls().SetText(kPassiveNumber, "5m");
  ASSERT_TRUE(run.sheet.PressOk());
  double ic = 0;
  // As with the capacitor, the number goes to the model as IC (5m is 0.005), while the label keeps
  // the typed text.
  ASSERT_TRUE(inductor.model.GetValue("IC", ic));
  EXPECT_DOUBLE_EQ(ic, 5e-3);
  EXPECT_EQ(inductor.LabelAt(5).value, "5m");

  TCSchematicObjectData pot = PagesRecord(36, 8);
  TCVariableResistorLabelsDlg potPage;
  OnePageRun potRun(potPage, pot);
  EXPECT_EQ(potRun.Controls().GetText(kPassiveNumber), "1K") << "1000 at construction";
  // Only the position is edited. The total resistance is still written to label 4 on OK, as "1K",
  // the form the page showed it in.
  potRun.Controls().SetText(kVariablePosition, "0.25");
  ASSERT_TRUE(potRun.sheet.PressOk());
  double position = 0;
  ASSERT_TRUE(pot.model.GetValue("Position", position));
  EXPECT_DOUBLE_EQ(position, 0.25);
  EXPECT_EQ(pot.LabelAt(4).value, "1K");
}

TEST_F(ComponentPagesTest, IntegratedResistorComputesValueAndLength) {
  TCSchematicObjectData record = PagesRecord(17, 11);
  TCValueLabelsDlg page;
  OnePageRun run(page, record);
  InMemoryControls& c = run.Controls();
  EXPECT_EQ(c.GetText(TCValueLabelsDlg::kValueCaption), "Resistance");
  c.SetText(TCValueLabelsDlg::kPerSquare, "100");
  // The box is left only after all three numbers are in place, because the calculation runs in
  // OnKillFocus and not on each change of text.
  c.SetText(TCValueLabelsDlg::kWidth, "1u");
  c.SetText(TCValueLabelsDlg::kLength, "10u");
  page.OnKillFocus(TCValueLabelsDlg::kLength);
  const double perSquare = 100, width = 1e-6, length = 10e-6;
  // Leaving the length box computes the value: 100 per square x 10u / 1u = 10 squares x 100 =
  // 1000, shown as "1K".
  EXPECT_DOUBLE_EQ(page.m_number, perSquare * length / width);
  EXPECT_EQ(c.GetText(TCValueLabelsDlg::kValueNumber), "1K");
  c.SetText(TCValueLabelsDlg::kValueNumber, "2k");
  page.OnKillFocus(TCValueLabelsDlg::kValueNumber);
  // Leaving the value box works the other way and solves for the length: 2000 x 1u / 100 = 2e-5,
  // shown as "20u". The tolerance of 1e-18 is tiny beside 2e-5 and only allows for rounding.
  EXPECT_NEAR(page.m_length, 2000 * width / perSquare, 1e-18);
  EXPECT_EQ(c.GetText(TCValueLabelsDlg::kLength), "20u");
  // Width is the divisor in the value formula, so a 0 must be replaced before anything is computed
  // from it.
  c.SetText(TCValueLabelsDlg::kWidth, "0");
  page.OnKillFocus(TCValueLabelsDlg::kWidth);
  EXPECT_DOUBLE_EQ(page.m_width, 1e-6) << "a width of 0 counts as 1e-6";
  ASSERT_TRUE(run.sheet.PressOk());
  double w = 0;
  // The substituted width, not the typed 0, is what reaches both the model parameter W and the
  // text of label 5.
  ASSERT_TRUE(record.model.GetValue("W", w));
  EXPECT_DOUBLE_EQ(w, 1e-6);
  EXPECT_EQ(record.LabelAt(5).value, "1u");
}

TEST_F(ComponentPagesTest, RcLineNeverLeavesItsTextsEmpty) {
  TCSchematicObjectData record = PagesRecord(45, 6);
  TCURCLabels page;
  OnePageRun run(page, record);
  EXPECT_EQ(run.Controls().GetText(TCURCLabels::kLength), "1");
  // A box holding only blanks counts as empty, and the page stores "1" for it in label 5. The
  // length goes to label 4 with the line ends and blanks around it removed.
  run.Controls().SetText(TCURCLabels::kSections, "  ");
  // A value pasted with its line end keeps only the value.
  run.Controls().SetText(TCURCLabels::kLength, "\r\n 25\r\n");
  ASSERT_TRUE(run.sheet.PressOk());
  EXPECT_EQ(record.LabelAt(5).value, "1");
  EXPECT_EQ(record.LabelAt(4).value, "25");
}

TEST_F(ComponentPagesTest, TwoPinPageKeepsEachVisibilityApart) {
  TCSchematicObjectData record = PagesRecord(4, 11);
  TC2PinsDlg page;
  OnePageRun run(page, record);
  // Opening the page is enough to record it as the group's last page. It records its own fixed
  // index, although it is the first page of this one-page sheet.
  EXPECT_EQ(GetLastSheetPage(SheetGroup::kComponent), kPinsPageIndex);
  // Each pin has separate flags for its name (part 0) and number (part 1). Hiding the number of
  // pin 1 must leave its name visible, and the new name must land in pin 0 alone.
  run.Controls().SetCheck(TC2PinsDlg::kNumber1Visible, false);
  run.Controls().SetText(TC2PinsDlg::kName0, "A");
  ASSERT_TRUE(run.sheet.PressOk());
  EXPECT_EQ(record.pins[1].parts[1].visible, 0);
  EXPECT_EQ(record.pins[1].parts[0].visible, 1);
  EXPECT_EQ(record.pins[0].parts[0].text, "A");
}

TEST_F(ComponentPagesTest, PcbPageReadsAndWritesTheReservedLists) {
  TCSchematicObjectData record = PagesRecord(4, 11);
  // The check box is read from a float by truncation, so 0.5 shows as unchecked. OK then writes
  // the box back, which turns the 0.5 into 0 although the user never touched it.
  record.extension.Values[0] = 0.5f;
  TCPCBComponentDlg page;
  OnePageRun run(page, record);
  EXPECT_FALSE(run.Controls().GetCheck(TCPCBComponentDlg::kInPcb)) << "0.5 truncates to 0";
  run.Controls().SetCheck(TCPCBComponentDlg::kInSpice, false);
  ASSERT_TRUE(run.sheet.PressOk());
  EXPECT_EQ(record.extension.Values[1], 0.0f);
  EXPECT_EQ(record.extension.Values[0], 0.0f);
  EXPECT_EQ(GetLastSheetPage(SheetGroup::kComponent), kSymbolOrPcbPageIndex);

  TCSchematicObjectData bare = PagesRecord(4, 11);
  // Without the text list, the page opens with the PCB box checked and an empty package name, and
  // the "DIP" typed afterwards is dropped rather than creating the list.
  bare.extension.Texts.clear();
  TCPCBComponentDlg barePage;
  OnePageRun bareRun(barePage, bare);
  EXPECT_TRUE(bareRun.Controls().GetCheck(TCPCBComponentDlg::kInPcb));
  EXPECT_EQ(bareRun.Controls().GetText(TCPCBComponentDlg::kPackage), "");
  bareRun.Controls().SetText(TCPCBComponentDlg::kPackage, "DIP");
  ASSERT_TRUE(bareRun.sheet.PressOk());
  EXPECT_TRUE(bare.extension.Texts.empty()) << "nothing written";
}

TEST_F(ComponentPagesTest, SheetsOpenOnTheRememberedPage) {
  // Here recorded is the page index stored for the group before opening, and opens is the index
  // the sheet must then start on. They differ when the stored page does not exist in that sheet,
  // as with 3 on the two-page controlled source, which starts on 0.
  struct Case {
    const char* why;
    SheetGroup group;
    int recorded;
    ComponentSheet sheet;
    size_t opens;
  };
  const Case cases[] = {
      {"PCB page left on a resistor: a capacitor opens there", SheetGroup::kComponent, 3,
       ComponentSheet::kCapacitor, 3},
      {"pins page left: a diode opens on its pins", SheetGroup::kComponent, 1,
       ComponentSheet::kDiode, 1},
      {"a remembered model page", SheetGroup::kComponent, 2, ComponentSheet::kResistor, 2},
      {"a controlled source has two pages: a remembered PCB page opens the first",
       SheetGroup::kComponent, 3, ComponentSheet::kControlledSource, 0},
      {"the source group has its own entry: the value page", SheetGroup::kSource, 1,
       ComponentSheet::kSourceDc, 1},
  };
  for (const Case& c : cases) {
    // Both groups are reset before the row's own entry is set, because opening a sheet records a
    // page and would otherwise carry over into the next row.
    SetLastSheetPage(SheetGroup::kComponent, 0);
    SetLastSheetPage(SheetGroup::kSource, 0);
    SetLastSheetPage(c.group, c.recorded);
    TCMasterSheet sheet(c.sheet);
    // Every row uses the same capacitor record, so only the sheet type and the stored index can
    // account for the page that opens.
    sheet.Record() = PagesRecord(5, 12);
    sheet.PrepareRun();
    InMemorySheetRun run(sheet);
    ASSERT_TRUE(run.Open()) << c.why;
    EXPECT_EQ(sheet.GetActiveIndex(), c.opens) << c.why;
  }
}

TEST_F(ComponentPagesTest, SchematicModelPartsShowTheSymbolPageThird) {
  SetLastSheetPage(SheetGroup::kComponent, 3);
  TCMasterSheet sheet(ComponentSheet::kMosfet);
  sheet.Record() = PagesRecord(3, 11);
  // The attached schematic model is what puts a "Symbol" page at index 2. It is set before
  // PrepareRun, after which the page count and the caption are checked.
  sheet.Record().modelKind = TCSchematicObjectData::kSchematicModel;
  sheet.PrepareRun();
  ASSERT_EQ(sheet.GetPageCount(), 4u);
  EXPECT_EQ(sheet.GetPage(2).GetCaption(), "Symbol");
  InMemorySheetRun run(sheet);
  ASSERT_TRUE(run.Open());
  EXPECT_EQ(sheet.GetActiveIndex(), 2u) << "the recorded 3 is read as the symbol page's 2";
  EXPECT_EQ(GetLastSheetPage(SheetGroup::kComponent), 3) << "the symbol page records 3";
}

TEST_F(ComponentPagesTest, SheetTableCaptionsAndPageCounts) {
  struct Row {
    ComponentSheet sheet;
    const char* caption;
    size_t pages;
  };
  // Captions are compared character for character, including the doubled spaces in two of them.
  const Row rows[] = {{ComponentSheet::kResistor, "Resistor Properties", 4},
                      {ComponentSheet::kValue, "Labels", 3},
                      {ComponentSheet::kControlledSource, "Controlled Source Properties", 2},
                      {ComponentSheet::kDiode, "Diode  Properties", 4},
                      {ComponentSheet::kSourcePulse, "Pulse  Source", 3},
                      {ComponentSheet::kUrc, "URC properties", 4}};
  for (const Row& row : rows) {
    TCMasterSheet sheet(row.sheet);
    EXPECT_EQ(sheet.GetCaption(), row.caption);
    EXPECT_EQ(sheet.GetPageCount(), row.pages) << row.caption;
  }
}

// A sheet without pages is not shown: an OK from it would write back (and
// mark modified) a record nothing changed.
TEST_F(ComponentPagesTest, ASheetWithNoPageAnswersCancelUnshown) {
  TCPropertySheet sheet("Empty");
  // The queued answer would be OK if the sheet were ever shown. Getting Cancel, with no caption
  // recorded, shows that DoModal returned without asking the services.
  ui.QueueSheet([](TCPropertySheet&) { return kIdOk; });
  EXPECT_EQ(sheet.DoModal(), kIdCancel);
  EXPECT_TRUE(ui.sheetCaptions.empty());
}

// The symbol page of a part with a schematic attached shows the symbol and
// the schematic in boxes the user cannot type into; attaching the same
// schematic again, written in another letter case, changes nothing.
TEST_F(ComponentPagesTest, SymbolPageShowsReadOnlyBoxesAndIgnoresTheSameSchematic) {
  TCSchematicObjectData record = PagesRecord(3, 11);
  record.modelKind = TCSchematicObjectData::kSchematicModel;
  record.symbol.libraryFolder = "/home/ann/symbols";
  record.symbol.libraryFile = "amplifiers.lib";
  record.symbol.symbolName = "OPAMP1";
  record.symbol.schematicPath = "/home/ann/designs/OpAmp1.qvs";
  TCSymbolPropertyPage page;
  OnePageRun run(page, record);
  EXPECT_EQ(run.Controls().GetText(TCSymbolPropertyPage::kSymbolName), "OPAMP1");
  EXPECT_EQ(run.Controls().GetText(TCSymbolPropertyPage::kSymbolFileName), "amplifiers.lib");
  EXPECT_EQ(run.Controls().GetText(TCSymbolPropertyPage::kSymbolFilePath), "/home/ann/symbols");
  EXPECT_EQ(run.Controls().GetText(TCSymbolPropertyPage::kSchematicName), "OpAmp1.qvs");
  // Only the folder has to occur somewhere in the box, so the test does not depend on how the page
  // ends the path.
  EXPECT_NE(run.Controls().GetText(TCSymbolPropertyPage::kSchematicPath).find("/home/ann/designs"),
            std::string::npos);
  for (const int id : {TCSymbolPropertyPage::kSymbolName, TCSymbolPropertyPage::kSymbolFileName,
                       TCSymbolPropertyPage::kSymbolFilePath, TCSymbolPropertyPage::kSchematicName,
                       TCSymbolPropertyPage::kSchematicPath}) {
    EXPECT_TRUE(run.Controls().IsReadOnly(id)) << id;
  }
  // The file choice is queued before the command because attaching asks for a file. Blanks around
  // the path and the different letter case must both be ignored when it is compared with the
  // current schematic.
  ui.QueueFileChoice(std::string(" /HOME/ann/designs/opamp1.QVS "));
  run.sheet.Command(TCSymbolPropertyPage::kAttach);
  EXPECT_TRUE(ui.logLines.empty()) << "nothing attached, nothing logged";
  EXPECT_EQ(record.symbol.schematicPath, "/home/ann/designs/OpAmp1.qvs");
  EXPECT_EQ(record.symbol.symbolName, "OPAMP1");
}

// Attaching another schematic logs the "Status" line with the symbol name
// the record then holds: a symbol no library holds is not copied, so the
// texts stay as they were and the line names the old symbol.
TEST_F(ComponentPagesTest, SymbolPageAttachLogsAStatusLineWithTheSymbolName) {
  TCSchematicObjectData record = PagesRecord(3, 11);
  record.modelKind = TCSchematicObjectData::kSchematicModel;
  record.symbol.libraryFolder = "/home/ann/symbols";
  // The library does not exist, so the symbol lookup finds nothing to copy, and both the page and
  // the record must keep the old schematic after the command.
  record.symbol.libraryFile = "no-such-library.lib";
  record.symbol.symbolName = "OPAMP1";
  record.symbol.schematicPath = "/home/ann/designs/OpAmp1.qvs";
  TCSymbolPropertyPage page;
  OnePageRun run(page, record);
  ui.QueueFileChoice(std::string("/home/ann/designs/OpAmp2.qvs"));
  run.sheet.Command(TCSymbolPropertyPage::kAttach);
  ASSERT_EQ(ui.logLines.size(), 1u);
  EXPECT_EQ(ui.logLines[0].title, "Status");
  EXPECT_EQ(ui.logLines[0].text, "Copying existing symbol to new symbol named OPAMP1");
  EXPECT_EQ(run.Controls().GetText(TCSymbolPropertyPage::kSymbolName), "OPAMP1");
  EXPECT_EQ(run.Controls().GetText(TCSymbolPropertyPage::kSchematicName), "OpAmp1.qvs");
  EXPECT_EQ(record.symbol.schematicPath, "/home/ann/designs/OpAmp1.qvs");
}

// A symbol the program's libraries hold: attaching another schematic makes
// a copy named after that schematic in the user's symbol file, the page
// shows it and the "Status" line names it.
TEST_F(ComponentPagesTest, SymbolPageAttachCopiesALibrarySymbolUnderTheSchematicsName) {
  vel::testing::TempFolder temp;
  // The data folders are redirected before GetSystemFolder is first used, so the library files of
  // this test are made under the temporary folder.
  vel::testing::ScopedDataFolders folders(temp.File("data"), {});
  std::filesystem::create_directories(GetSystemFolder());
  RegisterSchematicCoreClasses();
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  const std::string blocks = GetSystemFolder() + "Blocks.qvm";
  const std::string user = GetSystemFolder() + "UserSymbols.qvm";
  // The symbol database is global and would keep both files after the test. Locals are destroyed
  // in reverse order, so this object removes them while the temporary folders still exist, and it
  // also runs when an ASSERT leaves the test early.
  struct ForgetTheFiles {
    std::vector<std::string> paths;
    ~ForgetTheFiles() {
      // A local class cannot use the automatic variables of the function around it, so the
      // database is fetched again here.
      TCVelmoranthDataBase& db = GetVelmoranthDataBase();
      for (const std::string& path : paths) {
        // The index is looked up at the moment of removal, and a negative one means that the file
        // was never loaded, for example when the test stopped before the copy was made.
        if (const int index = db.FindSymbolLibrary(path); index >= 0) db.RemoveSymbolFile(index);
      }
    }
  } forget{{blocks, user}};
  // This puts a real symbol "Filter" into the Blocks file, which gives the attach command
  // something to copy. The record below points to it by folder, file and symbol name.
  TCCreateSymbolFromSchematicData request;
  request.symbolName = "Filter";
  request.symbolFilePath = blocks;
  request.schematicPath = "/projects/filter.qvs";
  request.pinNames = {"in", "out"};
  request.pinIds = {1, 0};
  request.leftPins = {"in"};
  request.rightPins = {"out"};
  ASSERT_TRUE(db.CreateSymbolFromSchematic(request));

  TCSchematicObjectData record = PagesRecord(3, 11);
  record.modelKind = TCSchematicObjectData::kSchematicModel;
  record.symbol.libraryFolder = GetSystemFolder();
  record.symbol.libraryFile = "Blocks.qvm";
  record.symbol.symbolName = "Filter";
  record.symbol.schematicPath = "/projects/filter.qvs";
  TCSymbolPropertyPage page;
  OnePageRun run(page, record);
  // The new symbol takes the file name without folder or extension, so this choice gives
  // "lowpass", while the page's schematic box keeps the extension and shows "lowpass.qvs".
  ui.QueueFileChoice(std::string("/projects/lowpass.qvs"));
  // Only what the attach itself reports counts.
  ui.logLines.clear();
  run.sheet.Command(TCSymbolPropertyPage::kAttach);
  ASSERT_FALSE(ui.logLines.empty());
  EXPECT_EQ(ui.logLines.back().title, "Status");
  EXPECT_EQ(ui.logLines.back().text, "Copying existing symbol to new symbol named lowpass");
  EXPECT_EQ(run.Controls().GetText(TCSymbolPropertyPage::kSymbolName), "lowpass");
  EXPECT_EQ(run.Controls().GetText(TCSymbolPropertyPage::kSymbolFileName), "UserSymbols.qvm");
  EXPECT_EQ(run.Controls().GetText(TCSymbolPropertyPage::kSchematicName), "lowpass.qvs");
  EXPECT_EQ(record.symbol.symbolName, "lowpass");
  EXPECT_EQ(record.symbol.schematicPath, "/projects/lowpass.qvs");
  // The database is asked directly as well, because the page and the record would show the new
  // name even if no symbol had been stored in the user's file.
  const TCSymbolDataBaseData* copies = db.SymbolFile(db.FindSymbolLibrary(user));
  ASSERT_NE(copies, nullptr);
  EXPECT_GE(copies->FindSymbol("lowpass"), 0);
}

TEST_F(ComponentPagesTest, SubcircuitConnectorNamesMayNotStartAsSourceNames) {
  // The typed name is trimmed, and a first character that is not allowed is replaced by "s" with a
  // message: "  vout " becomes "sout" and "+5" becomes "s5". An empty name and "node" are stored
  // unchanged and without a message.
  struct Case {
    const char* typed;
    const char* stored;
    bool message;
  };
  for (const Case& c : {Case{"  vout ", "sout", true}, Case{"", "", false},
                        Case{"+5", "s5", true}, Case{"node", "node", false}}) {
    TCSubcircuitConnectorDlg dialog;
    dialog.Record() = PagesRecord(18, 5);
    // Label 2 supplies the connector's pin id, which is shown read-only. It is checked again after
    // OK to make sure that editing the name leaves it alone.
    dialog.Record().LabelAt(2).text = "3";
    InMemorySheetRun run(dialog);
    ASSERT_TRUE(run.Open());
    EXPECT_TRUE(run.Controls(0).IsReadOnly(TCConnectorPage::kPinId));
    // Messages add up over the rows, so the count before typing is what shows whether this row
    // added one.
    const size_t before = ui.messages.size();
    run.Controls(0).SetText(TCConnectorPage::kName, c.typed);
    ASSERT_TRUE(dialog.PressOk());
    EXPECT_EQ(dialog.Record().pins[0].parts[4].text, c.stored) << c.typed;
    EXPECT_EQ(ui.messages.size() > before, c.message) << c.typed;
    EXPECT_EQ(dialog.Record().LabelAt(2).text, "3");
  }
  TCConnectorDlg plain;
  // Kind 15 is not bound by the naming rule: "vcc" starts with a "v" too, yet it is stored as
  // typed.
  plain.Record() = PagesRecord(15, 5);
  InMemorySheetRun run(plain);
  ASSERT_TRUE(run.Open());
  run.Controls(0).SetText(TCConnectorPage::kName, "vcc");
  ASSERT_TRUE(plain.PressOk());
  EXPECT_EQ(plain.Record().pins[0].parts[4].text, "vcc") << "any name on a page connector";
}

TEST_F(ComponentPagesTest, PinDialogEditsOnlyItsPin) {
  TCSchematicObjectData record = PagesRecord(2, 9);
  // The third pin is a copy of pin 0, so its number text is "1". The dialog still shows "2" as the
  // pin id, which is therefore the index passed to SetPin and not that text.
  record.pins.push_back(record.pins[0]);
  record.pins[2].parts[2].text = "1.2V";
  TCPinInfoDlg dialog;
  dialog.SetPin(record, 2);
  InMemorySheetRun run(dialog);
  ASSERT_TRUE(run.Open());
  InMemoryControls& c = run.Controls(0);
  EXPECT_EQ(c.GetText(TCPinInfoPage::kPinId), "2");
  EXPECT_TRUE(c.IsReadOnly(TCPinInfoPage::kVoltage));
  c.SetText(TCPinInfoPage::kPinName, "E");
  // The script types into the read-only voltage box on purpose, so that the check after OK can
  // show that the text is not written back.
  c.SetText(TCPinInfoPage::kVoltage, "9V");
  c.SetCheck(TCPinInfoPage::kAnalogueInput, false);
  c.SetCheck(TCPinInfoPage::kDigitalOutput, true);
  ASSERT_TRUE(dialog.PressOk());
  // The result is read from the record the dialog hands back. Pin 0 is checked too, since it began
  // with the same texts as the edited pin and must keep its own name.
  const TCSchematicObjectData& out = dialog.GetRecord();
  EXPECT_EQ(out.pins[2].parts[0].text, "E");
  EXPECT_EQ(out.pins[2].parts[0].flagB, 3);
  EXPECT_EQ(out.pins[2].parts[2].text, "1.2V") << "the shown voltage is not written";
  EXPECT_EQ(out.pins[0].parts[0].text, "P0");

  TCSchematicObjectData connector = PagesRecord(18, 5);
  connector.objectKind = 21;
  // For this connector the pin id shown comes from label 2, "3", rather than from index 0. The
  // node name goes to part 4 of the pin, the same place the connector dialog stores its name.
  connector.LabelAt(2).text = "3";
  TCPinInfoDlg onConnector;
  onConnector.SetPin(connector, 0);
  InMemorySheetRun connectorRun(onConnector);
  ASSERT_TRUE(connectorRun.Open());
  EXPECT_EQ(connectorRun.Controls(0).GetText(TCPinInfoPage::kPinId), "3");
  connectorRun.Controls(0).SetText(TCPinInfoPage::kNodeName, "in");
  ASSERT_TRUE(onConnector.PressOk());
  EXPECT_EQ(onConnector.GetRecord().LabelAt(2).text, "3");
  EXPECT_EQ(onConnector.GetRecord().pins[0].parts[4].text, "in");
}

}  // namespace
}  // namespace vel
