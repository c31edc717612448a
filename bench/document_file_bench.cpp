// Saving and opening a schematic of 50 pages and 20,000 objects
// (components and wires by turns) through its compound file. Each side is
// split into its parts: the document's archive, the object rebuild that
// loading does inside the page records, the container, and for the open
// the first page drawn as the program's view draws it (a QPainter on a
// view-sized image), so that the open compares with the program's open to
// its first drawn page. Texts are measured by Qt, as in the program.
// Bytes per second count the "Contents" stream.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/gui_application.h"
#include "bench/large_schematic_page.h"
#include "bench/qt_page_canvas.h"
#include "document/headless_view.h"
#include "document/schematic_file.h"
#include "document/velmoranth_doc.h"
#include "platform/archive.h"
#include "platform/byte_stream.h"
#include "platform/compound_file.h"
#include "platform/qt/qt_draw_context.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/page_drawing_support.h"

namespace {

constexpr int kPages = vel::bench::kLargeSchematicPages;
// What a user waits for with a schematic this large: a save under half a
// second, an open under one.
constexpr double kSaveGoalSeconds = 0.5;
constexpr double kOpenGoalSeconds = 1.0;
// The program's schematic view on a large screen.
constexpr int32_t kViewWidth = 1600;
constexpr int32_t kViewHeight = 1000;

std::unique_ptr<vel::QtDrawContext> QtScreen() {
  vel::bench::EnsureGuiApplication();
  return vel::QtDrawContext::ForMeasuring();
}

struct FileEnvironment {
  FileEnvironment() : previous(vel::InstallScreenContext(screen.get())) { RegisterSchematicCoreClasses(); }
  ~FileEnvironment() { vel::InstallScreenContext(previous); }
  std::unique_ptr<vel::QtDrawContext> screen = QtScreen();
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
  TCSchematicFile file;
  double read = 0;
  double firstPage = 0;
  double close = 0;
  size_t objects = 0;
  double newPages = 0;
  for (auto _ : state) {
    const double pagesBefore = PagesFaulted();
    TCVelmoranthDoc* doc = env.schematicTemplate.MakeDocument();
    doc->DeleteAllManagers();
    doc->ResetForLoad();
    TCSchematicManager* first = doc->CreatePageManager();
    first->SetView(nullptr);
    {
      // The program's own read: the container's stream taken from the file
      // by the archive as it rebuilds the pages.
      const auto start = std::chrono::steady_clock::now();
      file.OpenDocumentFile(*doc, path);
      read += Seconds(start);
    }
    objects = 0;
    for (const auto& manager : doc->GetManagers()) objects += manager->GetObjectCount();
    {
      // The first page as the program's view shows it once the file is read.
      vel::testing::RecordingPageView view;
      vel::bench::QtPageCanvas canvas(kViewWidth, kViewHeight);
      view.clip = vel::Rect(0, 0, kViewWidth, kViewHeight);
      TCSchematicManager& page = *doc->GetManagers().front();
      const auto start = std::chrono::steady_clock::now();
      view.Show(page);
      page.SetPageCanvas(&canvas);
      page.Redraw();
      firstPage += Seconds(start);
      page.SetPageCanvas(nullptr);
      page.SetView(nullptr);
    }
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
