// The transistors, thyristors, amplifiers, controlled sources and generic
// blocks after a start: drawings that must be the same as another's, pin
// names in node order as the drawings expect them, and saved tables whose
// pin or line counts disagree with the drawings.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "libraries/velmoranth_data_base.h"
#include "tests/builtin/symbols/built_table_fixture.h"

namespace vel::testing {
namespace {

// Holds the table a start produces against literal coordinates, counts and pin texts, addressed by
// entry index. The tests on DeviceSymbolsTest start their database without a table file and only
// read it. The test on DeviceSavedTableTest needs two starts in order: the first database is
// altered and written to SetupPath(), then a second one loads that file and is compared with the
// drawn values. Expected pin texts are written as one string a row and split at whitespace, so a
// row also fixes how many pins its entry must have.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A segment whose ends may come in either order, as x1 y1 x2 y2.
using Segment = std::array<int32_t, 4>;
// Puts the end with the smaller x first, and on equal x the one with the smaller y, so both
// directions of a segment give one key. For example (32, 0) to (0, 64) and its reverse both become
// {0, 64, 32, 0}.
Segment Unordered(Point a, Point b) {
  const bool swap = a.x > b.x || (a.x == b.x && a.y > b.y);
  return swap ? Segment{b.x, b.y, a.x, a.y} : Segment{a.x, a.y, b.x, b.y};
}

class DeviceSymbolsTest : public BuiltTableTest {
 protected:
  // A false return is what a start without a saved table gives; DeviceSavedTableTest gets true
  // once a file has been written. These tests therefore see entries made from the definitions
  // alone, with no loaded values among them.
  void SetUp() override { EXPECT_FALSE(Start(db_)) << "no table file"; }
  const TCSchematicObjectData& Entry(int index) { return db_.BuiltinEntryAt(index); }

  void ExpectSameLines(int entry, int model, size_t count) {
    const auto& lines = Entry(entry).symbol.lines;
    const auto& modelLines = Entry(model).symbol.lines;
    ASSERT_GE(lines.size(), count);
    ASSERT_GE(modelLines.size(), count);
    for (size_t j = 0; j < count; ++j) {
      EXPECT_EQ(lines[j].kind, modelLines[j].kind) << entry << " line " << j;
      EXPECT_EQ(lines[j].first, modelLines[j].first) << entry << " line " << j;
      EXPECT_EQ(lines[j].second, modelLines[j].second) << entry << " line " << j;
    }
  }

  TCVelmoranthDataBase db_;
};

// Rows with a line count compare only a common beginning, while -1 also compares size, anchor,
// offset and pins. In {49, 47, 12} the count covers the whole of entry 49 but leaves out the last
// of entry 47's 13 lines.
TEST_F(DeviceSymbolsTest, DrawingsThatShareTheirLinesShareThemExactly) {
  const struct {
    int entry;
    int model;
    int lines;  // -1: the whole drawing, pins and frame too
  } same[] = {
      {55, 51, -1}, {56, 52, -1}, {57, 53, -1}, {58, 54, -1}, {66, 65, -1},
      {61, 59, 10}, {60, 59, 10}, {62, 59, 10},
      {90, 47, 13}, {91, 48, 13},  // the dual-gate MOSFETs: the tied MOS drawing and a second gate
      {49, 47, 12}, {50, 48, 12},  // the four-terminal MOS drops only the bulk tie
      {96, 95, 8},  {97, 89, 7},
  };
  for (const auto& s : same) {
    SCOPED_TRACE(std::to_string(s.entry) + " as " + std::to_string(s.model));
    const TCSchematicObjectData& e = Entry(s.entry);
    const TCSchematicObjectData& m = Entry(s.model);
    if (s.lines >= 0) {
      ExpectSameLines(s.entry, s.model, size_t(s.lines));
      continue;
    }
    // The sizes must be compared here, because ExpectSameLines accepts a drawing with surplus
    // lines: given the model's count, it would pass an entry that has one line more.
    ASSERT_EQ(e.symbol.lines.size(), m.symbol.lines.size());
    ExpectSameLines(s.entry, s.model, m.symbol.lines.size());
    EXPECT_EQ(e.width, m.width);
    EXPECT_EQ(e.height, m.height);
    EXPECT_EQ(e.secondPoint, m.secondPoint);
    EXPECT_EQ(e.drawingOffset, m.drawingOffset);
    // Guards the indexing of the model's pins below. A failure ends the test, so the later rows
    // and the line counts are then not checked.
    ASSERT_EQ(e.pins.size(), m.pins.size());
    for (size_t j = 0; j < e.pins.size(); ++j) {
      EXPECT_EQ(e.pins[j].objectKind, m.pins[j].objectKind) << "pin " << j;
      EXPECT_EQ(e.pins[j].firstPoint, m.pins[j].firstPoint) << "pin " << j;
    }
  }
  // Line counts that tell the members of a family apart.
  const std::pair<int, size_t> counts[] = {
      {47, 13}, {49, 12}, {90, 14}, {95, 8}, {96, 9}, {89, 7}, {97, 9},
      {59, 14}, {61, 15}, {60, 15}, {62, 16}, {88, 10}, {85, 10},
  };
  for (const auto& [entry, count] : counts) EXPECT_EQ(Entry(entry).symbol.lines.size(), count) << entry;
  // Index 13 is the first line after the 13 that entry 90 shares with entry 47, and with 14 lines
  // in all it is also the last.
  EXPECT_EQ(Entry(90).symbol.lines[13].first, (Point{32, 96})) << "the second gate's lead";
}

// Placement goes by line 0's first point, so the two amplifiers show one
// triangle although their coordinates differ by the op-amp's anchor.
TEST_F(DeviceSymbolsTest, TheTwoInputAmplifierShowsTheOpAmpsTriangle) {
  const TCSchematicObjectData& opAmp = Entry(68);
  const TCSchematicObjectData& amp = Entry(85);
  const Point shift{-32, -96};  // (-16, -48) doubled
  // Sets make the comparison independent of the order in which the lines are stored, as Unordered
  // makes it independent of their direction. Only the first four lines go in; the amplifier has
  // ten, and the others are not compared.
  std::set<Segment> moved, drawn;
  for (size_t j = 0; j < 4; ++j) {
    const TCLineData& line = opAmp.symbol.lines[j];
    moved.insert(Unordered({line.first.x + shift.x, line.first.y + shift.y},
                           {line.second.x + shift.x, line.second.y + shift.y}));
    drawn.insert(Unordered(amp.symbol.lines[j].first, amp.symbol.lines[j].second));
  }
  EXPECT_EQ(moved, drawn);
  EXPECT_EQ(opAmp.secondPoint, amp.secondPoint);
  EXPECT_EQ(opAmp.width, 256);
  EXPECT_EQ(opAmp.height, 192);
  EXPECT_EQ(opAmp.secondPoint, (Point{32, 96}));
  // Pin points count from the anchor: 32 + 192 puts the output at x = 224, y = 96, halfway down
  // the height of 192. A stub of 32 to the right then ends at x = 256, the full width.
  EXPECT_EQ(opAmp.pins[4].firstPoint, (Point{192, 0})) << "the output at the apex";
  EXPECT_EQ(opAmp.symbol.lines[0].first, opAmp.secondPoint) << "line 0 starts at the anchor";
  // The pins come as collector, base, emitter. The base lies on the anchor itself, so its offset
  // is zero, and the other two mirror each other at y = -32 and y = 32.
  const TCSchematicObjectData& npn = Entry(43);
  EXPECT_EQ(npn.pins[0].firstPoint, (Point{96, -32}));
  EXPECT_EQ(npn.pins[1].firstPoint, (Point{0, 0}));
  EXPECT_EQ(npn.pins[2].firstPoint, (Point{96, 32}));
}

// The drawings put each pin where its role belongs; the definitions name
// the pins. Both must agree on the order, or the netlist changes silently.
TEST_F(DeviceSymbolsTest, PinNamesAndNumbersRunInTheOrderTheDrawingsPlaceThem) {
  const struct {
    int entry;
    // One word for each pin, so a name cannot contain a space and a forgotten word fails as a
    // wrong pin count. The position in the string is the pin's index in the entry.
    const char* names;
    const char* numbers;  // empty: not checked
  } expected[] = {
      {43, "c b e", "1 2 3"},        {44, "c b e", "1 2 3"},          {45, "c b e sub", "1 2 3 4"},
      {46, "c b e sub", "1 2 3 4"},  {47, "d g s", "1 2 3"},          {48, "d g s", "1 2 3"},
      {49, "d g s sub", "1 2 3 4"},  {50, "d g s sub", "1 2 3 4"},    {51, "d g s", "1 2 3"},
      {52, "d g s", "1 2 3"},        {53, "d g s sub", "1 2 3 4"},    {54, "d g s b", "1 2 3 4"},
      {55, "d g s", "1 2 3"},        {56, "d g s", "1 2 3"},          {57, "d g s sub", "1 2 3 4"},
      {58, "d g s sub", "1 2 3 4"},
      {86, "in out Vcc Vee", ""},    {87, "i1 i2 o", ""},             {89, "a c", ""},
      {90, "d g1 s g2", ""},         {91, "d g1 s g2", ""},           {92, "d g s", ""},
      {93, "c g e", ""},             {94, "c g e", ""},               {95, "a g c", ""},
      {96, "a g c", ""},             {97, "a g c", ""},
      {88, "+i -i +Vc -Vc out Vcc Vee", ""},
      {68, "+ - VCC VEE OUT", "2 3 6 7 4"},
      {59, "+o -o +i -i", "3 4 1 2"},  {61, "+o -o +i -i", "3 4 1 2"},
      {60, "+o -o +i -i", "3 4 1 2"},  {62, "+o -o +i -i", "3 4 1 2"},
      {64, "+1 -1 +2 -2", "1 2 3 4"},  {65, "Ra Rb +Vc -Vc", "3 4 1 2"},
      {66, "Ra Rb +Ic -Ic", "3 4 1 2"}, {72, "Numerator Denominater o", "1 2 3"},
      {85, "+i1 -i1 +i2 -i2 o Vcc Vee", "1 2 3 4 5 6 7"},
      // Gates and blocks; the four-input gates' third and fourth inputs
      // have names and numbers of their own.
      {73, "in1 in2 out", "1 2 3"},    {74, "in1 in2 out", "1 2 3"},    {75, "in1 in2 out", "1 2 3"},
      {76, "in1 in2 out", "1 2 3"},    {77, "in1 in2 out", "1 2 3"},    {78, "in1 in2 out", "1 2 3"},
      {79, "in out", ""},              {104, "in out VDD VSS", "1 2 3 4"}, {105, "in out VDD VSS", "1 2 3 4"},
      {100, "in1 in2 out VDD VSS", "1 2 3 4 5"}, {98, "in1 in2 out VDD VSS", "1 2 3 4 5"},
      {101, "in1 in2 out VDD VSS", "1 2 3 4 5"}, {99, "in1 in2 out VDD VSS", "1 2 3 4 5"},
      {102, "in1 in2 out VDD VSS", "1 2 3 4 5"}, {103, "in1 in2 out VDD VSS", "1 2 3 4 5"},
      {118, "IN /EN GND PG/R OUT", ""}, {84, "in out", "1 2"},         {63, "+ - o1 o2", "1 2 3 4"},
      {174, "in1 in2 in3 in4 out", "1 2 4 5 3"}, {175, "in1 in2 in3 in4 out", "1 2 4 5 3"},
      {176, "in1 in2 in3 in4 out", "1 2 4 5 3"}, {177, "in1 in2 in3 in4 out", "1 2 4 5 3"},
      {178, "in1 in2 in3 in4 out VDD VSS", "1 2 6 7 3 4 5"},
      {179, "in1 in2 in3 in4 out VDD VSS", "1 2 6 7 3 4 5"},
      {180, "in1 in2 in3 in4 out VDD VSS", "1 2 6 7 3 4 5"},
      {181, "in1 in2 in3 in4 out VDD VSS", "1 2 6 7 3 4 5"},
      // Transformers: appended windings numbered by their place.
      {67, "+1 -1 +2 -2", "1 2 3 4"},
      {139, "+1 -1 +2 -2 +3 -3 +4 -4", "1 2 3 4 5 6 7 8"},
      {140, "+1 -1 +2 -2 +3 -3 +4 -4 +5 -5 +6 -6", "1 2 3 4 5 6 7 8 9 10 11 12"},
      {141, "+1 -1 +2 -2 +3 -3 +4 -4 +5 -5 +6 -6 +7 -7 +8 -8",
       "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"},
      {142, "+1 ct1 -1 +2 ct2 -2", "1 2 3 4 5 6"},
      {143, "+1 ct1 -1 +2 ct2 -2 +3 ct3 -3 +4 ct4 -4", "1 2 3 4 5 6 7 8 9 10 11 12"},
      {144, "+1 ct1 -1 +2 ct2 -2 +3 ct3 -3 +4 ct4 -4 +5 ct5 -5 +6 ct6 -6",
       "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18"},
      {145, "+1 ct1 -1 +2 ct2 -2 +3 ct3 -3 +4 ct4 -4 +5 ct5 -5 +6 ct6 -6 +7 ct7 -7 +8 ct8 -8",
       "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24"},
      {172, "+1 ct1 -1 +2 -2", "1 2 3 4 6"},
      {173, "+1 ct1 -1 +2 -2 +3 ct3 -3 +4 -4", "1 2 3 4 6 7 8 9 10 12"},
      {147, "+1 -1 +2 -2 +3 -3", "1 2 3 4 5 6"},
      // Tubes: socket numbers, so not in pin order.
      {109, "a g k", "1 2 3"},         {111, "a sc g k", "3 1 5 8"},    {110, "a sc1 sc2 g k", "3 1 4 5 8"},
      {148, "a k", "1 2"},             {149, "a1 k a2", "1 2 3"},       {150, "a1 k1 a2 k2", "1 2 3 4"},
      {159, "a g k h1 h2", "1 2 3 4 9"}, {161, "a sc g k h1 h2", "3 1 5 8 4 9"},
      {160, "a sc1 sc2 g k h1 h2", "3 1 4 5 8 2 9"}, {162, "a k h1 h2", "1 2 3 4"},
      {163, "a1 k a2 h1 h2", "1 2 3 4 5"}, {164, "a1 k1 a2 k2 h1 h2", "1 2 3 4 5 6"},
      {157, "a1 g1 k1 a2 g2 k2", "1 2 3 6 7 8"},
      {158, "a1 g1 k1 a2 g2 k2 h1 h2 hct", "1 2 3 6 7 8 4 5 9"},
      {156, "a sc1 sc2 g k h1 h2 nc", "3 1 4 5 8 2 9 6"},
      {169, "a g k/h1 h2", "1 2 3 4"}, {170, "a k h2", "1 2 3"},        {171, "a1 k/h1 a2 h2", "1 2 3 4"},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.entry);
    const TCSchematicObjectData& entry = Entry(e.entry);
    // An empty string gives an empty vector, which is how a row leaves its numbers unchecked. A
    // row that does give numbers needs as many words as it has names, since numbers[j] is read for
    // each name. The numbers need not rise: the op-amp's "2 3 6 7 4" gives its fifth pin, OUT, the
    // number 4.
    const std::vector<std::string> names = Words(e.names), numbers = Words(e.numbers);
    ASSERT_EQ(entry.pins.size(), names.size());
    for (size_t j = 0; j < names.size(); ++j) {
      EXPECT_EQ(entry.pins[j].PartAt(TCSchematicPinData::kPinName).text, names[j]) << "pin " << j;
      if (!numbers.empty()) {
        EXPECT_EQ(entry.pins[j].PartAt(TCSchematicPinData::kPinNumber).text, numbers[j]) << "pin " << j;
      }
    }
  }
  // Block entries are found by pin count: entry 117 + n has n pins, from 119 with two to 133 with
  // sixteen. Entry 118 lies below this run and has its own row above, with five named pins.
  for (int pins = 2; pins <= 16; ++pins) EXPECT_EQ(Entry(117 + pins).pins.size(), size_t(pins)) << pins;
}

// Checks the upper limit from two sides: the entries themselves must hold no pins or lines, and
// the list of built entries must leave them out. The second loop begins at 117 and ends at 137, so
// it covers a neighbour on either side of the drawn range 118 to 133.
TEST_F(DeviceSymbolsTest, BlocksBeyondSixteenPinsAreNotDrawn) {
  for (int entry = 134; entry <= 137; ++entry) {
    const TCSchematicObjectData& block = Entry(entry);
    EXPECT_TRUE(block.pins.empty()) << entry;
    EXPECT_TRUE(block.symbol.lines.empty()) << entry;
    EXPECT_EQ(block.vectorSymbol, 0) << entry;
  }
  const auto built = builtin::BuiltDrawingEntries();
  for (int entry = 117; entry <= 137; ++entry) {
    const bool drawn = std::find(built.begin(), built.end(), entry) != built.end();
    EXPECT_EQ(drawn, entry >= 118 && entry <= 133) << entry;
  }
}

class DeviceSavedTableTest : public BuiltTableTest {
 protected:
  // Counts over the whole test, since nothing here clears the log between starts. A figure that
  // should belong to the second start needs a check for zero before it.
  int Warnings() const {
    return int(std::count_if(ui_.logLines.begin(), ui_.logLines.end(),
                             [](const auto& line) { return line.title == "Warning"; }));
  }
};

// A saved table is in page units; what the builders do not write stays so.
TEST_F(DeviceSavedTableTest, ADoctoredTableGetsTheDrawnCountsBackAndKeepsExtraBlockPins) {
  // The block indices follow 117 + pin count, so 125 is the eight-pin block.
  constexpr int kEightPinBlock = 125, kNinePinBlock = 126, kTenPinBlock = 127, kNmos = 47, kOpAmp = 68;
  {
    TCVelmoranthDataBase first;
    Start(first);
    TCSchematicObjectData& eight = first.BuiltinEntryAt(kEightPinBlock);
    // The copies of pin 0 become pins 9 and 10 of an eight-pin block, beyond what its drawing
    // places. Their points (300, 302) and (301, 302) are chosen so that a second doubling would
    // show, as 600 or 602.
    for (int extra = 0; extra < 2; ++extra) {
      TCSchematicPinData pin = eight.pins[0];
      pin.firstPoint = {300 + extra, 302};
      pin.secondPoint = {7, 9};
      pin.PartAt(TCSchematicPinData::kPinNumber).text = std::to_string(9 + extra);
      eight.pins.push_back(pin);
    }
    first.BuiltinEntryAt(kNinePinBlock).pins.resize(7);
    first.BuiltinEntryAt(kTenPinBlock).symbol.lines.resize(9, TCLineData::Line({1, 1}, {9, 9}));
    // Seven filler lines follow the 13 of the real drawing. The next start has to cut them off,
    // not merely overwrite the first 13.
    first.BuiltinEntryAt(kNmos).symbol.lines.resize(20, TCLineData::Line({1, 1}, {9, 9}));
    first.BuiltinEntryAt(kOpAmp).pins.resize(3);
    ASSERT_TRUE(first.SaveAll(SetupPath()));
  }
  EXPECT_EQ(Warnings(), 0) << "a start without a table file gives every builder its pins";
  TCVelmoranthDataBase db;
  ASSERT_TRUE(Start(db));

  const TCSchematicObjectData& eight = db.BuiltinEntryAt(kEightPinBlock);
  ASSERT_EQ(eight.pins.size(), 10u);
  // A loaded point that was doubled again instead of being placed afresh would read (64, -160)
  // here.
  EXPECT_EQ(eight.pins[7].firstPoint, (Point{32, -80})) << "the block's own pins are drawn and doubled";
  for (size_t j = 8; j < 10; ++j) {
    EXPECT_EQ(eight.pins[j].firstPoint, (Point{300 + int32_t(j) - 8, 302})) << "loaded, not doubled";
    EXPECT_EQ(eight.pins[j].secondPoint, (Point{7, 9}));
  }
  EXPECT_EQ(db.BuiltinEntryAt(kTenPinBlock).symbol.lines.size(), 5u);
  EXPECT_EQ(db.BuiltinEntryAt(kNmos).symbol.lines.size(), 13u);

  const TCSchematicObjectData& nine = db.BuiltinEntryAt(kNinePinBlock);
  ASSERT_EQ(nine.pins.size(), 9u);
  // The block came back with seven pins, so indices 7 and 8 were added by the build. Checking the
  // last one shows that an added pin gets its position and direction as well as its place in the
  // list.
  EXPECT_EQ(nine.pins[8].firstPoint, (Point{32, -80}));
  EXPECT_EQ(nine.pins[8].objectKind, 3);
  const TCSchematicObjectData& opAmp = db.BuiltinEntryAt(kOpAmp);
  ASSERT_EQ(opAmp.pins.size(), 5u);
  EXPECT_EQ(opAmp.pins[4].firstPoint, (Point{192, 0}));
  EXPECT_EQ(opAmp.pins[4].objectKind, 6);
  // The set drops duplicates, so five entries mean that no two of the five pins share a number.
  std::set<std::string> numbers;
  for (const TCSchematicPinData& pin : opAmp.pins) numbers.insert(pin.PartAt(TCSchematicPinData::kPinNumber).text);
  EXPECT_EQ(numbers.size(), 5u) << "the added pins take numbers the op-amp does not use";
  // Each of these entries lost two pins but is reported once, so the count goes by entry and not
  // by pin. The surplus pins and lines of the other doctored entries bring no warning.
  EXPECT_EQ(Warnings(), 2) << "one for the op-amp, one for the nine-pin block";
}

}  // namespace
}  // namespace vel::testing
