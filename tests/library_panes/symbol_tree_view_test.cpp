/*
 * Drives the symbol tree pane through selections, menu commands and double clicks, then checks
 * that the tree control, the symbol database and the calls recorded from messages and the
 * schematic agree. The usual path is to write symbol files with AddSymbolFile, call Refresh to
 * bring them into the tree, find an item by file path and symbol name, select it and run a
 * command. Commands act on the selected item, so the selection comes first, and the answer to a
 * question is queued before the command that asks it. Two tests also register program-wide hooks
 * and put the earlier ones back.
 */
#include "libraries/panes/symbol_tree_view.h"

#include "libraries/panes/symbol_library_sheet.h"

#include <gtest/gtest.h>

#include "dialogs/records/create_symbol_from_schematic_data.h"
#include "libraries/create_symbol_dialog_link.h"
#include "libraries/symbol_editor_opening_link.h"
#include "tests/library_panes/library_panes_fixture.h"

namespace vel::testing {
namespace {

using Item = LibraryTreeControl::Item;

// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
class SymbolTreePaneTest : public LibraryPanesTest {};

TEST_F(SymbolTreePaneTest, FilesAndSymbolsAreListedInOrderWithTheLastFileSelected) {
  const std::string first = AddSymbolFile("First.qvm", 1);
  const std::string second = AddSymbolFile("Second.qvm", 0);
  symbols_.Refresh();
  EXPECT_EQ(Texts(symbolControl_, LibraryTreeControl::kNoItem), (std::vector<std::string>{"First", "Second"}));
  const Item firstItem = symbols_.FindSymbolFileItem(first);
  // The second argument of AddSymbolFile counts symbols beyond the first: 1 gives two children
  // here, while 0 gives a file with a single symbol.
  ASSERT_EQ(symbolControl_.Children(firstItem).size(), 2u);
  EXPECT_EQ(symbolControl_.Text(symbolControl_.Children(firstItem)[0]), "Blank Symbol");
  // Refresh leaves the last file selected, so the file index is 1 of 0 and 1, and the symbol index
  // is -1 because a file item is not a symbol.
  EXPECT_EQ(symbolControl_.Selected(), symbols_.FindSymbolFileItem(second));
  EXPECT_EQ(symbols_.GetSelectedSymbolFileIndex(), 1);
  EXPECT_EQ(symbols_.GetSelectedSymbolIndex(), -1);
  // The stored symbol's spareInt holds the handle of its tree item, which ties the record to its
  // row.
  EXPECT_EQ(Db().SymbolFile(0)->symbols[0].spareInt, symbolControl_.Children(firstItem)[0]);
}

TEST_F(SymbolTreePaneTest, TheOnlySymbolOfAFileIsNotRemovedButTheFileIs) {
  const std::string path = AddSymbolFile("Only.qvm", 0);
  symbols_.Refresh();
  symbolControl_.Select(symbols_.FindSymbolItem(path, "Blank Symbol"));
  // No answer is queued, because the refusal is a plain message: exactly one message appears and
  // the symbol stays stored.
  symbols_.RunCommand(TCSymbolTreeView::kRemove);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, "You are not allowed to delete all symbols");
  EXPECT_EQ(Db().SymbolFile(0)->symbols.size(), 1u);

  symbolControl_.Select(symbols_.FindSymbolFileItem(path));
  ui_.QueueAnswer(MessageAnswer::Ok);
  symbols_.RunCommand(TCSymbolTreeView::kRemove);
  // The refusal from the first half is still in the list, so the confirmation is read from the
  // back.
  EXPECT_EQ(ui_.messages.back().text, "Confirm remove of symbol file " + path);
  EXPECT_EQ(Db().FindSymbolLibrary(path), -1);
  EXPECT_TRUE(symbolControl_.Children(LibraryTreeControl::kNoItem).empty());
}

TEST_F(SymbolTreePaneTest, ASymbolOfSeveralIsRemovedAfterConfirming) {
  const std::string path = AddSymbolFile("Two.qvm", 1);
  symbols_.Refresh();
  // The name is copied before the removal, since the record is gone afterwards while the expected
  // message still needs it.
  const std::string second = Db().SymbolFile(0)->symbols[1].symbol.symbolName;
  symbolControl_.Select(symbols_.FindSymbolItem(path, second));
  ui_.QueueAnswer(MessageAnswer::Ok);
  symbols_.RunCommand(TCSymbolTreeView::kRemove);
  EXPECT_EQ(ui_.messages.back().text, "Are you sure you wish to delete the symbol " + second + " : " + path);
  EXPECT_EQ(Texts(symbolControl_, symbols_.FindSymbolFileItem(path)), (std::vector<std::string>{"Blank Symbol"}));
}

TEST_F(SymbolTreePaneTest, OpenAttachedSchematicIsOfferedOnlyForASymbolWithOne) {
  const std::string path = AddSymbolFile("Sheets.qvm", 0);
  symbols_.Refresh();
  symbolControl_.Select(symbols_.FindSymbolFileItem(path));
  EXPECT_FALSE(symbols_.IsCommandEnabled(TCSymbolTreeView::kOpenAttachedSchematic));
  symbolControl_.Select(symbols_.FindSymbolItem(path, "Blank Symbol"));
  // Cleared explicitly, so that the disabled state does not depend on what AddSymbolFile put
  // there.
  Db().SymbolFile(0)->symbols[0].symbol.schematicPath.clear();
  EXPECT_FALSE(symbols_.IsCommandEnabled(TCSymbolTreeView::kOpenAttachedSchematic));
  // The path is changed in the database without a Refresh, so the command's state has to be worked
  // out from the stored symbol at the time of asking.
  Db().SymbolFile(0)->symbols[0].symbol.schematicPath = "/x/Blank Symbol.qvs";
  EXPECT_TRUE(symbols_.IsCommandEnabled(TCSymbolTreeView::kOpenAttachedSchematic));
  symbols_.RunCommand(TCSymbolTreeView::kOpenAttachedSchematic);
  EXPECT_EQ(schematic_.opened, (std::vector<std::string>{"/x/Blank Symbol.qvs"}));
  // Commands whose editor comes later are not offered.
  EXPECT_FALSE(symbols_.IsCommandEnabled(TCSymbolTreeView::kEditSymbol));
}

TEST_F(SymbolTreePaneTest, ClickAndDoubleClickPlaceASymbolOnlyFromItsItem) {
  const std::string path = AddSymbolFile("Place.qvm", 0);
  symbols_.Refresh();
  symbols_.OnDoubleClick(symbols_.FindSymbolFileItem(path), true);
  EXPECT_TRUE(schematic_.placed.empty());
  symbols_.OnDoubleClick(symbols_.FindSymbolItem(path, "Blank Symbol"), true);
  EXPECT_EQ(schematic_.placed, (std::vector<std::string>{"Blank Symbol"}));
  // With no active schematic the same double click must place nothing, so the count stays at the 1
  // left by the placement before.
  schematic_.active = false;
  symbols_.OnDoubleClick(symbols_.FindSymbolItem(path, "Blank Symbol"), true);
  EXPECT_EQ(schematic_.placed.size(), 1u);
}

TEST_F(SymbolTreePaneTest, RenameAndNewSymbolFollowInTheTree) {
  const std::string path = AddSymbolFile("Names.qvm", 1);
  symbols_.Refresh();
  const std::string other = Db().SymbolFile(0)->symbols[1].symbol.symbolName;
  // The handle is kept because it outlives the rename; a search for the old name would no longer
  // find the row.
  const Item blank = symbols_.FindSymbolItem(path, "Blank Symbol");
  symbolControl_.Select(blank);
  // The first attempt uses the name of the file's other symbol, so it is refused with one message
  // and the row keeps its text. The second attempt with a free name changes both the row and the
  // record.
  ui_.QueueText(other);
  symbols_.RunCommand(TCSymbolTreeView::kRenameSymbol);
  EXPECT_EQ(symbolControl_.Text(blank), "Blank Symbol");
  EXPECT_EQ(ui_.messages.size(), 1u);
  ui_.QueueText("Relay");
  symbols_.RunCommand(TCSymbolTreeView::kRenameSymbol);
  EXPECT_EQ(symbolControl_.Text(blank), "Relay");
  EXPECT_EQ(Db().SymbolFile(0)->symbols[0].symbol.symbolName, "Relay");

  // No text is queued: the command picks a name itself, which must differ from the one already
  // taken.
  symbols_.RunCommand(TCSymbolTreeView::kNewSymbol);
  EXPECT_EQ(symbolControl_.Children(symbols_.FindSymbolFileItem(path)).size(), 3u);
  // The new symbol is stored last and selected.
  const std::string added = Db().SymbolFile(0)->symbols.at(2).symbol.symbolName;
  EXPECT_NE(added, other);
  EXPECT_EQ(symbolControl_.Selected(), symbols_.FindSymbolItem(path, added));
  EXPECT_EQ(symbols_.GetSelectedEntryName(), added);
}

// Whole lists are compared, so a missing, extra or moved command fails the test.
TEST_F(SymbolTreePaneTest, TheMenuListsItsCommandsInOrder) {
  std::vector<int> ids;
  for (const LibraryPaneMenuRow& row : symbols_.Menu()) ids.push_back(row.id);
  EXPECT_EQ(ids, (std::vector<int>{33380, 33294, 33288, 33290, 33292, 33295, 33333, 33364, 33404,
                                   33334, 33360, 33335, 33296}));
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

// The chosen symbol is the second one of the second file, so a sheet that fell back to the first
// file or the first symbol would show another name.
TEST_F(SymbolTreePaneTest, PropertiesOpensTheSymbolSheetOnTheSelectedSymbol) {
  AddSymbolFile("Other.qvm", 0);
  const std::string path = AddSymbolFile("Shown.qvm", 1);
  symbols_.Refresh();
  const std::string second = Db().SymbolFile(1)->symbols[1].symbol.symbolName;
  symbolControl_.Select(symbols_.FindSymbolItem(path, second));
  EXPECT_TRUE(symbols_.IsCommandEnabled(TCSymbolTreeView::kProperties));
  std::string shownName;
  // The queued function plays the user while the sheet is up: it reads the name field and then
  // cancels. The text is copied out because the controls are read only while the sheet is open.
  ui_.QueueSheet([&shownName](TCPropertySheet& sheet) {
    InMemorySheetRun run(sheet);
    run.Open();
    shownName = run.ActiveControls().GetText(TCSymbolPropertyDlg::kNameEdit);
    sheet.PressCancel();
    return kIdCancel;
  });
  EXPECT_TRUE(symbols_.RunCommand(TCSymbolTreeView::kProperties));
  EXPECT_EQ(shownName, second);
  EXPECT_EQ(ui_.sheetCaptions, (std::vector<std::string>{"Velmoranth"}));
}

// "Edit Symbol" is offered for a symbol, not for its file, once the
// program can open editors, and names the symbol with its file's folder.
TEST_F(SymbolTreePaneTest, EditSymbolOpensTheSelectedSymbolInTheEditor) {
  const std::string path = AddSymbolFile("Edit.qvm", 0);
  symbols_.Refresh();
  std::vector<std::string> opened;
  const SymbolEditorOpening previous = RegisterSymbolEditorOpening(
      [&opened](const std::string& folder, const std::string& file, const std::string& name) {
        opened.push_back(folder + "|" + file + "|" + name);
        return true;
      });
  symbolControl_.Select(symbols_.FindSymbolFileItem(path));
  EXPECT_FALSE(symbols_.IsCommandEnabled(TCSymbolTreeView::kEditSymbol));
  symbolControl_.Select(symbols_.FindSymbolItem(path, "Blank Symbol"));
  EXPECT_TRUE(symbols_.IsCommandEnabled(TCSymbolTreeView::kEditSymbol));
  EXPECT_TRUE(symbols_.RunCommand(TCSymbolTreeView::kEditSymbol));
  // Only EXPECT checks lie between registering and this line, so a failed check cannot skip it.
  // Left in place, the hook would refer to the dead local `opened` and would enable Edit Symbol
  // for the test that expects it disabled.
  RegisterSymbolEditorOpening(previous);
  // The folder is passed with its closing slash and the file without any folder, so the two join
  // to the full path.
  const std::string folder = (temp_.Path() / "symbols").string() + "/";
  EXPECT_EQ(opened, (std::vector<std::string>{folder + "|Edit.qvm|Blank Symbol"}));
}

// "Create Symbol For Model..." stores the block symbol and the tree then
// shows it chosen, in a file that was listed and in one it had to make.
TEST_F(SymbolTreePaneTest, ASymbolMadeForAModelIsSelectedInTheTree) {
  const std::string listed = AddSymbolFile("Blocks.qvm", 1);
  const std::string made = temp_.File("symbols/Made.qvm");
  symbols_.Refresh();
  struct Case {
    std::string file;
    const char* name;
  };
  for (const Case& c : {Case{listed, "AmpBlock"}, Case{made, "BufBlock"}}) {
    SCOPED_TRACE(c.name);
    // The hook takes the place of the dialog: it fills the record as a user would and returns true
    // for OK. It captures the loop's case by reference, so it is replaced before the next round.
    const CreateSymbolForModelDialog previous =
        RegisterCreateSymbolForModelDialog([&c](TCCreateSymbolFromSchematicData& record) {
          record.symbolName = c.name;
          record.symbolFilePath = c.file;
          record.modelName = "AMP";
          record.pinNames = {"in", "out"};
          record.pinIds = {0, 1};
          record.leftPins = {"in"};
          record.rightPins = {"out"};
          return true;
        });
    ASSERT_EQ(Db().RunCreateSymbolForModel(), TCVelmoranthDataBase::SymbolForModelOutcome::kCreated);
    RegisterCreateSymbolForModelDialog(previous);
    // Refresh is not called after the run, so the new row, and in the second case its file, must
    // have been added by the run itself.
    const Item item = symbols_.FindSymbolItem(c.file, c.name);
    ASSERT_NE(item, LibraryTreeControl::kNoItem);
    EXPECT_EQ(symbolControl_.Selected(), item);
    EXPECT_EQ(symbols_.GetSelectedEntryName(), c.name);
  }
  // The record outlives the dialog, so it is set back to its defaults to keep these values out of
  // later tests.
  GetCreateSymbolRecord() = TCCreateSymbolFromSchematicData{};
}

}  // namespace
}  // namespace vel::testing
