// The "Files" pane's logic on an in-memory tree: what it lists for the
// open schematics, that a refresh gives the same tree, what "Remove File"
// takes out and keeps, what a double click opens, and a closing
// schematic's node going.

#include "app/core/file_tree_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/companion_opener.h"
#include "document/document_windows_list.h"
#include "document/schematic_as_associated.h"
#include "foundation/workspace_file_tree.h"
#include "libraries/panes/memory_library_tree.h"
#include "libraries/panes/workspace_tree.h"
#include "tests/app_core/app_fixture.h"

namespace fs = std::filesystem;

namespace vel::testing {
namespace {

using List = TCDocumentWindowsList;

class LinkedTextDouble final : public TCAssociatedDocument {
 public:
  void CloseAssociatedDocument() override {}
};

class LinkedTextsDouble final : public TCCompanionOpener {
 public:
  LinkedTextsDouble() : previous_(InstallCompanionOpener(this)) {}
  ~LinkedTextsDouble() override { InstallCompanionOpener(previous_); }
  LinkedTextsDouble(const LinkedTextsDouble&) = delete;
  LinkedTextsDouble& operator=(const LinkedTextsDouble&) = delete;
  TCAssociatedDocument* OpenCompanion(const std::string& path, int32_t, TCVelmoranthDoc&) override {
    linked.push_back(path);
    return &text;
  }
  bool OpenFile(const std::string&) override { return false; }
  void NewTextFile() override {}
  std::vector<std::string> linked;
  LinkedTextDouble text;

 private:
  TCCompanionOpener* previous_;
};

class FileTreeViewTest : public AppTest {
 protected:
  // An open schematic saved at `name`, listing none of the companion
  // files an open registers: each test lists its own.
  TCVelmoranthDoc* Opened(const std::string& name) {
    fs::create_directories(fs::path(folder.File(name)).parent_path());
    TCVelmoranthDoc* doc = app.OpenDocumentFile(SavedSchematic(name));
    EXPECT_NE(doc, nullptr);
    if (doc != nullptr) doc->WindowsList().RemoveAllEntries();
    return doc;
  }
  // A file `name` (made under the folder) in `doc`'s windows list.
  std::string Listed(TCVelmoranthDoc& doc, const std::string& name, int32_t kind,
                     TCAssociatedDocument* document = nullptr) {
    const std::string path = folder.File(name);
    fs::create_directories(fs::path(path).parent_path());
    if (!fs::exists(path)) WriteFileBytes(path, "x");
    doc.WindowsList().AddOrUpdateEntry(path, kind, &doc, {}, "", document);
    return path;
  }
  // The tree as text: "title[image]" per item, children indented.
  std::string Dump(LibraryTreeControl::Item parent = LibraryTreeControl::kNoItem, int depth = 0) const {
    std::string text;
    for (LibraryTreeControl::Item item : tree.Children(parent)) {
      text += std::string(size_t(depth) * 2, ' ') + tree.Text(item) + "[" + std::to_string(tree.Image(item)) +
              std::to_string(tree.SelectedImage(item)) + "]\n";
      text += Dump(item, depth + 1);
    }
    return text;
  }
  LibraryTreeControl::Item Find(const std::string& text, LibraryTreeControl::Item parent) const {
    for (LibraryTreeControl::Item item : tree.Children(parent)) {
      if (tree.Text(item) == text) return item;
    }
    return LibraryTreeControl::kNoItem;
  }

  MemoryLibraryTree tree;
  std::vector<std::string> plainOpens;
  TCFileTreeView view{tree, host, [this](const std::string& path) {
                        plainOpens.push_back(path);
                        return true;
                      }};
  LinkedTextsDouble texts;
};

TEST_F(FileTreeViewTest, EveryOpenSchematicListsItsOwnFileFirstThenItsFilesAndNeverItsWorkspace) {
  TCVelmoranthDoc* amp = Opened("amp.qvs");
  TCVelmoranthDoc* filter = Opened("filter.qvs");
  ASSERT_TRUE(amp && filter);
  Listed(*amp, "amp.cir", List::kNetlist);
  Listed(*amp, "graphs/response.qvg", List::kGraphLayout);
  Listed(*amp, "amp.jpw", List::kPlainText);
  Listed(*amp, "PROJECT.JRP", List::kPlainText);
  Listed(*amp, "parts.lib", List::kModelLibrary);
  Listed(*filter, "filter.out", List::kOutput);
  // An untitled schematic is listed too, with nothing under it but itself.
  ASSERT_NE(app.NewSchematic(), nullptr);

  view.Refresh();
  const std::string expected =
      "amp[01]\n  amp.qvs[23]\n  amp.cir[23]\n  response.qvg[23]\n  parts.lib[23]\n"
      "filter[01]\n  filter.qvs[23]\n  filter.out[23]\n"
      "[01]\n";
  EXPECT_EQ(Dump(), expected);
  // Paths come from the items' ids, never from their texts.
  EXPECT_EQ(view.PathOf(Find("response.qvg", Find("amp", 0))), folder.File("graphs/response.qvg"));
  view.Refresh();
  EXPECT_EQ(Dump(), expected) << "a second refresh gives the same tree";
  // A file added later goes under its schematic's node, never a workspace file.
  EXPECT_TRUE(view.AddFileToSchematic(filter, folder.File("filter.log")));
  EXPECT_FALSE(view.AddFileToSchematic(filter, folder.File("filter.Jpw")));
  EXPECT_FALSE(view.AddFileToSchematic(nullptr, folder.File("x.txt")));
  EXPECT_EQ(tree.Children(Find("filter", 0)).size(), 3u);
}

TEST_F(FileTreeViewTest, SchematicsThatListEachOtherAreWalkedOnce) {
  TCVelmoranthDoc* a = Opened("a.qvs");
  TCVelmoranthDoc* b = Opened("b.qvs");
  ASSERT_TRUE(a && b);
  TCSchematicAsAssociated aAsBlock(*a);
  TCSchematicAsAssociated bAsBlock(*b);
  Listed(*a, "b.qvs", List::kSubSchematic, &bAsBlock);
  Listed(*b, "a.qvs", List::kSubSchematic, &aAsBlock);
  Listed(*b, "b.cir", List::kNetlist);
  view.Refresh();
  // Under a: its own file, its block b, what b lists (a again as b's
  // block, not walked a second time; b's netlist).
  EXPECT_EQ(Dump(),
            "a[01]\n  a.qvs[23]\n  b.qvs[23]\n  a.qvs[23]\n  b.cir[23]\n"
            "b[01]\n  b.qvs[23]\n  a.qvs[23]\n  b.qvs[23]\n  b.cir[23]\n");
}

TEST_F(FileTreeViewTest, PathsThatDifferOnlyInLetterCaseAreTwoSchematics) {
  // Two block files a file system tells apart: the one listed is walked
  // even though a schematic of the same letters in another case already
  // is.
  TCVelmoranthDoc* lower = Opened("amp.qvs");
  TCVelmoranthDoc* upper = Opened("Amp.qvs");
  ASSERT_TRUE(lower && upper);
  ASSERT_NE(lower, upper);
  TCSchematicAsAssociated upperAsBlock(*upper);
  Listed(*lower, "Amp.qvs", List::kSubSchematic, &upperAsBlock);
  Listed(*upper, "Amp.cir", List::kNetlist);
  view.Refresh();
  EXPECT_EQ(Dump(),
            "amp[01]\n  amp.qvs[23]\n  Amp.qvs[23]\n  Amp.cir[23]\n"
            "Amp[01]\n  Amp.qvs[23]\n  Amp.cir[23]\n");
  EXPECT_EQ(view.FindOpenSchematic(folder.File("Amp.qvs")), upper);
  EXPECT_EQ(view.FindOpenSchematic(folder.File("AMP.qvs")), nullptr);
}

TEST_F(FileTreeViewTest, RemoveFileTakesOutOnlyFilesNotNamedAfterTheSchematic) {
  // The schematic lives in a folder named like it, so every path there
  // holds its name: only the file's own name counts.
  TCVelmoranthDoc* amp = Opened("amp/amp.qvs");
  ASSERT_NE(amp, nullptr);
  const std::string netlist = Listed(*amp, "amp/amp.cir", List::kNetlist);
  const std::string notes = Listed(*amp, "amp/ampNotes.txt", List::kPlainText);
  const std::string inside = Listed(*amp, "amp/preamp_sweep.qvg", List::kGraphLayout);
  const std::string otherCase = Listed(*amp, "amp/AMP_ref.txt", List::kPlainText);
  const std::string layout = Listed(*amp, "amp/graphs/response.qvg", List::kGraphLayout);
  view.Refresh();
  const LibraryTreeControl::Item top = Find("amp", 0);
  struct Case {
    const char* why;
    LibraryTreeControl::Item item;
    std::string path;  // the entry that must stay or go
    bool removed;
  };
  const Case cases[] = {
      {"the schematic's own file", Find("amp.qvs", top), amp->GetPathName(), false},
      {"its netlist, named after it", Find("amp.cir", top), netlist, false},
      {"its notes, named after it", Find("ampNotes.txt", top), notes, false},
      {"a file whose name holds the schematic's inside it", Find("preamp_sweep.qvg", top), inside, false},
      {"a name that holds it only in other letters", Find("AMP_ref.txt", top), otherCase, true},
      {"a layout of another name, in a folder named like the schematic", Find("response.qvg", top), layout, true},
      {"the schematic's node itself", top, amp->GetPathName(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ASSERT_TRUE(tree.IsItem(c.item));
    tree.Select(c.item);
    EXPECT_TRUE(view.RunCommand(TCFileTreeView::kRemoveFile));
    EXPECT_EQ(tree.IsItem(c.item), !c.removed);
    if (c.path != amp->GetPathName()) {
      EXPECT_EQ(amp->WindowsList().FindEntry(c.path) != nullptr, !c.removed);
    }
  }
  EXPECT_EQ(TCFileTreeView::MenuRows()[0].text, "Remove File");
  EXPECT_EQ(TCFileTreeView::MenuRows()[0].prompt, "Remove the file from the quick file tree access list");
  EXPECT_EQ(TCFileTreeView::MenuRows()[1].text, "&Refresh");
}

TEST_F(FileTreeViewTest, ADoubleClickOpensTheFileTheWayItsKindNeeds) {
  TCVelmoranthDoc* amp = Opened("amp.qvs");
  ASSERT_NE(amp, nullptr);
  const std::string netlist = Listed(*amp, "amp.cir", List::kNetlist);
  const std::string gone = Listed(*amp, "gone.txt", List::kPlainText);
  // A listed file that is not there is not shown (its schematic lists
  // every companion it may have); one gone after the refresh is still
  // shown, and a double click names it.
  fs::remove(Listed(*amp, "never.txt", List::kPlainText));
  view.Refresh();
  fs::remove(gone);
  const LibraryTreeControl::Item top = Find("amp", 0);
  EXPECT_EQ(Find("never.txt", top), LibraryTreeControl::kNoItem);
  auto* frame = static_cast<HeadlessView*>(amp->GetFirstView());
  const int activations = frame->ActivateCount();

  view.OnDoubleClick(Find("amp.qvs", top), true);
  EXPECT_EQ(frame->ActivateCount(), activations + 1) << "its own file brings the schematic forward";
  view.OnDoubleClick(Find("amp.cir", top), true);
  EXPECT_EQ(texts.linked, std::vector<std::string>{netlist}) << "a listed text opens linked to the schematic";
  view.OnDoubleClick(Find("amp.cir", top), false);
  EXPECT_EQ(texts.linked.size(), 1u) << "a click beside the label opens nothing";
  view.OnDoubleClick(top, true);
  EXPECT_TRUE(ui.messages.empty()) << "the schematic's node opens nothing";
  view.OnDoubleClick(Find("gone.txt", top), true);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Unable to find file " + gone});
  EXPECT_TRUE(plainOpens.empty());
  // A file the schematic does not list opens as the program opens files.
  const std::string loose = folder.File("loose.txt");
  WriteFileBytes(loose, "x");
  EXPECT_TRUE(view.OpenFileOfSchematic(amp->GetPathName(), loose));
  EXPECT_EQ(plainOpens, std::vector<std::string>{loose});
  EXPECT_FALSE(view.OpenFileOfSchematic(folder.File("not-open.qvs"), loose));
}

TEST_F(FileTreeViewTest, TheHubHandsRequestsOnAndAClosingSchematicTakesItsNodeOut) {
  TCWorkspaceTree& hub = GetWorkspaceTree();
  EXPECT_FALSE(hub.RefreshFileTree()) << "no pane, no refresh";
  hub.AttachFileTree(&view);
  WorkspaceFileTree* previous = RegisterWorkspaceFileTree(&hub);
  TCVelmoranthDoc* amp = Opened("amp.qvs");
  TCVelmoranthDoc* filter = Opened("filter.qvs");
  ASSERT_TRUE(amp && filter);
  hub.RefreshAll();
  EXPECT_EQ(tree.Children(0).size(), 2u);
  EXPECT_TRUE(hub.AddFileToSchematic(amp, folder.File("amp.out")));
  amp->OnCloseDocument();
  EXPECT_EQ(Dump(), "filter[01]\n  filter.qvs[23]\n");
  EXPECT_FALSE(hub.RemoveSchematic(amp));
  RegisterWorkspaceFileTree(previous);
  hub.AttachFileTree(nullptr);
}

}  // namespace
}  // namespace vel::testing
