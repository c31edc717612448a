// Find On Schematic (contains, one part in ten matching) on a page of
// 4,000 objects shown in two views, beside the same find on a page of
// 400: the search walks each copy's objects once, so ten times the page
// may cost at most 11 times as much. One run: the least of twenty rounds
// of each size, taken in turn, and the ratio printed beside its goal.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include "bench/page_grid.h"
#include "dialogs/sheets/search_on_schematic_dialog.h"
#include "document/headless_view.h"
#include "document/velmoranth_doc.h"
#include "platform/property_sheet.h"
#include "platform/ui_services.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/builtin_fixture.h"

namespace find_options_bench {

using vel::bench::kCellHeight;
using vel::bench::kCellWidth;
using vel::bench::kColumns;

constexpr int kSmallPage = 400;
constexpr int kLargePage = 4000;
constexpr int kMatchEvery = 10;
constexpr int kRounds = 20;
constexpr double kGoalFindRatio = 11.0;
constexpr const char* kSearched = "tp";

// Answers the find dialog: contains `kSearched`, by designator.
class FindingUi final : public vel::UiServices {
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
    using Page = vel::TCSearchOnSchematicPage;
    vel::InMemorySheetRun run(sheet);
    if (!run.Open()) return vel::kIdCancel;
    vel::InMemoryControls& controls = run.Controls(0);
    controls.SetText(Page::kText, kSearched);
    controls.SetCheck(Page::kContainsText, true);
    controls.SetCheck(Page::kExactText, false);
    return sheet.PressOk() ? vel::kIdOk : vel::kIdCancel;
  }
};

// A schematic whose first page holds `count` resistors (one in ten named
// "TP<n>"), shown in two views.
struct TwoViewPage {
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = nullptr;
  TCVelmoranthViewPort* first = nullptr;
  TCVelmoranthViewPort* second = nullptr;

  bool Open(int count) {
    doc = schematicTemplate.OpenNewDocument();
    if (doc == nullptr) return false;
    first = doc->GetFirstView();
    TCSchematicManager& page = *first->GetManager();
    const TCSchematicObjectData resistor = vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1");
    for (int i = 0; page.GetObjectCount() < size_t(count); ++i) {
      TCSchematicObjectData record = resistor;
      record.LabelAt(3).text = (i % kMatchEvery == 0 ? "TP" : "R") + std::to_string(i + 1);
      auto part = std::make_unique<TCSchematicObject>();
      part->CreateFromRecord(nullptr, record, 1.0f);
      part->DrawWithParts(nullptr, (i % kColumns) * kCellWidth + 32, (i / kColumns) * kCellHeight + 32, false);
      page.AppendObject(std::move(part));
    }
    second = doc->OpenPageInNewView(first);
    if (second == nullptr) return false;
    first->GetManager()->SetView(first);
    second->GetManager()->SetView(second);
    return true;
  }
};

using Clock = std::chrono::steady_clock;

double FindMilliseconds(TwoViewPage& setup) {
  const Clock::time_point start = Clock::now();
  setup.doc->OnFindOnSchematic(setup.first);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

size_t SelectedCount(const TCSchematicManager& page) {
  size_t count = 0;
  for (size_t i = 0; i < page.GetObjectCount(); ++i) count += page.GetObjectAt(i).IsSelected();
  return count;
}

void BM_FindOnTwoViews(benchmark::State& state) {
  vel::testing::ScopedBuiltinFixture builtins{vel::testing::BuiltinDrawings::Started};
  FindingUi ui;
  vel::UiServices* previous = vel::InstallUiServices(&ui);
  {
    TwoViewPage small;
    TwoViewPage large;
    if (!small.Open(kSmallPage) || !large.Open(kLargePage)) {
      state.SkipWithError("no two views");
    } else {
      for (auto _ : state) {
        double leastSmall = 0;
        double leastLarge = 0;
        for (int r = 0; r < kRounds; ++r) {
          const double s = FindMilliseconds(small);
          const double l = FindMilliseconds(large);
          if (r == 0 || s < leastSmall) leastSmall = s;
          if (r == 0 || l < leastLarge) leastLarge = l;
        }
        state.counters["small_ms"] = leastSmall;
        state.counters["large_ms"] = leastLarge;
        state.counters["ratio"] = leastLarge / leastSmall;
        state.counters["goal_ratio"] = kGoalFindRatio;
      }
      state.counters["selected"] = double(SelectedCount(*large.second->GetManager()));
    }
  }
  vel::InstallUiServices(previous);
}

BENCHMARK(BM_FindOnTwoViews)->Name("BM_FindOnSchematic")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace find_options_bench
