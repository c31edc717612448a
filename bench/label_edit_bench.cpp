// One part's edit shared by 1,000 selected resistors among 4,000 objects
// of a page shown in two views, beside a plain loop making the same label
// calls on both page managers (goal: at most 1.5x); and a net name typed
// on one wire of a 2,000-wire net in both views, beside the page's name
// propagation alone on both (goal: at most 1.3x). One run each: the least
// of thirty rounds, taken in turn with the plain work, is kept, and the
// ratios print beside their goals.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/page_grid.h"
#include "dialogs/sheets/text_dialogs.h"
#include "document/headless_view.h"
#include "document/velmoranth_doc.h"
#include "platform/property_sheet.h"
#include "platform/ui_services.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_nets.h"
#include "tests/schematic/builtin_fixture.h"

namespace label_edit_bench {

using vel::bench::kCellHeight;
using vel::bench::kCellWidth;
using vel::bench::kColumns;

constexpr int kPageObjects = 4000;
constexpr int kSelectedEvery = 4;  // 1,000 of 4,000
constexpr int kNetWires = 2000;

// Answers every one-text dialog with the text it is given, confirmed.
class TypingUi final : public vel::UiServices {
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
    auto* dialog = dynamic_cast<vel::TCOneTextDialog*>(&sheet);
    if (dialog == nullptr) return vel::kIdCancel;
    vel::InMemorySheetRun run(sheet);
    if (!run.Open()) return vel::kIdCancel;
    run.Controls(0).SetText(dialog->Page().Form().editId, typed);
    return sheet.PressOk() ? vel::kIdOk : vel::kIdCancel;
  }
  std::string typed;
};

struct TwoViewPage {
  vel::testing::ScopedBuiltinFixture builtins{vel::testing::BuiltinDrawings::Started};
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = nullptr;
  TCVelmoranthViewPort* first = nullptr;
  TCVelmoranthViewPort* second = nullptr;

  // The page filled by `fill` before the second view copies it.
  template <class Fill>
  bool Open(Fill fill) {
    doc = schematicTemplate.OpenNewDocument();
    if (doc == nullptr) return false;
    first = doc->GetFirstView();
    fill(*first->GetManager());
    second = doc->OpenPageInNewView(first);
    if (second == nullptr) return false;
    first->GetManager()->SetView(first);
    second->GetManager()->SetView(second);
    return true;
  }
};

void FillResistors(TCSchematicManager& page) {
  const TCSchematicObjectData resistor = vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1");
  for (int i = 0; page.GetObjectCount() < size_t(kPageObjects); ++i) {
    TCSchematicObjectData record = resistor;
    record.LabelAt(3).text = "R" + std::to_string(i + 1);
    auto part = std::make_unique<TCSchematicObject>();
    part->CreateFromRecord(nullptr, record, 1.0f);
    part->DrawWithParts(nullptr, (i % kColumns) * kCellWidth + 32, (i / kColumns) * kCellHeight + 32, false);
    page.AppendObject(std::move(part));
  }
}

using Clock = std::chrono::steady_clock;

template <class Work>
double Milliseconds(Work work) {
  const Clock::time_point start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The least times of `rounds` runs of `ours` and of `plain`, taken in
// turn so that both see the same moments of a busy machine.
template <class Ours, class Plain>
std::pair<double, double> LeastMilliseconds(int rounds, Ours ours, Plain plain) {
  std::pair<double, double> least{0, 0};
  for (int r = 0; r < rounds; ++r) {
    const double a = Milliseconds([&] { ours(r); });
    const double b = Milliseconds([&] { plain(r); });
    if (r == 0 || a < least.first) least.first = a;
    if (r == 0 || b < least.second) least.second = b;
  }
  return least;
}

constexpr int kRounds = 30;
constexpr double kGoalSharedEditRatio = 1.5;
constexpr double kGoalNetNameRatio = 1.3;

void BM_EditOfSelectedResistors(benchmark::State& state) {
  TwoViewPage setup;
  if (!setup.Open(FillResistors)) {
    state.SkipWithError("no two views");
    return;
  }
  // Every fourth resistor (a new page also holds its title block).
  std::vector<int32_t> chosen;
  int resistors = 0;
  for (size_t i = 0; i < setup.first->GetManager()->GetObjectCount(); ++i) {
    if (setup.first->GetManager()->GetObjectAt(i).GetKind() != vel::testing::kResistorEntry) continue;
    if (resistors++ % kSelectedEvery != 0) continue;
    setup.first->GetManager()->SelectObjectAt(int32_t(i), false);
    chosen.push_back(int32_t(i));
  }
  TCSchematicObjectData edited = setup.first->GetManager()->GetObjectAt(size_t(chosen.front())).record;
  TCSchematicManager* pages[] = {setup.first->GetManager(), setup.second->GetManager()};
  const auto value = [](int round) { return round % 2 != 0 ? "2k2" : "4k7"; };
  for (auto _ : state) {
    // The same label calls alone, on both copies: what the shared edit adds to.
    const auto plainLoop = [&](int round) {
      edited.LabelAt(2).text = value(round + 1);
      for (TCSchematicManager* page : pages) {
        for (int32_t index : chosen) {
          const TCSchematicObjectData& record = page->GetObjectAt(size_t(index)).record;
          for (size_t k = 0; k < edited.LabelCount(); ++k) {
            page->SetObjectLabel(index, k, k == 3 ? record.LabelAt(3).text : edited.LabelAt(k).text, 0);
          }
        }
      }
    };
    const auto sharedEdit = [&](int round) {
      edited.LabelAt(2).text = value(round);
      setup.doc->CopyEditToSelectedComponents(edited);
    };
    const auto [shared, plain] = LeastMilliseconds(kRounds, sharedEdit, plainLoop);
    state.counters["parts"] = double(chosen.size());
    state.counters["objects"] = double(pages[0]->GetObjectCount());
    state.counters["shared_ms"] = shared;
    state.counters["plain_ms"] = plain;
    state.counters["ratio"] = shared / plain;
    state.counters["goal_ratio"] = kGoalSharedEditRatio;
  }
}
BENCHMARK(BM_EditOfSelectedResistors)->Name("BM_CopyEditToSelected")->Iterations(1)->Unit(benchmark::kMillisecond);

// A serpentine of wires touching end to end: one net.
void FillNet(TCSchematicManager& page) {
  constexpr int kPerRow = 40;
  constexpr int kStep = 32;
  int x = 64;
  int y = 64;
  int direction = 1;
  for (int w = 0; w < kNetWires; ++w) {
    if ((w + 1) % (kPerRow + 1) == 0) {
      page.AddWire(nullptr, x, y, x, y + kStep);
      y += kStep;
      direction = -direction;
    } else {
      page.AddWire(nullptr, x, y, x + direction * kStep, y);
      x += direction * kStep;
    }
  }
}

void BM_NetNameOf2000Wires(benchmark::State& state) {
  TwoViewPage setup;
  if (!setup.Open(FillNet)) {
    state.SkipWithError("no two views");
    return;
  }
  TypingUi ui;
  vel::UiServices* previous = vel::InstallUiServices(&ui);
  TCSchematicManager& page = *setup.first->GetManager();
  const int32_t clicked = kNetWires / 2;
  TCHitTestResult hit;
  hit.objectIndex = clicked;
  hit.hitPart = 3;
  hit.labelIndex = 3;
  const auto name = [](int round) { return round % 2 != 0 ? "vout" : "vin"; };
  for (auto _ : state) {
    const auto typed = [&](int round) {
      ui.typed = name(round);
      hit.text = page.GetObjectAt(size_t(clicked)).GetLabelText(3);
      setup.doc->EditLabel(&page, setup.first, hit);
    };
    // The name set and spread on both copies, nothing else.
    const auto spread = [&](int round) {
      for (TCSchematicManager* copy : {&page, setup.second->GetManager()}) {
        TCSchematicManager::SetLabelText(copy->GetObjectAt(size_t(clicked)), 3, name(round + 1));
        copy->PropagateWireName(clicked, 2);
      }
    };
    const auto [edit, alone] = LeastMilliseconds(kRounds, typed, spread);
    state.counters["net"] = double(vel::WireNets(page.Settings().objects).NetOf(clicked).size());
    state.counters["edit_ms"] = edit;
    state.counters["propagate_ms"] = alone;
    state.counters["ratio"] = edit / alone;
    state.counters["goal_ratio"] = kGoalNetNameRatio;
  }
  vel::InstallUiServices(previous);
}
BENCHMARK(BM_NetNameOf2000Wires)->Name("BM_NetNameEdit")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace label_edit_bench
