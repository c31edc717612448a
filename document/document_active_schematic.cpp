/*
 * Carries library requests to the focused schematic view and its document, both looked up anew on
 * each call. File opening goes to the function given at construction.
 */
#include "document/document_active_schematic.h"

#include "document/active_schematic.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "schematic/schematic_manager.h"

namespace {

constexpr int32_t kPlacing = 4;

}  // namespace

bool TCDocumentActiveSchematic::HasActiveSchematic() const {
  TCVelmoranthDoc* doc = GetActiveSchematicDocument();
  TCVelmoranthViewPort* view = GetActiveSchematicView();
  // Document and view are fetched separately, so they must also belong together.
  return doc != nullptr && view != nullptr && view->GetDocument() == doc && view->HasWindow();
}

bool TCDocumentActiveSchematic::PlaceLibrarySymbol(const TCSchematicObjectData* symbol,
                                                   int builtinEntry) {
  // Entry 0 means the symbol is placed and must be given; a positive entry may come with a null
  // symbol.
  if (!HasActiveSchematic() || builtinEntry < 0 || (builtinEntry == 0 && symbol == nullptr)) {
    return false;
  }
  TCVelmoranthViewPort* view = GetActiveSchematicView();
  TCSchematicManager* page = view->GetManager();
  if (page == nullptr) return false;
  GetActiveSchematicDocument()->PlaceLibraryRecord(view, symbol, builtinEntry);
  // The view's manager may have been replaced meanwhile; ask the view again.
  page = view->GetManager();
  // Success is read from the view's state afterwards: placing mode and a current object on the
  // page.
  return view->GetMode() == kPlacing && page != nullptr && page->GetCurrentObject() != nullptr;
}

bool TCDocumentActiveSchematic::OpenDocumentFile(const std::string& path) {
  return opener_ ? opener_(path) : false;
}
