// The label, pins and model pages of semiconductors, switches, Laplace
// blocks and lines on hand-made records: what each shows, what it keeps
// the user on, and what it writes into the record (or, for the lossy
// line, into the shared library model on OK).

#include <gtest/gtest.h>

#include <string>

#include "dialogs/sheets/component_sheets.h"
#include "dialogs/sheets/device_labels_pages.h"
#include "dialogs/sheets/generic_labels_pages.h"
#include "dialogs/sheets/line_labels_pages.h"
#include "dialogs/sheets/pins_pages.h"
#include "dialogs/sheets/spice_model_page.h"
#include "dialogs/sheets/transistor_labels_pages.h"
#include "foundation/random_source.h"
#include "libraries/component_data_base_data.h"
#include "libraries/model_library_sheet_link.h"
#include "libraries/velmoranth_data_base.h"
#include "schematic/records/schematic_object_data.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/support/scripted_ui_services.h"

namespace vel {
namespace {

// A part of component kind `kind` with its kind's label list, `pins` pins
// with names and numbers, and the spare values a placed part has.
TCSchematicObjectData DevicePart(uint8_t kind, size_t pins = 3) {
  // The kind is set before the label list is built, since the list depends on it. Labels 0, 1 and
  // 3 get text; the values of the later labels are left to each test.
  TCSchematicObjectData record;
  record.componentKind = kind;
  record.objectKind = 40;
  record.SetLabelCount(4);
  record.BuildLabelList();
  record.LabelAt(0).text = "Type";
  record.LabelAt(1).text = "M1MODEL";
  record.LabelAt(3).text = "X1";
  // Part 0 is the pin's name and part 1 its number. Names count from 0 and numbers from 1, so the
  // first pin reads P0 and 1, the second P1 and 2.
  for (size_t p = 0; p < pins; ++p) {
    TCSchematicPinData pin;
    pin.parts.resize(TCSchematicPinData::kComponentPartCount);
    pin.parts[0].text = "P" + std::to_string(p);
    pin.parts[1].text = std::to_string(p + 1);
    pin.parts[0].visible = pin.parts[1].visible = 1;
    record.pins.push_back(pin);
  }
  record.extension.Texts = {"", ""};
  // Tests rely on these zeros: value 4 at 0 means no designer, and value 6 at 0, being other than
  // 4.0, selects the length to be determined.
  record.extension.Values.assign(TCSchematicObjectData::kExtensionValueCount, 0.0f);
  return record;
}

// Puts one page alone on a sheet and opens it. The record is handed over before opening, because
// the page fills its controls from it then. Page and record are held by reference, so both must
// outlive the run.
struct DevicePageRun {
  DevicePageRun(TCComponentPage& page, TCSchematicObjectData& record) : sheet("Test"), run(sheet) {
    page.SetRecord(&record);
    sheet.AddPage(page);
    EXPECT_TRUE(run.Open());
  }
  InMemoryControls& Controls() { return run.Controls(0); }
  // Asks the page whether it may be left, as the sheet does when the user moves on. False means
  // the page refused its input; the page stays open either way, so a test can correct a control
  // and leave again.
  bool Leave() { return sheet.GetActivePage().OnKillActive(); }
  // The sheet is declared before the run because members are built in this order and the run takes
  // the sheet.
  TCPropertySheet sheet;
  InMemorySheetRun run;
};

class DevicePagesTest : public ::testing::Test {
 protected:
  // Opening a page notes it as the last one used in the global settings. The fixture copies them
  // before the test body and puts them back here, so that one test's pages do not leak into the
  // next.
  ~DevicePagesTest() override { GetVelmoranthGlobalData().Remembered = saved; }
  testing::ScriptedUiServices ui;
  TCRememberedSettings saved = GetVelmoranthGlobalData().Remembered;
};

// ---- MOSFET and bipolar -----------------------------------------------------------

TEST_F(DevicePagesTest, MosfetWidthComesFromTheModelWhenTheLabelHasNone) {
  TCSchematicObjectData record = DevicePart(3, 4);
  // Label 4 is the width and has no value, so the model's 2e-6 appears as 2u. Label 5 is the
  // length and its 3u wins over the model's 1e-6.
  record.model.items = {{"W", 2e-6}, {"L", 1e-6}};
  record.LabelAt(5).value = "3u";
  TCMOSFETLabelsDlg page;
  DevicePageRun run(page, record);
  InMemoryControls& c = run.Controls();
  EXPECT_EQ(c.GetText(kMosWidth), "2u");
  EXPECT_EQ(c.GetText(kMosLength), "3u") << "a label of its own stands";
  EXPECT_EQ(c.GetText(kCaption1), "Width:");
  EXPECT_TRUE(c.GetCheck(kDesignLengthId)) << "spare value 6 is not 4.0";
  c.SetText(kMosWidth, "10u");
  ASSERT_TRUE(run.Leave());
  EXPECT_EQ(record.LabelAt(4).value, "10u");
  // Value 6 holds which dimension is to be determined: 5.0 for the length, 4.0 for the width. It
  // started at 0 and is written out as 5.0 on leaving.
  EXPECT_FLOAT_EQ(record.extension.Values[6], 5.0f) << "\"Determine Length value\"";
  EXPECT_EQ(GetLastSheetPage(SheetGroup::kComponent), 0);
  EXPECT_EQ(GetLastSheetPage(SheetGroup::kSource), 0);
}

TEST_F(DevicePagesTest, MosfetDefaultGeometryAndLevelEight) {
  TCSchematicObjectData record = DevicePart(3, 4);
  record.model.items = {{"W", 2e-6}, {"L", 1e-6}, {"Level", 8.0}};
  record.LabelAt(4).value = "7u";
  // The visible flag of label 9 serves as the state of this check box, not as visibility of a
  // text. Clearing the box below therefore sets the flag to 0.
  record.LabelAt(9).visible = 1;  // "Default L && W"
  TCMOSFETLabelsDlg page;
  DevicePageRun run(page, record);
  InMemoryControls& c = run.Controls();
  EXPECT_EQ(c.GetText(kMosWidth), "2u") << "the model's W replaces the label's";
  EXPECT_EQ(c.GetText(kMosLength), "1u");
  EXPECT_TRUE(c.IsReadOnly(kMosWidth));
  EXPECT_FALSE(c.IsEnabled(kMosEnableAd));
  // With value 6 at 0 the test above showed the length choice. Here the page shows the width
  // instead and locks both choices, and leaving stores the 4.0 that goes with it.
  EXPECT_TRUE(c.GetCheck(kDesignWidthId));
  EXPECT_FALSE(c.IsEnabled(kDesignWidthId));
  EXPECT_FALSE(c.IsEnabled(kDesignLengthId));
  // SetCheck changes the control alone; the Command after it delivers the click to the page, which
  // then unlocks the fields.
  c.SetCheck(kMosDefaultLw, false);
  run.sheet.Command(kMosDefaultLw);
  EXPECT_FALSE(c.IsReadOnly(kMosWidth));
  EXPECT_TRUE(c.IsEnabled(kMosEnableAd));
  ASSERT_TRUE(run.Leave());
  EXPECT_FLOAT_EQ(record.extension.Values[6], 4.0f);
  EXPECT_EQ(record.LabelAt(9).visible, 0);
}

TEST_F(DevicePagesTest, MosfetOpensARecordWithAShortLabelList) {
  TCSchematicObjectData record = DevicePart(3, 4);
  // The list ends at index 4, so the width exists while the length at index 5 does not. The page
  // has to show missing labels as empty and unchecked instead of reading past the end.
  ASSERT_TRUE(record.SetLabelCount(5));
  record.LabelAt(4).value = "4u";
  record.LabelAt(4).visible = 1;
  TCMOSFETLabelsDlg page;
  DevicePageRun run(page, record);
  InMemoryControls& c = run.Controls();
  EXPECT_EQ(c.GetText(kMosWidth), "4u");
  EXPECT_TRUE(c.GetCheck(kMosWidthVisible));
  EXPECT_FALSE(c.GetCheck(kMosLengthVisible));
  c.SetText(kMosLength, "2u");
  ASSERT_TRUE(run.Leave());
  // Leaving has extended the list far enough to take the typed length. The count is asserted first
  // because the next line indexes into it.
  ASSERT_GE(record.LabelCount(), 11u);
  EXPECT_EQ(record.LabelAt(5).value, "2u");
}

TEST_F(DevicePagesTest, MosfetDrainCurrentMustReadAndFollowsTheDesigner) {
  TCSchematicObjectData record = DevicePart(3, 4);
  // Value 4 is the chosen designer, 3.0 for the drain current, and value 5 the current itself. The
  // field can be edited while that designer is chosen.
  record.extension.Values[4] = 3.0f;
  record.extension.Values[5] = 0.001f;
  TCMOSFETLabelsDlg page;
  DevicePageRun run(page, record);
  InMemoryControls& c = run.Controls();
  EXPECT_TRUE(c.IsEnabled(kDrainCurrentId));
  c.SetCheck(kDesignerDrainCurrentId, false);
  c.SetCheck(kDesignerNoneId, true);
  run.sheet.Command(kDesignerNoneId);
  EXPECT_FALSE(c.IsEnabled(kDrainCurrentId));
  // The text is checked on leaving even though the field is disabled, so a bad number keeps the
  // page open whichever designer is selected.
  c.SetText(kDrainCurrentId, "lots");
  EXPECT_FALSE(run.Leave());
  c.SetText(kDrainCurrentId, "2m");
  c.SetCheck(kDesignLengthId, false);
  c.SetCheck(kDesignWidthId, true);
  ASSERT_TRUE(run.Leave());
  EXPECT_FLOAT_EQ(record.extension.Values[4], 0.0f);
  // The current is stored although no designer is chosen: 2m becomes 0.002, beside the 0.0 that
  // stands for none.
  EXPECT_FLOAT_EQ(record.extension.Values[5], 0.002f);
  EXPECT_FLOAT_EQ(record.extension.Values[6], 4.0f);
}

TEST_F(DevicePagesTest, BipolarMultiplierAndParameters) {
  TCSchematicObjectData record = DevicePart(2);
  record.LabelAt(4).value = "2";
  TCBipolarLabelsDlg page;
  DevicePageRun run(page, record);
  InMemoryControls& c = run.Controls();
  EXPECT_EQ(c.GetText(kBipolarMultiplier), "2");
  EXPECT_EQ(c.GetText(kCaption3), "Parameters:");
  c.SetText(kBipolarMultiplier, "4");
  c.SetCheck(kBipolarMultiplierVisible, true);
  c.SetText(kBipolarParameters, "area=2");
  ASSERT_TRUE(run.Leave());
  EXPECT_EQ(record.LabelAt(4).value, "4");
  // The label keeps two forms: the value is the bare 4 from the box, and the text is composed of
  // the name and that value.
  EXPECT_EQ(record.LabelAt(4).text, "M=4");
  EXPECT_EQ(record.LabelAt(8).value, "area=2");
}

// ---- pins -------------------------------------------------------------------------

TEST_F(DevicePagesTest, PinsOfATwoPinPartLockRowsTwoAndThree) {
  // The page has four rows and the part two pins, so the last two rows have nothing to edit. Their
  // text boxes turn read-only and their check boxes are disabled.
  TCSchematicObjectData record = DevicePart(7, 2);
  TCSpiceComponentPinsDlg page;
  DevicePageRun run(page, record);
  InMemoryControls& c = run.Controls();
  EXPECT_EQ(c.GetText(1072), "P1");
  EXPECT_EQ(c.GetText(1096), "2");
  for (int id : {1073, 1097, 1074, 1098}) EXPECT_TRUE(c.IsReadOnly(id)) << id;
  for (int id : {1078, 1102, 1077, 1101}) EXPECT_FALSE(c.IsEnabled(id)) << id;
  EXPECT_FALSE(c.IsReadOnly(1063));
  c.SetText(1063, "IN");
  // 1100 is the check box for the second pin's number, so part 1 of that pin changes and part 0
  // does not.
  c.SetCheck(1100, false);
  ASSERT_TRUE(run.Leave());
  EXPECT_EQ(record.pins[0].parts[0].text, "IN");
  EXPECT_EQ(record.pins[1].parts[1].visible, 0);
  EXPECT_EQ(record.pins[1].parts[0].visible, 1) << "the name keeps its own flag";
  EXPECT_EQ(record.pins.size(), 2u);
  // The page is remembered as 1 although it is the sheet's sole page here, at index 0: the number
  // is its place in the full component sheet.
  EXPECT_EQ(GetLastSheetPage(SheetGroup::kComponent), 1);
}

TEST_F(DevicePagesTest, PinsPageWithoutARecordLocksEveryRow) {
  TCSpiceComponentPinsDlg page;
  // The sheet is put together by hand because DevicePageRun would set a record. Without one the
  // page must still open, lock its rows and allow leaving.
  TCPropertySheet sheet("Test");
  InMemorySheetRun run(sheet);
  sheet.AddPage(page);
  ASSERT_TRUE(run.Open());
  InMemoryControls& c = run.Controls(0);
  for (int id : {1063, 1095, 1072, 1096, 1073, 1097, 1074, 1098}) EXPECT_TRUE(c.IsReadOnly(id)) << id;
  for (int id : {1075, 1099, 1076, 1100, 1078, 1102, 1077, 1101}) EXPECT_FALSE(c.IsEnabled(id)) << id;
  EXPECT_TRUE(sheet.GetActivePage().OnKillActive());
}

// ---- model ------------------------------------------------------------------------

class ModelPageTest : public DevicePagesTest {
 protected:
  // The record gets its parameters and file names before the run is created, since opening the
  // page reads them. The run is a pointer so that it can be made this late.
  ModelPageTest() : record(DevicePart(1, 2)) {
    record.model.items = {{"IS", 1e-14}, {"N", 1.5}, {"BV", 50.0}};
    record.model.identity.fileName = "diodes.lib";
    record.model.identity.folder = "/lib/";
    run = std::make_unique<DevicePageRun>(page, record);
  }
  InMemoryControls& C() { return run->Controls(); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const TCNameValueData& item : record.model.items) names.push_back(item.name);
    return names;
  }
  // Selecting a row in the list and telling the page about it are two steps. On the command the
  // page first stores the edit of the row it was showing, then loads the new one, so clicking
  // another row is how these tests commit a value.
  void Click(int row) {
    C().SetListSelection(TCSpiceComponentModelDlg::kList, row);
    run->sheet.Command(TCSpiceComponentModelDlg::kList);
  }

  // Members are destroyed in reverse order, so the run goes first, while the page and the record
  // it refers to still exist.
  TCSchematicObjectData record;
  TCSpiceComponentModelDlg page;
  std::unique_ptr<DevicePageRun> run;
};

TEST_F(ModelPageTest, ListsTheParametersAndTheFiles) {
  using P = TCSpiceComponentModelDlg;
  ASSERT_EQ(C().GetListRowCount(P::kList), 3u);
  // Values are shown with unit suffixes: 1e-14 is 10e-15 and reads 10f.
  EXPECT_EQ(C().ListRows(P::kList)[0], (PageControls::ListRow{"IS", "10f"}));
  EXPECT_EQ(C().GetText(P::kParameter), "IS");
  EXPECT_EQ(C().GetText(P::kModelName), "M1MODEL");
  EXPECT_EQ(C().GetText(P::kFileName), "diodes.lib");
  EXPECT_EQ(C().GetText(P::kFilePath), "/lib/");
  EXPECT_EQ(GetLastSheetPage(SheetGroup::kComponent), 2);
}

TEST_F(ModelPageTest, ValuesAreNumbersUnlessTheyHoldBracesBracketsOrQuotes) {
  using P = TCSpiceComponentModelDlg;
  struct Case {
    const char* typed;
    bool isText;
    double number;
  };
  // In 4k7 the suffix stands where the decimal point would be, so it reads as 4.7 thousand, 4700,
  // and is listed as 4.7K. The bracketed and quoted texts are kept exactly as typed, delimiters
  // included.
  const Case cases[] = {{"4k7", false, 4700.0}, {"[a]", true, 0.0}, {"{x*2}", true, 0.0},
                        {"'t'", true, 0.0}, {"\"s\"", true, 0.0}};
  for (const Case& c : cases) {
    Click(1);
    C().SetText(P::kValue, c.typed);
    // The value typed for row 1 reaches the record when row 0 is clicked; until then it stands in
    // the edit box.
    Click(0);
    const TCNameValueData& item = record.model.items[1];
    EXPECT_EQ(item.isText, c.isText) << c.typed;
    if (c.isText) {
      EXPECT_EQ(item.textValue, c.typed);
    } else {
      EXPECT_DOUBLE_EQ(item.value, c.number) << c.typed;
    }
    EXPECT_EQ(C().ListRows(P::kList)[1][1], c.isText ? std::string(c.typed) : "4.7K");
  }
}

TEST_F(ModelPageTest, InsertGoesBeforeTheFirstRowElseAfterTheSelectedOne) {
  // A new parameter gets a random number from 0 to 100 after ParamX. The fixed seed makes the run
  // repeatable, and the checks still accept the whole range.
  RandomSource::Seed(7);
  Click(0);
  run->sheet.Command(TCSpiceComponentModelDlg::kInsert);
  ASSERT_EQ(record.model.items.size(), 4u);
  const std::string first = record.model.items[0].name;
  // Searching backwards from position 0 can match at the start alone, so this is a test for the
  // prefix. The number begins after its six letters.
  EXPECT_EQ(first.rfind("ParamX", 0), 0u);
  const int suffix = std::stoi(first.substr(6));
  EXPECT_GE(suffix, 0);
  EXPECT_LE(suffix, 100);
  EXPECT_DOUBLE_EQ(record.model.items[0].value, 1.0);
  EXPECT_EQ(record.model.items[1].name, "IS") << "in front of the first row";
  // The list is now the new parameter, IS, N and BV. Row 2 is N, so the insertion lands at index
  // 3, and spareInt1 follows to the row just inserted.
  Click(2);
  run->sheet.Command(TCSpiceComponentModelDlg::kInsert);
  EXPECT_EQ(record.model.items[3].name.rfind("ParamX", 0), 0u) << "after row 2";
  EXPECT_EQ(record.model.spareInt1, 3);
}

TEST_F(ModelPageTest, DeletingTheLastRowSelectsTheFirst) {
  // Row 2 is the last of three, so no row moves up into its place. The selection goes back to row
  // 0 rather than to the neighbour at row 1, and spareInt1 goes with it.
  Click(2);
  run->sheet.Command(TCSpiceComponentModelDlg::kDelete);
  EXPECT_EQ(Names(), (std::vector<std::string>{"IS", "N"}));
  EXPECT_EQ(record.model.spareInt1, 0);
  EXPECT_EQ(C().GetListSelection(TCSpiceComponentModelDlg::kList), 0);
  EXPECT_EQ(C().GetText(TCSpiceComponentModelDlg::kParameter), "IS");
}

TEST_F(ModelPageTest, SelectModelWithoutALibrarySheetChangesNothing) {
  const std::vector<std::string> before = Names();
  run->sheet.Command(TCSpiceComponentModelDlg::kSelectModel);
  // With no library sheet registered the button has nothing to open, and the page does not report
  // that to the user.
  EXPECT_EQ(Names(), before);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ModelPageTest, AModelOfAnotherKindIsRefusedWithAMessage) {
  int askedKind = -1;
  // Registering returns the sheet that was in place. The double refers to a local variable, so the
  // earlier one is put back straight after the command, ahead of the ASSERT that could end the
  // test early.
  const ModelLibrarySheet before =
      RegisterModelLibrarySheet([&askedKind](int kind, TCComponentDataBaseData&) {
        askedKind = kind;
        return true;  // OK on a selection the libraries do not hold
      });
  const std::vector<std::string> names = Names();
  run->sheet.Command(TCSpiceComponentModelDlg::kSelectModel);
  RegisterModelLibrarySheet(before);
  EXPECT_EQ(askedKind, TCSchematicObjectData::kSpiceModel);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "The attached model type of the symbol and model type must be the same");
  EXPECT_EQ(Names(), names);
}

// A library of one diode model and a library sheet double that answers
// with it (or Cancel).
class ModelPageLibraryTest : public ModelPageTest {
 protected:
  // The base fixture has already opened the page when the library is filled. That is early enough,
  // because the page turns to the library when a model is chosen.
  ModelPageLibraryTest() {
    ResetVelmoranthDataBase();
    TCModelDataBaseData library;
    library.folder = "/models/";
    library.fileName = "fast.lib";
    TCSpiceParameters model;
    model.identity.kind = TCDataBaseIdInfo::kModel;
    model.identity.name = "DFAST_XN";  // library names end in their corner
    model.items = {{"IS", 2e-9}, {"RS", 0.5}};
    library.models.entries.push_back(model);
    GetVelmoranthDataBase().modelDataBase.libraries.push_back(std::move(library));
    // The selection is filled in for Cancel as well, so the page has to go by the returned answer.
    // answerOk is read at each call through this, which lets a test change its mind between two
    // commands.
    before = RegisterModelLibrarySheet([this](int, TCComponentDataBaseData& selection) {
      selection.useIndices = 1;
      selection.modelLibraryIndex = 0;
      selection.modelIndex = 0;
      selection.modelName = "DFAST_XN";
      selection.modelLibraryFile = "fast.lib";
      selection.modelLibraryFolder = "/models/";
      return answerOk;
    });
  }
  ~ModelPageLibraryTest() override {
    // The registered double points at this fixture, so it has to be replaced before the object is
    // gone.
    RegisterModelLibrarySheet(before);
    ResetVelmoranthDataBase();
  }
  bool answerOk = true;
  ModelLibrarySheet before;
};

TEST_F(ModelPageLibraryTest, SelectModelTakesTheChosenLibraryModel) {
  using P = TCSpiceComponentModelDlg;
  answerOk = false;
  run->sheet.Command(P::kSelectModel);
  EXPECT_EQ(Names(), (std::vector<std::string>{"IS", "N", "BV"})) << "Cancel changes nothing";
  EXPECT_EQ(C().GetText(P::kFileName), "diodes.lib");
  EXPECT_EQ(record.LabelAt(1).text, "M1MODEL");
  answerOk = true;
  run->sheet.Command(P::kSelectModel);
  // The chosen model replaces the parameters and is not merged into them: N and BV are gone and RS
  // has come in.
  EXPECT_EQ(Names(), (std::vector<std::string>{"IS", "RS"}));
  EXPECT_EQ(record.model.identity.fileName, "fast.lib");
  EXPECT_EQ(record.model.identity.folder, "/models/");
  // The label takes the name without its corner, so DFAST_XN becomes DFAST. The library name with
  // the suffix is what the look-up uses.
  EXPECT_EQ(record.LabelAt(1).text, "DFAST");
  EXPECT_EQ(C().GetText(P::kModelName), "DFAST");
  EXPECT_EQ(C().GetText(P::kFileName), "fast.lib");
  EXPECT_EQ(C().GetText(P::kFilePath), "/models/");
  ASSERT_EQ(C().GetListRowCount(P::kList), 2u);
  EXPECT_EQ(C().ListRows(P::kList)[1], (PageControls::ListRow{"RS", "500m"}));
  EXPECT_EQ(C().GetText(P::kParameter), "IS");
  EXPECT_TRUE(ui.messages.empty());
}

// ---- label pages of the other kinds ----------------------------------------------------

TEST_F(DevicePagesTest, DiodeBreakdownVoltageComesFromTheModel) {
  TCSchematicObjectData record = DevicePart(1, 2);
  record.model.items = {{"BV", 50.0}};
  TCDiodeLabelsDlg page;
  DevicePageRun run(page, record);
  // Label 5 has no value, so the box shows the model's BV. Leaving without an edit still writes it
  // into the label, both as the bare 50 and as BV=50.
  EXPECT_EQ(run.Controls().GetText(kDeviceBox2), "50");
  ASSERT_TRUE(run.Leave());
  EXPECT_EQ(record.LabelAt(5).value, "50");
  EXPECT_EQ(record.LabelAt(5).text, "BV=50");
}

TEST_F(DevicePagesTest, FetDrainCurrentOfLettersKeepsThePage) {
  TCSchematicObjectData record = DevicePart(39);
  record.extension.Values[4] = 3.0f;
  TCFetLablesDlg page;
  DevicePageRun run(page, record);
  InMemoryControls& c = run.Controls();
  EXPECT_TRUE(c.IsEnabled(kDrainCurrentId));
  EXPECT_EQ(c.GetText(kDeviceBox1), "1") << "an empty multiplier reads 1";
  // The default multiplier is stored as soon as the page opens; the page has not been left at this
  // point.
  EXPECT_EQ(record.LabelAt(6).value, "1");
  c.SetText(kDrainCurrentId, "abc");
  EXPECT_FALSE(run.Leave());
  EXPECT_EQ(c.GetText(kDrainCurrentId), "abc") << "the user's text stays";
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Invalid value");
  // The sign is allowed, as currents may be negative: -1m is stored as -0.001. Value 6 started at
  // 0 and leaves as 5.0, the length choice, as on the MOSFET page.
  c.SetText(kDrainCurrentId, "-1m");
  ASSERT_TRUE(run.Leave());
  EXPECT_FLOAT_EQ(record.extension.Values[5], -0.001f);
  EXPECT_FLOAT_EQ(record.extension.Values[6], 5.0f);
}

TEST_F(DevicePagesTest, SwitchesNameThresholdAndHysteresisByKind) {
  struct Case {
    uint8_t kind;
    const char* threshold;
    const char* hysteresis;
  };
  // Kind 10 switches on voltage and kind 37 on current, so the same two boxes go to VT and VH or
  // to IT and IH. The model starts with neither pair, and leaving has to add the right one.
  for (const Case& k : {Case{10, "VT", "VH"}, Case{37, "IT", "IH"}}) {
    TCSchematicObjectData record = DevicePart(k.kind, 4);
    record.model.items = {{"RON", 1.0}, {"ROFF", 1e6}};
    TCSwitchLabelsDlg page;
    DevicePageRun run(page, record);
    InMemoryControls& c = run.Controls();
    EXPECT_EQ(c.GetText(kDeviceBox2), "1M");
    c.SetText(kDeviceBox1, "10");
    c.SetText(kDeviceBox3, "2m");
    c.SetText(kDeviceBox4, "1m");
    ASSERT_TRUE(run.Leave());
    double value = 0.0;
    ASSERT_TRUE(record.model.GetValue(k.threshold, value)) << int(k.kind);
    EXPECT_DOUBLE_EQ(value, 2e-3);
    ASSERT_TRUE(record.model.GetValue(k.hysteresis, value));
    EXPECT_DOUBLE_EQ(value, 1e-3);
    ASSERT_TRUE(record.model.GetValue("RON", value));
    EXPECT_DOUBLE_EQ(value, 10.0);
    EXPECT_EQ(record.LabelAt(4).value, "10");
    // The untouched ROFF is written to its label in the form the box shows, 1M for 1e6.
    EXPECT_EQ(record.LabelAt(5).value, "1M");
  }
}

TEST_F(DevicePagesTest, SwitchAndLaplaceStayOnTheirPageAfterAnInvalidValue) {
  TCSchematicObjectData sw = DevicePart(10, 4);
  TCSwitchLabelsDlg switchPage;
  DevicePageRun switchRun(switchPage, sw);
  switchRun.Controls().SetText(kDeviceBox3, "high");
  EXPECT_FALSE(switchRun.Leave());
  // An index of -1 means the model has no such parameter, so the refused threshold did not create
  // one.
  EXPECT_EQ(sw.model.FindParameter("VT"), -1) << "nothing stored";

  TCSchematicObjectData laplace = DevicePart(33, 2);
  laplace.model.items = {{"gain", 5.0}};
  TCLaplaceLabelsDlg laplacePage;
  DevicePageRun laplaceRun(laplacePage, laplace);
  // The first box is valid and the third is not. The item count stays at 1, so the page checks its
  // input before it stores any of it; storing box by box would have added the numerator's
  // coefficients.
  laplaceRun.Controls().SetText(kDeviceBox1, "1s + 1");
  laplaceRun.Controls().SetText(kDeviceBox3, "big");
  EXPECT_FALSE(laplaceRun.Leave());
  ASSERT_EQ(laplace.model.items.size(), 1u) << "nothing stored";
  double gain = 0.0;
  ASSERT_TRUE(laplace.model.GetValue("gain", gain));
  EXPECT_DOUBLE_EQ(gain, 5.0);
}

TEST_F(DevicePagesTest, LaplacePolynomialsAreStoredAsCoefficients) {
  TCSchematicObjectData record = DevicePart(33, 2);
  TCLaplaceLabelsDlg page;
  DevicePageRun run(page, record);
  InMemoryControls& c = run.Controls();
  c.SetText(kDeviceBox1, "1s^2 + 2s + 1");
  // Leaving the box rewrites the polynomial in its canonical form. This text already has that form
  // and must come back unchanged; the next one has no blanks and gets them.
  run.sheet.KillFocus(kDeviceBox1);
  EXPECT_EQ(c.GetText(kDeviceBox1), "1s^2 + 2s + 1");
  c.SetText(kDeviceBox2, "1s^3+3s^2+3s+1");
  run.sheet.KillFocus(kDeviceBox2);
  EXPECT_EQ(c.GetText(kDeviceBox2), "1s^3 + 3s^2 + 3s + 1") << "the canonical form";
  c.SetText(kDeviceBox3, "2");
  ASSERT_TRUE(run.Leave());
  std::string text;
  ASSERT_TRUE(record.model.GetText("num_coeff", text));
  // The model takes one bracketed coefficient list, while label 4 keeps the readable polynomial.
  EXPECT_EQ(text, "[1 2 1]");
  double gain = 0.0;
  ASSERT_TRUE(record.model.GetValue("gain", gain));
  EXPECT_DOUBLE_EQ(gain, 2.0);
  EXPECT_EQ(record.LabelAt(4).value, "1s^2 + 2s + 1");

  // A second page on the same record has to show the polynomial again from what the first page
  // stored.
  TCLaplaceLabelsDlg again;
  DevicePageRun reopened(again, record);
  EXPECT_EQ(reopened.Controls().GetText(kDeviceBox1), "1s^2 + 2s + 1");
}

TEST_F(DevicePagesTest, SourceLabelsPageGivesAnEmptyValueOneMilli) {
  TCSchematicObjectData record = DevicePart(21, 2);
  record.LabelAt(2).text = "";
  // The component entry is set to 3 beforehand, so that a page which wrote its 0 there too would
  // be noticed.
  SetLastSheetPage(SheetGroup::kComponent, 3);
  TCGenericLabelsDlg page;
  DevicePageRun run(page, record);
  EXPECT_EQ(run.Controls().GetText(1211), "Spice value");
  EXPECT_EQ(GetLastSheetPage(SheetGroup::kSource), 0);
  EXPECT_EQ(GetLastSheetPage(SheetGroup::kComponent), 3) << "the source entry only";
  ASSERT_TRUE(run.Leave());
  EXPECT_EQ(record.LabelAt(2).text, "1m");
  // A zero counts as no value, also with blanks around it, and is replaced by 1m just like the
  // empty text above.
  for (const char* typed : {"0", " 0 "}) {
    run.Controls().SetText(1061, typed);
    ASSERT_TRUE(run.Leave());
    EXPECT_EQ(record.LabelAt(2).text, "1m") << typed;
  }
  // The source's SPICE text is no number and stays what it is.
  run.Controls().SetText(1061, "DC 5 AC 1 0");
  ASSERT_TRUE(run.Leave());
  EXPECT_EQ(record.LabelAt(2).text, "DC 5 AC 1 0");
}

TEST_F(DevicePagesTest, WaveformLabelsPageRereadsAndWritesTheFourLabels) {
  TCSchematicObjectData record = DevicePart(0, 0);
  // The object kind set by the helper is replaced before the page sees the record, which then
  // stands for a graph with no pins.
  record.objectKind = TCSchematicObjectData::kGraphObject;
  record.LabelAt(0).text = "Title";
  TCWaveformLabelsDlg page;
  DevicePageRun run(page, record);
  EXPECT_EQ(run.Controls().GetText(1059), "Title");
  // Waveform sheets have an entry of their own among the remembered pages, apart from the
  // component and source entries.
  EXPECT_EQ(GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastWaveformSheetPage], 0);
  run.Controls().SetText(1059, "Bode plot");
  ASSERT_TRUE(run.Leave());
  EXPECT_EQ(record.LabelAt(0).text, "Bode plot");
}

// ---- lossy line and its shared model ----------------------------------------------------

class LossyLinePageTest : public DevicePagesTest {
 protected:
  // Name, folder and file name here must equal the ones in Line() below, because the record finds
  // its shared model through them. G is in the model to show that saving leaves it alone.
  LossyLinePageTest() {
    ResetVelmoranthDataBase();
    TCModelDataBaseData library;
    library.folder = "/lib/";
    library.fileName = "lines.lib";
    TCSpiceParameters model;
    model.identity.kind = TCDataBaseIdInfo::kModel;
    model.identity.name = "CABLE";
    model.items = {{"R", 1.0}, {"L", 2e-7}, {"C", 1e-10}, {"LEN", 3.0}, {"G", 1e-6}};
    library.models.entries.push_back(model);
    GetVelmoranthDataBase().modelDataBase.libraries.push_back(std::move(library));
  }
  ~LossyLinePageTest() override { ResetVelmoranthDataBase(); }
  static TCSchematicObjectData Line() {
    TCSchematicObjectData record = DevicePart(9, 4);
    record.model.identity.name = "CABLE";
    record.model.identity.folder = "/lib/";
    record.model.identity.fileName = "lines.lib";
    return record;
  }
  // Looks the model up as a line record would, through a probe with the same identity. If no model
  // is found the answer is -1, a value the tests expect nowhere, so a failed look-up cannot pass
  // for a stored number.
  static double Shared(const char* name) {
    TCSchematicObjectData probe = Line();
    TCSpiceParameters* model = GetVelmoranthDataBase().FindModelParameters(probe.model);
    double value = -1.0;
    if (model != nullptr) model->GetValue(name, value);
    return value;
  }
};

TEST_F(LossyLinePageTest, CancelLeavesTheLibraryModelAndOkChangesItForEveryLine) {
  {
    // The full sheet is used because the change to the library hangs on its OK and Cancel, which a
    // single page does not have. The record is set before the sheet opens.
    TCMasterSheet sheet(ComponentSheet::kTransmissionLine);
    sheet.Record() = Line();
    InMemorySheetRun run(sheet);
    ASSERT_TRUE(run.Open());
    ASSERT_TRUE(sheet.SetActivePage(0));
    EXPECT_EQ(run.ActiveControls().GetText(kLineResistance), "1");
    run.ActiveControls().SetText(kLineResistance, "5");
    // Switching pages makes the label page accept its edit, yet the library model must still be
    // waiting for OK when Cancel comes.
    ASSERT_TRUE(sheet.SetActivePage(1)) << "leaving the page";
    sheet.PressCancel();
  }
  EXPECT_DOUBLE_EQ(Shared("R"), 1.0) << "Cancel leaves the library model";
  {
    TCMasterSheet sheet(ComponentSheet::kTransmissionLine);
    sheet.Record() = Line();
    InMemorySheetRun run(sheet);
    ASSERT_TRUE(run.Open());
    ASSERT_TRUE(sheet.SetActivePage(0));
    run.ActiveControls().SetText(kLineResistance, "5");
    run.ActiveControls().SetText(kLineLength, "10");
    ASSERT_TRUE(sheet.PressOk());
    // OK writes to two places: the record's own label and, checked after this block, the shared
    // model in the library.
    EXPECT_EQ(sheet.Record().LabelAt(8).value, "5");
  }
  EXPECT_DOUBLE_EQ(Shared("R"), 5.0);
  EXPECT_DOUBLE_EQ(Shared("LEN"), 10.0);
  EXPECT_DOUBLE_EQ(Shared("G"), 1e-6) << "G stays as it is";
  // This record is made afresh and has no resistance of its own, so the 5 it shows comes from the
  // library model changed by the first line.
  TCSchematicObjectData second = Line();
  TCTransmissionLineLabelsDlg page;
  DevicePageRun run(page, second);
  EXPECT_EQ(run.Controls().GetText(kLineResistance), "5") << "a second line of the model";
}

TEST_F(DevicePagesTest, LosslessLineStoresItsFourTexts) {
  TCSchematicObjectData record = DevicePart(42, 4);
  TCLosslessTransmissionLineLabelsDlg page;
  DevicePageRun run(page, record);
  // The blanks around the number are dropped before it is stored, both in the value and in the
  // composed text Z0=50.
  run.Controls().SetText(kLineZ0, " 50 ");
  run.Controls().SetText(kLineDelay, "1n");
  ASSERT_TRUE(run.Leave());
  EXPECT_EQ(record.LabelAt(4).value, "50");
  EXPECT_EQ(record.LabelAt(5).value, "1n");
  EXPECT_EQ(record.LabelAt(4).text, "Z0=50");
}

TEST_F(DevicePagesTest, ControlledSourceEditsTheParameterLabelsText) {
  TCSchematicObjectData record = DevicePart(7, 4);
  TCControlledSourceLabelsDlg page;
  DevicePageRun run(page, record);
  run.Controls().SetText(kDeviceBox1, "gain=3");
  run.Controls().SetCheck(kDeviceCheck1, true);
  ASSERT_TRUE(run.Leave());
  // The box goes straight into the label's text, without a name put in front as the line and
  // bipolar pages do with their values.
  EXPECT_EQ(record.LabelAt(4).text, "gain=3");
  EXPECT_EQ(record.LabelAt(4).visible, 1);
}

}  // namespace
}  // namespace vel
