/*
 * Finds and clears the moved-objects mark by page number rather than by manager, because several
 * views, each with its own manager, can show the same page. Views without a manager are skipped.
 */
#include "document/page_marks.h"

#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "schematic/schematic_manager.h"

namespace vel {
namespace {

const TCSchematicManager* PageOf(const TCVelmoranthViewPort* view) {
  return view != nullptr ? view->GetManager() : nullptr;
}

}  // namespace

bool IsPageMarked(const TCVelmoranthDoc& doc) {
  const TCSchematicManager* firstPage = PageOf(doc.GetFirstView());
  if (firstPage == nullptr) return false;
  for (const TCVelmoranthViewPort* view : doc.GetViews()) {
    const TCSchematicManager* page = PageOf(view);
    // Any view of the first view's page may carry the mark, not just the first view itself.
    if (page != nullptr && page->GetPageNumber() == firstPage->GetPageNumber() && page->GetObjectsMoved()) {
      return true;
    }
  }
  return false;
}

void ClearPageMarks(TCVelmoranthDoc& doc, const TCVelmoranthViewPort* view) {
  const TCSchematicManager* shown = PageOf(view);
  if (shown == nullptr) return;
  // Read once up front, so the loop compares against a fixed number while it changes the managers.
  const int32_t pageNumber = shown->GetPageNumber();
  for (TCVelmoranthViewPort* other : doc.GetViews()) {
    TCSchematicManager* page = other->GetManager();
    if (page == nullptr || page->GetPageNumber() != pageNumber) continue;
    page->ClearActiveGraphSignals(true);
    page->ClearObjectsMoved();
  }
}

}  // namespace vel
