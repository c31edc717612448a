/*
 * Plays a user at the model library sheet without a window. A test fills the database, sets the
 * sheet's modes, opens it on in-memory controls, changes a control and then sends the command or
 * loss of focus that makes the sheet take notice. Results are read back from the controls, the
 * database, the library file and the pane's tree. Answers and whole sheets are queued in the
 * scripted ui_ before the step that asks for them.
 */
#include "libraries/panes/model_library_sheet.h"

#include <gtest/gtest.h>

#include "foundation/paths.h"
#include "libraries/model_library_sheet_link.h"

#include "tests/library_panes/library_panes_fixture.h"

namespace vel::testing {
namespace {

using Page = TCModelPropertyDlg;

class ModelLibrarySheetTest : public LibraryPanesTest {
 protected:
  // The pane memory is shared by the whole process, so it is cleared on both sides of a test: what
  // one remembers must not steer the next.
  ModelLibrarySheetTest() { GetLibraryPaneMemory() = {}; }
  ~ModelLibrarySheetTest() override { GetLibraryPaneMemory() = {}; }

  // A library of one model QA and one subcircuit SUBA, listed.
  std::string AddMixedLibrary() {
    // The tests rely on the order in the file: the model is row 0 of the model list and the
    // subcircuit row 1. They are listed as QA_XN and SUBA_XN.
    const std::filesystem::path path = temp_.Path() / "mixed" / "mixed.lib";
    WriteFileWithFolders(path, ".MODEL QA NPN(BF=100)\r\n\r\n.SUBCKT SUBA 1 2\r\nR1 1 2 1k\r\n.ENDS\r\n");
    EXPECT_TRUE(Db().AddModelLibraryFile(path.string()));
    return path.string();
  }

  // The sheet opened on in-memory controls.
  InMemoryControls& Open() {
    // Fields such as selectionMode and editFilePermission are set before this call in the tests
    // here. The reference handed back belongs to run_.
    EXPECT_TRUE(run_.Open());
    return run_.ActiveControls();
  }

  static std::vector<std::string> Rows(InMemoryControls& controls, int id) {
    std::vector<std::string> rows;
    // Takes the first column of each row; at() throws on a row without columns, which fails the
    // test.
    for (const PageControls::ListRow& row : controls.ListRows(id)) rows.push_back(row.at(0));
    return rows;
  }

  // Setting the selection only changes the control. The command is what tells the sheet of the
  // pick, so both are needed, in this order.
  void Choose(InMemoryControls& controls, int id, int row) {
    controls.SetListSelection(id, row);
    sheet_.Command(id);
  }

  // Declared before run_, which is built on it and has to be destroyed first.
  TCMasterModelDlg sheet_;
  InMemorySheetRun run_{sheet_};
};

TEST_F(ModelLibrarySheetTest, ListsTheLibrariesAndShowsTheCurrentModelsText) {
  AddModelLibrary("a", "first.lib", {"Q1", "Q2"});
  AddModelLibrary("b", "second.lib", {"Q3"});
  // Set before Open, so the sheet starts on the second library and not on the first.
  Db().modelDataBase.selectedLibraryIndex = 1;
  InMemoryControls& controls = Open();

  // The list shows the title without its extension, while the file name box below shows
  // second.lib.
  EXPECT_EQ(Rows(controls, Page::kLibraryCombo), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(controls.GetListSelection(Page::kLibraryCombo), 1);
  EXPECT_EQ(Rows(controls, Page::kModelCombo), (std::vector<std::string>{"Q3_XN"}));
  EXPECT_EQ(controls.GetText(Page::kNameEdit), "Q3_XN");
  EXPECT_EQ(controls.GetText(Page::kFileNameEdit), "second.lib");
  EXPECT_TRUE(controls.IsReadOnly(Page::kFileNameEdit));
  EXPECT_TRUE(controls.IsReadOnly(Page::kFolderEdit));
  const std::string text = controls.GetText(Page::kTextEdit);
  // rfind from position 0 looks for a prefix only: it gives 0 when the text begins with these
  // words and npos otherwise.
  EXPECT_EQ(text.rfind(".MODEL Q3_XN", 0), 0u) << text;
  EXPECT_NE(text.back(), '\n') << "no line end after the last line";
  EXPECT_FALSE(controls.IsEnabled(Page::kEditModelFile)) << "editing the file needs the caller's leave";

  Choose(controls, Page::kLibraryCombo, 0);
  EXPECT_EQ(Rows(controls, Page::kModelCombo), (std::vector<std::string>{"Q1_XN", "Q2_XN"}));
  Choose(controls, Page::kModelCombo, 1);
  EXPECT_EQ(controls.GetText(Page::kNameEdit), "Q2_XN");
  // The pick is written through to the library, not just shown.
  EXPECT_EQ(Db().ModelLibrary(0)->selectedModelIndex, 1);
}

TEST_F(ModelLibrarySheetTest, AnEmptyDatabaseShowsEmptyListsAndItsButtonsDoNothing) {
  sheet_.selectionMode = false;
  InMemoryControls& controls = Open();
  EXPECT_TRUE(controls.ListRows(Page::kLibraryCombo).empty());
  EXPECT_TRUE(controls.ListRows(Page::kModelCombo).empty());
  EXPECT_EQ(controls.GetText(Page::kTextEdit), "");
  // One answer is enough: Remove Model puts its question even with no model to remove, while the
  // other three buttons ask nothing.
  ui_.QueueAnswer(MessageAnswer::Ok);
  for (int button : {Page::kSave, Page::kRemoveModel, Page::kRemoveModelFile, Page::kEditModelFile}) {
    sheet_.Command(button);
  }
  // Edit Model File would end the sheet and fill fileToEdit if it had a library to name.
  EXPECT_FALSE(sheet_.IsEnded());
  EXPECT_EQ(sheet_.fileToEdit, "");
  ASSERT_EQ(ui_.messages.size(), 1u) << "only Remove Model's question";
}

TEST_F(ModelLibrarySheetTest, ACurrentLibraryPastTheListFallsBackToTheFirst) {
  AddModelLibrary("a", "first.lib", {"Q1"});
  // One library is listed, so 0 is the only index in range and 7 points past the end.
  Db().modelDataBase.selectedLibraryIndex = 7;
  InMemoryControls& controls = Open();
  // The corrected index is stored back in the database too, not only used for display.
  EXPECT_EQ(Db().modelDataBase.selectedLibraryIndex, 0);
  EXPECT_EQ(controls.GetText(Page::kNameEdit), "Q1_XN");
}

TEST_F(ModelLibrarySheetTest, RemoveModelRemovesAnyModelShownTheFirstToo) {
  AddModelLibrary("a", "first.lib", {"Q1", "Q2"});
  InMemoryControls& controls = Open();
  // The first answer refuses and the second, queued further down, agrees, so one sheet shows both
  // outcomes.
  ui_.QueueAnswer(MessageAnswer::Cancel);
  sheet_.Command(Page::kRemoveModel);
  EXPECT_EQ(Db().ModelLibrary(0)->models.entries.size(), 2u) << "Cancel keeps it";

  ui_.QueueAnswer(MessageAnswer::Ok);
  sheet_.Command(Page::kRemoveModel);
  ASSERT_EQ(Db().ModelLibrary(0)->models.entries.size(), 1u);
  // Q2_XN moves down to index 0, and the sheet shows it at once in its list and its name box.
  EXPECT_EQ(Db().ModelLibrary(0)->models.entries[0].identity.name, "Q2_XN");
  EXPECT_EQ(Rows(controls, Page::kModelCombo), (std::vector<std::string>{"Q2_XN"}));
  EXPECT_EQ(controls.GetText(Page::kNameEdit), "Q2_XN");
  // The pane's tree loses the item as well, though only the sheet was given the command.
  EXPECT_EQ(Texts(modelControl_, modelControl_.Children(LibraryTreeControl::kNoItem).at(0)),
            (std::vector<std::string>{"Q2_XN"}));
  EXPECT_EQ(ui_.messages.at(0).text, "Are you sure you wish to delete the model");
}

TEST_F(ModelLibrarySheetTest, ANameTypedAndTabbedAwayRenamesModelAndTreeItemBeforeAnySave) {
  models_.Refresh();
  AddModelLibrary("a", "first.lib", {"Q1", "Q2"});
  InMemoryControls& controls = Open();
  controls.SetText(Page::kNameEdit, "QNEW_XN");
  // Typing alone stores nothing; it is losing the focus that makes the sheet take the name.
  sheet_.KillFocus(Page::kNameEdit);
  EXPECT_EQ(Db().Model(0, 0)->identity.name, "QNEW_XN");
  // The library is only marked as changed here, since no Save was pressed.
  EXPECT_TRUE(Db().ModelLibrary(0)->changed);
  EXPECT_EQ(modelControl_.Text(Db().Model(0, 0)->treeItem), "QNEW_XN");
  EXPECT_EQ(Rows(controls, Page::kModelCombo), (std::vector<std::string>{"QNEW_XN", "Q2_XN"}));
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(ModelLibrarySheetTest, ANameAnotherModelHoldsOrABlankOneIsRefusedAndTheOldNameShown) {
  AddModelLibrary("a", "first.lib", {"Q1", "Q2"});
  InMemoryControls& controls = Open();
  // Names are compared without regard to case, so q2_xn clashes with Q2_XN. The second text is
  // blanks alone.
  for (const char* typed : {"q2_xn", "  "}) {
    controls.SetText(Page::kNameEdit, typed);
    sheet_.KillFocus(Page::kNameEdit);
    EXPECT_EQ(Db().Model(0, 0)->identity.name, "Q1_XN") << typed;
    EXPECT_EQ(controls.GetText(Page::kNameEdit), "Q1_XN") << typed;
  }
  // One message for each of the two refused names.
  EXPECT_EQ(ui_.messages.size(), 2u);
  // The model that owns the name is still in its place, index 1.
  EXPECT_EQ(Db().ModelLibrary(0)->models.Find("Q2_XN"), 1);
}

TEST_F(ModelLibrarySheetTest, TheEditedTextIsTheModelAfterOkAndSaveWritesIt) {
  const std::string path = AddModelLibrary("a", "first.lib", {"Q1"});
  sheet_.selectionMode = true;
  sheet_.expectedKind = TCDataBaseIdInfo::kModel;
  InMemoryControls& controls = Open();
  // The Qt edit hands lines back ended by LF alone.
  controls.SetText(Page::kTextEdit, ".MODEL Q1_XN NPN\n+ BF=250");
  // Save comes while the sheet is still open: the file must hold the typed text before OK is
  // pressed.
  sheet_.Command(Page::kSave);
  // Looks for the number alone, so the test does not depend on how the card is laid out when
  // written.
  EXPECT_NE(ReadFileBytes(path).find("250"), std::string::npos) << ReadFileBytes(path);
  ASSERT_TRUE(sheet_.PressOk());
  EXPECT_EQ(sheet_.selection.modelName, "Q1_XN");
  // The selection carries the file name without its folder.
  EXPECT_EQ(sheet_.selection.modelLibraryFile, "first.lib");
  const TCSpiceParameters* model = Db().Model(0, 0);
  ASSERT_NE(model, nullptr);
  // Starts at 0, so a model that has lost its BF fails the comparison with 250.
  double bf = 0;
  for (const auto& item : model->items) {
    if (item.name == "BF") bf = item.value;
  }
  EXPECT_EQ(bf, 250.0);
}

// Gives -1 both for no model and for a parameter it does not have, so a comparison with a positive
// value such as 321 fails cleanly in either case.
double ModelParameter(const TCSpiceParameters* model, const std::string& name) {
  if (model == nullptr) return -1;
  for (const auto& item : model->items) {
    if (item.name == name) return item.value;
  }
  return -1;
}

// Picking another model or library takes what was typed for the model shown
// first: coming back shows the typed text.
TEST_F(ModelLibrarySheetTest, TextTypedIsKeptWhenAnotherModelOrLibraryIsShown) {
  AddModelLibrary("a", "first.lib", {"Q1", "Q2"});
  AddModelLibrary("b", "second.lib", {"Q3"});
  Db().modelDataBase.selectedLibraryIndex = 0;
  InMemoryControls& controls = Open();
  struct Row {
    // The list and the row picked to leave the model: first another model of the same library,
    // then another library.
    int pickedList, pickedRow;
    const char* typed;
    double bf;
  };
  const Row rows[] = {{Page::kModelCombo, 1, ".MODEL Q1_XN NPN(BF=321)", 321},
                      {Page::kLibraryCombo, 1, ".MODEL Q1_XN NPN(BF=432)", 432}};
  for (const Row& row : rows) {
    // Cleared in each round, so that a flag left by the round before cannot pass for this one's.
    Db().ModelLibrary(0)->changed = false;
    controls.SetText(Page::kTextEdit, row.typed);
    // No KillFocus is sent: the pick by itself must store the typed text before the controls are
    // filled anew.
    Choose(controls, row.pickedList, row.pickedRow);
    EXPECT_NE(controls.GetText(Page::kNameEdit), "Q1_XN") << row.typed;
    EXPECT_EQ(ModelParameter(Db().Model(0, 0), "BF"), row.bf);
    EXPECT_TRUE(Db().ModelLibrary(0)->changed) << "the exit save writes it";
    // The library first, then the model, as the model list holds the models of the library shown.
    // This also puts Q1_XN back on show for the next round.
    Choose(controls, Page::kLibraryCombo, 0);
    Choose(controls, Page::kModelCombo, 0);
    // The cast keeps the decimals out: to_string gives "321" for the int, but "321.000000" for the
    // double, which the text need not contain.
    EXPECT_NE(controls.GetText(Page::kTextEdit).find(std::to_string(int(row.bf))), std::string::npos)
        << controls.GetText(Page::kTextEdit);
  }
  EXPECT_TRUE(ui_.messages.empty());
}

// A text that does not read is never stored: the model stays as it was,
// the user is told, and the text stays for putting right.
TEST_F(ModelLibrarySheetTest, ATextThatDoesNotReadLeavesTheModelAndSaysSo) {
  AddModelLibrary("a", "first.lib", {"Q1"});
  const double before = ModelParameter(Db().Model(0, 0), "BF");
  // Cleared after the library is added, so the check further down sees only what the refused text
  // did.
  Db().ModelLibrary(0)->changed = false;
  InMemoryControls& controls = Open();
  controls.SetText(Page::kTextEdit, "this is no model card");
  // Leaving the text box is what makes the sheet read the text.
  sheet_.KillFocus(Page::kTextEdit);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, "The text of the model Q1_XN could not be read; the model is unchanged");
  EXPECT_EQ(ModelParameter(Db().Model(0, 0), "BF"), before);
  EXPECT_EQ(Db().Model(0, 0)->identity.name, "Q1_XN");
  EXPECT_FALSE(Db().ModelLibrary(0)->changed);
  EXPECT_EQ(controls.GetText(Page::kTextEdit), "this is no model card");
}

TEST_F(ModelLibrarySheetTest, SelectionModeRefusesASubcircuitWhenAModelIsExpected) {
  AddMixedLibrary();
  sheet_.selectionMode = true;
  sheet_.expectedKind = TCDataBaseIdInfo::kModel;
  InMemoryControls& controls = Open();
  // Row 1 is the subcircuit, while the caller expects a model.
  Choose(controls, Page::kModelCombo, 1);
  EXPECT_FALSE(sheet_.PressOk());
  EXPECT_FALSE(sheet_.IsEnded());
  // The refusal goes to the log as a warning followed by a help note.
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{
                            "Warning: The spice model/subckt and the symbol's attached model/subckt must be of the same type",
                            "Help note: Set the symbol's attached model type to either 'model' or 'subckt'"}));
  // The refusal is not final: the same open sheet takes OK once a model is picked.
  Choose(controls, Page::kModelCombo, 0);
  EXPECT_TRUE(sheet_.PressOk());
  EXPECT_EQ(sheet_.selection.modelIndex, 0);
}

TEST_F(ModelLibrarySheetTest, CopyAndPasteModelAddsACopyToTheCurrentLibrary) {
  AddModelLibrary("a", "first.lib", {"Q1", "Q2"});
  InMemoryControls& controls = Open();
  // Copies the model on show, Q1_XN, as nothing else has been picked since the sheet opened.
  sheet_.Command(Page::kCopyModel);
  sheet_.Command(Page::kPasteModel);
  const std::vector<std::string> names = Rows(controls, Page::kModelCombo);
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], "Q1_XN");
  // The copy stands right after its source, with a name made from it. Only the part "ofQ1" is
  // checked, not the whole name.
  EXPECT_NE(names[1].find("ofQ1"), std::string::npos) << names[1];
}

TEST_F(ModelLibrarySheetTest, EditModelFileClosesTheSheetNamingTheLibrary) {
  const std::string path = AddModelLibrary("a", "first.lib", {"Q1"});
  Db().symbolDataBase.files.clear();
  AddSymbolFile("parts.qvm", 0);
  sheet_.selectionMode = false;
  // This leave enables the button, which is disabled in the first test, where it is not given.
  sheet_.editFilePermission = true;
  InMemoryControls& controls = Open();
  EXPECT_TRUE(controls.IsEnabled(Page::kEditModelFile));
  sheet_.Command(Page::kEditModelFile);
  EXPECT_TRUE(sheet_.IsEnded());
  // The sheet ends as if by OK, and the caller learns from fileToEdit which file to open.
  EXPECT_EQ(sheet_.GetResult(), kIdOk);
  EXPECT_TRUE(SamePath(sheet_.fileToEdit, path)) << sheet_.fileToEdit;
}

TEST_F(ModelLibrarySheetTest, TheChooserAnswersTheModelPickedInTheSheet) {
  AddModelLibrary("a", "first.lib", {"Q1", "Q2"});
  // The function runs in place of showing the sheet: it opens the controls, picks Q2_XN and
  // returns the id a real sheet would have ended with.
  ui_.QueueSheet([](TCPropertySheet& sheet) {
    InMemorySheetRun run(sheet);
    run.Open();
    run.ActiveControls().SetListSelection(TCModelPropertyDlg::kModelCombo, 1);
    sheet.Command(TCModelPropertyDlg::kModelCombo);
    return sheet.PressOk() ? kIdOk : kIdCancel;
  });
  TCComponentDataBaseData selection;
  ASSERT_TRUE(ChooseModelInLibrarySheet(TCDataBaseIdInfo::kModel, selection));
  EXPECT_EQ(selection.modelName, "Q2_XN");
  EXPECT_EQ(selection.modelIndex, 1);
  EXPECT_EQ(ui_.sheetCaptions, (std::vector<std::string>{"Velmoranth"}));
  // The one queued script is used up, so this second sheet ends without OK and the chooser answers
  // false.
  EXPECT_FALSE(ChooseModelInLibrarySheet(TCDataBaseIdInfo::kModel, selection)) << "Cancel";
}

TEST_F(ModelLibrarySheetTest, TheChooserForAnyKindHandsBackEitherKindOfEntry) {
  AddMixedLibrary();
  // The subcircuit (row 1) and the model (row 0), each chosen with OK.
  for (int row : {1, 0}) {
    // The row is captured by value: the script runs after the loop has ended, when a reference to
    // row would no longer be valid.
    ui_.QueueSheet([row](TCPropertySheet& sheet) {
      InMemorySheetRun run(sheet);
      run.Open();
      run.ActiveControls().SetListSelection(TCModelPropertyDlg::kModelCombo, row);
      sheet.Command(TCModelPropertyDlg::kModelCombo);
      return sheet.PressOk() ? kIdOk : kIdCancel;
    });
  }
  TCComponentDataBaseData selection;
  // Scripts run in the order queued, so the first call picks row 1, the subcircuit, and the next
  // one row 0, the model.
  ASSERT_TRUE(ChooseModelInLibrarySheet(kAnyModelKind, selection));
  EXPECT_EQ(selection.modelName, "SUBA_XN");
  ASSERT_TRUE(ChooseModelInLibrarySheet(kAnyModelKind, selection));
  EXPECT_EQ(selection.modelName, "QA_XN");
  EXPECT_EQ(selection.modelLibraryFile, "mixed.lib");

  // A caller that wants a model is refused the subcircuit: the sheet
  // stays open and the script's OK fails.
  ui_.QueueSheet([](TCPropertySheet& sheet) {
    // The failed PressOk makes the script return kIdCancel, which the chooser turns into false.
    InMemorySheetRun run(sheet);
    run.Open();
    run.ActiveControls().SetListSelection(TCModelPropertyDlg::kModelCombo, 1);
    sheet.Command(TCModelPropertyDlg::kModelCombo);
    return sheet.PressOk() ? kIdOk : kIdCancel;
  });
  EXPECT_FALSE(ChooseModelInLibrarySheet(TCDataBaseIdInfo::kModel, selection));
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

TEST_F(ModelLibrarySheetTest, TheTreesEditModelFileOpensTheLibraryAsTextAndPropertiesBrowsesIt) {
  const std::string path = AddModelLibrary("a", "first.lib", {"Q1", "Q2"});
  models_.Refresh();
  std::vector<std::string> opened;
  // The opener is shared by the whole process. The one registered before is kept here to be put
  // back at the end of the test.
  LibraryTextFileOpener before =
      RegisterLibraryTextFileOpener([&opened](const std::string& file, const std::string& wanted) {
        opened.push_back(file);
        opened.push_back(wanted);
        return true;
      });
  const LibraryTreeControl::Item library = modelControl_.Children(LibraryTreeControl::kNoItem).at(0);
  // The second entry is selected, so a command that took the first model by default would be
  // noticed.
  modelControl_.Select(modelControl_.Children(library).at(1));
  EXPECT_TRUE(models_.IsCommandEnabled(TCModelTreeView::kEditModelFile));
  EXPECT_TRUE(models_.IsCommandEnabled(TCModelTreeView::kProperties));
  models_.RunCommand(TCModelTreeView::kEditModelFile);
  // Each call adds two strings, the file and the name wanted in it, so a size of 2 also shows that
  // the opener ran once.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_TRUE(SamePath(opened[0], path));
  EXPECT_EQ(opened[1], "Q2_XN") << "the selected model is found in the text";

  // Starts as false, so the check fails too if the command opens no sheet at all.
  bool browsing = false;
  std::string shownName;
  ui_.QueueSheet([&browsing, &shownName](TCPropertySheet& sheet) {
    // The cast relies on Properties showing a TCMasterModelDlg; another kind of sheet here would
    // make it invalid.
    browsing = !static_cast<TCMasterModelDlg&>(sheet).selectionMode;
    InMemorySheetRun run(sheet);
    run.Open();
    shownName = run.ActiveControls().GetText(TCModelPropertyDlg::kNameEdit);
    // Closes the sheet without taking anything from it; the name was read beforehand, while the
    // controls were open.
    sheet.PressCancel();
    return kIdCancel;
  });
  models_.RunCommand(TCModelTreeView::kProperties);
  EXPECT_TRUE(browsing);
  EXPECT_EQ(shownName, "Q2_XN") << "the sheet opens on the selected model";
  // Must happen before the test returns: the opener registered above writes to the local opened,
  // which ends with it.
  RegisterLibraryTextFileOpener(std::move(before));
}

}  // namespace
}  // namespace vel::testing
