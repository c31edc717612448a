/*
 * Keeps the state of one symbol document: its path, modified flag, title, views and optional
 * parent schematic. Changes to the path or the modified flag go through setters that rebuild the
 * title and push it to all attached views. Views are borrowed pointers, added and removed by the
 * frames that own them. Closing detaches the parent first, then closes the views, and finally
 * hands the document back to the template.
 */
#include "symbol_editor/symbol_editor_doc.h"

#include <algorithm>

#include "document/save_changes_question.h"
#include "document/velmoranth_doc.h"
#include "foundation/data_folders.h"
#include "foundation/paths.h"
#include "platform/ui_services.h"
#include "schematic/schematic_clipboard.h"
#include "schematic/schematic_manager.h"
#include "symbol_editor/symbol_editor_template.h"
#include "symbol_editor/symbol_editor_view_port.h"

VEL_IMPLEMENT_SERIAL(TCSymbolEditorDoc, 1)

namespace {

SymbolEditorRecentFileHook& RecentFileHook() {
  static SymbolEditorRecentFileHook hook;
  return hook;
}

}  // namespace

// One clipboard serves all symbol editor documents, so a drawing copied in one can be pasted in
// another.
TCVelmoranthClipboard& GetSymbolEditorClipboard() {
  static TCVelmoranthClipboard clipboard;
  return clipboard;
}

SymbolEditorRecentFileHook SetSymbolEditorRecentFileHook(SymbolEditorRecentFileHook hook) {
  // The old hook is moved out before the new one is stored, so the caller can restore it later.
  SymbolEditorRecentFileHook previous = std::move(RecentFileHook());
  RecentFileHook() = std::move(hook);
  return previous;
}

TCSymbolEditorDoc::TCSymbolEditorDoc() : stickFontPath_(GetSystemFolder() + "StickFont/A.jcl") {
  // What is pasted into and out of the shared clipboard behaves as drawing
  // objects of a symbol.
  if (TCSchematicManager* page = GetSymbolEditorClipboard().GetPage()) page->SetSymbolEditorPage(true);
}

TCSymbolEditorDoc::~TCSymbolEditorDoc() = default;

// ---- views ----------------------------------------------------------------------------------

void TCSymbolEditorDoc::AddView(TCSymbolEditorViewPort* view) {
  // Null and already listed views are ignored, so a view appears once and one removal is enough.
  if (view == nullptr || std::find(views_.begin(), views_.end(), view) != views_.end()) return;
  views_.push_back(view);
  UpdateFrameTitle(view);
}

void TCSymbolEditorDoc::RemoveView(TCSymbolEditorViewPort* view) { std::erase(views_, view); }

void TCSymbolEditorDoc::SetParentSchematic(TCVelmoranthDoc* parent) { parent_ = parent; }

// ---- framework state ----------------------------------------------------------------------

bool TCSymbolEditorDoc::OnNewDocument() {
  restoreView_ = true;
  path_.clear();
  modified_ = false;
  SetTitle();
  return true;
}

void TCSymbolEditorDoc::OnCloseDocument() {
  // The parent's window list must drop this document while the parent is still known; the next
  // line forgets it.
  if (TCVelmoranthDoc* parent = GetParentSchematic()) parent->WindowsList().DetachDocument(this);
  parent_ = nullptr;
  // Loops over a copy, because CloseFrame may call RemoveView, which erases from views_ and would
  // invalidate the iteration.
  for (TCSymbolEditorViewPort* view : std::vector(views_)) view->CloseFrame();
  views_.clear();
  // Kept last, since the template may let go of the document here and no member should be used
  // afterwards.
  if (TCSymbolEditorTemplate* owner = GetSymbolEditorTemplate()) owner->ReleaseDocument(*this);
}

void TCSymbolEditorDoc::SetPathName(const std::string& path) {
  path_ = path;
  // An empty path is stored but not passed to the hook.
  if (!path.empty() && RecentFileHook()) RecentFileHook()(path);
  SetTitle();
}

void TCSymbolEditorDoc::SetModifiedFlag(bool modified) {
  modified_ = modified;
  SetTitle();
}

void TCSymbolEditorDoc::SetTitle(const std::string&) {
  // The argument is ignored; the title is always the prefix and the path, plus a star while
  // modified.
  title_ = std::string(kTitlePrefix) + path_;
  if (modified_) title_ += "*";
  for (TCSymbolEditorViewPort* view : views_) view->SetFrameTitle(title_);
}

void TCSymbolEditorDoc::UpdateFrameTitle(TCSymbolEditorViewPort* view) {
  if (view == nullptr) return;
  SetTitle();
}

void TCSymbolEditorDoc::TakeNameFromPath(const std::string& path) {
  std::string name = GetFileName(path);
  // Cuts at the last dot only: "amp.v2.sym" becomes "amp.v2", and a name without a dot stays
  // whole.
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  selection_.symbolName = name;
}

std::string TCSymbolEditorDoc::SymbolFilePath(const std::string& folder, const std::string& symbolName) {
  return TCVelmoranthDoc::SymbolEditorPath(folder, symbolName);
}

std::string TCSymbolEditorDoc::SymbolFilePath() const {
  return SymbolFilePath(selection_.symbolFolder, selection_.symbolName);
}

// ---- closing ------------------------------------------------------------------------------

bool TCSymbolEditorDoc::SaveToFile() {
  if (!modified_) return true;
  OnSaveSymbol(GetFirstView());
  // Success is read from the flag, so a save that leaves the document modified counts as failed.
  return !modified_;
}

bool TCSymbolEditorDoc::CanClose() {
  // Only a cancelled answer blocks closing. A document without a path is named by its title in the
  // question.
  return vel::AskToSaveChanges(*this, path_.empty() ? title_ : path_) != vel::SaveChangesAnswer::Cancelled;
}

std::optional<vel::WindowPlacement> TCSymbolEditorDoc::GetFramePlacement() const {
  if (auto* view = GetFirstView()) return view->GetFramePlacement();
  return std::nullopt;
}

void TCSymbolEditorDoc::SetFramePlacement(const vel::WindowPlacement& placement) {
  if (auto* view = GetFirstView()) view->SetFramePlacement(placement);
}

bool TCSymbolEditorDoc::ActivateFrame() {
  auto* view = GetFirstView();
  if (view == nullptr) return false;
  view->ActivateFrame();
  return true;
}
