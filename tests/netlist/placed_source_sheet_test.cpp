// Sources placed through the editor, on the table the program starts
// with and with the label text the program installs: whichever road places
// a source, its double click opens its sheet, and its value page, its
// labels and its SPICE text agree on the values a new source starts with.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dialogs/records/generator_data.h"
#include "document/active_schematic.h"
#include "netlist/source_spice_text.h"
#include "platform/property_sheet.h"
#include "schematic/records/component_label_services.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/document/document_fixture.h"

namespace vel::testing {
namespace {

using Event = TCVelmoranthDoc::MouseEvent;
constexpr uint32_t kLeftButton = TCSchematicManager::kLeftButton;

class PlacedSourceSheetTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    previous_ = GetSourceSpiceTextFunction();
    InstallSourceSpiceText();
  }
  void TearDown() override {
    SetSourceSpiceTextFunction(previous_);
    DocumentTest::TearDown();
  }
  // Every source drawn as the program draws it.
  ScopedBuiltinFixture started{BuiltinDrawings::Started};
  SourceSpiceTextFunction previous_ = nullptr;
};

// Every source, whichever road places it (its menu command, which passes
// its entry number, a command passing sub-kind 0, the library trees), has
// its source record: a double click opens its sheet, and its value page,
// its labels and its SPICE text show one set of values, the ones a new
// source starts with.
TEST_F(PlacedSourceSheetTest, EveryPlacedSourceShowsOneSetOfValuesOnItsPageAndInItsLabels) {
  using Boxes = std::vector<std::pair<int, std::string>>;
  using Labels = std::vector<std::pair<size_t, std::string>>;
  struct Shape {
    const char* sheet;
    const char* spice;  // the value label: the source's SPICE text
    Boxes page;         // the value page's shape boxes
    Labels labels;      // shape labels, shown as name "=" value
  };
  // By entry - 23 (voltage) or entry - 29 (current). The SPICE texts are
  // those of sources just placed, made from their numbers.
  const Shape shapes[] = {
      {"DC Source", "DC 1 AC 0 0", {}, {{4, "DC=1"}, {5, "AC=0"}, {8, "Phase=0"}}},
      {"Sine Source", "DC 0 AC 1 0 SIN 0 1 1k 0 0",
       {{1169, "1"}, {1170, "1K"}, {1171, "0"}, {1172, "0"}, {1173, "0"}},
       {{9, "VPk=1"}, {10, "F=1K"}, {11, "Offset=0"}, {12, "Delay=0"}, {15, "Damping=0"}}},
      {"Pulse  Source", "DC 0 AC 1 0 PULSE 0 10 0 1 1 48 100",
       {{1178, "0"}, {1179, "10"}, {1172, "0"}, {1177, "1"}, {1176, "1"}, {1174, "48"}, {1175, "100"}},
       {{9, "V1=0"}, {10, "V2=10"}, {11, "Td=0"}, {12, "Tr=1"}, {13, "Tf=1"}, {14, "Width=48"},
        {17, "Period=100"}}},
      {"Exponential  Source", "DC 0 AC 1 0 EXP 0 0 10 1 0 1",
       {{1178, "0"}, {1179, "0"}, {1192, "10"}, {1193, "1"}, {1194, "0"}, {1195, "1"}},
       {{9, "V1=0"}, {10, "V2=0"}, {11, "Tau1 delay=10"}, {12, "Tau1=1"}, {13, "Tau2 delay=0"},
        {16, "Tau2=1"}}},
      {"Piecewise Linear Source", "DC 0 AC 1 0 PWL 0 0 1m 1", {}, {}},
      {"F.M  Source", "DC 0 AC 1 0 SFFM 0 1 1Meg 500m 1k",
       {{1185, "1"}, {1186, "500m"}, {1187, "1M"}, {1188, "1K"}, {1171, "0"}},
       {{9, "VPk=1"}, {10, "m=500m"}, {11, "Fc=1M"}, {12, "Fm=1K"}, {15, "Offset=0"}}},
  };
  enum class Road { kMenu, kSubKindZero, kLibraryTrees };
  TCVelmoranthDoc* doc = NewDocument();
  ASSERT_NE(doc, nullptr);
  HeadlessView* a = FirstView(doc);
  a->GetManager()->SetView(a);
  a->GetManager()->SetZoom(1.0f);
  int32_t x = 40;
  for (int entry = 23; entry <= 34; ++entry) {
    const bool current = entry >= 29;
    const Shape& shape = shapes[entry - (current ? 29 : 23)];
    for (Road road : {Road::kMenu, Road::kSubKindZero, Road::kLibraryTrees}) {
      SCOPED_TRACE(::testing::Message() << "entry " << entry << ", road " << int(road));
      x += 40;
      const int32_t y = road == Road::kMenu ? 120 : road == Road::kSubKindZero ? 260 : 400;
      const size_t index = a->GetManager()->GetObjectCount();
      if (road == Road::kLibraryTrees) {
        SetLastSchematicMousePoint({x, y});
        doc->PlaceLibrarySymbol(a, 0, 0, entry);
      } else {
        ASSERT_EQ(doc->PlaceObject(a, a->GetPageId(), x, y, entry, road == Road::kMenu ? entry : 0), 4);
      }
      doc->RouteMouseEvent(a, Event::kDown, a->GetPageId(), kLeftButton, x, y);
      doc->RouteCancel(a);
      ASSERT_EQ(a->GetManager()->GetObjectCount(), index + 1) << "one source dropped";
      const TCSchematicObjectData& record = a->GetManager()->GetObjectAt(index).record;
      ASSERT_NE(record.sourceData, nullptr);
      EXPECT_EQ(record.sourceData->sourceKind, entry);
      EXPECT_EQ(record.LabelAt(2).text, shape.spice);
      for (const auto& [label, text] : shape.labels) EXPECT_EQ(record.LabelAt(label).text, text);
      EXPECT_EQ(record.LabelAt(4).text, entry == 23 || entry == 29 ? "DC=1" : "DC=0");

      a->GetManager()->SelectObjectAt(int32_t(index), false);
      Point at;
      ASSERT_TRUE(a->GetManager()->GetSelectedItemPosition(at));
      a->GetManager()->DeselectAll(false);
      Boxes shown;
      std::vector<std::vector<std::string>> points;
      ui.sheetCaptions.clear();
      ui.QueueSheet([&](TCPropertySheet& sheet) {
        InMemorySheetRun run(sheet);
        if (!run.Open() || !sheet.SetActivePage(1)) return kIdCancel;
        InMemoryControls& controls = run.ActiveControls();
        for (int id : {1166, 1167, 1168}) shown.emplace_back(id, controls.GetText(id));
        for (const auto& [id, text] : shape.page) shown.emplace_back(id, controls.GetText(id));
        for (size_t row = 0; row < controls.GetListRowCount(1189); ++row) {
          points.push_back({controls.GetListCell(1189, row, 0), controls.GetListCell(1189, row, 1)});
        }
        return kIdCancel;
      });
      doc->EditObjectAt(a, at.x, at.y, 0);
      EXPECT_TRUE(ui.messages.empty()) << ui.messages.back().text;
      ui.messages.clear();
      ASSERT_EQ(ui.sheetCaptions, std::vector<std::string>{shape.sheet});
      Boxes expected = {{1166, entry == 23 || entry == 29 ? "1" : "0"},
                        {1167, entry == 23 || entry == 29 ? "0" : "1"},
                        {1168, "0"}};
      expected.insert(expected.end(), shape.page.begin(), shape.page.end());
      EXPECT_EQ(shown, expected);
      using Rows = std::vector<std::vector<std::string>>;
      const bool pwl = entry == 27 || entry == 33;
      EXPECT_EQ(points, (pwl ? Rows{{"0", "0"}, {"1m", "1"}} : Rows{}));
    }
  }
}

}  // namespace
}  // namespace vel::testing
