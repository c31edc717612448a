#pragma once
// The program's library object over a data folder of its own, with the
// three trees on in-memory controls attached to the hub, the hub taking
// the library notices, and an active schematic that records what is
// placed and opened. Messages and log lines are recorded.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/data_folders.h"
#include "libraries/active_schematic_link.h"
#include "libraries/panes/circuits_tree_view.h"
#include "libraries/panes/library_pane_links.h"
#include "libraries/panes/memory_library_tree.h"
#include "libraries/panes/model_tree_view.h"
#include "libraries/panes/symbol_tree_view.h"
#include "libraries/panes/workspace_tree.h"
#include "libraries/velmoranth_data_base.h"
#include "schematic/schematic_core_classes.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {

// A library NPN model with no symbol of its own is placed as the built-in
// NPN transistor entry, which takes the model.
inline std::string PlacedNpnTransistor(const std::string& model) { return "#43 " + model; }

class RecordingActiveSchematic final : public ActiveSchematicLink {
 public:
  bool HasActiveSchematic() const override { return active; }
  bool PlaceLibrarySymbol(const TCSchematicObjectData* symbol, int builtinEntry) override {
    if (symbol != nullptr) {
      placed.push_back(symbol->symbol.symbolName);
      return true;
    }
    // A built-in entry with the model it carries.
    const TCSchematicObjectData* entry = GetVelmoranthDataBase().BuiltinEntry(builtinEntry);
    placed.push_back("#" + std::to_string(builtinEntry) + " " + (entry ? entry->model.identity.name : "?"));
    return true;
  }
  bool OpenDocumentFile(const std::string& path) override {
    opened.push_back(path);
    return true;
  }
  bool active = true;
  std::vector<std::string> placed;
  std::vector<std::string> opened;
};

class LibraryPanesTest : public ::testing::Test {
 protected:
  LibraryPanesTest() {
    RegisterSchematicCoreClasses();
    ResetVelmoranthDataBase();
    std::filesystem::create_directories(temp_.Path() / "data" / "Default");
    std::filesystem::create_directories(temp_.Path() / "data" / "System");
    Db().AssignDefaultFileNames();
    Db().SetLibraryDirectory(GetDataFolder());
    GetWorkspaceTree().AttachModelTree(&models_);
    GetWorkspaceTree().AttachSymbolTree(&symbols_);
    GetWorkspaceTree().AttachCircuitsTree(&circuits_);
    previousObserver_ = RegisterLibraryChangeObserver(&GetWorkspaceTree());
    previousLink_ = RegisterActiveSchematicLink(&schematic_);
  }
  ~LibraryPanesTest() override {
    RegisterActiveSchematicLink(previousLink_);
    RegisterLibraryChangeObserver(previousObserver_);
    GetWorkspaceTree().AttachModelTree(nullptr);
    GetWorkspaceTree().AttachSymbolTree(nullptr);
    GetWorkspaceTree().AttachCircuitsTree(nullptr);
    ResetVelmoranthDataBase();
  }

  static TCVelmoranthDataBase& Db() { return GetVelmoranthDataBase(); }

  // A model library file of `.MODEL` entries in `folder` (under the temp
  // folder), listed; answers its path.
  std::string AddModelLibrary(const std::string& folder, const std::string& fileName,
                              const std::vector<std::string>& modelNames) {
    std::string text = "* test library\r\n";
    for (const std::string& name : modelNames) text += ".MODEL " + name + " NPN(BF=100)\r\n";
    const std::filesystem::path path = temp_.Path() / folder / fileName;
    WriteFileWithFolders(path, text);
    EXPECT_TRUE(Db().AddModelLibraryFile(path.string())) << path;
    return path.string();
  }

  // A new symbol file holding "Blank Symbol" and `extra` more symbols.
  std::string AddSymbolFile(const std::string& fileName, int extra) {
    const std::string path = (temp_.Path() / "symbols" / fileName).string();
    std::filesystem::create_directories(temp_.Path() / "symbols");
    EXPECT_TRUE(Db().CreateSymbolFile(path)) << path;
    for (int i = 0; i < extra; ++i) EXPECT_TRUE(Db().NewSymbol(path));
    return path;
  }

  // Texts of the children of `parent` (kNoItem: the top level).
  static std::vector<std::string> Texts(const LibraryTreeControl& tree, LibraryTreeControl::Item parent) {
    std::vector<std::string> texts;
    for (LibraryTreeControl::Item item : tree.Children(parent)) texts.push_back(tree.Text(item));
    return texts;
  }

  std::vector<std::string> LogTexts() const {
    std::vector<std::string> texts;
    for (const ScriptedUiServices::LogLine& line : ui_.logLines) texts.push_back(line.title + ": " + line.text);
    return texts;
  }

  TempFolder temp_;
  ScopedDataFolders folders_{temp_.File("data"), {}};
  ScriptedUiServices ui_;
  MemoryLibraryTree modelControl_;
  MemoryLibraryTree symbolControl_;
  MemoryLibraryTree circuitControl_;
  TCModelTreeView models_{modelControl_};
  TCSymbolTreeView symbols_{symbolControl_};
  TCCircuitsTreeView circuits_{circuitControl_};
  RecordingActiveSchematic schematic_;
  LibraryChangeObserver* previousObserver_ = nullptr;
  ActiveSchematicLink* previousLink_ = nullptr;
};

}  // namespace vel::testing
