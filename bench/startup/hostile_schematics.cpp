// The hostile-file memory benchmark's schematics, made and saved by the
// document core: `vel_hostile_schematics <folder>` writes each file twice,
// as a user's schematic ("plain_*.qvs") and with what a damaged or crafted
// file holds ("hostile_*.qvs"), the same parts in the same places:
// - resistors: 200 resistors (the hostile twin is the same file; what is
//   hostile for it is the settings file the benchmark writes);
// - zoom: 100 resistors, the hostile ones stored at zoom 30 with their
//   labels (a view shows at most a few times the plain size);
// - symbols: 300 resistors, each hostile one's symbol drawn with 60 lines
//   of 4,000 pixels, just under one symbol's bound and far past what the
//   file may hold together;
// - symbols_bound: as many such resistors as the file's bound on symbol
//   points lets load (the worst file that is not refused).
// `vel_hostile_schematics --opens <file>` answers whether the document core
// opens a file (0) or refuses it (3).

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "bench/page_grid.h"
#include "bench/startup/headless_document_core.h"
#include "document/headless_view.h"
#include "document/velmoranth_doc.h"
#include "schematic/schematic_manager.h"
#include "schematic/records/symbol_data.h"
#include "schematic/schematic_object.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kColumns = 20;
constexpr float kHostileZoom = 30.0f;
constexpr int kLongLines = 60;
constexpr int32_t kLongLineLength = 4000;

using PartChange = std::function<void(TCSchematicObject&)>;

void StoreAtZoom(TCSchematicObject& part) {
  part.zoom = kHostileZoom;
  for (TCGraphicBitMapVectorObject& label : part.labelObjects) label.zoom = kHostileZoom;
}

void DrawWithLongLines(TCSchematicObject& part) {
  part.record.symbol.lines.clear();
  for (int i = 0; i < kLongLines; ++i) {
    TCLineData line = TCLineData::Line({0, i}, {kLongLineLength, i});
    line.Rasterise();
    part.record.symbol.lines.push_back(line);
  }
}

// How many parts drawn with long lines the file's symbol bound takes.
int PartsWithinTheFileBound() {
  TCSchematicObject part;
  DrawWithLongLines(part);
  return int(TCSymbolData::kMaxFilePoints / TCSymbolData::TotalPoints(part.record.symbol.lines));
}

bool Opens(const std::string& path) {
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = schematicTemplate.OpenNewDocument();
  return doc != nullptr && doc->OnOpenDocument(path);
}

bool SaveResistors(const fs::path& path, int count, const PartChange& change) {
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = schematicTemplate.OpenNewDocument();
  if (doc == nullptr) return false;
  TCSchematicManager& page = *doc->GetManagers().front();
  const TCSchematicObjectData resistor = vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1");
  for (int i = 0; i < count; ++i) {
    auto part = std::make_unique<TCSchematicObject>();
    part->CreateFromRecord(nullptr, resistor, 1.0f);
    part->DrawWithParts(nullptr, (i % kColumns) * vel::bench::kCellWidth + 32,
                        (i / kColumns) * vel::bench::kCellHeight + 32, false);
    if (change) change(*part);
    page.AppendObject(std::move(part));
  }
  doc->SetModifiedFlag(true);
  return doc->DoSave(path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--opens") {
    const vel::bench::HeadlessDocumentCore core;
    return Opens(argv[2]) ? 0 : 3;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder> | --opens <file>\n", argv[0]);
    return 2;
  }
  const vel::bench::HeadlessDocumentCore core;
  const fs::path folder = argv[1];
  struct Pair {
    const char* name;
    int count;
    PartChange hostile;
  };
  const Pair pairs[] = {
      {"resistors", 200, nullptr},
      {"zoom", 100, StoreAtZoom},
      {"symbols", 300, DrawWithLongLines},
      {"symbols_bound", PartsWithinTheFileBound(), DrawWithLongLines},
  };
  bool saved = true;
  for (const Pair& pair : pairs) {
    const std::string name = pair.name;
    saved = saved && SaveResistors(folder / ("plain_" + name + ".qvs"), pair.count, nullptr) &&
            SaveResistors(folder / ("hostile_" + name + ".qvs"), pair.count, pair.hostile);
  }
  if (!saved) std::fprintf(stderr, "a schematic could not be saved in %s\n", argv[1]);
  return saved ? 0 : 1;
}
