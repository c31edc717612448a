// Saving and opening a schematic of 50 pages and 20,000 objects
// (components and wires by turns) through its compound file. The save is
// split into the whole save and the document's archive alone; the open
// into the read (the container's stream taken by the archive as the pages
// are rebuilt) and the first page drawn as the program's view draws it, so
// that the open compares with the program's open to its first drawn page
// (bench/schematic_open_round.h). Texts are measured by Qt, as in the
// program. Bytes per second count the "Contents" stream.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/large_schematic_page.h"
#include "bench/schematic_open_round.h"
#include "document/headless_view.h"
#include "document/schematic_file.h"
#include "document/velmoranth_doc.h"
#include "platform/archive.h"
#include "platform/byte_stream.h"
#include "platform/compound_file.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/builtin_fixture.h"

namespace {

constexpr int kPages = vel::bench::kLargeSchematicPages;
// What a user waits for with a schematic this large: a save under half a
// second, an open under one.
constexpr double kSaveGoalSeconds = 0.5;
constexpr double kOpenGoalSeconds = 1.0;
using vel::bench::FileEnvironment;

TCVelmoranthDoc* BuildDocument(HeadlessSchematicTemplate& schematicTemplate) {
  TCVelmoranthDoc* doc = schematicTemplate.OpenNewDocument();
  vel::bench::FillLargeSchematicPage(*doc->GetManagers().front());
  for (int page = 1; page < kPages; ++page) {
    TCSchematicManager* manager = doc->CreatePageManager();
    manager->SetPageNumber(page);
    vel::bench::FillLargeSchematicPage(*manager);
  }
  return doc;
}

std::vector<uint8_t> StoreStream(TCVelmoranthDoc& doc) {
  vel::MemoryStream stream;
  vel::Archive ar(stream, vel::Archive::Mode::Store);
  doc.Serialize(ar);
  return stream.Bytes();
}

// Memory pages this process has been given so far (minor and major page
// faults): a page touched for the first time costs its fault on top of the
// work that touches it.
double PagesFaulted() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_minflt) + double(usage.ru_majflt);
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Named by the process, so benchmarks run side by side keep their own files.
std::string ScratchFile() {
  const std::string name = "velmoranth-document-bench-" + std::to_string(::getpid()) + ".qvs";
  return (std::filesystem::temp_directory_path() / name).string();
}

void BM_SaveSchematic(benchmark::State& state) {
  FileEnvironment env;
  TCVelmoranthDoc* doc = BuildDocument(env.schematicTemplate);
  const std::string path = ScratchFile();
  TCSchematicFile file;
  double save = 0;
  double archive = 0;
  size_t bytes = 0;
  for (auto _ : state) {
    // The program's own save: the archive streamed through the container
    // to the disk.
    auto start = std::chrono::steady_clock::now();
    file.SaveDocumentFile(*doc, path);
    save += Seconds(start);
    // The archive alone, into memory, for the split.
    state.PauseTiming();
    start = std::chrono::steady_clock::now();
    bytes = StoreStream(*doc).size();
    archive += Seconds(start);
    state.ResumeTiming();
  }
  const double n = double(state.iterations());
  state.SetBytesProcessed(int64_t(bytes) * state.iterations());
  state.counters["MB"] = double(bytes) / 1e6;
  state.counters["archive alone s"] = archive / n;
  state.counters["save s"] = save / n;
  state.counters["goal s"] = kSaveGoalSeconds;
  std::filesystem::remove(path);
}
BENCHMARK(BM_SaveSchematic)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenSchematic(benchmark::State& state) {
  FileEnvironment env;
  const std::string path = ScratchFile();
  size_t bytes = 0;
  {
    TCVelmoranthDoc* doc = BuildDocument(env.schematicTemplate);
    const std::vector<uint8_t> contents = StoreStream(*doc);
    bytes = contents.size();
    vel::WriteCompoundContents(path, contents);
    env.schematicTemplate.ReleaseDocument(*doc);
  }
  double read = 0;
  double firstPage = 0;
  double close = 0;
  size_t objects = 0;
  double newPages = 0;
  for (auto _ : state) {
    const double pagesBefore = PagesFaulted();
    vel::bench::OpenTimes times;
    TCVelmoranthDoc* doc = vel::bench::OpenSchematicTimed(env, path, times);
    read += times.readSeconds;
    firstPage += times.firstPageSeconds;
    objects = times.objects;
    newPages += PagesFaulted() - pagesBefore;
    state.PauseTiming();
    const auto start = std::chrono::steady_clock::now();
    // Its pages' memory goes back before the next open, as a closed
    // schematic's does.
    env.schematicTemplate.ReleaseDocument(*doc);
    close += Seconds(start);
    state.ResumeTiming();
  }
  const double n = double(state.iterations());
  state.SetBytesProcessed(int64_t(bytes) * state.iterations());
  state.counters["MB"] = double(bytes) / 1e6;
  state.counters["objects"] = double(objects);
  state.counters["read+rebuild s"] = read / n;
  state.counters["first page s"] = firstPage / n;
  state.counters["open s"] = (read + firstPage) / n;
  state.counters["close s"] = close / n;
  // This process's heap has grown for the document made above and for the
  // earlier rounds, so an open here mostly reuses pages it already has; a
  // program that opens the file as it starts is given every page anew.
  state.counters["new pages/open"] = newPages / n;
  state.counters["goal s"] = kOpenGoalSeconds;
  std::filesystem::remove(path);
}
BENCHMARK(BM_OpenSchematic)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
