// "Glorvanic Filter" placing the 18th-order ladder onto a page of 20,000
// objects, the sheet answered by a script (the design set, "&Create
// Filter", "&Place Filter"), beside "Load To Clipboard" of the same
// template file and a paste of it onto the same page. Each pass ends with
// Esc, so the page is the same for every one; the fastest of several
// passes of each is kept. The ratio is printed beside its goal: the
// designer must add nothing that grows with the page.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include "bench/page_grid.h"
#include "design_tools/filter_designer_sheet.h"
#include "document/filter_designer_link.h"
#include "document/headless_view.h"
#include "document/schematic_clipboard_instance.h"
#include "document/velmoranth_doc.h"
#include "foundation/data_folders.h"
#include "platform/property_sheet.h"
#include "platform/ui_services.h"
#include "schematic/schematic_clipboard.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/builtin_fixture.h"

namespace filter_place_bench {
namespace {

constexpr int kPageObjects = 20000;
constexpr int kPasses = 15;
constexpr double kGoalRatio = 1.2;

using Clock = std::chrono::steady_clock;
using Page = TCGlorvanicFilterPropertyPage1;

template <class Work>
double Milliseconds(Work work) {
  const Clock::time_point start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A user who designs the 18th-order Butterworth CLC ladder at 1 MHz on
// 50 ohms and places it; every message is answered and counted.
class ScriptedDesigner final : public vel::UiServices {
 public:
  ScriptedDesigner() : previous_(vel::InstallUiServices(this)) {}
  ~ScriptedDesigner() override { vel::InstallUiServices(previous_); }
  ScriptedDesigner(const ScriptedDesigner&) = delete;
  ScriptedDesigner& operator=(const ScriptedDesigner&) = delete;

  vel::MessageAnswer ShowMessage(std::string_view, vel::MessageButtons buttons, vel::MessageIcon,
                                 std::string_view) override {
    ++messages;
    return vel::FirstButtonAnswer(buttons);
  }
  void SetStatusText(std::string_view) override {}
  void AddLogLine(std::string_view, std::string_view) override {}
  void SetWaitCursor(bool) override {}
  void Beep() override {}
  int RunPropertySheet(vel::TCPropertySheet& sheet) override {
    vel::InMemorySheetRun run(sheet);
    if (!run.Open()) return vel::kIdCancel;
    vel::InMemoryControls& c = run.Controls(0);
    for (int radio : Page::kMethodRadios) c.SetCheck(radio, radio == Page::kLadderCLC);
    sheet.Command(Page::kLadderCLC);
    c.SetText(Page::kOrder, "18");
    c.SetText(Page::kFrequency, "1Meg");
    c.SetText(Page::kScalingResistance, "50");
    sheet.Command(Page::kCreateFilter);
    sheet.Command(Page::kPlaceFilter);
    return sheet.GetResult();
  }

  int messages = 0;

 private:
  vel::UiServices* previous_;
};

void FillPage(TCSchematicManager& page) {
  using vel::bench::kCellHeight;
  using vel::bench::kCellWidth;
  using vel::bench::kColumns;
  for (int i = 0; page.GetObjectCount() < size_t(kPageObjects); ++i) {
    const bool capacitor = i % 2 == 1;
    const TCSchematicObjectData record = vel::testing::PlacedRecord(
        capacitor ? vel::testing::kCapacitorEntry : vel::testing::kResistorEntry,
        ((capacitor ? "C" : "R") + std::to_string(i + 1)).c_str());
    auto part = std::make_unique<TCSchematicObject>();
    part->CreateFromRecord(nullptr, record, 1.0f);
    part->DrawWithParts(nullptr, (i % kColumns) * kCellWidth + 32, (i / kColumns) * kCellHeight + 32, false);
    page.AppendObject(std::move(part));
  }
}

void BM_FilterPlace(benchmark::State& state) {
  vel::testing::ScopedBuiltinFixture builtins(vel::testing::BuiltinDrawings::Started);
  // The shipped data tree, read only: the command finds its templates there.
  ::setenv("VELMORANTH_DATA_DIR", VEL_SHIPPED_DATA_DIR, 1);
  vel::ResetDataFolders();
  const vel::FilterDesignerOpener previousOpener = vel::InstallFilterDesignerOpener({});
  InstallFilterDesigner();
  ScriptedDesigner user;
  const std::string path = GetFiltersFolder() + "LCRa_LP18.jcl";

  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = schematicTemplate.OpenNewDocument();
  TCVelmoranthViewPort* view = doc->GetFirstView();
  TCSchematicManager& page = *view->GetManager();
  FillPage(page);
  page.SetView(view);
  for (auto _ : state) {
    double command = std::numeric_limits<double>::max();
    double loadAndPaste = std::numeric_limits<double>::max();
    bool placed = true;
    for (int pass = 0; pass < kPasses; ++pass) {
      command = std::min(command, Milliseconds([&] {
        placed = doc->OnGlorvanicFilter(view, view->GetPageId(), 0, 400, 300) == 5 && placed;
      }));
      placed = page.GetObjectCount() > size_t(kPageObjects) && placed;
      view->SetMode(doc->EndPaste(view));
      loadAndPaste = std::min(loadAndPaste, Milliseconds([&] {
        placed = doc->LoadClipboardFile(path) && placed;
        placed = doc->PasteClipboardOnce(view, 1, 400, 300) == 5 && placed;
      }));
      view->SetMode(doc->EndPaste(view));
    }
    if (!placed || user.messages != 0 || page.GetObjectCount() != size_t(kPageObjects)) {
      state.SkipWithError("the filter was not placed, or a message was shown");
      break;
    }
    state.counters["page_objects"] = double(page.GetObjectCount());
    state.counters["held"] = double(GetSchematicClipboard().GetPage()->GetObjectCount());
    state.counters["command_ms"] = command;
    state.counters["load_paste_ms"] = loadAndPaste;
    state.counters["command_ratio"] = command / loadAndPaste;
    state.counters["goal_ratio"] = kGoalRatio;
  }
  GetSchematicClipboard().GetPage()->DeleteAllObjects();
  vel::InstallFilterDesignerOpener(previousOpener);
  ::unsetenv("VELMORANTH_DATA_DIR");
  vel::ResetDataFolders();
}
BENCHMARK(BM_FilterPlace)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace filter_place_bench
