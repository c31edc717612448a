// The full repaint of a 1600 x 1000 view onto a page of 20,000 objects
// (the hit-test benchmark's page: resistors and capacitors by turns, every
// fourth upright, each with two wires), against the repaint of a page
// holding only the objects that paint in that view. The goal is the big
// page within 1.5 times the small one: the cost follows what shows.
//
// BM_PageRepaint draws on the recording surface the tests use, which
// rasterises in software of its own. BM_PageRepaintThroughQt repaints the
// same two pages the way the program's schematic view does (a QPainter on
// the view's 32-bit image, lent as the picture a whole repaint paints
// directly) and prints both times, their ratio and the goals.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "bench/gui_application.h"
#include "bench/page_grid.h"
#include "bench/qt_page_canvas.h"
#include "platform/qt/qt_draw_context.h"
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

constexpr double kRepaintGoalMs = 50.0;
constexpr double kRepaintGoalRatio = 1.5;

// One page in a view of its own: the view for the page's rules, the Qt
// canvas for its drawing, 1600 x 1000 at scroll position 0.
struct QtShownPage {
  explicit QtShownPage(bool inViewOnly) {
    view.Show(page);
    page.SetPageCanvas(&canvas);
    BuildPage(page, inViewOnly);
    page.Redraw();  // the first repaint makes the label pictures
  }
  vel::testing::RecordingPageView view;
  vel::bench::QtPageCanvas canvas{kView.Width(), kView.Height()};
  TCSchematicManager page;
};

double MedianOf(std::vector<double> values) {
  if (values.empty()) return 0.0;
  const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// Both pages repaint in every iteration, in turns whose order alternates,
// so a swing in the machine's load falls on both; the medians of their
// own times give the figures and the ratio.
void BM_PageRepaintThroughQt(benchmark::State& state) {
  vel::bench::EnsureGuiApplication();
  RegisterSchematicCoreClasses();
  std::unique_ptr<vel::QtDrawContext> measure = vel::QtDrawContext::ForMeasuring();
  vel::DrawContext* previous = vel::InstallScreenContext(measure.get());
  {
    vel::testing::ScopedBuiltinFixture builtins(vel::testing::BuiltinDrawings::Started);
    vel::testing::ScopedPageDrawSettings drawSettings;
    std::array<std::unique_ptr<QtShownPage>, 2> shown{std::make_unique<QtShownPage>(false),
                                                      std::make_unique<QtShownPage>(true)};
    std::array<std::vector<double>, 2> times;
    size_t first = 0;
    for (auto _ : state) {
      for (size_t turn = 0; turn < 2; ++turn) {
        const size_t which = (first + turn) % 2;
        const auto start = std::chrono::steady_clock::now();
        shown[which]->page.Redraw();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        times[which].push_back(took.count());
      }
      first = 1 - first;
    }
    const double whole = MedianOf(times[0]);
    const double viewOnly = MedianOf(times[1]);
    state.counters["whole ms"] = whole;
    state.counters["view only ms"] = viewOnly;
    state.counters["ratio"] = viewOnly > 0.0 ? whole / viewOnly : 0.0;
    state.counters["goal ms"] = kRepaintGoalMs;
    state.counters["goal ratio"] = kRepaintGoalRatio;
    state.counters["objects"] = double(shown[0]->page.GetObjectCount());
    state.counters["objects in view"] = double(shown[1]->page.GetObjectCount());
    // Both views must show the same picture, or the pages differ in view.
    state.counters["same picture"] = shown[0]->canvas.Image() == shown[1]->canvas.Image() ? 1 : 0;
  }
  vel::InstallScreenContext(previous);
}
// The time shown is both repaints of an iteration; the counters split it.
BENCHMARK(BM_PageRepaintThroughQt)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
