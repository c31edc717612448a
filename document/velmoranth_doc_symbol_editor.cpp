// The schematic's symbol editors: its own symbol file, and library symbols
// opened from the library panes, each editor registered in the windows
// list as a kind-5 entry so that it closes with the schematic.

#include <string>

#include "document/frame_maximised_state.h"
#include "document/symbol_editor_link.h"
#include "document/velmoranth_doc.h"
#include "foundation/file_helpers.h"
#include "foundation/file_name_check.h"
#include "libraries/velmoranth_data_base.h"
#include "schematic/records/schematic_object_data.h"

namespace {

constexpr const char* kWarning = "Warning";
constexpr const char* kHelpNote = "Help note";
constexpr const char* kUntitledSymbolFile = "Untitled symbol file, creating default";
constexpr const char* kCannotFindSymbolFile = "Cannot find current symbol file, creating default";
constexpr const char* kSetPinOrder =
    "You must double click or 'q' on the pin to set the pin order (i.e the pin id)";
constexpr const char* kSetAllPinIds =
    "You must set the id number of all pins, starting from 0 to N -1 to set the pin scan order i.e the Pin "
    "ID in the main symbol";
constexpr const char* kSeeHelp = "See the Windows Help on the Symbol editor for more info";
constexpr const char* kNoCurves = "You can not currently edit symbols with curves in them";

}  // namespace

void TCVelmoranthDoc::OnSymbolEditor() { OpenSymbolEditor(m_data.m_symbolFilePath, {}, {}); }

// Gives the editor for `path`, reusing the one the windows list already holds or having the link
// open one. Null means there is no link or no editor could be opened, but entries registered
// before that stay in the list.
TCAssociatedDocument* TCVelmoranthDoc::OpenSymbolEditor(const std::string& path, const std::string& libraryPath,
                                                        const std::string& symbolName) {
  TCSymbolEditorLink* link = GetSymbolEditorLink();
  if (link == nullptr) return nullptr;
  using List = TCDocumentWindowsList;
  // Read before an editor opens, so that FollowMaximisedState gets the schematic frame's placement
  // from before the new window.
  const vel::WindowPlacement schematicPlacement = vel::SchematicFramePlacement(*this);
  // True for an empty path or one not on disk. It sends even an editor that was already open
  // through EditSymbol below, as when its file was deleted meanwhile.
  bool created = false;
  if (path.empty()) {
    ReportMessage(kWarning, kUntitledSymbolFile);
    created = true;
    m_windowsList.AddOrUpdateEntry(path, List::kSymbol, this, {}, {});
  } else if (!FileExists(path)) {
    ReportMessage(kWarning, kCannotFindSymbolFile);
    created = true;
    // False on a schematic that is not the root, or when the empty file is not written. The
    // schematic's own symbol path is then registered too, and opening goes on either way.
    if (!OpenTextFileWindow(path)) {
      m_windowsList.AddOrUpdateEntry(m_data.m_symbolFilePath, List::kSymbol, this, {}, {});
    }
    m_windowsList.AddOrUpdateEntry(path, List::kSymbol, this, {}, {});
  }
  // An empty path is never looked up, so each such call asks the link for an editor.
  TCAssociatedDocument* editor = path.empty() ? nullptr : m_windowsList.FindDocument(path);
  const bool wasOpen = editor != nullptr;
  if (editor == nullptr) editor = link->OpenEditor(path, *this);
  if (editor == nullptr) return nullptr;
  // The calls above passed no document; this one ties the entry to the editor.
  m_windowsList.AddOrUpdateEntry(path, List::kSymbol, this, {}, {}, editor);
  UpdateSubSchematicLinks();
  link->FollowMaximisedState(*editor, schematicPlacement);

  for (const char* note : {kSetPinOrder, kSetAllPinIds, kSeeHelp}) ReportMessage(kHelpNote, note);
  // An editor already open on an existing file is left as it is unless a library symbol was named.
  if (wasOpen && !created) {
    if (!symbolName.empty()) link->ShowLibrarySymbol(*editor, path, libraryPath, symbolName);
  } else {
    link->EditSymbol(*editor, libraryPath, symbolName);
  }
  return editor;
}

// Opens no window: it has the link write an empty symbol file at `path`, and only for the root
// schematic.
bool TCVelmoranthDoc::OpenTextFileWindow(const std::string& path) {
  if (GetRootDocument() != this) return false;
  TCSymbolEditorLink* link = GetSymbolEditorLink();
  return link != nullptr && link->WriteEmptySymbolFile(path);
}

bool TCVelmoranthDoc::AttachSymbolDocument(const std::string& path, TCAssociatedDocument* document) {
  m_windowsList.AddOrUpdateEntry(path, TCDocumentWindowsList::kSymbol, this, {}, {}, document);
  UpdateSubSchematicLinks();
  return true;
}

bool EditLibrarySymbol(TCVelmoranthDoc* root, const std::string& folder, const std::string& fileName,
                       const std::string& symbolName) {
  if (root == nullptr || fileName.empty() || symbolName.empty()) return false;
  TCSchematicObjectData symbol;
  symbol.symbol.symbolName = symbolName;
  symbol.symbol.libraryFile = fileName;
  symbol.symbol.libraryFolder = folder;
  // The lookup goes by the three fields set above and must precede the arc check, which reads the
  // same record.
  if (!GetVelmoranthDataBase().symbolDataBase.FindSymbol(symbol)) return false;
  if (!symbol.SymbolHasNoArcs()) {
    root->ReportMessage(kHelpNote, kNoCurves);
    return false;
  }
  const std::string editorPath = TCVelmoranthDoc::SymbolEditorPath(folder, symbolName);
  // Folder and file name are joined as they stand, so `folder` must end in a separator: "lib" and
  // "a.txt" would give "liba.txt".
  return root->OpenSymbolEditor(editorPath, folder + fileName, symbolName) != nullptr;
}

// The same folder and symbol name give the same path, which lets OpenSymbolEditor find an editor
// already open for that symbol.
std::string TCVelmoranthDoc::SymbolEditorPath(const std::string& folder, const std::string& symbolName) {
  return folder + MakeSafeFileName(symbolName, ".sym");
}
