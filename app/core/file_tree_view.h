#pragma once
// The "Files" pane's logic: one top-level item per open top-level
// schematic, and under it the schematic's own file, then the files its
// windows list holds (block schematics first, each followed by what they
// hold, then the rest in list order). Every item carries an id whose
// recorded name is the item's full path, so the tree never reads paths
// back from item texts. A double click opens a file the way its kind
// needs; "Remove File" takes a file out of the schematic's list. Qt-free:
// the dock hands clicks and menu commands on.

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "foundation/number_stack.h"
#include "foundation/workspace_file_tree.h"
#include "libraries/panes/library_tree_pane.h"
#include "results/model/waveform_owner.h"

class TCSchematicDocumentHost;
class TCVelmoranthDoc;

class TCFileTreeView final : public LibraryTreePane, public WorkspaceFileTree {
 public:
  enum Command : int { kRemoveFile = 33297, kRefresh = 33335 };
  static const std::array<LibraryPaneMenuRow, 2>& MenuRows();
  std::span<const LibraryPaneMenuRow> Menu() const override { return MenuRows(); }

  // `openFile` opens a file as the program opens any file (the last resort
  // of a double click); false when nothing opened.
  TCFileTreeView(LibraryTreeControl& tree, TCSchematicDocumentHost& host,
                 std::function<bool(const std::string&)> openFile);

  // A top-level item for `doc`, titled with the file name of `path`
  // without its extension, selected. False for no document or no id.
  bool AddSchematic(TCVelmoranthDoc* doc, const std::string& path);
  // `path` under the item of `doc`'s top-level schematic, selected. Never
  // a workspace or project file ("jpw", "jrp" in any letter case). False
  // when it is not listed.
  bool AddFileToSchematic(TCVelmoranthDoc* doc, const std::string& path) override;
  // Every open top-level schematic with its files.
  void AddAllSchematics();
  // Everything dropped, then AddAllSchematics.
  void Refresh();
  bool RefreshFileTree() override {
    Refresh();
    return true;
  }
  // `doc`'s item and its files taken out; false when it has none.
  bool RemoveSchematic(TCVelmoranthDoc* doc) override;

  // The first open schematic whose path is `path` exactly (letter case
  // counts); null when none.
  TCVelmoranthDoc* FindOpenSchematic(const std::string& path) const;
  // Opens `filePath` for the open schematic of `schematicPath`: its own
  // file comes forward, a block schematic opens as a linked child, a graph
  // layout as its graph window, a symbol file in the symbol editor, any
  // other file as a text linked to it, else as the program opens files.
  // "Unable to find file" and false for a file that is not there.
  bool OpenFileOfSchematic(const std::string& schematicPath, const std::string& filePath);
  // The path recorded for the selected item; "" for none.
  std::string GetSelectedFilePath() const;
  // The path recorded for `item`; "" for none.
  std::string PathOf(Item item) const;
  // Deletes `item` (a stale handle is refused); a top-level item gives its
  // id back.
  bool DeleteFileTreeItem(Item item);
  // "Remove File": the selected file leaves its schematic's windows list
  // (its window, if open, stays) and the tree. The schematic's own file,
  // top-level items and the files whose names hold the schematic's (its
  // netlist, output, notes) stay.
  void OnRemoveFile();

  void OnClick(Item item) override;
  void OnDoubleClick(Item item, bool onLabel) override;
  bool RunCommand(int command) override;

 private:
  Item ItemOf(const TCVelmoranthDoc* doc) const;
  // An id recorded with `path`; -1 when none could be taken.
  int TakeId(const std::string& path);
  Item AddFileUnder(Item schematicItem, const std::string& path);
  // The files `doc` lists, under `schematicItem`. `listed` holds the
  // schematics whose files are in already: each is walked once, so
  // schematics that list each other end.
  void AddFilesOf(TCVelmoranthDoc& doc, Item schematicItem, std::set<std::string>& listed);
  void AddChildSchematic(TCVelmoranthDoc& doc, const std::string& path, Item schematicItem,
                         std::set<std::string>& listed);

  TCSchematicDocumentHost& host_;
  std::function<bool(const std::string&)> openFile_;
  TCNamedNumberStack paths_;
  struct SchematicItem {
    TCWeakLink<TCVelmoranthDoc> doc;
    Item item = LibraryTreeControl::kNoItem;
  };
  std::vector<SchematicItem> schematics_;
};
