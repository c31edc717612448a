// Mouse moves in idle mode routed by the document through two views of a
// page of 20,000 objects: each move reaches both page managers, which look
// for the object under the mouse. The routing should add little to that.

#include <benchmark/benchmark.h>

#include <memory>

#include "document/headless_view.h"
#include "document/velmoranth_doc.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/builtin_fixture.h"

namespace {

constexpr int32_t kColumns = 100;
constexpr int32_t kCellWidth = 192;
constexpr int32_t kCellHeight = 96;

void FillPage(TCSchematicManager& page, int count) {
  const TCSchematicObjectData resistor =
      vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1");
  for (int i = 0; page.GetObjectCount() < size_t(count); ++i) {
    auto part = std::make_unique<TCSchematicObject>();
    part->CreateFromRecord(nullptr, resistor, 1.0f);
    part->DrawWithParts(nullptr, (i % kColumns) * kCellWidth + 32,
                        (i / kColumns) * kCellHeight + 32, false);
    page.AppendObject(std::move(part));
  }
}

void BM_RoutedIdleMoves(benchmark::State& state) {
  vel::testing::ScopedBuiltinFixture builtins(vel::testing::BuiltinDrawings::Started);
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = schematicTemplate.OpenNewDocument();
  TCVelmoranthViewPort* first = doc->GetFirstView();
  FillPage(*first->GetManager(), int(state.range(0)));
  TCVelmoranthViewPort* second = doc->OpenPageInNewView(first);
  if (second == nullptr) {
    state.SkipWithError("no second view");
    return;
  }
  first->GetManager()->SetView(first);
  second->GetManager()->SetView(second);
  second->GetManager()->SetZoom(0.5f);
  int32_t step = 0;
  for (auto _ : state) {
    const int32_t x = 40 + (step * 37) % 1600;
    const int32_t y = 40 + (step * 23) % 1200;
    ++step;
    benchmark::DoNotOptimize(doc->RouteMouseEvent(first, TCVelmoranthDoc::MouseEvent::kMove,
                                                  first->GetPageId(), 0, x, y));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RoutedIdleMoves)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
