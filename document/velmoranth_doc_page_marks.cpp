// The page marks that tell a run whether the graphs of the first page were
// dragged about since they were last fitted.

#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "schematic/schematic_manager.h"

namespace {

const TCSchematicManager* PageOf(const TCVelmoranthViewPort* view) {
  return view != nullptr ? view->GetManager() : nullptr;
}

}  // namespace

bool TCVelmoranthDoc::IsPageMarked() const {
  const TCSchematicManager* firstPage = PageOf(GetFirstView());
  if (firstPage == nullptr) return false;
  for (const TCVelmoranthViewPort* view : m_views) {
    const TCSchematicManager* page = PageOf(view);
    if (page != nullptr && page->GetPageNumber() == firstPage->GetPageNumber() && page->GetObjectsMoved()) {
      return true;
    }
  }
  return false;
}

void TCVelmoranthDoc::ClearPageMarks(const TCVelmoranthViewPort* view) {
  const TCSchematicManager* shown = PageOf(view);
  if (shown == nullptr) return;
  const int32_t pageNumber = shown->GetPageNumber();
  for (TCVelmoranthViewPort* other : m_views) {
    TCSchematicManager* page = other->GetManager();
    if (page == nullptr || page->GetPageNumber() != pageNumber) continue;
    page->ClearActiveGraphSignals(true);
    page->ClearObjectsMoved();
  }
}
