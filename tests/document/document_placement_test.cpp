// The place command in every editing mode, the symbol library sheet, the
// library trees, and drops of placed objects through the document: every
// view of the page gets one object with one designator.

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "document/active_schematic.h"
#include "document/document_active_schematic.h"
#include "libraries/symbol_library_sheet_link.h"
#include "libraries/velmoranth_data_base.h"
#include "schematic/schematic_object.h"
#include "tests/document/two_view_fixture.h"
#include "tests/schematic/key_flags.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

using Event = TCVelmoranthDoc::MouseEvent;
// Used below as an object kind: it turns a library symbol into a connector, whose pin ID is label
// 2.
constexpr int kConnectorEntry = 21;

// The symbol library sheet as a script: each run answers `answer` with
// symbol `symbolIndex` of the first symbol file chosen.
class DocumentPlacementTest : public TwoViewDocumentTest {
 protected:
  void SetUp() override {
    TwoViewDocumentTest::SetUp();
    TCVelmoranthDataBase& db = GetVelmoranthDataBase();
    // The symbol database is shared by the whole program, so its files are saved here and put back
    // in TearDown. In between it holds one file with one block, which makes file 0, symbol 0 a
    // known choice.
    savedSymbols = db.symbolDataBase.files;
    db.symbolDataBase.files.clear();
    TCSymbolDataBaseData file;
    file.fileName = "Blocks.qvm";
    file.symbols.push_back(Block(""));
    db.symbolDataBase.files.push_back(file);
    // Stands in for the dialog: it fills in the selection and returns the scripted answer at once.
    // It captures `this`, so TearDown has to put the previous sheet back before the fixture is
    // destroyed.
    previousSheet = RegisterSymbolLibrarySheet([this](TCComponentDataBaseData& selection) {
      ++sheetRuns;
      selection.symbolFileIndex = 0;
      selection.symbolIndex = symbolIndex;
      return answer;
    });
    doc->SetModifiedFlag(false);
  }
  void TearDown() override {
    RegisterSymbolLibrarySheet(previousSheet);
    GetVelmoranthDataBase().symbolDataBase.files = savedSymbols;
  }
  // A schematic block drawn as the resistor is, with schematic `path`.
  static TCSchematicObjectData Block(const std::string& path) {
    // The entry is copied, so the changes below leave the built-in resistor as it is. The copy
    // keeps the resistor's lines and pins, which lets the block be drawn and placed.
    TCSchematicObjectData record = GetVelmoranthDataBase().BuiltinEntryAt(kResistorEntry);
    record.modelKind = TCSchematicObjectData::kSchematicModel;
    record.symbol.symbolName = "Block";
    record.symbol.schematicPath = path;
    record.model.identity.name = "BLOCKMODEL";
    return record;
  }
  // Returns the live list of the one file made in SetUp, so tests can edit symbols or append more.
  // An appended symbol gets index 1, then 2.
  std::vector<TCSchematicObjectData>& Symbols() {
    return GetVelmoranthDataBase().symbolDataBase.files.front().symbols;
  }
  // New objects are appended, so the last one is the part just placed or still floating. The page
  // must hold at least one object, or the index would fall before the first.
  const TCSchematicObject& LastIn(HeadlessView* v) {
    return v->GetManager()->GetObjectAt(v->GetManager()->GetObjectCount() - 1);
  }
  bool ShownLast(const char* text) const {
    return !ui.messages.empty() && ui.messages.back().text == text;
  }

  SymbolSheetAnswer answer = SymbolSheetAnswer::kPlaceSymbol;
  // Read when the sheet runs, not when it is registered, so a test may change it, or `answer`,
  // between two placements.
  int symbolIndex = 0;
  int sheetRuns = 0;
  SymbolLibrarySheet previousSheet;
  std::vector<std::string> opened;
  std::vector<TCSymbolDataBaseData> savedSymbols;
};

TEST_F(DocumentPlacementTest, ACancelledSheetAnswersTheModesOwnValue) {
  answer = SymbolSheetAnswer::kCancel;
  // Indexed by the mode the page starts in. Modes 0 to 4 come back unchanged, while pasting (5),
  // drawing a wire (6) and waiting for one (7) fall back to 0.
  const int32_t expected[] = {0, 1, 2, 3, 4, 0, 0, 0};
  const size_t before = CountA();
  for (int32_t mode = 0; mode < 8; ++mode) {
    SCOPED_TRACE(mode);
    SetPageMode(mode);
    // Entry 0 stands for no built-in part and asks the library sheet instead, which is why eight
    // calls give eight sheet runs.
    EXPECT_EQ(doc->PlaceObject(a, Page(), 100, 40, 0, 0), expected[mode]);
    // Pasting and wire drawing end on both views; the others stay.
    EXPECT_EQ(a->GetMode(), expected[mode]);
    EXPECT_EQ(b->GetMode(), expected[mode]);
    EXPECT_EQ(CountA(), before);
    EXPECT_EQ(CountB(), before);
    EXPECT_EQ(other->GetMode(), 7);
  }
  EXPECT_EQ(sheetRuns, 8);
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(DocumentPlacementTest, APlacementInEveryModeFloatsOneObjectAndMarksAsTheModeSays) {
  const size_t before = CountA();
  for (int32_t mode = 0; mode < 8; ++mode) {
    SCOPED_TRACE(mode);
    SetPageMode(mode);
    doc->SetModifiedFlag(false);
    // Emptied so that a title found afterwards was written by this placement. The title is
    // refreshed in the same modes that mark the document.
    a->SetFrameTitle("");
    EXPECT_EQ(doc->PlaceObject(a, Page(), 100, 40, kResistorEntry, 0), 4);
    EXPECT_EQ(b->GetMode(), 4);
    ASSERT_EQ(CountA(), before + 1);
    ASSERT_EQ(CountB(), before + 1);
    EXPECT_EQ(LastIn(a).GetLabelText(3), LastIn(b).GetLabelText(3));
    // Each floating part is cancelled below: none uses its number up.
    EXPECT_EQ(LastIn(a).GetLabelText(3), "R1");
    // Placing while placing, drawing or waiting for a wire only floats.
    const bool marks = mode <= 3 || mode == 5;
    // In mode 5, for example, the flag must be set, while in mode 4 it must stay clear although a
    // part was added to both views.
    EXPECT_EQ(doc->IsModified(), marks);
    EXPECT_EQ(!a->GetFrameTitle().empty(), marks);
    EXPECT_EQ(doc->RouteCancel(a), 0);
    EXPECT_EQ(CountB(), before);
  }
}

// A page that cannot build any new object, as when memory runs out.
class RefusingManager final : public TCSchematicManager {
 public:
  bool InsertNewObject(int32_t, int32_t, int, int32_t, const TCSchematicObjectData*) override {
    // Refuses before anything is built, so the page's objects stay as they were. This lets a test
    // make one view fail while the other can still place the same part.
    return false;
  }
};

TEST_F(DocumentPlacementTest, ARefusedPlacementAnswersEachModesOwnResult) {
  // A capacitor without a drawing cannot be built in any view.
  GetVelmoranthDataBase().BuiltinEntryAt(kCapacitorEntry).vectorSymbol = 0;
  struct Row {
    int32_t mode;
    int32_t next;
    bool marks;
  };
  // Unlike a cancelled sheet, a refused placement keeps the mode in all eight rows, 5, 6 and 7
  // included. Modes 1, 2, 3 and 5 mark the document even though nothing was added; mode 0 does
  // not.
  const Row rows[] = {{0, 0, false}, {1, 1, true}, {2, 2, true},  {3, 3, true},
                      {4, 4, false}, {5, 5, true}, {6, 6, false}, {7, 7, false}};
  const size_t before = CountA();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    SetPageMode(row.mode);
    doc->SetModifiedFlag(false);
    // Cleared in each pass, so that ShownLast() finds this pass's message and not one left from
    // the row before.
    ui.messages.clear();
    EXPECT_EQ(doc->PlaceObject(a, Page(), 100, 40, kCapacitorEntry, 0), row.next);
    EXPECT_EQ(a->GetMode(), row.next);
    EXPECT_EQ(b->GetMode(), row.next);
    EXPECT_EQ(CountA(), before);
    EXPECT_EQ(CountB(), before);
    EXPECT_TRUE(ShownLast("Unable to create symbol"));
    EXPECT_EQ(doc->IsModified(), row.marks);
    EXPECT_EQ(other->GetMode(), 7);
  }
}

TEST_F(DocumentPlacementTest, PlacingWhileSelectedDropsTheSelection) {
  // With repeat pasting off, the drop below ends placing and leaves one resistor at index
  // `resistor`. With it on, a second resistor would float and shift the indexes checked later.
  SetRepeatPasting(false);
  const size_t resistor = CountA();
  ASSERT_EQ(doc->PlaceObject(a, Page(), 100, 40, kResistorEntry, 0), 4);
  ASSERT_EQ(doc->RouteMouseEvent(a, Event::kDown, Page(), kLeft, 100, 40), 0);
  // The resistor is selected in both managers before the page is put in mode 1, so the page really
  // has a selection for the new placement to drop.
  for (HeadlessView* v : {a, b}) v->GetManager()->SelectObjectAt(int32_t(resistor), false);
  SetPageMode(1);
  doc->SetModifiedFlag(false);
  EXPECT_EQ(doc->PlaceObject(a, Page(), 200, 40, kCapacitorEntry, 0), 4);
  for (HeadlessView* v : {a, b}) {
    ASSERT_EQ(v->GetManager()->GetObjectCount(), resistor + 2);
    EXPECT_FALSE(v->GetManager()->GetObjectAt(resistor).IsSelected());
    EXPECT_TRUE(v->GetManager()->GetObjectAt(resistor + 1).IsSelected()) << "the new one floats";
    // Each kind of part has its own number series: the resistor already took R1, yet the first
    // capacitor is C1.
    EXPECT_EQ(v->GetManager()->GetObjectAt(resistor + 1).GetLabelText(3), "C1");
    EXPECT_EQ(v->GetMode(), 4);
  }
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(DocumentPlacementTest, PlacingWhilePlacingLeavesTheFirstObjectAndItsDesignator) {
  const size_t resistor = CountA();
  ASSERT_EQ(doc->PlaceObject(a, Page(), 100, 40, kResistorEntry, 0), 4);
  doc->SetModifiedFlag(false);
  // A refusal leaves the floating resistor as it was: floating, still R1.
  GetVelmoranthDataBase().BuiltinEntryAt(kSourceEntry).vectorSymbol = 0;
  // The source cannot be built, yet the answer is 4 and not 0, because the resistor from the
  // earlier call is still floating and the page is still placing.
  EXPECT_EQ(doc->PlaceObject(a, Page(), 200, 40, kSourceEntry, 0), 4);
  for (HeadlessView* v : {a, b}) {
    ASSERT_EQ(v->GetManager()->GetObjectCount(), resistor + 1);
    EXPECT_EQ(v->GetManager()->GetObjectAt(resistor).GetLabelText(3), "R1");
    EXPECT_TRUE(v->GetManager()->GetObjectAt(resistor).IsSelected());
  }
  // This time the new part can be built. The resistor is let go where it lies and loses its
  // selection, and the capacitor becomes the floating part, so the page holds one object more.
  EXPECT_EQ(doc->PlaceObject(a, Page(), 200, 40, kCapacitorEntry, 0), 4);
  for (HeadlessView* v : {a, b}) {
    ASSERT_EQ(v->GetManager()->GetObjectCount(), resistor + 2);
    EXPECT_EQ(v->GetManager()->GetObjectAt(resistor).GetLabelText(3), "R1");
    EXPECT_FALSE(v->GetManager()->GetObjectAt(resistor).IsSelected()) << "left where it was";
    EXPECT_EQ(v->GetManager()->GetObjectAt(resistor + 1).GetLabelText(3), "C1");
    EXPECT_EQ(v->GetMode(), 4);
  }
  EXPECT_FALSE(doc->IsModified()) << "placing while placing only floats";
}

TEST_F(DocumentPlacementTest, PlacingWhileDrawingAWireDiscardsTheWireInEveryView) {
  const LentCanvas lentA(a->GetManager());
  const LentCanvas lentB(b->GetManager());
  const size_t before = CountA();
  // A wire takes two steps: the command leaves the page waiting in mode 7, and the first press
  // starts the wire and answers 6. The press goes to A, yet B must hold a wire in progress as
  // well.
  ASSERT_EQ(doc->RouteWireCommand(a, Page(), 0, 0), 7);
  ASSERT_EQ(doc->RouteMouseEvent(a, Event::kDown, Page(), kLeft, 48, 48), 6);
  ASSERT_NE(b->GetManager()->GetWireInProgress(), nullptr);
  doc->SetModifiedFlag(false);
  EXPECT_EQ(doc->PlaceObject(a, Page(), 100, 40, kResistorEntry, 0), 4);
  for (HeadlessView* v : {a, b}) {
    EXPECT_EQ(v->GetManager()->GetWireInProgress(), nullptr);
    // The unfinished wire leaves nothing behind: the resistor is the one object added, at the
    // index where the page used to end.
    ASSERT_EQ(v->GetManager()->GetObjectCount(), before + 1);
    EXPECT_EQ(v->GetManager()->GetObjectAt(before).GetKind(), kResistorEntry);
    EXPECT_EQ(v->GetMode(), 4);
  }
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(DocumentPlacementTest, AViewThatRefusesTakesThePlacementBackFromTheOthers) {
  // Selected: B, later in the view list, refuses; A gives its copy back.
  {
    RefusingManager refusing;
    const ScopedStandInManager standIn(b, refusing);
    const size_t before = CountA();
    SetPageMode(1);
    // A builds its copy before B refuses. The answer 1 and A's unchanged count show that the copy
    // was taken back and the selected mode kept.
    EXPECT_EQ(doc->PlaceObject(a, Page(), 100, 40, kResistorEntry, 0), 1);
    EXPECT_EQ(CountA(), before);
    EXPECT_EQ(a->GetMode(), 1);
    EXPECT_EQ(b->GetMode(), 1);
  }
  // Drawing a wire: A refuses after dropping its wire; B drops its own too.
  RefusingManager refusing;
  const ScopedStandInManager standIn(a, refusing);
  const LentCanvas lentA(a->GetManager());
  const LentCanvas lentB(b->GetManager());
  const size_t beforeB = CountB();
  SetPageMode(0);
  ASSERT_EQ(doc->RouteWireCommand(b, Page(), 0, 0), 7);
  ASSERT_EQ(doc->RouteMouseEvent(b, Event::kDown, Page(), kLeft, 96, 96), 6);
  ASSERT_NE(a->GetManager()->GetWireInProgress(), nullptr);
  // The wires in both views are gone by the time the refusal is known, but a refused placement
  // keeps the mode, so the answer is still 6.
  EXPECT_EQ(doc->PlaceObject(b, Page(), 100, 40, kResistorEntry, 0), 6);
  for (HeadlessView* v : {a, b}) {
    EXPECT_EQ(v->GetManager()->GetWireInProgress(), nullptr);
    EXPECT_EQ(v->GetMode(), 6);
  }
  EXPECT_EQ(CountB(), beforeB);
}

TEST_F(DocumentPlacementTest, AChosenSymbolFloatsInEveryViewWithOneDesignator) {
  const size_t before = CountA();
  EXPECT_EQ(doc->PlaceObject(a, Page(), 100, 40, 0, 0), 4);
  ASSERT_EQ(CountA(), before + 1);
  ASSERT_EQ(CountB(), before + 1);
  EXPECT_EQ(LastIn(a).record.symbol.symbolName, "Block");
  EXPECT_FALSE(LastIn(a).GetLabelText(3).empty());
  EXPECT_EQ(LastIn(a).GetLabelText(3), LastIn(b).GetLabelText(3));
  const Point pa = LastIn(a).GetScreenPosition();
  // The two views differ in scale, so one page point has two screen positions: (50, 20) in A
  // corresponds to (100, 40) in B.
  EXPECT_EQ(Point(pa.x * 2, pa.y * 2), LastIn(b).GetScreenPosition());
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(DocumentPlacementTest, AChosenSymbolKeepsItsOwnSubtypeFromIdleAndFromTheTrees) {
  constexpr int16_t kSymbolSubtype = 3;
  Symbols().front().valueC = kSymbolSubtype;
  // PlaceLibrarySymbol takes no coordinates and places at the last mouse point, so one is set here
  // for the third case.
  SetLastSchematicMousePoint({100, 40});
  struct Case {
    const char* how;
    int32_t mode;
    bool fromTrees;
    int32_t expected;
  };
  // The symbol's own subtype is 3 and the command passes 0. From idle the symbol's 3 is used, and
  // in mode 1 the command's 0. The library trees start from mode 1 as well but still give 3.
  const Case cases[] = {
      {"the sheet from idle", 0, false, kSymbolSubtype},
      {"the sheet while selected keeps the command's", 1, false, 0},
      {"the library trees", 1, true, kSymbolSubtype},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Removes the part left floating by the previous case before the mode is set and the objects
    // are counted.
    doc->RouteCancel(a);
    SetPageMode(c.mode);
    const size_t before = CountA();
    if (c.fromTrees) {
      doc->PlaceLibrarySymbol(a, 0, 0, 0);
    } else {
      EXPECT_EQ(doc->PlaceObject(a, Page(), 100, 40, 0, 0), 4);
    }
    ASSERT_EQ(CountA(), before + 1);
    ASSERT_EQ(CountB(), before + 1);
    EXPECT_EQ(LastIn(a).GetSubKind(), c.expected);
    EXPECT_EQ(LastIn(b).GetSubKind(), c.expected);
  }
}

TEST_F(DocumentPlacementTest, IdlePlacementChoosesViewsByTheirPageIdOtherModesByTheManagersPage) {
  // B shows the page while its manager holds another page number.
  struct Case {
    int32_t mode;
    size_t placedInB;
  };
  // B shows the page, but its manager claims page number Page() + 100. Mode 0 goes by the view and
  // places one object there. Modes 1 and 3 go by the manager, find no match and leave B empty,
  // while A gets the part in all three cases.
  for (const Case c : {Case{0, 1}, Case{1, 0}, Case{3, 0}}) {
    SCOPED_TRACE(c.mode);
    {
      TCSchematicManager standIn;
      ScopedStandInManager showing(b, standIn);
      standIn.SetPageNumber(Page() + 100);
      const size_t before = CountA();
      SetPageMode(c.mode);
      EXPECT_EQ(doc->PlaceObject(a, Page(), 100, 40, kResistorEntry, 0), 4);
      EXPECT_EQ(CountA(), before + 1);
      EXPECT_EQ(standIn.GetObjectCount(), c.placedInB);
      standIn.SetView(nullptr);
    }
    doc->RouteCancel(a);
  }
}

TEST_F(DocumentPlacementTest, TheSheetsRefusalsAreShownAndPlaceNothing) {
  // The document's own path is what a block's schematic is compared with: a block that contains
  // the schematic it is placed in would nest without end.
  doc->SetPathName("/work/Filters/Ladder.qvs");
  struct Case {
    const char* name;
    int symbol;
    bool drawn;
    std::string schematic;
    const char* message;
  };
  const Case cases[] = {
      {"no such symbol", 5, true, "", "Unable to get component"},
      {"no drawing", 1, false, "", "Unable to place symbol"},
      // Compared without extension and case.
      {"this schematic", 1, true, "/WORK/filters/ladder.QVS", "Invalid recussive symbol"},
      {"this schematic as block", 1, true, "/work/Filters/Ladder.sch", "Invalid recussive symbol"},
  };
  const size_t before = CountA();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cut back to the block from SetUp, then this case's block is added as symbol 1. With two
    // symbols in the list, index 5 does not exist.
    Symbols().resize(1);
    Symbols().push_back(Block(c.schematic));
    if (!c.drawn) Symbols().back().symbol.lines.clear();
    symbolIndex = c.symbol;
    ui.messages.clear();
    EXPECT_EQ(doc->PlaceObject(a, Page(), 100, 40, 0, 0), 0);
    EXPECT_TRUE(ShownLast(c.message));
    EXPECT_EQ(CountA(), before);
    EXPECT_EQ(CountB(), before);
  }
  EXPECT_FALSE(doc->IsModified());
  // A block whose schematic is another file is placed.
  Symbols().back().symbol.schematicPath = "/work/Filters/Stage.qvs";
  // The last case's block is used again with another schematic path. That it now floats shows the
  // earlier refusal came from the path and not from the block.
  EXPECT_EQ(doc->PlaceObject(a, Page(), 100, 40, 0, 0), 4);
}

TEST_F(DocumentPlacementTest, OpeningAMissingSchematicCreatesItOnlyOnYes) {
  TempFolder folder;
  answer = SymbolSheetAnswer::kOpenSchematic;
  struct Case {
    const char* name;
    std::string path;
    MessageAnswer reply;
    ScriptedFileSteps::Answer save;
    bool attempted;  // a save under the path was tried
    bool created;
  };
  const std::string missing = folder.File("Stage.qvs");
  // `attempted` and `created` differ in the last row, where a save is tried under the path but
  // fails. A name with the wrong extension is turned down before any save.
  const Case cases[] = {
      {"No", missing, MessageAnswer::No, ScriptedFileSteps::Answer::Succeed, false, false},
      {"Yes", missing, MessageAnswer::Yes, ScriptedFileSteps::Answer::Succeed, true, true},
      {"not a schematic's name", folder.File("Stage.txt"), MessageAnswer::Yes,
       ScriptedFileSteps::Answer::Succeed, false, false},
      {"save fails", missing, MessageAnswer::Yes, ScriptedFileSteps::Answer::Fail, true, false},
  };
  const size_t before = CountA();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Symbols().front().symbol.schematicPath = c.path;
    ui.messages.clear();
    fileSteps.saved.clear();
    fileSteps.saveAnswer = c.save;
    // The reply is queued before the call because the question is asked inside PlaceObject, which
    // would otherwise find no answer waiting.
    ui.QueueAnswer(c.reply);
    const size_t documents = schematicTemplate.DocumentCount();
    // The answer is 0 whatever the reply: the sheet was told to open the symbol's schematic, so
    // nothing floats.
    EXPECT_EQ(doc->PlaceObject(a, Page(), 100, 40, 0, 0), 0);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.front().text,
              "Cannot find schematic. Do you wish to create a new schematic?");
    EXPECT_EQ(!fileSteps.saved.empty() && fileSteps.saved.back() == c.path, c.attempted);
    // A schematic that could not be saved is not left open.
    EXPECT_EQ(schematicTemplate.DocumentCount(), documents + (c.created ? 1 : 0));
    // The failure message belongs to a Yes that led to no schematic, which covers the wrong
    // extension and the failed save. A No ends quietly.
    const bool refused = c.reply == MessageAnswer::Yes && !c.created;
    EXPECT_EQ(ShownLast(("Unable to create schematic " + c.path).c_str()), refused);
    EXPECT_EQ(CountA(), before) << "nothing is placed";
    EXPECT_EQ(CountB(), before);
  }
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(DocumentPlacementTest, AnExistingSchematicIsOpenedNeitherAskedForNorCreated) {
  TempFolder folder;
  const std::string path = folder.File("Stage.qvs");
  // A short marker text: when it is read back below, a file that had been created anew or saved
  // over would show.
  WriteFileBytes(path, "schematic");
  answer = SymbolSheetAnswer::kOpenSchematic;
  Symbols().front().symbol.schematicPath = path;
  const size_t before = CountA();
  EXPECT_EQ(doc->PlaceObject(a, Page(), 100, 40, 0, 0), 0);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(fileSteps.saved.empty());
  EXPECT_EQ(ReadFileBytes(path), "schematic") << "the file is left as it was";
  EXPECT_EQ(CountA(), before);
}

TEST_F(DocumentPlacementTest, TheLibraryTreesPlaceAfterEscAtTheLastMousePoint) {
  // A part on a model shows the model's name as its value.
  Symbols().front().modelKind = TCSchematicObjectData::kSpiceModel;
  SetLastSchematicMousePoint({100, 40});
  const size_t before = CountA();
  // The page starts with a selection, which the trees end as Esc would before they place. The
  // placement then runs from idle and marks the document.
  SetPageMode(1);
  doc->PlaceLibrarySymbol(a, 0, 0, 0);
  EXPECT_EQ(a->GetMode(), 4);
  EXPECT_EQ(b->GetMode(), 4);
  ASSERT_EQ(CountA(), before + 1);
  ASSERT_EQ(CountB(), before + 1);
  EXPECT_EQ(LastIn(a).GetLabelText(3), LastIn(b).GetLabelText(3));
  // The model's name, without its three-letter corner suffix.
  EXPECT_EQ(LastIn(a).record.LabelAt(1).text, "BLOCKMO");
  const Point pa = LastIn(a).GetScreenPosition();
  EXPECT_EQ(Point(pa.x * 2, pa.y * 2), LastIn(b).GetScreenPosition());
  EXPECT_TRUE(doc->IsModified());
  EXPECT_FALSE(a->GetFrameTitle().empty());
  EXPECT_EQ(other->GetMode(), 7);
}

TEST_F(DocumentPlacementTest, TheLibraryTreesRefuseBadRequestsAndPlaceNothing) {
  doc->SetPathName("/work/Filters/Ladder.qvs");
  TCSchematicObjectData bare = Block("");
  // The part's value is written to label 1, so a symbol needs at least two labels. With one label
  // it is refused before anything is built.
  bare.SetLabelCount(1);
  Symbols().push_back(bare);
  Symbols().push_back(Block("/work/filters/LADDER.qvs"));
  struct Case {
    const char* name;
    int library;
    int symbol;
    const char* log;      // the logged title, or null
    const char* message;  // the message shown, or null
  };
  // Faults in the request itself are logged as a system error, while a block that holds this
  // schematic gets a message on screen. Symbols 1 and 2 are the two just appended; there is no
  // library 3 and no symbol 9.
  const Case cases[] = {
      {"no such library", 3, 0, "System error", nullptr},
      {"no such symbol", 0, 9, "System error", nullptr},
      {"fewer than two labels", 0, 1, "System error", nullptr},
      {"this schematic", 0, 2, nullptr, "Invalid recussive symbol"},
  };
  const size_t before = CountA();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.messages.clear();
    ui.logLines.clear();
    doc->PlaceLibrarySymbol(a, c.library, c.symbol, 0);
    EXPECT_EQ(!ui.logLines.empty() && ui.logLines.back().title == "System error", c.log != nullptr);
    // The null check comes first because ShownLast() compares its argument with a std::string,
    // which must not be given a null pointer.
    EXPECT_EQ(c.message != nullptr && ShownLast(c.message), c.message != nullptr);
    EXPECT_EQ(CountA(), before);
    EXPECT_EQ(CountB(), before);
    EXPECT_EQ(a->GetMode(), 0);
    EXPECT_EQ(b->GetMode(), 0);
  }
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(DocumentPlacementTest, AConnectorPlacedFromIdleIsNumberedInEveryCopy) {
  // A connector symbol of the library, drawn as the resistor is.
  Symbols().front().objectKind = kConnectorEntry;
  const size_t before = CountA();
  EXPECT_EQ(doc->PlaceObject(a, Page(), 100, 40, 0, 0), 4);
  ASSERT_EQ(CountB(), before + 1);
  // Placed from idle through the sheet, the connector gets its pin ID at once while it still
  // floats. No other connector holds 0, so both copies take it.
  EXPECT_EQ(LastIn(a).GetLabelText(2), "0");
  EXPECT_EQ(LastIn(b).GetLabelText(2), "0");
  // Through the library trees it waits for Esc.
  EXPECT_EQ(doc->RouteCancel(a), 0);
  doc->PlaceLibrarySymbol(a, 0, 0, 0);
  ASSERT_EQ(CountB(), before + 1);
  EXPECT_EQ(LastIn(a).GetLabelText(2), "#");
  EXPECT_EQ(LastIn(b).GetLabelText(2), "#");
}

TEST_F(DocumentPlacementTest, ADropLeavesACopyWithAFreshDesignatorOrEndsPlacing) {
  const size_t before = CountA();
  ASSERT_EQ(doc->PlaceObject(a, Page(), 100, 40, kResistorEntry, 0), 4);
  doc->SetModifiedFlag(false);
  // The drop leaves R1 on the page and floats a copy that has already drawn R2. Each view
  // therefore gains one object, and the page stays in mode 4.
  EXPECT_EQ(doc->RouteMouseEvent(a, Event::kDown, Page(), kLeft, 120, 60), 4);
  EXPECT_TRUE(doc->IsModified());
  for (HeadlessView* v : {a, b}) {
    ASSERT_EQ(v->GetManager()->GetObjectCount(), before + 2);
    EXPECT_EQ(v->GetManager()->GetObjectAt(before).GetLabelText(3), "R1");
    EXPECT_EQ(v->GetManager()->GetObjectAt(before + 1).GetLabelText(3), "R2");
  }
  // With Repeat pasting off the drop ends placing on both views, and no
  // designator is spent on a copy that never floats.
  SetRepeatPasting(false);
  doc->SetModifiedFlag(false);
  // This drop fixes the floating R2 and floats nothing new, so the count stays at before + 2. The
  // next designator is then R3; a copy made and thrown away would have pushed it to R4.
  EXPECT_EQ(doc->RouteMouseEvent(a, Event::kDown, Page(), kLeft, 160, 60), 0);
  EXPECT_EQ(b->GetMode(), 0);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(CountA(), before + 2);
  EXPECT_EQ(CountB(), before + 2);
  EXPECT_EQ(doc->NextReferenceDesignator(kResistorEntry), "R3");
  EXPECT_EQ(other->GetMode(), 7);
}

TEST_F(DocumentPlacementTest, TheLibraryObjectPlacesThroughTheActiveSchematicDocument) {
  TCDocumentActiveSchematic link([this](const std::string& path) {
    opened.push_back(path);
    return true;
  });
  // The link is a local object and is registered by address, so the previous link is kept here and
  // put back before this one goes out of scope.
  ActiveSchematicLink* previous = RegisterActiveSchematicLink(&link);
  const size_t before = CountA();
  SetActiveSchematic(nullptr, nullptr);
  EXPECT_FALSE(link.HasActiveSchematic());
  // The database knows nothing of documents and reaches the active one through the registered
  // link. With no active schematic the request does nothing.
  GetVelmoranthDataBase().PlaceSymbolInActiveView(0, 0, 0);
  EXPECT_EQ(CountA(), before) << "no active schematic, nothing placed";
  SetActiveSchematic(doc, a);
  EXPECT_TRUE(link.HasActiveSchematic());
  SetLastSchematicMousePoint({100, 40});
  GetVelmoranthDataBase().PlaceSymbolInActiveView(0, 0, 0);
  EXPECT_EQ(CountA(), before + 1);
  EXPECT_EQ(CountB(), before + 1);
  EXPECT_EQ(b->GetMode(), 4);
  // A built-in entry number is enough without a symbol record. With neither a record nor an entry,
  // as on the next line, there is nothing to place and the answer is false.
  EXPECT_TRUE(link.PlaceLibrarySymbol(nullptr, kResistorEntry));
  EXPECT_FALSE(link.PlaceLibrarySymbol(nullptr, 0)) << "no symbol to place";
  EXPECT_TRUE(link.OpenDocumentFile("/work/Circuits/Filter.jcl"));
  EXPECT_EQ(opened, std::vector<std::string>{"/work/Circuits/Filter.jcl"});
  SetActiveSchematic(nullptr, nullptr);
  RegisterActiveSchematicLink(previous);
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

// The centre of the part floating last in `view`, on its screen.
Point FloatingCentreIn(HeadlessView* view) {
  // The screen position is the part's corner, so adding half its size gives the centre: a corner
  // at (80, 112) with half size (20, 8) has its centre at (100, 120).
  const TCSchematicManager& page = *view->GetManager();
  const TCSchematicObject& part = page.GetObjectAt(page.GetObjectCount() - 1);
  return {part.GetScreenPosition().x + part.halfSize.cx,
          part.GetScreenPosition().y + part.halfSize.cy};
}

// A library block four grid steps long and a quarter step high: turned
// about its corner, its centre would land far more than a grid step away.
TCSchematicObjectData LongFloatingBlock(TCSchematicObjectData record) {
  constexpr int16_t kLength = 160;
  record.symbol.symbolName = "LongBlock";
  record.width = kLength;
  record.height = 16;
  // The resistor's lines are replaced by three horizontal ones, a long one at height 0 and two
  // shorter ones 6 above and below it, so the drawing fits the new length.
  record.symbol.lines.clear();
  for (const auto& [from, to] : {std::pair{Point(0, 0), Point(kLength, 0)},
                                 std::pair{Point(8, -6), Point(kLength - 8, -6)},
                                 std::pair{Point(8, 6), Point(kLength - 8, 6)}}) {
    TCLineData line = TCLineData::Line(from, to);
    line.Rasterise();
    record.symbol.lines.push_back(line);
  }
  // The second pin moves to the far end of the long line, at (160, 0). A record with fewer than
  // two pins is left as it is.
  if (record.pins.size() > 1) record.pins[1].firstPoint = Point(kLength, 0);
  return record;
}

TEST_F(DocumentPlacementTest, ATurnedFloatingPartStaysCentredUnderThePointer) {
  enum class Command { kRotate, kMirror, kFlip };
  struct Turn {
    Command command;
    bool swapsSides;
    Point pointer;
    const char* what;
  };
  // The four turns act on the same floating part one after another, so each begins from the shape
  // the last one left. The pointer moves to a new place before each, so a centre kept from an
  // earlier turn would not pass.
  const Turn turns[] = {
      {Command::kRotate, true, {200, 120}, "a quarter turn"},
      {Command::kMirror, false, {320, 200}, "a mirror"},
      {Command::kRotate, true, {416, 96}, "a second quarter turn"},
      {Command::kFlip, false, {144, 240}, "a flip"},
  };
  auto give = [this](Command command) {
    switch (command) {
      case Command::kRotate: doc->RotateSelection(b); break;
      case Command::kMirror: doc->MirrorSelection(b); break;
      case Command::kFlip: doc->FlipSelection(b); break;
    }
  };
  // The resistor from the built-in table, then a long block from the
  // symbol library (entry 0 asks the library sheet).
  Symbols().push_back(LongFloatingBlock(Block("")));
  // Symbol 1 is the long block just appended; the sheet chooses it when the second part is placed
  // with entry 0.
  symbolIndex = 1;
  struct Part {
    int entry;
    const char* what;
  };
  for (const Part& placed : {Part{kResistorEntry, "the resistor"}, Part{0, "a long block"}}) {
    SCOPED_TRACE(placed.what);
    ASSERT_EQ(doc->PlaceObject(b, Page(), 200, 120, placed.entry, 0), 4);
    const TCSchematicObject& floating = LastIn(b);
    // A quarter turn swaps width and height, which would not show on a part with equal sides.
    ASSERT_NE(floating.halfSize.cx, floating.halfSize.cy) << "a part whose turn shows";
    // Within the snap of the page grid at the view's zoom of 1.
    const int32_t reach = floating.GridSize();
    if (placed.entry == 0) {
      ASSERT_GT(std::abs(floating.halfSize.cx - floating.halfSize.cy), reach)
          << "turned about its corner, its centre would leave the pointer's reach";
    }
    for (const Turn& turn : turns) {
      SCOPED_TRACE(turn.what);
      doc->RouteMouseEvent(b, Event::kMove, Page(), 0, turn.pointer.x, turn.pointer.y);
      const Size before = LastIn(b).halfSize;
      const Point otherBefore = FloatingCentreIn(a);
      give(turn.command);
      const TCSchematicObject& part = LastIn(b);
      // Half sizes of (80, 8) must become (8, 80) after a quarter turn, while a mirror or a flip
      // leaves them alone and is judged by the centre only.
      if (turn.swapsSides) {
        EXPECT_EQ(part.halfSize.cx, before.cy);
        EXPECT_EQ(part.halfSize.cy, before.cx);
        // The other view's copy turned with it, about its own centre.
        EXPECT_EQ(LastIn(a).halfSize.cx > LastIn(a).halfSize.cy,
                  part.halfSize.cx > part.halfSize.cy);
      }
      const Point otherCentre = FloatingCentreIn(a);
      EXPECT_LE(std::abs(otherCentre.x - otherBefore.x), LastIn(a).GridSize()) << otherCentre.x;
      EXPECT_LE(std::abs(otherCentre.y - otherBefore.y), LastIn(a).GridSize()) << otherCentre.y;
      const Point centre = FloatingCentreIn(b);
      // The centre may miss the pointer by up to one grid step, because the part snaps to the
      // grid. Turning the long block about its corner would move the centre further than that.
      EXPECT_LE(std::abs(centre.x - turn.pointer.x), reach) << centre.x;
      EXPECT_LE(std::abs(centre.y - turn.pointer.y), reach) << centre.y;
      // The pointer goes on holding the turned part by its centre.
      const Point next(turn.pointer.x + 96, turn.pointer.y + 64);
      doc->RouteMouseEvent(b, Event::kMove, Page(), 0, next.x, next.y);
      const Point moved = FloatingCentreIn(b);
      EXPECT_LE(std::abs(moved.x - next.x), reach) << moved.x;
      EXPECT_LE(std::abs(moved.y - next.y), reach) << moved.y;
      // The offset is the distance from the part's corner to the pointer that holds it. It must
      // equal the new half size; an offset kept from before the turn would make the part jump at
      // the next move.
      EXPECT_EQ(LastIn(b).GetOffset(), Point(LastIn(b).halfSize.cx, LastIn(b).halfSize.cy));
    }
    // Dropped, the turned part lies centred where the pointer let it go.
    const size_t count = CountB();
    // The drop fixes the turned part and floats a fresh copy after it. The count was taken before
    // the drop, so count - 1 is still the dropped part.
    EXPECT_EQ(doc->RouteMouseEvent(b, Event::kDown, Page(), kLeft, 304, 176), 4);
    const TCSchematicObject& dropped = b->GetManager()->GetObjectAt(count - 1);
    EXPECT_LE(std::abs(dropped.GetScreenPosition().x + dropped.halfSize.cx - 304), reach);
    EXPECT_LE(std::abs(dropped.GetScreenPosition().y + dropped.halfSize.cy - 176), reach);
    // Removes that fresh copy, so the next part starts with nothing floating.
    doc->RouteCancel(b);
  }
}

// A placement begun with the pointer over a placed part (its hover mark
// shown, as a menu key leaves it): Rotate turns the floating copy and
// leaves the placed part as it lies.
TEST_F(DocumentPlacementTest, ATurnWhilePlacingLeavesTheHoveredPartAlone) {
  size_t placedIndex = 0;
  ASSERT_NO_FATAL_FAILURE(PlaceHoveredResistor(&placedIndex));
  TCSchematicManager& page = *b->GetManager();
  const TCSchematicObject& placed = page.GetObjectAt(placedIndex);
  // Taken by value before the new part is placed, since the reference would follow any change to
  // the hovered part.
  const Point placedAt = placed.GetScreenPosition();
  const Size placedHalf = placed.halfSize;
  ASSERT_EQ(doc->PlaceObject(b, Page(), 400, 300, kResistorEntry, 0), 4);
  doc->RotateSelection(b);
  // Looked up again by index, because the page has gained an object since the first reference was
  // taken.
  const TCSchematicObject& still = page.GetObjectAt(placedIndex);
  EXPECT_EQ(still.halfSize, placedHalf);
  EXPECT_EQ(still.GetScreenPosition(), placedAt);
  EXPECT_EQ(LastIn(b).halfSize, Size(placedHalf.cy, placedHalf.cx)) << "the floating copy turned";
  // A draws at another scale, so its half sizes cannot be compared with B's numbers. It is enough
  // that the long side has changed direction there too.
  EXPECT_EQ(LastIn(a).halfSize.cx < LastIn(a).halfSize.cy, placedHalf.cy < placedHalf.cx);
}

}  // namespace
}  // namespace vel::testing
