// The edit commands of a view carried out on every copy of its page: each
// view showing the page has its own manager, and all of them must stay
// equal, so every edit is replayed on each.

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "schematic/records/test_point_data.h"
#include "schematic/schematic_manager.h"

namespace {

constexpr int32_t kSelected = 1;

}  // namespace

std::vector<TCSchematicManager*> TCVelmoranthDoc::ManagersOfPage(int32_t pageNumber) const {
  std::vector<TCSchematicManager*> managers;
  for (TCVelmoranthViewPort* target : m_views) {
    TCSchematicManager* manager = target->GetManager();
    if (manager != nullptr && manager->GetPageNumber() == pageNumber) managers.push_back(manager);
  }
  return managers;
}

void TCVelmoranthDoc::SetModifiedFlag(bool modified) {
  const bool changed = m_modified != modified;
  m_modified = modified;
  if (changed) UpdateAllFrameTitles();
}

void TCVelmoranthDoc::UpdateAllFrameTitles() {
  for (TCVelmoranthViewPort* target : m_views) UpdateFrameTitle(target);
}

int32_t TCVelmoranthDoc::DeleteSelection(TCVelmoranthViewPort* view) {
  if (!IsOwnView(view) || view->GetManager() == nullptr) return view ? view->GetMode() : 0;
  const int32_t mode = view->GetMode();
  const int32_t pageId = view->GetPageId();
  Guarded(false, [&] {
    std::optional<TCTestPointData> probed;
    for (TCSchematicManager* manager : ManagersOfPage(view->GetManager()->GetPageNumber())) {
      manager->DeleteSelection(true);
      if (manager->Probe().value5 != 0) probed = manager->Probe();
    }
    if (probed) {
      if (TCVelmoranthDoc* root = GetRootDocument()) root->ShowProbedSignal(*probed);
    }
    for (TCVelmoranthViewPort* target : m_views) {
      if (TCSchematicManager* manager = target->GetManager()) manager->Probe().value5 = 0;
    }
    UpdateSubSchematicLinks();
    return true;
  });
  SetModeOfPage(pageId, mode);
  SetModifiedFlag();
  UpdateAllFrameTitles();
  return mode;
}

int32_t TCVelmoranthDoc::SelectAll(TCVelmoranthViewPort* view) {
  if (!IsOwnView(view) || view->GetManager() == nullptr) return view ? view->GetMode() : 0;
  const int32_t mode = view->GetMode();
  const bool done = Guarded(false, [&] {
    for (TCSchematicManager* manager : ManagersOfPage(view->GetManager()->GetPageNumber())) {
      manager->SelectAll();
    }
    return true;
  });
  const int32_t result = done ? kSelected : mode;
  SetModeOfPage(view->GetPageId(), result);
  return result;
}

void TCVelmoranthDoc::Undelete(TCVelmoranthViewPort* view) {
  if (!IsOwnView(view)) return;
  const int32_t pageId = view->GetPageId();
  bool restored = false;
  Guarded(false, [&] {
    // What the restored parts must not repeat: the document as it stands.
    std::unordered_set<std::string> taken = TakenDesignators();
    TCSchematicManager* first = nullptr;
    std::vector<const TCSchematicObject*> back;
    for (TCVelmoranthViewPort* target : m_views) {
      TCSchematicManager* manager = target->GetManager();
      if (manager == nullptr || target->GetPageId() != pageId) continue;
      restored = restored || manager->GetDeletedCount() > 0;
      std::vector<const TCSchematicObject*> put = manager->Undelete();
      if (first == nullptr) {
        first = manager;
        back = std::move(put);
      }
    }
    // A designator drawn again while the part was deleted stays with the
    // part that carries it now. A restored wire makes the page tidy its
    // wires, which moves objects: the restored parts are found by address.
    if (restored && first != nullptr) {
      std::vector<size_t> indexes;
      for (const TCSchematicObject* object : back) {
        const int32_t index = first->IndexOfObject(object);
        if (index >= 0) indexes.push_back(size_t(index));
      }
      GiveFreshDesignators(*first, indexes, taken, false);
    }
    return true;
  });
  if (!restored) return;
  SetModifiedFlag();
  UpdateAllFrameTitles();
}

bool TCVelmoranthDoc::CanUndelete(const TCVelmoranthViewPort* view) const {
  const TCSchematicManager* manager = view != nullptr ? view->GetManager() : nullptr;
  return manager != nullptr && manager->GetDeletedCount() > 0;
}

void TCVelmoranthDoc::EditEveryCopy(TCVelmoranthViewPort* view,
                                    void (TCSchematicManager::*edit)()) {
  if (!IsOwnView(view) || view->GetManager() == nullptr) return;
  const bool done = Guarded(false, [&] {
    for (TCSchematicManager* manager : ManagersOfPage(view->GetManager()->GetPageNumber())) {
      (manager->*edit)();
    }
    return true;
  });
  if (!done) return;
  SetModifiedFlag();
  UpdateAllFrameTitles();
}

void TCVelmoranthDoc::RotateSelection(TCVelmoranthViewPort* view) {
  EditEveryCopy(view, &TCSchematicManager::RotateSelection);
}

void TCVelmoranthDoc::MirrorSelection(TCVelmoranthViewPort* view) {
  EditEveryCopy(view, &TCSchematicManager::MirrorSelection);
}

void TCVelmoranthDoc::FlipSelection(TCVelmoranthViewPort* view) {
  EditEveryCopy(view, &TCSchematicManager::FlipSelection);
}
