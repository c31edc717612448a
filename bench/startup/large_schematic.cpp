// The start-up benchmark's large schematic, made and saved by the document
// core: `vel_large_schematic <file>` writes 50 pages of 400 objects each
// (20,000 in all), components and wires by turns, laid out as the save and
// open benchmark lays them out. The program opened on it shows what the end
// of a session with a large schematic costs.

#include <cstdio>
#include <memory>
#include <string>

#include "bench/large_schematic_page.h"
#include "bench/startup/headless_document_core.h"
#include "document/headless_view.h"
#include "document/velmoranth_doc.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"

namespace {

constexpr int kPages = vel::bench::kLargeSchematicPages;

bool MakeLargeSchematic(const std::string& path) {
  HeadlessSchematicTemplate schematicTemplate;
  TCVelmoranthDoc* doc = schematicTemplate.OpenNewDocument();
  if (doc == nullptr) return false;
  vel::bench::FillLargeSchematicPage(*doc->GetManagers().front());
  for (int page = 1; page < kPages; ++page) {
    TCSchematicManager* manager = doc->CreatePageManager();
    manager->SetPageNumber(page);
    vel::bench::FillLargeSchematicPage(*manager);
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
  const vel::bench::HeadlessDocumentCore core;
  const bool saved = MakeLargeSchematic(argv[1]);
  if (!saved) std::fprintf(stderr, "the schematic could not be saved to %s\n", argv[1]);
  return saved ? 0 : 1;
}
