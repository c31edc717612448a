// The edit commands of a view carried out on every copy of its page: each
// view showing the page has its own manager, and all of them must stay
// equal, so every edit is replayed on each.

#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "schematic/records/test_point_data.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"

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
  if (modified) ++m_editCount;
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

namespace {

constexpr int32_t kPlacingMode = 4;

// A part floating while it is placed turns about its centre, where the
// pointer holds it: kept at its corner, a turn that swaps its sides would
// leave it hanging off the pointer. `turn` turns the selection of every
// page copy; each floating part is then put back on its old centre, and
// the pointer holds it by its new one.
void TurnAboutCentres(const std::vector<TCSchematicManager*>& floatingIn,
                      const std::function<void()>& turn) {
  struct Held {
    TCSchematicManager* manager;
    int32_t index;
    vel::Point centre;
  };
  std::vector<Held> held;
  for (TCSchematicManager* manager : floatingIn) {
    for (size_t i = 0; i < manager->GetObjectCount(); ++i) {
      const TCSchematicObject& object = manager->GetObjectAt(i);
      if (!object.IsSelected()) continue;
      const vel::Point at = object.GetScreenPosition();
      held.push_back({manager, int32_t(i), at + object.halfSize});
    }
  }
  turn();
  for (const Held& part : held) {
    if (size_t(part.index) >= part.manager->GetObjectCount()) continue;
    const bool hidden = part.manager->GetObjectAt(size_t(part.index)).LabelsHidden();
    part.manager->DrawObjectAt(part.index, part.centre, hidden);
  }
  for (TCSchematicManager* manager : floatingIn) manager->Redraw();
}

// The copies of the page a view places a part on; none when it places
// nothing (or is not the document's own view).
std::vector<TCSchematicManager*> PagesPlacingIn(
    const TCVelmoranthViewPort* view, bool ownView,
    const std::function<std::vector<TCSchematicManager*>(int32_t)>& copiesOfPage) {
  if (view == nullptr || !ownView || view->GetMode() != kPlacingMode ||
      view->GetManager() == nullptr) {
    return {};
  }
  return copiesOfPage(view->GetManager()->GetPageNumber());
}

}  // namespace

void TCVelmoranthDoc::RotateSelection(TCVelmoranthViewPort* view) {
  TurnAboutCentres(
      PagesPlacingIn(view, IsOwnView(view), [this](int32_t page) { return ManagersOfPage(page); }),
      [&] { EditEveryCopy(view, &TCSchematicManager::RotateSelection); });
}

void TCVelmoranthDoc::MirrorSelection(TCVelmoranthViewPort* view) {
  TurnAboutCentres(
      PagesPlacingIn(view, IsOwnView(view), [this](int32_t page) { return ManagersOfPage(page); }),
      [&] { EditEveryCopy(view, &TCSchematicManager::MirrorSelection); });
}

void TCVelmoranthDoc::FlipSelection(TCVelmoranthViewPort* view) {
  TurnAboutCentres(
      PagesPlacingIn(view, IsOwnView(view), [this](int32_t page) { return ManagersOfPage(page); }),
      [&] { EditEveryCopy(view, &TCSchematicManager::FlipSelection); });
}
