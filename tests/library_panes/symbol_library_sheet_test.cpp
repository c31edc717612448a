/*
 * Drives the symbol sheet without a real window and checks what its controls do to the symbol
 * database. A typical test puts symbol files into the database, opens the sheet through an
 * in-memory run, sets a control as a user would and then sends the matching Command or KillFocus,
 * since the sheet acts on that notification. Answers for message boxes, file choosers and nested
 * sheets are queued before the command that asks for them. Sheet and tests meet in the database's
 * selected file and that file's selected symbol, so the records are read back there, next to the
 * controls and the recorded messages.
 */
#include "libraries/panes/symbol_library_sheet.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "foundation/file_helpers.h"
#include "foundation/paths.h"
#include "libraries/library_files.h"
#include "libraries/panes/library_setup_load.h"
#include "libraries/panes/model_library_sheet.h"
#include "tests/library_panes/library_panes_fixture.h"

namespace vel::testing {
namespace {

using SymbolPage = TCSymbolPropertyDlg;

// The pane memory and the library setup path live outside the fixture, so one test's choices would
// reach the next. The memory is reset before and after each test, the path after it.
class SymbolLibrarySheetTest : public LibraryPanesTest {
 protected:
  SymbolLibrarySheetTest() { GetLibraryPaneMemory() = {}; }
  ~SymbolLibrarySheetTest() override {
    GetLibraryPaneMemory() = {};
    SetLibrarySetupPath("");
  }

  // A file of "Blank Symbol" and one more symbol; the first is current.
  std::string AddFileOfTwo(const std::string& fileName) {
    // The count is of symbols beyond the blank one: 1 gives a file of two, 0 a file of one.
    const std::string path = AddSymbolFile(fileName, 1);
    // The index is looked up from the path, so the helper also works when other files are listed
    // already. Current() depends on this selection.
    Db().symbolDataBase.selectedFileIndex = Db().FindSymbolLibrary(path);
    return path;
  }
  // Returns the live record, not a copy, so writing through it edits the database. Both indices
  // are read at each call, so the result follows a change of selection; call it again instead of
  // keeping the reference once symbols are added or removed. The selected file index must name a
  // listed file.
  TCSchematicObjectData& Current() {
    TCSymbolDataBaseData* file = Db().SymbolFile(Db().symbolDataBase.selectedFileIndex);
    return file->symbols.at(size_t(file->selectedSymbolIndex));
  }

  // Tests shape the current symbol before this call, so that the sheet opens on the state they
  // want. A failed opening is recorded but does not stop the test.
  InMemoryControls& Open() {
    EXPECT_TRUE(run_.Open());
    return run_.ActiveControls();
  }

  TCMasterSymbolDlg sheet_;
  // Built from sheet_, so it has to be declared after it: members are constructed in order of
  // declaration and destroyed in reverse.
  InMemorySheetRun run_{sheet_};
};

TEST_F(SymbolLibrarySheetTest, TheButtonsFollowTheAttachedModelType) {
  AddFileOfTwo("Kinds.qvm");
  struct Row {
    uint8_t kind;
    bool model, source, schematic;
  };
  // Kinds 0 and 1 both take a library model and share one button, kind 2 takes a schematic and
  // kind 3 a source. One button at most is enabled in a row.
  const Row rows[] = {{0, true, false, false}, {1, true, false, false}, {2, false, false, true}, {3, false, true, false}};
  for (const Row& row : rows) {
    Current().modelKind = row.kind;
    // Two pins is the one count a source accepts, so the kind 3 row starts from a valid symbol and
    // the source radio stays enabled for all four rows.
    Current().pins.resize(2);
    // A new sheet and run for each row, so the enabled states come from opening on that kind and
    // not from the row before.
    TCMasterSymbolDlg sheet;
    InMemorySheetRun run(sheet);
    ASSERT_TRUE(run.Open());
    InMemoryControls& controls = run.ActiveControls();
    EXPECT_EQ(controls.IsEnabled(SymbolPage::kSelectModel), row.model) << int(row.kind);
    EXPECT_EQ(controls.IsEnabled(SymbolPage::kSelectSource), row.source) << int(row.kind);
    EXPECT_EQ(controls.IsEnabled(SymbolPage::kSelectSchematic), row.schematic) << int(row.kind);
    EXPECT_TRUE(controls.IsEnabled(SymbolPage::kSourceRadio));
    // The array lists the radios in order of kind, which lets the kind serve as the index: kind 2
    // picks kSchematicRadio.
    EXPECT_TRUE(controls.GetCheck(std::array{SymbolPage::kSpiceModelRadio, SymbolPage::kSubcircuitRadio,
                                             SymbolPage::kSchematicRadio, SymbolPage::kSourceRadio}[row.kind]));
  }
}

TEST_F(SymbolLibrarySheetTest, ASourceNeedsTwoPinsOutsideEditMode) {
  AddFileOfTwo("Pins.qvm");
  Current().modelKind = 1;
  // Three pins, one more than a source may have, so the change of type below has to be refused.
  Current().pins.resize(3);
  InMemoryControls& controls = Open();
  // The test plays both halves of a radio click itself, clearing the old button and setting the
  // new one, before it sends the command. The refusal then has to undo both.
  controls.SetCheck(SymbolPage::kSubcircuitRadio, false);
  controls.SetCheck(SymbolPage::kSourceRadio, true);
  sheet_.Command(SymbolPage::kSourceRadio);
  EXPECT_EQ(Current().modelKind, 1);
  EXPECT_TRUE(controls.GetCheck(SymbolPage::kSubcircuitRadio)) << "the radio returns to the type it had";
  EXPECT_FALSE(controls.GetCheck(SymbolPage::kSourceRadio));
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, "Generators must have exactly 2 pins");

  // The same three-pin symbol in a sheet in edit mode: the pin count no longer blocks the change.
  TCMasterSymbolDlg editing;
  editing.editMode = true;
  InMemorySheetRun run(editing);
  ASSERT_TRUE(run.Open());
  EXPECT_EQ(run.ActiveControls().GetText(SymbolPage::kPlaceSymbol), "Edit Symbol");
  // No check is touched here, so the new kind comes from the command's id alone.
  editing.Command(SymbolPage::kSourceRadio);
  EXPECT_EQ(Current().modelKind, TCSchematicObjectData::kIndependentSource);
  EXPECT_TRUE(run.ActiveControls().IsEnabled(SymbolPage::kSelectSource));
}

TEST_F(SymbolLibrarySheetTest, ASchematicSymbolIsNamedAfterTheSymbolInTheSchematicFolder) {
  AddFileOfTwo("Blocks.qvm");
  Current().modelKind = 1;
  InMemoryControls& controls = Open();
  // Choosing the schematic type is what makes the schematic name editable.
  sheet_.Command(SymbolPage::kSchematicRadio);
  EXPECT_FALSE(controls.IsReadOnly(SymbolPage::kSchematicNameEdit));
  // The folder is typed without a notification of its own; it is picked up when the name loses
  // focus. The path is then folder, symbol name and extension: "C:\designs\" + "Filter Block" +
  // ".qvs".
  controls.SetText(SymbolPage::kSchematicPathEdit, "C:\\designs\\");
  controls.SetText(SymbolPage::kNameEdit, "Filter Block");
  sheet_.KillFocus(SymbolPage::kNameEdit);
  EXPECT_EQ(Current().symbol.symbolName, "Filter Block");
  EXPECT_EQ(Current().symbol.schematicPath, "C:\\designs\\Filter Block.qvs");
  EXPECT_EQ(controls.GetText(SymbolPage::kSchematicNameEdit), "Filter Block.qvs");
  ASSERT_TRUE(sheet_.PressOk());
  EXPECT_EQ(sheet_.selection.modelName, "") << "a schematic symbol takes no library model";
}

TEST_F(SymbolLibrarySheetTest, ANameTabbedAwayRenamesSymbolAndTreeItemAndATakenNameIsRefused) {
  symbols_.Refresh();
  const std::string path = AddFileOfTwo("Names.qvm");
  // The pane has to list the new file before the rename, because spareInt, read below, is the key
  // of the symbol's tree item.
  symbols_.Refresh();
  InMemoryControls& controls = Open();
  // The name of the second symbol in the same file, kept as the name already taken. The file is
  // the only one listed, hence index 0.
  const std::string other = Db().SymbolFile(0)->symbols[1].symbol.symbolName;
  controls.SetText(SymbolPage::kNameEdit, "Renamed");
  sheet_.KillFocus(SymbolPage::kNameEdit);
  EXPECT_EQ(Current().symbol.symbolName, "Renamed");
  EXPECT_EQ(symbolControl_.Text(Current().spareInt), "Renamed");
  EXPECT_TRUE(Db().SymbolFile(0)->changed);

  // Two names that must be refused: one in use in the file and one that is only a space. Each puts
  // "Renamed" back into both record and edit box and shows one message, which makes the two
  // counted after the loop; the accepted rename showed none.
  for (const std::string& typed : {other, std::string(" ")}) {
    controls.SetText(SymbolPage::kNameEdit, typed);
    sheet_.KillFocus(SymbolPage::kNameEdit);
    EXPECT_EQ(Current().symbol.symbolName, "Renamed") << typed;
    EXPECT_EQ(controls.GetText(SymbolPage::kNameEdit), "Renamed") << typed;
  }
  EXPECT_EQ(ui_.messages.size(), 2u);
  EXPECT_TRUE(SamePath(sheet_.selection.SymbolFilePath(), path));
}

// The type radios and the description write the symbol at once: the file
// must still count as changed, or the exit save skips it.
TEST_F(SymbolLibrarySheetTest, TypeAndDescriptionChangesMarkTheFileChanged) {
  AddFileOfTwo("Marks.qvm");
  Current().modelKind = TCSchematicObjectData::kSpiceModel;
  Current().pins.resize(2);
  struct Row {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing; what they need
    // comes in as arguments.
    void (*change)(TCPropertySheet&, InMemoryControls&);
    bool changed;
  };
  // The first row is the control: opening the sheet and pressing OK must not mark the file by
  // itself. The rows work on one symbol in turn, so the type set by the second row is still there
  // after the third, as the checks behind the loop expect.
  const Row rows[] = {
      {"nothing", [](TCPropertySheet&, InMemoryControls&) {}, false},
      {"type",
       [](TCPropertySheet& sheet, InMemoryControls& controls) {
         controls.SetCheck(SymbolPage::kSpiceModelRadio, false);
         controls.SetCheck(SymbolPage::kSubcircuitRadio, true);
         sheet.Command(SymbolPage::kSubcircuitRadio);
       },
       true},
      {"description",
       [](TCPropertySheet& sheet, InMemoryControls& controls) {
         controls.SetText(SymbolPage::kDescriptionEdit, "A new description");
         sheet.KillFocus(SymbolPage::kDescriptionEdit);
       },
       true},
  };
  for (const Row& row : rows) {
    // Cleared for each row, since creating the file or the row before may have left the flag set,
    // and a stale flag would hide a missing mark.
    Db().SymbolFile(0)->changed = false;
    TCMasterSymbolDlg sheet;
    InMemorySheetRun run(sheet);
    ASSERT_TRUE(run.Open());
    row.change(sheet, run.ActiveControls());
    ASSERT_TRUE(sheet.PressOk()) << row.what;
    EXPECT_EQ(Db().SymbolFile(0)->changed, row.changed) << row.what;
  }
  EXPECT_EQ(Current().modelKind, TCSchematicObjectData::kSubcircuitModel);
  // The description is kept in the symbol's fourthText.
  EXPECT_EQ(Current().symbol.fourthText, "A new description");
}

TEST_F(SymbolLibrarySheetTest, RemoveSymbolAsksAndKeepsTheLastSymbolOfAFile) {
  AddSymbolFile("Single.qvm", 0);
  AddSymbolFile("Pair.qvm", 1);
  // Index 0 is the file with a single symbol.
  Db().symbolDataBase.selectedFileIndex = 0;
  InMemoryControls& controls = Open();
  // The answer is Ok, so the symbol survives because it is the last one in its file and not
  // because the user declined. The question is still asked first.
  ui_.QueueAnswer(MessageAnswer::Ok);
  sheet_.Command(SymbolPage::kRemoveSymbol);
  EXPECT_EQ(Db().SymbolFile(0)->symbols.size(), 1u);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, "Are you sure you wish to delete the symbol");

  // Rows of the file combo run in the order of the database's files, so row 1 is "Pair.qvm".
  // Setting the row and sending the command together stand for the user's choice.
  controls.SetListSelection(SymbolPage::kFileCombo, 1);
  sheet_.Command(SymbolPage::kFileCombo);
  ui_.QueueAnswer(MessageAnswer::Cancel);
  sheet_.Command(SymbolPage::kRemoveSymbol);
  EXPECT_EQ(Db().SymbolFile(1)->symbols.size(), 2u) << "Cancel keeps it";
  ui_.QueueAnswer(MessageAnswer::Ok);
  sheet_.Command(SymbolPage::kRemoveSymbol);
  EXPECT_EQ(Db().SymbolFile(1)->symbols.size(), 1u);
  EXPECT_EQ(controls.ListRows(SymbolPage::kSymbolCombo).size(), 1u);
}

TEST_F(SymbolLibrarySheetTest, SelectModelRefusesAModelForASubcircuitSymbolAndTakesASubcircuit) {
  const std::filesystem::path library = temp_.Path() / "mixed" / "parts.lib";
  // One library with one entry of each sort: the transistor model becomes row 0 of the model combo
  // and the subcircuit row 1.
  WriteFileWithFolders(library, ".MODEL QA NPN(BF=100)\r\n\r\n.SUBCKT SUBA 1 2\r\nR1 1 2 1k\r\n.ENDS\r\n");
  ASSERT_TRUE(Db().AddModelLibraryFile(library.string()));
  AddFileOfTwo("Attach.qvm");
  Current().modelKind = TCSchematicObjectData::kSubcircuitModel;
  // The model sheet: first the .MODEL entry (refused, the sheet stays),
  // then the subcircuit.
  std::vector<bool> okAnswers;
  // Runs in place of the nested model sheet when kSelectModel opens it, so it must be queued
  // before that command. It writes to okAnswers by reference, and its return value is the result
  // the symbol sheet sees.
  ui_.QueueSheet([&okAnswers](TCPropertySheet& sheet) {
    InMemorySheetRun run(sheet);
    run.Open();
    // Row 0 is the plain model, where PressOk answers false and the loop goes on; row 1 is the
    // subcircuit, where it answers true and the handler ends with kIdOk. That gives the {false,
    // true} checked below.
    for (int row : {0, 1}) {
      run.ActiveControls().SetListSelection(TCModelPropertyDlg::kModelCombo, row);
      sheet.Command(TCModelPropertyDlg::kModelCombo);
      okAnswers.push_back(sheet.PressOk());
      if (okAnswers.back()) return kIdOk;
    }
    return kIdCancel;
  });
  InMemoryControls& controls = Open();
  sheet_.Command(SymbolPage::kSelectModel);
  EXPECT_EQ(okAnswers, (std::vector<bool>{false, true}));
  EXPECT_EQ(Current().model.identity.name, "SUBA_XN");
  EXPECT_EQ(controls.GetText(SymbolPage::kModelNameEdit), "SUBA_XN");
  // Library 0, entry 1: the subcircuit. Attaching writes both ways, the model into the symbol's
  // record and the symbol's name into the library entry.
  const TCSpiceParameters* entry = Db().Model(0, 1);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->identity.symbolName, Current().symbol.symbolName) << "the model names its symbol";
}

TEST_F(SymbolLibrarySheetTest, TheLibrarySetupSavedIsTheSetupLoaded) {
  AddFileOfTwo("Setup.qvm");
  const std::string setup = (temp_.Path() / "setup" / "Mine.jdb").string();
  // The folder is made before the save, which is given a path inside it.
  std::filesystem::create_directories(temp_.Path() / "setup");
  InMemoryControls& controls = Open();
  ui_.QueueFileChoice(setup);
  sheet_.Command(SymbolPage::kSaveLibrarySetup);
  ASSERT_TRUE(std::filesystem::exists(setup));
  // Saving also makes the chosen file the current library setup.
  EXPECT_TRUE(SamePath(GetLibrarySetupPath(), setup));

  // Removing a file leaves the database files to the next save.
  ASSERT_TRUE(Db().RemoveSymbolFile(0));
  ASSERT_TRUE(Db().symbolDataBase.files.empty());
  ui_.QueueFileChoice(setup);
  ui_.QueueAnswer(MessageAnswer::No);  // unsaved changes, if asked, are dropped
  sheet_.Command(SymbolPage::kLoadLibrarySetup);
  ASSERT_EQ(Db().symbolDataBase.files.size(), 1u);
  EXPECT_EQ(Db().SymbolFile(0)->fileName, "Setup.qvm");
  EXPECT_EQ(controls.ListRows(SymbolPage::kFileCombo).size(), 1u);
}

// Loading a set-up over changed libraries asks first: Cancel loads
// nothing, No drops the changes and loads.
TEST_F(SymbolLibrarySheetTest, LoadLibrarySetupAsksAboutChangedLibrariesFirst) {
  AddFileOfTwo("Kept.qvm");
  const std::string setup = (temp_.Path() / "Asked.jdb").string();
  InMemoryControls& controls = Open();
  ui_.QueueFileChoice(setup);
  sheet_.Command(SymbolPage::kSaveLibrarySetup);
  ASSERT_TRUE(std::filesystem::exists(setup));
  // This file joins after the save, so the setup on disk does not name it. Marking it changed is
  // what makes loading ask.
  AddSymbolFile("Extra.qvm", 0);
  Db().SymbolFile(1)->MarkChanged();
  const std::string question =
      "Loading a library setup replaces the libraries in use. Save the library changes first?";

  // Drops what earlier steps may have shown, so that the question is message 0 here and message 1
  // after the second load.
  ui_.messages.clear();
  ui_.QueueFileChoice(setup);
  ui_.QueueAnswer(MessageAnswer::Cancel);
  sheet_.Command(SymbolPage::kLoadLibrarySetup);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, question);
  EXPECT_EQ(Db().symbolDataBase.files.size(), 2u) << "Cancel loads nothing";

  ui_.QueueFileChoice(setup);
  ui_.QueueAnswer(MessageAnswer::No);
  sheet_.Command(SymbolPage::kLoadLibrarySetup);
  ASSERT_EQ(ui_.messages.size(), 2u) << "asked again, no error";
  EXPECT_EQ(ui_.messages[1].text, question);
  EXPECT_FALSE(HasUnsavedLibraryChanges()) << "the libraries were read again";
  // Compared with the database and not with a fixed number: what matters is that the combo was
  // filled again from the files now loaded.
  EXPECT_EQ(controls.ListRows(SymbolPage::kFileCombo).size(), Db().symbolDataBase.files.size());
}

TEST_F(SymbolLibrarySheetTest, TheChooserAnswersPlaceSymbolWithTheChosenSymbol) {
  const std::string path = AddFileOfTwo("Choose.qvm");
  // ChooseSymbolInLibrarySheet makes its own sheet, so the test can reach it only through this
  // handler. Placing the symbol should end the sheet; if it does not, kIdCancel is returned and
  // the answer checked below fails.
  ui_.QueueSheet([](TCPropertySheet& sheet) {
    InMemorySheetRun run(sheet);
    run.Open();
    run.ActiveControls().SetListSelection(SymbolPage::kSymbolCombo, 1);
    sheet.Command(SymbolPage::kSymbolCombo);
    sheet.Command(SymbolPage::kPlaceSymbol);
    return sheet.IsEnded() ? sheet.GetResult() : kIdCancel;
  });
  TCComponentDataBaseData selection;
  EXPECT_EQ(ChooseSymbolInLibrarySheet(selection), SymbolSheetAnswer::kPlaceSymbol);
  EXPECT_EQ(selection.symbolIndex, 1);
  EXPECT_TRUE(SamePath(selection.SymbolFilePath(), path));
  // No sheet handler is queued for this second call, and the chooser then answers as cancelled.
  EXPECT_EQ(ChooseSymbolInLibrarySheet(selection), SymbolSheetAnswer::kCancel);
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

TEST_F(SymbolLibrarySheetTest, OnlyAModelChosenInTheSheetRenamesTheChosenSymbolsLabel) {
  AddModelLibrary("m", "labels.lib", {"QL"});
  AddFileOfTwo("Labels.qvm");
  Current().SetLabelCount(5);
  Current().LabelAt(1).text = "kept";
  // Starts with the sync flag at 0, so the label changes only if the sheet decides that it should.
  Current().modelLabelSync = 0;
  // A plain choice: the record's default model library index names no
  // choice of this run.
  TCComponentDataBaseData selection;
  TCMasterSymbolDlg plain;
  plain.selection = selection;
  plain.UpdateChosenSymbolLabels();
  EXPECT_EQ(Current().LabelAt(1).text, "kept");

  TCMasterSymbolDlg chosen;
  chosen.selection = selection;
  // The one difference between the two sheets. Both carry the same default selection, yet only
  // this one replaces "kept" with the library's "QL_XN", so the selection's indices alone do not
  // count as a choice.
  chosen.NoteModelChosen();
  chosen.UpdateChosenSymbolLabels();
  EXPECT_EQ(Current().LabelAt(1).text, "QL_XN");
}

// "New Symbol File" asks for a name to create (a save chooser: an open one
// refuses a name not there yet), writes the file with its "Blank Symbol"
// and shows it; "New Symbol" then shows and selects the symbol it made.
// Asked for a file that is there, it lists the file as it is.
TEST_F(SymbolLibrarySheetTest, NewSymbolFileMakesTheNamedFileAndNewSymbolShowsItsSymbol) {
  AddFileOfTwo("Other.qvm");
  InMemoryControls& controls = Open();
  const std::string path = temp_.File("mysyms.qvm");
  ASSERT_FALSE(FileExists(path));
  ui_.QueueFileChoice(path);
  sheet_.Command(SymbolPage::kNewSymbolFile);
  // One chooser so far, and it was opened for saving.
  ASSERT_EQ(ui_.fileChooserSaves, std::vector<bool>{true});
  EXPECT_EQ(ui_.fileChoosers.back().title, "New Symbol File");
  ASSERT_TRUE(FileExists(path));
  // Looked up by path, because "Other.qvm" is listed already and the new file need not be at index
  // 0. The sheet must have moved its selection to this index.
  const int index = Db().FindSymbolLibrary(path);
  ASSERT_GE(index, 0);
  EXPECT_EQ(Db().symbolDataBase.selectedFileIndex, index);
  EXPECT_EQ(controls.GetListSelection(SymbolPage::kFileCombo), index);
  EXPECT_EQ(controls.GetText(SymbolPage::kFileNameEdit), "mysyms.qvm");
  EXPECT_EQ(controls.GetText(SymbolPage::kNameEdit), "Blank Symbol");

  // Adds to the file just made: the blank symbol stays at index 0 and the new one becomes index 1,
  // selected in the file and shown in the sheet.
  sheet_.Command(SymbolPage::kNewSymbol);
  const TCSymbolDataBaseData& file = *Db().SymbolFile(index);
  ASSERT_EQ(file.symbols.size(), 2u);
  EXPECT_EQ(file.selectedSymbolIndex, 1);
  EXPECT_EQ(controls.GetListSelection(SymbolPage::kSymbolCombo), 1);
  EXPECT_EQ(controls.GetText(SymbolPage::kNameEdit), file.symbols[1].symbol.symbolName);
  EXPECT_TRUE(ui_.messages.empty());

  // The same name again: listed already, refused with the sheet's message.
  ui_.QueueFileChoice(path);
  sheet_.Command(SymbolPage::kNewSymbolFile);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, "Error in creating symbol file");
  // Takes the file off the list but leaves it on disk, which is the case where an existing file is
  // asked for by name.
  ASSERT_TRUE(Db().RemoveSymbolFile(index));
  ui_.QueueFileChoice(path);
  sheet_.Command(SymbolPage::kNewSymbolFile);
  const TCSymbolDataBaseData* again = Db().SymbolFile(Db().FindSymbolLibrary(path));
  ASSERT_NE(again, nullptr);
  // Two symbols and not one tell that the file was read, since a file written afresh would hold
  // only its blank symbol.
  EXPECT_EQ(again->symbols.size(), 2u) << "a file that is there keeps its symbols";
}

}  // namespace
}  // namespace vel::testing
