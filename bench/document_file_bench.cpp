// Saving and opening a schematic of 50 pages and 20,000 objects
// (components and wires by turns) through its compound file. Each side is
// split into its parts: the document's archive, the object rebuild that
// loading does inside the page records, and the container. Bytes per
// second count the "Contents" stream.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/large_schematic_page.h"
#include "document/headless_view.h"
#include "document/schematic_file.h"
#include "document/velmoranth_doc.h"
#include "platform/archive.h"
#include "platform/byte_stream.h"
#include "platform/compound_file.h"
#include "platform/recording_draw_context.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/builtin_fixture.h"

namespace {

constexpr int kPages = vel::bench::kLargeSchematicPages;
// What a user waits for with a schematic this large: a save under half a
// second, an open under one.
constexpr double kSaveGoalSeconds = 0.5;
constexpr double kOpenGoalSeconds = 1.0;

struct FileEnvironment {
  FileEnvironment() : previous(vel::InstallScreenContext(&screen)) { RegisterSchematicCoreClasses(); }
  ~FileEnvironment() { vel::InstallScreenContext(previous); }
  vel::RecordingDrawContext screen;
  vel::DrawContext* previous;
  vel::testing::ScopedBuiltinFixture builtins{vel::testing::BuiltinDrawings::Started};
  HeadlessSchematicTemplate schematicTemplate;
};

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

// Bytes the heap holds in use now (glibc's documented statistics).
double HeapBytesInUse() {
  const struct mallinfo2 info = mallinfo2();
  return double(info.uordblks) + double(info.hblkhd);
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::string ScratchFile() {
  return (std::filesystem::temp_directory_path() / "velmoranth-document-bench.qvs").string();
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
  {
    TCVelmoranthDoc* doc = BuildDocument(env.schematicTemplate);
    vel::WriteCompoundContents(path, StoreStream(*doc));
  }
  double container = 0;
  double archiveAndRebuild = 0;
  size_t bytes = 0;
  size_t objects = 0;
  double heapPerObject = 0;
  for (auto _ : state) {
    const double heapBefore = HeapBytesInUse();
    TCVelmoranthDoc* doc = env.schematicTemplate.MakeDocument();
    doc->DeleteAllManagers();
    doc->ResetForLoad();
    TCSchematicManager* first = doc->CreatePageManager();
    first->SetView(nullptr);
    {
      auto start = std::chrono::steady_clock::now();
      vel::MemoryStream stream(vel::ReadCompoundContents(path));
      container += Seconds(start);
      bytes = size_t(stream.BytesLeft());
      start = std::chrono::steady_clock::now();
      vel::Archive ar(stream, vel::Archive::Mode::Load);
      doc->Serialize(ar);
      archiveAndRebuild += Seconds(start);
    }
    objects = 0;
    for (const auto& manager : doc->GetManagers()) objects += manager->GetObjectCount();
    // What the opened pages keep, the file's bytes gone.
    heapPerObject = (HeapBytesInUse() - heapBefore) / double(std::max<size_t>(objects, 1));
  }
  const double n = double(state.iterations());
  state.SetBytesProcessed(int64_t(bytes) * state.iterations());
  state.counters["MB"] = double(bytes) / 1e6;
  state.counters["objects"] = double(objects);
  state.counters["heap KB/object"] = heapPerObject / 1024.0;
  state.counters["container s"] = container / n;
  state.counters["archive+rebuild s"] = archiveAndRebuild / n;
  state.counters["open s"] = (container + archiveAndRebuild) / n;
  state.counters["goal s"] = kOpenGoalSeconds;
  std::filesystem::remove(path);
}
BENCHMARK(BM_OpenSchematic)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
