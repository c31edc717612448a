// The symbol editor's pin dialogs on controls kept in memory: "Pin
// Properties" on one pin, "Pins" on a copy of the page, "Set Pin Id
// Counter"; the one reading of pin id texts; label edits and the page
// options reached by a double click or Q.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/headless_view.h"
#include "document/later_editor_hooks.h"
#include "document/velmoranth_doc.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/property_sheet.h"
#include "symbol_editor/symbol_editor_commands.h"
#include "symbol_editor/symbol_editor_input.h"
#include "symbol_editor/symbol_pin_dialogs.h"
#include "tests/support/dialog_answers.h"
#include "tests/symbol_editor/symbol_editor_fixture.h"

namespace vel::testing {
namespace {

namespace cmd = symbol_command;
namespace id = pin_dialog;

// Plays the user of the pin dialogs: events and commands sent to a headless view place the pins, a
// queued script fills in the next sheet, and the page, the document and the recorded messages show
// the outcome. A script has to be queued with Answer before the call that opens the sheet. DropPin
// returns an object index that EditPin and TextsOf take, so it is good only while the objects
// before it stay in place. Tests that look at the modified mark clear it after their setup, so
// that it tells of the dialog alone.
class SymbolPinDialogsTest : public SymbolEditorTest {
 protected:
  TCSymbolEditorDoc& doc_ = NewEditor();
  HeadlessSymbolEditorView& view_ = ViewOf(doc_);
  TCSchematicManager& Page() { return *view_.GetManager(); }

  // A pin of `tool` dropped at client (x, y); its index.
  int32_t DropPin(int32_t tool, Point at) {
    // The cursor is at the spot before the tool starts, the press places the pin, and Escape
    // leaves the tool so that the next drop starts afresh.
    DispatchSymbolEditorEvent(view_, SymbolEditorEvent::kMouseMove, 0, at);
    RunSymbolEditorCommand(view_, tool);
    DispatchSymbolEditorEvent(view_, SymbolEditorEvent::kButtonDown, 1, at);
    RunSymbolEditorCommand(view_, cmd::kEscape);
    // The placed pin is taken to be the last object once Escape has run: the first pin on an empty
    // page gets index 0. An object left over by the tool would make this index wrong.
    return int32_t(Page().GetObjectCount()) - 1;
  }
  PinTexts TextsOf(int32_t index, TCSchematicManager* page = nullptr) {
    PinTexts texts;
    // A pin whose texts cannot be read fails the test here, so this is for whole pins; the damaged
    // pin is checked by its part count instead.
    EXPECT_TRUE(ReadPinTexts((page ? *page : Page()).GetObjectAt(size_t(index)), texts));
    return texts;
  }
  void EditPin(int32_t index) {
    // The hit is made by hand, so no click has to land on the pin. Dropped pins keep their texts
    // in record.pins[0], hence pin index 0.
    TCHitTestResult hit;
    hit.objectIndex = index;
    hit.hitPart = 4;
    hit.pinIndex = 0;
    doc_.EditPinAt(&Page(), &view_, hit);
  }
  // A sheet script: `fill` types into the open page, then OK (or Cancel);
  // whether OK closed it is kept in `closed`.
  template <class Fill>
  void Answer(Fill fill, bool ok = true, bool* closed = nullptr) {
    // The script runs after Answer has returned, so it holds copies of its arguments. What
    // `closed` points to, and what `fill` captures by reference, must live until the sheet has
    // run.
    ui_.QueueSheet([fill, ok, closed](TCPropertySheet& sheet) {
      InMemorySheetRun run(sheet);
      if (!run.Open()) return kIdCancel;
      fill(run.ActiveControls(), sheet);
      if (!ok) {
        sheet.PressCancel();
        return kIdCancel;
      }
      // OK fails when the page refuses a value, and the sheet would then stay open; Cancel ends
      // the run after the refusal is noted. On the Cancel path `closed` is not written and keeps
      // the caller's value.
      const bool pressed = sheet.PressOk();
      if (closed != nullptr) *closed = pressed;
      if (!pressed) sheet.PressCancel();
      return sheet.GetResult();
    });
  }
};

TEST_F(SymbolPinDialogsTest, PinIdTextsReadAsEngineeringValues) {
  struct Case {
    const char* text;
    int32_t id;
  };
  // Fractions are cut off after the suffix is applied: "1.5k" gives 1500, "2.7" gives 2 and ".5"
  // gives 0. The result -1 stands for negative and unreadable texts alike, though the dialog
  // answers "-1" and "abc" with different messages.
  const Case cases[] = {{"0", 0},   {"12", 12},  {" 3", 3},      {"1k", 1000}, {"1.5k", 1500},
                        {"2.7", 2}, {"abc", -1}, {"", -1},       {"k1", -1},   {"-1", -1},
                        {".5", 0},  {"+4", 4},   {"7", 7}};
  for (const Case& c : cases) EXPECT_EQ(TCSymbolEditorDoc::ReadPinId(c.text), c.id) << c.text;
}

TEST_F(SymbolPinDialogsTest, PinPropertiesWritesTheIdAndMarksTheDocument) {
  const int32_t pin = DropPin(cmd::kLeftPin, {40, 40});
  ASSERT_EQ(TextsOf(pin).id, "0");
  struct Case {
    const char* id;
    bool taken;
    const char* stored;
    const char* message;
  };
  // The order matters: 65536, the highest id taken, comes first and "7" replaces it, so the
  // refused texts after it must leave "7" in place.
  const Case cases[] = {
      {"65536", true, "65536", nullptr},
      {"7", true, "7", nullptr},
      {"65537", false, "7", "Please enter an integer between 0 and 65536."},
      {"-1", false, "7", "Please enter an integer between 0 and 65536."},
      {"abc", false, "7", "Please enter an integer."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ui_.messages.clear();
    doc_.SetModifiedFlag(false);
    // Starts false, so an accepted case also fails if the sheet never opened.
    bool closed = false;
    Answer([&](InMemoryControls& controls, TCPropertySheet&) { controls.SetText(id::kPinId, c.id); }, true,
           &closed);
    EditPin(pin);
    EXPECT_EQ(closed, c.taken);
    EXPECT_EQ(TextsOf(pin).id, c.stored);
    EXPECT_EQ(doc_.IsModified(), c.taken);
    // The star ends the title just when the edit was taken, in step with the modified flag.
    EXPECT_EQ(doc_.GetTitle().back() == '*', c.taken);
    if (c.message != nullptr) {
      ASSERT_FALSE(ui_.messages.empty());
      EXPECT_EQ(ui_.messages.back().text, c.message);
    }
  }
  EXPECT_EQ(ui_.sheetCaptions.back(), "Pin Properties");
}

TEST_F(SymbolPinDialogsTest, PinPropertiesShowsTheFieldsAndCancelChangesNothing) {
  const int32_t pin = DropPin(cmd::kUpPin, {40, 40});
  // Slot 4 holds the id text: what is written here comes back as the id in TextsOf.
  TCSchematicManager::SetPinSlotText(Page().GetObjectAt(size_t(pin)), 0, 4, "1k");
  std::vector<std::string> shown;
  Answer(
      [&](InMemoryControls& controls, TCPropertySheet& sheet) {
        // Read before anything is typed, so these are the values the dialog opened with.
        shown = {controls.GetText(id::kPinId), controls.GetText(id::kPinName), controls.GetText(id::kPinNumber)};
        controls.SetText(id::kPinName, "clk");
        sheet.Command(id::kHelp);
      },
      false);
  doc_.SetModifiedFlag(false);
  EditPin(pin);
  // The stored "1k" is shown as its value, 1000.
  EXPECT_EQ(shown, (std::vector<std::string>{"1000", "Name1", "1"}));
  EXPECT_EQ(ui_.helpTopics, std::vector<int>{0x20135});
  EXPECT_EQ(TextsOf(pin).name, "Name1");
  EXPECT_FALSE(doc_.IsModified());

  // OK on the dialog as shown keeps the pin as it was: id 1000 stays "1k",
  // and an id that reads as no number (shown as 0) is not rewritten "0".
  for (const char* idText : {"1k", "abc"}) {
    SCOPED_TRACE(idText);
    TCSchematicManager::SetPinSlotText(Page().GetObjectAt(size_t(pin)), 0, 4, idText);
    // OK with nothing typed.
    Answer([](InMemoryControls&, TCPropertySheet&) {});
    EditPin(pin);
    EXPECT_EQ(TextsOf(pin).id, idText);
    // The flag was last cleared before the cancelled edit, so this also covers the direct slot
    // writes above.
    EXPECT_FALSE(doc_.IsModified());
  }
  // The loop leaves "abc" on the pin, which reads as -1; the 0 was only what the dialog showed.
  EXPECT_EQ(TCSymbolEditorDoc::GetPinId(&Page().GetObjectAt(size_t(pin))), -1);
}

TEST_F(SymbolPinDialogsTest, PinPropertiesRebuildsThePinOnEveryView) {
  const int32_t pin = DropPin(cmd::kRightPin, {40, 40});
  TCSymbolEditorViewPort* second = template_.CreateDocumentFrame(doc_);
  ASSERT_NE(second, nullptr);
  // The copied page has the pin at the same index, so one index serves both views. The edit below
  // names only the first page and view.
  ASSERT_TRUE(second->GetManager()->CopyPageFrom(Page()));
  Answer([](InMemoryControls& controls, TCPropertySheet&) {
    controls.SetText(id::kPinName, "out");
    controls.SetText(id::kPinNumber, "9");
  });
  EditPin(pin);
  for (TCSchematicManager* page : {&Page(), second->GetManager()}) {
    const PinTexts texts = TextsOf(pin, page);
    EXPECT_EQ(texts.name, "out");
    EXPECT_EQ(texts.number, "9");
  }
}

TEST_F(SymbolPinDialogsTest, APinWithoutItsLabelsOpensNoPropertiesAndShowsEmptyInPins) {
  const int32_t good = DropPin(cmd::kLeftPin, {40, 40});
  const int32_t damaged = DropPin(cmd::kLeftPin, {40, 120});
  TCSchematicObject& broken = Page().GetObjectAt(size_t(damaged));
  // With three parts left, slot 4 with the id is gone.
  broken.record.pins[0].parts.resize(3);
  // The drawn pins carry parts of their own, so both places are cut; otherwise the texts would
  // still be found in one of them.
  for (auto& drawn : broken.pinObjects) drawn.pinRecord.parts.resize(3);
  EditPin(damaged);
  EXPECT_TRUE(ui_.sheetCaptions.empty()) << "no dialog for a damaged pin";

  std::vector<PageControls::ListRow> rows;
  Answer([&](InMemoryControls& controls, TCPropertySheet& sheet) {
    rows = controls.ListRows(id::kPinList);
    // Into the damaged row and out again, typing on the way.
    controls.SetListSelection(id::kPinList, 1);
    // Changing the selection alone tells the page nothing; the command stands for the click.
    // Leaving row 1 below is the moment its typed name would be stored.
    sheet.Command(id::kPinList);
    controls.SetText(id::kPinName, "typed");
    controls.SetListSelection(id::kPinList, 0);
    sheet.Command(id::kPinList);
  });
  doc_.OnPinsSetup(&view_);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (PageControls::ListRow{"0", "1", "No", "Name1", "No"}));
  EXPECT_EQ(rows[1], (PageControls::ListRow{"", "", "", "", ""}));
  // OK must not rebuild the missing parts from the typed text.
  EXPECT_EQ(Page().GetObjectAt(size_t(damaged)).record.pins[0].parts.size(), 3u);
  // The name typed on the damaged row must not end up on its neighbour either.
  EXPECT_EQ(TextsOf(good).name, "Name1");
}

TEST_F(SymbolPinDialogsTest, PinsStoresARowWhenAnotherIsClickedAndCopiesBackOnOk) {
  const int32_t first = DropPin(cmd::kLeftPin, {40, 40});
  const int32_t second = DropPin(cmd::kRightPin, {200, 40});
  // The first pin's name shown, so that clearing "Visible" hides it.
  TCSchematicObject& shownName = Page().GetObjectAt(size_t(first));
  shownName.record.pins[0].parts[0].visible = 1;
  // Shown in the record and in the drawn pin alike, so that they agree before the dialog opens.
  for (auto& drawn : shownName.pinObjects) drawn.pinRecord.parts[0].visible = 1;
  ASSERT_TRUE(TextsOf(first).nameVisible);
  std::vector<std::string> columns;
  std::vector<PageControls::ListRow> afterClick;
  // Used twice, first with Cancel and then with OK. The second run finds the same starting values
  // only because Cancel left the page alone.
  const auto typeIntoFirst = [&](InMemoryControls& controls, TCPropertySheet& sheet) {
    columns = controls.ListColumns(id::kPinList);
    EXPECT_EQ(controls.GetListSelection(id::kPinList), 0);
    controls.SetText(id::kPinName, "in");
    controls.SetCheck(id::kNameVisible, false);
    controls.SetListSelection(id::kPinList, 1);
    sheet.Command(id::kPinList);
    // Read after the click on row 1, so row 0 must already carry what was typed, before any OK.
    afterClick = controls.ListRows(id::kPinList);
    EXPECT_EQ(controls.GetText(id::kPinName), "Name2") << "row 1's fields are shown";
    sheet.Command(id::kHelp);
  };
  // Cancel: the document's page is as it was.
  doc_.SetModifiedFlag(false);
  Answer(typeIntoFirst, false);
  doc_.OnPinsSetup(&view_);
  EXPECT_EQ(columns, (std::vector<std::string>{"Pin ID", "Pin Number", "Number Visible", "Name    ",
                                               "Name Visible"}));
  ASSERT_EQ(afterClick.size(), 2u);
  EXPECT_EQ(afterClick[0], (PageControls::ListRow{"0", "1", "No", "in", "No"}));
  // The list showed "in", but that was the dialog's copy; the document's page still has the old
  // name.
  EXPECT_EQ(TextsOf(first).name, "Name1");
  EXPECT_TRUE(TextsOf(first).nameVisible);
  EXPECT_FALSE(doc_.IsModified());
  EXPECT_EQ(ui_.helpTopics, std::vector<int>{0x20108});

  Answer(typeIntoFirst);
  doc_.OnPinsSetup(&view_);
  EXPECT_EQ(TextsOf(first).name, "in");
  EXPECT_FALSE(TextsOf(first).nameVisible);
  EXPECT_EQ(TextsOf(second).name, "Name2");
  EXPECT_TRUE(doc_.IsModified()) << "the closing question must see the change";
}

TEST_F(SymbolPinDialogsTest, PinsOnAnEmptyPageShowsNoRows) {
  // Starts at 99 so that a 0 afterwards shows the script ran.
  size_t rows = 99;
  Answer([&](InMemoryControls& controls, TCPropertySheet&) { rows = controls.ListRows(id::kPinList).size(); });
  doc_.OnPinsSetup(&view_);
  EXPECT_EQ(rows, 0u);
  EXPECT_EQ(Page().GetObjectCount(), 0u);
  EXPECT_FALSE(doc_.IsModified());
  // The widths are four fifths or six fifths of the argument, 520 together for an argument of 100.
  EXPECT_EQ(PinListColumnWidths(100), (std::array<int, 5>{80, 120, 120, 80, 120}));
}

TEST_F(SymbolPinDialogsTest, TheIdCounterStartsNewPinsAndRefusesWhatItCannotHold) {
  struct Case {
    const char* start;
    bool taken;
  };
  for (const Case& c : {Case{"8197", false}, Case{"-1", false}, Case{"x", false}}) {
    // Starts true, so only a recorded refusal makes it false; a sheet that never opened would fail
    // the check.
    bool closed = true;
    ui_.messages.clear();
    Answer([&](InMemoryControls& controls, TCPropertySheet&) { controls.SetText(id::kStartId, c.start); }, true,
           &closed);
    doc_.OnResetPinNumbering(&view_);
    EXPECT_FALSE(closed) << c.start;
    EXPECT_FALSE(ui_.messages.empty()) << c.start;
  }
  // Two pins drawn first, then the counter reset to 0 and two more.
  DropPin(cmd::kLeftPin, {40, 40});
  DropPin(cmd::kLeftPin, {40, 100});
  Answer([](InMemoryControls& controls, TCPropertySheet&) { controls.SetText(id::kStartId, "0"); });
  // The earlier pins already use ids 0 and 1. The reset does not look for free ids, so the next
  // two pins get the same ones again.
  doc_.OnResetPinNumbering(&view_);
  EXPECT_EQ(ui_.sheetCaptions.back(), "Set Pin Id Counter");
  const int32_t a = DropPin(cmd::kUpPin, {200, 40});
  const int32_t b = DropPin(cmd::kUpPin, {200, 100});
  EXPECT_EQ(TextsOf(a).id, "0");
  EXPECT_EQ(TextsOf(b).id, "1");
  // Number and name follow the id plus one: id 0 gives number 1 and "Name1", id 1 gives number 2
  // and "Name2".
  EXPECT_EQ(TextsOf(a).number, "1");
  EXPECT_EQ(TextsOf(b).number, "2");
  EXPECT_EQ(TextsOf(a).name, "Name1");
  EXPECT_EQ(TextsOf(b).name, "Name2");
}

// ---- labels and page options ----------------------------------------------------------------

class EditorRecorder {
 public:
  // Installing returns the listener that was there before, which is kept for the destructor.
  EditorRecorder()
      : previous_(InstallLaterEditorListener([this](LaterEditor editor, const TCHitTestResult*) {
          reached.push_back(editor);
        })) {}
  // The installed listener holds a pointer to this recorder, so it has to be replaced before the
  // recorder is gone.
  ~EditorRecorder() { InstallLaterEditorListener(std::move(previous_)); }
  std::vector<LaterEditor> reached;

 private:
  // Declared after `reached`, so the list already exists when setting this member installs the
  // listener.
  LaterEditorListener previous_;
};

TEST_F(SymbolPinDialogsTest, EmptySpaceAndQReachThePageOptionsOnlyWithAParent) {
  HeadlessSchematicTemplate schematics;
  TCVelmoranthDoc* parent = schematics.OpenNewDocument();
  ASSERT_NE(parent, nullptr);
  struct Case {
    bool withParent;
    bool byQ;
  };
  for (const Case& c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
    // A new recorder for each case starts with an empty list, so a call from one case cannot count
    // for the next.
    EditorRecorder recorder;
    doc_.SetParentSchematic(c.withParent ? parent : nullptr);
    if (c.byQ) {
      RunSymbolEditorCommand(view_, cmd::kEditAtCursor);
    } else {
      // Nothing was drawn in this test, so the double click lands on empty space.
      DispatchSymbolEditorEvent(view_, SymbolEditorEvent::kDoubleClick, 0, {300, 300});
    }
    const std::vector<LaterEditor> expected =
        c.withParent ? std::vector<LaterEditor>{LaterEditor::kSchematicOptions} : std::vector<LaterEditor>{};
    EXPECT_EQ(recorder.reached, expected) << c.withParent << c.byQ;
    EXPECT_EQ(view_.GetEditMode(), 0);
  }
  // The editor document outlives this test's local schematic template, so the link to its document
  // is cut before that template goes.
  doc_.SetParentSchematic(nullptr);
}

TEST_F(SymbolPinDialogsTest, ALabelEditedOnAPinShowsOnTheNextPinOfItsKindButNeverOnWires) {
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  // A copy and not a reference, so the last check compares with the entry as it was before any
  // edit.
  const TCSchematicObjectData wireEntry = library.BuiltinEntryAt(13);
  // The edit reaches the program-wide table: put it back however the test ends.
  struct RestorePinEntry {
    TCVelmoranthDataBase& library;
    const TCSchematicObjectData saved;
    // Runs on an early return from a failed ASSERT too, so later tests do not get pins labelled
    // "X".
    ~RestorePinEntry() { library.BuiltinEntryAt(10) = saved; }
  } restore{library, library.BuiltinEntryAt(10)};
  const int32_t pin = DropPin(cmd::kLeftPin, {40, 40});
  // Label 3: the labels before it are made again from the part's model.
  ASSERT_GT(Page().GetObjectAt(size_t(pin)).record.LabelCount(), 3u);
  TCHitTestResult hit;
  hit.objectIndex = pin;
  hit.hitPart = 3;
  hit.labelIndex = 3;
  hit.text = Page().GetObjectAt(size_t(pin)).GetLabelText(3);
  auto shown = std::make_shared<std::vector<ShownOneText>>();
  doc_.SetModifiedFlag(false);
  // No text stands for Cancel. The dialog is still noted in `shown`, which is why the edit with
  // "X" is found at index 1.
  QueueOneTextAnswer(ui_, std::nullopt, shown);
  doc_.EditLabelAt(&Page(), &view_, hit);
  EXPECT_FALSE(doc_.IsModified()) << "Cancel changes nothing";
  QueueOneTextAnswer(ui_, "X", shown);
  doc_.EditLabelAt(&Page(), &view_, hit);
  ASSERT_EQ(shown->size(), 2u);
  EXPECT_EQ((*shown)[1].caption, "Referance Designator");
  // The dialog opens with the text carried by the hit, so the hit has to hold the label's current
  // text.
  EXPECT_EQ((*shown)[1].text, hit.text);
  EXPECT_EQ(Page().GetObjectAt(size_t(pin)).GetLabelText(3), "X");
  EXPECT_TRUE(doc_.IsModified());
  const int32_t next = DropPin(cmd::kLeftPin, {40, 120});
  // The new pin was never edited itself: it takes "X" from the changed table entry.
  EXPECT_EQ(Page().GetObjectAt(size_t(next)).GetLabelText(3), "X");

  // A line's net name stays its own: every new wire copies the entry.
  DispatchSymbolEditorEvent(view_, SymbolEditorEvent::kMouseMove, 0, {200, 40});
  RunSymbolEditorCommand(view_, cmd::kWireKey);
  // One press starts the wire and another sets its end at (300, 40); the double click there
  // finishes it, and Escape leaves the tool.
  DispatchSymbolEditorEvent(view_, SymbolEditorEvent::kButtonDown, 1, {200, 40});
  DispatchSymbolEditorEvent(view_, SymbolEditorEvent::kMouseMove, 0, {300, 40});
  DispatchSymbolEditorEvent(view_, SymbolEditorEvent::kButtonDown, 1, {300, 40});
  DispatchSymbolEditorEvent(view_, SymbolEditorEvent::kDoubleClick, 1, {300, 40});
  RunSymbolEditorCommand(view_, cmd::kEscape);
  int32_t line = -1;
  for (size_t i = 0; i < Page().GetObjectCount(); ++i) {
    // The wire is found by its kind and not by its place in the page; if several match, the last
    // one wins.
    if (Page().GetObjectAt(i).GetKind() == 13) line = int32_t(i);
  }
  ASSERT_GE(line, 0);
  // The hit from the pin is used again: its part stays 3, a label, and only the object and text
  // change.
  hit.objectIndex = line;
  hit.labelIndex = 3;
  hit.text = "";
  QueueOneTextAnswer(ui_, "VCC", shown);
  doc_.EditLabelAt(&Page(), &view_, hit);
  ASSERT_EQ(shown->size(), 3u);
  EXPECT_EQ((*shown)[2].caption, "Wire Label");
  EXPECT_EQ(Page().GetObjectAt(size_t(line)).GetLabelText(3), "VCC");
  // The wire on the page now reads "VCC" while its table entry is unchanged, unlike the pin's
  // entry above.
  EXPECT_EQ(library.BuiltinEntryAt(13).LabelAt(3).text, wireEntry.LabelAt(3).text);
}

}  // namespace
}  // namespace vel::testing
