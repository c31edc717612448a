// Compile's checks, in the order they run, each with its messages, and the
// pin-id operations they rest on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schematic/records/graphic_settings.h"
#include "tests/symbol_editor/symbol_editor_fixture.h"

namespace vel::testing {
namespace {

// The tests compare message texts for exact equality, so a wording change in the editor has to be
// repeated here.
constexpr const char* kGridMessage = "At least one line must stop and start on a pin grid";
constexpr const char* kConsecutive = "Pin Id's must run consecutively starting at 0";

// A drawing of lines and pins in page units, made on an editor page at its
// zoom, as the user would draw it (snapping off, so that off-grid ends can
// be drawn too).
class DrawnSymbol {
 public:
  // The old setting is read in the initializer list, before the body suspends snapping, so the
  // destructor has the caller's value to put back.
  explicit DrawnSymbol(TCSchematicManager& page) : page_(page), was_(GetGraphicSettings().draw.snappingSuspended) {
    Snapping(1);
  }
  // A temporary such as DrawnSymbol(Page()).Line(...) ends with its statement, so snapping is
  // restored before the next line runs. A named one keeps it suspended to the end of its scope.
  ~DrawnSymbol() { Snapping(was_); }
  DrawnSymbol(const DrawnSymbol&) = delete;
  DrawnSymbol& operator=(const DrawnSymbol&) = delete;

  // AddWire is given page units times the zoom, cut to whole numbers. An odd coordinate at zoom
  // 0.5 would therefore lose its half: 33 * 0.5 = 16.5 becomes 16.
  DrawnSymbol& Line(Point a, Point b) {
    const float z = page_.GetZoom();
    EXPECT_NE(page_.AddWire(nullptr, int32_t(a.x * z), int32_t(a.y * z), int32_t(b.x * z), int32_t(b.y * z)),
              nullptr);
    return *this;
  }
  // A pin object of `kind` (8 up ... 11 right) at `at`, named `name`, its
  // id text `id`.
  DrawnSymbol& Pin(int kind, Point at, const std::string& name, const std::string& id) {
    const float z = page_.GetZoom();
    EXPECT_TRUE(page_.InsertNewObject(int32_t(at.x * z), int32_t(at.y * z), kind, 0, nullptr));
    // The new pin is reached through the last inserted index, so this has to follow the insertion
    // directly. Slot 0 takes the name and slot 4 the id text, which replaces the number the page's
    // own numbering would give.
    TCSchematicObject& pin = page_.GetObjectAt(size_t(page_.GetLastInsertedIndex()));
    TCSchematicManager::SetPinSlotText(pin, 0, 0, name);
    TCSchematicManager::SetPinSlotText(pin, 0, 4, id);
    return *this;
  }

 private:
  // The settings are copied, changed in one field and set back whole, so the other drawing
  // settings keep their values.
  static void Snapping(uint8_t suspended) {
    GraphicSettings settings = GetGraphicSettings();
    settings.draw.snappingSuspended = suspended;
    SetGraphicSettings(settings);
  }
  TCSchematicManager& page_;
  uint8_t was_;
};

// Each test draws on the editor's page, compiles against a symbol already stored in the library,
// then looks at record_ and the recorded messages. "Sym" is the stored symbol used where the test
// does not care which one it is.
class SymbolCompileTest : public SymbolEditorTest {
 protected:
  SymbolCompileTest() { AddSymbol(ResistorRecord(), "Sym"); }

  TCSchematicManager& Page() { return *editor_.GetFirstView()->GetManager(); }
  // The selection is rebuilt on every call, but record_ is not cleared here. After a refused
  // compile the tests therefore judge by the messages, not by record_.
  bool Compile(const std::string& name = "Sym") {
    selection_ = Selection(name);
    return TCSymbolEditorDoc::CompileSymbol(&Page(), selection_, record_);
  }
  // Names come in the record's pin order, which is how a test sees that pins were sorted by id.
  std::vector<std::string> PinNames() const {
    std::vector<std::string> names;
    for (const TCSchematicPinData& pin : record_.pins) names.push_back(pin.parts[0].text);
    return names;
  }

  // Opened during member initialization: after the base class has built template_, and before the
  // constructor body stores "Sym".
  TCSymbolEditorDoc& editor_ = NewEditor();
  TCComponentDataBaseData selection_;
  TCSchematicObjectData record_;
};

// Every line starts at 0, which is on the grid, so the far end alone decides: 32 and -32 are whole
// steps of 32, while 33 leaves 1 over.
TEST_F(SymbolCompileTest, OneLineMustStartAndEndOnThePinGrid) {
  struct Case {
    int32_t end;
    bool passes;
    const char* why;
  };
  const Case cases[] = {
      {33, false, "33 page units is off the grid"},
      {32, true, "a whole grid step"},
      {-32, true, "negative multiples count"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Page and messages outlive a case, so both are emptied; a line left from an earlier case
    // could satisfy the grid check for this one.
    Page().DeleteAllObjects();
    ui_.messages.clear();
    DrawnSymbol(Page()).Line({0, 0}, {c.end, 0});
    EXPECT_EQ(Compile(), c.passes);
    EXPECT_EQ(MessageTexts(), c.passes ? std::vector<std::string>{} : std::vector<std::string>{kGridMessage});
  }
}

TEST_F(SymbolCompileTest, ThePinGridIsJudgedTheSameAtEveryZoom) {
  for (float zoom : {0.5f, 1.0f, 2.0f, 4.0f}) {
    SCOPED_TRACE(zoom);
    Page().DeleteAllObjects();
    // The zoom must be set before drawing, because Line reads it at the call. At 0.5 the ends (64,
    // 32) and (64, 96) become (32, 16) and (32, 48), still whole, so nothing is lost on the way
    // back.
    Page().SetZoom(zoom);
    ui_.messages.clear();
    DrawnSymbol(Page()).Line({64, 32}, {64, 96});
    EXPECT_TRUE(Compile());
    ASSERT_EQ(record_.symbol.lines.size(), 1u);
    EXPECT_EQ(record_.symbol.lines[0].first, Point(64, 32));
  }
}

// The first line drawn ends at 33, off the grid, so the second is the one that qualifies and has
// to move to the front of both the record and the page.
TEST_F(SymbolCompileTest, TheLineOnTheGridBecomesLineZeroAndThePagesFirstObject) {
  DrawnSymbol(Page()).Line({0, 0}, {33, 0}).Line({0, 0}, {0, 64});
  ASSERT_TRUE(Compile());
  ASSERT_EQ(record_.symbol.lines.size(), 2u);
  EXPECT_EQ(record_.symbol.lines[0].second, Point(0, 64));
  // Page objects keep zoomed coordinates, so the end reads 128 here and 64 in the record.
  EXPECT_EQ(Page().GetObjectAt(0).lineEnd, Point(0, 128));
  // The drawing's box from line 0's first end, its size from the lines.
  EXPECT_EQ(record_.drawingOffset, Point(0, 0));
  // The off-grid line still counts towards the size: it gives the width of 33, and the grid line
  // gives the height of 64.
  EXPECT_EQ(record_.width, 33);
  EXPECT_EQ(record_.height, 64);
  EXPECT_EQ(record_.secondPoint, Point(0, 0));
  EXPECT_EQ(record_.vectorSymbol, 1);
}

TEST_F(SymbolCompileTest, PinIdsDecideThePinOrderAndMustRunFromZero) {
  struct Case {
    std::vector<std::string> ids;
    bool passes;
    std::vector<std::string> messages;
    std::vector<std::string> log;
    const char* why;
  };
  const std::vector<std::string> consecutiveLog = {"Error: " + std::string(kConsecutive),
                                                   "Error: Check for duplicate  or missing pins"};
  // The expected results fit a first check of the highest id plus one against the number of pins.
  // Ids 0, 2 give 3 against 2 pins and fail it; 0, 2, 2 give 3 against 3 and pass, so the repeat
  // is reported by a later check, which writes no log lines.
  const Case cases[] = {
      {{"2", "0", "1"}, true, {}, {}, "any order on the page"},
      {{"0", "2"}, false, {kConsecutive}, consecutiveLog, "a missing id"},
      {{"0", "1", "1"}, false, {kConsecutive}, consecutiveLog, "a repeated id leaves a gap"},
      {{"0", "1", "x"}, false, {kConsecutive}, consecutiveLog, "a text that is no number reads -1"},
      {{"0", "2", "2"}, false, {"Duplicate pin IDs found"}, {}, "the count fits, the ids repeat"},
      {{"0", "1", "3", "x"}, false, {"Invalid pin id"}, {}, "the count fits, one id is out of range"},
      {{}, true, {}, {}, "a symbol may have no pins"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Page().DeleteAllObjects();
    ui_.messages.clear();
    ui_.logLines.clear();
    DrawnSymbol drawn(Page());
    drawn.Line({0, 0}, {0, 64});
    for (size_t i = 0; i < c.ids.size(); ++i) {
      // Each name is built from its id, so names show where a pin went, and each pin sits 32 below
      // the one before it.
      drawn.Pin(10, {-32, int32_t(32 * i)}, "N" + c.ids[i], c.ids[i]);
    }
    EXPECT_EQ(Compile(), c.passes);
    EXPECT_EQ(MessageTexts(), c.messages);
    EXPECT_EQ(LogTexts(), c.log);
    // Only one passing case has pins, so the names and distances below are fixed for it; another
    // passing case with pins would need its own expectations.
    if (c.passes && !c.ids.empty()) {
      EXPECT_EQ(PinNames(), (std::vector<std::string>{"N0", "N1", "N2"}));
      // The pin placed third on the page has id 1: its place comes with it,
      // one grid step below id 0's.
      EXPECT_EQ(record_.pins[1].firstPoint - record_.pins[0].firstPoint, Point(0, 32));
      // Id 2 was drawn first at y 0 and id 0 second at y 32, so the difference is 0 - 32 = -32.
      EXPECT_EQ(record_.pins[2].firstPoint - record_.pins[0].firstPoint, Point(0, -32));
      EXPECT_EQ(record_.pins[1].objectKind, 5);
    }
    if (c.passes && c.ids.empty()) EXPECT_TRUE(record_.pins.empty());
  }
}

// The ids 0, 1, 2 are in order and the line is on the grid, so only the pin count can be refused.
// That the symbol is a source comes from the stored record, not from the drawing.
TEST_F(SymbolCompileTest, ASourceSymbolNeedsExactlyTwoPins) {
  AddSymbol(DCSourceRecord(), "Source");
  DrawnSymbol(Page()).Line({0, 0}, {0, 64}).Pin(8, {0, -32}, "p", "0").Pin(9, {0, 96}, "n", "1").Pin(10, {-32, 0}, "x", "2");
  EXPECT_FALSE(Compile("Source"));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Generators must have exactly 2 pins"});
}

// The drawing itself would compile, which leaves the failed library lookup as the reason for the
// refusal.
TEST_F(SymbolCompileTest, ASymbolMissingFromTheLibraryIsNotCompiled) {
  DrawnSymbol(Page()).Line({0, 0}, {0, 64});
  EXPECT_FALSE(Compile("Nowhere"));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{
                                "Unable to find symbol in data base, please create one in the Symbol Library"});
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{
                            "Status: Open the Symbol Library ('Sy' button) and create a new, blank symbol",
                            "Status: in an existing symbol file, or create a new symbol file in the Symbol Library"}));
}

TEST_F(SymbolCompileTest, TheStoredPackageNamesAndNetlistChoicesAreKept) {
  TCSchematicObjectData withPackage = ResistorRecord();
  // Both lists have their full length here, two texts and seven values, and must come through
  // unchanged.
  withPackage.extension.Texts = {"DIP8", "Opamp"};
  withPackage.extension.Values = {0.0f, 1.0f, 0.5f, 2.0f, 3.0f, 4.0f, 5.0f};
  AddSymbol(withPackage, "Packaged");
  TCSchematicObjectData shortLists = ResistorRecord();
  shortLists.extension.Texts = {"TO92"};
  shortLists.extension.Values = {0.0f};
  AddSymbol(shortLists, "Short");
  DrawnSymbol(Page()).Line({0, 0}, {0, 64});
  ASSERT_TRUE(Compile("Packaged"));
  EXPECT_EQ(record_.extension.Texts, (std::vector<std::string>{"DIP8", "Opamp"}));
  EXPECT_EQ(record_.extension.Values, (std::vector<float>{0.0f, 1.0f, 0.5f, 2.0f, 3.0f, 4.0f, 5.0f}));
  ASSERT_TRUE(Compile("Short"));
  // Lists that are too short are filled up: the missing second text becomes the symbol's name, the
  // missing second value 1 and the remaining five 0.
  EXPECT_EQ(record_.extension.Texts, (std::vector<std::string>{"TO92", "Short"}));
  EXPECT_EQ(record_.extension.Values, (std::vector<float>{0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}));
}

TEST_F(SymbolCompileTest, PinNumberingRestartsOnlyWithinItsRange) {
  TCSchematicManager& page = Page();
  DrawnSymbol(page).Pin(10, {0, 0}, "a", "0").Pin(10, {0, 32}, "b", "1");
  EXPECT_EQ(TCSymbolEditorDoc::NextPinId(&page), 2);
  EXPECT_EQ(TCSymbolEditorDoc::CountPins(&page), 2);
  EXPECT_EQ(TCSymbolEditorDoc::NextPinId(nullptr), -1);
  TCSymbolEditorDoc::ResetPinNumbering(&page, 4);
  // Take hands out the current number and moves on by one. The refused resets below therefore show
  // as an unbroken 4, 5, 6, and 8196 is the last start accepted.
  EXPECT_EQ(page.PinNumberPool().Take(), 4);
  TCSymbolEditorDoc::ResetPinNumbering(&page, 10000);  // above 8196: nothing
  EXPECT_EQ(page.PinNumberPool().Take(), 5);
  TCSymbolEditorDoc::ResetPinNumbering(&page, -1);  // negative: nothing
  EXPECT_EQ(page.PinNumberPool().Take(), 6);
  TCSymbolEditorDoc::ResetPinNumbering(&page, 8196);
  EXPECT_EQ(page.PinNumberPool().Take(), 8196);
}

TEST_F(SymbolCompileTest, AfterUncompilingFourPinsTheNextPinDrawnGetsIdFour) {
  TCSchematicObjectData four;
  four.symbol.lines = {TCLineData::Line({0, 0}, {0, 128})};
  for (int i = 0; i < 4; ++i) {
    TCSchematicPinData pin;
    pin.objectKind = 5;
    pin.firstPoint = {0, 32 * i};
    // Only the name slot is filled and no id text is set, so the ids expected below must come from
    // the position in the list.
    pin.parts.assign(5, {});
    pin.parts[0].text = "P" + std::to_string(i);
    four.pins.push_back(pin);
  }
  AddSymbol(four, "Four");
  ASSERT_TRUE(TCSymbolEditorDoc::LoadSymbolIntoDrawing(&Page(), Selection("Four")));
  // The ids are the pins' places in the stored list.
  std::vector<int32_t> ids;
  for (size_t i = 0; i < Page().GetObjectCount(); ++i) {
    // The symbol's line is among the page's objects too; a negative id marks an object that is not
    // a pin and is skipped.
    const int32_t id = TCSymbolEditorDoc::GetPinId(&Page().GetObjectAt(i));
    if (id >= 0) ids.push_back(id);
  }
  EXPECT_EQ(ids, (std::vector<int32_t>{0, 1, 2, 3}));
  const float z = Page().GetZoom();
  // Inserted directly, not through DrawnSymbol::Pin, which would write an id text over the number
  // being tested.
  ASSERT_TRUE(Page().InsertNewObject(int32_t(64 * z), 0, 10, 0, nullptr));
  EXPECT_EQ(TCSymbolEditorDoc::GetPinId(&Page().GetObjectAt(size_t(Page().GetLastInsertedIndex()))), 4);
}

TEST_F(SymbolCompileTest, ALineOfUnknownKindLeavesAnEmptyPage) {
  TCSchematicObjectData odd;
  odd.symbol.lines = {TCLineData::Line({0, 0}, {0, 64}), TCLineData::Line({0, 0}, {64, 0})};
  odd.symbol.lines[1].kind = 7;
  AddSymbol(odd, "Odd");
  // This line is drawn so that the empty page proves two things: the old drawing is gone, and the
  // valid first line of "Odd" did not stay behind when its second line failed.
  DrawnSymbol(Page()).Line({0, 0}, {32, 0});
  EXPECT_FALSE(TCSymbolEditorDoc::LoadSymbolIntoDrawing(&Page(), Selection("Odd")));
  EXPECT_EQ(Page().GetObjectCount(), 0u);
  // A symbol without lines leaves the page as it was.
  TCSchematicObjectData empty;
  AddSymbol(empty, "Empty");
  DrawnSymbol(Page()).Line({0, 0}, {32, 0});
  EXPECT_FALSE(TCSymbolEditorDoc::LoadSymbolIntoDrawing(&Page(), Selection("Empty")));
  // The failed load above left the page empty, so the one object is the line just drawn.
  EXPECT_EQ(Page().GetObjectCount(), 1u);
}

}  // namespace
}  // namespace vel::testing
