// Every built-in entry placed alone as the editor places it, on a library
// object started from the shipped data folder: pin 0 driven from 1 V
// through 1k, every other pin to ground through 1k, an operating point in
// the program's engine. Electrical parts run as placed; parts whose
// default model is a placeholder stop in the netlister and say what to
// choose; blocks stop when their schematic is missing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "builtin/components/builtin_startup.h"
#include "document/headless_view.h"
#include "document/velmoranth_doc.h"
#include "foundation/data_folders.h"
#include "libraries/velmoranth_data_base.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/netlist/drawn_circuit_fixture.h"

namespace vel::testing {
namespace {

// Objects that stand on a page without being electrical parts: the box
// cursor, the graph, symbol-editor pins and curves, wires, dots, texts,
// markers, connectors, the ground and the title block.
const std::set<int> kAnnotationEntries = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                          12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 168};
// Blocks drawn from a schematic of their own.
constexpr int kFirstBlockEntry = 119;
constexpr int kLastBlockEntry = 137;
// Entries whose default model names no real part: the user chooses one.
const std::set<int> kPlaceholderEntries = {85,  149, 150, 157, 158, 163, 164,
                                           165, 166, 167, 171, 172, 173};
// Entries without a drawing of their own, which take their symbol from a
// symbol file (none ships yet), and the power connector and the two
// entries that are on no menu: none can be placed yet.
const std::set<int> kSymbolFileEntries = {0,   17,  69,  70,  71,  80,  108, 112, 113, 114,
                                          115, 117, 134, 135, 136, 137, 138, 154, 182};

bool IsSource(int entry) { return entry >= 23 && entry <= 34; }

// The shipped tree copied into a fresh data folder, as the first start-up
// copies it.
class ShippedData {
 public:
  ShippedData() {
    const vel::DataFolderFill fill =
        vel::FillMissingDataFiles(std::string(VEL_SOURCE_DIR) + "/data", target_.Path());
    EXPECT_TRUE(fill.ok());
  }

 private:
  TempFolder target_;
  ScopedDataFolders folders_{target_.Path().string() + "/", {}};
};

class BuiltinPartsRunTest : public DrawnCircuitFixture {
 protected:
  void SetUp() override {
    DrawnCircuitFixture::SetUp();
    TCVelmoranthDataBase& db = GetVelmoranthDataBase();
    savedModels_ = db.modelDataBase;
    builtin::StartLibraryObject(db, GetDataFolder(), folder_.File("setup.jdb"));
    // The run's netlist is made for a document, which gives its parts
    // their designators and its sources their texts.
    document_ = template_.MakeDocument();
    ASSERT_NE(document_, nullptr);
    setup_.Document = document_;
  }
  void TearDown() override {
    GetVelmoranthDataBase().modelDataBase = savedModels_;
    DrawnCircuitFixture::TearDown();
  }

  // Places the entry as the placement commands do; answers the part.
  TCSchematicObject* PlaceEntry(int entry) {
    if (!page_.InsertNewObject(1600, 600, entry, IsSource(entry) ? entry : 0, nullptr)) {
      return nullptr;
    }
    TCSchematicObject& part = page_.GetObjectAt(page_.GetObjectCount() - 1);
    const std::string designator = document_->MakeReferenceDesignator(part.record);
    part.record.LabelAt(3).text = designator;
    parts_[designator] = &part;
    return &part;
  }

  // A short wire from the point away from `from`, named.
  void NamedStub(Point end, Point from, const std::string& name) {
    Point step{end.x - from.x, end.y - from.y};
    if (std::abs(step.x) >= std::abs(step.y)) {
      step = {step.x >= 0 ? 32 : -32, 0};
    } else {
      step = {0, step.y >= 0 ? 32 : -32};
    }
    const Point far = end + step;
    Wire({end, far});
    stubs_.push_back({far, name});
  }

  // How the harness feeds one pin: through a resistor from a source of
  // that voltage (from ground at 0), or on the net of another pin.
  struct PinDrive {
    std::string source = "DC 0";
    std::string ohms = "1k";
    int joinPin = -1;
  };
  // Pin 0 from 1 V through 1k, every other pin to ground through 1k.
  static std::vector<PinDrive> DefaultDrives(size_t pins) {
    std::vector<PinDrive> drives(pins);
    if (pins > 0) drives[0].source = "DC 1";
    return drives;
  }

  // The stubs on every pin of the part and the harness that feeds them:
  // pin i on net "p<i>" (or on its joined pin's net).
  void WireHarness(TCSchematicObject& part, const std::vector<PinDrive>& drives) {
    const size_t pins = part.record.pins.size();
    Point centre{0, 0};
    for (size_t i = 0; i < pins; ++i) centre = centre + RectCentre(part.GetPinRect(i));
    if (pins > 0) centre = {centre.x / int32_t(pins), centre.y / int32_t(pins)};
    auto net = [&](size_t i) {
      const int join = i < drives.size() ? drives[i].joinPin : -1;
      return "p" + std::to_string(join >= 0 ? size_t(join) : i);
    };
    for (size_t i = 0; i < pins; ++i) {
      const Point end = RectCentre(part.GetPinRect(i));
      NamedStub(end, end == centre ? end - Point(0, 1) : centre, net(i));
    }
    for (size_t i = 0; i < pins && i < drives.size(); ++i) {
      if (drives[i].joinPin >= 0) continue;
      const std::string number = std::to_string(901 + i);
      const std::string r = "R" + number;
      const int32_t x = 300 + 160 * int32_t(i);
      Place(kResistorEntry, r, {x, 1400}, drives[i].ohms, 1);
      NamedStub(End(r, 0), End(r, 1), net(i));
      if (drives[i].source == "DC 0") {
        PlaceWithPinAt(kGroundEntry, "G" + number, 0, End(r, 1));
        continue;
      }
      // The source below its resistor, its lower end on ground.
      const std::string v = "V" + number;
      Place(kSourceEntry, v, {x, 1800}, drives[i].source);
      PlaceWithPinAt(kGroundEntry, "G" + number, 0, End(v, 1));
      NamedStub(End(r, 1), End(r, 0), "s" + std::to_string(i));
      NamedStub(End(v, 0), End(v, 1), "s" + std::to_string(i));
    }
    FinishDrawing();
    for (const auto& [at, name] : stubs_) NameNetAt(at, name);
  }

  // A fresh page with the entry placed and its harness wired.
  TCSchematicObject* PlaceAndWire(int entry, std::vector<PinDrive> drives = {}) {
    page_.ClearObjects();
    parts_.clear();
    stubs_.clear();
    TCSchematicObject* part = PlaceEntry(entry);
    if (part == nullptr) return nullptr;
    if (drives.empty()) drives = DefaultDrives(part->record.pins.size());
    WireHarness(*part, drives);
    return part;
  }

  std::string Log() { return ReadFileBytes(folder_.File("circuit.cir")); }

  // The part's pins by name, for the messages.
  static std::string PinNames(const TCSchematicObject& part) {
    std::string names;
    for (const TCSchematicPinData& pin : part.record.pins) {
      names += (pin.parts.empty() ? std::string("?") : pin.parts[0].text) + " ";
    }
    return names;
  }

  ShippedData data_;
  TCModelDataBase savedModels_;
  HeadlessSchematicTemplate template_;
  TCVelmoranthDoc* document_ = nullptr;
  std::vector<std::pair<Point, std::string>> stubs_;
};

bool IsBlock(int entry) { return entry >= kFirstBlockEntry && entry <= kLastBlockEntry; }

// The electrical entries: everything the lists above do not name.
bool IsElectrical(int entry) {
  return !kAnnotationEntries.count(entry) && !kPlaceholderEntries.count(entry) &&
         !kSymbolFileEntries.count(entry) && !IsBlock(entry);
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

// Blocks are netlisted from their schematics; none ships, and the
// netlister says so before the engine would find an unknown subcircuit.
TEST_F(BuiltinPartsRunTest, ABlockWithoutItsSchematicSaysWhichIsMissing) {
  for (int entry = kFirstBlockEntry; entry <= kLastBlockEntry; ++entry) {
    if (kSymbolFileEntries.count(entry)) continue;
    SCOPED_TRACE(::testing::Message() << "entry " << entry);
    const TCSchematicObject* part = PlaceAndWire(entry);
    ASSERT_NE(part, nullptr) << "placed";
    EXPECT_FALSE(Netlist());
    const std::string schematic = part->record.symbol.schematicPath;
    EXPECT_EQ(schematic, GetDefaultFolder() + part->record.symbol.symbolName + ".qvs");
    EXPECT_EQ(netlist_.Messages(),
              std::vector<std::string>{"Netlist error: Block " + part->record.LabelAt(3).text + " (" +
                                       part->record.symbol.symbolName + ") stands for the schematic " +
                                       schematic +
                                       ", which is missing: draw that schematic or choose another block"});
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
