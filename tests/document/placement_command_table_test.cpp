// The placement commands the menus are built from: every row's id, text,
// submenu and entry, checked against the list below written out by hand
// from the program's menu, and the rows that differ from a plain pattern.

#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "document/placement_command_table.h"

namespace vel {
namespace {

// The table has 148 rows but 147 distinct ids, because 32911 has two rows. A new command changes
// the total here, and reusing an id by mistake raises that id's count to 2 and fails with the id
// in the message.
TEST(PlacementCommandTableTest, HoldsEveryCommandOnceExceptTheDoubledTestPoint) {
  std::map<int32_t, int> seen;
  for (const PlacementCommand& c : PlacementCommands()) ++seen[c.id];
  EXPECT_EQ(PlacementCommands().size(), 148u);
  // This loop visits just the ids it has seen, so it can't notice that 32911 is gone altogether;
  // the test of the doubled test point asserts its two rows.
  for (const auto& [id, count] : seen) EXPECT_EQ(count, id == 32911 ? 2 : 1) << id;
}

TEST(PlacementCommandTableTest, RowsPlaceTheirEntries) {
  struct Row {
    int32_t id;
    const char* text;
    PlacementMenu menu;
    int32_t kind;
    int32_t subtype;
  };
  using M = PlacementMenu;
  // Each row gives id, text, submenu, kind and subtype, with texts kept exactly as the table
  // spells them, odd spacing and spelling included.
  const Row rows[] = {
      {32898, "Component &Library...", M::kComponents, 0, 0},
      {32845, "&Resistor", M::kComponents, 35, 0},
      {32846, "&Capacitor", M::kComponents, 37, 0},
      {32929, "&Ground", M::kComponents, 22, 0},
      {32985, "DC Voltage Source", M::kGenerators, 23, 23},
      {32996, "Single Frequency F.M. Current Source", M::kGenerators, 34, 34},
      {32875, "&Place Text...", M::kComponents, 15, -1},
      {33091, "Place New &Graph", M::kComponents, 2, -1},
      {33356, "Tube Triode Cathode-Heater", M::kMoreTubes, 169, 0},
      // The diode has its own entry; the triode's would place the wrong part.
      {33357, "Tube Diode Cathode-Heater", M::kMoreTubes, 170, 0},
      {33358, "Tube Dual Diode Cathode-Heater", M::kMoreTubes, 171, 0},
      {33006, "PGASFET  4 Terminal", M::kMoreTransistors, 58, 0},
      {32901, "Single Transformer", M::kMoreTransformers, 67, 0},
      {33337, "Inductor Cored", M::kMoreTransformers, 155, 0},
      {32833, "&NPN Transistor", M::kTransistors, 43, 0},
      {32935, "2 Pin Component", M::kGeneric, 119, 0},
      {33124, "&NAND", M::kDigitalAnalog, 98, 0},
      {33172, "Inverter", M::kDigitalMixed, 79, 0},
      {32915, "Magnitude (dB)", M::kTestPoints, 16, 1},
      {32914, "Phase", M::kTestPoints, 16, 5},
      {32916, "Magnitude(DB) and Phase(Deg)", M::kTestPoints, 16, 5},
      {32910, "Magnitude", M::kTestPoints, 16, 4},
      {32917, "Current Magnitude (dB)", M::kNone, 16, 6},
      {32961, "Solder Blob", M::kNone, 14, 0},
      {33148, "Generc Low Dropout Regulator", M::kNone, 118, 0},
  };
  for (const Row& row : rows) {
    // The lookup gives null for an id with no row, so the assert has to stop the test before the
    // fields are read.
    const PlacementCommand* c = FindPlacementCommand(row.id);
    ASSERT_NE(c, nullptr) << row.id;
    EXPECT_STREQ(c->text, row.text) << row.id;
    EXPECT_EQ(c->menu, row.menu) << row.id;
    EXPECT_EQ(c->kind, row.kind) << row.id;
    EXPECT_EQ(c->subtype, row.subtype) << row.id;
  }
  EXPECT_EQ(FindPlacementCommand(32851), nullptr) << "the wire command places nothing";
}

TEST(PlacementCommandTableTest, SubtypesFollowTheKindOfEntry) {
  for (const PlacementCommand& c : PlacementCommands()) {
    // Kinds 23 to 34 are the generators, both ends included: 32985 is the pair 23 and 23, 32996
    // the pair 34 and 34.
    if (c.kind >= 23 && c.kind <= 34) {
      EXPECT_EQ(c.subtype, c.kind) << c.id << ": a generator's subtype is its kind";
    } else if (c.kind == 16) {
      // Rows of kind 16 differ by subtype, but a subtype isn't unique to a row: 32914 and 32916
      // both have 5.
      EXPECT_TRUE(std::set<int32_t>({1, 4, 5, 6}).count(c.subtype)) << c.id;
    } else if (c.kind == 15 || c.kind == 2) {
      // Kinds 15 and 2 hold -1 where the remaining kinds hold 0, so code reading a subtype must
      // accept a negative value.
      EXPECT_EQ(c.subtype, -1) << c.id;
    } else {
      EXPECT_EQ(c.subtype, 0) << c.id;
    }
  }
}

TEST(PlacementCommandTableTest, DoubledTestPointPlacesTheSameFromBothMenus) {
  std::vector<const PlacementCommand*> rows;
  for (const PlacementCommand& c : PlacementCommands()) {
    // The pointers are used after the loop ends, so PlacementCommands() has to hand out a lasting
    // table and not a temporary copy.
    if (c.id == 32911) rows.push_back(&c);
  }
  ASSERT_EQ(rows.size(), 2u);
  // The checks by index also fix the table order: the row of the components menu comes before the
  // one of the test points menu.
  EXPECT_STREQ(rows[0]->text, "Test Point");
  EXPECT_EQ(rows[0]->menu, PlacementMenu::kComponents);
  EXPECT_STREQ(rows[1]->text, "Magnitude and Phase(Deg)");
  EXPECT_EQ(rows[1]->menu, PlacementMenu::kTestPoints);
  EXPECT_EQ(rows[0]->kind, rows[1]->kind);
  EXPECT_EQ(rows[0]->subtype, rows[1]->subtype);
}

TEST(PlacementCommandTableTest, SubmenusNestUnderTheirParents) {
  using Path = std::vector<std::string_view>;
  EXPECT_EQ(PlacementMenuPath(PlacementMenu::kNone), Path{});
  EXPECT_EQ(PlacementMenuPath(PlacementMenu::kComponents), Path{"&Components"});
  EXPECT_EQ(PlacementMenuPath(PlacementMenu::kTransistors), (Path{"&Components", "Transistors"}));
  EXPECT_EQ(PlacementMenuPath(PlacementMenu::kMoreTubes),
            (Path{"&Components", "&More Components...", "Tubes/Valves"}));
  EXPECT_EQ(PlacementMenuPath(PlacementMenu::kMoreTransistors),
            (Path{"&Components", "&More Components...", "More Transistors"}));
  EXPECT_EQ(PlacementMenuPath(PlacementMenu::kGenerators), Path{"&Generators"});
  EXPECT_EQ(PlacementMenuPath(PlacementMenu::kTestPoints), Path{"&Test Points"});
  // This holds in both directions: a row with a submenu must have a path, and kNone must have
  // none. A new submenu used by a row but left without a path fails here.
  for (const PlacementCommand& c : PlacementCommands()) {
    EXPECT_EQ(PlacementMenuPath(c.menu).empty(), c.menu == PlacementMenu::kNone) << c.id;
  }
}

}  // namespace
}  // namespace vel
