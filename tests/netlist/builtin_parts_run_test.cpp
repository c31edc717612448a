// Every built-in entry placed alone as the editor places it, on a library
// object started from the shipped data folder: pin 0 driven from 1 V
// through 1k, every other pin to ground through 1k, an operating point in
// the program's engine. Electrical parts run as placed (those no builder
// draws with the pins of their shipped symbols); parts whose default model
// is a placeholder stop in the netlister and say what to choose; blocks
// place with their pins and stop when their schematic is missing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "document/placement_command_table.h"
#include "foundation/ascii_text.h"
#include "foundation/file_helpers.h"
#include "libraries/component_data_base_data.h"
#include "netlist/library_block.h"
#include "tests/netlist/builtin_parts_fixture.h"

namespace vel::testing {
namespace {

class BuiltinPartsRunTest : public BuiltinPartsFixture {};

// Objects that stand on a page without being electrical parts: the box
// cursor, the graph, symbol-editor pins and curves, wires, dots, texts,
// markers, connectors, the ground and the title block.
const std::set<int> kAnnotationEntries = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                          12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 168};
// Blocks drawn from a schematic of their own.
constexpr int kFirstBlockEntry = 119;
constexpr int kLastBlockEntry = 137;
// Entries whose default model names no real part: the user chooses one.
// They are the valves of more than one system; the valve library offers
// models with their pins.
const std::set<int> kPlaceholderEntries = {149, 150, 157, 158, 163, 164, 171};
// Entries that no drawing builder draws and that the shipped symbol files
// shape at start-up, with the pins each places with.
const std::vector<std::pair<int, size_t>> kSymbolFileEntries = {
    {69, 7},  {70, 8},  {71, 14}, {80, 2},   {112, 4},  {113, 4},  {114, 3},
    {115, 3}, {182, 3}, {134, 17}, {135, 18}, {136, 19}, {137, 20}};
// Entries that cannot be placed: the library placement's own entry, the
// power connector, the catch-all of unknown model types (no drawing, no
// pins) and the symbol editor's arc holder.
const std::set<int> kUnplacedEntries = {0, 17, 117, 154};
// Drawn entries without pins or model, kept off the menus: the counter
// (its command is never enabled) and the symbol editor's half circle.
const std::set<int> kOffMenuEntries = {108, 138};

bool IsBlock(int entry) { return entry >= kFirstBlockEntry && entry <= kLastBlockEntry; }

// The electrical entries: everything the lists above do not name.
bool IsElectrical(int entry) {
  return !kAnnotationEntries.count(entry) && !kPlaceholderEntries.count(entry) &&
         !kUnplacedEntries.count(entry) && !kOffMenuEntries.count(entry) && !IsBlock(entry);
}

// The netlister takes a page object for a part by its kind: 0 or from the
// first source on, the title block aside.
TEST_F(BuiltinPartsRunTest, AnnotationEntriesAreNoPartsOfTheNetlist) {
  for (int entry : kAnnotationEntries) {
    const int16_t kind = GetVelmoranthDataBase().BuiltinEntryAt(entry).objectKind;
    EXPECT_TRUE(kind != 0 && (kind < 23 || kind == TCSchematicObjectData::kTitleBlockObject))
        << "entry " << entry << " has the object kind " << kind;
  }
}

TEST_F(BuiltinPartsRunTest, PlaceholderEntriesAskForAModelBeforeTheRun) {
  for (int entry : kPlaceholderEntries) {
    SCOPED_TRACE(::testing::Message() << "entry " << entry);
    const TCSchematicObject* part = PlaceAndWire(entry);
    ASSERT_NE(part, nullptr) << "placed";
    EXPECT_FALSE(Netlist()) << Log();
    const std::string designator = part->record.LabelAt(3).text;
    const std::vector<std::string>& messages = netlist_.Messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [&](const std::string& message) {
      return message.rfind("Netlist error: Part " + designator + " ", 0) == 0 &&
             message.find("\"Select Model\"") != std::string::npos;
    })) << ::testing::PrintToString(messages);
  }
}

// "Select Model" offers the valve library's models; each with the part's
// pins takes the part's place in a run, as the user's choice would.
TEST_F(BuiltinPartsRunTest, PlaceholderEntriesRunWithEachLibraryModelOfTheirPins) {
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  for (int entry : kPlaceholderEntries) {
    SCOPED_TRACE(::testing::Message() << "entry " << entry);
    page_.ClearObjects();
    const TCSchematicObject* placed = PlaceEntry(entry);
    ASSERT_NE(placed, nullptr);
    // Placing again below clears the page: the first placement's names are copied.
    const TCDataBaseIdInfo asked = placed->record.model.identity;
    const int library = db.FindModelLibrary(asked.folder + asked.fileName);
    ASSERT_GE(library, 0) << asked.folder << asked.fileName;
    const size_t pins = placed->record.pins.size();
    int offered = 0;
    const TCSpiceParametersList& models = db.ModelLibrary(library)->models;
    for (size_t m = 0; m < models.entries.size(); ++m) {
      std::vector<std::string> names;
      if (models.entries[m].identity.kind != TCDataBaseIdInfo::kSubcircuit) continue;
      models.entries[m].GetSubcktPins(names);
      if (names.size() != pins) continue;
      ++offered;
      SCOPED_TRACE(models.entries[m].identity.name);
      TCSchematicObject* part = PlaceAndWire(entry);
      ASSERT_NE(part, nullptr);
      TCComponentDataBaseData selection;
      selection.modelLibraryIndex = library;
      selection.modelIndex = int32_t(m);
      selection.modelLibraryFile = asked.fileName;
      selection.modelLibraryFolder = asked.folder;
      ASSERT_TRUE(db.IsSelectedModelKind(selection, part->record.modelKind));
      ASSERT_TRUE(db.ApplySelectedModel(selection, part->record));
      ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
      const RawFile raw = RunXspiceOnCircuit();
      EXPECT_TRUE(raw.error.empty() && !raw.plots.empty()) << raw.error << "\n" << Log();
    }
    EXPECT_GT(offered, 0) << pins << " pins";
  }
}

// The two-input amplifier runs its library subcircuit: between its supplies
// the output is the sum of the two input differences, through its 50 ohm
// output resistance into the 1k load.
TEST_F(BuiltinPartsRunTest, TheTwoInputAmplifierSumsItsInputDifferences) {
  std::vector<PinDrive> drives(7);
  drives[0].source = "DC 1";
  drives[2].source = "DC 0.5";
  drives[3].source = "DC 2";
  drives[5].source = "DC 15";
  drives[6].source = "DC -15";
  ASSERT_NE(PlaceAndWire(85, drives), nullptr);
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  const RawFile raw = RunXspiceOnCircuit();
  ASSERT_TRUE(raw.error.empty()) << raw.error << "\n" << Log();
  const RawPlot* op = raw.Find("Operating");
  ASSERT_NE(op, nullptr);
  for (const char* node : {"p0", "p1", "p2", "p3", "p4"}) ASSERT_GE(op->Index(node), 0) << node;
  const double sum = op->Real("p0", 0) - op->Real("p1", 0) + op->Real("p2", 0) - op->Real("p3", 0);
  EXPECT_LT(sum, -0.4) << "the second difference is negative and the larger";
  EXPECT_NEAR(op->Real("p4", 0), sum * 1000.0 / 1050.0, 1e-6) << Log();
}

// The undrawn entries take their drawing and pins from the shipped symbol
// files; no enabled command offers the entries that cannot be placed or
// have no pins.
TEST_F(BuiltinPartsRunTest, UndrawnEntriesPlaceWithThePinsOfTheirSymbolFiles) {
  for (const auto& [entry, pins] : kSymbolFileEntries) {
    SCOPED_TRACE(::testing::Message() << "entry " << entry);
    const TCSchematicObject* part = PlaceAndWire(entry);
    ASSERT_NE(part, nullptr) << "placed";
    EXPECT_EQ(part->record.pins.size(), pins);
    EXPECT_EQ(part->objectKind, entry);
    EXPECT_FALSE(part->record.symbol.lines.empty());
  }
  std::set<int> offered = kUnplacedEntries;
  offered.insert(kOffMenuEntries.begin(), kOffMenuEntries.end());
  for (int entry : offered) {
    page_.ClearObjects();
    const TCSchematicObject* part = PlaceEntry(entry);
    if (kUnplacedEntries.count(entry)) {
      EXPECT_EQ(part, nullptr) << "entry " << entry;
    } else {
      ASSERT_NE(part, nullptr) << "entry " << entry;
      EXPECT_TRUE(part->record.pins.empty()) << "entry " << entry;
    }
    for (const PlacementCommand& command : PlacementCommands()) {
      if (command.kind == entry && entry != 0) {
        EXPECT_FALSE(PlacementCommandEnabled(command.id)) << "entry " << entry << " command " << command.id;
      }
    }
  }
}

// Every block places with its pins and names its shipped schematic; one
// whose schematic is gone is refused before the run, saying which.
TEST_F(BuiltinPartsRunTest, BlocksPlaceWithTheirPinsAndFindTheirSchematics) {
  for (int entry = kFirstBlockEntry; entry <= kLastBlockEntry; ++entry) {
    SCOPED_TRACE(::testing::Message() << "entry " << entry);
    const TCSchematicObject* part = PlaceAndWire(entry);
    ASSERT_NE(part, nullptr) << "placed";
    EXPECT_EQ(part->record.pins.size(), size_t(entry - kFirstBlockEntry + 2));
    const std::string schematic = part->record.symbol.schematicPath;
    EXPECT_EQ(schematic, GetDefaultFolder() + part->record.symbol.symbolName + ".qvs");
    EXPECT_TRUE(FileExists(schematic));
  }
  for (int entry : {kFirstBlockEntry, 128, kLastBlockEntry}) {
    const TCSchematicObject* part = PlaceAndWire(entry);
    ASSERT_NE(part, nullptr);
    const std::string schematic = part->record.symbol.schematicPath;
    ASSERT_TRUE(std::filesystem::remove(schematic));
    EXPECT_FALSE(Netlist());
    EXPECT_EQ(netlist_.Messages(),
              std::vector<std::string>{"Netlist error: Block " + part->record.LabelAt(3).text + " (" +
                                       part->record.symbol.symbolName + ") stands for the schematic " +
                                       schematic +
                                       ", which is missing: draw that schematic or choose another block"});
  }
}

// The start-up's load of the shipped data says nothing, and every model a
// placed part names is found in the library file its entry names.
TEST_F(BuiltinPartsRunTest, EveryNamedModelIsFoundInTheLibraryItsEntryNames) {
  EXPECT_TRUE(ui_.logLines.empty()) << ui_.logLines.front().title << ": " << ui_.logLines.front().text;
  EXPECT_TRUE(ui_.messages.empty());
  // Sources, plain passives, the controlled sources and the lossless line
  // are written by value and name no model; the functional library holds
  // the two current sources' models all the same.
  const auto byValue = [](int entry) {
    return IsSourceEntry(entry) || entry == 35 || entry == 37 || entry == 39 || entry == 59 || entry == 60 ||
           entry == 63 || entry == 112;
  };
  for (int entry = 0; entry < TCVelmoranthDataBase::kBuiltinEntryCount; ++entry) {
    if (!IsElectrical(entry) || byValue(entry)) continue;
    SCOPED_TRACE(::testing::Message() << "entry " << entry);
    page_.ClearObjects();
    const TCSchematicObject* part = PlaceEntry(entry);
    ASSERT_NE(part, nullptr);
    // A block that stands for no schematic names its library subcircuit
    // by its own name.
    TCSpiceParameters asked = part->record.model;
    if (IsLibrarySubcircuitBlock(part->record)) asked.identity.name = LibraryBlockModelName(part->record);
    const TCSpiceParameters* found = GetVelmoranthDataBase().FindModelParameters(asked);
    ASSERT_NE(found, nullptr) << asked.identity.name << " in " << asked.identity.fileName;
    EXPECT_EQ(found->identity.fileName, asked.identity.fileName);
    EXPECT_TRUE(EqualsNoCase(found->identity.name, asked.identity.name));
  }
}

TEST_F(BuiltinPartsRunTest, EveryElectricalEntryRunsAsPlaced) {
  for (int entry = 0; entry < TCVelmoranthDataBase::kBuiltinEntryCount; ++entry) {
    if (!IsElectrical(entry)) continue;
    SCOPED_TRACE(::testing::Message() << "entry " << entry << " "
                                      << GetVelmoranthDataBase().BuiltinEntryAt(entry).symbol.symbolName);
    TCSchematicObject* part = PlaceAndWire(entry);
    ASSERT_NE(part, nullptr) << "placed";
    const bool made = Netlist();
    EXPECT_TRUE(made) << ::testing::PrintToString(netlist_.Messages()) << "\npins " << PinNames(*part);
    if (!made) continue;
    const RawFile raw = RunXspiceOnCircuit();
    EXPECT_TRUE(raw.error.empty() && !raw.plots.empty())
        << raw.error << "\npins " << PinNames(*part) << "\n" << Log() << ReadFileBytes(folder_.File("circuitModels.lib"));
  }
}

}  // namespace
}  // namespace vel::testing
