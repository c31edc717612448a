// The start-up benchmark's large schematic, made and saved by the document
// core: `vel_large_schematic <file>` writes 50 pages of 400 objects each
// (20,000 in all), components and wires by turns, laid out as the save and
// open benchmark lays them out. The program opened on it shows what the end
// of a session with a large schematic costs.

#include <cstdio>
#include <memory>
#include <string>

#include "bench/page_grid.h"
#include "document/headless_view.h"
#include "document/schematic_file.h"
#include "document/velmoranth_doc.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/schematic/builtin_fixture.h"

namespace {

constexpr int kPages = 50;
constexpr int kObjectsPerPage = 400;
constexpr int32_t kColumns = 20;

void FillPage(TCSchematicManager& page) {
  using vel::bench::kCellHeight;
  using vel::bench::kCellWidth;
  const TCSchematicObjectData resistor = vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1");
  const TCSchematicObjectData capacitor = vel::testing::PlacedRecord(vel::testing::kCapacitorEntry, "C1");
  for (int i = 0; i < kObjectsPerPage / 2; ++i) {
    const int32_t x = (i % kColumns) * kCellWidth + 32;
    const int32_t y = (i / kColumns) * kCellHeight + 32;
    auto part = std::make_unique<TCSchematicObject>();
    part->CreateFromRecord(nullptr, i % 2 == 0 ? resistor : capacitor, 1.0f);
    if (i % 4 == 3) part->Rotate();
    part->DrawWithParts(nullptr, x, y, false);
    page.AppendObject(std::move(part));
    auto wire = std::make_unique<TCSchematicObject>();
    wire->BeginWire(nullptr, vel::Point(x - 32, y + 32), 1.0f);
    wire->EndWire(nullptr, vel::Point(x, y + 32), false);
    wire->Deselect();
    page.AppendObject(std::move(wire));
  }
}

bool MakeLargeSchematic(const std::string& path) {
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = schematicTemplate.OpenNewDocument();
  if (doc == nullptr) return false;
  FillPage(*doc->GetManagers().front());
  for (int page = 1; page < kPages; ++page) {
    TCSchematicManager* manager = doc->CreatePageManager();
    manager->SetPageNumber(page);
    FillPage(*manager);
  }
  doc->SetModifiedFlag(true);
  return doc->DoSave(path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <file>\n", argv[0]);
    return 2;
  }
  RegisterSchematicCoreClasses();
  GetVelmoranthGlobalData().AnalysisSetup.SpiceOptions.BuildDefaultOptions();
  vel::testing::ScopedBuiltinFixture builtins(vel::testing::BuiltinDrawings::Started);
  TCSchematicFile file;
  InstallSchematicFileSteps(&file);
  const bool saved = MakeLargeSchematic(argv[1]);
  InstallSchematicFileSteps(nullptr);
  if (!saved) std::fprintf(stderr, "the schematic could not be saved to %s\n", argv[1]);
  return saved ? 0 : 1;
}
