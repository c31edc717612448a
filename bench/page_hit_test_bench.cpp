// Hit testing a page: a click asks every object, last drawn first, until
// one answers. Measures hit tests per second on pages of 1,000 to 20,000
// components with twice as many wires, to show how the cost grows.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "bench/page_grid.h"
#include "platform/recording_draw_context.h"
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

// Holds the objects in drawing order, so a later entry lies over an earlier one and a search for
// the topmost must run from the back. `width` and `height` bound the area that random clicks are
// taken from.
struct Page {
  std::vector<std::unique_ptr<TCSchematicObject>> objects;
  int32_t width = 0;
  int32_t height = 0;
};

// One component per cell (resistors and capacitors by turns, every fourth
// turned upright) and two wires: one leading into the cell and one down.
Page BuildPage(int components) {
  Page page;
  const TCSchematicObjectData resistor =
      vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1");
  const TCSchematicObjectData capacitor =
      vel::testing::PlacedRecord(vel::testing::kCapacitorEntry, "C1");
  for (int i = 0; i < components; ++i) {
    // Cells fill row by row. For i = 103 the column is 3 and the row is 1, so x = 3 * 192 + 32 =
    // 608 and y = 96 + 32 = 128.
    const int32_t x = (i % kColumns) * kCellWidth + 32;
    const int32_t y = (i / kColumns) * kCellHeight + 32;
    auto part = std::make_unique<TCSchematicObject>();
    part->CreateFromRecord(nullptr, i % 2 == 0 ? resistor : capacitor, 1.0f);
    // The remainder 3 occurs only for odd i, so the upright parts are all capacitors and every
    // resistor stays flat.
    if (i % 4 == 3) part->Rotate();
    part->DrawWithParts(nullptr, x, y, false);
    // The part goes in ahead of its two wires, so a search from the back asks the wires first.
    page.objects.push_back(std::move(part));
    const vel::Point pin(x, y + kPinDrop);
    const vel::Point bend(x - kLead, y + kPinDrop);
    // Both wires start at the bend. With the part at (608, 128) the pin is (608, 160) and the bend
    // (576, 160); the second wire runs down to (576, 224).
    for (const auto& [from, to] : {std::pair{bend, pin},
                                   std::pair{bend, vel::Point(bend.x, bend.y + kCellHeight - kLead)}}) {
      auto wire = std::make_unique<TCSchematicObject>();
      wire->BeginWire(nullptr, from, 1.0f);
      wire->EndWire(nullptr, to, false);
      wire->Deselect();
      page.objects.push_back(std::move(wire));
    }
  }
  page.width = kColumns * kCellWidth;
  // Rounds up to whole rows, so a part-filled last row still counts: 1,000 components give 10 rows
  // and a height of 1,024, while 1,001 give 11 rows and 1,120.
  page.height = ((components + kColumns - 1) / kColumns) * kCellHeight + 64;
  return page;
}

void BM_PageHitTest(benchmark::State& state) {
  RegisterSchematicCoreClasses();
  vel::RecordingDrawContext screen;
  // The previous context goes back only after the inner block ends, so the fixture and the page
  // are destroyed while `screen` is still installed.
  vel::DrawContext* previous = vel::InstallScreenContext(&screen);
  {
    vel::testing::ScopedBuiltinFixture builtins(vel::testing::BuiltinDrawings::Started);
    const Page page = BuildPage(int(state.range(0)));
    // The fixed seed repeats the same clicks from run to run, which keeps timings comparable.
    std::mt19937 random(12345);
    // Both ends of the distribution are included, hence the minus 1.
    std::uniform_int_distribution<int32_t> xs(0, page.width - 1);
    std::uniform_int_distribution<int32_t> ys(0, page.height - 1);
    std::vector<vel::Point> clicks(1024);
    for (vel::Point& click : clicks) click = vel::Point(xs(random), ys(random));

    size_t next = 0;
    int64_t hits = 0;
    for (auto _ : state) {
      // The clicks are made before timing starts and reused in a ring: iteration 1,024 takes click
      // 0 again.
      const vel::Point click = clicks[next++ % clicks.size()];
      TCHitTestResult result;
      // A click that hits nothing asks every object, three per component, so 3,000 calls on the
      // smallest page.
      for (auto it = page.objects.rbegin(); it != page.objects.rend(); ++it) {
        if ((*it)->HitTest(&result, click.x, click.y, false)) {
          ++hits;
          break;
        }
      }
      benchmark::DoNotOptimize(result);
    }
    // One item is one click, however many objects it had to ask.
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.counters["objects"] = double(page.objects.size());
    state.counters["hit share"] =
        state.iterations() > 0 ? double(hits) / double(state.iterations()) : 0.0;
  }
  vel::InstallScreenContext(previous);
}
// The arguments count components; 20,000 of them make 60,000 objects.
BENCHMARK(BM_PageHitTest)->Arg(1000)->Arg(5000)->Arg(10000)->Arg(20000)
    ->Unit(benchmark::kMicrosecond);

// The same pages asked through the page itself, which answers from its
// index of where objects can be hit (the topmost object wins, as above).
void BM_PageHitTestIndexed(benchmark::State& state) {
  RegisterSchematicCoreClasses();
  vel::RecordingDrawContext screen;
  vel::DrawContext* previous = vel::InstallScreenContext(&screen);
  {
    vel::testing::ScopedBuiltinFixture builtins(vel::testing::BuiltinDrawings::Started);
    vel::testing::ScopedPageDrawSettings drawSettings;
    vel::testing::RecordingPageView view;
    TCSchematicManager manager;
    view.Show(manager);
    Page page = BuildPage(int(state.range(0)));
    // Ownership moves to the manager and leaves null pointers in `page.objects`; only the page's
    // width and height are used after this.
    for (auto& object : page.objects) manager.AppendObject(std::move(object));
    const vel::Point origin = manager.Settings().viewportOrigin;
    std::mt19937 random(12345);
    std::uniform_int_distribution<int32_t> xs(0, page.width - 1);
    std::uniform_int_distribution<int32_t> ys(0, page.height - 1);
    std::vector<vel::Point> clicks(1024);
    for (vel::Point& click : clicks) click = vel::Point(xs(random), ys(random));

    size_t next = 0;
    int64_t hits = 0;
    for (auto _ : state) {
      const vel::Point click = clicks[next++ % clicks.size()];
      // The viewport origin is added to each click before the manager is asked: with an origin of
      // (10, 20), click (5, 5) is passed as (15, 25).
      const TCHitTestResult result =
          manager.HitTest(click.x + origin.x, click.y + origin.y, false, false, false);
      // Index 0 is a valid hit, so only a negative index counts as a miss.
      hits += result.objectIndex >= 0 ? 1 : 0;
      benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.counters["objects"] = double(manager.GetObjectCount());
    state.counters["hit share"] =
        state.iterations() > 0 ? double(hits) / double(state.iterations()) : 0.0;
    // Read once after the loop. A figure that grew with the iterations would mean that index
    // building is part of the measured time.
    state.counters["index builds"] = double(manager.GetHitIndexBuildCount());
  }
  vel::InstallScreenContext(previous);
}
BENCHMARK(BM_PageHitTestIndexed)->Arg(1000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
