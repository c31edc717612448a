/*
 * Shows the model libraries as a two-level tree and turns clicks and menu commands into calls on
 * the shared database. Library and model records keep the handle of their tree item, which
 * FillLibrary writes, so a record leads to its item without a search of the tree. The other way
 * round, a selection is turned into a path and a name and then into indices, with -1 for nothing
 * found. Copy and paste share copyBuffer_: whether it holds a model name decides between pasting
 * one model and pasting a whole library.
 */
#include "libraries/panes/model_tree_view.h"

#include "foundation/paths.h"
#include "libraries/active_schematic_link.h"
#include "libraries/panes/find_model_dialog.h"
#include "libraries/panes/library_pane_links.h"
#include "libraries/panes/library_pane_steps.h"
#include "libraries/panes/model_library_sheet.h"
#include "libraries/panes/tree_rename.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"

namespace {

bool HasActiveSchematic() {
  const ActiveSchematicLink* link = GetActiveSchematicLink();
  // Without a registered link the answer is simply no, so a double click places nothing.
  return link != nullptr && link->HasActiveSchematic();
}

// Folder (with its closing separator) and file name of a full path.
void SplitLibraryPath(const std::string& path, std::string& folder, std::string& fileName) {
  folder = GetDirectory(path);
  fileName = GetFileName(path);
}

}  // namespace

// The static array lives until the program ends, so the span handed out by Menu() stays valid.
// RunCommand switches on the same ids: a new row needs a case there and a larger array size here
// and in the header.
const std::array<LibraryPaneMenuRow, 11>& TCModelTreeView::MenuRows() {
  static const std::array<LibraryPaneMenuRow, 11> rows{{
      {kPlaceModel, "Place Model\tDouble-Click/Drag", "Place the model on he schematic"},
      {kSelectModelSymbol, "Select Model's Symbol", "Select or change the symbol that is attached to the model"},
      {kAddModelFile, "Add Model File", "Add a model file to the libary"},
      {kEditModelFile, "Edit Model File", "Edit the model"},
      {kRenameModel, "Rename Model", "Rename"},
      {kCopyModel, "&Copy Model", "Copy the selection(s) and put it on the Clipboard"},
      {kPasteModel, "&Paste Model", "Insert Clipboard contents"},
      {kRemove, "Remove", ""},
      {kFindModel, "Find Model...", "Find all instances of the model in the library"},
      {kRefresh, "&Refresh", ""},
      {kProperties, "Properties", "Display symbol properties"},
  }};
  return rows;
}

void TCModelTreeView::FillLibrary(int libraryIndex) {
  TCModelDataBaseData* library = GetVelmoranthDataBase().ModelLibrary(libraryIndex);
  if (library == nullptr) return;
  // The root carries the full path beside its title; the path is what later leads back from a tree
  // item to its library.
  const Item root = InsertRoot(library->displayName, library->Path());
  library->treeItem = root;
  // The loop runs by reference so that the handle lands in the database's own record; in a copy it
  // would be lost and FindModelItem would return a stale item.
  for (TCSpiceParameters& model : library->models.entries) {
    model.treeItem = InsertEntry(root, model.identity.name);
  }
}

void TCModelTreeView::Refresh() {
  Clear();
  TCModelDataBase& models = GetVelmoranthDataBase().modelDataBase;
  // Clear has made the old handles worthless, and filling every library again replaces the ones
  // kept in the records.
  for (size_t i = 0; i < models.libraries.size(); ++i) FillLibrary(static_cast<int>(i));
  // The last library ends selected; selecting each on the way would lay
  // the tree out once per library.
  if (!models.libraries.empty()) Tree().Select(models.libraries.back().treeItem);
}

bool TCModelTreeView::InsertLibraryItem(int libraryIndex) {
  TCModelDataBaseData* library = GetVelmoranthDataBase().ModelLibrary(libraryIndex);
  if (library == nullptr) return false;
  FillLibrary(libraryIndex);
  Tree().Collapse(library->treeItem);
  return Tree().IsItem(library->treeItem);
}

bool TCModelTreeView::InsertModelItem(const std::string& libraryPath, int modelIndex) {
  if (modelIndex < 0) return false;
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  TCModelDataBaseData* library = db.ModelLibrary(db.FindModelLibrary(libraryPath));
  // The library may be in the database without being in the tree. Its handle is tested first,
  // since the new entry needs a living parent.
  if (library == nullptr || !Tree().IsItem(library->treeItem)) return false;
  TCSpiceParameters* model = library->Model(modelIndex);
  if (model == nullptr) return false;
  // The model must already be in the library's records; this adds only its tree item and notes the
  // handle for FindModelItem.
  model->treeItem = InsertEntry(library->treeItem, model->identity.name);
  Tree().Select(model->treeItem);
  return model->treeItem != LibraryTreeControl::kNoItem;
}

int TCModelTreeView::GetSelectedLibraryIndex() const {
  const std::string path = GetSelectedLibraryPath();
  if (path.empty()) return -1;
  return GetVelmoranthDataBase().FindModelLibrary(path);
}

int TCModelTreeView::GetSelectedModelIndex() const {
  const std::string name = GetSelectedEntryName();
  // An empty name means that no model is selected, as when a library item is. OnPasteModel and
  // OnRemove build on the -1 this gives.
  if (name.empty()) return -1;
  const TCModelDataBaseData* library =
      GetVelmoranthDataBase().modelDataBase.Library(GetSelectedLibraryIndex());
  return library == nullptr ? -1 : library->models.Find(name);
}

LibraryTreePane::Item TCModelTreeView::FindLibraryItem(const std::string& path) const {
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  const TCModelDataBaseData* library = db.ModelLibrary(db.FindModelLibrary(path));
  return library == nullptr ? LibraryTreeControl::kNoItem : library->treeItem;
}

LibraryTreePane::Item TCModelTreeView::FindModelItem(const std::string& path,
                                                     const std::string& modelName) const {
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  const TCModelDataBaseData* library = db.ModelLibrary(db.FindModelLibrary(path));
  if (library == nullptr) return LibraryTreeControl::kNoItem;
  const TCSpiceParameters* model = library->Model(library->models.Find(modelName));
  return model == nullptr ? LibraryTreeControl::kNoItem : model->treeItem;
}

void TCModelTreeView::OnClick(Item item) {
  if (Tree().IsItem(item)) Tree().Select(item);
  // Name and path come from the selection and not from the clicked item, so a click that hits no
  // item shows the model still selected once more.
  const std::string name = GetSelectedEntryName();
  const std::string path = GetSelectedLibraryPath();
  LibraryPreviewLink* previews = GetLibraryPreviewLink();
  if (!name.empty() && !path.empty() && previews != nullptr) previews->ShowModel(path, name, true);
}

void TCModelTreeView::OnDoubleClick(Item item, bool onLabel) {
  if (!HasActiveSchematic() || !onLabel || !Tree().IsItem(item)) return;
  // An item without a parent is a library, and only models can be placed.
  if (Tree().Parent(item) == LibraryTreeControl::kNoItem) return;
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  // The library and the model are worked out from the item that was hit, independent of the
  // selection. The item's text serves as the model name, which holds because entries are inserted
  // under identity.name.
  const int libraryIndex = db.FindModelLibrary(RootPath(Tree().TopLevelOf(item)));
  const TCModelDataBaseData* library = db.ModelLibrary(libraryIndex);
  if (library == nullptr) return;
  const int modelIndex = library->models.Find(Tree().Text(item));
  if (modelIndex >= 0) db.PlaceModel(libraryIndex, modelIndex);
}

// Since commands stay enabled without a selection, handlers such as PlaceSelectedModel and
// RenameEntry have to test for one themselves.
bool TCModelTreeView::IsCommandEnabled(int /*command*/) const { return true; }

// True says that the id belongs to this pane, not that the command changed something: a cancelled
// prompt also gives true.
bool TCModelTreeView::RunCommand(int command) {
  switch (command) {
    case kPlaceModel: PlaceSelectedModel(); return true;
    case kSelectModelSymbol: OnSelectModelSymbol(); return true;
    case kAddModelFile: OnAddModelFile(); return true;
    case kEditModelFile: OnEditModelFile(); return true;
    case kRenameModel: OnRenameModel(); return true;
    case kCopyModel: OnCopyModel(); return true;
    case kPasteModel: OnPasteModel(); return true;
    case kRemove: OnRemove(); return true;
    case kFindModel: OnFindModel(); return true;
    case kRefresh: Refresh(); return true;
    case kProperties: OnProperties(); return true;
    default: return false;
  }
}

void TCModelTreeView::PlaceSelectedModel() {
  const int libraryIndex = GetSelectedLibraryIndex();
  const int modelIndex = GetSelectedModelIndex();
  if (libraryIndex >= 0 && modelIndex >= 0) GetVelmoranthDataBase().PlaceModel(libraryIndex, modelIndex);
}

void TCModelTreeView::OnSelectModelSymbol() {
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  int libraryIndex = GetSelectedLibraryIndex();
  int modelIndex = GetSelectedModelIndex();
  // The model has to be fetched before the call below, which overwrites both indices with those of
  // a symbol file and a symbol.
  TCSpiceParameters* model = db.Model(libraryIndex, modelIndex);
  if (model == nullptr) return;
  // The sheet hands back the chosen symbol in the two indices.
  if (db.SelectSymbolForModel(*model, libraryIndex, modelIndex) == 2) {
    db.PlaceSymbolInActiveView(libraryIndex, modelIndex, 0);
  }
}

void TCModelTreeView::OnAddModelFile() { AskAndAddModelFile(); }

void TCModelTreeView::OnEditModelFile() {
  const std::string path = GetSelectedLibraryPath();
  // The selected model's name is found in the opened text.
  if (!path.empty()) OpenLibraryTextFile(path, GetSelectedEntryName());
}

void TCModelTreeView::OnProperties() {
  // Browsing only: the sheet opens on the selected model, or on the
  // library's current one when a library is selected.
  RunModelLibrarySheet(GetSelectedLibraryIndex(), GetSelectedModelIndex(), false);
}

void TCModelTreeView::RenameEntry(const std::string& path, const std::string& modelName) {
  // With a library or nothing selected the name is empty, and the command ends here without a
  // prompt.
  if (path.empty() || modelName.empty()) return;
  const std::optional<std::string> newName = AskTreeRename(modelName);
  if (!newName) return;
  if (!GetVelmoranthDataBase().RenameModel(path, modelName, *newName)) {
    vel::ShowMessage("Unable to rename the model " + modelName + " to " + *newName +
                     ": another model of the file has that name");
  }
}

void TCModelTreeView::OnRenameModel() { RenameEntry(GetSelectedLibraryPath(), GetSelectedEntryName()); }

void TCModelTreeView::OnCopyModel() {
  TCComponentDataBaseData& copied = copyBuffer_.copiedEntry;
  SplitLibraryPath(GetSelectedLibraryPath(), copied.modelLibraryFolder, copied.modelLibraryFile);
  // An empty name is meaningful: it marks the copy as a whole library, here and again when
  // OnPasteModel reads the buffer.
  copied.modelName = GetSelectedEntryName();
  // The entry is described by path and name; no indices are filled in, so the flag must not point
  // the database to them.
  copied.useIndices = 0;
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  if (!copied.modelName.empty()) {
    db.CopyEntryToClipboard(copyBuffer_);
  } else {
    db.CopyFileToClipboard(copyBuffer_);
  }
}

void TCModelTreeView::OnPasteModel() {
  const std::string path = GetSelectedLibraryPath();
  copyBuffer_.entryTarget.useIndices = 0;
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  if (!copyBuffer_.copiedEntry.modelName.empty()) {
    if (path.empty()) return;
    TCComponentDataBaseData& target = copyBuffer_.entryTarget;
    SplitLibraryPath(path, target.modelLibraryFolder, target.modelLibraryFile);
    // One more than the selected index: with the third model selected (index 2) this is 3, and
    // with only the library selected (-1) it is 0.
    copyBuffer_.modelCount = GetSelectedModelIndex() + 1;
    if (!db.PasteModel(copyBuffer_)) return;
    // Refresh builds new items and leaves the last library selected. The target library and the
    // pasted model are therefore looked up again afterwards, from the path copied at the start.
    Refresh();
    Tree().Expand(FindLibraryItem(path));
    // The target's model name is not set in this method; after PasteModel it is read as the name
    // the new entry was given.
    const Item pasted = FindModelItem(path, target.modelName);
    Tree().Select(pasted);
    // Only the entry just pasted is offered for naming: a failed paste
    // must not rename what the user had selected.
    if (Tree().IsItem(pasted)) RenameEntry(path, target.modelName);
    return;
  }
  // A whole library needs no selection in the tree, as the user names the file it is pasted into.
  const std::optional<std::string> file = vel::Ui().ChooseFileToSave(
      {"Paste Model File", std::string(kModelFileFilter), GetLibraryPaneMemory().lastModelFile, "lib"});
  if (!file || file->empty()) return;
  SplitLibraryPath(*file, copyBuffer_.entryTarget.modelLibraryFolder,
                   copyBuffer_.entryTarget.modelLibraryFile);
  db.PasteModelLibrary(copyBuffer_);
}

void TCModelTreeView::OnRemove() {
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  const int libraryIndex = GetSelectedLibraryIndex();
  if (libraryIndex < 0) return;
  const std::string path = GetSelectedLibraryPath();
  const int modelIndex = GetSelectedModelIndex();
  if (modelIndex >= 0) {
    const std::string text = "Confirm delete of model " + GetSelectedEntryName() + " in file " + path;
    if (vel::Ui().ShowMessage(text, vel::MessageButtons::OkCancel, vel::MessageIcon::Question) ==
        vel::MessageAnswer::Ok) {
      db.RemoveModel(libraryIndex, modelIndex);
    }
    return;
  }
  // A selected model whose name is not found in the library also has index -1. Without this test,
  // removing it would go on to offer removal of the entire file.
  if (!GetSelectedEntryName().empty()) return;
  if (vel::Ui().ShowMessage("Confirm remove of model file " + path, vel::MessageButtons::OkCancel,
                            vel::MessageIcon::Question) == vel::MessageAnswer::Ok) {
    db.RemoveModelLibrary(libraryIndex);
  }
}

void TCModelTreeView::OnFindModel() { RunFindModelCommand(); }
