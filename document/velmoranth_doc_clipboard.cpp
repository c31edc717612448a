// The document's side of the clipboard commands: copy and cut from the
// page a view shows, the picture for the desktop clipboard, the clipboard
// to and from circuit files, and the page-wide display switches.

#include <exception>
#include <optional>
#include <string>

#include "document/document_strings.h"
#include "document/schematic_clipboard_instance.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "foundation/data_folders.h"
#include "platform/ui_services.h"
#include "schematic/schematic_clipboard.h"
#include "schematic/schematic_manager.h"

namespace {

constexpr size_t kPinIdLabel = 2;

vel::FileChooserRequest ClipboardFileRequest() {
  vel::FileChooserRequest request;
  request.filter = vel::doc_text::kClipboardFileFilter;
  request.initialPath = GetSystemFolder() + "*.jcl";
  request.defaultExtension = "jcl";
  return request;
}

std::string Filled(const char* format, const std::string& path) {
  std::string text = format;
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, path);
  return text;
}

}  // namespace

TCSchematicManager* TCVelmoranthDoc::FirstManagerOfPage(const TCVelmoranthViewPort* view) const {
  if (view == nullptr || view->GetManager() == nullptr) return nullptr;
  const std::vector<TCSchematicManager*> managers =
      ManagersOfPage(view->GetManager()->GetPageNumber());
  return managers.empty() ? nullptr : managers.front();
}

int32_t TCVelmoranthDoc::CopySelection(TCVelmoranthViewPort* view) {
  if (!IsOwnView(view)) return view ? view->GetMode() : 0;
  const int32_t mode = view->GetMode();
  Guarded(false, [&] {
    // Every copy of the page holds the same selection: one is enough.
    TCSchematicManager* source = FirstManagerOfPage(view);
    if (source == nullptr) return false;
    TCVelmoranthClipboard& clipboard = GetSchematicClipboard();
    clipboard.Copy(source);
    clipboard.SetZoom(1.0f);
    return true;
  });
  return mode;
}

int32_t TCVelmoranthDoc::CopySelectionToWindowsClipboard(TCVelmoranthViewPort* view) {
  if (!IsOwnView(view)) return view ? view->GetMode() : 0;
  const int32_t mode = view->GetMode();
  Guarded(false, [&] {
    TCSchematicManager* source = FirstManagerOfPage(view);
    if (source == nullptr) return false;
    TCVelmoranthClipboard& clipboard = GetSchematicClipboard();
    // The picture is drawn at the page's zoom, as the page shows it.
    const bool put = clipboard.CopyToWindowsClipboard(source);
    clipboard.SetZoom(1.0f);
    return put;
  });
  return mode;
}

int32_t TCVelmoranthDoc::CutSelection(TCVelmoranthViewPort* view) {
  if (!IsOwnView(view) || view->GetManager() == nullptr) return view ? view->GetMode() : 0;
  const int32_t mode = view->GetMode();
  Guarded(false, [&] {
    TCVelmoranthClipboard& clipboard = GetSchematicClipboard();
    // Each copy's selection replaces the last one taken; all are equal.
    for (TCSchematicManager* manager : ManagersOfPage(view->GetManager()->GetPageNumber())) {
      clipboard.Cut(manager);
    }
    clipboard.SetZoom(1.0f);
    // Cut objects may have carried sub-schematic links, as deleted ones do.
    UpdateSubSchematicLinks();
    return true;
  });
  SetModeOfPage(view->GetPageId(), mode);
  SetModifiedFlag();
  UpdateFrameTitle(view);
  return mode;
}

void TCVelmoranthDoc::SetPinLabelsOnEveryView(void (TCSchematicManager::*show)(bool), bool on) {
  Guarded(false, [&] {
    for (TCVelmoranthViewPort* target : m_views) {
      if (TCSchematicManager* manager = target->GetManager()) (manager->*show)(on);
    }
    return true;
  });
}

void TCVelmoranthDoc::ShowPinNetNames(TCVelmoranthViewPort* /*view*/, int32_t show) {
  SetPinLabelsOnEveryView(&TCSchematicManager::ShowPinNetNames, show != 0);
}

void TCVelmoranthDoc::ShowPinVoltages(TCVelmoranthViewPort* /*view*/, int32_t show) {
  SetPinLabelsOnEveryView(&TCSchematicManager::ShowPinVoltages, show != 0);
}

void TCVelmoranthDoc::ShowPinCurrents(TCVelmoranthViewPort* /*view*/, int32_t show) {
  SetPinLabelsOnEveryView(&TCSchematicManager::ShowPinCurrents, show != 0);
}

void TCVelmoranthDoc::SetObjectLabelText(TCSchematicManager* manager, TCSchematicObject* object,
                                         const std::string& text) {
  if (manager == nullptr || object == nullptr) return;
  const int32_t index = manager->IndexOfObject(object);
  if (index < 0) return;
  manager->SetObjectLabel(index, kPinIdLabel, text, 0);
}

void TCVelmoranthDoc::OnSaveClipboard() {
  const std::optional<std::string> path = vel::Ui().ChooseFileToSave(ClipboardFileRequest());
  if (!path || path->empty()) return;
  const bool saved = Guarded(false, [&] { return GetSchematicClipboard().SaveToFile(*path); });
  if (!saved) vel::ShowMessage(Filled(vel::doc_text::kClipboardNotSaved, *path));
}

bool TCVelmoranthDoc::LoadClipboardFile(const std::string& path) {
  bool loaded = false;
  try {
    loaded = GetSchematicClipboard().LoadFromFile(path);
  } catch (const std::exception&) {
    loaded = false;
  }
  if (!loaded) vel::ShowMessage(Filled(vel::doc_text::kClipboardNotLoaded, path));
  return loaded;
}

void TCVelmoranthDoc::OnLoadToClipboard(TCVelmoranthViewPort* view, vel::Point at) {
  const std::optional<std::string> path = vel::Ui().ChooseFileToOpen(ClipboardFileRequest());
  if (!path || path->empty()) return;
  if (!LoadClipboardFile(*path)) return;
  // The circuit follows the mouse in the view that asked, not merely the
  // document's first one.
  TCVelmoranthViewPort* target = IsOwnView(view) ? view : GetFirstView();
  if (target == nullptr || target->GetManager() == nullptr) return;
  target->SetMode(PasteClipboard(target, at.x, at.y));
}
