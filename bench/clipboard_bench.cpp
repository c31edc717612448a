// The clipboard commands on a page of 20,000 objects (2,000 of them wires
// in tees, whose stems end on the middle of their bars) shown in two views,
// with 5,000 parts selected: Copy, Paste (designators drawn unique against
// the whole document) and Undelete, each beside copying the same parts into
// an empty page twice (goal: at most 3 times that); then renumbering every
// designator and updating every net name, beside one wire grouping plus
// label 3 set on every object of both copies (goal: at most 2 times that).
// One run; the ratios are printed beside their goals, and the paste's
// designators are checked to repeat none of the page's.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "bench/page_grid.h"
#include "document/headless_view.h"
#include "document/schematic_clipboard_instance.h"
#include "document/velmoranth_doc.h"
#include "foundation/ascii_text.h"
#include "schematic/schematic_clipboard.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/builtin_fixture.h"

namespace {

constexpr int kPageObjects = 20000;
constexpr int kTees = 1000;
constexpr int kSelected = 5000;
constexpr double kGoalClipboardRatio = 3.0;
constexpr double kGoalRenumberRatio = 2.0;

using Clock = std::chrono::steady_clock;

template <class Work>
double Milliseconds(Work work) {
  const Clock::time_point start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void FillClipboardBenchPage(TCSchematicManager& page) {
  using vel::bench::kCellHeight;
  using vel::bench::kCellWidth;
  using vel::bench::kColumns;
  // The tees sit under the parts of every 18th cell, each its own net.
  for (int t = 0; t < kTees; ++t) {
    const int cell = t * 18;
    const int32_t x = (cell % kColumns) * kCellWidth;
    const int32_t y = (cell / kColumns) * kCellHeight + kCellHeight - 8;
    page.AddWire(nullptr, x + 16, y, x + 176, y);
    page.AddWire(nullptr, x + 96, y - 48, x + 96, y);
  }
  for (int i = 0; page.GetObjectCount() < size_t(kPageObjects); ++i) {
    const TCSchematicObjectData resistor = vel::testing::PlacedRecord(
        vel::testing::kResistorEntry, ("R" + std::to_string(i + 1)).c_str());
    auto part = std::make_unique<TCSchematicObject>();
    part->CreateFromRecord(nullptr, resistor, 1.0f);
    part->DrawWithParts(nullptr, (i % kColumns) * kCellWidth + 32,
                        (i / kColumns) * kCellHeight + 32, false);
    page.AppendObject(std::move(part));
  }
}

// How many parts of `page` carry a designator another part carries too
// (compared as the document compares them, in any case).
int RepeatedDesignators(TCSchematicManager& page) {
  std::unordered_set<std::string> seen;
  int repeats = 0;
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    const TCSchematicObject& object = page.GetObjectAt(i);
    if (object.GetKind() == TCVelmoranthDoc::kWireKind || object.record.LabelCount() <= 3) continue;
    const std::string designator = ToLowerAscii(object.GetLabelText(3));
    if (!designator.empty() && !seen.insert(designator).second) ++repeats;
  }
  return repeats;
}

void SelectParts(const std::vector<TCSchematicManager*>& copies) {
  for (TCSchematicManager* page : copies) {
    page->DeselectAll(false);
    for (int i = 0; i < kSelected; ++i) page->SelectObjectAt(i * 4 + 1, false);
  }
}

void BM_ClipboardCommands(benchmark::State& state) {
  vel::testing::ScopedBuiltinFixture builtins(vel::testing::BuiltinDrawings::Started);
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = schematicTemplate.OpenNewDocument();
  TCVelmoranthViewPort* first = doc->GetFirstView();
  FillClipboardBenchPage(*first->GetManager());
  TCVelmoranthViewPort* second = doc->OpenPageInNewView(first);
  if (second == nullptr) {
    state.SkipWithError("no second view");
    return;
  }
  first->GetManager()->SetView(first);
  second->GetManager()->SetView(second);
  const std::vector<TCSchematicManager*> copies = {first->GetManager(), second->GetManager()};
  TCVelmoranthClipboard& clipboard = GetSchematicClipboard();
  for (auto _ : state) {
    SelectParts(copies);
    const double baseline = Milliseconds([&] {
      for (int i = 0; i < 2; ++i) {
        TCSchematicManager empty;
        copies[0]->CopySelectionTo(&empty);
        benchmark::DoNotOptimize(empty.GetObjectCount());
      }
    });
    const double copy = Milliseconds([&] { doc->CopySelection(first); });
    const double paste = Milliseconds([&] { doc->PasteClipboard(first, 400, 300); });
    doc->EndPaste(first);
    const int repeats = RepeatedDesignators(*copies[0]);
    if (repeats != 0) state.SkipWithError("the paste repeated designators");
    state.counters["repeated_designators"] = repeats;
    SelectParts(copies);
    doc->DeleteSelection(first);
    const double undelete = Milliseconds([&] { doc->Undelete(first); });

    const double renumbering = Milliseconds([&] { doc->RenumberAllPageDesignators(); });
    const double netNaming = Milliseconds([&] { doc->UpdateAllNetNames(false); });
    const double naming = renumbering + netNaming;
    const double naive = Milliseconds([&] {
      std::vector<int32_t> groups;
      copies[0]->GroupWiresByNet(groups, false);
      for (TCSchematicManager* page : copies) {
        for (size_t i = 0; i < page->GetObjectCount(); ++i) {
          TCSchematicManager::SetLabelText(page->GetObjectAt(i), 3, "X" + std::to_string(i));
        }
      }
    });
    state.counters["held"] = double(clipboard.GetPage()->GetObjectCount());
    state.counters["baseline_ms"] = baseline;
    state.counters["copy_ratio"] = copy / baseline;
    state.counters["paste_ratio"] = paste / baseline;
    state.counters["undelete_ratio"] = undelete / baseline;
    state.counters["goal_ratio"] = kGoalClipboardRatio;
    state.counters["naming_ms"] = naming;
    state.counters["renumber_ms"] = renumbering;
    state.counters["net_names_ms"] = netNaming;
    state.counters["naive_ms"] = naive;
    state.counters["naming_ratio"] = naming / naive;
    state.counters["goal_naming_ratio"] = kGoalRenumberRatio;
  }
  clipboard.GetPage()->DeleteAllObjects();
}
BENCHMARK(BM_ClipboardCommands)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
