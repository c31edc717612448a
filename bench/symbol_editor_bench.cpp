// Uncompile and compile of a large symbol (2,000 lines, 500 pins) beside
// reading the same drawing as a page record, and the same at ten times the
// size: the compile's pin checks look ids up instead of scanning the page
// per pin, so ten times the symbol costs about ten times the time.
// One run each; the figures are the ratios the counters print.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "libraries/symbol_data_base.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/archive.h"
#include "platform/byte_stream.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "symbol_editor/symbol_editor_doc.h"
#include "symbol_editor/symbol_editor_view_port.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/page_drawing_support.h"

namespace {

constexpr const char* kSymbolBenchFile = "Bench.qvm";
constexpr const char* kSymbolBenchFolder = "/bench/";

// `lines` segments of a comb on the pin grid and `pins` left pins.
TCSchematicObjectData LargeBenchSymbol(int lines, int pins) {
  TCSchematicObjectData symbol;
  symbol.symbol.symbolName = "Large";
  symbol.symbol.libraryFile = kSymbolBenchFile;
  symbol.symbol.libraryFolder = kSymbolBenchFolder;
  for (int i = 0; i < lines; ++i) {
    const int32_t x = (i % 100) * 32;
    const int32_t y = (i / 100) * 32;
    symbol.symbol.lines.push_back(TCLineData::Line({x, y}, {x + 32, y}));
  }
  for (int i = 0; i < pins; ++i) {
    TCSchematicPinData pin;
    pin.objectKind = 5;
    pin.firstPoint = {-32, 32 * i};
    pin.parts.assign(5, {});
    pin.parts[0].text = "P" + std::to_string(i);
    pin.parts[1].text = std::to_string(i + 1);
    symbol.pins.push_back(pin);
  }
  for (TCLineData& line : symbol.symbol.lines) line.Rasterise();
  return symbol;
}

double SymbolBenchSeconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

struct SymbolTimings {
  double roundTrip = 0;  // uncompile and compile
  double pageRead = 0;   // the drawn page read back from its page record
};

SymbolTimings TimeBenchSymbol(int lines, int pins) {
  TCSymbolDataBase& symbols = GetVelmoranthDataBase().symbolDataBase;
  symbols.files.clear();
  TCSymbolDataBaseData file;
  file.folder = kSymbolBenchFolder;
  file.fileName = kSymbolBenchFile;
  file.symbols.push_back(LargeBenchSymbol(lines, pins));
  symbols.files.push_back(file);
  TCComponentDataBaseData selection;
  selection.useIndices = 0;
  selection.symbolName = "Large";
  selection.symbolFile = kSymbolBenchFile;
  selection.symbolFolder = kSymbolBenchFolder;

  vel::testing::RecordingPageView view;
  std::unique_ptr<TCSchematicManager> page = TCSymbolEditorViewPort::NewSymbolPage();
  page->SetView(&view);
  SymbolTimings timings;
  auto start = std::chrono::steady_clock::now();
  TCSymbolEditorDoc::LoadSymbolIntoDrawing(page.get(), selection);
  TCSchematicObjectData compiled;
  TCSymbolEditorDoc::CompileSymbol(page.get(), selection, compiled);
  timings.roundTrip = SymbolBenchSeconds(start);

  vel::MemoryStream stream;
  {
    vel::Archive ar(stream, vel::Archive::Mode::Store);
    page->Serialize(ar);
    ar.Flush();
  }
  page->SetView(nullptr);
  vel::MemoryStream input(stream.Bytes());
  std::unique_ptr<TCSchematicManager> read = TCSymbolEditorViewPort::NewSymbolPage();
  start = std::chrono::steady_clock::now();
  {
    vel::Archive ar(input, vel::Archive::Mode::Load);
    read->Serialize(ar);
  }
  timings.pageRead = SymbolBenchSeconds(start);
  return timings;
}

void BM_SymbolRoundTrip(benchmark::State& state) {
  RegisterSchematicCoreClasses();
  vel::testing::ScopedBuiltinFixture builtins(vel::testing::BuiltinDrawings::Started);
  const TCSymbolDataBase saved = GetVelmoranthDataBase().symbolDataBase;
  SymbolTimings small;
  SymbolTimings large;
  for (auto _ : state) {
    const int scale = getenv("VEL_SYMBOL_BENCH_SCALE") != nullptr ? atoi(getenv("VEL_SYMBOL_BENCH_SCALE")) : 10;
    small = TimeBenchSymbol(2000, 500);
    large = TimeBenchSymbol(2000 * scale, 500 * scale);
  }
  GetVelmoranthDataBase().symbolDataBase = saved;
  state.counters["round trip ms"] = small.roundTrip * 1e3;
  state.counters["page read ms"] = small.pageRead * 1e3;
  state.counters["vs page read (max 2)"] = small.roundTrip / small.pageRead;
  state.counters["10x size (max 12)"] = large.roundTrip / small.roundTrip;
}
BENCHMARK(BM_SymbolRoundTrip)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
