/*
 * Passes library placements to the page's router, first refusing a missing symbol or one standing
 * for the page's own schematic file, and records requests to open documents.
 */
#include "libraries/headless_active_schematic.h"

#include "foundation/paths.h"
#include "platform/ui_services.h"
#include "schematic/page_edit_router.h"
#include "schematic/records/schematic_object_data.h"

namespace {

constexpr const char* kRecursiveSymbol = "Invalid recussive symbol";

}  // namespace

bool HeadlessActiveSchematic::PlaceLibrarySymbol(const TCSchematicObjectData* symbol, int builtinEntry) {
  // Entry 0 means the given symbol is placed; with another value, say 5, the symbol is ignored and
  // may be null.
  if (builtinEntry == 0 && symbol == nullptr) return false;
  // A block that stands for this schematic would hold itself.
  if (builtinEntry == 0 && !symbol->symbol.schematicPath.empty() && !documentPath_.empty() &&
      SamePath(symbol->symbol.schematicPath, documentPath_)) {
    vel::Ui().ShowMessage(kRecursiveSymbol, vel::MessageButtons::Ok, vel::MessageIcon::Warning);
    return false;
  }
  return router_.Place(builtinEntry, 0, builtinEntry == 0 ? symbol : nullptr);
}

bool HeadlessActiveSchematic::OpenDocumentFile(const std::string& path) {
  requestedFiles_.push_back(path);
  return false;
}
