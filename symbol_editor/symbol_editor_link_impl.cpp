/*
 * Lets the document core open, fill and follow symbol editors through one link object that keeps
 * no state of its own. Opening goes through the registered template, which owns the documents.
 * Later calls hand the editor back as a TCAssociatedDocument, and a cast recovers the editor
 * document; one of another class is left alone.
 */
#include "symbol_editor/symbol_editor_link_impl.h"

#include "document/frame_maximised_state.h"
#include "document/symbol_editor_link.h"
#include "foundation/file_helpers.h"
#include "foundation/paths.h"
#include "schematic/schematic_manager.h"
#include "symbol_editor/symbol_editor_doc.h"
#include "symbol_editor/symbol_editor_template.h"
#include "symbol_editor/symbol_editor_view_port.h"

namespace {

class EditorLink final : public TCSymbolEditorLink {
 public:
  TCAssociatedDocument* OpenEditor(const std::string& path, TCVelmoranthDoc& owner) override {
    TCSymbolEditorTemplate* editors = GetSymbolEditorTemplate();
    if (editors == nullptr) return nullptr;
    TCSymbolEditorDoc* doc = nullptr;
    // An empty path, a missing file and a file that fails to load end alike: doc stays null and a
    // new document is opened below.
    if (!path.empty() && FileExists(path)) doc = editors->OpenDocumentFile(path);
    if (doc == nullptr) {
      doc = editors->OpenNewDocument();
      if (doc == nullptr) return nullptr;
      // OpenDocumentFile shows the views it loads, but OpenNewDocument has no such step, so a new
      // editor's views are shown here.
      for (TCSymbolEditorViewPort* view : doc->GetViews()) view->ShowView();
    }
    // Also reached when the template answers an editor that was already open, which then gets the
    // latest caller as its parent.
    doc->SetParentSchematic(&owner);
    return doc;
  }

  void EditSymbol(TCAssociatedDocument& editor, const std::string& libraryPath,
                  const std::string& symbolName) override {
    if (auto* doc = dynamic_cast<TCSymbolEditorDoc*>(&editor)) {
      doc->EditSymbol(doc->GetFirstView(), libraryPath, symbolName);
    }
  }

  void ShowLibrarySymbol(TCAssociatedDocument& editor, const std::string& path, const std::string& libraryPath,
                         const std::string& symbolName) override {
    auto* doc = dynamic_cast<TCSymbolEditorDoc*>(&editor);
    if (doc == nullptr || doc->GetFirstView() == nullptr) return;
    TCComponentDataBaseData& selection = doc->Selection();
    selection.symbolFile = GetFileName(libraryPath);
    selection.symbolFolder = GetDirectory(libraryPath);
    selection.symbolName = symbolName;
    TCSchematicManager* page = doc->GetFirstView()->GetManager();
    TCSymbolEditorDoc::LoadSymbolIntoDrawing(page, selection);
    // The document goes by path, while libraryPath tells just where the symbol is read from.
    doc->SetPathName(path);
    if (page != nullptr) page->Redraw();
  }

  bool WriteEmptySymbolFile(const std::string& path) override {
    // A document without views: the selection, no view records, the marker.
    TCSymbolEditorDoc empty;
    return empty.OnSaveDocument(path);
  }

  void FollowMaximisedState(TCAssociatedDocument& editor, const vel::WindowPlacement& schematic) override {
    auto* doc = dynamic_cast<TCSymbolEditorDoc*>(&editor);
    if (doc == nullptr) return;
    for (TCSymbolEditorViewPort* view : doc->GetViews()) {
      view->SetFramePlacement(vel::FollowMaximisedState(view->GetFramePlacement(), schematic));
    }
  }
};

}  // namespace

void InstallSymbolEditorLink() {
  // Built on the first call and kept until the program ends, so the registered pointer stays
  // valid, and a repeated call registers the same object.
  static EditorLink link;
  RegisterSymbolEditorLink(&link);
}
