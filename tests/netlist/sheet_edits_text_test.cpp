// What a user types on a part's sheet is what the netlist writes: the
// label pages' edits reach the part's SPICE text.

#include <gtest/gtest.h>

#include <string>

#include "dialogs/sheets/device_labels_pages.h"
#include "dialogs/sheets/line_labels_pages.h"
#include "dialogs/sheets/transistor_labels_pages.h"
#include "netlist/component_spice_text.h"
#include "platform/property_sheet.h"
#include "schematic/records/schematic_object_data.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/support/scripted_ui_services.h"

namespace vel {
namespace {

// A part of kind `kind` as the sheets get it: its kind's labels, its
// model named, the spare values of a placed part.
TCSchematicObjectData SheetEditPart(uint8_t kind, const char* model) {
  TCSchematicObjectData record;
  record.componentKind = kind;
  record.SetLabelCount(4);
  record.BuildLabelList();
  record.LabelAt(1).text = model;
  record.LabelAt(3).text = "X1";
  record.model.identity.name = model;
  record.extension.Texts = {"", ""};
  record.extension.Values.assign(TCSchematicObjectData::kExtensionValueCount, 0.0f);
  return record;
}

// Opens `page` over `record`, types `texts` into its boxes and leaves it.
void TypeOnPage(TCComponentPage& page, TCSchematicObjectData& record,
                std::initializer_list<std::pair<int, const char*>> texts) {
  TCPropertySheet sheet("Test");
  page.SetRecord(&record);
  sheet.AddPage(page);
  InMemorySheetRun run(sheet);
  ASSERT_TRUE(run.Open());
  for (const auto& [id, text] : texts) run.Controls(0).SetText(id, text);
  ASSERT_TRUE(sheet.PressOk());
}

class SheetEditsTextTest : public ::testing::Test {
 protected:
  ~SheetEditsTextTest() override { GetVelmoranthGlobalData().Remembered = saved; }
  testing::ScriptedUiServices ui;
  TCRememberedSettings saved = GetVelmoranthGlobalData().Remembered;
  TCAnalysisSetup setup;
};

TEST_F(SheetEditsTextTest, MosfetWidthAndLengthTypedOnItsPage) {
  TCSchematicObjectData record = SheetEditPart(3, "NMOS_XN");
  TCMOSFETLabelsDlg page;
  TypeOnPage(page, record, {{kMosWidth, "4u"}, {kMosLength, "2u"}});
  EXPECT_EQ(ComponentSpiceText(record, setup, false), "NMOS_XN L=2u W=4u");
}

TEST_F(SheetEditsTextTest, JfetMultiplierTypedOnItsPage) {
  TCSchematicObjectData record = SheetEditPart(39, "J_XN");
  TCFetLablesDlg page;
  TypeOnPage(page, record, {{kDeviceBox1, "3"}});
  EXPECT_EQ(ComponentSpiceText(record, setup, false), "J_XN 3");
}

TEST_F(SheetEditsTextTest, LosslessLineTypedOnItsPage) {
  TCSchematicObjectData record = SheetEditPart(42, "T_XN");
  TCLosslessTransmissionLineLabelsDlg page;
  TypeOnPage(page, record, {{kLineZ0, "50"}, {kLineDelay, "1n"}});
  EXPECT_EQ(ComponentSpiceText(record, setup, false), "Z0=50 Td=1n");
}

}  // namespace
}  // namespace vel
