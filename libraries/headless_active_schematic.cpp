#include "libraries/headless_active_schematic.h"

#include "schematic/page_edit_router.h"

bool HeadlessActiveSchematic::PlaceLibrarySymbol(const TCSchematicObjectData* symbol, int builtinEntry) {
  if (builtinEntry == 0 && symbol == nullptr) return false;
  return router_.Place(builtinEntry, 0, builtinEntry == 0 ? symbol : nullptr);
}

bool HeadlessActiveSchematic::OpenDocumentFile(const std::string& path) {
  requestedFiles_.push_back(path);
  return false;
}
