// The windows-list entries of a schematic's block schematics made again:
// 2,000 blocks on 20 files over 50 pages beside 200 blocks (goal: at most
// 15 times the time, so the work grows with the blocks and not with their
// square), and one resistor placed on the 2,000-block schematic, a
// placement that brings the block links up to date, beside the same
// placement on a schematic without blocks, its 50 pages empty (goal: at
// most 1.5 times: the links cost a placement nothing of note). The same
// placement among 2,000 plain resistors is printed beside them, to tell
// the cost of the blocks from that of the parts. One run; the ratios are
// printed beside their goals.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/headless_view.h"
#include "document/velmoranth_doc.h"
#include "schematic/schematic_manager.h"
#include "tests/schematic/builtin_fixture.h"

#include <unistd.h>

// Its own namespace: the benchmarks are built as one unit.
namespace hierarchy_links_bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kPages = 50;
constexpr int kFiles = 20;
constexpr double kGoalLinksRatio = 15.0;
constexpr double kGoalPlacementRatio = 1.5;
constexpr int kPlacements = 40;

template <class Work>
double Milliseconds(Work work) {
  const Clock::time_point start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A folder of `kFiles` (empty) schematic files the blocks name.
class BlockFiles {
 public:
  BlockFiles() : folder_(fs::temp_directory_path() / ("vel-hierarchy-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(folder_);
    for (int i = 0; i < kFiles; ++i) {
      paths_.push_back((folder_ / ("block" + std::to_string(i) + ".qvs")).string());
      std::ofstream(paths_.back()) << "";
    }
  }
  ~BlockFiles() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  BlockFiles(const BlockFiles&) = delete;
  BlockFiles& operator=(const BlockFiles&) = delete;
  const std::string& Path(int i) const { return paths_[size_t(i % kFiles)]; }

 private:
  fs::path folder_;
  std::vector<std::string> paths_;
};

// A schematic of `kPages` pages holding `parts` parts between them, each
// a block on one of the files by turns, or with `plain` a resistor.
TCVelmoranthDoc* BuildSchematic(HeadlessSchematicTemplate& schematicTemplate, const BlockFiles& files, int parts,
                                bool plain = false) {
  TCVelmoranthDoc* doc = schematicTemplate.OpenNewDocument();
  std::vector<TCVelmoranthViewPort*> views{doc->GetFirstView()};
  for (int page = 1; page < kPages; ++page) views.push_back(doc->OnNewPage(views.front()));
  TCSchematicObjectData block = vel::testing::PlacedRecord(vel::testing::kResistorEntry, "X1");
  if (!plain) block.modelKind = TCSchematicObjectData::kSchematicModel;
  for (int i = 0; i < parts; ++i) {
    if (!plain) block.symbol.schematicPath = files.Path(i);
    block.LabelAt(3).text = "X" + std::to_string(i + 1);
    views[size_t(i % kPages)]->GetManager()->AddObjectCopy(block);
  }
  return doc;
}

// The time of `kPlacements` resistors placed and dropped again with Esc.
double PlacementTime(TCVelmoranthDoc& doc) {
  TCVelmoranthViewPort* view = doc.GetFirstView();
  return Milliseconds([&] {
    for (int i = 0; i < kPlacements; ++i) {
      view->SetMode(doc.PlaceObject(view, view->GetPageId(), 400, 300, vel::testing::kResistorEntry, 0));
      view->SetMode(doc.RouteCancel(view));
    }
  });
}

// Whether one placement on `doc` made its block links again: the
// entries are dropped first, so only the placement's refresh brings them
// back. A placement that skipped the refresh would time something else.
bool PlacementRefreshesLinks(TCVelmoranthDoc& doc) {
  doc.WindowsList().RemoveSchematicEntries(false);
  TCVelmoranthViewPort* view = doc.GetFirstView();
  view->SetMode(doc.PlaceObject(view, view->GetPageId(), 400, 300, vel::testing::kResistorEntry, 0));
  view->SetMode(doc.RouteCancel(view));
  size_t links = 0;
  for (const TCDocumentWindowsList::Entry& entry : doc.WindowsList().Entries()) {
    links += entry.kind == TCDocumentWindowsList::kSubSchematic;
  }
  return links == size_t(kFiles);
}

void BM_HierarchyLinks(benchmark::State& state) {
  vel::testing::ScopedBuiltinFixture builtins(vel::testing::BuiltinDrawings::Started);
  BlockFiles files;
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* small = BuildSchematic(schematicTemplate, files, 200);
  TCVelmoranthDoc* large = BuildSchematic(schematicTemplate, files, 2000);
  TCVelmoranthDoc* empty = BuildSchematic(schematicTemplate, files, 0);
  TCVelmoranthDoc* plain = BuildSchematic(schematicTemplate, files, 2000, true);
  if (!PlacementRefreshesLinks(*large)) {
    state.SkipWithError("placing a resistor did not bring the block links up to date");
    return;
  }
  for (auto _ : state) {
    const double smallLinks = Milliseconds([&] { small->UpdateSubSchematicLinks(true); });
    const double largeLinks = Milliseconds([&] { large->UpdateSubSchematicLinks(true); });
    const double emptyPlacing = PlacementTime(*empty);
    const double plainPlacing = PlacementTime(*plain);
    const double largePlacing = PlacementTime(*large);
    state.counters["links_200_ms"] = smallLinks;
    state.counters["links_2000_ms"] = largeLinks;
    state.counters["links_ratio"] = largeLinks / smallLinks;
    state.counters["goal_links_ratio"] = kGoalLinksRatio;
    state.counters["place_empty_ms"] = emptyPlacing / kPlacements;
    state.counters["place_plain_ms"] = plainPlacing / kPlacements;
    state.counters["place_blocks_ms"] = largePlacing / kPlacements;
    state.counters["place_ratio"] = largePlacing / emptyPlacing;
    state.counters["goal_place_ratio"] = kGoalPlacementRatio;
    state.counters["place_ratio_vs_plain"] = largePlacing / plainPlacing;
  }
  state.counters["entries"] = double(large->WindowsList().Entries().size());
}
BENCHMARK(BM_HierarchyLinks)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hierarchy_links_bench
