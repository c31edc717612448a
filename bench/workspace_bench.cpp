// The project workspace: a schematic whose workspace lists 500 closed
// entries opened beside the same schematic opened with no workspace file
// (goal: at most 1.1 times: reading the list costs an open nothing of
// note), and SaveProjectWorkspace of those entries beside writing the same
// bytes with a plain loop and one WriteTextFileSafely (goal: at most 2
// times). One run; the ratios are printed beside their goals.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "document/document_links.h"
#include "document/document_windows_list_file.h"
#include "document/headless_view.h"
#include "document/schematic_file.h"
#include "document/velmoranth_doc.h"
#include "platform/text_file_write.h"
#include "schematic/schematic_manager.h"
#include "tests/schematic/builtin_fixture.h"

#include <unistd.h>

// Its own namespace: the benchmarks are built as one unit.
namespace workspace_bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using List = TCDocumentWindowsList;

constexpr int kEntries = 500;
constexpr int kOpens = 40;
constexpr int kSaves = 15;
constexpr double kGoalOpenRatio = 1.1;
constexpr double kGoalSaveRatio = 2.0;

template <class Work>
double Milliseconds(Work work) {
  const Clock::time_point start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class Folder {
 public:
  Folder() : path_(fs::temp_directory_path() / ("vel-workspace-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(path_);
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The list's bytes as a plain loop lays them out.
void PutInt(std::string& out, int32_t value) {
  char bytes[4];
  std::memcpy(bytes, &value, 4);
  out.append(bytes, 4);
}

void PutString(std::string& out, const std::string& text) {
  // Every text here is shorter than 255 bytes: one length byte.
  out.push_back(char(uint8_t(text.size())));
  out += text;
}

std::string PlainBytes(const std::vector<List::Entry>& entries) {
  std::string out;
  PutInt(out, 0);
  for (int i = 0; i < 3; ++i) PutString(out, "");
  PutInt(out, int32_t(entries.size()));
  for (const List::Entry& entry : entries) {
    PutString(out, entry.path);
    PutInt(out, entry.kind);
    PutInt(out, entry.open ? 1 : 0);
    PutInt(out, entry.placementValid ? 1 : 0);
    PutInt(out, 0);
    PutString(out, entry.instanceId);
    PutInt(out, entry.kind);
    const vel::WindowPlacement& p = entry.placement;
    for (int32_t value : {int32_t(p.length), int32_t(p.flags), int32_t(p.showCommand), p.minPosition.x,
                          p.minPosition.y, p.maxPosition.x, p.maxPosition.y, p.normalPosition.left,
                          p.normalPosition.top, p.normalPosition.right, p.normalPosition.bottom}) {
      PutInt(out, value);
    }
    PutInt(out, int32_t(entry.instanceIds.size()));
    for (const std::string& id : entry.instanceIds) PutString(out, id);
  }
  return out;
}

// The smallest time of `count` runs of `work`.
template <class Work>
double Best(int count, Work work) {
  double best = 1e300;
  for (int i = 0; i < count; ++i) best = std::min(best, work());
  return best;
}

void BM_Workspace(benchmark::State& state) {
  vel::testing::ScopedBuiltinFixture builtins(vel::testing::BuiltinDrawings::Started);
  TCSchematicFile file;
  TCSchematicFileSteps* previous = InstallSchematicFileSteps(&file);
  Folder folder;
  HeadlessSchematicTemplate schematicTemplate;
  const std::string path = folder.File("amp.qvs");
  {
    TCVelmoranthDoc* doc = schematicTemplate.OpenNewDocument();
    for (int i = 0; i < 20; ++i) {
      TCSchematicObjectData part = vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1");
      part.LabelAt(3).text = "R" + std::to_string(i + 1);
      doc->GetFirstView()->GetManager()->AddObjectCopy(part);
    }
    doc->DoSave(path);
    // The workspace: the schematic's own entries and 500 closed notes,
    // each once placed.
    for (int i = 0; i < kEntries; ++i) {
      doc->WindowsList().AddOrUpdateEntry(folder.File("closed" + std::to_string(i) + ".txt"), List::kPlainText,
                                          doc, {}, "");
      List::Entry& entry = doc->WindowsList().MutableEntries().back();
      entry.placementValid = true;
      entry.placement.normalPosition = {i, i, i + 400, i + 300};
    }
    doc->OnCloseDocument();
  }
  const std::string workspace = folder.File("ampProjectWorkspace.jws");
  const std::string kept = ReadAll(workspace);
  auto openOnce = [&](bool withWorkspace) {
    std::error_code ignored;
    if (withWorkspace) {
      vel::WriteTextFileSafely(workspace, kept, vel::FileOutStream::Durability::kReplaceable);
    } else {
      fs::remove(workspace, ignored);
    }
    TCVelmoranthDoc* doc = nullptr;
    const double ms = Milliseconds([&] { doc = schematicTemplate.OpenDocumentFile(path); });
    const size_t entries = doc != nullptr ? doc->WindowsList().Entries().size() : 0;
    if (doc != nullptr) doc->OnCloseDocument();
    return std::pair(ms, entries);
  };
  if (openOnce(true).second < size_t(kEntries) || openOnce(false).second >= size_t(kEntries)) {
    state.SkipWithError("the workspace was not read as written");
    InstallSchematicFileSteps(previous);
    return;
  }
  for (auto _ : state) {
    // Taken in turns, so that both see the machine as busy as the other.
    double bare = 1e300;
    double listed = 1e300;
    for (int i = 0; i < kOpens; ++i) {
      bare = std::min(bare, openOnce(false).first);
      listed = std::min(listed, openOnce(true).first);
    }
    // The save of the list of an open schematic beside the plain write.
    vel::WriteTextFileSafely(workspace, kept, vel::FileOutStream::Durability::kReplaceable);
    TCVelmoranthDoc* doc = schematicTemplate.OpenDocumentFile(path);
    const std::string plainFile = folder.File("plain.jws");
    const double save = Best(kSaves, [&] { return Milliseconds([&] { doc->SaveProjectWorkspace(); }); });
    const double plain = Best(kSaves, [&] {
      return Milliseconds([&] { vel::WriteTextFileSafely(plainFile, PlainBytes(doc->WindowsList().Entries())); });
    });
    if (ReadAll(plainFile) != ReadAll(workspace)) {
      state.SkipWithError("the plain loop wrote other bytes than the workspace");
    }
    state.counters["entries"] = double(doc->WindowsList().Entries().size());
    doc->OnCloseDocument();
    state.counters["open_bare_ms"] = bare;
    state.counters["open_listed_ms"] = listed;
    state.counters["open_ratio"] = listed / bare;
    state.counters["goal_open_ratio"] = kGoalOpenRatio;
    state.counters["save_ms"] = save;
    state.counters["plain_write_ms"] = plain;
    state.counters["save_ratio"] = save / plain;
    state.counters["goal_save_ratio"] = kGoalSaveRatio;
  }
  InstallSchematicFileSteps(previous);
}
BENCHMARK(BM_Workspace)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace workspace_bench
