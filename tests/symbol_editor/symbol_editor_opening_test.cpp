// Editors opened from a schematic: its own symbol file, library symbols,
// the symbol chooser, an editor already open, and Save storing the symbol
// in its library file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/analysis_switches.h"
#include "document/companion_opener.h"
#include "document/headless_view.h"
#include "document/schematic_file.h"
#include "document/symbol_editor_link.h"
#include "document/velmoranth_doc.h"
#include "foundation/file_helpers.h"
#include "platform/text_file_write.h"
#include "libraries/symbol_library_sheet_link.h"
#include "simulation/records/analysis_setup.h"
#include "symbol_editor/symbol_editor_commands.h"
#include "symbol_editor/symbol_editor_link_impl.h"
#include "tests/symbol_editor/symbol_editor_fixture.h"

namespace vel::testing {
namespace {

// The lines a newly opened editor logs after its missing-file warning, in this order. The second
// and third literals have no comma between them, so the compiler joins them and the vector holds
// three entries, not four.
const std::vector<std::string> kHelpNotes = {
    "Help note: You must double click or 'q' on the pin to set the pin order (i.e the pin id)",
    "Help note: You must set the id number of all pins, starting from 0 to N -1 to set the pin scan order i.e "
    "the Pin ID in the main symbol",
    "Help note: See the Windows Help on the Symbol editor for more info"};

// A symbol with its line on the pin grid and two pins.
TCSchematicObjectData GridSymbol() {
  // The record must arrive with at least two pins, because pins 0 and 1 are written by index.
  // Replacing the lines leaves exactly one, so a drawn page holds 1 line + 2 pins = 3 objects, the
  // count the tests below look for.
  TCSchematicObjectData record = ResistorRecord();
  record.symbol.lines = {TCLineData::Line({0, 0}, {64, 0})};
  record.pins[0].firstPoint = {0, 0};
  record.pins[1].firstPoint = {64, 0};
  // The pins share the record's own second point. This is a copy: a test that changes
  // record.secondPoint afterwards leaves the pins with the old value, which lets the FarAnchor
  // case damage the anchor alone.
  for (TCSchematicPinData& pin : record.pins) pin.secondPoint = record.secondPoint;
  return record;
}

// Opens editors the way a schematic does, through the registered symbol editor link. The link and
// the library sheet are program-wide, so the fixture installs its own for one test and hands back
// the earlier ones in the destructor. The schematic is made on first use, and the chooser is a
// lambda that counts its runs.
class SymbolEditorOpeningTest : public SymbolEditorTest {
 protected:
  // The member initialiser reads the current link before the body installs the new one. The other
  // way round, previousLink_ would hold the test's own link and the destructor would restore
  // nothing.
  SymbolEditorOpeningTest() : previousLink_(GetSymbolEditorLink()) { InstallSymbolEditorLink(); }
  // The chooser lambda captures this fixture, so it must be taken out of the program-wide
  // registration before the fixture goes away.
  ~SymbolEditorOpeningTest() override {
    RegisterSymbolEditorLink(previousLink_);
    RegisterSymbolLibrarySheet(previousSheet_);
  }

  // Opens the schematic on the first call and returns the same one afterwards. A test that closes
  // it must set schematic_ to null, or the next call would hand out the closed document.
  TCVelmoranthDoc& Schematic() {
    if (schematic_ == nullptr) schematic_ = schematics_.OpenNewDocument();
    return *schematic_;
  }
  // Goes through the schematic's OpenSymbolEditor with the path made from the folder and the
  // symbol name. The result is null when nothing opens and also when the opened document is not a
  // symbol editor, so callers assert on it before use.
  TCSymbolEditorDoc* Open(const std::string& name) {
    TCAssociatedDocument* opened =
        Schematic().OpenSymbolEditor(TCVelmoranthDoc::SymbolEditorPath(Folder(), name), LibraryPath(), name);
    return dynamic_cast<TCSymbolEditorDoc*>(opened);
  }
  // Counts lines and pins together, on the page of the first view.
  size_t ObjectsOn(TCSymbolEditorDoc& doc) { return doc.GetFirstView()->GetManager()->GetObjectCount(); }
  // The chooser answers `answer` with `chosen` as its selection.
  void ChooserAnswers(SymbolSheetAnswer answer, TCComponentDataBaseData chosen) {
    // The sheet handed back here is kept for the destructor. Call this once per test: a second
    // call would overwrite previousSheet_ with the first lambda, and that would then be registered
    // again after the fixture is gone.
    previousSheet_ = RegisterSymbolLibrarySheet([this, answer, chosen](TCComponentDataBaseData& selection) {
      ++chooserRuns_;
      // Edit mode has to be sampled while the chooser runs, since by the time the command returns
      // it is off again.
      chooserInEditMode_ = SymbolSheetEditMode::IsOn();
      // The selection is filled in even when the answer is a cancel, so a test that cancels shows
      // that the answer, and not a blank selection, stops the drawing.
      selection = chosen;
      return answer;
    });
  }

  HeadlessSchematicTemplate schematics_;
  // Null before the first Schematic() call and again after a test has closed the document.
  TCVelmoranthDoc* schematic_ = nullptr;
  int chooserRuns_ = 0;
  bool chooserInEditMode_ = false;

 private:
  TCSymbolEditorLink* previousLink_;
  SymbolLibrarySheet previousSheet_;
};

TEST_F(SymbolEditorOpeningTest, ALibrarySymbolOpensDrawnWithItsSchematicAsParent) {
  AddSymbol(GridSymbol(), "Amp");
  TCSymbolEditorDoc* editor = Open("Amp");
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->GetParentSchematic(), &Schematic());
  EXPECT_EQ(ObjectsOn(*editor), 3u);  // one line, two pins
  const std::string path = Folder() + "Amp.sym";
  EXPECT_EQ(editor->GetPathName(), path);
  EXPECT_EQ(editor->GetTitle(), "Symbol Editor " + path);
  // The missing `.sym` was written first, as an empty symbol.
  EXPECT_TRUE(FileExists(path));
  // The schematic's window list is keyed by the file path. The entry carries both the kind and a
  // link to the open document.
  const TCDocumentWindowsList::Entry* entry = Schematic().WindowsList().FindEntry(path);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->kind, TCDocumentWindowsList::kSymbol);
  EXPECT_EQ(entry->document.Get(), editor);
  // The whole log is compared, so one extra or misplaced line fails the test: the warning comes
  // first, then the three help notes, four lines in all.
  std::vector<std::string> expected = {"Warning: Cannot find current symbol file, creating default"};
  expected.insert(expected.end(), kHelpNotes.begin(), kHelpNotes.end());
  EXPECT_EQ(LogTexts(), expected);
}

TEST_F(SymbolEditorOpeningTest, AnEditorAlreadyOpenTakesTheNextLibrarySymbol) {
  AddSymbol(GridSymbol(), "Amp");
  TCSchematicObjectData bigger = GridSymbol();
  // A second line makes the two symbols differ in object count, 3 against 4, so the count alone
  // tells which of them is on the page.
  bigger.symbol.lines.push_back(TCLineData::Line({0, 0}, {0, 64}));
  AddSymbol(bigger, "Amp2");
  TCSymbolEditorDoc* editor = Open("Amp");
  ASSERT_NE(editor, nullptr);
  const std::string path = editor->GetPathName();
  // The path is still that of Amp while the name is Amp2. The path finds the editor already open,
  // and the name decides what is drawn in it.
  TCAssociatedDocument* again = Schematic().OpenSymbolEditor(path, LibraryPath(), "Amp2");
  EXPECT_EQ(again, editor);
  // Two lines and two pins. The old drawing is replaced: had Amp stayed on the page beneath Amp2,
  // the count would be 3 + 4 = 7.
  EXPECT_EQ(ObjectsOn(*editor), 4u);
  EXPECT_EQ(editor->Selection().symbolName, "Amp2");
  EXPECT_EQ(template_.Documents().size(), 1u);
}

TEST_F(SymbolEditorOpeningTest, TheSchematicsOwnSymbolFileOpensAndTheChooserRunsInEditMode) {
  AddSymbol(GridSymbol(), "Amp");
  ChooserAnswers(SymbolSheetAnswer::kPlaceSymbol, Selection("Amp"));
  std::filesystem::create_directories(GetDefaultFolder());
  // Runs the whole menu route: the editor opens on the schematic's own symbol file, the chooser
  // runs, and the chosen symbol is then drawn in that same editor.
  Schematic().OnSymbolEditor();
  ASSERT_EQ(template_.Documents().size(), 1u);
  TCSymbolEditorDoc& editor = *template_.Documents().front();
  EXPECT_EQ(chooserRuns_, 1);
  EXPECT_TRUE(chooserInEditMode_);
  // The mode must be switched off once the chooser has answered, or a later run of the sheet for
  // placing a component would still find it on.
  EXPECT_FALSE(SymbolSheetEditMode::IsOn());
  EXPECT_EQ(ObjectsOn(editor), 3u);
  // The editor takes the path of the chosen symbol. The schematic's own symbol file, with which it
  // started, is checked on disk separately in the next line.
  EXPECT_EQ(editor.GetPathName(), Folder() + "Amp.sym");
  EXPECT_TRUE(FileExists(Schematic().Data().m_symbolFilePath));
}

TEST_F(SymbolEditorOpeningTest, TheChooserCancelledOrASymbolNotFoundLeavesThePageEmpty) {
  ChooserAnswers(SymbolSheetAnswer::kCancel, Selection("Amp"));
  Schematic().OnSymbolEditor();
  ASSERT_EQ(template_.Documents().size(), 1u);
  TCSymbolEditorDoc& editor = *template_.Documents().front();
  // A cancelled chooser leaves the editor open with an empty page, and it is silent. The message
  // appears further down, when a name is asked for that the library does not hold.
  EXPECT_EQ(ObjectsOn(editor), 0u);
  EXPECT_TRUE(ui_.messages.empty());
  editor.EditSymbol(editor.GetFirstView(), LibraryPath(), "Nowhere");
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"You must select or  create a symbol"});
}

TEST_F(SymbolEditorOpeningTest, SymbolsWithCurvesAreNotOpened) {
  TCSchematicObjectData curved = GridSymbol();
  // The arc is added beside the straight line, so a single curve among ordinary lines is enough
  // for a refusal.
  curved.symbol.lines.push_back(TCLineData::Arc({0, 0}, 16, 0, 180));
  AddSymbol(curved, "Curved");
  // This route refuses before an editor is made, which is why the document list stays empty, and
  // it logs a help note. The route below already has an editor open and logs an error with the
  // same wording.
  EXPECT_FALSE(EditLibrarySymbol(&Schematic(), Folder(), kSymbolFileName, "Curved"));
  EXPECT_EQ(LogTexts(), std::vector<std::string>{"Help note: You can not currently edit symbols with curves in them"});
  EXPECT_TRUE(template_.Documents().empty());
  // The editor's own chooser path refuses it with an error line.
  TCSymbolEditorDoc& editor = NewEditor();
  // Drops the lines logged so far, so the comparison below sees what EditSymbol itself writes.
  ui_.logLines.clear();
  editor.EditSymbol(editor.GetFirstView(), LibraryPath(), "Curved");
  EXPECT_EQ(LogTexts(), std::vector<std::string>{"Error: You can not currently edit symbols with curves in them"});
  EXPECT_EQ(ObjectsOn(editor), 0u);
}

// A damaged library may hold a symbol whose points lie near 2^30: scaled
// to the page they leave the int range, and their sums overflow before
// that. The editor refuses such a symbol with a message naming it and
// draws nothing; a symbol of ordinary size beside it still opens.
TEST_F(SymbolEditorOpeningTest, ASymbolDrawnFarFromItsOriginIsRefusedWithAMessage) {
  // 2^30 is 1073741824. It fits an int32_t, whose largest value is 2147483647, but twice that is
  // 2^31, one more than fits.
  constexpr int32_t kFar = 1 << 30;
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table may capture nothing. They can still
    // name kFar because it is a compile-time constant.
    void (*damage)(TCSchematicObjectData&);
  };
  // Each entry spoils one place in an otherwise good symbol: the end of a line, its start, a pin,
  // the sum of a pin's two points, or the anchor. A range check that misses one of these places
  // fails under that entry's name.
  const Case cases[] = {
      {"FarLine", [](TCSchematicObjectData& r) { r.symbol.lines[0].second = {kFar, 0}; }},
      {"FarOrigin", [](TCSchematicObjectData& r) { r.symbol.lines[0].first = {-kFar, kFar}; }},
      {"FarPin", [](TCSchematicObjectData& r) { r.pins[1].firstPoint = {kFar, kFar}; }},
      {"FarPinSum",
       [](TCSchematicObjectData& r) {
         // Each value fits on its own, but added together they give 2^30 + 2^30 = 2^31, past the
         // int32_t limit. A check has to bound the points before it adds them, or do the sum in a
         // wider type.
         r.pins[0].firstPoint = {kFar, 0};
         r.pins[0].secondPoint = {kFar, 0};
       }},
      {"FarAnchor", [](TCSchematicObjectData& r) { r.secondPoint = {0, -kFar}; }},
  };
  for (const Case& c : cases) {
    TCSchematicObjectData record = GridSymbol();
    // The damage goes onto a fresh record, so no symbol carries the fault of the case before it.
    c.damage(record);
    AddSymbol(record, c.name);
  }
  // Stored in the same library as the damaged symbols, to show that they do not block a sound
  // neighbour.
  AddSymbol(GridSymbol(), "Near");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCSymbolEditorDoc& editor = NewEditor();
    editor.SetParentSchematic(&Schematic());
    ui_.messages.clear();
    editor.EditSymbol(editor.GetFirstView(), LibraryPath(), c.name);
    ASSERT_EQ(ui_.messages.size(), 1u);
    // The trailing space matters: FarPin is the beginning of FarPinSum, and without the space a
    // message naming FarPinSum would also satisfy the FarPin case.
    EXPECT_NE(ui_.messages[0].text.find(std::string("symbol ") + c.name + " "), std::string::npos)
        << ui_.messages[0].text;
    EXPECT_NE(ui_.messages[0].text.find(LibraryPath()), std::string::npos) << ui_.messages[0].text;
    EXPECT_EQ(ObjectsOn(editor), 0u);
    // The refusal comes before the editor takes over the symbol's path, so the document is not
    // left tied to a file it did not draw.
    EXPECT_EQ(editor.GetPathName(), "");
    // The loader is also called directly on the same page. It has to refuse by its own return
    // value and not rely on EditSymbol having checked first.
    EXPECT_FALSE(TCSymbolEditorDoc::LoadSymbolIntoDrawing(editor.GetFirstView()->GetManager(), Selection(c.name)));
  }
  TCSymbolEditorDoc& editor = NewEditor();
  editor.SetParentSchematic(&Schematic());
  ui_.messages.clear();
  editor.EditSymbol(editor.GetFirstView(), LibraryPath(), "Near");
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(ObjectsOn(editor), 3u);  // one line, two pins
}

TEST_F(SymbolEditorOpeningTest, ASymbolWithoutLinesNotesThatANewDrawingStarts) {
  // A default record has no lines, which is the case that logs the uncompiling note.
  TCSchematicObjectData blank;
  AddSymbol(blank, "Blank");
  TCSymbolEditorDoc& editor = NewEditor();
  editor.SetParentSchematic(&Schematic());
  editor.EditSymbol(editor.GetFirstView(), LibraryPath(), "Blank");
  const std::string path = Folder() + "Blank.sym";
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{
                            "Netlist error: Unable to find or load" + path + " symbol file, creating new one",
                            "Help note: Error in uncompiling the symbol"}));
  // The path is set although there was nothing to draw, so the new drawing already has its file
  // name and the save below can use it.
  EXPECT_EQ(editor.GetPathName(), path);
  // With the `.sym` beside it, the drawing comes from there.
  ASSERT_TRUE(editor.OnSaveDocument(path));
  ui_.logLines.clear();
  // A second, separate editor asks for the same symbol. The one difference is that its `.sym` now
  // exists, and both log lines disappear.
  TCSymbolEditorDoc& second = NewEditor();
  second.SetParentSchematic(&Schematic());
  second.EditSymbol(second.GetFirstView(), LibraryPath(), "Blank");
  EXPECT_TRUE(ui_.logLines.empty());
  EXPECT_EQ(second.Selection().symbolName, "Blank");
}

TEST_F(SymbolEditorOpeningTest, NamesThatWouldLeaveTheLibraryFolderAreMadeSafe) {
  // Taken literally, the first name points to the parent of the library folder. The second
  // contains a backslash, which Windows treats as a folder separator.
  AddSymbol(GridSymbol(), "../up");
  AddSymbol(GridSymbol(), "a\\b");
  for (const std::string name : {"../up", "a\\b"}) {
    SCOPED_TRACE(name);
    TCSymbolEditorDoc* editor = Open(name);
    ASSERT_NE(editor, nullptr);
    const std::filesystem::path written(editor->GetPathName());
    // parent_path() drops the final separator while Folder() ends in one, so it is added back
    // before comparing. A file left at `../up.sym` would give a parent ending in `..` and fail
    // here.
    EXPECT_EQ(written.parent_path().string() + "/", Folder());
    EXPECT_TRUE(FileExists(editor->GetPathName()));
  }
  // An ordinary name passes through unchanged, so making names safe does not rename existing
  // symbol files.
  EXPECT_EQ(TCVelmoranthDoc::SymbolEditorPath(Folder(), "Plain"), Folder() + "Plain.sym");
}

TEST_F(SymbolEditorOpeningTest, SaveWritesTheSymFileAndStoresTheSymbolInItsLibraryFile) {
  AddSymbol(GridSymbol(), "Amp");
  // Puts the library on disk with the one-line symbol first, so the file read back at the end must
  // have been rewritten by the save.
  ASSERT_TRUE(LibraryFile().SaveSymbolFile());
  TCSymbolEditorDoc* editor = Open("Amp");
  ASSERT_NE(editor, nullptr);
  // One more line, drawn as the user would.
  TCSchematicManager* page = editor->GetFirstView()->GetManager();
  ASSERT_NE(page->AddWire(nullptr, 0, 0, 0, 128), nullptr);
  // The wire was added straight to the page, past the view's input handling, so the test marks the
  // document itself. That gives the later check of the cleared flag something to show.
  editor->SetModifiedFlag(true);
  EXPECT_TRUE(editor->OnSaveSymbol(editor->GetFirstView()));
  EXPECT_FALSE(editor->IsModified());
  EXPECT_TRUE(FileExists(Folder() + "Amp.sym"));
  // The original line plus the one just added.
  EXPECT_EQ(Stored("Amp").symbol.lines.size(), 2u);
  // The library file on disk holds it too.
  TCSymbolDataBaseData reread;
  // A separate object loads the file again, so the counts come from the disk and not from the
  // library held in memory. One symbol in it means the save replaced Amp and did not append a
  // second copy.
  reread.folder = Folder();
  reread.fileName = kSymbolFileName;
  ASSERT_TRUE(reread.LoadSymbolFile());
  ASSERT_EQ(reread.symbols.size(), 1u);
  EXPECT_EQ(reread.symbols[0].symbol.lines.size(), 2u);
}

TEST_F(SymbolEditorOpeningTest, SaveWithoutAParentOrAWritableFolderSaysSoAndStaysModified) {
  AddSymbol(GridSymbol(), "Amp");
  // An editor from NewEditor() has no parent schematic until one is set, and that is the first
  // reason for the save to fail.
  TCSymbolEditorDoc& alone = NewEditor();
  alone.EditSymbol(alone.GetFirstView(), LibraryPath(), "Amp");
  alone.SetModifiedFlag(true);
  ui_.messages.clear();
  EXPECT_FALSE(alone.OnSaveSymbol(alone.GetFirstView()));
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_NE(ui_.messages[0].text.find("no schematic is open"), std::string::npos);
  EXPECT_TRUE(alone.IsModified());
  // Without a parent the save stops before writing anything, so no `.sym` is left behind either.
  EXPECT_FALSE(FileExists(Folder() + "Amp.sym"));

  // With the parent in place the first reason is gone, so the second failure must come from the
  // folder, which the test does not create.
  alone.SetParentSchematic(&Schematic());
  alone.Selection().symbolFolder = Folder() + "missing/";
  ui_.messages.clear();
  EXPECT_FALSE(alone.OnSaveSymbol(alone.GetFirstView()));
  ASSERT_EQ(MessageTexts().size(), 1u);
  // rfind with start position 0 can match at the very beginning only, so this tests that the
  // message starts with the text.
  EXPECT_EQ(MessageTexts()[0].rfind("Unable to save file ", 0), 0u);
  EXPECT_TRUE(alone.IsModified());
}

TEST_F(SymbolEditorOpeningTest, AClosedParentReadsAsNoParentAndDetachesNothing) {
  AddSymbol(GridSymbol(), "Amp");
  TCSymbolEditorDoc* editor = Open("Amp");
  ASSERT_NE(editor, nullptr);
  const std::string path = editor->GetPathName();
  // Closing the editor keeps its entry in the schematic's list and marks it as not open. The
  // lookup by path still succeeds, and a later Open can use the same path again.
  editor->OnCloseDocument();  // leaves the schematic's list
  const TCDocumentWindowsList::Entry* entry = Schematic().WindowsList().FindEntry(path);
  ASSERT_NE(entry, nullptr);
  EXPECT_FALSE(entry->open);
  EXPECT_TRUE(template_.Documents().empty());

  TCSymbolEditorDoc* reopened = Open("Amp");
  ASSERT_NE(reopened, nullptr);
  Schematic().OnCloseDocument();
  // Forget the closed document at once, so that the fixture cannot return it from Schematic().
  schematic_ = nullptr;
  // The schematic's close closed its editor with it.
  EXPECT_TRUE(template_.Documents().empty());
}

TEST_F(SymbolEditorOpeningTest, AModifiedEditorAsksOnClose) {
  TCSymbolEditorDoc& editor = NewEditor();
  // An unmodified editor may close without a question, so no answer is queued for it. After that,
  // each CanClose() call gets its own queued answer.
  EXPECT_TRUE(editor.CanClose());
  editor.SetModifiedFlag(true);
  ui_.QueueAnswer(MessageAnswer::Cancel);
  EXPECT_FALSE(editor.CanClose());
  ui_.QueueAnswer(MessageAnswer::No);
  EXPECT_TRUE(editor.CanClose());
  // No lets the window close but does not clear the flag: the edits are given up by closing, not
  // by pretending they were saved. That is also why the next call asks again.
  EXPECT_TRUE(editor.HasUnsavedEdits());
  // Yes saves; without a parent nothing is saved, so the window stays.
  ui_.QueueAnswer(MessageAnswer::Yes);
  EXPECT_FALSE(editor.CanClose());
}

TEST_F(SymbolEditorOpeningTest, TheAnalysisEnablesSwitchTheParentsSetupAndShowItsChecks) {
  TCSymbolEditorDoc& editor = NewEditor();
  TCSymbolEditorViewPort& view = *editor.GetFirstView();
  CommandState state;
  // Without a parent: nothing to switch, unchecked and disabled.
  EXPECT_TRUE(RunSymbolEditorCommand(view, 32801));
  ASSERT_TRUE(UpdateSymbolEditorCommand(view, 32801, state));
  EXPECT_FALSE(state.enabled);
  EXPECT_FALSE(state.checked);

  editor.SetParentSchematic(&Schematic());
  // A reference into the schematic's own setup, so it shows the switch at once. It must not be
  // read after the schematic is closed below.
  int32_t& transient = Schematic().GetAnalysisSetup()->Transient.Sweep.Enabled;
  // Copied before the command, because the reference above will follow the change.
  const int32_t before = transient;
  EXPECT_TRUE(RunSymbolEditorCommand(view, 32801));
  EXPECT_NE(transient, before);
  ASSERT_TRUE(UpdateSymbolEditorCommand(view, 32801, state));
  EXPECT_TRUE(state.enabled);
  EXPECT_EQ(state.checked, transient != 0);
  EXPECT_TRUE(Schematic().IsModified());

  // The parent closed: the link reads as none again.
  Schematic().OnCloseDocument();
  schematic_ = nullptr;
  EXPECT_EQ(editor.GetParentSchematic(), nullptr);
  EXPECT_TRUE(RunSymbolEditorCommand(view, 32801));
  // The state object is reused and still says enabled from the check before the close, so the
  // update has to write false itself.
  ASSERT_TRUE(UpdateSymbolEditorCommand(view, 32974, state));
  EXPECT_FALSE(state.enabled);
}

TEST_F(SymbolEditorOpeningTest, ZoomIsEnabledWithinItsLimitsAndTheToolsAreEnabled) {
  TCSymbolEditorDoc& editor = NewEditor();
  TCSymbolEditorViewPort& view = *editor.GetFirstView();
  CommandState state;
  ASSERT_TRUE(UpdateSymbolEditorCommand(view, symbol_command::kZoomIn, state));
  EXPECT_TRUE(state.enabled);
  // One step from the starting zoom reaches the limit, and the entry is then greyed out.
  EXPECT_TRUE(RunSymbolEditorCommand(view, symbol_command::kZoomIn));
  ASSERT_TRUE(UpdateSymbolEditorCommand(view, symbol_command::kZoomIn, state));
  EXPECT_FALSE(state.enabled);
  for (int32_t id : {33158, 33150, 57637, 33278}) {
    ASSERT_TRUE(UpdateSymbolEditorCommand(view, id, state)) << id;
    EXPECT_TRUE(state.enabled) << id;
  }
  // These ids are known, so the update returns true, but their entries are greyed out.
  for (int32_t id : {33154, 32869, 32871}) {
    ASSERT_TRUE(UpdateSymbolEditorCommand(view, id, state)) << id;
    EXPECT_FALSE(state.enabled) << id;
  }
  EXPECT_TRUE(RunSymbolEditorCommand(view, symbol_command::kZoomCenter));
  EXPECT_TRUE(RunSymbolEditorCommand(view, symbol_command::kPauseContinue));
  // An id that no command has is the case where the call returns false.
  EXPECT_FALSE(RunSymbolEditorCommand(view, 12345));
}

// An editor opened from a schematic shows maximised when the schematic's
// window is; otherwise its frame keeps the place it had.
TEST_F(SymbolEditorOpeningTest, AnEditorFollowsTheMaximisedStateOfItsSchematicsWindow) {
  AddSymbol(GridSymbol(), "Amp");
  struct Case {
    uint32_t schematicShows;
    uint32_t editorShows;
  };
  // A maximised schematic makes the editor maximised too. With a normal schematic window the
  // editor's frame is left alone, and here that means it is still hidden.
  for (const Case& c : {Case{WindowPlacement::kShowMaximised, WindowPlacement::kShowMaximised},
                        Case{WindowPlacement::kShowNormal, WindowPlacement::kHidden}}) {
    SCOPED_TRACE(c.schematicShows);
    WindowPlacement schematic;
    schematic.showCommand = c.schematicShows;
    // A place set for the schematic alone, so that copying the whole placement, not just the
    // maximised state, would show in the check below.
    schematic.normalPosition = Rect{10, 20, 310, 220};
    Schematic().GetFirstView()->SetFramePlacement(schematic);
    TCSymbolEditorDoc* editor = Open("Amp");
    ASSERT_NE(editor, nullptr);
    const WindowPlacement own = editor->GetFirstView()->GetFramePlacement();
    EXPECT_EQ(own.showCommand, c.editorShows);
    // The normal place stays the editor's own, never the schematic's.
    EXPECT_EQ(own.normalPosition, WindowPlacement::Default().normalPosition);
    // The editor is closed at the end of each round. Left open, it would be found again by its
    // path, and the second case would see the placement from the first.
    editor->OnCloseDocument();
  }
}

// "&New Symbol File" and the two tree refreshes work in an editor of its
// own, without a schematic behind it.
TEST_F(SymbolEditorOpeningTest, NewSymbolFileAndTheTreeRefreshesNeedNoSchematic) {
  TCSymbolEditorDoc& editor = NewEditor();
  TCSymbolEditorViewPort& view = *editor.GetFirstView();
  CommandState state;
  ASSERT_TRUE(UpdateSymbolEditorCommand(view, symbol_command::kNewSymbolFile, state));
  EXPECT_TRUE(state.enabled);
  EXPECT_TRUE(RunSymbolEditorCommand(view, symbol_command::kNewSymbolFile));
  ASSERT_EQ(template_.Documents().size(), 2u);
  // New documents are added at the back, so the last one is the editor just made.
  TCSymbolEditorDoc& made = *template_.Documents().back();
  EXPECT_NE(&made, &editor);
  EXPECT_EQ(made.GetParentSchematic(), nullptr);
  // The title is the fixed prefix followed by the path, which is still empty for a new symbol.
  EXPECT_EQ(made.GetTitle(), "Symbol Editor ");
  ASSERT_EQ(made.GetViews().size(), 1u);
  EXPECT_EQ(ViewOf(made).ShowCount(), 1);

  int refreshes = 0;
  // The callback counts into a local variable, so it must be taken out again before the test
  // returns. The previous callback is put back further down.
  const LibraryTreesRefresh previous = SetLibraryTreesRefresh([&refreshes] { ++refreshes; });
  for (int32_t id : {symbol_command::kRefreshLibraryTrees, symbol_command::kRefreshSchematicFilesTree}) {
    ASSERT_TRUE(UpdateSymbolEditorCommand(view, id, state)) << id;
    EXPECT_TRUE(state.enabled) << id;
    EXPECT_TRUE(RunSymbolEditorCommand(view, id)) << id;
  }
  // Both commands run the same callback, once each, which gives 2.
  EXPECT_EQ(refreshes, 2);
  // Without trees to refresh the entries are grey and do nothing.
  SetLibraryTreesRefresh({});
  ASSERT_TRUE(UpdateSymbolEditorCommand(view, symbol_command::kRefreshSchematicFilesTree, state));
  EXPECT_FALSE(state.enabled);
  // Known but without effect: the call returns true, and the count checked below stays at 2.
  EXPECT_TRUE(RunSymbolEditorCommand(view, symbol_command::kRefreshSchematicFilesTree));
  SetLibraryTreesRefresh(previous);
  EXPECT_EQ(refreshes, 2);
}

// Records which file of which kind each companion command asks for.
class EditorCompanionRecorder final : public TCCompanionOpener {
 public:
  // Installs itself and remembers the opener it replaced, which the destructor puts back. Objects
  // of this kind must therefore go away in the reverse order of their making, as locals do.
  EditorCompanionRecorder() : previous_(InstallCompanionOpener(this)) {}
  ~EditorCompanionRecorder() override { InstallCompanionOpener(previous_); }
  // A copy would not be installed, yet its destructor would still put the previous opener back
  // while the original was in use.
  EditorCompanionRecorder(const EditorCompanionRecorder&) = delete;
  EditorCompanionRecorder& operator=(const EditorCompanionRecorder&) = delete;

  // Notes the request and opens nothing, so the test sees what a command asks for without a
  // document appearing.
  TCAssociatedDocument* OpenCompanion(const std::string& path, int32_t, TCVelmoranthDoc& owner) override {
    opened.push_back(path);
    owners.push_back(&owner);
    return nullptr;
  }
  bool OpenFile(const std::string&) override { return false; }
  void NewTextFile() override {}

  std::vector<std::string> opened;
  std::vector<TCVelmoranthDoc*> owners;

 private:
  TCCompanionOpener* previous_;
};

// The companion entries of the editor's menu open the files of its
// schematic; with no schematic behind the editor they open nothing.
TEST_F(SymbolEditorOpeningTest, TheCompanionEntriesOpenTheSchematicsFiles) {
  const std::string schematicPath = temp_.File("amp.qvs");
  Schematic().SetPathName(schematicPath);
  // Derives the paths of the working files from the schematic's path. This must come before the
  // paths are read from the data below.
  Schematic().SetupWorkingFiles(schematicPath);
  const TCVelmoranthDocData& data = Schematic().Data();
  // Three of the five files are put on disk first. The test writes no notes file and no user
  // include file, and their entries must be enabled and open all the same.
  for (const std::string& existing : {data.m_netlistPath, data.m_outputPath, data.m_modelIncludePath}) {
    ASSERT_TRUE(WriteTextFileSafely(existing, "* made by the test\n")) << existing;
  }
  struct Case {
    int32_t id;
    std::string path;
  };
  const std::vector<Case> cases = {{33115, data.m_notesPath},        {32981, data.m_userIncludePath},
                                   {33014, data.m_modelIncludePath}, {32780, data.m_netlistPath},
                                   {32778, data.m_outputPath}};
  EditorCompanionRecorder recorder;
  TCSymbolEditorDoc& editor = NewEditor();
  TCSymbolEditorViewPort& view = *editor.GetFirstView();
  CommandState state;
  for (const Case& c : cases) {
    ASSERT_TRUE(UpdateSymbolEditorCommand(view, c.id, state)) << c.id;
    EXPECT_FALSE(state.enabled) << c.id;
    // With no parent the entry is greyed, and running it anyway is accepted but reaches no opener.
    EXPECT_TRUE(RunSymbolEditorCommand(view, c.id)) << c.id;
  }
  EXPECT_TRUE(recorder.opened.empty());

  editor.SetParentSchematic(&Schematic());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Emptied for each case, so the comparison below proves exactly one request. The owners are
    // not emptied, which is why the last one is checked.
    recorder.opened.clear();
    ASSERT_TRUE(UpdateSymbolEditorCommand(view, c.id, state));
    EXPECT_TRUE(state.enabled);
    EXPECT_TRUE(RunSymbolEditorCommand(view, c.id));
    EXPECT_EQ(recorder.opened, std::vector<std::string>{c.path});
    ASSERT_FALSE(recorder.owners.empty());
    EXPECT_EQ(recorder.owners.back(), &Schematic());
  }
}

// Every analysis enable of the editor's menu switches the parent's flag
// as the shared table says, and its check mark shows the flag.
TEST_F(SymbolEditorOpeningTest, EachAnalysisEnableShowsTheParentsFlagAsItsCheckMark) {
  TCSymbolEditorDoc& editor = NewEditor();
  editor.SetParentSchematic(&Schematic());
  TCSymbolEditorViewPort& view = *editor.GetFirstView();
  const TCAnalysisSetup& setup = *Schematic().GetAnalysisSetup();
  const std::vector<int32_t> ids = {32803, 32802, 32978, 32979, 32976, 33113, 32977,
                                    32805, 32804, 33049, 33470, 32806, 32807, 32801};
  for (int32_t id : ids) {
    SCOPED_TRACE(id);
    const AnalysisSwitch* entry = FindAnalysisSwitch(id);
    ASSERT_NE(entry, nullptr);
    // Two turns check the switch in both directions. The second undoes the first, so every id
    // leaves the setup as it found it for the next one.
    for (int turn = 0; turn < 2; ++turn) {
      const bool before = entry->checked(setup);
      EXPECT_TRUE(RunSymbolEditorCommand(view, id));
      EXPECT_NE(entry->checked(setup), before);
      CommandState state;
      ASSERT_TRUE(UpdateSymbolEditorCommand(view, id, state));
      EXPECT_TRUE(state.enabled);
      EXPECT_EQ(state.checked, entry->checked(setup));
    }
  }
}

// "Component &Libary..." runs the chooser in edit mode and draws the
// chosen symbol; "&Save Symbol in Symbol File" writes and stores it.
TEST_F(SymbolEditorOpeningTest, TheLibraryAndSaveEntriesReachTheDocument) {
  AddSymbol(GridSymbol(), "Amp");
  ChooserAnswers(SymbolSheetAnswer::kPlaceSymbol, Selection("Amp"));
  // This editor was not opened by the schematic's menu command, so the chooser run counted below
  // comes from the editor's own entry.
  TCSymbolEditorDoc& editor = NewEditor();
  editor.SetParentSchematic(&Schematic());
  TCSymbolEditorViewPort& view = *editor.GetFirstView();
  EXPECT_TRUE(RunSymbolEditorCommand(view, symbol_command::kComponentLibrary));
  EXPECT_EQ(chooserRuns_, 1);
  EXPECT_TRUE(chooserInEditMode_);
  EXPECT_EQ(ObjectsOn(editor), 3u);
  ASSERT_NE(view.GetManager()->AddWire(nullptr, 0, 0, 0, 128), nullptr);
  // AddWire works directly on the page, so the document is marked here, and the save command then
  // has a flag to clear.
  editor.SetModifiedFlag(true);
  EXPECT_TRUE(RunSymbolEditorCommand(view, symbol_command::kSaveSymbol));
  EXPECT_FALSE(editor.IsModified());
  EXPECT_TRUE(FileExists(Folder() + "Amp.sym"));
  EXPECT_EQ(Stored("Amp").symbol.lines.size(), 2u);
}

// Symbol editors open as the program's opener opens them, by their kind.
class EditorOpenerDouble final : public TCCompanionOpener {
 public:
  // Unlike the recorder above, this one really opens editors. It too installs itself for its
  // lifetime.
  EditorOpenerDouble() : previous_(InstallCompanionOpener(this)) {}
  ~EditorOpenerDouble() override { InstallCompanionOpener(previous_); }
  EditorOpenerDouble(const EditorOpenerDouble&) = delete;
  EditorOpenerDouble& operator=(const EditorOpenerDouble&) = delete;
  TCAssociatedDocument* OpenCompanion(const std::string& path, int32_t kind, TCVelmoranthDoc& owner) override {
    opened.push_back(path);
    TCSymbolEditorLink* editors = GetSymbolEditorLink();
    // Opens through whichever link is registered at the moment of the call, and for the symbol
    // kind alone. Other kinds give null, though their path has already been noted.
    return kind == TCDocumentWindowsList::kSymbol && editors != nullptr ? editors->OpenEditor(path, owner) : nullptr;
  }
  bool OpenFile(const std::string&) override { return false; }
  void NewTextFile() override {}
  std::vector<std::string> opened;

 private:
  TCCompanionOpener* previous_;
};

TEST_F(SymbolEditorOpeningTest, AnEditorOpenAtCloseComesBackWithTheWorkspaceInPlace) {
  TCSchematicFile file;
  // The steps object is a local, so it must be uninstalled before the test returns. It is declared
  // ahead of the pointer that installs it.
  TCSchematicFileSteps* previousSteps = InstallSchematicFileSteps(&file);
  EditorOpenerDouble opener;
  AddSymbol(GridSymbol(), "Amp");
  const std::string schematicPath = Folder() + "amp.qvs";
  // The schematic needs a file of its own to be reopened from. It is saved before the editor
  // opens, so the editor and its placement can get into the workspace only later, when the
  // schematic closes.
  ASSERT_TRUE(Schematic().DoSave(schematicPath));
  TCSymbolEditorDoc* editor = Open("Amp");
  ASSERT_NE(editor, nullptr);
  const std::string path = editor->GetPathName();
  // A normal window at a place of its own, so that an editor reopened with other values would not
  // compare equal.
  WindowPlacement placed = WindowPlacement::Default();
  placed.showCommand = WindowPlacement::kShowNormal;
  placed.normalPosition = {70, 80, 470, 380};
  editor->GetFirstView()->SetFramePlacement(placed);
  Schematic().OnCloseDocument();
  // The reopened document below is a new object, held by a local pointer and closed by the test
  // itself.
  schematic_ = nullptr;
  EXPECT_TRUE(template_.Documents().empty()) << "the editor closed with its schematic";

  TCVelmoranthDoc* again = schematics_.OpenDocumentFile(schematicPath);
  ASSERT_NE(again, nullptr);
  // The list was not emptied at any point, so this one path is the single request of the whole
  // test.
  EXPECT_EQ(opener.opened, std::vector<std::string>{path});
  ASSERT_EQ(template_.Documents().size(), 1u);
  TCSymbolEditorDoc* back = template_.Documents().front();
  EXPECT_EQ(back->GetPathName(), path);
  EXPECT_EQ(back->GetParentSchematic(), again);
  // The link must hold in both directions: the editor knows its new schematic, and the schematic's
  // list finds the editor by path.
  EXPECT_EQ(again->WindowsList().FindDocument(path), back);
  EXPECT_EQ(back->GetFirstView()->GetFramePlacement(), placed);
  // Close the schematic while the file steps are still installed, and only then put the earlier
  // steps back.
  again->OnCloseDocument();
  InstallSchematicFileSteps(previousSteps);
}

}  // namespace
}  // namespace vel::testing
