/*
 * Keeps a two-level tree of circuit folders and their circuits in step with the folder list of the
 * library object, and turns clicks and menu commands into work on that list. Refresh empties the
 * tree, has the folders scanned and fills the tree from the result. Clicks lead to a preview,
 * double-clicks and the place command to OpenCircuit. Entries carry the bare circuit name, so the
 * ".jcl" ending is added again wherever a file is meant.
 */
#include "libraries/panes/circuits_tree_view.h"

#include "foundation/paths.h"
#include "libraries/circuit_properties_dialog_link.h"
#include "libraries/panes/library_pane_links.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"

const std::array<LibraryPaneMenuRow, 5>& TCCircuitsTreeView::MenuRows() {
  static const std::array<LibraryPaneMenuRow, 5> rows{{
      {kPlaceCircuit, "Place Circuit\tDouble-Click/Drag", " the circuit on the schematic"},
      {kAddFolder, "Add Folder", "Add circuit folder"},
      {kRemoveFolder, "Remove Folder", "Remove the file from the quick file tree access list"},
      {kRefresh, "&Refresh", ""},
      {kProperties, "Properties", "Display symbol properties"},
  }};
  return rows;
}

// Only inserts, so the tree has to be empty beforehand, as Refresh sees to. The loops go by
// reference because each new item's handle is stored in the library object's own folder and
// circuit records; with copies the handles would be lost.
void TCCircuitsTreeView::FillTree() {
  std::vector<TCCircuitsDataBaseData>& folders = GetVelmoranthDataBase().circuitsDataBase.folders;
  for (TCCircuitsDataBaseData& folder : folders) {
    folder.treeItem = InsertRoot(folder.title, folder.Path());
    for (TCCircuitsNameData& circuit : folder.circuits) {
      circuit.treeItem = InsertEntry(folder.treeItem, circuit.name);
    }
  }
  // The last folder ends selected; selecting each on the way would lay the
  // tree out once per folder.
  if (!folders.empty()) Tree().Select(folders.back().treeItem);
}

void TCCircuitsTreeView::Refresh() {
  Clear();
  GetVelmoranthDataBase().ScanCircuitFolders();
  FillTree();
}

// The selection is moved first because the name and path are then read from it. A click beside the
// items keeps the old selection, and its circuit is previewed again.
void TCCircuitsTreeView::OnClick(Item item) {
  if (Tree().IsItem(item)) Tree().Select(item);
  const std::string name = GetSelectedEntryName();
  const std::string path = GetSelectedFolderPath();
  LibraryPreviewLink* previews = GetLibraryPreviewLink();
  if (!name.empty() && !path.empty() && previews != nullptr) previews->ShowCircuit(path, name + ".jcl");
}

// With folder "/ckt" and name "amp" the file asked for is "amp.jcl", and a failure is reported as
// "/ckt/amp.jcl".
void TCCircuitsTreeView::OpenCircuit(const std::string& folderPath, const std::string& name) {
  if (folderPath.empty() || name.empty()) return;
  if (!GetVelmoranthDataBase().OpenCircuitFile(folderPath, name + ".jcl")) {
    vel::ShowMessage("Unable to find circuit " + folderPath + "/" + name + ".jcl");
  }
}

// Works from the item that was hit, not from the selection. An item without a parent is a folder
// and opens nothing here.
void TCCircuitsTreeView::OnDoubleClick(Item item, bool onLabel) {
  if (!onLabel || !Tree().IsItem(item) || Tree().Parent(item) == LibraryTreeControl::kNoItem) return;
  OpenCircuit(RootPath(Tree().TopLevelOf(item)), Tree().Text(item));
}

bool TCCircuitsTreeView::IsCommandEnabled(int command) const {
  return command != kProperties || static_cast<bool>(GetCircuitPropertiesDialog());
}

// The answer tells whether the command number belongs to this pane, not whether the command
// succeeded: a removal the user cancels still gives true.
bool TCCircuitsTreeView::RunCommand(int command) {
  switch (command) {
    case kPlaceCircuit: OpenSelectedCircuit(); return true;
    case kAddFolder: OnAddFolder(); return true;
    case kRemoveFolder: OnRemoveFolder(); return true;
    case kRefresh: Refresh(); return true;
    case kProperties: OnProperties(); return true;
    default: return false;
  }
}

void TCCircuitsTreeView::OpenSelectedCircuit() {
  OpenCircuit(GetSelectedFolderPath(), GetSelectedEntryName());
}

void TCCircuitsTreeView::OnAddFolder() {
  // Any file picked in the wanted folder names the folder.
  const std::optional<std::string> picked = vel::Ui().ChooseFileToOpen(
      {"Add Folder", "Velmoranth Circuit Files  (*.jcl)| *.jcl||",
       "Select any file to select this directory", "jcl"});
  // A cancelled chooser and an empty name both end here without a message.
  if (!picked || picked->empty()) return;
  if (GetVelmoranthDataBase().AddCircuitFolder(GetDirectory(*picked))) {
    Refresh();
  } else {
    vel::ShowMessage("Error in adding circuits file to database");
  }
}

void TCCircuitsTreeView::OnRemoveFolder() {
  const std::string path = SelectedRootPath(false);
  if (path.empty()) return;
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  // The index is looked up before the question is asked, so a path that is not in the folder list
  // ends the command without troubling the user.
  const int index = db.FindCircuitLibrary(path);
  if (index < 0) return;
  if (vel::Ui().ShowMessage("Confirm removal of circuit file " + path, vel::MessageButtons::OkCancel,
                            vel::MessageIcon::Question) != vel::MessageAnswer::Ok) {
    return;
  }
  // The removal's notice lists the folders left again.
  db.RemoveCircuitFolder(index);
}

void TCCircuitsTreeView::OnProperties() {
  const std::string name = GetSelectedEntryName();
  const std::string path = GetSelectedFolderPath();
  if (!name.empty() && !path.empty()) GetVelmoranthDataBase().EditCircuitProperties(path, name);
}
