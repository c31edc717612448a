// The page options sheet's OK with one colour changed, on the large
// schematic (50 pages of 400 objects, 20,000 in all) with its first page
// shown in two views, against two plain repaints of that page (one a
// view). A new colour reaches every page of the schematic, but only the
// two shown views repaint: the goal is the OK within 3 times the two
// repaints.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/gui_application.h"
#include "bench/large_schematic_page.h"
#include "bench/qt_page_canvas.h"
#include "dialogs/sheets/schematic_options_sheet.h"
#include "document/headless_view.h"
#include "document/velmoranth_doc.h"
#include "platform/property_sheet.h"
#include "platform/qt/qt_draw_context.h"
#include "platform/ui_services.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/page_drawing_support.h"

namespace {

constexpr double kOptionsGoalRatio = 3.0;
constexpr int kSymbolNormalList = 1046;

// Presses OK on the options sheet with the symbol colour list moved to the
// next of two rows, so every OK stores a new colour.
class OptionsColourFlippingUi final : public vel::UiServices {
 public:
  vel::MessageAnswer ShowMessage(std::string_view, vel::MessageButtons buttons, vel::MessageIcon,
                                 std::string_view) override {
    return vel::FirstButtonAnswer(buttons);
  }
  void SetStatusText(std::string_view) override {}
  void AddLogLine(std::string_view, std::string_view) override {}
  void SetWaitCursor(bool) override {}
  void Beep() override {}
  int RunPropertySheet(vel::TCPropertySheet& sheet) override {
    vel::InMemorySheetRun run(sheet);
    if (!run.Open() || !sheet.SetActivePage(2)) return vel::kIdCancel;
    row_ = row_ == 3 ? 4 : 3;
    run.Controls(2).SetListSelection(kSymbolNormalList, row_);
    sheet.PressOk();
    return sheet.GetResult();
  }

 private:
  int row_ = 4;
};

double MedianOfOptionTimes(std::vector<double> values) {
  if (values.empty()) return 0.0;
  const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

double MsSinceOptionStep(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_SchematicOptionsColourChange(benchmark::State& state) {
  vel::bench::EnsureGuiApplication();
  RegisterSchematicCoreClasses();
  std::unique_ptr<vel::QtDrawContext> measure = vel::QtDrawContext::ForMeasuring();
  vel::DrawContext* previousScreen = vel::InstallScreenContext(measure.get());
  TCVelmoranthGlobalData& program = GetVelmoranthGlobalData();
  const TCVelmoranthColorData savedColours = program.Colors;
  {
    vel::testing::ScopedBuiltinFixture builtins(vel::testing::BuiltinDrawings::Started);
    vel::testing::ScopedPageDrawSettings drawSettings;
    HeadlessSchematicTemplate schematicTemplate;
    TCVelmoranthDoc* doc = schematicTemplate.OpenNewDocument();
    vel::bench::FillLargeSchematicPage(*doc->GetManagers().front());
    for (int page = 1; page < vel::bench::kLargeSchematicPages; ++page) {
      TCSchematicManager* manager = doc->CreatePageManager();
      manager->SetPageNumber(1000 + page);
      vel::bench::FillLargeSchematicPage(*manager);
    }
    TCVelmoranthViewPort* first = doc->GetFirstView();
    TCVelmoranthViewPort* second = doc->OpenPageInNewView(first);
    std::array<vel::bench::QtPageCanvas, 2> canvases{vel::bench::QtPageCanvas{1600, 1000},
                                                    vel::bench::QtPageCanvas{1600, 1000}};
    std::array<TCSchematicManager*, 2> shown{first->GetManager(), second->GetManager()};
    const std::array<TCVelmoranthViewPort*, 2> views{first, second};
    for (size_t i = 0; i < 2; ++i) {
      shown[i]->SetView(views[i]);
      shown[i]->SetPageCanvas(&canvases[i]);
      shown[i]->Redraw();  // the first repaint makes the label pictures
    }

    OptionsColourFlippingUi ui;
    vel::UiServices* previousUi = vel::InstallUiServices(&ui);
    std::vector<double> options;
    std::vector<double> repaints;
    bool optionsFirst = true;
    for (auto _ : state) {
      for (int turn = 0; turn < 2; ++turn) {
        const auto start = std::chrono::steady_clock::now();
        if ((turn == 0) == optionsFirst) {
          doc->OnSchematicOptions(first, first->GetManager());
          options.push_back(MsSinceOptionStep(start));
        } else {
          for (TCSchematicManager* page : shown) page->Redraw();
          repaints.push_back(MsSinceOptionStep(start));
        }
      }
      optionsFirst = !optionsFirst;
    }
    vel::InstallUiServices(previousUi);
    const double ok = MedianOfOptionTimes(options);
    const double redraws = MedianOfOptionTimes(repaints);
    state.counters["options OK ms"] = ok;
    state.counters["two repaints ms"] = redraws;
    state.counters["ratio"] = redraws > 0.0 ? ok / redraws : 0.0;
    state.counters["goal ratio"] = kOptionsGoalRatio;
    size_t objects = 0;
    for (const auto& manager : doc->GetManagers()) objects += manager->GetObjectCount();
    state.counters["objects"] = double(objects);
    for (TCSchematicManager* page : shown) page->SetPageCanvas(nullptr);
    doc->SetModifiedFlag(false);
    doc->OnCloseDocument();
  }
  program.Colors = savedColours;
  vel::InstallScreenContext(previousScreen);
}
// The time shown is both steps of an iteration; the counters split it.
BENCHMARK(BM_SchematicOptionsColourChange)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
