// Block symbols: the layout checked against the outline rules over every
// side count from 0 to 8, the worked cases at exact coordinates, and the
// creating commands through symbol files on disk.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/records/create_symbol_from_schematic_data.h"
#include "foundation/ascii_text.h"
#include "libraries/create_symbol_dialog_link.h"
#include "tests/libraries/library_files_fixture.h"

namespace vel::testing {
namespace {

// Grid step for the layouts here, except the one that has to outgrow 16 bits. Four rows of it give
// a height of 64 and a half height h of 32, which is again a whole number of steps.
constexpr int32_t kGrid = 16;

// A request with `top`, `bottom`, `left` and `right` pins on the sides.
// The ids run backwards through the name list, so a layout that took list
// positions for ids would be caught.
TCCreateSymbolFromSchematicData Request(int top, int bottom, int left, int right) {
  TCCreateSymbolFromSchematicData request;
  // Needed before the loop, because ids count down from total - 1 to 0 while names count up.
  // Request(1, 0, 2, 1) lists pin0 to pin3 with ids 3, 2, 1, 0 and puts Pin0 on top, Pin1 and Pin2
  // on the left and Pin3 on the right.
  const int total = top + bottom + left + right;
  std::vector<std::vector<std::string>*> sides = {&request.topPins, &request.bottomPins,
                                                  &request.leftPins, &request.rightPins};
  // Must stay in the same order as `sides`, since one index walks both.
  const int counts[] = {top, bottom, left, right};
  int n = 0;
  for (size_t s = 0; s < 4; ++s) {
    // n is not reset between sides, so names stay unique and n is also the position of the pin in
    // pinNames.
    for (int j = 0; j < counts[s]; ++j, ++n) {
      const std::string name = "pin" + std::to_string(n);
      request.pinNames.push_back(name);
      request.pinIds.push_back(total - 1 - n);
      // The sides name pins in another case than the list.
      std::string sideName = name;
      // Only the copy on the side is changed, so a lookup that compared case would find none of
      // these pins.
      sideName[0] = 'P';
      sides[s]->push_back(sideName);
    }
  }
  return request;
}

// "IN" and "In" are the same name once case is ignored. The first entry wins, so "in" gives 7 and
// never 9.
TEST(CreateSymbolRecordTest, PinIdIgnoresCaseAndRefusesUnevenLists) {
  TCCreateSymbolFromSchematicData request;
  request.pinNames = {"IN", "out", "In"};
  request.pinIds = {7, 3, 9};
  EXPECT_EQ(request.GetPinId("in"), 7);
  EXPECT_EQ(request.GetPinId("OUT"), 3);
  EXPECT_EQ(request.GetPinId("vcc"), -1);
  // Three names now face two ids. "in" still has an id at its own position, yet the whole lookup
  // answers -1 as soon as the lengths differ.
  request.pinIds.pop_back();
  EXPECT_EQ(request.GetPinId("in"), -1);

  TCCreateSymbolFromSchematicData copy;
  request.leftPins = {"IN"};
  // The request is still uneven here, and Copy carries the lists over as they are: two ids beside
  // three names.
  copy.Copy(request);
  EXPECT_EQ(copy.leftPins, request.leftPins);
  EXPECT_EQ(copy.pinIds, request.pinIds);
}

// Nine counts on each of four sides make 6561 layouts. The one with no pins at all is among them
// and must succeed too, with an empty pin list and the same five outline lines.
TEST(BlockSymbolLayoutTest, EverySideCountPutsEachPinOnceOnTheOutline) {
  for (int top = 0; top <= 8; ++top) {
    for (int bottom = 0; bottom <= 8; ++bottom) {
      for (int left = 0; left <= 8; ++left) {
        for (int right = 0; right <= 8; ++right) {
          SCOPED_TRACE(::testing::Message() << "top " << top << " bottom " << bottom << " left "
                                          << left << " right " << right);
          const TCCreateSymbolFromSchematicData request = Request(top, bottom, left, right);
          TCSchematicObjectData symbol;
          ASSERT_TRUE(TCVelmoranthDataBase::BuildBlockSymbolOnGrid(request, symbol, kGrid));
          const int32_t w = symbol.width;
          // The origin lies halfway down the left edge, so y runs from -h at the top to h at the
          // bottom and x from 0 to w.
          const int32_t h = symbol.height / 2;
          ASSERT_EQ(symbol.pins.size(), request.pinNames.size());
          ASSERT_EQ(symbol.symbol.lines.size(), 5U);
          std::set<std::pair<int32_t, int32_t>> points;
          // The symbol holds its pins by id, not in the order of the sides or of the name list, so
          // the index serves as the id here.
          for (size_t id = 0; id < symbol.pins.size(); ++id) {
            const TCSchematicPinData& pin = symbol.pins[id];
            const Point p = pin.firstPoint;
            ASSERT_EQ(pin.parts.size(), 5U);
            // The second part shows the pin number, which counts from one: id 0 reads "1".
            EXPECT_EQ(pin.parts[1].text, std::to_string(id + 1));
            // The name on the pin is the one whose id it is.
            const size_t listed = symbol.pins.size() - 1 - id;
            // The position in the list undoes the id rule of Request: with four pins, id 3 belongs
            // to entry 0. Case is ignored because the side spelling differs from the listed one.
            EXPECT_TRUE(EqualsNoCase(pin.parts[0].text, request.pinNames[listed]));
            // The remainder is zero for negative multiples as well, so the same test serves above
            // and below the origin.
            EXPECT_EQ(p.x % kGrid, 0);
            EXPECT_EQ(p.y % kGrid, 0);
            // The kind tells the side: 5 left, 6 right, 3 top, 4 bottom. One coordinate must equal
            // its edge and the other lie strictly inside, which keeps pins off the corners, where
            // two sides would meet.
            switch (pin.objectKind) {
              case 5: EXPECT_EQ(p.x, 0); EXPECT_GT(p.y, -h); EXPECT_LT(p.y, h); break;
              case 6: EXPECT_EQ(p.x, w); EXPECT_GT(p.y, -h); EXPECT_LT(p.y, h); break;
              case 3: EXPECT_EQ(p.y, -h); EXPECT_GT(p.x, 0); EXPECT_LT(p.x, w); break;
              case 4: EXPECT_EQ(p.y, h); EXPECT_GT(p.x, 0); EXPECT_LT(p.x, w); break;
              default: ADD_FAILURE() << "pin kind " << pin.objectKind;
            }
            // insert reports false for a point already in the set, so one set per layout finds
            // pins that share a place, whatever their sides.
            EXPECT_TRUE(points.insert({p.x, p.y}).second) << "two pins at " << p.x << "," << p.y;
          }
        }
      }
    }
  }
}

// Collects the heights of one kind of pin and sorts them, because symbol.pins runs by id and
// Request hands ids out backwards. Two left pins come out as 16, -16 and are returned as -16, 16.
// Which pin sits at which height is therefore not checked through this helper.
std::vector<int32_t> PinYs(const TCSchematicObjectData& symbol, int16_t kind) {
  std::vector<int32_t> ys;
  for (const TCSchematicPinData& pin : symbol.pins) {
    if (pin.objectKind == kind) ys.push_back(pin.firstPoint.y);
  }
  std::sort(ys.begin(), ys.end());
  return ys;
}

TEST(BlockSymbolLayoutTest, WorkedCasesPinExactCoordinates) {
  const int32_t g = kGrid;
  struct Case {
    int left, right, top;
    int32_t rows, cols;
    std::vector<int32_t> leftYs, rightYs;  // in grid steps before the h shift
  };
  // y = g - h + j*g (+ g past the gap); listed as multiples of g from -h.
  const Case cases[] = {
      // Two left pins: the second skips the middle row.
      {2, 0, 0, 4, 1, {1, 3}, {}},
      // Three left pins: odd, no gap.
      {3, 0, 0, 4, 1, {1, 2, 3}, {}},
      // Right side follows the left count: with no left pins the gap comes
      // before the first right pin.
      {0, 2, 0, 4, 1, {}, {2, 3}},
      {1, 4, 0, 6, 1, {2}, {2, 3, 4, 5}},
      {2, 2, 3, 4, 4, {1, 3}, {1, 3}},
  };
  // Traced for one left and four right pins: six rows give h = 48, so the left pin at step 2 sits
  // at 32 - 48 = -16, and the right pins at steps 2 to 5 sit at -16, 0, 16 and 32.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "left " << c.left << " right " << c.right);
    TCSchematicObjectData symbol;
    ASSERT_TRUE(TCVelmoranthDataBase::BuildBlockSymbolOnGrid(Request(c.top, 0, c.left, c.right),
                                                              symbol, g));
    EXPECT_EQ(symbol.height, c.rows * g);
    EXPECT_EQ(symbol.width, c.cols * g);
    // The row counts in the table are even, so halving leaves h on the grid and every pin with it.
    const int32_t h = c.rows * g / 2;
    EXPECT_EQ(symbol.secondPoint, Point(0, h));
    std::vector<int32_t> leftYs, rightYs;
    // The table counts steps down from the top edge, and subtracting h moves them to the origin:
    // step 3 of four rows is 48 - 32 = 16.
    for (int32_t s : c.leftYs) leftYs.push_back(s * g - h);
    for (int32_t s : c.rightYs) rightYs.push_back(s * g - h);
    EXPECT_EQ(PinYs(symbol, 5), leftYs);
    EXPECT_EQ(PinYs(symbol, 6), rightYs);
    const int32_t w = c.cols * g;
    // Five lines make four sides, because the left edge is drawn as two halves from the origin.
    // Both order and direction count, as the loop below compares the lines one by one and end by
    // end.
    const std::vector<TCLineData> lines = {
        TCLineData::Line(Point(0, 0), Point(0, -h)), TCLineData::Line(Point(0, 0), Point(0, h)),
        TCLineData::Line(Point(0, h), Point(w, h)), TCLineData::Line(Point(w, -h), Point(w, h)),
        TCLineData::Line(Point(w, -h), Point(0, -h))};
    ASSERT_EQ(symbol.symbol.lines.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(symbol.symbol.lines[i].first, lines[i].first);
      EXPECT_EQ(symbol.symbol.lines[i].second, lines[i].second);
      EXPECT_EQ(symbol.symbol.lines[i].kind, 0);
      // A line must arrive with its points already worked out, not just its two ends.
      EXPECT_FALSE(symbol.symbol.lines[i].points.empty()) << "rasterised";
    }
    EXPECT_EQ(symbol.vectorSymbol, 1);
  }
  // Top pins from one grid step in, at the top edge.
  TCSchematicObjectData symbol;
  // Three pins give the top pins ids 2 and 1 and the bottom pin id 0, which is what the 3 - 1 - n
  // below spells out. With no pins at the sides the edges lie one step either side of the origin.
  ASSERT_TRUE(TCVelmoranthDataBase::BuildBlockSymbolOnGrid(Request(2, 1, 0, 0), symbol, g));
  EXPECT_EQ(symbol.PinAt(3 - 1 - 0).firstPoint, Point(g, -g));
  EXPECT_EQ(symbol.PinAt(3 - 1 - 1).firstPoint, Point(2 * g, -g));
  EXPECT_EQ(symbol.PinAt(0).firstPoint, Point(g, g));
}

TEST(BlockSymbolLayoutTest, RefusalsLeaveTheSymbolAsItWas) {
  struct Case {
    const char* what;
    TCCreateSymbolFromSchematicData request;
    int32_t grid;
  };
  std::vector<Case> cases;
  cases.push_back({"counts short of N", Request(1, 1, 1, 1), kGrid});
  // The fifth name comes with an id that is in range for five pins, so the lists agree and only
  // the four pins on the sides fall short.
  cases.back().request.pinNames.push_back("extra");
  cases.back().request.pinIds.push_back(4);
  cases.push_back({"unknown name", Request(0, 0, 2, 0), kGrid});
  // Still two names for two places, so the count passes and only looking up the name can refuse.
  cases.back().request.leftPins[1] = "nosuch";
  cases.push_back({"id beyond N", Request(0, 0, 2, 0), kGrid});
  // With two pins the ids must be 0 or 1, so 2 would point past the end of the pin list.
  cases.back().request.pinIds[0] = 2;
  cases.push_back({"name twice, pin once", Request(0, 0, 2, 0), kGrid});
  // Both places now ask for the first pin and the second is never placed. The count alone would
  // not show it, as two places still match two names.
  cases.back().request.leftPins[1] = cases.back().request.leftPins[0];
  // The first pin sits one step below the top edge and the eighth at least seven steps further
  // down, still above the bottom edge. That needs nine steps or more, at least 36000, while a
  // signed 16-bit value ends at 32767.
  cases.push_back({"beyond 16 bits", Request(0, 0, 8, 0), 4000});
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    TCSchematicObjectData symbol;
    // A mark to recognise later. A layout that wrote its size before it had finished checking
    // would overwrite the 7.
    symbol.width = 7;
    EXPECT_FALSE(TCVelmoranthDataBase::BuildBlockSymbolOnGrid(c.request, symbol, c.grid));
    EXPECT_EQ(symbol.width, 7);
    EXPECT_TRUE(symbol.pins.empty());
  }
}

// A lookup by name alone would give id 0 for both GND places. The layout has to pass over a pin
// already placed and take the next one of that name, so the first place gets id 0 and the second
// id 1.
TEST(BlockSymbolLayoutTest, TwoPinsOfOneNameAreBothPlaced) {
  TCCreateSymbolFromSchematicData request;
  request.pinNames = {"GND", "GND", "OUT"};
  request.pinIds = {0, 1, 2};
  request.leftPins = {"gnd", "GND"};
  request.rightPins = {"out"};
  TCSchematicObjectData symbol;
  ASSERT_TRUE(TCVelmoranthDataBase::BuildBlockSymbolOnGrid(request, symbol, kGrid));
  // Written as g - h with h two steps, which is -16. The second pin skips the middle row at 0 and
  // lands on 16.
  EXPECT_EQ(symbol.PinAt(0).firstPoint, Point(0, kGrid - 2 * kGrid));
  EXPECT_EQ(symbol.PinAt(1).firstPoint, Point(0, kGrid));
  EXPECT_EQ(symbol.PinAt(1).parts[0].text, "GND");
  EXPECT_EQ(symbol.PinAt(2).objectKind, 6);
}

// Runs the creating commands on real symbol files. The dialog and the shared request record live
// outside the database object, so they are put back after each test and the next one starts
// without a dialog.
class BlockSymbolFilesTest : public LibraryFilesTest {
 protected:
  ~BlockSymbolFilesTest() override {
    RegisterCreateSymbolForModelDialog({});
    GetCreateSymbolRecord() = TCCreateSymbolFromSchematicData{};
  }

  // Four pins with ids 3 to 0, one on top, two on the left and one on the right. The tests below
  // rely on that count and on the name "Filter".
  static TCCreateSymbolFromSchematicData SchematicRequest(const std::string& file) {
    TCCreateSymbolFromSchematicData request = Request(1, 0, 2, 1);
    request.symbolName = "Filter";
    request.symbolFilePath = file;
    request.schematicPath = "/projects/filter.qvs";
    return request;
  }
};

TEST_F(BlockSymbolFilesTest, SchematicSymbolInANewFileReplacesThePlaceholderAndReloadsEqual) {
  const std::string file = SystemFile("UserSymbols.qvm");
  const TCCreateSymbolFromSchematicData request = SchematicRequest(file);
  ASSERT_TRUE(db_.CreateSymbolFromSchematic(request));
  const int index = db_.FindSymbolLibrary(file);
  ASSERT_GE(index, 0);
  TCSymbolDataBaseData* listed = db_.SymbolFile(index);
  // Exactly one symbol: a new file starts with a placeholder, and the first stored symbol takes
  // its place instead of being added after it.
  ASSERT_EQ(listed->symbols.size(), 1U);
  const TCSchematicObjectData& made = listed->symbols[0];
  EXPECT_EQ(made.symbol.symbolName, "Filter");
  EXPECT_EQ(made.symbol.schematicPath, "/projects/filter.qvs");
  EXPECT_EQ(made.modelKind, TCSchematicObjectData::kSchematicModel);
  // The save has to come before the second read, which takes its data from the disk.
  ASSERT_TRUE(db_.SaveSymbolFiles());

  // Knows only the folder and file name, so whatever it holds after loading came through the file.
  TCSymbolDataBaseData reread;
  reread.folder = listed->folder;
  reread.fileName = listed->fileName;
  ASSERT_TRUE(reread.LoadSymbolFile());
  ASSERT_EQ(reread.symbols.size(), 1U);
  const TCSchematicObjectData& back = reread.symbols[0];
  EXPECT_EQ(back.symbol.symbolName, "Filter");
  EXPECT_EQ(back.width, made.width);
  EXPECT_EQ(back.height, made.height);
  EXPECT_EQ(back.pins, made.pins);
  EXPECT_EQ(back.symbol.lines, made.symbol.lines);
  EXPECT_EQ(back.vectorSymbol, 1);
}

TEST_F(BlockSymbolFilesTest, AUsersSymbolsInAnExistingUserFileSurvive) {
  const std::string file = SystemFile("UserSymbols.qvm");
  TCSchematicObjectData mine;
  mine.SetLabelCount(4);
  mine.symbol.symbolName = "MyOpAmp";
  std::vector<TCSchematicObjectData> records;
  records.push_back(std::move(mine));
  // The file is on disk before the command runs and the database has not been told of it. The
  // command must read it first, or storing "Filter" would lose the symbol already there.
  Write(file, SymbolFileBytes(1, records));

  ASSERT_TRUE(db_.CreateSymbolFromSchematic(SchematicRequest(file)));
  const TCSymbolDataBaseData* listed = db_.SymbolFile(db_.FindSymbolLibrary(file));
  ASSERT_NE(listed, nullptr);
  ASSERT_EQ(listed->symbols.size(), 2U);
  EXPECT_GE(listed->FindSymbol("MyOpAmp"), 0);
  EXPECT_GE(listed->FindSymbol("Filter"), 0);
}

TEST_F(BlockSymbolFilesTest, ALayoutRefusalStoresNothingButKeepsTheNewFileListed) {
  const std::string file = SystemFile("Blocks.qvm");
  TCCreateSymbolFromSchematicData request = SchematicRequest(file);
  // The file entry is made before the layout is tried, so a refusal leaves it listed with its
  // placeholder and nothing else.
  request.leftPins[0] = "nosuch";
  EXPECT_FALSE(db_.CreateSymbolFromSchematic(request));
  const TCSymbolDataBaseData* listed = db_.SymbolFile(db_.FindSymbolLibrary(file));
  ASSERT_NE(listed, nullptr);
  ASSERT_EQ(listed->symbols.size(), 1U);
  EXPECT_EQ(listed->symbols[0].symbol.symbolName, "Blank Symbol");
}

TEST_F(BlockSymbolFilesTest, SymbolForModelRunsTheDialogOnACopy) {
  GetCreateSymbolRecord() = Request(0, 0, 2, 1);
  GetCreateSymbolRecord().modelName = "AMP";
  GetCreateSymbolRecord().symbolName = "AMP";

  EXPECT_FALSE(db_.CreateSymbolForModel()) << "no dialog registered";
  RegisterCreateSymbolForModelDialog([](TCCreateSymbolFromSchematicData& record) {
    record.symbolName = "changed";
    return false;
  });
  EXPECT_FALSE(db_.CreateSymbolForModel());
  EXPECT_EQ(GetCreateSymbolRecord().symbolName, "AMP") << "a cancelled dialog changes nothing";
  // The request above set no path. The command fills in the user file in the shared record itself,
  // and a cancelled dialog does not take that back.
  EXPECT_EQ(GetCreateSymbolRecord().symbolFilePath, SystemFile("UserSymbols.qvm"));

  RegisterCreateSymbolForModelDialog([](TCCreateSymbolFromSchematicData& record) {
    record.symbolName = "AmpBlock";
    return true;
  });
  // The name typed in the dialog becomes the symbol's name, while the model keeps the "AMP" of the
  // record.
  ASSERT_TRUE(db_.CreateSymbolForModel());
  const TCSymbolDataBaseData* listed =
      db_.SymbolFile(db_.FindSymbolLibrary(SystemFile("UserSymbols.qvm")));
  ASSERT_NE(listed, nullptr);
  ASSERT_EQ(listed->symbols.size(), 1U);
  const TCSchematicObjectData& made = listed->symbols[0];
  EXPECT_EQ(made.symbol.symbolName, "AmpBlock");
  EXPECT_EQ(made.modelKind, TCSchematicObjectData::kSubcircuitModel);
  EXPECT_EQ(made.componentKind, 20);
  EXPECT_EQ(made.model.identity.name, "AMP");
  EXPECT_EQ(made.model.identity.keyword, "SUBCKT");
  EXPECT_EQ(made.pins.size(), 3U);
  ASSERT_EQ(made.extension.Values.size(), 7U);
  EXPECT_EQ(made.extension.Values[0], 1.0F);
}

TEST_F(BlockSymbolFilesTest, AttachingASchematicTwiceReplacesTheUserSymbol) {
  const std::string file = SystemFile("Blocks.qvm");
  ASSERT_TRUE(db_.CreateSymbolFromSchematic(SchematicRequest(file)));
  for (int round = 0; round < 2; ++round) {
    // Built anew each round, since attaching rewrites the component. Both rounds thus start from
    // "Filter" in Blocks.qvm.
    TCSchematicObjectData component;
    component.SetLabelCount(4);
    component.modelKind = TCSchematicObjectData::kSchematicModel;
    component.symbol.symbolName = "Filter";
    component.symbol.libraryFile = "Blocks.qvm";
    component.symbol.libraryFolder = GetSystemFolder();
    // The new name is the schematic's file name without folder and extension. The component is
    // then pointed at the copy in the user file, and the symbol in Blocks.qvm only serves as its
    // source.
    ASSERT_TRUE(db_.AttachSchematicToSymbol("/work/designs/lowpass.qvs", component));
    EXPECT_EQ(component.symbol.symbolName, "lowpass");
    EXPECT_EQ(component.symbol.libraryFile, "UserSymbols.qvm");
    EXPECT_EQ(component.symbol.schematicPath, "/work/designs/lowpass.qvs");
  }
  const TCSymbolDataBaseData* user =
      db_.SymbolFile(db_.FindSymbolLibrary(SystemFile("UserSymbols.qvm")));
  ASSERT_NE(user, nullptr);
  // Still one symbol after two rounds, so the second "lowpass" replaced the first.
  ASSERT_EQ(user->symbols.size(), 1U);
  const TCSchematicObjectData& attached = user->symbols[0];
  EXPECT_EQ(attached.symbol.symbolName, "lowpass");
  EXPECT_EQ(attached.LabelAt(1).text, "lowpass");
  EXPECT_EQ(attached.pins.size(), 4U);

  TCSchematicObjectData missing;
  missing.symbol.symbolName = "nosuch";
  EXPECT_FALSE(db_.AttachSchematicToSymbol("/x/y.qsch", missing));
}

TEST(SpiceNameFromAttachmentTest, OnlyASchematicBackedRecordTakesItsSymbolNameAsSpiceName) {
  const struct {
    uint8_t modelKind;
    const char* label1;
    const char* modelName;
  } cases[] = {{TCSchematicObjectData::kSchematicModel, "Lowpass", "Lowpass"},
               {TCSchematicObjectData::kSubcircuitModel, "AMP", "AMP_XN"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.modelKind));
    // Both records are the same but for the model kind, so the kind alone decides whether the
    // label and the model name are replaced. The result is true either way and does not tell
    // whether a name was changed.
    TCSchematicObjectData record;
    record.SetLabelCount(4);
    record.modelKind = c.modelKind;
    record.symbol.symbolName = "Lowpass";
    record.LabelAt(1).text = "AMP";
    record.model.identity.name = "AMP_XN";
    EXPECT_TRUE(TCVelmoranthDataBase::SetSpiceNameFromAttachment(record));
    EXPECT_EQ(record.LabelAt(1).text, c.label1);
    EXPECT_EQ(record.model.identity.name, c.modelName);
  }
}

}  // namespace
}  // namespace vel::testing
