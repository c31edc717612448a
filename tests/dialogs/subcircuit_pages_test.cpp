// The subcircuit pages on hand-made records: the parameter text of the
// header line, the many-pin list with its remembered row, and the model
// page's text, which rewrites the entries only when it was changed.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialogs/sheets/component_sheets.h"
#include "dialogs/sheets/pins_pages.h"
#include "dialogs/sheets/subcircuit_pages.h"
#include "libraries/component_data_base_data.h"
#include "libraries/model_library_sheet_link.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/archive.h"
#include "platform/byte_stream.h"
#include "schematic/records/schematic_object_data.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/support/scripted_ui_services.h"

namespace vel {
namespace {

// A subcircuit part of `pins` pins whose model holds `lines`.
TCSchematicObjectData SubcircuitPart(size_t pins, std::vector<std::string> lines,
                                     int16_t entry = 60) {
  TCSchematicObjectData record;
  record.componentKind = 0;
  record.modelKind = TCSchematicObjectData::kSubcircuitModel;
  record.objectKind = entry;
  record.SetLabelCount(5);
  record.LabelAt(0).text = "AMP";
  record.LabelAt(1).text = "AMP_XN";
  record.LabelAt(3).text = "X1";
  for (size_t p = 0; p < pins; ++p) {
    TCSchematicPinData pin;
    pin.parts.resize(TCSchematicPinData::kComponentPartCount);
    pin.parts[0].text = "N" + std::to_string(p);
    pin.parts[1].text = std::to_string(p + 1);
    pin.parts[0].visible = 1;
    record.pins.push_back(pin);
  }
  record.model.identity.kind = TCDataBaseIdInfo::kSubcircuit;
  record.model.identity.keyword = "SUBCKT";
  record.model.identity.name = "AMP_XN";
  for (std::string& line : lines) {
    TCNameValueData item;
    item.name = std::move(line);
    record.model.items.push_back(std::move(item));
  }
  record.extension.Texts = {"", ""};
  record.extension.Values.assign(TCSchematicObjectData::kExtensionValueCount, 0.0f);
  return record;
}

std::vector<std::string> AmpLines() {
  return {".SUBCKT AMP_XN in out gain=10", "E1 out 0 in 0 {gain}", ".ENDS"};
}

struct SubcircuitPageRun {
  SubcircuitPageRun(TCComponentPage& page, TCSchematicObjectData& record)
      : sheet("Test"), run(sheet) {
    page.SetRecord(&record);
    sheet.AddPage(page);
    EXPECT_TRUE(run.Open());
  }
  InMemoryControls& Controls() { return run.Controls(0); }
  bool Leave() { return sheet.GetActivePage().OnKillActive(); }
  TCPropertySheet sheet;
  InMemorySheetRun run;
};

class SubcircuitPagesTest : public ::testing::Test {
 protected:
  ~SubcircuitPagesTest() override {
    GetVelmoranthGlobalData().Remembered = saved;
    PinRowTable().assign(PinRowTable().size(), 0);
  }
  testing::ScriptedUiServices ui;
  TCRememberedSettings saved = GetVelmoranthGlobalData().Remembered;
};

TEST_F(SubcircuitPagesTest, AnEmptyParameterLabelShowsTheHeadersParameters) {
  TCSchematicObjectData record = SubcircuitPart(2, AmpLines());
  TCSubcircuitLabelsDlg page;
  SubcircuitPageRun run(page, record);
  EXPECT_EQ(run.Controls().GetText(kSubcircuitParameters), "gain=10");
  for (int id : {1059, 1060, 1061}) EXPECT_TRUE(run.Controls().IsReadOnly(id)) << id;
  run.Controls().SetText(kSubcircuitParameters, "gain=20");
  ASSERT_TRUE(run.Leave());
  EXPECT_EQ(record.model.items[0].name, ".SUBCKT AMP_XN in out gain=20");
  EXPECT_EQ(record.LabelAt(4).text, "gain=20");
}

TEST_F(SubcircuitPagesTest, LargeLabelsPageKeepsTheParameterVisibility) {
  TCSchematicObjectData record = SubcircuitPart(6, AmpLines());
  TCSubcircuitLabelsLargeDlg page;
  SubcircuitPageRun run(page, record);
  run.Controls().SetCheck(kSubcircuitParametersVisible, true);
  ASSERT_TRUE(run.Leave());
  EXPECT_EQ(record.LabelAt(4).visible, 1);
  EXPECT_EQ(record.LabelAt(4).text, "gain=10");
}

// ---- many pins ----------------------------------------------------------------------

TEST_F(SubcircuitPagesTest, ManyPinListRemembersTheRowPerEntry) {
  TCSchematicObjectData record = SubcircuitPart(9, AmpLines());
  {
    TCSubcircuitPinsLargeDlg page;
    SubcircuitPageRun run(page, record);
    InMemoryControls& c = run.Controls();
    using P = TCSubcircuitPinsLargeDlg;
    ASSERT_EQ(c.GetListRowCount(P::kList), 9u);
    EXPECT_EQ(c.ListColumns(P::kList)[4], "Number Visible");
    EXPECT_EQ(c.ListRows(P::kList)[3], (PageControls::ListRow{"3", "N3", "Yes", "4", "No"}));
    EXPECT_EQ(c.GetText(P::kName), "N0");
    c.SetText(P::kName, "VCC");
    c.SetListSelection(P::kList, 7);
    run.sheet.Command(P::kList);
    EXPECT_EQ(record.pins[0].parts[0].text, "VCC") << "the edited pin is stored first";
    EXPECT_EQ(c.GetText(P::kId), "7");
    EXPECT_EQ(c.GetText(P::kName), "N7");
    EXPECT_EQ(c.ListRows(P::kList)[0][1], "VCC");
  }
  TCSchematicObjectData same = SubcircuitPart(9, AmpLines());
  TCSubcircuitPinsLargeDlg page;
  SubcircuitPageRun run(page, same);
  EXPECT_EQ(run.Controls().GetText(TCSubcircuitPinsLargeDlg::kId), "7") << "pin 7 remembered";
  EXPECT_EQ(run.Controls().GetText(TCSubcircuitPinsLargeDlg::kName), "N7");
}

// A part of the same entry without the remembered pin opens on pin 0 with
// pin 0's own fields: leaving must not erase pin 0.
TEST_F(SubcircuitPagesTest, ARememberedRowThePartLacksOpensOnPinZero) {
  PinRowTable()[60] = 7;
  TCSchematicObjectData record = SubcircuitPart(5, AmpLines());
  TCSubcircuitPinsLargeDlg page;
  SubcircuitPageRun run(page, record);
  EXPECT_EQ(run.Controls().GetText(TCSubcircuitPinsLargeDlg::kId), "0");
  EXPECT_EQ(run.Controls().GetText(TCSubcircuitPinsLargeDlg::kName), "N0");
  ASSERT_TRUE(run.Leave());
  EXPECT_EQ(record.pins[0].parts[0].text, "N0");
  EXPECT_EQ(record.pins[0].parts[1].text, "1");
  EXPECT_EQ(record.pins[0].parts[0].visible, 1);
}

TEST_F(SubcircuitPagesTest, AnEntryBeyondTheTableExchangesNothing) {
  TCSchematicObjectData record = SubcircuitPart(6, AmpLines(), 200);
  TCSubcircuitPinsLargeDlg page;
  SubcircuitPageRun run(page, record);
  EXPECT_EQ(run.Controls().GetText(TCSubcircuitPinsLargeDlg::kName), "");
  run.Controls().SetListSelection(TCSubcircuitPinsLargeDlg::kList, 2);
  run.sheet.Command(TCSubcircuitPinsLargeDlg::kList);
  ASSERT_TRUE(run.Leave());
  EXPECT_EQ(record.pins[0].parts[0].text, "N0");
}

// ---- model --------------------------------------------------------------------------

std::vector<uint8_t> StoredModel(TCSpiceParameters& model) {
  MemoryStream stream;
  Archive ar(stream, Archive::Mode::Store);
  model.Serialize(ar);
  ar.Flush();
  return stream.Bytes();
}

TEST_F(SubcircuitPagesTest, AVisitWithoutTypingLeavesTheEntriesAsStored) {
  TCSchematicObjectData record = SubcircuitPart(2, AmpLines());
  record.model.items[1].value = 3.5;
  record.model.items[1].enabled = false;
  const std::vector<uint8_t> before = StoredModel(record.model);
  TCSubcircuitModelDlg page;
  SubcircuitPageRun run(page, record);
  EXPECT_EQ(run.Controls().GetText(kSubcircuitText),
            ".SUBCKT AMP_XN in out gain=10\r\nE1 out 0 in 0 {gain}\r\n.ENDS");
  // The box gives its lines back with its own line ends.
  run.Controls().SetText(kSubcircuitText,
                         ".SUBCKT AMP_XN in out gain=10\nE1 out 0 in 0 {gain}\n.ENDS");
  ASSERT_TRUE(run.Leave());
  EXPECT_EQ(StoredModel(record.model), before);
  EXPECT_FALSE(record.model.items[1].enabled);
}

TEST_F(SubcircuitPagesTest, LfCrLfAndCrTextsGiveTheSameEntries) {
  const std::vector<std::string> expected = {".SUBCKT AMP in out", "", "R1 in out 1k", ".ENDS"};
  for (const char* text : {".SUBCKT AMP in out\n\nR1 in out 1k\n.ENDS\n",
                           ".SUBCKT AMP in out\r\n\r\nR1 in out 1k\r\n.ENDS\r\n",
                           ".SUBCKT AMP in out\r\rR1 in out 1k\r.ENDS"}) {
    TCSchematicObjectData record = SubcircuitPart(2, AmpLines());
    TCSubcircuitModelDlg page;
    SubcircuitPageRun run(page, record);
    run.Controls().SetText(kSubcircuitText, text);
    ASSERT_TRUE(run.Leave());
    std::vector<std::string> lines;
    for (const TCNameValueData& item : record.model.items) lines.push_back(item.name);
    EXPECT_EQ(lines, expected);
  }
}

TEST_F(SubcircuitPagesTest, SelectModelRefillsTheTextFromTheChosenSubcircuit) {
  ResetVelmoranthDataBase();
  TCModelDataBaseData library;
  library.folder = "/subs/";
  library.fileName = "amps.lib";
  TCSpiceParameters model;
  model.identity.kind = TCDataBaseIdInfo::kSubcircuit;
  model.identity.keyword = "SUBCKT";
  model.identity.name = "BUF_XN";
  for (const char* line : {".SUBCKT BUF_XN in out", "E1 out 0 in 0 1", ".ENDS"}) {
    TCNameValueData item;
    item.name = line;
    model.items.push_back(item);
  }
  library.models.entries.push_back(model);
  GetVelmoranthDataBase().modelDataBase.libraries.push_back(std::move(library));
  bool answerOk = false;
  struct LibraryRestore {
    ~LibraryRestore() {
      RegisterModelLibrarySheet(before);
      ResetVelmoranthDataBase();
    }
    ModelLibrarySheet before;
  } restore{RegisterModelLibrarySheet([&answerOk](int, TCComponentDataBaseData& selection) {
        selection.useIndices = 1;
        selection.modelLibraryIndex = 0;
        selection.modelIndex = 0;
        selection.modelName = "BUF_XN";
        selection.modelLibraryFile = "amps.lib";
        selection.modelLibraryFolder = "/subs/";
        return answerOk;
      })};
  TCSchematicObjectData record = SubcircuitPart(2, AmpLines());
  TCSubcircuitModelDlg page;
  SubcircuitPageRun run(page, record);
  const std::string ampText = run.Controls().GetText(kSubcircuitText);
  run.sheet.Command(kSubcircuitSelectModel);
  EXPECT_EQ(run.Controls().GetText(kSubcircuitText), ampText) << "Cancel changes nothing";
  EXPECT_EQ(record.LabelAt(1).text, "AMP_XN");
  answerOk = true;
  run.sheet.Command(kSubcircuitSelectModel);
  EXPECT_EQ(run.Controls().GetText(kSubcircuitText), ".SUBCKT BUF_XN in out\r\nE1 out 0 in 0 1\r\n.ENDS");
  EXPECT_EQ(run.Controls().GetText(kSubcircuitModelName), "BUF");
  EXPECT_EQ(run.Controls().GetText(kSubcircuitFileName), "amps.lib");
  EXPECT_EQ(run.Controls().GetText(kSubcircuitFilePath), "/subs/");
  EXPECT_EQ(record.LabelAt(1).text, "BUF");
  ASSERT_TRUE(run.Leave());
  ASSERT_EQ(record.model.items.size(), 3u);
  EXPECT_EQ(record.model.items[1].name, "E1 out 0 in 0 1");
  EXPECT_EQ(record.model.identity.fileName, "amps.lib");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SubcircuitPagesTest, SubcircuitSheetsHoldTheirPages) {
  struct Case {
    ComponentSheet sheet;
    std::vector<int> templates;
  };
  const Case cases[] = {{ComponentSheet::kSubcircuit, {216, 139, 196, 256}},
                        {ComponentSheet::kSubcircuitLarge, {315, 199, 196, 256}},
                        {ComponentSheet::kGenericModel, {315, 199, 140, 256}},
                        {ComponentSheet::kTransformer, {216, 139, 196, 256}},
                        {ComponentSheet::kMosfet, {138, 139, 140, 256}}};
  for (const Case& c : cases) {
    TCMasterSheet sheet(c.sheet);
    sheet.Record() = SubcircuitPart(2, AmpLines());
    sheet.PrepareRun();
    std::vector<int> templates;
    for (size_t i = 0; i < sheet.GetPageCount(); ++i) templates.push_back(sheet.GetPage(i).GetTemplateId());
    EXPECT_EQ(templates, c.templates) << sheet.GetCaption();
  }
}

}  // namespace
}  // namespace vel
