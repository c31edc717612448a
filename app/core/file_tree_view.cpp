#include "app/core/file_tree_view.h"

#include <algorithm>

#include "app/core/schematic_document_host.h"
#include "document/document_windows_list.h"
#include "document/schematic_template.h"
#include "document/velmoranth_doc.h"
#include "foundation/ascii_text.h"
#include "foundation/file_helpers.h"
#include "foundation/paths.h"
#include "platform/ui_services.h"
#include "waveforms/document/schematic_graph_windows.h"

namespace {

constexpr const char* kUnableToFindFile = "Unable to find file";
// What a block schematic opened from the pane is called until it is
// linked to a block.
constexpr const char* kUnlinkedInstance = "X?";

std::string FileTreeExtension(const std::string& path) { return ToLowerAscii(GetFileExtension(path)); }

}  // namespace

const std::array<LibraryPaneMenuRow, 2>& TCFileTreeView::MenuRows() {
  static const std::array<LibraryPaneMenuRow, 2> rows{{
      {kRemoveFile, "Remove File", "Remove the file from the quick file tree access list"},
      {kRefresh, "&Refresh", ""},
  }};
  return rows;
}

TCFileTreeView::TCFileTreeView(LibraryTreeControl& tree, TCSchematicDocumentHost& host,
                               std::function<bool(const std::string&)> openFile)
    : LibraryTreePane(tree), host_(host), openFile_(std::move(openFile)) {}

int TCFileTreeView::TakeId(const std::string& path) {
  // The pool records "<name> <id>" as its last entry; the path alone is
  // what is read back. Taking it from the end keeps a refresh linear in
  // the files listed.
  const int id = paths_.TakeNamed("");
  if (id < 0) return -1;
  const size_t count = paths_.Entries().size();
  const int index = count > 0 && paths_.Entries().back().id == id ? int(count - 1) : paths_.FindIdIndex(id);
  if (index < 0) return -1;
  paths_.SetEntry(index, TCPageIdData{id, path});
  return id;
}

std::string TCFileTreeView::PathOf(Item item) const {
  if (!Tree().IsItem(item)) return {};
  const int index = paths_.FindIdIndex(Tree().Data(item));
  if (index < 0) return {};
  return paths_.Entries()[size_t(index)].name;
}

TCFileTreeView::Item TCFileTreeView::ItemOf(const TCVelmoranthDoc* doc) const {
  for (const SchematicItem& entry : schematics_) {
    if (doc != nullptr && entry.doc.Get() == doc && Tree().IsItem(entry.item)) return entry.item;
  }
  return LibraryTreeControl::kNoItem;
}

bool TCFileTreeView::AddSchematic(TCVelmoranthDoc* doc, const std::string& path) {
  if (doc == nullptr) return false;
  const int id = TakeId(path);
  if (id < 0) return false;
  const Item item = Tree().InsertItem(LibraryTreeControl::kNoItem, GetFileName(RemoveExtension(path)),
                                      kLibraryImage, kLibrarySelectedImage, id);
  if (item == LibraryTreeControl::kNoItem) {
    paths_.GiveBack(id);
    return false;
  }
  std::erase_if(schematics_, [doc](const SchematicItem& entry) { return entry.doc.Get() == doc; });
  schematics_.push_back({TCWeakLink<TCVelmoranthDoc>(doc), item});
  Tree().Select(item);
  return true;
}

TCFileTreeView::Item TCFileTreeView::AddFileUnder(Item schematicItem, const std::string& path) {
  // The workspace and project files are the pane's own bookkeeping.
  if (path.empty()) return LibraryTreeControl::kNoItem;
  const std::string extension = FileTreeExtension(path);
  if (extension == "jpw" || extension == "jrp") return LibraryTreeControl::kNoItem;
  if (!Tree().IsItem(schematicItem)) return LibraryTreeControl::kNoItem;
  const int id = TakeId(path);
  if (id < 0) return LibraryTreeControl::kNoItem;
  const Item item = Tree().InsertItem(schematicItem, GetFileName(path), kEntryImage, kEntrySelectedImage, id);
  if (item == LibraryTreeControl::kNoItem) {
    paths_.GiveBack(id);
    return item;
  }
  Tree().Select(item);
  return item;
}

bool TCFileTreeView::AddFileToSchematic(TCVelmoranthDoc* doc, const std::string& path) {
  if (doc == nullptr) return false;
  // A block schematic's files go under its top-level schematic.
  TCVelmoranthDoc* root = doc->GetRootDocument();
  if (root == nullptr) return false;
  return AddFileUnder(ItemOf(root), path) != LibraryTreeControl::kNoItem;
}

void TCFileTreeView::AddChildSchematic(TCVelmoranthDoc& doc, const std::string& path, Item schematicItem,
                                       std::set<std::string>& listed) {
  // Paths are told apart exactly, as the file system does: "Amp.qvs" and
  // "amp.qvs" are two schematics.
  if (path == doc.GetPathName()) return;
  // A block listed already (two schematics that list each other, a block
  // that lists its own parent) is not walked again.
  if (!listed.insert(path).second) return;
  if (TCAssociatedDocument* open = doc.WindowsList().FindDocument(path)) {
    TCVelmoranthDoc* child = open->AsSchematic();
    if (child != nullptr && child != &doc) AddFilesOf(*child, schematicItem, listed);
    return;
  }
  // A block schematic that is not open is read as a hidden copy, only to
  // be listed: no window, no workspace reopened, and its close writes
  // nothing beside it.
  TCSchematicTemplate* schematicTemplate = GetSchematicTemplate();
  if (schematicTemplate == nullptr || !FileExists(path)) return;
  TCVelmoranthDoc* copy = schematicTemplate->OpenHiddenDocument(path);
  if (copy == nullptr) return;
  AddFilesOf(*copy, schematicItem, listed);
  copy->OnCloseDocument();
}

void TCFileTreeView::AddFilesOf(TCVelmoranthDoc& doc, Item schematicItem, std::set<std::string>& listed) {
  listed.insert(doc.GetPathName());
  // A copy: opening a block for its files may register documents.
  const std::vector<TCDocumentWindowsList::Entry> entries = doc.WindowsList().Entries();
  // The windows list names every companion a schematic may have; the pane
  // shows those that are there.
  for (const TCDocumentWindowsList::Entry& entry : entries) {
    if (entry.kind != TCDocumentWindowsList::kSubSchematic || !FileExists(entry.path)) continue;
    AddFileUnder(schematicItem, entry.path);
    AddChildSchematic(doc, entry.path, schematicItem, listed);
  }
  for (const TCDocumentWindowsList::Entry& entry : entries) {
    if (entry.kind != TCDocumentWindowsList::kSubSchematic && FileExists(entry.path)) {
      AddFileUnder(schematicItem, entry.path);
    }
  }
}

void TCFileTreeView::AddAllSchematics() {
  std::vector<TCWeakLink<TCVelmoranthDoc>> tops;
  for (TCVelmoranthDoc* doc : host_.Documents()) {
    if (doc != nullptr && doc->IsTopLevel() != 0) tops.emplace_back(doc);
  }
  for (const TCWeakLink<TCVelmoranthDoc>& link : tops) {
    // Listing one schematic's blocks may close documents.
    TCVelmoranthDoc* doc = link.Get();
    if (doc == nullptr) continue;
    const std::string path = doc->GetPathName();
    if (!AddSchematic(doc, path)) continue;
    const Item item = ItemOf(doc);
    AddFileUnder(item, path);
    std::set<std::string> listed;
    AddFilesOf(*doc, item, listed);
    // A quick-access list shows its files at once.
    Tree().Expand(item);
  }
}

void TCFileTreeView::Refresh() {
  Tree().DeleteAll();
  paths_.Reset();
  schematics_.clear();
  AddAllSchematics();
  // Each file listed was selected in turn; the refreshed list shows from
  // its top, the first schematic selected.
  const std::vector<Item> tops = Tree().Children(LibraryTreeControl::kNoItem);
  if (!tops.empty()) Tree().Select(tops.front());
}

bool TCFileTreeView::DeleteFileTreeItem(Item item) {
  if (!Tree().IsItem(item)) return false;
  if (Tree().Parent(item) == LibraryTreeControl::kNoItem) {
    paths_.GiveBack(Tree().Data(item));
    std::erase_if(schematics_, [item](const SchematicItem& entry) { return entry.item == item; });
  }
  return Tree().DeleteItem(item);
}

bool TCFileTreeView::RemoveSchematic(TCVelmoranthDoc* doc) {
  const Item item = ItemOf(doc);
  if (item == LibraryTreeControl::kNoItem) return false;
  return DeleteFileTreeItem(item);
}

TCVelmoranthDoc* TCFileTreeView::FindOpenSchematic(const std::string& path) const {
  for (TCVelmoranthDoc* doc : host_.Documents()) {
    if (doc != nullptr && doc->GetPathName() == path) return doc;
  }
  return nullptr;
}

bool TCFileTreeView::OpenFileOfSchematic(const std::string& schematicPath, const std::string& filePath) {
  if (!FileExists(filePath)) {
    vel::ShowMessage(std::string(kUnableToFindFile) + " " + filePath);
    return false;
  }
  TCVelmoranthDoc* schematic = FindOpenSchematic(schematicPath);
  if (schematic == nullptr) return false;
  if (filePath == schematicPath) {
    schematic->ActivateViewFrame();
    return true;
  }
  const std::string extension = FileTreeExtension(filePath);
  if (extension == "qvs") {
    schematic->OpenSubSchematic(filePath, kUnlinkedInstance);
  } else if (extension == "qvg") {
    vel::OpenGraphDocument(*schematic, filePath);
  } else if (extension == "sym") {
    schematic->OpenSymbolEditor(filePath, {}, {});
  } else if (schematic->WindowsList().FindEntry(filePath) == nullptr ||
             schematic->OpenAssociatedTextFile(filePath) == nullptr) {
    if (openFile_) openFile_(filePath);
  }
  return true;
}

std::string TCFileTreeView::GetSelectedFilePath() const {
  const Item selected = Tree().Selected();
  if (!Tree().IsItem(selected) || Tree().Text(selected).empty()) return {};
  return PathOf(selected);
}

void TCFileTreeView::OnRemoveFile() {
  const Item selected = Tree().Selected();
  const std::string filePath = GetSelectedFilePath();
  if (filePath.empty()) return;
  const Item parent = Tree().Parent(selected);
  if (parent == LibraryTreeControl::kNoItem) return;
  const std::string schematicPath = PathOf(parent);
  if (schematicPath.empty() || schematicPath == filePath) return;
  TCVelmoranthDoc* schematic = FindOpenSchematic(schematicPath);
  if (schematic == nullptr) return;
  // The schematic's companions (netlist, output, notes) carry its name in
  // theirs: they come back with every save, so a file whose name holds the
  // schematic's (letter case counts) stays. Only the file's own name is
  // read: a folder named like the schematic, or a one-letter schematic name
  // found somewhere in a path, blocks nothing.
  const std::string name = RemoveExtension(Tree().Text(parent));
  if (!name.empty() && GetFileName(filePath).find(name) != std::string::npos) return;
  schematic->WindowsList().RemoveEntry(filePath, false);
  DeleteFileTreeItem(selected);
}

void TCFileTreeView::OnClick(Item item) {
  if (Tree().IsItem(item)) Tree().Select(item);
}

void TCFileTreeView::OnDoubleClick(Item item, bool onLabel) {
  if (!onLabel || !Tree().IsItem(item)) return;
  const Item parent = Tree().Parent(item);
  if (parent == LibraryTreeControl::kNoItem) return;
  const std::string filePath = PathOf(item);
  const std::string schematicPath = PathOf(parent);
  if (filePath.empty() || schematicPath.empty()) return;
  OpenFileOfSchematic(schematicPath, filePath);
}

bool TCFileTreeView::RunCommand(int command) {
  switch (command) {
    case kRemoveFile: OnRemoveFile(); return true;
    case kRefresh: Refresh(); return true;
    default: return false;
  }
}
