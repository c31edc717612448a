// Every part of the built-in table opens its complete sheet from the
// document: every page shows over the part's own record and OK comes back
// without a fault; a source's DC value typed on its value page is on both
// views after OK.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/records/generator_data.h"
#include "dialogs/sheets/component_sheets.h"
#include "document/active_schematic.h"
#include "document/component_editor_choice.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/property_sheet.h"
#include "schematic/schematic_object.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/document/two_view_fixture.h"

namespace vel::testing {
namespace {

using Event = TCVelmoranthDoc::MouseEvent;
constexpr uint32_t kAllSheetsLeft = 1;

class DocumentAllSheetsTest : public TwoViewDocumentTest {
 protected:
  void SetUp() override {
    TwoViewDocumentTest::SetUp();
    savedPages = GetVelmoranthGlobalData().Remembered;
    SetRepeatPasting(false);
  }
  void TearDown() override {
    GetVelmoranthGlobalData().Remembered = savedPages;
    TwoViewDocumentTest::TearDown();
  }
  TCRememberedSettings savedPages;
};

TEST_F(DocumentAllSheetsTest, EveryBuiltinPartShowsEveryPageOfItsSheet) {
  int sheetsRun = 0;
  for (int entry = 0; entry < TCVelmoranthDataBase::kBuiltinEntryCount; ++entry) {
    TCSchematicObjectData record = GetVelmoranthDataBase().BuiltinEntryAt(entry);
    if (record.modelKind == TCSchematicObjectData::kIndependentSource && !record.sourceData) {
      // As placing gives every source its settings.
      record.sourceData = std::make_unique<TCGeneratorData>();
      record.sourceData->sourceKind = record.componentKind + 2;
    }
    const ComponentEditorChoice choice = ChooseComponentEditor(record);
    if (choice.kind != ComponentEditorKind::kSheet) continue;
    TCMasterSheet sheet(choice.sheet);
    sheet.Record() = record;
    sheet.PrepareRun();
    ASSERT_GT(sheet.GetPageCount(), 1u) << entry;
    InMemorySheetRun run(sheet);
    if (!run.Open()) {
      ADD_FAILURE() << "entry " << entry << " did not open";
      for (const auto& line : ui.logLines) ADD_FAILURE() << line.title << ": " << line.text;
      ui.logLines.clear();
      continue;
    }
    for (size_t page = 0; page < sheet.GetPageCount() && !sheet.IsEnded(); ++page) {
      EXPECT_TRUE(sheet.SetActivePage(page)) << "entry " << entry << " page " << page;
    }
    EXPECT_TRUE(sheet.PressOk()) << entry;
    EXPECT_EQ(sheet.GetResult(), kIdOk) << entry;
    sheet.FinishRun();
    for (const auto& line : ui.logLines) {
      ADD_FAILURE() << "entry " << entry << ": " << line.title << ": " << line.text;
    }
    ui.logLines.clear();
    ++sheetsRun;
  }
  EXPECT_GT(sheetsRun, 20);
}

TEST_F(DocumentAllSheetsTest, ADcValueTypedOnTheValuePageReachesEveryView) {
  const auto source = int32_t(CountA());
  ASSERT_EQ(doc->PlaceObject(a, Page(), 300, 200, kSourceEntry, kSourceEntry), 4)
      << "a source is placed with its entry number, which gives it its settings";
  ASSERT_EQ(doc->RouteMouseEvent(a, Event::kDown, Page(), kAllSheetsLeft, 300, 200), 0);
  ASSERT_EQ(CountA(), size_t(source) + 1);
  a->GetManager()->SelectObjectAt(source, false);
  Point at;
  ASSERT_TRUE(a->GetManager()->GetSelectedItemPosition(at));
  a->GetManager()->DeselectAll(false);
  doc->SetModifiedFlag(false);
  ui.QueueSheet([](TCPropertySheet& sheet) {
    InMemorySheetRun run(sheet);
    if (!run.Open() || !sheet.SetActivePage(1)) return kIdCancel;
    run.ActiveControls().SetText(1166, "2.5");
    return sheet.PressOk() ? kIdOk : kIdCancel;
  });
  doc->EditObjectAt(a, at.x, at.y, 0);
  ASSERT_EQ(ui.sheetCaptions, (std::vector<std::string>{"DC Source"}));
  for (HeadlessView* view : {a, b}) {
    const TCSchematicObjectData& record = view->GetManager()->GetObjectAt(size_t(source)).record;
    ASSERT_NE(record.sourceData, nullptr);
    EXPECT_EQ(record.sourceData->dc.dcText, "2.5");
    EXPECT_DOUBLE_EQ(record.sourceData->dc.dcValue, 2.5);
    EXPECT_EQ(record.LabelAt(4).value, "2.5") << "the \"DC\" label follows";
  }
  EXPECT_TRUE(doc->IsModified());
}

// Every source, whichever road places it (its menu command, which passes
// its entry number, a command passing sub-kind 0, the library trees), has
// its source record: a double click opens its sheet, and its value page,
// its labels and its SPICE text show one set of values, the ones a new
// source starts with.
TEST_F(DocumentAllSheetsTest, EveryPlacedSourceShowsOneSetOfValuesOnItsPageAndInItsLabels) {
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
      {"Sine Source", "DC 0 AC 1 0 SIN 0 1 1K 0 0",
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
      {"F.M  Source", "DC 0 AC 1 0 SFFM 0 1 1Meg 500m 1K",
       {{1185, "1"}, {1186, "500m"}, {1187, "1M"}, {1188, "1K"}, {1171, "0"}},
       {{9, "VPk=1"}, {10, "m=500m"}, {11, "Fc=1M"}, {12, "Fm=1K"}, {15, "Offset=0"}}},
  };
  enum class Road { kMenu, kSubKindZero, kLibraryTrees };
  int32_t x = 40;
  for (int entry = 23; entry <= 34; ++entry) {
    const bool current = entry >= 29;
    const Shape& shape = shapes[entry - (current ? 29 : 23)];
    for (Road road : {Road::kMenu, Road::kSubKindZero, Road::kLibraryTrees}) {
      SCOPED_TRACE(::testing::Message() << "entry " << entry << ", road " << int(road));
      x += 40;
      const int32_t y = road == Road::kMenu ? 120 : road == Road::kSubKindZero ? 260 : 400;
      const size_t index = CountA();
      if (road == Road::kLibraryTrees) {
        SetLastSchematicMousePoint({x, y});
        doc->PlaceLibrarySymbol(a, 0, 0, entry);
      } else {
        ASSERT_EQ(doc->PlaceObject(a, Page(), x, y, entry, road == Road::kMenu ? entry : 0), 4);
      }
      doc->RouteMouseEvent(a, Event::kDown, Page(), kAllSheetsLeft, x, y);
      doc->RouteCancel(a);
      ASSERT_EQ(CountA(), index + 1) << "one source dropped";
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
      const bool pwl = entry == 27 || entry == 33;
      EXPECT_EQ(points, pwl ? std::vector<std::vector<std::string>>{{"0", "0"}, {"1m", "1"}}
                            : std::vector<std::vector<std::string>>{});
    }
  }
}

}  // namespace
}  // namespace vel::testing
