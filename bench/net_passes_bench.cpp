// The page-wide wire passes on pages of 1,000 to 20,000 wire segments:
// naming every net (PropagateAllWireNames), listing the wires that need
// new names (GroupWiresByNet) and the clean-up after an edit (join, split
// and connection dots). BM_NetPassScaling times each pass at 1,000, 10,000
// and 20,000 segments and reports the 20k/1k ratio (linear growth gives
// 20; the goal is at most 25, printed as goal_ratio) and the 10,000-segment
// time (for the clean-up, goal_ms_10k: well under 100 ms), twice: right after the page is built
// (a small page is then still in the processor's caches, a large one
// cannot be) and with the caches emptied first (cold_*), as a page is
// when the program names its nets long after loading it. The instruction
// counts of one pass (BM_NetPassOnce, under callgrind) grow with the page
// whatever the caches hold. Every pass reads a large page's wires on a few
// threads; the naming pass also writes the names on them, the split pass
// makes the new wires of separate groups of wires on them, and the dot
// pass works out its dots on them (threads_20k: how many take the
// 20,000-segment page; a page of 1,000 takes one).
//
// BM_HostileFilePeakMemory loads, in a child process each, a page file, a
// clipboard file and a symbol file holding one symbol of very long lines,
// and reports the child's peak memory.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "libraries/symbol_data_base.h"
#include "platform/byte_stream.h"
#include "platform/recording_draw_context.h"
#include "platform/split_work.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/schematic_clipboard.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/builtin_fixture.h"

namespace {

// Everything a page needs: the classes, a screen to measure on, the
// built-in entries, grid snapping off so that wires lie where asked.
class BenchEnvironment {
 public:
  BenchEnvironment() : previous_(vel::InstallScreenContext(&screen_)) {
    RegisterSchematicCoreClasses();
    vel::GraphicSettings settings = saved_;
    settings.draw.placeOnGrid = 0;
    vel::SetGraphicSettings(settings);
  }
  ~BenchEnvironment() {
    vel::SetGraphicSettings(saved_);
    vel::InstallScreenContext(previous_);
  }
  // The test screen keeps every call made on it; a long run would measure
  // that list growing.
  void ForgetCalls() { screen_.ClearCalls(); }

 private:
  vel::RecordingDrawContext screen_;
  vel::DrawContext* previous_;
  vel::GraphicSettings saved_ = vel::GetGraphicSettings();
  vel::testing::ScopedBuiltinFixture builtins_;
};

// Nets of ten segments in cells of a grid: a bus of four collinear pieces
// with three stubs ending on its joints and three on its middle (T
// junctions before the split), every other net named, a ground on every
// tenth. Slanted pieces close every fifth net.
void BuildPage(TCSchematicManager& page, int segments) {
  page.SetZoom(1.0f);
  constexpr int32_t kCell = 320;
  constexpr int kColumns = 40;
  int made = 0;
  for (int net = 0; made < segments; ++net) {
    const int32_t x = (net % kColumns) * kCell + 32;
    const int32_t y = (net / kColumns) * kCell + 32;
    std::vector<std::pair<vel::Point, vel::Point>> lines;
    for (int k = 0; k < 4; ++k) lines.push_back({{x + 64 * k, y}, {x + 64 * (k + 1), y}});
    for (int k = 1; k <= 3; ++k) lines.push_back({{x + 64 * k, y}, {x + 64 * k, y + 96}});
    for (int k = 0; k < 2; ++k) lines.push_back({{x + 32 + 128 * k, y}, {x + 32 + 128 * k, y - 32}});
    if (net % 5 == 0) {
      lines.push_back({{x + 64, y + 96}, {x + 128, y + 160}});
    } else {
      lines.push_back({{x + 256, y}, {x + 256, y + 64}});
    }
    for (const auto& [from, to] : lines) {
      if (made == segments) break;
      TCSchematicObject* wire = page.AddWire(nullptr, from.x, from.y, to.x, to.y);
      if (wire == nullptr) continue;
      if (net % 2 == 0 && from == vel::Point(x, y)) {
        TCSchematicManager::SetLabelText(*wire, 3, "N" + std::to_string(net));
        wire->namedWire = 1;
      }
      ++made;
    }
  }
}

using Pass = std::function<void(TCSchematicManager&)>;

const std::vector<std::pair<const char*, Pass>>& Passes() {
  static const std::vector<std::pair<const char*, Pass>> passes = {
      {"PropagateAllWireNames", [](TCSchematicManager& page) { page.PropagateAllWireNames(); }},
      {"GroupWiresByNet",
       [](TCSchematicManager& page) {
         std::vector<int32_t> out;
         page.GroupWiresByNet(out, false);
         benchmark::DoNotOptimize(out);
       }},
      {"JoinSplitMark",
       [](TCSchematicManager& page) {
         page.JoinAllWires();
         page.SplitAllWires();
         page.MarkWireEnds();
       }},
  };
  return passes;
}

// Kept out of line so that an instruction counter can be told to count
// only inside it: valgrind --tool=callgrind --toggle-collect='*MeasuredPass*'
// with --benchmark_filter=BM_NetPassOnce/<pass>/<segments>.
[[gnu::noinline]] void MeasuredPass(size_t pass, TCSchematicManager& page) {
  Passes()[pass].second(page);
}

void RunPass(benchmark::State& state, size_t pass) {
  BenchEnvironment environment;
  for (auto _ : state) {
    state.PauseTiming();
    environment.ForgetCalls();
    auto page = std::make_unique<TCSchematicManager>();
    BuildPage(*page, int(state.range(0)));
    state.ResumeTiming();
    MeasuredPass(pass, *page);
    state.PauseTiming();
    page.reset();
    state.ResumeTiming();
  }
  state.counters["segments"] = double(state.range(0));
}

void BM_PropagateAllWireNames(benchmark::State& state) { RunPass(state, 0); }
void BM_GroupWiresByNet(benchmark::State& state) { RunPass(state, 1); }
void BM_JoinSplitMark(benchmark::State& state) { RunPass(state, 2); }
// One run of one pass on one page: the run an instruction count is taken of.
void BM_NetPassOnce(benchmark::State& state) {
  BenchEnvironment environment;
  const size_t pass = size_t(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    environment.ForgetCalls();
    auto page = std::make_unique<TCSchematicManager>();
    BuildPage(*page, int(state.range(1)));
    state.ResumeTiming();
    MeasuredPass(pass, *page);
    state.PauseTiming();
    page.reset();
    state.ResumeTiming();
  }
  state.SetLabel(Passes()[pass].first);
}
BENCHMARK(BM_NetPassOnce)
    ->ArgsProduct({{0, 1, 2}, {1000, 20000}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PropagateAllWireNames)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupWiresByNet)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JoinSplitMark)->Arg(1000)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Pushes a page out of the processor's caches by writing over a block
// larger than they are.
void EmptyCaches() {
  static std::vector<char> block(size_t(256) << 20, 1);
  for (size_t k = 0; k < block.size(); k += 64) block[k] = char(block[k] + 1);
  benchmark::DoNotOptimize(block.data());
}

// Rounds per size: on a shared machine a single run of the 1,000-segment
// pass swings up to twice its time, and the 20,000-segment pass, which
// reaches far past the caches, swings with the other programs' use of
// memory: with the best of nine a ratio still came out up to a third over
// its usual value, in one run of several; with the best of twenty-one
// every ratio of four runs stayed within a tenth of it. Every size gets
// the same number, so that neither side of the ratio has more chances to
// run quietly.
constexpr int kRounds = 21;
constexpr std::array<int, 3> kSizes = {1000, 10000, 20000};

// Seconds for one run of a pass on a fresh page of each size, the best of
// kRounds. The sizes are timed in turn within every round: a swing of the
// machine's load then falls on all of them alike, where all rounds of one
// size before the next let a quiet spell favour one side of the ratio.
std::array<double, kSizes.size()> TimePass(BenchEnvironment& environment, size_t pass, bool cold) {
  std::array<double, kSizes.size()> best;
  best.fill(1e30);
  for (int round = 0; round < kRounds; ++round) {
    // Each round starts at the next size, so that no size always follows
    // the same one (a small page built where a large one was just freed).
    for (size_t step = 0; step < kSizes.size(); ++step) {
      const size_t size = (size_t(round) + step) % kSizes.size();
      environment.ForgetCalls();
      TCSchematicManager page;
      BuildPage(page, kSizes[size]);
      if (cold) EmptyCaches();
      const auto start = std::chrono::steady_clock::now();
      Passes()[pass].second(page);
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      best[size] = std::min(best[size], took.count());
    }
  }
  return best;
}

constexpr double kGoalRatio = 25.0;
constexpr double kGoalCleanUpMs10k = 100.0;
constexpr size_t kJoinSplitMarkPass = 2;

void BM_NetPassScaling(benchmark::State& state) {
  BenchEnvironment environment;
  const size_t pass = size_t(state.range(0));
  for (auto _ : state) {
    for (bool cold : {false, true}) {
      const std::string prefix = cold ? "cold_" : "";
      const auto [small, middle, large] = TimePass(environment, pass, cold);
      state.counters[prefix + "ms_1k"] = small * 1e3;
      state.counters[prefix + "ms_10k"] = middle * 1e3;
      state.counters[prefix + "ms_20k"] = large * 1e3;
      state.counters[prefix + "ratio_20k_1k"] = small > 0 ? large / small : 0.0;
    }
  }
  // Every pass grows about linearly, warm; the clean-up after an edit also
  // stays well under a tenth of a second on a page of 10,000 segments.
  state.counters["goal_ratio"] = kGoalRatio;
  state.counters["threads_20k"] = double(vel::WorkSplit(size_t(kSizes.back())).Pieces());
  if (pass == kJoinSplitMarkPass) state.counters["goal_ms_10k"] = kGoalCleanUpMs10k;
  state.SetLabel(Passes()[pass].first);
}
BENCHMARK(BM_NetPassScaling)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- hostile files -----------------------------------------------------------------

// One symbol record of `lines` lines, each 4,000 pixels long: the most
// points per line a drawing rasterises.
TCSchematicObjectData LongLinedRecord(size_t lines) {
  TCSchematicObjectData record = vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1");
  record.symbol.lines.clear();
  for (size_t i = 0; i < lines; ++i) {
    const int32_t y = int32_t(i % 256);
    record.symbol.lines.push_back(TCLineData::Line({0, y}, {4000, y}));
  }
  return record;
}

std::vector<uint8_t> PageBytes(size_t lines) {
  TCSchematicManager page;
  auto object = std::make_unique<TCSchematicObject>();
  object->record = LongLinedRecord(lines);
  object->objectKind = object->record.objectKind;
  page.AppendObject(std::move(object));
  vel::MemoryStream stream;
  vel::Archive ar(stream, vel::Archive::Mode::Store);
  page.Serialize(ar);
  return stream.Bytes();
}

// Peak resident memory of a child process running `load`, in megabytes.
double ChildPeakMegabytes(const std::function<void()>& load) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    try {
      load();
    } catch (...) {
      // A refused file is what is measured.
    }
    _exit(0);
  }
  int status = 0;
  struct rusage usage {};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return -1.0;
  return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_HostileFilePeakMemory(benchmark::State& state) {
  BenchEnvironment environment;
  // About 12,000 lines: a 361 KB record, the size the hostile files had.
  constexpr size_t kLines = 12000;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vel_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::vector<uint8_t> pageBytes = PageBytes(kLines);
  const std::string clipboardPath = (folder / "hostile.jcb").string();
  {
    std::FILE* file = std::fopen(clipboardPath.c_str(), "wb");
    if (file != nullptr) {
      std::fwrite(pageBytes.data(), 1, pageBytes.size(), file);
      std::fclose(file);
    }
  }
  TCSymbolDataBaseData symbols;
  symbols.folder = folder.string() + "/";
  symbols.fileName = "hostile.qvm";
  symbols.symbols.push_back(LongLinedRecord(kLines));
  symbols.SaveSymbolFile();

  double page = 0, clipboard = 0, symbolFile = 0, baseline = 0;
  for (auto _ : state) {
    baseline = ChildPeakMegabytes([] {});
    page = ChildPeakMegabytes([&] {
      vel::MemoryStream stream(pageBytes);
      vel::Archive ar(stream, vel::Archive::Mode::Load);
      TCSchematicManager loaded;
      loaded.Serialize(ar);
    });
    clipboard = ChildPeakMegabytes([&] {
      TCVelmoranthClipboard loaded;
      loaded.LoadFromFile(clipboardPath);
    });
    symbolFile = ChildPeakMegabytes([&] {
      TCSymbolDataBaseData loaded;
      loaded.folder = symbols.folder;
      loaded.fileName = symbols.fileName;
      loaded.LoadSymbolFile();
    });
  }
  std::filesystem::remove_all(folder);
  state.counters["file_KB"] = double(pageBytes.size()) / 1024.0;
  state.counters["baseline_MB"] = baseline;
  state.counters["page_MB"] = page;
  state.counters["clipboard_MB"] = clipboard;
  state.counters["symbol_file_MB"] = symbolFile;
}
BENCHMARK(BM_HostileFilePeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
