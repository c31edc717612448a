// A part edited through its property sheet in a document: the netlist
// written from the document's page carries what the sheet confirmed, as
// the netlister writes an engineering value ("4k7" is 4.7 kilohms, which
// ngspice would read as 4k if it were written as typed).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/spice_value.h"
#include "netlist/net_list.h"
#include "platform/property_sheet.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "simulation/records/analysis_setup.h"
#include "schematic/records/graphic_settings.h"
#include "tests/document/document_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

class EditedPartNetlistTest : public DocumentTest {
 protected:
  // The resistance typed into the resistor sheet, confirmed with OK.
  void QueueEditedResistance(const std::string& value) {
    ui.QueueSheet([value](TCPropertySheet& sheet) {
      InMemorySheetRun run(sheet);
      if (!run.Open()) return kIdCancel;
      if (sheet.GetActiveIndex() != 0 && !sheet.SetActivePage(0)) return kIdCancel;
      run.Controls(0).SetText(1061, value);
      sheet.PressOk();
      return sheet.GetResult();
    });
  }

  TempFolder netlistFolder;
};

TEST_F(EditedPartNetlistTest, TheNetlistWritesTheValueTheSheetConfirmed) {
  TCVelmoranthDoc* doc = NewDocument();
  ASSERT_NE(doc, nullptr);
  HeadlessView* view = FirstView(doc);
  TCSchematicManager* page = view->GetManager();
  ASSERT_NE(page, nullptr);
  page->SetView(view);
  page->SetZoom(1.0f);
  // One resistor placed, not a run of them.
  GraphicSettings settings = GetGraphicSettings();
  settings.draw.repeatPasting = 0;
  const ScopedGraphicSettings once(settings);
  const auto resistor = int32_t(page->GetObjectCount());
  ASSERT_EQ(doc->PlaceObject(view, view->GetPageId(), 100, 40, kResistorEntry, 0), 4);
  ASSERT_EQ(doc->RouteMouseEvent(view, TCVelmoranthDoc::MouseEvent::kDown, view->GetPageId(), 1, 100, 40), 0);
  ASSERT_EQ(page->GetObjectCount(), size_t(resistor) + 1);
  // A source beside it: the netlister wants one on the schematic.
  ASSERT_EQ(doc->PlaceObject(view, view->GetPageId(), 300, 200, kSourceEntry, 0), 4);
  ASSERT_EQ(doc->RouteMouseEvent(view, TCVelmoranthDoc::MouseEvent::kDown, view->GetPageId(), 1, 300, 200), 0);
  ASSERT_EQ(page->GetObjectCount(), size_t(resistor) + 2);
  page->SelectObjectAt(resistor, false);
  Point body;
  ASSERT_TRUE(page->GetSelectedItemPosition(body));
  page->DeselectAll(false);

  QueueEditedResistance("4k7");
  doc->EditObjectAt(view, body.x, body.y, 0);
  ASSERT_EQ(ui.sheetCaptions, (std::vector<std::string>{"Resistor Properties"}));
  const TCSchematicObject& edited = page->GetObjectAt(size_t(resistor));
  ASSERT_EQ(edited.GetLabelText(2), "4k7");
  const std::string designator = edited.GetLabelText(3);

  TCAnalysisSetup setup;
  setup.SpiceOptions.BuildDefaultOptions();
  setup.AC.Sweep.Enabled = 0;
  setup.DC.OperatingPoint = 0;  // the value is the question here, not a run
  const std::string base = netlistFolder.File("edited");
  setup.SchematicPath = base + ".qvs";
  setup.NetlistFilePath = base + ".cir";
  setup.IncludeFiles = {base + ".lib", base + "Models.lib"};
  TCNetList netlist;
  ASSERT_TRUE(netlist.CreateNetlist({page}, setup, nullptr)) << ::testing::PrintToString(netlist.Messages());
  const TCNetListLine* line = nullptr;
  for (const TCNetListLine& written : netlist.Lines()) {
    if (written.ElementName == designator) line = &written;
  }
  ASSERT_NE(line, nullptr) << "no line for " << designator;
  // The card's last word is the value: whatever form the netlister gives
  // it, the engine reads 4.7 kilohms.
  const std::string card = line->Text.substr(0, line->Text.find_last_not_of(' ') + 1);
  const std::string value = card.substr(card.find_last_of(' ') + 1);
  EXPECT_DOUBLE_EQ(ParseSpiceValueWithMeg(std::string(value)), 4700.0) << line->Text;
  EXPECT_EQ(value, "4.7k") << line->Text;
}

}  // namespace
}  // namespace vel::testing
