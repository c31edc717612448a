// The gates, transformers and tubes after a start, with the copies made
// from them: what each copy takes from its source as the source stood
// after its own builder and the library load, what it edits, and the
// order of the whole build that makes those copies possible.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "libraries/velmoranth_data_base.h"
#include "tests/builtin/symbols/built_table_fixture.h"

namespace vel::testing {
namespace {

// Checks entries that serve as sources and the entries copied from them: what survives the copy,
// what the copy's builder replaces, and that each source is drawn first. The pair table gives the
// links, and the order test holds the build's list against it. The entry tests read a freshly
// started table, but the last two change sources in one database, save it and start a second, so
// the changes travel through the file, the load and the build into the copies. Pin texts are read
// with bounds checks, so a missing pin or label throws.
const std::string& PinText(const TCSchematicObjectData& entry, size_t pin, size_t label) {
  return entry.pins.at(pin).parts.at(label).text;
}

class CopiedSymbolsTest : public BuiltTableTest {
 protected:
  void SetUp() override { Start(db_); }
  const TCSchematicObjectData& Entry(int index) { return db_.BuiltinEntryAt(index); }
  TCVelmoranthDataBase db_;
};

// Copies and their sources, as the build must order them.
constexpr struct {
  // The pairs are direct links and together form chains: 141 comes from 140, 140 from 139 and 139
  // from 67. Checking each link on its own is enough to put a whole chain in order.
  int copy;
  int source;
} kCopies[] = {
    {139, 67},  {140, 139}, {141, 140}, {172, 142}, {143, 142}, {173, 143}, {144, 143}, {145, 144}, {147, 139},
    {146, 142}, {159, 109}, {161, 111}, {160, 110}, {162, 148}, {163, 149}, {164, 150}, {157, 150}, {158, 157},
    {156, 160}, {169, 109}, {170, 148}, {171, 149}, {165, 23},  {166, 165}, {167, 23},  {174, 73},  {175, 74},
    {176, 75},  {177, 76},  {178, 100}, {179, 98},  {180, 101}, {181, 99},
};

TEST(DrawingOrderTest, EveryDrawnEntryOnceAndEveryCopyAfterItsSource) {
  const auto built = builtin::BuiltDrawingEntries();
  EXPECT_EQ(built.size(), 164u);
  EXPECT_EQ(std::set<int>(built.begin(), built.end()).size(), built.size()) << "each entry once";
  EXPECT_EQ(std::count(built.begin(), built.end(), 2), 1) << "the graph box is halved exactly once";
  // These 19 numbers and the 164 drawn entries make 183, as many as there are numbers from 0 to
  // 182. An entry that gains a builder therefore changes the total above and has to leave this
  // list.
  for (int undrawn : {0, 7, 13, 17, 69, 70, 71, 80, 112, 113, 114, 115, 117, 134, 135, 136, 137, 154, 182}) {
    EXPECT_EQ(std::count(built.begin(), built.end(), undrawn), 0) << undrawn;
  }
  EXPECT_EQ(std::size(kCopies), 33u);
  // Gives an entry's place in the build order. An entry that is not in the list gives its end,
  // 164, which no place can exceed, so a source missing from the build fails the comparison below.
  auto at = [&](int entry) { return std::find(built.begin(), built.end(), entry) - built.begin(); };
  for (const auto& c : kCopies) EXPECT_LT(at(c.source), at(c.copy)) << c.copy << " from " << c.source;
}

// The edge cases in page units: the pins of the two-input gate and the
// triode from their reference point.
TEST_F(CopiedSymbolsTest, TheAndGateAndTheTriodeMeasureAsDoubledHalfUnits) {
  const TCSchematicObjectData& gate = Entry(73);
  EXPECT_EQ(gate.width, 192);
  EXPECT_EQ(gate.height, 128);
  const Point gatePins[] = {{0, 32}, {0, 96}, {128, 64}};
  ASSERT_EQ(gate.pins.size(), 3u);
  for (size_t j = 0; j < 3; ++j) EXPECT_EQ(gate.pins[j].firstPoint, gatePins[j]) << j;
  const TCSchematicObjectData& triode = Entry(109);
  EXPECT_EQ(triode.width, 128);
  EXPECT_EQ(triode.height, 224);
  // With this anchor the last pin, at offset (0, 128), joins at (32, 192), and 32 more for a stub
  // gives 224, the height. The first, at (32, -32), joins at (64, 32), one stub's length below the
  // top.
  EXPECT_EQ(triode.secondPoint, (Point{32, 64}));
  const Point triodePins[] = {{32, -32}, {0, 64}, {0, 128}};
  ASSERT_EQ(triode.pins.size(), 3u);
  for (size_t j = 0; j < 3; ++j) EXPECT_EQ(triode.pins[j].firstPoint, triodePins[j]) << j;
  EXPECT_EQ(Entry(103).symbol.lines[3].radius, 8) << "the bubble";
  // The flip-flops are drawn as the generic blocks of their pin counts;
  // the counter, without pins, keeps its empty frame.
  for (const auto& [entry, block] : {std::pair{106, 125}, std::pair{107, 126}}) {
    EXPECT_EQ(Entry(entry).width, Entry(block).width) << entry;
    EXPECT_EQ(Entry(entry).symbol.lines, Entry(block).symbol.lines) << entry;
    ASSERT_EQ(Entry(entry).pins.size(), Entry(block).pins.size()) << entry;
    for (size_t j = 0; j < Entry(entry).pins.size(); ++j) {
      EXPECT_EQ(Entry(entry).pins[j].firstPoint, Entry(block).pins[j].firstPoint) << entry << " " << j;
    }
  }
  EXPECT_EQ(Entry(108).width, 128);
  EXPECT_TRUE(Entry(108).symbol.lines.empty());
}

TEST_F(CopiedSymbolsTest, FourInputGatesSpreadTheirInputsAndNumberThemApart) {
  for (int entry = 174; entry <= 181; ++entry) {
    SCOPED_TRACE(entry);
    const TCSchematicObjectData& gate = Entry(entry);
    // Entries 178 to 181 carry two supply pins after the output, which makes seven pins; the
    // digital ones stop at the output and have five. The four inputs and the output hold the same
    // places in both groups.
    const bool analog = entry >= 178;
    ASSERT_EQ(gate.pins.size(), analog ? 7u : 5u);
    const Point inputs[] = {{0, 0}, {0, 32}, {0, 96}, {0, 128}};
    for (size_t j = 0; j < 4; ++j) {
      EXPECT_EQ(gate.pins[j].firstPoint, inputs[j]) << j;
      EXPECT_EQ(gate.pins[j].objectKind, 5) << j;
    }
    EXPECT_EQ(gate.pins[4].firstPoint, (Point{128, 64}));
    // The two new inputs stand at places 2 and 3 but are numbered after the pins their source
    // already had: three pins in a digital gate lead to 4 and 5, five in an analog one to 6 and 7.
    // The numbers of the output and the supplies are thus not used twice.
    EXPECT_EQ(PinText(gate, 2, 1), analog ? "6" : "4");
    EXPECT_EQ(PinText(gate, 3, 1), analog ? "7" : "5");
    EXPECT_EQ(PinText(gate, 3, 2), "?V") << "the copied pin keeps its probe labels";
    EXPECT_EQ(db_.DeviceLetter(entry), "X");
    // Indexed by the entry less 174. The analog sources are not in ascending order: entry 179
    // takes place 5 and is compared with 98, entry 180 takes place 6 and is compared with 101.
    const int sources[] = {73, 74, 75, 76, 100, 98, 101, 99};
    const TCSchematicObjectData& source = Entry(sources[entry - 174]);
    EXPECT_EQ(gate.symbol.lines, source.symbol.lines) << "the two-input body unchanged";
    // A subcircuit of four inputs cannot be the two-input gate's.
    EXPECT_EQ(gate.LabelAt(1).text, source.LabelAt(1).text + "4");
    EXPECT_EQ(gate.model.identity.name, source.LabelAt(1).text + "4_XN");
  }
  EXPECT_EQ(Entry(177).symbol.symbolName, "Digital 3Input NOR") << "its own name, four inputs";
  EXPECT_EQ(Entry(177).symbol.lines.size(), Entry(76).symbol.lines.size());
  EXPECT_EQ(Entry(181).pins[5].firstPoint, (Point{64, 0}));
  EXPECT_EQ(Entry(181).pins[6].firstPoint, (Point{64, 128}));
}

TEST_F(CopiedSymbolsTest, AppendedTransformersStandSideBySideOnOneCore) {
  const TCSchematicObjectData& quad = Entry(141);
  ASSERT_EQ(quad.pins.size(), 16u);
  for (size_t j = 0; j < 16; ++j) EXPECT_EQ(PinText(quad, j, 1), std::to_string(j + 1)) << j;
  EXPECT_EQ(PinText(quad, 15, 0), "-8");
  EXPECT_EQ(quad.pins[15].firstPoint, (Point{512, 32}));
  EXPECT_EQ(quad.width, 608);
  ASSERT_EQ(quad.symbol.lines.size(), 31u);
  // Core halves and bridges together cover x from -64 to 544 without a gap.
  std::vector<std::pair<int32_t, int32_t>> core;
  // Each transformer holds seven lines, the first two being its core halves, so the last
  // transformer has them at 21 and 22. The three bridges follow after 4 * 7 = 28 lines, which
  // makes the 31 asserted above.
  for (size_t t = 0; t < 4; ++t) {
    for (size_t half = 0; half < 2; ++half) {
      // A half may be drawn in either direction, so its ends are put in order before the span is
      // stored; the walk along the core below needs the smaller x first.
      const TCLineData& line = quad.symbol.lines[7 * t + half];
      core.push_back({std::min(line.first.x, line.second.x), std::max(line.first.x, line.second.x)});
    }
  }
  for (size_t b = 28; b < 31; ++b) {
    const TCLineData& line = quad.symbol.lines[b];
    EXPECT_EQ(line.first.y, 0);
    core.push_back({line.first.x, line.second.x});
  }
  std::sort(core.begin(), core.end());
  int32_t reach = core.front().first;
  EXPECT_EQ(reach, -64);
  // After sorting, each of the 11 spans has to begin exactly where the one before it ended, so a
  // gap and an overlap both fail. The whole run from -64 to 544 is 608 long, the same as the
  // entry's width.
  for (const auto& [from, to] : core) {
    EXPECT_EQ(from, reach) << "the core continues";
    reach = to;
  }
  EXPECT_EQ(reach, 544);
  EXPECT_EQ(Entry(67).symbol.lines[6].first, (Point{-32, -40})) << "the phase dot";
  EXPECT_EQ(Entry(67).symbol.lines[6].radius, 4);
}

TEST_F(CopiedSymbolsTest, TransformerCopiesCarryTheirNamesAndModels) {
  const struct {
    int entry;
    const char* name;
    const char* label0;
    const char* label1;
  } cases[] = {
      {139, "Dual Transformer", "Transformer Dual", "TransformerDual"},
      {141, "Quad Transformer", "Transformer Quad", "TransformerQuad"},
      {142, "Single Center Taped Transformer", "Transformer Centertaped", "TransformerCentertaped"},
      {145, "Quad Center Taped Transformer", "Transformer Centertaped Quad", "TransformerCentertapedQuad"},
      {172, "One Center Taped Transformer", "One Center Taped Transformer", "(NO_MODEL_ATTACHED)"},
      {173, "Dual One Center Taped Transformer", "Dual One Center Taped Transformer", "(NO_MODEL_ATTACHED)"},
      {147, "Flyback Triple Transformer", "Transformer Flyback", "TransformerFlyback"},
      {146, "Tube Output Transformer", "Tube Amp Transformer", "TubeAmpTransformer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    const TCSchematicObjectData& e = Entry(c.entry);
    EXPECT_EQ(e.symbol.symbolName, c.name);
    EXPECT_EQ(e.LabelAt(0).text, c.label0);
    EXPECT_EQ(e.LabelAt(1).text, c.label1);
    // The model's name is label 1 with a suffix, even where that label says that no model is
    // attached: entry 172 has (NO_MODEL_ATTACHED)_XN.
    EXPECT_EQ(e.model.identity.name, std::string(c.label1) + "_XN");
    EXPECT_EQ(e.LabelAt(4).name, "K") << "the coupling label comes with the copy";
    for (const TCSchematicPinData& pin : e.pins) EXPECT_EQ(pin.parts.size(), 5u);
  }
  EXPECT_EQ(Entry(67).LabelAt(1).text, "Transformer") << "the plain transformer sets no text";
}

TEST_F(CopiedSymbolsTest, FlybackAndOutputTransformersRearrangeTheirWindings) {
  const TCSchematicObjectData& flyback = Entry(147);
  // The dual transformer it is made from has eight pins; the flyback keeps six, the last two level
  // with each other at y 96, 32 to either side of the reference point.
  ASSERT_EQ(flyback.pins.size(), 6u);
  EXPECT_EQ(flyback.pins[4].firstPoint, (Point{-32, 96}));
  EXPECT_EQ(flyback.pins[5].firstPoint, (Point{32, 96}));
  ASSERT_EQ(flyback.symbol.lines.size(), 11u);
  EXPECT_EQ(flyback.symbol.lines[7].first.y, 64) << "a second core";
  EXPECT_EQ(flyback.symbol.lines[9].first, (Point{16, 96}));
  EXPECT_EQ(flyback.symbol.lines[10].radius, 16);
  EXPECT_EQ(flyback.height, 160);

  const TCSchematicObjectData& output = Entry(146);
  const struct {
    int16_t kind;
    Point offset;
    const char* name;
  } pins[] = {{5, {-32, -32}, "a1"},   {3, {0, -32}, "HT"},    {6, {32, -32}, "a2"}, {5, {-64, 32}, "16 ohm"},
              {4, {-32, 32}, "8 ohm"}, {4, {0, 32}, "4 ohm"}, {6, {32, 32}, "Gnd"}};
  ASSERT_EQ(output.pins.size(), 7u);
  for (size_t j = 0; j < 7; ++j) {
    EXPECT_EQ(output.pins[j].objectKind, pins[j].kind) << j;
    EXPECT_EQ(output.pins[j].firstPoint, pins[j].offset) << j;
    EXPECT_EQ(PinText(output, j, 0), pins[j].name);
    EXPECT_EQ(PinText(output, j, 1), std::to_string(j + 1));
    EXPECT_EQ(PinText(output, j, 2), "?V");
  }
  // The 16 ohm pin joins 32 further left than a1 does and both stubs run left, so the frame has to
  // begin at x -32 for the 16 ohm stub to end on its edge.
  EXPECT_EQ(output.drawingOffset, (Point{-32, -32}));
  EXPECT_EQ(output.width, 160);
  EXPECT_EQ(output.height, 128);
  ASSERT_EQ(output.symbol.lines.size(), 8u);
  EXPECT_EQ(output.symbol.lines[7].first, (Point{-48, 32}));
}

TEST_F(CopiedSymbolsTest, TubeVariantsAppendNamedPinsWithoutProbes) {
  const TCSchematicObjectData& heater = Entry(159);
  EXPECT_EQ(heater.symbol.symbolName, "Triode, Heater");
  EXPECT_EQ(heater.LabelAt(2).text, "ECC83Heater") << "the triode's model with the heater's pins";
  EXPECT_EQ(heater.model.identity.name, "ECC83Heater_XN");
  ASSERT_EQ(heater.pins.size(), 5u);
  EXPECT_EQ(PinText(heater, 3, 0), "h1");
  EXPECT_EQ(PinText(heater, 3, 2), "") << "an added pin has no probe labels";
  EXPECT_EQ(PinText(heater, 0, 2), "?V");
  EXPECT_EQ(heater.pins[3].secondPoint, (Point{32, 64}));
  EXPECT_EQ(heater.symbol.lines.size(), 17u);
  EXPECT_EQ(db_.DeviceLetter(159), "X");

  const TCSchematicObjectData& dual = Entry(157);
  EXPECT_EQ(dual.drawingOffset, (Point{32, 0})) << "the wide frame, as inherited";
  EXPECT_EQ(dual.pins[1].objectKind, 5);
  EXPECT_EQ(dual.pins[1].firstPoint, (Point{0, 64}));
  EXPECT_EQ(PinText(dual, 1, 2), "?V") << "the first cathode's probes stay with pin 1";
  EXPECT_EQ(dual.pins[5].firstPoint, (Point{96, 128})) << "the second cathode moved to pin 5";
  EXPECT_EQ(PinText(dual, 4, 2), "");

  EXPECT_EQ(Entry(169).LabelAt(1).text, "(NULL)");
  EXPECT_EQ(Entry(169).LabelAt(2).text, "(NULL)");
  EXPECT_EQ(Entry(171).LabelAt(2).text, Entry(149).LabelAt(2).text);
  EXPECT_EQ(Entry(156).symbol.lines.size(), 25u);
  EXPECT_EQ(PinText(Entry(160), 5, 1), "2") << "number 4 is the second screen grid's";
}

// What the load put into a source reaches its copies, except what their
// builders write; a copy keeps only its own loaded name.
TEST_F(CopiedSymbolsTest, CopiesCarryWhatTheSavedTableGaveTheirSources) {
  {
    // The first database lives only in this block, and the saved file is what links it to the
    // second. The edits come after its build, so it takes the save and the next start to bring
    // them into a copy.
    TCVelmoranthDataBase first;
    Start(first);
    first.BuiltinEntryAt(67).LabelAt(2).text = "2/1";
    first.BuiltinEntryAt(67).LabelAt(0).text = "Mains";
    first.BuiltinEntryAt(109).LabelAt(2).text = "12AX7";
    first.BuiltinEntryAt(73).pins[1].PartAt(TCSchematicPinData::kPinName).text = "B";
    first.BuiltinEntryAt(73).pins[0].PartAt(TCSchematicPinData::kVoltage).text = "V(A)";
    first.BuiltinEntryAt(100).pins[2].PartAt(TCSchematicPinData::kPinName).text = "Y";
    first.BuiltinEntryAt(174).symbol.symbolName = "My 4AND";
    first.BuiltinEntryAt(159).symbol.symbolName = "My Triode";
    first.BuiltinEntryAt(139).symbol.symbolName = "My Dual";
    first.BuiltinEntryAt(159).LabelAt(2).text = "lost";
    ASSERT_TRUE(first.SaveAll(SetupPath()));
  }
  TCVelmoranthDataBase db;
  ASSERT_TRUE(Start(db));
  // Only 67 was changed: its text reaches 139 first, passes from there to 140 and 147, and gets to
  // 141 through 140.
  for (int copy : {139, 140, 141, 147}) {
    EXPECT_EQ(db.BuiltinEntryAt(copy).LabelAt(2).text, "2/1") << copy;
    EXPECT_NE(db.BuiltinEntryAt(copy).LabelAt(0).text, "Mains") << copy << ": its builder writes label 0";
  }
  EXPECT_EQ(db.BuiltinEntryAt(142).LabelAt(2).text, "1/1") << "not a copy of 67";
  EXPECT_EQ(db.BuiltinEntryAt(159).LabelAt(2).text, "ECC83Heater") << "its builder writes it";
  EXPECT_EQ(db.BuiltinEntryAt(169).LabelAt(2).text, "(NULL)") << "its builder writes it";
  const TCSchematicObjectData& gate = db.BuiltinEntryAt(174);
  EXPECT_EQ(PinText(gate, 1, 0), "B");
  EXPECT_EQ(PinText(gate, 2, 0), "in3") << "written by the builder";
  EXPECT_EQ(PinText(gate, 0, 2), "V(A)");
  EXPECT_EQ(PinText(db.BuiltinEntryAt(178), 4, 0), "Y") << "the output, moved two places";
  EXPECT_EQ(gate.symbol.symbolName, "My 4AND");
  EXPECT_EQ(db.BuiltinEntryAt(159).symbol.symbolName, "My Triode");
  EXPECT_EQ(db.BuiltinEntryAt(139).symbol.symbolName, "Dual Transformer") << "its builder names it";
  // Half units are doubled once on the way to page units; a second doubling after the load would
  // give (0, 256).
  EXPECT_EQ(gate.pins[3].firstPoint, (Point{0, 128})) << "scaled once";
}

// An older table whose transformer pins carry too few pin labels, or
// whose centre-tapped transformer lost a pin: the start completes, the
// copies name what they add, and the lost pin comes back with a warning.
TEST_F(CopiedSymbolsTest, TransformerCopiesOfShortPinsStillNameTheirPins) {
  {
    TCVelmoranthDataBase first;
    Start(first);
    // Leaves this pin with its name part alone, and the next line removes the last of the
    // centre-tapped transformer's six pins, so two kinds of incomplete entry are loaded in one
    // start.
    first.BuiltinEntryAt(67).pins[0].parts.resize(1);
    first.BuiltinEntryAt(142).pins.resize(5);
    ASSERT_TRUE(first.SaveAll(SetupPath()));
  }
  // The starts before this point may have logged lines of their own; clearing them here makes the
  // count at the end cover the second database's start alone.
  ui_.logLines.clear();
  TCVelmoranthDataBase db;
  ASSERT_TRUE(Start(db));
  const TCSchematicObjectData& dual = db.BuiltinEntryAt(139);
  ASSERT_EQ(dual.pins.size(), 8u);
  EXPECT_EQ(PinText(dual, 4, 0), "+3");
  EXPECT_EQ(PinText(dual, 4, 1), "5");
  EXPECT_EQ(dual.pins[0].parts.size(), 1u) << "the source's own pin as loaded";
  const TCSchematicObjectData& output = db.BuiltinEntryAt(146);
  ASSERT_EQ(output.pins.size(), 7u);
  EXPECT_EQ(PinText(output, 6, 0), "Gnd");
  EXPECT_EQ(db.BuiltinEntryAt(142).pins.size(), 6u);
  const auto warnings = std::count_if(ui_.logLines.begin(), ui_.logLines.end(),
                                      [](const auto& line) { return line.title == "Warning"; });
  EXPECT_EQ(warnings, 1) << "for entry 142 alone";
}

}  // namespace
}  // namespace vel::testing
