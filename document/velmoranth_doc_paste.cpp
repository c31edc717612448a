// The document's side of pasting and of Esc: designators for the
// clipboard's objects, and the ends of a selection, a placement and a paste
// on every view of the page.

#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "document/schematic_clipboard_instance.h"
#include "foundation/ascii_text.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "schematic/page_edit_router.h"
#include "schematic/schematic_clipboard.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"

namespace {

// Pasting first rewrites the clipboard's held page, so that its objects carry designators free in
// this document, then floats them on every view of the page through a router and sets the page to
// mode 5. The three Esc handlers share one path: bring connector labels up to date, then call
// CancelOnPage with the mode that is ending. The entry points read the mode before any work
// starts, and answer the mode the view should be in afterwards.
constexpr int32_t kIdle = 0;
constexpr int32_t kPlacing = 4;
constexpr int32_t kPasting = 5;
constexpr int32_t kGraphResize = 8;
constexpr int32_t kProbe = 9;
constexpr int16_t kConnectorKind = 21;
constexpr size_t kPinIdLabel = 2;
constexpr size_t kDesignatorLabel = 3;
constexpr size_t kGraphStateLabel = 4;

}  // namespace

// Writes into the clipboard's own page, so it must run before the paste that reads it. With
// keepFree and R1 taken in the document, a held R1 gets a new designator, a first R7 stays, and a
// second R7 is replaced because the first one entered the set.
void TCVelmoranthDoc::RenumberClipboardDesignators(TCSchematicManager* /*manager*/,
                                                   bool keepFree) {
  TCSchematicManager* held = GetSchematicClipboard().GetPage();
  if (held == nullptr) return;
  std::unordered_set<std::string> taken = TakenDesignators();
  for (size_t i = 0; i < held->GetObjectCount(); ++i) {
    TCSchematicObject& object = held->GetObjectAt(i);
    const int16_t kind = object.GetKind();
    // A wire's label 3 is its net name: it draws no designator.
    if (kind == kWireKind) continue;
    const size_t labels = object.record.LabelCount();
    bool keep = false;
    if (keepFree && labels > kDesignatorLabel) {
      std::string lower = ToLowerAscii(object.GetLabelText(kDesignatorLabel));
      // The insert both tests and reserves: its second member is true only for a name not yet in
      // the set. An empty label is never inserted and falls through to MakeFreeDesignator.
      keep = !lower.empty() && taken.insert(std::move(lower)).second;
    }
    const std::string designator = keep ? std::string() : MakeFreeDesignator(object.record, taken);
    // An empty designator means the object keeps its own. An object with three labels or fewer has
    // no slot at index 3 to write.
    if (!designator.empty() && labels > kDesignatorLabel) {
      TCSchematicManager::SetLabelText(object, kDesignatorLabel, designator);
    }
    // Pasted to mend a repeated designator, the objects keep their graph
    // states and connector IDs.
    if (keepFree) continue;
    if (kind == kGraphBoxEntry) {
      if (labels > kGraphStateLabel) {
        TCSchematicManager::SetLabelText(object, kGraphStateLabel, "Inactive");
      }
    } else if (kind == kConnectorKind && labels > kPinIdLabel) {
      // Numbered by the Esc that ends the paste, against the target's IDs.
      TCSchematicManager::SetLabelText(object, kPinIdLabel, "#");
    }
  }
}

// All or nothing across the views: false means that no view processed earlier still holds its
// paste. The point given belongs to the view's own copy, the source; each copy pastes at the point
// the router hands it.
bool TCVelmoranthDoc::PasteOnPage(TCVelmoranthViewPort* view, int32_t x, int32_t y, bool once) {
  vel::PageEditRouter router;
  size_t source = 0;
  if (!MakePageRouter(view, view->GetManager()->GetPageNumber(), router, source)) return false;
  TCVelmoranthClipboard& clipboard = GetSchematicClipboard();
  std::vector<TCSchematicManager*> done;
  // Every copy of the page stays equal: when one view cannot paste, or
  // fails outright, the views done drop theirs.
  const auto undoEarlier = [&done] {
    for (TCSchematicManager* earlier : done) {
      earlier->CancelPaste();
      // A single paste has switched repeating off on these views, so it is switched on again with
      // the cancel.
      earlier->SetRepeatPaste(true);
    }
  };
  return router.ForEachCopy(source, {x, y}, [&](size_t, TCSchematicManager& manager, vel::Point at) {
    bool pasted = false;
    try {
      pasted = clipboard.PasteAtZoom(&manager, manager.GetZoom(), at.x, at.y, m_schematicPath);
    } catch (...) {
      undoEarlier();
      // Rethrown after the clean-up so that the caller's guard still sees the failure and answers
      // the old mode.
      throw;
    }
    if (!pasted) {
      undoEarlier();
      return false;
    }
    // Set only after this copy has pasted, so a view that refuses keeps its setting.
    if (once) manager.SetRepeatPaste(false);
    done.push_back(&manager);
    return true;
  });
}

int32_t TCVelmoranthDoc::PasteClipboard(TCVelmoranthViewPort* view, int32_t x, int32_t y) {
  if (!IsOwnView(view) || view->GetManager() == nullptr) return view ? view->GetMode() : kIdle;
  const int32_t mode = view->GetMode();
  const int32_t pageId = view->GetPageId();
  return Guarded(mode, [&] {
    RenumberClipboardDesignators(view->GetManager());
    // A refused paste leaves the mode and the modified flag alone, but the clipboard keeps the
    // designators just written.
    if (!PasteOnPage(view, x, y, false)) return mode;
    SetModeOfPage(pageId, kPasting);
    SetModifiedFlag();
    UpdateFrameTitle(view);
    return kPasting;
  });
}

int32_t TCVelmoranthDoc::PasteClipboardOnce(TCVelmoranthViewPort* view, int32_t request,
                                            int32_t x, int32_t y) {
  constexpr int32_t kKeepDesignators = 2;
  if (!IsOwnView(view) || view->GetManager() == nullptr) return view ? view->GetMode() : kIdle;
  const int32_t mode = view->GetMode();
  const int32_t pageId = view->GetPageId();
  return Guarded(mode, [&] {
    // Only request 2 keeps designators that are still free; any other value renumbers every object
    // that carries one.
    RenumberClipboardDesignators(view->GetManager(), request == kKeepDesignators);
    if (!PasteOnPage(view, x, y, true)) return mode;
    SetModeOfPage(pageId, kPasting);
    // The page gained parts: a close without saving must ask.
    SetModifiedFlag();
    UpdateFrameTitle(view);
    return kPasting;
  });
}

int32_t TCVelmoranthDoc::EndSelection(TCVelmoranthViewPort* view) {
  if (!IsOwnView(view)) return view ? view->GetMode() : kIdle;
  const int32_t mode = view->GetMode();
  const int32_t pageId = view->GetPageId();
  // Mode 0 is a valid answer, so failure needs its own value: an empty optional, after which the
  // page is put back to the mode read at the start.
  const std::optional<int32_t> next = Guarded<std::optional<int32_t>>(std::nullopt, [&] {
    if (TCSchematicManager* own = view->GetManager()) own->Redraw();
    UpdateConnectorLabels();
    // A graph resize ends deselected like a selection; probe mode stays.
    const int32_t ending = mode == kProbe || mode == kGraphResize ? mode : kIdle;
    // Both modes are passed on: in mode 5 the ending mode is 0, while in mode 9 both are 9.
    return std::optional<int32_t>(CancelOnPage(view, pageId, ending, mode));
  });
  if (next) return *next;
  SetModeOfPage(pageId, mode);
  return mode;
}

// Passes mode 4 as the one ending, whatever mode the view reports. Unlike the other two handlers,
// it returns early when the view has no manager.
int32_t TCVelmoranthDoc::EndPlacement(TCVelmoranthViewPort* view) {
  if (!IsOwnView(view)) return view ? view->GetMode() : kIdle;
  const int32_t mode = view->GetMode();
  if (view->GetManager() == nullptr) return mode;
  const int32_t pageId = view->GetPageId();
  const std::optional<int32_t> next = Guarded<std::optional<int32_t>>(std::nullopt, [&] {
    UpdateConnectorLabels();
    return std::optional<int32_t>(CancelOnPage(view, pageId, kPlacing, mode));
  });
  if (next) return *next;
  SetModeOfPage(pageId, mode);
  return mode;
}

int32_t TCVelmoranthDoc::EndPaste(TCVelmoranthViewPort* view) {
  if (!IsOwnView(view)) return view ? view->GetMode() : kIdle;
  const int32_t mode = view->GetMode();
  const int32_t pageId = view->GetPageId();
  const std::optional<int32_t> next = Guarded<std::optional<int32_t>>(std::nullopt, [&] {
    // Runs before the cancel, while the page is still pasting, so that connectors pasted with "#"
    // get their numbers.
    UpdateConnectorLabels();
    return std::optional<int32_t>(CancelOnPage(view, pageId, kPasting, mode));
  });
  if (next) return *next;
  SetModeOfPage(pageId, mode);
  return mode;
}
