// The defined entries as the netlist writer will read them. The expected
// side is written from the SPICE element forms and the writer dispatch of
// the component SPICE text, not from the entry tables: the element letter
// a designator starts with, the nodes the element takes (a three-pin
// MOSFET gets its source again as bulk), the writer the component kind
// selects, and the labels that writer reads, on a copy whose labels were
// rebuilt as placement rebuilds them.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "schematic/schematic_object.h"
#include "tests/builtin/defined_table_fixture.h"

namespace vel::testing {
namespace {

// The writer of a component kind, as the component SPICE text dispatches.
std::string WriterOfKind(int kind) {
  if (kind >= 21 && kind <= 32) return "Source";
  switch (kind) {
    case 0: case 19: case 20: return "Subcircuit";
    case 1: return "Diode";
    case 2: return "Bipolar";
    case 3: return "Mosfet";
    case 4: return "Resistor";
    case 5: return "Capacitor";
    case 6: return "Inductor";
    case 7: case 14: return "ControlledSource";
    case 9: case 33: return "ValueLabel";
    case 17: return "IcResistor";
    case 38: return "IcCapacitor";
    case 39: case 40: return "Jfet";
    case 42: return "LosslessLine";
    case 45: return "Urc";
    default: return "Default";
  }
}

struct NetlistCase {
  int entry;
  char element;       // SPICE element letter
  size_t nodes;       // nodes of the element line
  const char* writer;
  size_t minLabels;   // the most labels the writer reads, plus one
  std::vector<std::pair<size_t, const char*>> namedLabels;  // labels read by name
};

class NetlistableEntriesTest : public DefinedTableTest {
 protected:
  NetlistableEntriesTest() { DefineAndName(db_); }
};

TEST_F(NetlistableEntriesTest, EntriesMeetTheElementFormsTheirWritersNeed) {
  const std::vector<NetlistCase> cases = {
      {23, 'V', 2, "Source", 3, {}},  {24, 'V', 2, "Source", 3, {}},
      {25, 'V', 2, "Source", 3, {}},  {26, 'V', 2, "Source", 3, {}},
      {27, 'V', 2, "Source", 3, {}},  {28, 'V', 2, "Source", 3, {}},
      {29, 'I', 2, "Source", 3, {}},  {30, 'I', 2, "Source", 3, {}},
      {31, 'I', 2, "Source", 3, {}},  {32, 'I', 2, "Source", 3, {}},
      {33, 'I', 2, "Source", 3, {}},  {34, 'I', 2, "Source", 3, {}},
      {35, 'R', 2, "Resistor", 4, {{7, "TC1"}, {8, "TC2"}}},
      {36, 'R', 2, "IcResistor", 10, {{5, "W"}, {6, "L"}}},
      {37, 'C', 2, "Capacitor", 4, {{7, "IC"}, {8, "TC1"}, {9, "TC2"}}},
      {38, 'C', 2, "IcCapacitor", 11, {{5, "W"}, {6, "L"}}},
      {39, 'L', 2, "Inductor", 4, {{5, "IC"}, {7, "TC1"}, {8, "TC2"}}},
      {40, 'D', 2, "Diode", 6, {{4, "M"}, {5, "BV"}}},
      {41, 'D', 2, "Diode", 6, {{4, "M"}, {5, "BV"}}},
      {42, 'D', 2, "Diode", 6, {{4, "M"}, {5, "BV"}}},
      {43, 'Q', 3, "Bipolar", 9, {{4, "M"}}},
      {44, 'Q', 3, "Bipolar", 9, {{4, "M"}}},
      {47, 'M', 4, "Mosfet", 11, {{4, "W"}, {5, "L"}, {6, "M"}}},
      {48, 'M', 4, "Mosfet", 11, {{4, "W"}, {5, "L"}, {6, "M"}}},
      {51, 'J', 3, "Jfet", 11, {{6, "M"}}},
      {52, 'J', 3, "Jfet", 11, {{6, "M"}}},
      {55, 'Z', 3, "Jfet", 11, {{6, "M"}}},
      {56, 'Z', 3, "Jfet", 11, {{6, "M"}}},
      {81, 'A', 3, "Default", 4, {}},
      {84, 'A', 2, "ValueLabel", 3, {}},
      {89, 'X', 2, "Subcircuit", 4, {}},
      {116, 'X', 2, "Subcircuit", 4, {}},
      {151, 'X', 2, "Subcircuit", 4, {}},
      {152, 'X', 2, "Subcircuit", 4, {}},
      {153, 'X', 2, "Subcircuit", 4, {}},
      {155, 'X', 2, "Subcircuit", 4, {}},
      {45, 'Q', 4, "Bipolar", 9, {{4, "M"}}},
      {46, 'Q', 4, "Bipolar", 9, {{4, "M"}}},
      {49, 'M', 4, "Mosfet", 11, {{4, "W"}, {5, "L"}, {6, "M"}}},
      {50, 'M', 4, "Mosfet", 11, {{4, "W"}, {5, "L"}, {6, "M"}}},
      {59, 'E', 4, "ControlledSource", 4, {}},
      {61, 'G', 4, "ControlledSource", 4, {}},
      {64, 'O', 4, "ValueLabel", 4, {}},
      {65, 'S', 4, "Default", 4, {}},
      {67, 'X', 4, "Default", 4, {{4, "K"}, {5, "L1"}, {6, "L2"}}},
      {68, 'X', 5, "Subcircuit", 4, {}},
      {72, 'X', 3, "Subcircuit", 4, {}},
      {73, 'X', 3, "Subcircuit", 4, {}},  {74, 'X', 3, "Subcircuit", 4, {}},
      {75, 'X', 3, "Subcircuit", 4, {}},  {76, 'X', 3, "Subcircuit", 4, {}},
      {77, 'X', 3, "Subcircuit", 4, {}},  {78, 'X', 3, "Subcircuit", 4, {}},
      {79, 'X', 2, "Subcircuit", 4, {}},  {82, 'X', 2, "Subcircuit", 4, {}},
      {83, 'X', 2, "Subcircuit", 4, {}},  {86, 'X', 4, "Subcircuit", 4, {}},
      {87, 'X', 3, "Subcircuit", 4, {}},  {88, 'X', 7, "Subcircuit", 4, {}},
      {90, 'X', 4, "Subcircuit", 4, {}},  {91, 'X', 4, "Subcircuit", 4, {}},
      {92, 'X', 3, "Subcircuit", 4, {}},  {93, 'X', 3, "Subcircuit", 4, {}},
      {94, 'X', 3, "Subcircuit", 4, {}},  {95, 'X', 3, "Subcircuit", 4, {}},
      {96, 'X', 3, "Subcircuit", 4, {}},  {97, 'X', 3, "Subcircuit", 4, {}},
      {98, 'X', 5, "Subcircuit", 4, {}},  {99, 'X', 5, "Subcircuit", 4, {}},
      {100, 'X', 5, "Subcircuit", 4, {}}, {101, 'X', 5, "Subcircuit", 4, {}},
      {102, 'X', 5, "Subcircuit", 4, {}}, {103, 'X', 5, "Subcircuit", 4, {}},
      {104, 'X', 4, "Subcircuit", 4, {}}, {105, 'X', 4, "Subcircuit", 4, {}},
      {106, 'X', 8, "Subcircuit", 4, {}}, {107, 'X', 9, "Subcircuit", 4, {}},
      {109, 'X', 3, "Subcircuit", 4, {}}, {110, 'X', 5, "Subcircuit", 4, {}},
      {111, 'X', 4, "Subcircuit", 4, {}}, {118, 'X', 5, "Subcircuit", 4, {}},
      {139, 'X', 4, "Default", 4, {{4, "K"}}}, {140, 'X', 4, "Default", 4, {{4, "K"}}},
      {141, 'X', 4, "Default", 4, {{4, "K"}}}, {142, 'X', 6, "Default", 4, {{4, "K"}}},
      {143, 'X', 6, "Default", 4, {{4, "K"}}}, {144, 'X', 6, "Default", 4, {{4, "K"}}},
      {145, 'X', 6, "Default", 4, {{4, "K"}}}, {146, 'X', 6, "Default", 4, {{4, "K"}}},
      {147, 'X', 4, "Default", 4, {{4, "K"}}},
      {148, 'X', 2, "Subcircuit", 4, {}}, {149, 'X', 3, "Subcircuit", 4, {}},
      {150, 'X', 4, "Subcircuit", 4, {}},
  };
  for (const NetlistCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "entry " << c.entry);
    const TCSchematicObjectData& entry = db_.BuiltinEntryAt(c.entry);
    const std::string letter = db_.DeviceLetter(c.entry);
    ASSERT_FALSE(letter.empty());
    EXPECT_EQ(letter[0], c.element) << "designators are the letter and a number";
    const bool threePinMosfet = c.element == 'M' && entry.pins.size() == 3;
    EXPECT_EQ(entry.pins.size() + (threePinMosfet ? 1 : 0), c.nodes) << "nodes of the element";
    EXPECT_EQ(WriterOfKind(entry.componentKind), c.writer);

    TCSchematicObject placed;
    placed.record = entry;
    placed.RebuildLabels();
    const TCSchematicObjectData& record = placed.record;
    EXPECT_GE(record.LabelCount(), c.minLabels) << "labels the writer reads";
    for (const auto& [index, name] : c.namedLabels) {
      ASSERT_LT(index, record.LabelCount());
      EXPECT_EQ(record.LabelAt(index).name, name) << "label " << index;
    }
  }
}

TEST_F(NetlistableEntriesTest, PlainPassivesKeepTheirValuesThroughALabelRebuild) {
  const struct {
    int entry;
    const char* value;
  } cases[] = {{35, "1k"}, {37, "1n"}, {39, "1u"}};
  for (const auto& c : cases) {
    TCSchematicObject placed;
    placed.record = db_.BuiltinEntryAt(c.entry);
    placed.RebuildLabels();
    EXPECT_EQ(placed.record.LabelAt(2).text, c.value) << c.entry;
    EXPECT_EQ(placed.record.model.hasValues, 0) << c.entry << " is written by value";
  }
}

// The linear controlled sources are written by their gain, which the label
// rebuild of placement must not replace with the model name.
TEST_F(NetlistableEntriesTest, ControlledSourcesKeepTheirGainThroughALabelRebuild) {
  for (int entry : {59, 61}) {
    TCSchematicObject placed;
    placed.record = db_.BuiltinEntryAt(entry);
    placed.RebuildLabels();
    EXPECT_EQ(placed.record.LabelAt(2).text, "1") << entry;
    EXPECT_EQ(placed.record.model.hasValues, 0) << entry << " has no model statement";
  }
}

// Entries whose element lines ngspice cannot take as the netlister writes
// them; the engine adapter has to deal with them. Their designators and
// pins stay as they are: saved schematics and the netlister rely on them.
// Each row states the fact that keeps the entry out.
TEST_F(NetlistableEntriesTest, EntriesLeftOutForTheEngineAdapterKeepTheirValues) {
  const struct {
    int entry;
    const char* letter;
    size_t pins;
    size_t engineNodes;  // nodes ngspice reads for the element the letter names
    const char* reason;
  } cases[] = {
      {53, "JN", 4, 3, "four nodes on a three-node JFET"},
      {54, "JP", 4, 3, "four nodes on a three-node JFET"},
      {57, "Z", 4, 3, "four nodes on a three-node MESFET"},
      {58, "Z", 4, 3, "four nodes on a three-node MESFET"},
      {60, "H", 4, 2, "a current-controlled source names its controlling source, not two nodes"},
      {62, "F", 4, 2, "a current-controlled source names its controlling source, not two nodes"},
      {66, "CS", 4, 2, "designators CS1... are read as capacitors"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "entry " << c.entry << ": " << c.reason);
    EXPECT_EQ(db_.DeviceLetter(c.entry), c.letter);
    EXPECT_EQ(db_.BuiltinEntryAt(c.entry).pins.size(), c.pins);
    EXPECT_NE(db_.BuiltinEntryAt(c.entry).pins.size(), c.engineNodes);
  }
}

}  // namespace
}  // namespace vel::testing
