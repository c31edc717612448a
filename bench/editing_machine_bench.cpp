// The editing handlers on large pages: one mouse move of a drag (mode 2)
// with 1,000 selected parts and their rubber-band wires on a page of
// 20,000 objects, and the end of one wire segment (join and split passes)
// on a page of 10,000 wires.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/recording_draw_context.h"
#include "schematic/page_drawing.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/schematic_page_view.h"
#include "schematic/wire_connectivity.h"
#include "tests/schematic/builtin_fixture.h"

namespace {

class BenchView final : public SchematicPageView, public vel::SchematicPageCanvas {
 public:
  bool HasWindow() const override { return true; }
  vel::DrawContext* BeginDrawing() override { return &surface; }
  void EndDrawing(vel::DrawContext*) override {}
  vel::Rect GetClipBox() const override { return {0, 0, 1600, 1200}; }
  vel::Point GetViewportOrigin() const override { return {}; }
  vel::RecordingDrawContext surface;
};

class Environment {
 public:
  Environment() : previous_(vel::InstallScreenContext(&screen_)) {
    RegisterSchematicCoreClasses();
    vel::GraphicSettings settings = saved_;
    settings.draw.placeOnGrid = 0;
    vel::SetGraphicSettings(settings);
  }
  ~Environment() {
    vel::SetGraphicSettings(saved_);
    vel::InstallScreenContext(previous_);
  }
  void ForgetCalls(BenchView& view) {
    screen_.ClearCalls();
    view.surface.ClearCalls();
  }

 private:
  vel::RecordingDrawContext screen_;
  vel::DrawContext* previous_;
  vel::GraphicSettings saved_ = vel::GetGraphicSettings();
  vel::testing::ScopedBuiltinFixture builtins_;
};

// Resistors in a grid, each with a wire from its first pin to the left.
void BuildParts(TCSchematicManager& page, int parts) {
  const TCSchematicObjectData record =
      vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R");
  constexpr int kColumns = 100;
  for (int i = 0; i < parts; ++i) {
    const int32_t index = page.AddObjectCopy(record);
    if (index < 0) return;
    TCSchematicObject& part = page.GetObjectAt(size_t(index));
    const int32_t x = 200 + (i % kColumns) * 256;
    const int32_t y = 200 + (i / kColumns) * 128;
    part.DrawWithParts(nullptr, x, y, false);
    const vel::Point pin = vel::RectCentre(part.GetPinRect(0));
    page.AddWire(nullptr, pin.x - 64, pin.y, pin.x, pin.y);
  }
}

void BM_MoveEventWithRubberBands(benchmark::State& state) {
  Environment environment;
  BenchView view;
  TCSchematicManager page;
  page.SetZoom(1.0f);
  page.SetView(&view);
  page.SetPageCanvas(&view);
  BuildParts(page, 10000);  // 20,000 objects
  int selected = 0;
  size_t firstPart = 0;
  for (size_t i = 0; i < page.GetObjectCount() && selected < 1000; ++i) {
    if (page.GetObjectAt(i).IsWire()) continue;
    if (selected == 0) firstPart = i;
    page.GetObjectAt(i).Select();
    ++selected;
  }
  // The drag starts on a selected part, so every timed move carries the
  // whole selection and its rubber bands.
  const vel::Point start = vel::RectCentre(page.GetObjectAt(firstPart).screenRect);
  page.OnMouseMoveSelected(TCSchematicManager::kLeftButton, start.x, start.y);
  int stillSelected = 0;
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    stillSelected += page.GetObjectAt(i).IsSelected() ? 1 : 0;
  }
  if (stillSelected != 1000) {
    state.SkipWithError("the drag did not start on the selection");
    return;
  }
  int step = 0;
  for (auto _ : state) {
    const int32_t dx = (step++ % 2) == 0 ? 16 : -16;
    benchmark::DoNotOptimize(
        page.OnMouseMoveMoving(TCSchematicManager::kLeftButton, start.x + dx, start.y + 8));
    state.PauseTiming();
    environment.ForgetCalls(view);
    state.ResumeTiming();
  }
  state.counters["objects"] = double(page.GetObjectCount());
  // The drag lists what it moves once; the moves reuse the list.
  state.counters["list_builds"] = double(page.GetDragSetBuildCount());
}
BENCHMARK(BM_MoveEventWithRubberBands)->Unit(benchmark::kMillisecond);

void BM_WireSegmentEnd(benchmark::State& state) {
  Environment environment;
  BenchView view;
  TCSchematicManager page;
  page.SetZoom(1.0f);
  page.SetView(&view);
  page.SetPageCanvas(&view);
  constexpr int kColumns = 100;
  for (int i = 0; i < 10000; ++i) {
    const int32_t x = 100 + (i % kColumns) * 96;
    const int32_t y = 100 + (i / kColumns) * 48;
    page.AddWire(nullptr, x, y, x + 64, y);
  }
  // Each timed segment is drawn straight down from one wire row to the
  // middle of a wire of the next: the join pass merges it with the chain's
  // previous segment and, being vertical, it runs the split pass, which
  // cuts the wire it lands on.
  constexpr int kRows = 10000 / kColumns;
  int row = 0;
  int column = 0;
  page.BeginWireSegment(0, 132, 100);
  const size_t indexBuilds = page.GetHitIndexBuildCount() + page.GetPaintIndexBuildCount();
  const size_t dotPasses = page.GetWholePageDotPassCount();
  for (auto _ : state) {
    ++row;
    if (row >= kRows) {
      // Next column: a new chain from the top, outside the timing.
      state.PauseTiming();
      row = 1;
      column = (column + 1) % kColumns;
      page.BeginWireSegment(0, 132 + column * 96, 100);
      state.ResumeTiming();
    }
    const int32_t x = 132 + column * 96;
    const int32_t mode = page.EndWireSegment(0, x, 100 + row * 48);
    state.PauseTiming();
    // Ending on a wire finishes the chain; the user clicks there again.
    if (mode == 7) page.BeginWireSegment(0, x, 100 + row * 48);
    environment.ForgetCalls(view);
    state.ResumeTiming();
  }
  state.counters["objects"] = double(page.GetObjectCount());
  // The hit index and the painted areas follow each segment's few changed
  // wires: made again from every object only by a chain's new start.
  state.counters["index_builds"] =
      double(page.GetHitIndexBuildCount() + page.GetPaintIndexBuildCount() - indexBuilds);
  // The dots are given again near what each end changed: the whole page
  // is walked only while they are not known. That is at the first end, and
  // at the first end of each new column: its chain's start deselects,
  // outside any edit the page follows, the segment begun at the last row.
  // So 1 for up to 99 iterations, one more for each further 99.
  state.counters["whole_page_dot_passes"] = double(page.GetWholePageDotPassCount() - dotPasses);
  // One segment end on this page is to take under 8 ms (the time column).
  state.counters["goal_ms"] = 8.0;
}
BENCHMARK(BM_WireSegmentEnd)->Unit(benchmark::kMillisecond);

}  // namespace
