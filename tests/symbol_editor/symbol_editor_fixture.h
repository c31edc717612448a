#pragma once
// A symbol editor as the program has it after start-up: the real built-in
// drawings, a symbol file of the library in a temporary folder, messages
// and log lines recorded, and a headless template making the editor's
// views. The library's symbol database comes back as it was afterwards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/records/velmoranth_view_data.h"
#include "foundation/data_folders.h"
#include "libraries/symbol_data_base.h"
#include "libraries/velmoranth_data_base.h"
#include "schematic/records/schematic_object_data.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "symbol_editor/headless_symbol_editor_view.h"
#include "symbol_editor/symbol_editor_doc.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/component_record_samples.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {

inline constexpr const char* kSymbolFileName = "Fixture.qvm";

class SymbolEditorTest : public ::testing::Test {
 protected:
  SymbolEditorTest() {
    RegisterSchematicCoreClasses();
    savedSymbols_ = GetVelmoranthDataBase().symbolDataBase;
    TCSymbolDataBase& symbols = GetVelmoranthDataBase().symbolDataBase;
    symbols.files.clear();
    TCSymbolDataBaseData file;
    file.folder = Folder();
    file.fileName = kSymbolFileName;
    file.displayName = "Fixture";
    file.loadedWhole = true;
    symbols.files.push_back(file);
  }
  ~SymbolEditorTest() override { GetVelmoranthDataBase().symbolDataBase = savedSymbols_; }

  // The folder of the fixture's symbol file, ending in a separator as the
  // library keeps folders.
  std::string Folder() const { return temp_.Path().string() + "/"; }
  std::string LibraryPath() const { return Folder() + kSymbolFileName; }
  TCSymbolDataBaseData& LibraryFile() { return GetVelmoranthDataBase().symbolDataBase.files.front(); }

  // `record` stored in the fixture's symbol file under `name`.
  void AddSymbol(TCSchematicObjectData record, const std::string& name) {
    record.symbol.symbolName = name;
    record.symbol.libraryFile = kSymbolFileName;
    record.symbol.libraryFolder = Folder();
    LibraryFile().symbols.push_back(record);
  }
  // The stored symbol of `name`, as the library finds it.
  TCSchematicObjectData Stored(const std::string& name) {
    TCSchematicObjectData record;
    record.symbol.symbolName = name;
    record.symbol.libraryFile = kSymbolFileName;
    record.symbol.libraryFolder = Folder();
    EXPECT_TRUE(GetVelmoranthDataBase().symbolDataBase.FindSymbol(record)) << name;
    return record;
  }
  // A selection naming symbol `name` of the fixture's file.
  TCComponentDataBaseData Selection(const std::string& name) const {
    TCComponentDataBaseData selection;
    selection.useIndices = 0;
    selection.symbolName = name;
    selection.symbolFile = kSymbolFileName;
    selection.symbolFolder = Folder();
    return selection;
  }
  // A new editor document with its one headless view.
  TCSymbolEditorDoc& NewEditor() {
    TCSymbolEditorDoc* doc = template_.OpenNewDocument();
    EXPECT_NE(doc, nullptr);
    return *doc;
  }
  static HeadlessSymbolEditorView& ViewOf(TCSymbolEditorDoc& doc) {
    return static_cast<HeadlessSymbolEditorView&>(*doc.GetFirstView());
  }
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& message : ui_.messages) texts.push_back(message.text);
    return texts;
  }
  std::vector<std::string> LogTexts() const {
    std::vector<std::string> texts;
    for (const auto& line : ui_.logLines) texts.push_back(line.title + ": " + line.text);
    return texts;
  }

  TempFolder temp_;
  ScopedDataFolders folders_{temp_.File("data"), {}};
  ScriptedUiServices ui_;
  ScopedBuiltinFixture builtins_{BuiltinDrawings::Started};
  HeadlessSymbolEditorTemplate template_;

 private:
  TCSymbolDataBase savedSymbols_;
};

}  // namespace vel::testing
