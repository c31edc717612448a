// What the netlister refuses, and what it writes soundly, on input that
// would break a card or a file: net names the engine splits or reads as
// its ground, control characters in labels, paths with blanks or quotes,
// folders that cannot be written, another schematic's library under the
// control file's name, and records too short for their kind.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "foundation/scope_exit.h"
#include "foundation/spice_value.h"
#include "schematic/schematic_manager.h"
#include "tests/netlist/drawn_circuit_fixture.h"
#include "tests/support/ngspice_batch.h"
#include "tests/support/permission_checks.h"

namespace {

using vel::testing::DrawnCircuitFixture;
using vel::testing::ReadFileBytes;
using vel::testing::WriteFileBytes;

// A page connector: its pin's net label names its net.
constexpr int kPageConnectorEntry = 18;

class NetlistFaultsTest : public DrawnCircuitFixture {
 protected:
  bool AnyMessageHolds(const std::string& part) const {
    for (const std::string& message : netlist_.Messages()) {
      if (message.find(part) != std::string::npos) return true;
    }
    return false;
  }
  bool NoFilesWritten() const {
    return !std::filesystem::exists(folder_.File("circuit.cir")) &&
           !std::filesystem::exists(folder_.File("circuitModels.lib"));
  }
};

TEST_F(NetlistFaultsTest, NetNamesThatBreakACardOrMeanGroundAreRefused) {
  const std::vector<std::string> names = {"a b", "a\tb", "a;b", "a=b", "a(b", "a)b",
                                          "a,b", "GND", "gnd", "Gnd"};
  DrawDivider();
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    NameNetAt(End("V1", 0), name);
    EXPECT_FALSE(Netlist());
    EXPECT_TRUE(AnyMessageHolds("Netlist error: The net \"" + name + "\" on page"))
        << ::testing::PrintToString(netlist_.Messages());
    EXPECT_TRUE(AnyMessageHolds("rename the net"));
    EXPECT_TRUE(NoFilesWritten());
  }
  NameNetAt(End("V1", 0), "in");
  EXPECT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
}

TEST_F(NetlistFaultsTest, AControlCharacterInALabelIsRefusedNamingPartAndLabel) {
  DrawDivider();
  for (const char* value : {"1k\r\nV9 out 0 1", "1k\nR9 out 0 1", "1k\x01"}) {
    parts_.at("R1")->record.LabelAt(2).text = value;
    EXPECT_FALSE(Netlist());
    EXPECT_TRUE(AnyMessageHolds("Netlist error: Part R1: label 2 (Value) holds a line break"))
        << ::testing::PrintToString(netlist_.Messages());
    EXPECT_TRUE(NoFilesWritten());
  }
}

// A value the parsers cannot read would be written as 0 (a milliohm to
// the engine): the netlist stops and names the part and its text. Values
// that read as numbers give ngspice the divider's answer.
TEST_F(NetlistFaultsTest, AnUnreadableValueIsANetlistErrorNamingThePart) {
  DrawDivider();
  for (const char* value : {"1Mohm", "10uH", "0.5mil", "1,5", "", "3k3u"}) {
    SCOPED_TRACE(value);
    parts_.at("R2")->record.LabelAt(2).text = value;
    EXPECT_FALSE(Netlist());
    EXPECT_TRUE(AnyMessageHolds(std::string("Netlist error: Part R2 (Resistor) on page 0: the value \"") +
                                value + "\" is not a number with a scale letter"))
        << ::testing::PrintToString(netlist_.Messages());
    EXPECT_TRUE(NoFilesWritten());
  }
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  for (const char* value : {"3k", "3K", "3k0", "3000R", "3e3", " 3k "}) {
    SCOPED_TRACE(value);
    parts_.at("R2")->record.LabelAt(2).text = value;
    ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
    const vel::testing::RawFile raw = RunEngine();
    ASSERT_TRUE(raw.error.empty()) << raw.error;
    ASSERT_FALSE(raw.plots.empty());
    EXPECT_NEAR(raw.plots.front().Real("v(out)", 0), 7.5, 1e-9);
  }
}

// A current-controlled source F1 (gain 2) from "out" to ground, its
// controlling pins touching nothing. With V1 named as its controlling
// source, the line names V1: F1 draws 2 I(V1) out of "out", so
// (10 - v)/1k = v/3k - 2 (10 - v)/1k and v(out) = 9 V in ngspice (7.5 V
// were F1 to sense the open pins). Naming no source is a netlist error.
TEST_F(NetlistFaultsTest, ACurrentControlledSourceWithOpenControlPinsUsesTheNamedSource) {
  constexpr int kCurrentControlledEntry = 62;
  DrawDivider();
  TCSchematicObject& f1 = PlaceWithPinAt(kCurrentControlledEntry, "F1", 0, End("R2", 0), "2");
  ASSERT_EQ(f1.GetPinCount(), 4u);
  PlaceWithPinAt(vel::testing::kGroundEntry, "G2", 0, End("F1", 1));
  f1.record.LabelAt(4).text = "";
  EXPECT_FALSE(Netlist());
  EXPECT_TRUE(AnyMessageHolds("Netlist error: The controlling pins of F1 are not connected and it names no "
                              "controlling source"))
      << ::testing::PrintToString(netlist_.Messages());
  EXPECT_TRUE(NoFilesWritten());

  f1.record.LabelAt(4).text = "V1";
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  const std::string netlist = ReadFileBytes(folder_.File("circuit.cir"));
  EXPECT_NE(netlist.find("\r\nF1 out 0 V1 2"), std::string::npos) << netlist;
  EXPECT_TRUE(AnyMessageHolds("the current of V1 controls it"));
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  const vel::testing::RawFile raw = RunEngine();
  ASSERT_TRUE(raw.error.empty()) << raw.error << netlist;
  ASSERT_FALSE(raw.plots.empty());
  EXPECT_NEAR(raw.plots.front().Real("v(out)", 0), 9.0, 1e-6) << netlist;
}

TEST_F(NetlistFaultsTest, APartWithTooFewLabelsIsANetlistErrorNamingIt) {
  DrawDivider();
  ASSERT_TRUE(parts_.at("R2")->record.SetLabelCount(3));
  EXPECT_FALSE(Netlist());
  EXPECT_TRUE(AnyMessageHolds("Netlist error: Part without a designator (Resistor) on page")) << ::testing::PrintToString(netlist_.Messages());
  EXPECT_TRUE(NoFilesWritten());
}

TEST_F(NetlistFaultsTest, PathsAreQuotedAndAPathWithAQuoteIsRefused) {
  DrawDivider();
  std::filesystem::create_directory(folder_.File("my designs"));
  const std::string stem = folder_.File("my designs/circuit");
  setup_.SchematicPath = stem + ".qvs";
  setup_.NetlistFilePath = stem + ".cir";
  setup_.IncludeFiles = {stem + ".lib", stem + "Models.lib"};
  setup_.LibraryFiles = {folder_.File("my designs/parts.lib")};
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  const std::string cir = ReadFileBytes(stem + ".cir");
  EXPECT_NE(cir.find(".LIB \"" + folder_.File("my designs/parts.lib") + "\"\r\n"), std::string::npos);
  EXPECT_NE(cir.find(".INCLUDE \"" + stem + ".lib\"\r\n"), std::string::npos);
  EXPECT_NE(cir.find(".INCLUDE \"" + stem + "Models.lib\"\r\n"), std::string::npos);

  for (const std::string bad : {"a\"b.lib", "a\rb.lib", "a\nb.lib"}) {
    setup_.LibraryFiles = {folder_.File(bad)};
    EXPECT_FALSE(Netlist());
    EXPECT_TRUE(AnyMessageHolds("Netlist error: The path")) << ::testing::PrintToString(netlist_.Messages());
  }
}

TEST_F(NetlistFaultsTest, AFolderThatCannotBeWrittenFailsBothFiles) {
  DrawDivider();
  const std::string locked = folder_.File("locked");
  std::filesystem::create_directory(locked);
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_exec);
  vel::testing::PermissionsBindThisThread bind;
  if (!bind.Bound()) GTEST_SKIP() << "the folder's permissions cannot bind this thread";
  // The control file cannot be written: no netlist.
  setup_.IncludeFiles = {locked + "/circuit.lib", locked + "/circuitModels.lib"};
  EXPECT_FALSE(netlist_.CreateNetlist(Pages(), setup_, nullptr));
  EXPECT_TRUE(AnyMessageHolds("Unable to write")) << ::testing::PrintToString(netlist_.Messages());
  // The netlist itself cannot be saved.
  UseStem("circuit");
  setup_.NetlistFilePath = locked + "/circuit.cir";
  ASSERT_TRUE(netlist_.CreateNetlist(Pages(), setup_, nullptr));
  EXPECT_FALSE(netlist_.SaveNetlist());
  EXPECT_FALSE(std::filesystem::exists(locked + "/circuit.cir"));
  EXPECT_TRUE(AnyMessageHolds("Netlist error: Unable to write " + locked + "/circuit.cir"))
      << ::testing::PrintToString(netlist_.Messages());
}

TEST_F(NetlistFaultsTest, AnotherSchematicsLibraryUnderTheControlFilesNameIsLeftAlone) {
  DrawDivider();
  const std::string library = folder_.File("circuitModels.lib");
  const std::string foreign = "* parts of circuitModels.qvs\r\n.MODEL DX D(IS=1e-14)\r\n";
  WriteFileBytes(library, foreign);
  EXPECT_FALSE(Netlist());
  EXPECT_TRUE(AnyMessageHolds("Netlist error: The file " + library))
      << ::testing::PrintToString(netlist_.Messages());
  EXPECT_EQ(ReadFileBytes(library), foreign);
  // A control file the netlister wrote before is replaced.
  std::filesystem::remove(library);
  ASSERT_TRUE(Netlist());
  parts_.at("R1")->record.LabelAt(2).text = "2k";
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  EXPECT_NE(ReadFileBytes(folder_.File("circuit.cir")).find("R1 in out 2k"), std::string::npos);
}

TEST_F(NetlistFaultsTest, SelectedNodeVoltagesAreSavedWhenAllVoltagesIsOff) {
  DrawDivider();
  setup_.OutputSelect.OutputAllVoltages = 0;
  setup_.OutputSelect.OutputAllCurrents = 0;
  setup_.OutputSelect.Selected = {"V(out)", "R1[i]", "V(nowhere)", "R7[i]"};
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  const std::string cir = ReadFileBytes(folder_.File("circuit.cir"));
  EXPECT_NE(cir.find("\r\n.SAVE V(out) @R1[i] \r\n"), std::string::npos) << cir;
  EXPECT_EQ(cir.find(".SAVE all"), std::string::npos);
}

TEST_F(NetlistFaultsTest, SaveListsBreakAfterEightEntries) {
  DrawDivider();
  setup_.OutputSelect.OutputAllVoltages = 0;
  setup_.OutputSelect.OutputAllCurrents = 0;
  setup_.OutputSelect.Selected.assign(10, "R1[i]");
  ASSERT_TRUE(Netlist());
  const std::string cir = ReadFileBytes(folder_.File("circuit.cir"));
  std::string eight = ".SAVE ";
  for (int i = 0; i < 8; ++i) eight += "@R1[i] ";
  EXPECT_NE(cir.find("\r\n" + eight + "\r\n.SAVE @R1[i] @R1[i] \r\n"), std::string::npos) << cir;
}

// The node list of a part is kept by pin: an open pin leaves its place
// empty, so the third pin's node is the third pin's, not the third found.
TEST_F(NetlistFaultsTest, AMosfetWithAnOpenPinKeepsItsNodesByPin) {
  struct Case {
    size_t pins;
    bool gateOpen;
    const char* line;  // the MOSFET's line, "" for none
    bool made;
  };
  const std::vector<Case> cases = {
      // Three pins, the gate open: no line reads past the nodes found.
      {3, true, "", false},
      // Four pins, the gate and the bulk open: the bulk still takes the
      // source, the gate alone is reported.
      {4, true, "", false},
      // Three pins all wired: the source again as bulk.
      {3, false, "M1 d g s s ", true},
  };
  // A level 1 model under the part's name.
  vel::testing::SingleModelLibrary library("BSim3_3nmos_XN", {}, "NMOS");
  TCNetlistModelLookup* previous = InstallNetlistModelLookup(&library);
  const vel::ScopeExit restore([previous] { InstallNetlistModelLookup(previous); });
  // Open pins stay open.
  TCProgramOptions options;
  options.General.GroundFloatingAnalogInputs = 0;
  options.General.GroundFloatingAnalogOutputs = 0;
  netlist_.SetProgramOptions(options);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pins) + (c.gateOpen ? " gate open" : " wired"));
    page_.ClearObjects();
    parts_.clear();
    TCSchematicObjectData record = vel::testing::PlacedRecord(
        vel::testing::netlist_entries::kNmosEntry, "M1");
    record.pins.resize(c.pins);
    PlaceRecord(std::move(record), "M1", {160, 160});
    Place(vel::testing::kSourceEntry, "V1", {480, 160}, "DC 1");
    Place(vel::testing::kGroundEntry, "G1", {480, 480});
    Wire({End("M1", 0), End("M1", 0) + vel::Point(0, -64)});
    if (!c.gateOpen) Wire({End("M1", 1), End("M1", 1) + vel::Point(-64, 0)});
    Wire({End("M1", 2), End("M1", 2) + vel::Point(0, 64)});
    Wire({End("V1", 0), End("V1", 0) + vel::Point(0, -64)});
    Wire({End("V1", 1), End("G1", 0)});
    FinishDrawing();
    NameNetAt(End("M1", 0), "d");
    if (!c.gateOpen) NameNetAt(End("M1", 1), "g");
    NameNetAt(End("M1", 2), "s");
    NameNetAt(End("V1", 0), "vin");
    EXPECT_EQ(Netlist(), c.made) << ::testing::PrintToString(netlist_.Messages());
    const std::string cir = ReadFileBytes(folder_.File("circuit.cir"));
    if (c.made) {
      EXPECT_NE(cir.find(std::string("\r\n") + c.line), std::string::npos) << cir;
    } else {
      EXPECT_TRUE(AnyMessageHolds("Unconnected pin present"));
      EXPECT_TRUE(AnyMessageHolds("is not connected on device"));
      EXPECT_FALSE(AnyMessageHolds("Pin name " + parts_.at("M1")->GetPinLabelText(3, 0) +
                                   " is not connected"))
          << ::testing::PrintToString(netlist_.Messages());
    }
  }
}

// A floating pin is tied off by its electrical type (a flag of its first
// label) when the program's options ask it.
TEST_F(NetlistFaultsTest, AFloatingPinIsTiedOffByItsElectricalType) {
  struct Case {
    int type;
    int inputs, outputs, digital;
    const char* node;  // R3's second node, "" when the netlist fails
  };
  // Types as the symbols number them: 2 a digital input (tied to "null"),
  // 3 a digital output (never tied).
  const std::vector<Case> cases = {
      {0, 1, 0, 0, "_GMIN_NET0"}, {1, 0, 1, 0, "_GMIN_NET0"}, {2, 0, 0, 1, "null"},
      {0, 0, 1, 1, ""},           {1, 1, 0, 1, ""},           {2, 1, 1, 0, ""},
      {3, 1, 1, 1, ""},
  };
  DrawDivider();
  // R3 hangs from "out" with its other end in the air.
  Place(vel::testing::kResistorEntry, "R3", {640, 160}, "3k", 1);
  Wire({End("R3", 0), End("R3", 0) + vel::Point(0, -64)});
  FinishDrawing();
  NameNetAt(End("R3", 0), "out");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    parts_.at("R3")->record.pins[1].parts[0].flagB = uint8_t(c.type);
    TCProgramOptions options;
    options.General.GroundFloatingAnalogInputs = c.inputs;
    options.General.GroundFloatingAnalogOutputs = c.outputs;
    options.General.TieFloatingDigitalInputs = c.digital;
    netlist_.SetProgramOptions(options);
    const bool made = Netlist();
    EXPECT_EQ(made, *c.node != '\0') << ::testing::PrintToString(netlist_.Messages());
    if (!made) continue;
    const std::string cir = ReadFileBytes(folder_.File("circuit.cir"));
    EXPECT_NE(cir.find(std::string("\r\nR3 out ") + c.node + " 3k \r\n"), std::string::npos) << cir;
    // 1/GMIN with the default GMIN of 10p.
    EXPECT_EQ(cir.find("R_GMIN_NET0 _GMIN_NET0 0 100G\r\n") != std::string::npos, c.type < 2)
        << cir;
  }
}

// The built-in inverter: its input (type 2) floating is tied to "null"
// when the option asks it; its output (type 3) floating is never tied and
// fails the netlist, naming the pin.
TEST_F(NetlistFaultsTest, ABuiltInGatesFloatingInputIsTiedAndItsFloatingOutputIsNot) {
  constexpr int kInverterEntry = 79;
  struct Case {
    size_t wiredPin;  // the pin wired to "out"; the other floats
    const char* line;  // the gate's line, "" when the netlist fails
    const char* openPin;
  };
  const Case cases[] = {{1, "X1 null out INVERTOR_XN", nullptr}, {0, "", "out"}};
  // The inverter's subcircuit, as the digital library defines it.
  vel::testing::SingleModelLibrary library(
      "INVERTOR_XN", {TCNameValueData(".SUBCKT INVERTOR_XN #in $out", 0.0),
                      TCNameValueData("a1 #in $out inv1", 0.0),
                      TCNameValueData(".model inv1 d_inverter(rise_delay=1n fall_delay=1n)", 0.0),
                      TCNameValueData(".ENDS", 0.0)});
  TCNetlistModelLookup* previous = InstallNetlistModelLookup(&library);
  const vel::ScopeExit restore([previous] { InstallNetlistModelLookup(previous); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wiredPin);
    page_.ClearObjects();
    parts_.clear();
    DrawDivider();
    Place(kInverterEntry, "X1", {640, 96});
    ASSERT_EQ(parts_.at("X1")->record.pins.size(), 2u);
    const vel::Point out = End("R1", 1) + vel::Point(128, 0);
    const vel::Point pin = End("X1", c.wiredPin);
    Wire({pin, {pin.x, out.y}, out});
    FinishDrawing();
    NameNetAt(End("R1", 1), "out");
    TCProgramOptions options;
    options.General.GroundFloatingAnalogInputs = 1;
    options.General.GroundFloatingAnalogOutputs = 1;
    options.General.TieFloatingDigitalInputs = 1;
    netlist_.SetProgramOptions(options);
    const bool made = Netlist();
    EXPECT_EQ(made, *c.line != '\0') << ::testing::PrintToString(netlist_.Messages());
    if (made) {
      const int line = netlist_.FindComponentLine("X1");
      ASSERT_GT(line, 0);
      EXPECT_EQ(netlist_.Lines().at(size_t(line)).Text, c.line);
      EXPECT_EQ(ReadFileBytes(folder_.File("circuit.cir")).find("_GMIN_NET"), std::string::npos);
    } else {
      EXPECT_TRUE(AnyMessageHolds(std::string("Pin name ") + c.openPin +
                                  " is not connected on device"))
          << ::testing::PrintToString(netlist_.Messages());
      EXPECT_TRUE(AnyMessageHolds("Unconnected pin present"));
    }
  }
}

// Label values are read through the netlister only while it makes its
// netlist: no part keeps a netlister past it, whether it succeeded or not.
TEST_F(NetlistFaultsTest, NoPartKeepsTheNetlisterAfterItsNetlist) {
  DrawDivider();
  auto anyPartHoldsANetlister = [&] {
    for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
      if (page_.GetObjectAt(i).record.netlister != nullptr) return true;
    }
    return false;
  };
  for (const char* r1 : {"1k", "1k\n"}) {
    SCOPED_TRACE(r1);
    parts_.at("R1")->record.LabelAt(2).text = r1;
    {
      TCNetList netlist;
      EXPECT_EQ(netlist.CreateNetlist(Pages(), setup_, nullptr), r1[2] == '\0');
    }
    EXPECT_FALSE(anyPartHoldsANetlister());
    // A later netlist reads the labels as the first did.
    parts_.at("R1")->record.LabelAt(2).text = "1k";
    ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
    EXPECT_FALSE(anyPartHoldsANetlister());
  }
}

// Names that reach a line without a wire are checked as the wires' are:
// a connector's net met pin to pin, and the node made for an unwired pin
// from the part's designator.
TEST_F(NetlistFaultsTest, NodeNamesMetWithoutAWireAreCheckedToo) {
  struct Case {
    const char* connectorNet;  // nullptr: R1's pin meets R2's pin instead
    const char* designator;
    bool made;
  };
  const std::vector<Case> cases = {
      {"a b", "R1", false}, {"GND", "R1", false}, {"ok", "R1", true},
      {nullptr, "R 1", false}, {nullptr, "R1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.connectorNet ? c.connectorNet : "-") + " " + c.designator);
    page_.ClearObjects();
    parts_.clear();
    Place(vel::testing::kSourceEntry, "V1", {64, 160}, "DC 1");
    Place(vel::testing::kGroundEntry, "G1", {64, 480});
    Wire({End("V1", 1), End("G1", 0)});
    TCSchematicObject& r1 = PlaceWithPinAt(vel::testing::kResistorEntry, "R1", 0, End("V1", 0), "1k");
    r1.record.LabelAt(3).text = c.designator;
    if (c.connectorNet != nullptr) {
      TCSchematicObject& connector = PlaceWithPinAt(kPageConnectorEntry, "P1", 0, End("R1", 1));
      ASSERT_TRUE(TCSchematicManager::SetPinSlotText(connector, 0, vel::kPinNetSlot, c.connectorNet));
    } else {
      PlaceWithPinAt(vel::testing::kResistorEntry, "R2", 0, End("R1", 1), "1k", 1);
      PlaceWithPinAt(vel::testing::kGroundEntry, "G2", 0, End("R2", 1));
    }
    FinishDrawing();
    EXPECT_EQ(Netlist(), c.made) << ::testing::PrintToString(netlist_.Messages());
    EXPECT_EQ(AnyMessageHolds("cannot be written to a netlist"), !c.made)
        << ::testing::PrintToString(netlist_.Messages());
  }
}

// A netlist refused at an early part still labels the parts after it: no
// pin keeps the net name or voltage an earlier netlist left on it, in any
// of the three copies of its labels.
TEST_F(NetlistFaultsTest, ANetlistRefusedAtAnEarlyPartStillLabelsTheLaterOnes) {
  struct Case {
    const char* connectorNet;  // the net R0's lone pin meets
    size_t r1Labels;           // 0: R1 keeps its labels
    const char* message;       // "" when the netlist is made
  };
  const std::vector<Case> cases = {
      {"ok", 0, ""},
      {"a b", 0, "The node \"a b\" of pin 0 of part R0"},
      {"ok", 3, "Part without a designator (Resistor) on page"},
  };
  // A wire's voltage of the last run, by net.
  const std::map<std::string, float> voltages = {{"in", 10.0f}, {"out", 7.5f}, {"0", 0.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.connectorNet) + " " + std::to_string(c.r1Labels));
    page_.ClearObjects();
    parts_.clear();
    // R0 comes first in page order, its pin 0 on a page connector alone.
    Place(vel::testing::kResistorEntry, "R0", {640, 480}, "1k");
    TCSchematicObject& connector = PlaceWithPinAt(kPageConnectorEntry, "P1", 0, End("R0", 0));
    PlaceWithPinAt(vel::testing::kGroundEntry, "G9", 0, End("R0", 1));
    DrawDivider();
    ASSERT_TRUE(TCSchematicManager::SetPinSlotText(connector, 0, vel::kPinNetSlot, c.connectorNet));
    if (c.r1Labels != 0) {
      ASSERT_TRUE(parts_.at("R1")->record.SetLabelCount(c.r1Labels));
    }
    for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
      TCSchematicObject& wire = page_.GetObjectAt(i);
      if (!wire.IsWire()) continue;
      auto& values = wire.record.extension.Values;
      values.resize(std::max<size_t>(values.size(), 6));
      values[5] = voltages.at(wire.record.LabelAt(vel::kWireNetLabel).text);
    }
    // R2, after the refused parts, shows what an earlier netlist left.
    TCSchematicObject& r2 = *parts_.at("R2");
    for (size_t pin = 0; pin < 2; ++pin) {
      for (const size_t slot : {vel::kPinNetSlot, vel::kPinVoltageSlot}) {
        ASSERT_TRUE(TCSchematicManager::SetPinSlotText(r2, pin, slot, "stale"));
      }
    }
    EXPECT_EQ(Netlist(), *c.message == '\0') << ::testing::PrintToString(netlist_.Messages());
    if (*c.message != '\0') {
      EXPECT_TRUE(AnyMessageHolds(c.message)) << ::testing::PrintToString(netlist_.Messages());
    }
    const char* const netOfPin[] = {"out", "0"};
    for (size_t pin = 0; pin < 2; ++pin) {
      SCOPED_TRACE("R2 pin " + std::to_string(pin));
      const auto& drawn = r2.pinObjects.at(pin);
      const std::string net = netOfPin[pin];
      for (const std::string& shown :
           {r2.GetPinLabelText(pin, vel::kPinNetSlot), drawn.pinRecord.parts.at(vel::kPinNetSlot).text,
            drawn.pinLabels.at(vel::kPinNetSlot).text}) {
        EXPECT_EQ(shown, net);
      }
      for (const std::string& shown :
           {r2.GetPinLabelText(pin, vel::kPinVoltageSlot),
            drawn.pinRecord.parts.at(vel::kPinVoltageSlot).text,
            drawn.pinLabels.at(vel::kPinVoltageSlot).text}) {
        EXPECT_EQ(shown, FormatSpiceValueWithMeg(voltages.at(net)));
      }
    }
  }
}

}  // namespace
