// New View and Copy Page on a page of 20,000 objects: each copies every
// object of the page into a new page manager (with its drawn parts), so
// their time grows with the page. The goal is under half a second.

#include <benchmark/benchmark.h>

#include <memory>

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

// A new schematic whose first page holds `count` objects: resistors and
// capacitors by turns, and a wire beside each.
TCVelmoranthDoc* BuildDocument(HeadlessSchematicTemplate& schematicTemplate, int count) {
  TCVelmoranthDoc* doc = schematicTemplate.OpenNewDocument();
  TCSchematicManager& page = *doc->GetFirstView()->GetManager();
  const TCSchematicObjectData resistor =
      vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1");
  const TCSchematicObjectData capacitor =
      vel::testing::PlacedRecord(vel::testing::kCapacitorEntry, "C1");
  for (int i = 0; page.GetObjectCount() < size_t(count); ++i) {
    const int32_t x = (i % kColumns) * kCellWidth + 32;
    const int32_t y = (i / kColumns) * kCellHeight + 32;
    auto part = std::make_unique<TCSchematicObject>();
    part->CreateFromRecord(nullptr, i % 2 == 0 ? resistor : capacitor, 1.0f);
    part->DrawWithParts(nullptr, x, y, false);
    page.AppendObject(std::move(part));
    auto wire = std::make_unique<TCSchematicObject>();
    wire->BeginWire(nullptr, vel::Point(x - 32, y + 32), 1.0f);
    wire->EndWire(nullptr, vel::Point(x, y + 32), false);
    wire->Deselect();
    page.AppendObject(std::move(wire));
  }
  return doc;
}

template <bool kCopyPage>
void BM_PageCommand(benchmark::State& state) {
  vel::testing::ScopedBuiltinFixture builtins(vel::testing::BuiltinDrawings::Started);
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = BuildDocument(schematicTemplate, int(state.range(0)));
  TCVelmoranthViewPort* source = doc->GetFirstView();
  for (auto _ : state) {
    TCVelmoranthViewPort* made = kCopyPage ? doc->OnCopyPage(source) : doc->OpenPageInNewView(source);
    if (made == nullptr || made->GetManager() == nullptr) {
      state.SkipWithError("the command made no view");
      break;
    }
    benchmark::DoNotOptimize(made->GetManager()->GetObjectCount());
    state.PauseTiming();
    // A copied page is deleted again; a second view just closes.
    if (kCopyPage) {
      doc->OnDeletePage(made, made->GetManager());
    } else {
      made->CloseFrame();
    }
    state.ResumeTiming();
  }
  state.counters["objects"] = double(doc->GetManagers().front()->GetObjectCount());
}

BENCHMARK(BM_PageCommand<false>)->Name("NewView")->Arg(4000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageCommand<true>)->Name("CopyPage")->Arg(4000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
