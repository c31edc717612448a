// Mouse moves in idle mode routed by the document through two views of a
// page of 20,000 objects: each move reaches both page managers, which look
// for the object under the mouse. The routing should add little to that.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/page_grid.h"
#include "document/headless_view.h"
#include "document/velmoranth_doc.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/builtin_fixture.h"

namespace {

using vel::bench::kCellHeight;
using vel::bench::kCellWidth;
using vel::bench::kColumns;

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

template <bool kRouted>
void BM_IdleMoves(benchmark::State& state) {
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
    if (kRouted) {
      benchmark::DoNotOptimize(doc->RouteMouseEvent(first, TCVelmoranthDoc::MouseEvent::kMove,
                                                    first->GetPageId(), 0, x, y));
    } else {
      // The handlers alone, called on both managers: what routing adds to.
      benchmark::DoNotOptimize(first->GetManager()->OnMouseMoveIdle(0, x, y));
      benchmark::DoNotOptimize(second->GetManager()->OnMouseMoveIdle(0, x / 2, y / 2));
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IdleMoves<true>)->Name("BM_RoutedIdleMoves")->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleMoves<false>)->Name("BM_HandlerIdleMoves")->Arg(20000)->Unit(benchmark::kMicrosecond);

// Esc after 100 connectors marked "#" were pasted onto a page of 20,000
// objects: every one gets the lowest free pin ID. The goal is well under
// 50 ms.
void BM_EscNumbersPastedConnectors(benchmark::State& state) {
  vel::testing::ScopedBuiltinFixture builtins(vel::testing::BuiltinDrawings::Started);
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = schematicTemplate.OpenNewDocument();
  TCVelmoranthViewPort* view = doc->GetFirstView();
  TCSchematicManager& page = *view->GetManager();
  FillPage(page, int(state.range(0)));
  std::vector<size_t> marked;
  for (int i = 0; i < 100; ++i) {
    auto connector = std::make_unique<TCSchematicObject>();
    connector->objectKind = 21;
    connector->record.objectKind = 21;
    connector->record.SetLabelCount(5);
    marked.push_back(page.GetObjectCount());
    page.AppendObject(std::move(connector));
  }
  for (auto _ : state) {
    state.PauseTiming();
    for (size_t index : marked) TCSchematicManager::SetLabelText(page.GetObjectAt(index), 2, "#");
    view->SetMode(0);
    state.ResumeTiming();
    benchmark::DoNotOptimize(doc->RouteCancel(view));
  }
}
BENCHMARK(BM_EscNumbersPastedConnectors)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
