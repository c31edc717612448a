/*
 * Fills a two-level tree from the symbol database and turns clicks and menu commands on it into
 * database calls. A fill writes the item handles back into the records, a file's into treeItem and
 * a symbol's into spareInt, and the Find methods and the partial updates read them from there. The
 * selection travels the other way: the commands read a path and a name from the tree and look them
 * up in the database anew, so no index is held between calls. The copy commands fill copyBuffer_,
 * which a later paste reads.
 */
#include "libraries/panes/symbol_tree_view.h"

#include "foundation/paths.h"
#include "libraries/active_schematic_link.h"
#include "libraries/panes/library_pane_links.h"
#include "libraries/panes/library_pane_steps.h"
#include "libraries/panes/symbol_library_sheet.h"
#include "libraries/panes/tree_rename.h"
#include "libraries/symbol_editor_opening_link.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"

namespace {

// Only Ok counts as consent; any other answer leaves the symbol or file in place.
bool AskOkCancel(const std::string& text) {
  return vel::Ui().ShowMessage(text, vel::MessageButtons::OkCancel, vel::MessageIcon::Question) ==
         vel::MessageAnswer::Ok;
}

}  // namespace

// The table is built on the first call and lives as long as the program, so the span that Menu()
// returns over it stays valid.
const std::array<LibraryPaneMenuRow, 13>& TCSymbolTreeView::MenuRows() {
  static const std::array<LibraryPaneMenuRow, 13> rows{{
      {kPlaceSymbol, "Place Symbol\tDouble-Click/Drag", "Place the symbol on the schematic"},
      {kAddSymbolFile, "Add Symbol File", "Add a symbol file to the symbol library"},
      {kNewSymbolFile, "New Symbol File", "Create a new symbol file"},
      {kNewSymbol, "New Symbol", "Create a new Symbol"},
      {kEditSymbol, "Edit Symbol", "Edit the symbol"},
      {kRenameSymbol, "Rename Symbol", "Rename"},
      {kCopySymbol, "&Copy Symbol", "Copy the selection(s) and put it on the Clipboard"},
      {kPasteSymbol, "&Paste Symbol", "Insert Clipboard contents"},
      {kCopyAndPasteSymbolFile, "Copy And Paste Symbol File...", "Copy the symbol file"},
      {kRemove, "Remove", ""},
      {kOpenAttachedSchematic, "Open Attached Schematic", "Open the schematic attached to this symbol"},
      {kRefresh, "&Refresh", ""},
      {kProperties, "Properties", "Display symbol properties"},
  }};
  return rows;
}

// Adds a root and its symbols but removes nothing, so Refresh has to clear the tree before it
// calls this for every file.
void TCSymbolTreeView::FillFile(int fileIndex) {
  TCSymbolDataBaseData* file = GetVelmoranthDataBase().SymbolFile(fileIndex);
  if (file == nullptr) return;
  const Item root = InsertRoot(file->displayName, file->Path());
  file->treeItem = root;
  // Taken by reference because the new handle must land in the stored record; in a copy it would
  // be lost to FindSymbolItem.
  for (TCSchematicObjectData& symbol : file->symbols) {
    symbol.spareInt = InsertEntry(root, symbol.symbol.symbolName);
  }
}

// With three files the loop fills 0, 1 and 2, and the root of file 2 ends selected. An empty
// database leaves an empty tree and selects nothing, since back() needs at least one file.
void TCSymbolTreeView::Refresh() {
  Clear();
  TCSymbolDataBase& symbols = GetVelmoranthDataBase().symbolDataBase;
  for (size_t i = 0; i < symbols.files.size(); ++i) FillFile(static_cast<int>(i));
  // The last file ends selected; selecting each on the way would lay the
  // tree out once per file.
  if (!symbols.files.empty()) Tree().Select(symbols.files.back().treeItem);
}

// The result is read from the handle that FillFile has just stored, so false covers both an index
// without a file and a root that is not in the tree.
bool TCSymbolTreeView::InsertSymbolFileItem(int fileIndex) {
  TCSymbolDataBaseData* file = GetVelmoranthDataBase().SymbolFile(fileIndex);
  if (file == nullptr) return false;
  FillFile(fileIndex);
  Tree().Collapse(file->treeItem);
  return Tree().IsItem(file->treeItem);
}

// The file must be listed already, as the symbol goes under its existing root. The handle is
// stored before the selection moves, so a lookup made from then on finds the new item.
bool TCSymbolTreeView::InsertSymbolItem(const std::string& filePath, int symbolIndex) {
  if (symbolIndex < 0) return false;
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  TCSymbolDataBaseData* file = db.SymbolFile(db.FindSymbolLibrary(filePath));
  if (file == nullptr || !Tree().IsItem(file->treeItem)) return false;
  TCSchematicObjectData* symbol = file->Symbol(symbolIndex);
  if (symbol == nullptr) return false;
  symbol->spareInt = InsertEntry(file->treeItem, symbol->symbol.symbolName);
  Tree().Select(symbol->spareInt);
  return symbol->spareInt != LibraryTreeControl::kNoItem;
}

void TCSymbolTreeView::RefillSymbolFileItem(const std::string& filePath) {
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  TCSymbolDataBaseData* file = db.SymbolFile(db.FindSymbolLibrary(filePath));
  if (file == nullptr || !Tree().IsItem(file->treeItem)) return;
  for (Item child : Tree().Children(file->treeItem)) Tree().DeleteItem(child);
  // A symbol the tree has not listed yet has no item: the one just stored.
  Item stored = LibraryTreeControl::kNoItem;
  // Deleting the items above does not reset spareInt, and the test here rests on that: a symbol
  // listed before still holds its old handle, though the item is gone, while a new one holds
  // kNoItem. The test must therefore come before InsertEntry overwrites the handle. With handles
  // 11, 12 and kNoItem, the third symbol is the one selected; if several are unlisted, the last of
  // them is.
  for (TCSchematicObjectData& symbol : file->symbols) {
    const bool unlisted = symbol.spareInt == LibraryTreeControl::kNoItem;
    symbol.spareInt = InsertEntry(file->treeItem, symbol.symbol.symbolName);
    if (unlisted) stored = symbol.spareInt;
  }
  // The new symbol is selected, as any newly listed entry; without one the
  // file, whose entries were all listed again.
  Tree().Select(stored != LibraryTreeControl::kNoItem ? stored : file->treeItem);
}

// Looked up by path at each call, so the index stays right after files were added or removed; -1
// stands for no selected file.
int TCSymbolTreeView::GetSelectedSymbolFileIndex() const {
  const std::string path = GetSelectedSymbolFilePath();
  return path.empty() ? -1 : GetVelmoranthDataBase().FindSymbolLibrary(path);
}

// Answers -1 when the entry name is empty, as it is with a file's own item selected, and
// OnPasteSymbol counts on that value.
int TCSymbolTreeView::GetSelectedSymbolIndex() const {
  const std::string name = GetSelectedEntryName();
  if (name.empty()) return -1;
  const TCSymbolDataBaseData* file =
      GetVelmoranthDataBase().symbolDataBase.File(GetSelectedSymbolFileIndex());
  return file == nullptr ? -1 : file->FindSymbol(name);
}

// Either index may be -1 here; the callers take a null result as no symbol selected.
const TCSchematicObjectData* TCSymbolTreeView::SelectedSymbol() const {
  return GetVelmoranthDataBase().Symbol(GetSelectedSymbolFileIndex(), GetSelectedSymbolIndex());
}

LibraryTreePane::Item TCSymbolTreeView::FindSymbolFileItem(const std::string& path) const {
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  const TCSymbolDataBaseData* file = db.SymbolFile(db.FindSymbolLibrary(path));
  return file == nullptr ? LibraryTreeControl::kNoItem : file->treeItem;
}

// Answers with the handle stored at the last fill and does not search the tree, so the records and
// the tree must have been filled together.
LibraryTreePane::Item TCSymbolTreeView::FindSymbolItem(const std::string& path,
                                                       const std::string& name) const {
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  const TCSymbolDataBaseData* file = db.SymbolFile(db.FindSymbolLibrary(path));
  if (file == nullptr) return LibraryTreeControl::kNoItem;
  const TCSchematicObjectData* symbol = file->Symbol(file->FindSymbol(name));
  return symbol == nullptr ? LibraryTreeControl::kNoItem : symbol->spareInt;
}

// The item is selected first because the name and path are read from the selection. A click beside
// the items keeps the old selection and previews it again; a file's item has no entry name and
// shows no preview.
void TCSymbolTreeView::OnClick(Item item) {
  if (Tree().IsItem(item)) Tree().Select(item);
  const std::string name = GetSelectedEntryName();
  const std::string path = GetSelectedSymbolFilePath();
  LibraryPreviewLink* previews = GetLibraryPreviewLink();
  if (!name.empty() && !path.empty() && previews != nullptr) previews->ShowSymbol(path, name, true);
}

// Works from the item that was hit, not from the selection. A file's item has no parent and is
// passed over. The item's text serves as the search key, so it must stay equal to the symbol's
// name.
void TCSymbolTreeView::OnDoubleClick(Item item, bool onLabel) {
  if (!onLabel || !Tree().IsItem(item) || Tree().Parent(item) == LibraryTreeControl::kNoItem) return;
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  const int fileIndex = db.FindSymbolLibrary(RootPath(Tree().TopLevelOf(item)));
  const TCSymbolDataBaseData* file = db.SymbolFile(fileIndex);
  if (file == nullptr) return;
  const int symbolIndex = file->FindSymbol(Tree().Text(item));
  if (symbolIndex >= 0) db.PlaceSymbolInActiveView(fileIndex, symbolIndex, 0);
}

// Only these two commands are ever disabled; the others stay enabled and their handlers check the
// selection themselves.
bool TCSymbolTreeView::IsCommandEnabled(int command) const {
  switch (command) {
    case kEditSymbol:
      return GetSymbolEditorOpening() && SelectedSymbol() != nullptr;
    case kOpenAttachedSchematic: {
      const TCSchematicObjectData* symbol = SelectedSymbol();
      return symbol != nullptr && !symbol->symbol.schematicPath.empty();
    }
    default:
      return true;
  }
}

// True means that the command was known and enabled, not that it changed anything: kPlaceSymbol
// without a selected symbol still answers true.
bool TCSymbolTreeView::RunCommand(int command) {
  if (!IsCommandEnabled(command)) return false;
  switch (command) {
    case kPlaceSymbol: PlaceSelectedSymbol(); return true;
    case kAddSymbolFile: OnAddSymbolFile(); return true;
    case kNewSymbolFile: OnNewSymbolFile(); return true;
    case kNewSymbol: OnNewSymbol(); return true;
    case kRenameSymbol: OnRenameSymbol(); return true;
    case kCopySymbol: OnCopySymbol(); return true;
    case kPasteSymbol: OnPasteSymbol(); return true;
    case kCopyAndPasteSymbolFile: OnCopyAndPasteSymbolFile(); return true;
    case kRemove: OnRemove(); return true;
    case kOpenAttachedSchematic: OnOpenAttachedSchematic(); return true;
    case kEditSymbol: OnEditSymbol(); return true;
    case kProperties: OnProperties(); return true;
    case kRefresh: Refresh(); return true;
    default: return false;
  }
}

// Serves the menu and also the hub's DropDraggedItem, so the dragged symbol has to be the selected
// one at the time of the drop.
void TCSymbolTreeView::PlaceSelectedSymbol() {
  const int fileIndex = GetSelectedSymbolFileIndex();
  const int symbolIndex = GetSelectedSymbolIndex();
  if (fileIndex >= 0 && symbolIndex >= 0) {
    GetVelmoranthDataBase().PlaceSymbolInActiveView(fileIndex, symbolIndex, 0);
  }
}

void TCSymbolTreeView::OnEditSymbol() {
  const TCSchematicObjectData* symbol = SelectedSymbol();
  const std::string path = GetSelectedSymbolFilePath();
  if (symbol == nullptr || path.empty()) return;
  const SymbolEditorOpening& opening = GetSymbolEditorOpening();
  if (opening) opening(GetDirectory(path), GetFileName(path), symbol->symbol.symbolName);
}

void TCSymbolTreeView::OnAddSymbolFile() { AskAndAddSymbolFile(false); }

void TCSymbolTreeView::OnNewSymbolFile() { AskAndAddSymbolFile(true); }

void TCSymbolTreeView::OnNewSymbol() {
  const std::string path = GetSelectedSymbolFilePath();
  if (path.empty()) return;
  if (!GetVelmoranthDataBase().NewSymbol(path)) vel::ShowMessage("Unable to create new symbol");
}

// Shared by the rename command and by the naming step after a paste. A cancelled or unchanged name
// ends quietly; only a refusal by the database is reported.
void TCSymbolTreeView::RenameEntry(const std::string& path, const std::string& name) {
  if (path.empty() || name.empty()) return;
  const std::optional<std::string> newName = AskTreeRename(name);
  if (!newName) return;
  if (!GetVelmoranthDataBase().RenameSymbol(path, name, *newName)) {
    vel::ShowMessage("Unable to rename the symbol " + name + " to " + *newName +
                     ": another symbol of the file has that name");
  }
}

void TCSymbolTreeView::OnRenameSymbol() {
  RenameEntry(GetSelectedSymbolFilePath(), GetSelectedEntryName());
}

// An empty symbolName marks the copy as a whole file, and OnPasteSymbol later chooses its path by
// that same field.
void TCSymbolTreeView::OnCopySymbol() {
  TCComponentDataBaseData& copied = copyBuffer_.copiedEntry;
  const std::string path = GetSelectedSymbolFilePath();
  copied.symbolFolder = GetDirectory(path);
  copied.symbolFile = GetFileName(path);
  copied.symbolName = GetSelectedEntryName();
  copied.useIndices = 0;
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  if (!copied.symbolName.empty()) {
    db.CopyEntryToClipboard(copyBuffer_);
  } else {
    db.CopyFileToClipboard(copyBuffer_);
  }
}

// The target is set only once a file was chosen, so Cancel keeps the earlier folder and file name
// in the buffer.
bool TCSymbolTreeView::PasteSymbolFileAs() {
  const std::optional<std::string> file = vel::Ui().ChooseFileToSave(
      {"Paste Symbol File", std::string(kSymbolFileFilter), GetLibraryPaneMemory().lastSymbolFile, ""});
  if (!file || file->empty()) return false;
  copyBuffer_.entryTarget.symbolFolder = GetDirectory(*file);
  copyBuffer_.entryTarget.symbolFile = GetFileName(*file);
  vel::Ui().SetWaitCursor(true);
  const bool pasted = GetVelmoranthDataBase().PasteSymbolFile(copyBuffer_);
  vel::Ui().SetWaitCursor(false);
  return pasted;
}

void TCSymbolTreeView::OnPasteSymbol() {
  copyBuffer_.entryTarget.useIndices = 0;
  if (copyBuffer_.copiedEntry.symbolName.empty()) {
    PasteSymbolFileAs();
    return;
  }
  const std::string path = GetSelectedSymbolFilePath();
  if (path.empty()) return;
  TCComponentDataBaseData& target = copyBuffer_.entryTarget;
  target.symbolFolder = GetDirectory(path);
  target.symbolFile = GetFileName(path);
  // With the third symbol selected the index is 2 and the count becomes 3; with only the file
  // selected it is -1 and becomes 0. This has to be read before Refresh, which rebuilds the tree
  // and moves the selection.
  copyBuffer_.symbolCount = GetSelectedSymbolIndex() + 1;
  if (!GetVelmoranthDataBase().PasteSymbol(copyBuffer_)) return;
  Refresh();
  Tree().Expand(FindSymbolFileItem(path));
  // This method never sets target.symbolName; it is read from the buffer after PasteSymbol has had
  // it. The search must follow Refresh, which renews the handles that it returns.
  const Item pasted = FindSymbolItem(path, target.symbolName);
  Tree().Select(pasted);
  // Only the symbol just pasted is offered for naming.
  if (Tree().IsItem(pasted)) RenameEntry(path, target.symbolName);
}

// Copies the whole file even when one of its symbols is selected, unlike OnCopySymbol, and goes
// straight on to the save chooser.
void TCSymbolTreeView::OnCopyAndPasteSymbolFile() {
  TCComponentDataBaseData& copied = copyBuffer_.copiedEntry;
  const std::string path = GetSelectedSymbolFilePath();
  if (path.empty()) return;
  copied.symbolFolder = GetDirectory(path);
  copied.symbolFile = GetFileName(path);
  copied.symbolName = GetSelectedEntryName();
  copied.useIndices = 0;
  GetVelmoranthDataBase().CopyFileToClipboard(copyBuffer_);
  PasteSymbolFileAs();
}

void TCSymbolTreeView::OnRemove() {
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  const int fileIndex = GetSelectedSymbolFileIndex();
  const TCSymbolDataBaseData* file = db.SymbolFile(fileIndex);
  if (file == nullptr) return;
  const std::string path = GetSelectedSymbolFilePath();
  const std::string name = GetSelectedEntryName();
  // No entry name means that the file's own item is selected, so the whole file is offered for
  // removal.
  if (name.empty()) {
    if (AskOkCancel("Confirm remove of symbol file " + path)) db.RemoveSymbolFile(fileIndex);
    return;
  }
  const int symbolIndex = GetSelectedSymbolIndex();
  if (symbolIndex < 0) return;
  // A file keeps at least one symbol: with two the user is asked, with one the removal is refused
  // before any question. Removing the file itself is not bound by this.
  if (file->symbols.size() <= 1) {
    vel::ShowMessage("You are not allowed to delete all symbols");
    return;
  }
  if (AskOkCancel("Are you sure you wish to delete the symbol " + name + " : " + path)) {
    db.RemoveSymbol(fileIndex, symbolIndex);
  }
}

// Repeats the tests of IsCommandEnabled because it can be called directly, and adds the one for
// the link, which the menu does not check.
void TCSymbolTreeView::OnOpenAttachedSchematic() {
  const TCSchematicObjectData* symbol = SelectedSymbol();
  ActiveSchematicLink* link = GetActiveSchematicLink();
  if (symbol == nullptr || symbol->symbol.schematicPath.empty() || link == nullptr) return;
  link->OpenDocumentFile(symbol->symbol.schematicPath);
}

void TCSymbolTreeView::OnProperties() {
  // The sheet opens on the selected symbol; what it answers is not used.
  TCComponentDataBaseData selection;
  const std::string path = GetSelectedSymbolFilePath();
  selection.symbolFolder = GetDirectory(path);
  selection.symbolFile = GetFileName(path);
  selection.symbolName = GetSelectedEntryName();
  ChooseSymbolInLibrarySheet(selection);
}
