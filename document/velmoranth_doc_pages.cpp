// Pages and their page managers: every view shows one page through a
// manager of its own, and a page whose last view closed keeps a manager
// without one so that it is still saved.

#include <algorithm>
#include <set>
#include <unordered_set>
#include <string>

#include "dialogs/sheets/open_schematic_page_dialog.h"
#include "document/document_strings.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "platform/ui_services.h"
#include "schematic/schematic_manager.h"

// Returns a raw pointer taken before ownership moves into m_managers, so the document owns the
// result and callers must not delete it. The new manager has no view and no page number set here;
// the page commands supply both afterwards.
TCSchematicManager* TCVelmoranthDoc::CreatePageManager() {
  auto manager = std::make_unique<TCSchematicManager>();
  // Managers made here point at the one run record inside m_data instead of holding a copy, so
  // they see the same runs.
  manager->SetRunData(&m_data.m_runs);
  TCSchematicManager* made = manager.get();
  AddPageManager(std::move(manager));
  return made;
}

// A null pointer is dropped, because the loops over m_managers dereference its entries without a
// check.
void TCVelmoranthDoc::AddPageManager(std::unique_ptr<TCSchematicManager> manager) {
  if (manager) m_managers.push_back(std::move(manager));
}

void TCVelmoranthDoc::DeleteAllManagers() {
  // Views keep no pointer to a manager that is about to go.
  for (TCVelmoranthViewPort* view : m_views) view->SetManager(nullptr);
  // m_pages holds borrowed pointers into m_managers, so it is emptied before the owners are
  // destroyed.
  m_pages.clear();
  m_managers.clear();
}

// Destroys a manager after dropping the pointers that the views and m_pages hold to it. A pointer
// not found in the list is ignored. After a successful call the caller's own pointer dangles.
void TCVelmoranthDoc::RemovePageManager(TCSchematicManager* manager) {
  auto found = std::find_if(m_managers.begin(), m_managers.end(),
                            [&](const auto& listed) { return listed.get() == manager; });
  if (found == m_managers.end()) return;
  for (TCVelmoranthViewPort* view : m_views) {
    if (view->GetManager() == manager) view->SetManager(nullptr);
  }
  // The page loses its entry here even when another copy of it remains in m_managers;
  // RebuildPageList picks that copy as the new entry.
  std::erase(m_pages, manager);
  m_managers.erase(found);
}

// Searches by the manager's link back to its view, not by view->GetManager(). This lets RedrawPage
// recover the manager of a view whose own pointer is null.
TCSchematicManager* TCVelmoranthDoc::FindManagerOfView(const TCVelmoranthViewPort* view) const {
  if (view == nullptr) return nullptr;
  for (const auto& manager : m_managers) {
    if (manager->GetView() == view) return manager.get();
  }
  return nullptr;
}

bool TCVelmoranthDoc::IsLastViewOfPage(const TCSchematicManager* manager) const {
  if (manager == nullptr) return true;
  const int32_t page = manager->GetPageNumber();
  const auto count = std::count_if(m_managers.begin(), m_managers.end(), [&](const auto& listed) {
    return listed->GetPageNumber() == page;
  });
  // The count includes the manager itself and managers without a view. Two managers on page 3 give
  // 2, so neither is the last; a single one gives 1.
  return count <= 1;
}

// Puts the first manager that has a view in slot 0 by a swap, not a shift: with only C viewed, A,
// B, C becomes C, B, A. If no manager has a view, the order stays. The order matters because
// RebuildPageList takes the first manager it meets for a page.
void TCVelmoranthDoc::MoveViewedManagerFirst() {
  for (size_t i = 0; i < m_managers.size(); ++i) {
    if (m_managers[i]->GetView() != nullptr) {
      std::swap(m_managers[0], m_managers[i]);
      return;
    }
  }
}

void TCVelmoranthDoc::OnViewDestroyed(TCVelmoranthViewPort* view, TCSchematicManager* manager) {
  if (manager == nullptr) return;
  // Only a manager this document still owns is touched: a view may name
  // one that a page command has already removed.
  const bool listed = std::any_of(m_managers.begin(), m_managers.end(),
                                  [&](const auto& owned) { return owned.get() == manager; });
  if (!listed) return;
  if (view != nullptr) view->SetManager(nullptr);
  // The page's sole manager stays with its view link cleared, so OnOpenPage can show the page
  // again through ShowPageInNewView. When another manager carries the same page number, this one
  // is surplus and is destroyed.
  if (IsLastViewOfPage(manager)) {
    manager->SetView(nullptr);
  } else {
    RemovePageManager(manager);
  }
}

// Keeps one manager per page number, the earliest in m_managers: managers on pages 1, 2, 1 leave
// the first two. The pointers are borrowed, so the list must be rebuilt after managers are added
// or change page number.
void TCVelmoranthDoc::RebuildPageList() {
  m_pages.clear();
  std::set<int32_t> seen;
  for (const auto& manager : m_managers) {
    if (seen.insert(manager->GetPageNumber()).second) m_pages.push_back(manager.get());
  }
}

// Uses m_pages as it stands, so the list must be current. The listed manager of a page is the
// source, and the page held by other viewed managers with that number is replaced by its content.
void TCVelmoranthDoc::SyncViewsOfSamePage() {
  for (TCSchematicManager* source : m_pages) {
    for (TCVelmoranthViewPort* view : m_views) {
      TCSchematicManager* manager = view->GetManager();
      if (manager == nullptr) continue;
      if (manager == source) {
        manager->Redraw();
      } else if (manager->GetPageNumber() == source->GetPageNumber()) {
        manager->SetView(view);
        manager->CopyPageFrom(*source);
        manager->Redraw();
      }
    }
  }
}

// Reaches one manager per page through m_pages, so further copies of a page are not cleared here.
// RenumberWires walks m_managers instead to reach them.
void TCVelmoranthDoc::ClearAllWireNetNames(TCVelmoranthViewPort* /*view*/) {
  RebuildPageList();
  for (TCSchematicManager* page : m_pages) page->ClearWireNetNames();
}

void TCVelmoranthDoc::RedrawPage(TCVelmoranthViewPort* view, TCSchematicManager* manager) {
  if (view == nullptr) return;
  if (manager == nullptr) {
    manager = FindManagerOfView(view);
    if (manager == nullptr) return;
    view->SetManager(manager);
  }
  if (m_restorePending) {
    // Cleared before the placement calls, so a redraw they set off does not enter this block again
    // and the stored placement is applied once.
    m_restorePending = false;
    // A sub-schematic's frame stays where its parent put it.
    if (!m_parentLinked) {
      view->SetFramePlacement(m_firstPagePlacement);
      view->SetZoomedScrollSizes(manager->GetZoom());
      view->ScrollToPosition(manager->GetScrollPosition());
    }
    UpdateFrameTitle(view);
    manager->SetView(view);
  }
  manager->Redraw();
}

// ---- page commands ----------------------------------------------------------------

namespace {

// The page choice the program asks when nothing else was installed.
int ChoosePageInDialog(const std::vector<std::string>& names) {
  vel::TCOpenSchematicPage dialog;
  dialog.SetPageNames(names);
  // Cancel and OK without a choice both give -1, which OnOpenPage takes as no choice.
  if (dialog.DoModal() != vel::kIdOk || !dialog.IsChosen()) return -1;
  return dialog.GetSelectedIndex();
}

}  // namespace

TCSchematicManager* TCVelmoranthDoc::ManagerForFrame(TCVelmoranthViewPort* frame) {
  // A frame the command cannot give a manager goes again at once.
  TCSchematicManager* manager = nullptr;
  try {
    manager = CreatePageManager();
  } catch (...) {
    // The frame is closed before the exception travels on to the Guarded call around the page
    // command, so no empty window stays behind.
    frame->CloseFrame();
    throw;
  }
  if (manager == nullptr) frame->CloseFrame();
  return manager;
}

TCVelmoranthViewPort* TCVelmoranthDoc::OpenPageInNewView(TCVelmoranthViewPort* view) {
  return Guarded<TCVelmoranthViewPort*>(nullptr, [&] { return NewViewUnguarded(view); });
}

// Gives the new view a manager of its own filled from the source's page. It is kept apart from the
// guarded entry point so that CopyPageUnguarded can use it inside its own guarded run.
TCVelmoranthViewPort* TCVelmoranthDoc::NewViewUnguarded(TCVelmoranthViewPort* view) {
  // Checked before anything is made: a failure leaves no frame without a
  // manager behind.
  TCSchematicManager* source = IsOwnView(view) ? view->GetManager() : nullptr;
  if (source == nullptr) return nullptr;
  const int32_t page = view->GetPageId();
  const vel::Size sizes = view->GetScrollSizes();
  TCVelmoranthViewPort* made = CreateFrame();
  if (made == nullptr) return nullptr;
  TCSchematicManager* manager = ManagerForFrame(made);
  if (manager == nullptr) return nullptr;
  Bind(manager, made);
  made->SetPageId(page);
  made->SetPlotType(view->GetPlotType());
  // The shared number is what makes the two managers copies of one page: RebuildPageList lists
  // them once and DeletePageUnguarded removes them together.
  manager->SetPageNumber(page);
  manager->SetPageExtent(sizes.cx, sizes.cy);
  manager->SetPageData(source->GetPageData());
  manager->SetScrollPosition(source->GetScrollPosition());
  made->ScrollToPosition(source->GetScrollPosition());
  manager->CopyPageFrom(*source);
  UpdateFrameTitle(made);
  made->ShowView();
  // Its frame was shown before it had a page: it draws it now.
  manager->Redraw();
  return made;
}

TCVelmoranthViewPort* TCVelmoranthDoc::OnNewPage(TCVelmoranthViewPort* view) {
  return Guarded<TCVelmoranthViewPort*>(nullptr, [&] { return NewPageUnguarded(view); });
}

// Takes the page extent and page record from the current view's page, but none of its objects.
TCVelmoranthViewPort* TCVelmoranthDoc::NewPageUnguarded(TCVelmoranthViewPort* view) {
  TCSchematicManager* source = IsOwnView(view) ? view->GetManager() : nullptr;
  if (source == nullptr) return nullptr;
  const vel::Size sizes = view->GetScrollSizes();
  TCVelmoranthViewPort* made = CreateFrame();
  if (made == nullptr) return nullptr;
  TCSchematicManager* manager = ManagerForFrame(made);
  if (manager == nullptr) return nullptr;
  const int number = TakePageId(m_pageTemplate.pageTitle);
  if (number < 0) {
    // Bind has not run yet, so the manager is removed explicitly and not left to the frame's
    // closing.
    RemovePageManager(manager);
    made->CloseFrame();
    return nullptr;
  }
  Bind(manager, made);
  manager->SetPageNumber(number);
  manager->SetPageExtent(sizes.cx, sizes.cy);
  made->SetPageId(number);
  TCSchematicPageData record = source->GetPageData();
  // The copied record still carries the source page's number and must be given the new one before
  // it is stored.
  record.pageNumber = number;
  manager->SetPageData(record);
  SetModifiedFlag(true);
  UpdateFrameTitle(made);
  // Its frame was shown before it had a page: it draws its grid, border and
  // title block now.
  manager->Redraw();
  return made;
}

TCVelmoranthViewPort* TCVelmoranthDoc::OnCopyPage(TCVelmoranthViewPort* view) {
  return Guarded<TCVelmoranthViewPort*>(nullptr, [&] { return CopyPageUnguarded(view); });
}

TCVelmoranthViewPort* TCVelmoranthDoc::CopyPageUnguarded(TCVelmoranthViewPort* view) {
  TCSchematicManager* source = IsOwnView(view) ? view->GetManager() : nullptr;
  if (source == nullptr) return nullptr;
  // Until a number is taken, the result is simply a second view of the source page; the steps
  // after that turn it into a page of its own.
  TCVelmoranthViewPort* made = NewViewUnguarded(view);
  TCSchematicManager* manager = made != nullptr ? made->GetManager() : nullptr;
  if (manager == nullptr) return nullptr;
  const int number = TakePageId(m_pageTemplate.pageTitle);
  if (number < 0) {
    // The copy still carries the source's page number, so closing its
    // view deletes it.
    made->CloseFrame();
    return nullptr;
  }
  TCSchematicPageData record = source->GetPageData();
  record.pageNumber = number;
  manager->SetPageData(record);
  // The number is kept in the page record, the view and the manager. They must agree, since
  // titles, view matching and page lookup read different ones.
  made->SetPageId(number);
  manager->SetPageNumber(number);
  {
    // The copy's parts are parts of their own: none repeats a designator.
    std::unordered_set<std::string> taken = TakenDesignators();
    GiveFreshDesignators(*manager, 0, taken, true);
  }
  made->SetPlotType(view->GetPlotType());
  made->ShowView();
  manager->Redraw();
  SetModifiedFlag(true);
  UpdateFrameTitle(made);
  return made;
}

TCVelmoranthViewPort* TCVelmoranthDoc::OnOpenPage(TCVelmoranthViewPort* view) {
  // The view passed in is also the answer when the choice is cancelled or no manager has the
  // chosen page, so the caller stays where it was.
  return Guarded<TCVelmoranthViewPort*>(view, [&]() -> TCVelmoranthViewPort* {
    std::vector<std::string> names;
    for (const TCPageIdData& entry : m_pageIds.Entries()) names.push_back(entry.name);
    TCPageChooser* chooser = GetPageChooser();
    const int chosen = chooser != nullptr ? chooser->ChoosePage(names) : ChoosePageInDialog(names);
    if (chosen < 0 || size_t(chosen) >= names.size()) return view;
    // The names were gathered in entry order, so the chosen position leads back to the id: with
    // ids 1, 4, 6, choice 1 opens page 4.
    const int32_t number = m_pageIds.Entries()[size_t(chosen)].id;
    for (const auto& manager : m_managers) {
      if (manager->GetPageNumber() != number) continue;
      if (auto* shown = static_cast<TCVelmoranthViewPort*>(manager->GetView());
          shown != nullptr && IsOwnView(shown)) {
        shown->ActivateFrame();
        return shown;
      }
      // The page exists but no view of this document shows it, so its existing manager gets a new
      // frame and nothing is copied.
      return ShowPageInNewView(manager.get());
    }
    return view;
  });
}

TCVelmoranthViewPort* TCVelmoranthDoc::ShowPageInNewView(TCSchematicManager* manager) {
  if (manager == nullptr) return nullptr;
  TCVelmoranthViewPort* made = CreateFrame();
  if (made == nullptr) return nullptr;
  Bind(manager, made);
  made->SetPageId(manager->GetPageNumber());
  UpdateFrameTitle(made);
  manager->Redraw();
  return made;
}

void TCVelmoranthDoc::OnDeletePage(TCVelmoranthViewPort* /*view*/, TCSchematicManager* manager) {
  Guarded(0, [&] {
    DeletePageUnguarded(manager);
    return 0;
  });
}

void TCVelmoranthDoc::DeletePageUnguarded(TCSchematicManager* manager) {
  if (manager == nullptr) return;
  const int32_t page = manager->GetPageNumber();
  // Gathered first because RemovePageManager erases from m_managers, which would invalidate a loop
  // running over it.
  std::vector<TCSchematicManager*> doomed;
  for (const auto& listed : m_managers) {
    if (listed->GetPageNumber() == page) doomed.push_back(listed.get());
  }
  // If the page's managers are the whole list, it is the last page and stays. Three managers on
  // page 2 alone give 3 of 3 and are refused; one more on page 1 makes it 3 of 4 and the deletion
  // goes on.
  if (m_managers.empty() || doomed.size() == m_managers.size()) {
    vel::Ui().ShowMessage(vel::doc_text::kLastPage, vel::MessageButtons::Ok,
                          vel::MessageIcon::Warning);
    return;
  }
  // Given back after the refusal above, so a page that stays keeps its number.
  GiveBackPageId(page);
  for (TCSchematicManager* doomedManager : doomed) {
    auto* shown = static_cast<TCVelmoranthViewPort*>(doomedManager->GetView());
    doomedManager->SetView(nullptr);
    if (shown != nullptr && IsOwnView(shown)) {
      // Unbound first, so the view's going touches no manager.
      shown->SetManager(nullptr);
      shown->CloseFrame();
    }
    RemovePageManager(doomedManager);
  }
  RebuildPageList();
  SetModifiedFlag(true);
}
