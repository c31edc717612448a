// The full repaint of a 1600 x 1000 view onto a page of 20,000 objects
// (the hit-test benchmark's page: resistors and capacitors by turns, every
// fourth upright, each with two wires), against the repaint of a page
// holding only the objects that paint in that view. The goal is the big
// page within 1.5 times the small one: the cost follows what shows.

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

#include "bench/page_grid.h"
#include "platform/recording_draw_context.h"
#include "schematic/rect_buckets.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/page_drawing_support.h"

namespace {

using vel::bench::kCellHeight;
using vel::bench::kCellWidth;
using vel::bench::kColumns;
using vel::bench::kLead;
using vel::bench::kPinDrop;
constexpr int kObjects = 20000;
const vel::Rect kView{0, 0, 1600, 1000};

// Appends the object unless `inViewOnly` and it paints nothing in the view.
void Place(TCSchematicManager& page, std::unique_ptr<TCSchematicObject> object, bool inViewOnly) {
  const vel::Point at = object->GetScreenPosition();
  if (inViewOnly && !vel::RectsShareAPixel(object->PrepareDrawAt(at.x, at.y), kView)) return;
  page.AppendObject(std::move(object));
}

void BuildPage(TCSchematicManager& page, bool inViewOnly) {
  const TCSchematicObjectData resistor =
      vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1");
  const TCSchematicObjectData capacitor =
      vel::testing::PlacedRecord(vel::testing::kCapacitorEntry, "C1");
  for (int i = 0; i < kObjects / 3; ++i) {
    const int32_t x = (i % kColumns) * kCellWidth + 32;
    const int32_t y = (i / kColumns) * kCellHeight + 32;
    auto part = std::make_unique<TCSchematicObject>();
    part->CreateFromRecord(nullptr, i % 2 == 0 ? resistor : capacitor, 1.0f);
    if (i % 4 == 3) part->Rotate();
    part->DrawWithParts(nullptr, x, y, false);
    Place(page, std::move(part), inViewOnly);
    const vel::Point pin(x, y + kPinDrop);
    const vel::Point bend(x - kLead, y + kPinDrop);
    for (const auto& [from, to] :
         {std::pair{bend, pin}, std::pair{bend, vel::Point(bend.x, bend.y + kCellHeight - kLead)}}) {
      auto wire = std::make_unique<TCSchematicObject>();
      wire->BeginWire(nullptr, from, 1.0f);
      wire->EndWire(nullptr, to, false);
      wire->Deselect();
      Place(page, std::move(wire), inViewOnly);
    }
  }
}

void BM_PageRepaint(benchmark::State& state) {
  RegisterSchematicCoreClasses();
  vel::RecordingDrawContext screen;
  vel::DrawContext* previous = vel::InstallScreenContext(&screen);
  {
    vel::testing::ScopedBuiltinFixture builtins(vel::testing::BuiltinDrawings::Started);
    vel::testing::ScopedPageDrawSettings drawSettings;
    vel::testing::RecordingPageView view;
    view.clip = kView;
    TCSchematicManager page;
    view.Show(page);
    BuildPage(page, state.range(0) != 0);
    page.Redraw();  // the first repaint makes the label pictures
    for (auto _ : state) {
      page.Redraw();
      state.PauseTiming();
      view.surface.ClearCalls();
      screen.ClearCalls();
      state.ResumeTiming();
    }
    state.counters["objects"] = double(page.GetObjectCount());
    // Filings of where every object paints: one or two, not one a repaint.
    state.counters["index builds"] = double(page.GetPaintIndexBuildCount());
  }
  vel::InstallScreenContext(previous);
}
// Argument 0: the whole page; 1: only the objects in view.
BENCHMARK(BM_PageRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
