// The drawing build against saved tables: restarts that leave every
// drawing as it was, a doctored table whose drawings come back as built
// while what no builder writes keeps the loaded values, and older tables
// whose entries hold fewer pins than their drawings place.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "libraries/velmoranth_data_base.h"
#include "tests/builtin/symbols/built_table_fixture.h"

namespace vel::testing {
namespace {

// Follows values through define, load, build and save to show which ones a start rewrites and
// which it leaves alone. SaveDoctoredTable starts a database, lets the test alter it and saves it,
// and the test then starts another database that loads the result. Where a value must be set
// between definition and drawing, a test calls DefineAndName, makes its change and runs
// builtin::BuildDrawings itself. Databases started in one test share the fixture's log and the
// table file at SetupPath(), so the order of starts and saves matters.
class SavedTableTest : public BuiltTableTest {
 protected:
  int Warnings() const {
    return int(std::count_if(ui_.logLines.begin(), ui_.logLines.end(),
                             [](const auto& line) { return line.title == "Warning"; }));
  }
  // A first start, `doctor` applied to its table, saved at exit.
  template <class Doctor>
  void SaveDoctoredTable(Doctor doctor) {
    // A separate database that ends with this helper, so the saved file is the only way its
    // changes can reach the next start.
    TCVelmoranthDataBase first;
    Start(first);
    doctor(first);
    ASSERT_TRUE(first.SaveAll(SetupPath()));
  }
};

TEST_F(SavedTableTest, EntriesWithoutABuilderKeepTheirSizeOverRestarts) {
  // The first pass starts without a table and the next two load what the pass before saved. A
  // doubling repeated on loaded values would take entry 17 from 64 to 128 and then 256.
  for (int start = 0; start < 3; ++start) {
    TCVelmoranthDataBase db;
    Start(db);
    SCOPED_TRACE(start);
    EXPECT_EQ(db.BuiltinEntryAt(17).width, 64) << "defined 32, doubled once";
    EXPECT_EQ(db.BuiltinEntryAt(134).height, 64);
    EXPECT_EQ(db.BuiltinEntryAt(35).width, 128);
    EXPECT_EQ(db.BuiltinEntryAt(2).width, 1000) << "the graph box is halved, then restored";
    ASSERT_TRUE(db.SaveAll(SetupPath()));
  }
  EXPECT_EQ(Warnings(), 0);
}

TEST_F(SavedTableTest, ADoctoredTableKeepsLoadedValuesOnlyWhereNoBuilderWrites) {
  // Entries 17 and 134 have no builder and should keep what is set here. The resistor's size,
  // lines and pin positions belong to its builder and should be replaced. The source mixes both:
  // its pin texts and model name stay, its drawing offset does not.
  SaveDoctoredTable([](TCVelmoranthDataBase& db) {
    TCSchematicObjectData& plain = db.BuiltinEntryAt(17);
    plain.width = 100;
    plain.symbol.lines.push_back(TCLineData::Line({0, 0}, {40, 0}));
    TCSchematicObjectData& block = db.BuiltinEntryAt(134);
    block.height = 90;
    block.secondPoint = {10, 12};
    TCSchematicObjectData& resistor = db.BuiltinEntryAt(35);
    resistor.symbol.lines.resize(9, TCLineData::Line({5, 5}, {50, 50}));
    resistor.pins[0].firstPoint = {999, 999};
    resistor.pins[1].objectKind = 3;
    resistor.width = 7;
    TCSchematicObjectData& source = db.BuiltinEntryAt(23);
    source.pins[0].PartAt(TCSchematicPinData::kPinName).text = "P+";
    source.pins[1].PartAt(TCSchematicPinData::kVoltage).text = "5V";
    source.model.identity.name = "MYDC";
    source.drawingOffset = {77, 77};
    db.BuiltinEntryAt(165).symbol.symbolName = "Big Motor";
  });
  TCVelmoranthDataBase db;
  ASSERT_TRUE(Start(db));
  const TCSchematicObjectData& plain = db.BuiltinEntryAt(17);
  EXPECT_EQ(plain.width, 100) << "loaded page units are not doubled again";
  ASSERT_EQ(plain.symbol.lines.size(), 1u);
  EXPECT_EQ(plain.symbol.lines[0].second, (Point{40, 0}));
  EXPECT_FALSE(plain.symbol.lines[0].points.empty()) << "rasterised all the same";
  EXPECT_EQ(db.BuiltinEntryAt(134).height, 90);
  EXPECT_EQ(db.BuiltinEntryAt(134).secondPoint, (Point{10, 12}));

  // Built without the saved table, this database supplies the expected resistor, so the comparison
  // follows the builder if the drawing is changed. The line count, pin point and pin direction
  // below are still literals.
  TCVelmoranthDataBase fresh;
  DefineAndBuild(fresh);
  const TCSchematicObjectData& resistor = db.BuiltinEntryAt(35);
  const TCSchematicObjectData& built = fresh.BuiltinEntryAt(35);
  EXPECT_EQ(resistor.width, built.width);
  ASSERT_EQ(resistor.symbol.lines.size(), 6u);
  for (size_t j = 0; j < 6; ++j) {
    EXPECT_EQ(resistor.symbol.lines[j].first, built.symbol.lines[j].first) << j;
    EXPECT_EQ(resistor.symbol.lines[j].second, built.symbol.lines[j].second) << j;
  }
  ASSERT_EQ(resistor.pins.size(), 2u);
  EXPECT_EQ(resistor.pins[0].firstPoint, (Point{-32, 0}));
  EXPECT_EQ(resistor.pins[1].objectKind, 6);
  EXPECT_EQ(db.BuiltinEntryAt(23).drawingOffset, (Point{0, 0}));

  // Only entry 23 was given these texts, so finding them here shows that the three entries are
  // made from the loaded source. An offset of (77, 77) would mean that the copy was taken before
  // the source's own frame was rebuilt.
  for (int copy : {165, 166, 167}) {
    SCOPED_TRACE(copy);
    const TCSchematicObjectData& e = db.BuiltinEntryAt(copy);
    EXPECT_EQ(e.pins[0].PartAt(TCSchematicPinData::kPinName).text, "P+");
    EXPECT_EQ(e.pins[1].PartAt(TCSchematicPinData::kVoltage).text, "5V");
    EXPECT_EQ(e.model.identity.name, "MYDC");
    EXPECT_EQ(e.drawingOffset, (Point{0, 0})) << "the source's built frame, not its loaded one";
  }
  // The symbol name, unlike the model name, does not come from the source: entry 165 keeps its
  // loaded name and entry 166, which was not altered, its usual one.
  EXPECT_EQ(db.BuiltinEntryAt(165).symbol.symbolName, "Big Motor") << "the loaded name comes back";
  EXPECT_EQ(db.BuiltinEntryAt(166).symbol.symbolName, "Motor with Tacho");
  EXPECT_EQ(db.BuiltinEntryAt(165).pins[0].firstPoint, (Point{32, -64}));
  // Wrong values and surplus lines are corrected silently, and no entry here was short of pins.
  EXPECT_EQ(Warnings(), 0);
}

// The flip-flops are drawn as blocks when no table gives them a drawing;
// that drawing comes back unchanged from the table saved at exit, and a
// drawing of its own that a table gives is kept as it is.
TEST_F(SavedTableTest, TheFlipFlopsKeepTheDrawingATableGivesThemAndTheirBlockOverRestarts) {
  // Lives outside the loop because each pass destroys its database; the first pass leaves a copy
  // of its entry here and the later ones are compared with it.
  TCSchematicObjectData first;
  for (int start = 0; start < 3; ++start) {
    SCOPED_TRACE(start);
    TCVelmoranthDataBase db;
    Start(db);
    const TCSchematicObjectData& jk = db.BuiltinEntryAt(107);
    ASSERT_EQ(jk.symbol.lines.size(), 5u);
    if (start == 0) first = jk;
    EXPECT_EQ(jk.width, first.width);
    EXPECT_EQ(jk.secondPoint, first.secondPoint);
    EXPECT_EQ(jk.symbol.lines, first.symbol.lines);
    ASSERT_EQ(jk.pins.size(), first.pins.size());
    for (size_t j = 0; j < jk.pins.size(); ++j) EXPECT_EQ(jk.pins[j].firstPoint, first.pins[j].firstPoint);
    ASSERT_TRUE(db.SaveAll(SetupPath()));
  }
  // That is 112 doubled; a restart that scaled the loaded block again would give 448.
  EXPECT_EQ(first.width, 224) << "the nine-pin block's frame, doubled once";

  // The start inside this helper loads the table left by the loop's last pass, so the D-type is
  // altered after restarts and not on a first start. A single line and pins all at (7, 9) cannot
  // be mistaken for the block drawing.
  SaveDoctoredTable([](TCVelmoranthDataBase& db) {
    TCSchematicObjectData& dtype = db.BuiltinEntryAt(106);
    dtype.symbol.lines.assign(1, TCLineData::Line({0, 0}, {30, 0}));
    dtype.width = 90;
    for (TCSchematicPinData& pin : dtype.pins) pin.firstPoint = {7, 9};
  });
  TCVelmoranthDataBase db;
  ASSERT_TRUE(Start(db));
  const TCSchematicObjectData& dtype = db.BuiltinEntryAt(106);
  ASSERT_EQ(dtype.symbol.lines.size(), 1u);
  EXPECT_EQ(dtype.symbol.lines[0].second, (Point{30, 0}));
  EXPECT_EQ(dtype.width, 90);
  EXPECT_EQ(dtype.pins[0].firstPoint, (Point{7, 9}));
}

// An older table may hold fewer pins than a drawing places; the entry
// grows instead of the start failing, and says so once.
TEST_F(SavedTableTest, AnEntryLoadedWithTooFewPinsGrowsAndWarnsOnce) {
  SaveDoctoredTable([](TCVelmoranthDataBase& db) {
    // The resistor loses its second pin and the ground its only one, which covers both a partly
    // filled and an empty pin list.
    db.BuiltinEntryAt(35).pins.resize(1);
    db.BuiltinEntryAt(22).pins.clear();
  });
  EXPECT_EQ(Warnings(), 0) << "a start without a table file warns of nothing";
  TCVelmoranthDataBase db;
  ASSERT_TRUE(Start(db));
  const TCSchematicObjectData& resistor = db.BuiltinEntryAt(35);
  ASSERT_EQ(resistor.pins.size(), 2u);
  const TCSchematicPinData& added = resistor.pins[1];
  ASSERT_EQ(added.parts.size(), 5u);
  EXPECT_EQ(added.parts[1].text, "2") << "the lowest number the entry does not use";
  EXPECT_EQ(added.parts[2].text, "?V");
  EXPECT_EQ(added.parts[3].text, "?A");
  // The builder's (16, 0) doubled once. A pin added during the build must be scaled like the
  // others although its entry came from a table, whose values are not scaled.
  EXPECT_EQ(added.firstPoint, (Point{32, 0})) << "placed and scaled as the builder's own";
  EXPECT_EQ(added.objectKind, 6);
  const TCSchematicObjectData& ground = db.BuiltinEntryAt(22);
  ASSERT_EQ(ground.pins.size(), 1u);
  // With no pin left in the entry, the lowest free number is 1.
  EXPECT_EQ(ground.pins[0].parts[1].text, "1");
  EXPECT_EQ(Warnings(), 2);
  int naming35 = 0, naming22 = 0;
  // A total of two could also be one entry reported twice, so the lines are counted by entry. The
  // space after the number keeps "entry 35 " from matching a longer one such as 350.
  for (const auto& line : ui_.logLines) {
    if (line.title != "Warning") continue;
    naming35 += line.text.find("entry 35 ") != std::string::npos;
    naming22 += line.text.find("entry 22 ") != std::string::npos;
  }
  EXPECT_EQ(naming35, 1);
  EXPECT_EQ(naming22, 1);
}

// A DC source stored as the default carries its source record into the
// table; the lamp and motor are subcircuits and must not take it along.
TEST_F(SavedTableTest, TheMotorAndLampDropTheSourceRecordTheDcSourceKeeps) {
  TCVelmoranthDataBase db;
  // Stops short of the drawings, so that the source record is in place before BuildDrawings makes
  // the motor and lamp entries from entry 23. Set afterwards, it could not show whether they drop
  // it.
  DefineAndName(db);
  auto record = std::make_unique<TCGeneratorData>();
  record->sourceKind = TCGeneratorData::kDCVoltage;
  db.BuiltinEntryAt(23).sourceData = std::move(record);
  builtin::BuildDrawings(db);
  EXPECT_NE(db.BuiltinEntryAt(23).sourceData, nullptr);
  for (int copy : {165, 166, 167}) EXPECT_EQ(db.BuiltinEntryAt(copy).sourceData, nullptr) << copy;
  EXPECT_EQ(db.BuiltinEntryAt(167).LabelAt(2).text, "CCFL");
  EXPECT_EQ(db.BuiltinEntryAt(165).LabelAt(2).text, "Moter_XN");
}

// Marks of a table loaded earlier must not outlive new definitions: an
// entry defined afresh is in half units and is scaled whole.
TEST_F(SavedTableTest, DefinitionsAfterALoadForgetWhichEntriesTheTableGave) {
  TCVelmoranthDataBase fresh;
  DefineAndBuild(fresh);
  TCVelmoranthDataBase reused;
  // Marks each entry as if a table had supplied it. If the marks outlasted the new definitions,
  // entry 17 would be taken for page units and stay 32 wide instead of 64.
  reused.builtinEntriesFromTable.assign(reused.builtinTable.size(), true);
  DefineAndBuild(reused);
  for (int entry : {0, 7, 13, 17, 69, 112, 134, 182, 35, 168}) {
    EXPECT_EQ(reused.BuiltinEntryAt(entry).width, fresh.BuiltinEntryAt(entry).width) << entry;
    EXPECT_EQ(reused.BuiltinEntryAt(entry).height, fresh.BuiltinEntryAt(entry).height) << entry;
    ASSERT_EQ(reused.BuiltinEntryAt(entry).pins.size(), fresh.BuiltinEntryAt(entry).pins.size()) << entry;
    for (size_t p = 0; p < fresh.BuiltinEntryAt(entry).pins.size(); ++p) {
      EXPECT_EQ(reused.BuiltinEntryAt(entry).pins[p].firstPoint, fresh.BuiltinEntryAt(entry).pins[p].firstPoint)
          << entry << " pin " << p;
    }
  }
}

TEST_F(SavedTableTest, ProbeLabelsOfFiveLabelPinsSitOnTheirPin) {
  TCVelmoranthDataBase db;
  DefineAndName(db);
  TCSchematicPinData& resistorPin = db.BuiltinEntryAt(35).pins[0];
  // Parts 2 and 3 are the probe labels that the build puts back to (0, 0). Part 0 is moved as a
  // control: it must stay at (4, 4), neither reset nor doubled to (8, 8).
  resistorPin.PartAt(2).firstPoint = {5, 5};
  resistorPin.PartAt(3).firstPoint = {6, 6};
  resistorPin.PartAt(0).firstPoint = {4, 4};
  // A pin with four parts instead of five. Its part 2 has the same index as a probe label but must
  // keep (7, 7), so the reset depends on the number of parts.
  TCSchematicPinData odd;
  odd.parts.resize(4);
  odd.parts[2].firstPoint = {7, 7};
  db.BuiltinEntryAt(0).pins.push_back(odd);
  builtin::BuildDrawings(db);
  const TCSchematicPinData& reset = db.BuiltinEntryAt(35).pins[0];
  EXPECT_EQ(reset.PartAt(2).firstPoint, (Point{0, 0}));
  EXPECT_EQ(reset.PartAt(3).firstPoint, (Point{0, 0}));
  EXPECT_EQ(reset.PartAt(0).firstPoint, (Point{4, 4})) << "only the probes, never scaled";
  EXPECT_EQ(db.BuiltinEntryAt(0).pins.back().parts[2].firstPoint, (Point{7, 7}));
}

TEST_F(SavedTableTest, TheEditorArcEntryTakesTheArcAsGiven) {
  TCVelmoranthDataBase db;
  Start(db);
  TCLineData arc = TCLineData::Arc({3, 4}, 7, 0, 90);
  // Fills the arc's points before it is handed over; their number is compared with that of the
  // stored line below.
  arc.Rasterise();
  EXPECT_TRUE(builtin::SetEditorLineEntry(db, arc));
  const TCSchematicObjectData& entry = db.BuiltinEntryAt(154);
  EXPECT_EQ(entry.objectKind, 154);
  // Twice the radius of 7. Doubling, as the build does at a start, would make the width 28 and the
  // radius 14.
  EXPECT_EQ(entry.width, 14);
  EXPECT_EQ(entry.height, 14);
  EXPECT_EQ(entry.drawingOffset, (Point{-7, -3}));
  EXPECT_EQ(entry.vectorSymbol, 1);
  ASSERT_EQ(entry.symbol.lines.size(), 1u);
  EXPECT_EQ(entry.symbol.lines[0].points.size(), arc.points.size());
  EXPECT_EQ(entry.symbol.lines[0].radius, 7) << "not scaled after start-up";
}

}  // namespace
}  // namespace vel::testing
