// The hover update on a page of 20,000 objects (components with two wires
// each, laid out as in the hit-test benchmark): each mouse position asks
// the non-wire objects first, then the wires, describes what it finds and
// marks it.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "bench/page_grid.h"
#include "platform/recording_draw_context.h"
#include "schematic/records/graphic_settings.h"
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

// Builds the page once, untimed, then times one UpdateHover call per iteration at a position taken
// from a list drawn beforehand. The screen context is global state, so the previous one is kept
// here and put back at the end.
void BM_HoverUpdate(benchmark::State& state) {
  RegisterSchematicCoreClasses();
  vel::RecordingDrawContext screen;
  vel::DrawContext* previous = vel::InstallScreenContext(&screen);
  {
    vel::testing::ScopedBuiltinFixture builtins(vel::testing::BuiltinDrawings::Started);
    vel::testing::ScopedPageDrawSettings drawSettings;
    vel::testing::RecordingPageView view;
    TCSchematicManager page;
    view.Show(page);
    // Each component brings two wires, so 20000 / 3 gives 6666 components and 19,998 objects.
    const int components = int(state.range(0)) / 3;
    const TCSchematicObjectData resistor =
        vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1");
    for (int i = 0; i < components; ++i) {
      const int32_t x = (i % kColumns) * kCellWidth + 32;
      const int32_t y = (i / kColumns) * kCellHeight + 32;
      auto part = std::make_unique<TCSchematicObject>();
      part->CreateFromRecord(nullptr, resistor, 1.0f);
      part->DrawWithParts(nullptr, x, y, false);
      page.AppendObject(std::move(part));
      // Both wires start at the bend, kLead left of the pin: one runs across to the pin, the other
      // down, ending kLead above the bend of the next row.
      const vel::Point pin(x, y + kPinDrop);
      const vel::Point bend(x - kLead, y + kPinDrop);
      page.AddWire(nullptr, bend.x, bend.y, pin.x, pin.y);
      page.AddWire(nullptr, bend.x, bend.y, bend.x, bend.y + kCellHeight - kLead);
    }
    const int32_t width = kColumns * kCellWidth;
    // The division rounds up, so a partly filled last row still lies within the range of
    // positions.
    const int32_t height = ((components + kColumns - 1) / kColumns) * kCellHeight + 64;
    // The fixed seed repeats the same positions on every run.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int32_t> xs(0, width - 1);
    std::uniform_int_distribution<int32_t> ys(0, height - 1);
    std::vector<vel::Point> moves(1024);
    for (vel::Point& move : moves) move = vel::Point(xs(random), ys(random));
    size_t next = 0;
    for (auto _ : state) {
      const vel::Point at = moves[next++ % moves.size()];
      page.UpdateHover(at.x, at.y);
      // Clearing every 256 moves keeps the recorded calls from piling up; its cost falls inside
      // the timed loop.
      if (next % 256 == 0) {
        view.surface.ClearCalls();
        screen.ClearCalls();
      }
    }
    state.counters["objects"] = double(page.GetObjectCount());
    state.counters["index builds"] = double(page.GetHitIndexBuildCount());
  }
  vel::InstallScreenContext(previous);
}
BENCHMARK(BM_HoverUpdate)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
