// The block-symbol commands on large inputs. Collecting the pins of a
// schematic of 50 pages and 20,000 objects with 200 connectors beside a
// plain loop reading the same two labels of every connector: the goal is
// at most 2x. Laying out a block of 2,000 pins beside one of 200: the goal
// is at most 12x (names found through a look-up, not a scan per pin).
// Each benchmark prints its ratio as a counter.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/large_schematic_page.h"
#include "dialogs/records/create_symbol_from_schematic_data.h"
#include "document/headless_view.h"
#include "document/velmoranth_doc.h"
#include "libraries/velmoranth_data_base.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/builtin_fixture.h"

namespace create_symbol_bench {

constexpr int kConnectorEntry = 21;
constexpr int kConnectorsPerPage = 4;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// 50 pages of 400 objects, four of each page's parts replaced by
// connectors numbered 0 to 199 over the whole schematic.
TCVelmoranthDoc* BuildSchematic(HeadlessSchematicTemplate& schematicTemplate) {
  TCVelmoranthDoc* doc = schematicTemplate.OpenNewDocument();
  doc->SetPathName("/bench/create_symbol.qvs");
  int32_t id = 0;
  for (int p = 0; p < vel::bench::kLargeSchematicPages; ++p) {
    TCSchematicManager* page = p == 0 ? doc->GetManagers().front().get() : doc->CreatePageManager();
    page->SetPageNumber(p);
    vel::bench::FillLargeSchematicPage(*page);
    for (int c = 0; c < kConnectorsPerPage; ++c, ++id) {
      TCSchematicObjectData record = vel::testing::PlacedRecord(kConnectorEntry, "P1");
      record.LabelAt(2).text = std::to_string(id);
      auto connector = std::make_unique<TCSchematicObject>();
      connector->CreateFromRecord(nullptr, record, 1.0f);
      connector->DrawWithParts(nullptr, 40 + 64 * c, 8, false);
      TCSchematicObject& placed = page->AppendObject(std::move(connector));
      TCSchematicManager::SetPinSlotText(placed, 0, 4, "N" + std::to_string(id));
    }
  }
  doc->RebuildPageList();
  return doc;
}

// What any collection must do: visit every object and read the two
// labels of each connector.
size_t PlainLoop(TCVelmoranthDoc& doc, std::vector<std::string>& names, std::vector<std::string>& ids) {
  names.clear();
  ids.clear();
  for (TCSchematicManager* page : doc.GetPages()) {
    for (size_t i = 0; i < page->GetObjectCount(); ++i) {
      const TCSchematicObject& object = page->GetObjectAt(i);
      if (object.GetKind() != kConnectorEntry) continue;
      names.push_back(object.GetPinLabelText(0, 4));
      ids.push_back(object.GetLabelText(2));
    }
  }
  return names.size();
}

void BM_CollectSymbolPins(benchmark::State& state) {
  vel::testing::ScopedBuiltinFixture builtins(vel::testing::BuiltinDrawings::Started);
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = BuildSchematic(schematicTemplate);
  TCCreateSymbolFromSchematicData data;
  std::vector<std::string> names, ids;
  double collected = 0.0, plain = 0.0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    if (!doc->CollectSymbolPins(data) || data.pinNames.size() != 200) {
      state.SkipWithError("the pins were not collected");
      break;
    }
    collected += Seconds(start);
    state.PauseTiming();
    start = Clock::now();
    benchmark::DoNotOptimize(PlainLoop(*doc, names, ids));
    plain += Seconds(start);
    state.ResumeTiming();
  }
  state.counters["plain_ms"] = benchmark::Counter(plain * 1e3 / double(state.iterations()));
  state.counters["ratio"] = plain > 0.0 ? collected / plain : 0.0;
  state.counters["goal"] = 2.0;
}

// `count` pins named P0, P1, ... with ids backwards through the list, a
// quarter on each side.
TCCreateSymbolFromSchematicData Request(int count) {
  TCCreateSymbolFromSchematicData request;
  std::vector<std::string>* sides[] = {&request.leftPins, &request.bottomPins, &request.rightPins,
                                       &request.topPins};
  for (int i = 0; i < count; ++i) {
    const std::string name = "P" + std::to_string(i);
    request.pinNames.push_back(name);
    request.pinIds.push_back(count - 1 - i);
    sides[i % 4]->push_back(name);
  }
  return request;
}

double LayOut(const TCCreateSymbolFromSchematicData& request, int rounds) {
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < rounds; ++i) {
    TCSchematicObjectData symbol;
    if (!TCVelmoranthDataBase::BuildBlockSymbolOnGrid(request, symbol, 16)) return -1.0;
    benchmark::DoNotOptimize(symbol.pins.data());
  }
  return Seconds(start) / rounds;
}

void BM_BuildBlockSymbol(benchmark::State& state) {
  const TCCreateSymbolFromSchematicData small = Request(200);
  const TCCreateSymbolFromSchematicData large = Request(2000);
  double smallTime = 0.0, largeTime = 0.0;
  for (auto _ : state) {
    smallTime += LayOut(small, 20);
    largeTime += LayOut(large, 2);
  }
  if (smallTime < 0.0 || largeTime < 0.0) {
    state.SkipWithError("a block was refused");
    return;
  }
  state.counters["pins200_us"] = smallTime * 1e6 / double(state.iterations());
  state.counters["pins2000_us"] = largeTime * 1e6 / double(state.iterations());
  state.counters["ratio"] = smallTime > 0.0 ? largeTime / smallTime : 0.0;
  state.counters["goal"] = 12.0;
}

BENCHMARK(BM_CollectSymbolPins)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildBlockSymbol)->Unit(benchmark::kMillisecond);

}  // namespace create_symbol_bench
