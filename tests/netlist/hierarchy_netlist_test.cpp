// A design two levels deep, one block used twice at each level: "top"
// holds XA and XB on "amp", "amp" holds X1 and X2 on "filt" (an RC section
// with a load). Each level is drawn, netlisted as the document's walk
// netlists it (the parent's nodes at the block's pins handed down) and the
// files are run in ngspice against the same circuit written flat by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>

#include "tests/foundation/scoped_data_folders.h"
#include "tests/netlist/drawn_circuit_fixture.h"
#include "tests/support/ngspice_batch.h"

namespace hierarchy_netlist {

using vel::testing::DrawnCircuitFixture;
using vel::testing::RawFile;
using vel::testing::RawPlot;
using vel::testing::ReadFileBytes;
using vel::testing::WriteFileBytes;

constexpr int kSubcircuitPinEntry = 21;
constexpr int kSubcircuitKind = 20;

enum class Form { kSubckt, kFlatWithSources, kFlatWithoutSources };

std::string FormName(Form form) {
  switch (form) {
    case Form::kSubckt: return "subckt";
    case Form::kFlatWithSources: return "flat with port sources";
    case Form::kFlatWithoutSources: return "flat";
  }
  return {};
}

TCProgramOptions OptionsOf(Form form) {
  TCProgramOptions options;
  options.General.FlatNetlist = form == Form::kSubckt ? 0 : 1;
  options.General.AddSubcktCurrentSources = form == Form::kFlatWithSources ? 1 : 0;
  // An open pin fails the netlist rather than being tied to ground.
  options.General.GroundFloatingAnalogInputs = 0;
  options.General.GroundFloatingAnalogOutputs = 0;
  return options;
}

// The same circuit as one flat deck: each filter section R1 (1k) in series,
// R2 (10k) and C1 (1u) to ground; each amp two sections with R3 (2k) to
// ground between them; the load RL (5k).
std::string FlatDeck() {
  const auto filt = [](const std::string& in, const std::string& out, const std::string& tag) {
    return "R1" + tag + " " + in + " " + out + " 1k\nR2" + tag + " " + out + " 0 10k\nC1" + tag + " " +
           out + " 0 1u\n";
  };
  const auto amp = [&](const std::string& in, const std::string& out, const std::string& tag) {
    return filt(in, "m" + tag, tag + "1") + filt("m" + tag, out, tag + "2") + "R3" + tag + " m" + tag +
           " 0 2k\n";
  };
  return "flat drawing\nV1 in 0 DC 1 AC 1\n" + amp("in", "a", "a") + amp("a", "out", "b") +
         "RL out 0 5k\n.op\n.ac lin 1 100 100\n.end\n";
}

bool HasLine(const std::string& text, const std::string& line) {
  return text.rfind(line + "\r\n", 0) == 0 || text.find("\n" + line + "\r\n") != std::string::npos;
}

class HierarchyNetlistTest : public DrawnCircuitFixture {
 protected:
  void SetUp() override {
    DrawnCircuitFixture::SetUp();
    setup_.DC.OperatingPoint = 1;
    setup_.AC.Sweep = TCSweepData{100, 100, 1, TCSweepData::kLinear, 1};
    for (const char* stem : {"top", "amp", "filt"}) {
      // Blocks name existing schematics; the user libraries are empty.
      WriteFileBytes(folder_.File(std::string(stem) + ".qvs"), "");
      WriteFileBytes(folder_.File(std::string(stem) + ".lib"), "");
    }
  }

  // A block drawn as a resistor is, standing for `stem`.qvs; its value
  // label names something else, as a user's symbol may.
  TCSchematicObject& PlaceBlock(const std::string& designator, const std::string& stem, vel::Point at) {
    TCSchematicObjectData record = vel::testing::PlacedRecord(vel::testing::kResistorEntry, designator.c_str());
    record.objectKind = 0;
    record.componentKind = kSubcircuitKind;
    record.modelKind = TCSchematicObjectData::kSchematicModel;
    record.symbol.schematicPath = folder_.File(stem + ".qvs");
    record.LabelAt(2).text = "BLOCK_" + stem;
    return PlaceRecord(std::move(record), designator, at);
  }
  void PlacePin(const std::string& designator, vel::Point at, const std::string& id, const std::string& net) {
    TCSchematicObject& pin = PlaceWithPinAt(kSubcircuitPinEntry, designator, 0, at, id);
    TCSchematicManager::SetPinSlotText(pin, 0, vel::kPinNetSlot, net);
  }

  // Ports "fin" (id 0) and "fout" (id 1): R1 between them, R2 and C1 from
  // "fout" to ground.
  void DrawFilt(const std::string& inId = "0", const std::string& outId = "1") {
    Place(vel::testing::kResistorEntry, "R1", {160, 96}, "1k");
    Place(vel::testing::kResistorEntry, "R2", {320, 160}, "10k", 1);
    Place(vel::testing::kCapacitorEntry, "C1", {448, 160}, "1u", 1);
    Place(vel::testing::kGroundEntry, "G1", {320, 320});
    Place(vel::testing::kGroundEntry, "G2", {448, 320});
    const vel::Point in = End("R1", 0) - vel::Point(64, 0);
    const vel::Point out(End("C1", 0).x + 96, End("R1", 1).y);
    Wire({in, End("R1", 0)});
    Wire({End("R1", 1), out});
    Wire({{End("R2", 0).x, End("R1", 1).y}, End("R2", 0)});
    Wire({{End("C1", 0).x, End("R1", 1).y}, End("C1", 0)});
    Wire({End("R2", 1), End("G1", 0)});
    Wire({End("C1", 1), End("G2", 0)});
    PlacePin("P1", in, inId, "fin");
    PlacePin("P2", out, outId, "fout");
    FinishDrawing();
  }
  // Ports "ain" and "aout": X1 and X2 on "filt" in series, R3 from "mid"
  // to ground.
  void DrawAmp() {
    PlaceBlock("X1", "filt", {160, 96});
    PlaceBlock("X2", "filt", {640, 96});
    Place(vel::testing::kResistorEntry, "R3", {400, 160}, "2k", 1);
    Place(vel::testing::kGroundEntry, "G1", {400, 320});
    const vel::Point in = End("X1", 0) - vel::Point(64, 0);
    const vel::Point out = End("X2", 1) + vel::Point(64, 0);
    Wire({in, End("X1", 0)});
    Wire({End("X1", 1), End("X2", 0)});
    Wire({{End("R3", 0).x, End("X1", 1).y}, End("R3", 0)});
    Wire({End("R3", 1), End("G1", 0)});
    Wire({End("X2", 1), out});
    PlacePin("P1", in, "0", "ain");
    PlacePin("P2", out, "1", "aout");
    FinishDrawing();
    NameNetAt(End("X1", 1), "mid");
  }
  // V1 (DC 1, AC 1) on "in", XA from "in" to "a", XB from "a" to "out",
  // RL from "out" to ground.
  void DrawTop() {
    Place(vel::testing::kSourceEntry, "V1", {64, 160}, "DC 1 AC 1").record.sourceData->dc.acText = "1";
    PlaceBlock("XA", "amp", {160, 96});
    PlaceBlock("XB", "amp", {480, 96});
    Place(vel::testing::kResistorEntry, "RL", {720, 160}, "5k", 1);
    Place(vel::testing::kGroundEntry, "G1", {64, 320});
    Place(vel::testing::kGroundEntry, "G2", {720, 320});
    Wire({End("V1", 0), {End("V1", 0).x, End("XA", 0).y}, End("XA", 0)});
    Wire({End("XA", 1), End("XB", 0)});
    Wire({End("XB", 1), {End("RL", 0).x, End("XB", 1).y}, End("RL", 0)});
    Wire({End("V1", 1), End("G1", 0)});
    Wire({End("RL", 1), End("G2", 0)});
    FinishDrawing();
    NameNetAt(End("V1", 0), "in");
    NameNetAt(End("XA", 1), "a");
    NameNetAt(End("RL", 0), "out");
  }

  struct Level {
    bool ok = false;
    std::vector<std::string> messages;
    // The node names each block's pins show after the netlist: what the
    // block hands down to its instance.
    std::map<std::string, std::vector<std::string>> blockPins;
  };
  // One level drawn afresh on the page and netlisted as `stem`.qvs.
  Level NetlistLevel(const std::function<void()>& draw, const std::string& stem, bool top,
                     const std::string& id, const std::vector<std::string>& nodes, Form form) {
    page_.DeleteAllObjects();
    parts_.clear();
    draw();
    UseStem(stem);
    TCNetList level;
    level.SetTopLevel(top ? 1 : 0);
    level.SetProgramOptions(OptionsOf(form));
    Level result;
    result.ok = level.CreateNetlist(Pages(), setup_, nullptr, 0, id, nodes) && level.SaveNetlist();
    result.messages = level.Messages();
    for (const auto& [name, part] : parts_) {
      if (part->record.symbol.schematicPath.empty()) continue;
      for (size_t pin = 0; pin < part->GetPinCount(); ++pin) {
        result.blockPins[name].push_back(part->GetPinLabelText(pin, vel::kPinNetSlot));
      }
    }
    return result;
  }
  // Every level, as the walk visits them: in flat form each instance under
  // its own id, else each schematic once.
  void NetlistHierarchy(Form form) {
    const Level top = NetlistLevel([this] { DrawTop(); }, "top", true, "", {}, form);
    ASSERT_TRUE(top.ok) << ::testing::PrintToString(top.messages);
    const std::vector<std::string> blocks =
        form == Form::kSubckt ? std::vector<std::string>{"XA"} : std::vector<std::string>{"XA", "XB"};
    for (const std::string& block : blocks) {
      const Level amp = NetlistLevel([this] { DrawAmp(); }, "amp", false, block, top.blockPins.at(block), form);
      ASSERT_TRUE(amp.ok) << ::testing::PrintToString(amp.messages);
      for (const std::string& inner : form == Form::kSubckt ? std::vector<std::string>{"X1"}
                                                            : std::vector<std::string>{"X1", "X2"}) {
        const Level filt = NetlistLevel([this] { DrawFilt(); }, "filt", false, block + ":" + inner,
                                        amp.blockPins.at(inner), form);
        ASSERT_TRUE(filt.ok) << ::testing::PrintToString(filt.messages);
      }
    }
  }
  RawFile Run(const std::string& file) {
    RawFile raw = vel::testing::RunNetlistInNgspice(folder_, file);
    if (raw.error.empty() && raw.plots.empty()) raw.error = "no plots";
    return raw;
  }
  static std::string Names(const RawPlot& plot) { return ::testing::PrintToString(plot.names); }
};

TEST_F(HierarchyNetlistTest, EveryFormGivesTheFlatCircuitsAnswersInNgspice) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  WriteFileBytes(folder_.File("flat.cir"), FlatDeck());
  const RawFile flat = Run(folder_.File("flat.cir"));
  ASSERT_TRUE(flat.error.empty()) << flat.error << ReadFileBytes(folder_.File("run.log"));
  const RawPlot* flatOp = flat.Find("Operating");
  const RawPlot* flatAc = flat.Find("AC");
  ASSERT_NE(flatOp, nullptr);
  ASSERT_NE(flatAc, nullptr);
  // The load's voltage is far from 0 and from the source's: the blocks
  // are really in the path.
  ASSERT_GT(flatOp->Real("v(out)", 0), 0.01);
  ASSERT_LT(flatOp->Real("v(out)", 0), 0.9);
  for (const Form form : {Form::kSubckt, Form::kFlatWithSources, Form::kFlatWithoutSources}) {
    SCOPED_TRACE(FormName(form));
    NetlistHierarchy(form);
    if (HasFatalFailure()) return;
    const RawFile raw = Run(folder_.File("top.cir"));
    ASSERT_TRUE(raw.error.empty()) << raw.error << ReadFileBytes(folder_.File("run.log"))
                                   << ReadFileBytes(folder_.File("top.cir"));
    const RawPlot* op = raw.Find("Operating");
    const RawPlot* ac = raw.Find("AC");
    ASSERT_NE(op, nullptr);
    ASSERT_NE(ac, nullptr);
    for (const char* node : {"v(in)", "v(a)", "v(out)"}) {
      SCOPED_TRACE(node);
      ASSERT_GE(op->Index(node), 0) << Names(*op);
      const double expected = flatOp->Real(node, 0);
      EXPECT_NEAR(op->Real(node, 0), expected, 1e-9 * std::abs(expected));
      const std::complex<double> gain = ac->Complex(node, 0), flatGain = flatAc->Complex(node, 0);
      EXPECT_NEAR(std::abs(gain - flatGain), 0.0, 1e-9 * std::abs(flatGain));
    }
    if (form != Form::kFlatWithSources) continue;
    // Each port source carries the current Ohm's law gives: into XA's
    // input through its first section's R1, and out of XA:X2's output
    // node into its load (R2) less what its R1 feeds it.
    const double vin = op->Real("v(in)", 0), va = op->Real("v(a)", 0);
    ASSERT_GE(op->Index("v(mid:xa)"), 0) << Names(*op);
    const double vmid = op->Real("v(mid:xa)", 0);
    const std::map<std::string, double> currents = {
        {"i(v!0:xa)", (vin - vmid) / 1e3},
        {"i(v!0:xa:x1)", (vin - vmid) / 1e3},
        {"i(v!1:xa:x2)", va / 10e3 - (vmid - va) / 1e3},
    };
    for (const auto& [name, expected] : currents) {
      SCOPED_TRACE(name);
      ASSERT_GE(op->Index(name), 0) << Names(*op);
      EXPECT_NEAR(op->Real(name, 0), expected, 1e-9 * std::abs(expected) + 1e-15);
    }
  }
}

TEST_F(HierarchyNetlistTest, EachFormWritesItsHeadersIncludesAndInstanceNames) {
  struct Case {
    Form form;
    std::string file;                  // relative to the folder
    std::vector<std::string> present;  // lines the file holds
    std::vector<std::string> absent;   // texts it must not hold
  };
  const std::string dir = folder_.File("");
  const Case cases[] = {
      // One include per schematic, however many blocks use it; a block's
      // line names the file's stem, not its value label.
      {Form::kSubckt, "top.cir",
       {"XA in a amp", "XB a out amp", ".INCLUDE \"" + dir + "amp.cir\""},
       {"BLOCK_amp", "%"}},
      {Form::kSubckt, "amp.cir",
       {".SUBCKT amp ain aout", "*** " + dir + "amp.qvs", "X1 ain mid filt", "X2 mid aout filt", ".ENDS",
        ".INCLUDE \"" + dir + "filt.cir\""},
       {".END\r\n", ".control", "*.SUBCKT"}},
      {Form::kSubckt, "filt.cir", {".SUBCKT filt fin fout", "R1 fin fout 1k ", ".ENDS"}, {}},
      // Flat form: no block line, one include per instance, every element
      // and net of an instance carries its id, ports reach the parent's
      // nodes through the "V!" sources.
      {Form::kFlatWithSources, "top.cir",
       {".INCLUDE \"" + dir + "amp%XA.cir\"", ".INCLUDE \"" + dir + "amp%XB.cir\""},
       {"XA in", "XB a"}},
      {Form::kFlatWithSources, "amp%XA.cir",
       {"*.SUBCKT amp ain aout", "*.ENDS", "V!0:XA in ain:XA 0", "V!1:XA a aout:XA 0",
        "R3:XA mid:XA 0 2k ", ".INCLUDE \"" + dir + "filt%XA%X1.cir\"",
        ".INCLUDE \"" + dir + "filt%XA%X2.cir\""},
       {"\r\n.ENDS"}},
      {Form::kFlatWithSources, "filt%XA%X1.cir",
       {"V!0:XA:X1 ain:XA fin:XA:X1 0", "V!1:XA:X1 mid:XA fout:XA:X1 0", "R1:XA:X1 fin:XA:X1 fout:XA:X1 1k ",
        "C1:XA:X1 fout:XA:X1 0 1u "},
       {}},
      {Form::kFlatWithoutSources, "filt%XB%X2.cir",
       {"R1:XB:X2 mid:XB out 1k ", "R2:XB:X2 out 0 10k "},
       {"V!"}},
  };
  Form netlisted = Form::kSubckt;
  bool any = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(FormName(c.form) + " " + c.file);
    if (!any || netlisted != c.form) {
      for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
        if (entry.path().extension() == ".cir") std::filesystem::remove(entry.path());
      }
      NetlistHierarchy(c.form);
      if (HasFatalFailure()) return;
      netlisted = c.form;
      any = true;
    }
    const std::string text = ReadFileBytes(folder_.File(c.file));
    ASSERT_FALSE(text.empty());
    for (const std::string& line : c.present) {
      EXPECT_TRUE(HasLine(text, line)) << "missing line: " << line << "\n" << text;
    }
    for (const std::string& piece : c.absent) EXPECT_EQ(text.find(piece), std::string::npos) << piece << "\n" << text;
  }
}

// A schematic opened for its blocks is netlisted once per block, its
// pages untouched between them: the second instance may take what the first
// found of the pages, and must write what a netlister new to them writes,
// byte for byte, and hand its own blocks the same nodes.
TEST_F(HierarchyNetlistTest, AnInstanceAfterAnotherOfTheSamePagesIsWrittenAsAFreshOne) {
  // The amp with pins that meet without a wire: X2's output on its port,
  // R4 and R5 pin to pin below R3 and a ground on R5's other pin.
  PlaceBlock("X1", "filt", {160, 96});
  PlaceBlock("X2", "filt", {640, 96});
  Place(vel::testing::kResistorEntry, "R3", {400, 160}, "2k", 1);
  Place(vel::testing::kGroundEntry, "G1", {400, 320});
  const vel::Point in = End("X1", 0) - vel::Point(64, 0);
  Wire({in, End("X1", 0)});
  Wire({End("X1", 1), End("X2", 0)});
  Wire({{End("R3", 0).x, End("X1", 1).y}, End("R3", 0)});
  Wire({End("R3", 1), End("G1", 0)});
  PlaceWithPinAt(vel::testing::kResistorEntry, "R4", 0, End("R3", 1), "3k", 1);
  PlaceWithPinAt(vel::testing::kResistorEntry, "R5", 0, End("R4", 1), "4k", 1);
  PlaceWithPinAt(vel::testing::kGroundEntry, "G3", 0, End("R5", 1));
  PlacePin("P1", in, "0", "ain");
  PlacePin("P2", End("X2", 1), "1", "aout");
  FinishDrawing();
  UseStem("amp");
  // The time of day is the one line two netlists may differ in.
  const auto withoutTime = [](std::string text) {
    const size_t time = text.find("*** Time");
    if (time != std::string::npos) text.erase(time, text.find('\n', time) - time);
    return text;
  };
  const auto blockPins = [this] {
    std::vector<std::string> shown;
    for (const char* block : {"X1", "X2"}) {
      for (size_t pin = 0; pin < 2; ++pin) shown.push_back(parts_.at(block)->GetPinLabelText(pin, vel::kPinNetSlot));
    }
    return shown;
  };
  for (const Form form : {Form::kFlatWithSources, Form::kFlatWithoutSources}) {
    SCOPED_TRACE(FormName(form));
    TCNetList kept;
    kept.SetTopLevel(0);
    kept.SetProgramOptions(OptionsOf(form));
    ASSERT_TRUE(kept.CreateNetlist(Pages(), setup_, nullptr, 0, "XA", {"in", "a"}))
        << ::testing::PrintToString(kept.Messages());
    kept.NextNetlistOfSamePages();
    ASSERT_TRUE(kept.CreateNetlist(Pages(), setup_, nullptr, 0, "XB", {"a", "out"}))
        << ::testing::PrintToString(kept.Messages());
    const std::string second = kept.SerializeRaw();
    const std::vector<std::string> secondPins = blockPins();
    TCNetList fresh;
    fresh.SetTopLevel(0);
    fresh.SetProgramOptions(OptionsOf(form));
    ASSERT_TRUE(fresh.CreateNetlist(Pages(), setup_, nullptr, 0, "XB", {"a", "out"}))
        << ::testing::PrintToString(fresh.Messages());
    EXPECT_EQ(withoutTime(second), withoutTime(fresh.SerializeRaw()));
    EXPECT_EQ(secondPins, blockPins());
    EXPECT_TRUE(HasLine(second, "R4:XB 0 NodeR4_1:XB 3k ")) << second;
    EXPECT_EQ(second.find(":XA"), std::string::npos) << second;
  }
  // A board export visits the instances alike: the second level's board
  // netlist is a fresh netlister's.
  const std::string board = folder_.File("amp.net");
  TCNetList kept;
  kept.SetTopLevel(0);
  kept.SetProgramOptions(OptionsOf(Form::kFlatWithoutSources));
  ASSERT_TRUE(kept.CreateNetlist(Pages(), setup_, nullptr, pcb_format::kGeneric, "XA", {"in", "a"}))
      << ::testing::PrintToString(kept.Messages());
  kept.NextNetlistOfSamePages();
  ASSERT_TRUE(kept.CreateNetlist(Pages(), setup_, nullptr, pcb_format::kGeneric, "XB", {"a", "out"}))
      << ::testing::PrintToString(kept.Messages());
  const std::string second = ReadFileBytes(board);
  TCNetList fresh;
  fresh.SetTopLevel(0);
  fresh.SetProgramOptions(OptionsOf(Form::kFlatWithoutSources));
  ASSERT_TRUE(fresh.CreateNetlist(Pages(), setup_, nullptr, pcb_format::kGeneric, "XB", {"a", "out"}))
      << ::testing::PrintToString(fresh.Messages());
  EXPECT_NE(second.find("R4:XB"), std::string::npos) << second;
  EXPECT_EQ(second, ReadFileBytes(board));
}

// Faults of one instance's netlist: each fails with its message.
TEST_F(HierarchyNetlistTest, BrokenInstancesFailWithTheirMessages) {
  struct Case {
    const char* what;
    Form form;
    std::function<void()> draw;
    bool top;
    std::string id;
    std::vector<std::string> nodes;
    std::string message;
  };
  const std::string filt = folder_.File("filt.qvs");
  const Case cases[] = {
      // Without a header the parts would land in the parent's circuit.
      {"a port id out of range, subckt form", Form::kSubckt, [this] { DrawFilt("0", "3"); }, false, "X1",
       {"a", "b"},
       "Netlist error: Invalid subcircuit pin id, check and correct and/or delete and replace all subckt "
       "connectors"},
      {"a negative port id, flat form", Form::kFlatWithSources, [this] { DrawFilt("-1", "1"); }, false, "X1",
       {"a", "b"}, "Netlist error: Subcircuit pins cannot be negative"},
      {"two ports of one id, flat form", Form::kFlatWithSources, [this] { DrawFilt("1", "1"); }, false, "X1",
       {"a", "b"}, "Netlist error: Incorrect connector pin id's in " + filt},
      // The pin count is checked in both forms, always with the message.
      {"one node for two ports, subckt form", Form::kSubckt, [this] { DrawFilt(); }, false, "X1", {"a"},
       "Netlist error: The number of pins on the schematic filt.qvs do not match the number of pins on the "
       "symbol"},
      {"no nodes for two ports, flat form", Form::kFlatWithoutSources, [this] { DrawFilt(); }, false, "X1", {},
       "Netlist error: The number of pins on the schematic filt.qvs do not match the number of pins on the "
       "symbol"},
      // In flat form a block writes no line, but its open pin is found as
      // any part's is.
      {"a block with an open pin, flat form", Form::kFlatWithoutSources,
       [this] {
         Place(vel::testing::kSourceEntry, "V1", {64, 160}, "DC 1");
         PlaceBlock("XA", "amp", {160, 96});
         Place(vel::testing::kGroundEntry, "G1", {64, 320});
         Wire({End("V1", 0), {End("V1", 0).x, End("XA", 0).y}, End("XA", 0)});
         Wire({End("V1", 1), End("G1", 0)});
         FinishDrawing();
       },
       true, "", {}, "Netlist warning: Pin name - is not connected on device: Resistor - XA"},
  };
  setup_.AC.Sweep.Enabled = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Level level = NetlistLevel(c.draw, "filt", c.top, c.id, c.nodes, c.form);
    EXPECT_FALSE(level.ok);
    EXPECT_NE(std::find(level.messages.begin(), level.messages.end(), c.message), level.messages.end())
        << ::testing::PrintToString(level.messages);
  }
}

// A part pin placed on a port without a wire takes the port's node, as a
// wire on the port would give it.
TEST_F(HierarchyNetlistTest, APinOnAPortTakesThePortsNode) {
  for (const Form form : {Form::kFlatWithoutSources, Form::kFlatWithSources}) {
    SCOPED_TRACE(FormName(form));
    const Level level = NetlistLevel(
        [this] {
          const vel::Point port(96, 96);
          PlaceWithPinAt(vel::testing::kResistorEntry, "R1", 0, port, "1k");
          Place(vel::testing::kGroundEntry, "G1", {320, 320});
          Wire({End("R1", 1), End("G1", 0)});
          PlacePin("P1", port, "0", "fin");
          FinishDrawing();
        },
        "filt", false, "X1", {"parentnet"}, form);
    ASSERT_TRUE(level.ok) << ::testing::PrintToString(level.messages);
    const std::string text = ReadFileBytes(folder_.File("filt%X1.cir"));
    const std::string node = form == Form::kFlatWithSources ? "fin:X1" : "parentnet";
    EXPECT_NE(text.find("\r\nR1:X1 " + node + " 0 1k "), std::string::npos) << text;
  }
}

// A designator is the user's text: a path in it must not move the
// instance's netlist, nor the include line that names it, out of the folder.
TEST_F(HierarchyNetlistTest, ADesignatorWithAPathKeepsTheInstanceFileInItsFolder) {
  setup_.AC.Sweep.Enabled = 0;
  const std::string designator = "X1/../../x";
  const Level top = NetlistLevel(
      [&] {
        Place(vel::testing::kSourceEntry, "V1", {64, 160}, "DC 1");
        PlaceBlock(designator, "filt", {160, 96});
        Place(vel::testing::kGroundEntry, "G1", {64, 320});
        Place(vel::testing::kResistorEntry, "RL", {480, 160}, "1k", 1);
        Place(vel::testing::kGroundEntry, "G2", {480, 320});
        Wire({End("V1", 0), {End("V1", 0).x, End(designator, 0).y}, End(designator, 0)});
        Wire({End(designator, 1), {End("RL", 0).x, End(designator, 1).y}, End("RL", 0)});
        Wire({End("V1", 1), End("G1", 0)});
        Wire({End("RL", 1), End("G2", 0)});
        FinishDrawing();
      },
      "top", true, "", {}, Form::kFlatWithoutSources);
  ASSERT_TRUE(top.ok) << ::testing::PrintToString(top.messages);
  const std::string included = folder_.File("filt%X1_.._.._x.cir");
  EXPECT_NE(ReadFileBytes(folder_.File("top.cir")).find(".INCLUDE \"" + included + "\""), std::string::npos)
      << ReadFileBytes(folder_.File("top.cir"));
  const Level instance = NetlistLevel([this] { DrawFilt(); }, "filt", false, designator,
                                      top.blockPins.at(designator), Form::kFlatWithoutSources);
  ASSERT_TRUE(instance.ok) << ::testing::PrintToString(instance.messages);
  EXPECT_TRUE(std::filesystem::exists(included));
  EXPECT_FALSE(std::filesystem::exists(folder_.Path().parent_path() / "x.cir"));
}

}  // namespace hierarchy_netlist

namespace hierarchy_netlist {

// A block is no part on the board: its schematic's parts are, in its own
// level's netlist. In every format the root's board netlist holds the
// load and the source but neither block.
TEST_F(HierarchyNetlistTest, ABoardNetlistHoldsNoPartForABlock) {
  for (const int code : {pcb_format::kGeneric, pcb_format::kOrcad, pcb_format::kEagle, pcb_format::kProtel,
                         pcb_format::kTango, pcb_format::kPCLogic}) {
    SCOPED_TRACE(code);
    page_.DeleteAllObjects();
    parts_.clear();
    DrawTop();
    UseStem("top");
    TCNetList board;
    board.SetTopLevel(1);
    board.SetProgramOptions(OptionsOf(Form::kFlatWithoutSources));
    const bool made = board.CreateNetlist(Pages(), setup_, nullptr, code);
    board.DiscardPCBHierarchyFile();
    ASSERT_TRUE(made) << ::testing::PrintToString(board.Messages());
    const std::string text = ReadFileBytes(folder_.File("top.net"));
    EXPECT_NE(text.find("RL"), std::string::npos) << text;
    EXPECT_EQ(text.find("XA"), std::string::npos) << text;
    EXPECT_EQ(text.find("XB"), std::string::npos) << text;
  }
}

}  // namespace hierarchy_netlist

namespace hierarchy_netlist {

// A board netlist read back as what a board cares about: the parts by
// designator and the nets as groups of "designator pin" (net names aside).
struct Board {
  std::set<std::string> parts;
  std::set<std::set<std::string>> nets;
};

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::vector<std::string> SplitOn(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

// Pins grouped by the net name each is listed under.
std::set<std::set<std::string>> GroupsByName(const std::map<std::string, std::set<std::string>>& byName) {
  std::set<std::set<std::string>> groups;
  for (const auto& [name, pins] : byName) groups.insert(pins);
  return groups;
}

// "R1 1, R2 1" pairs (or "R1 2, GND") joined into nets.
Board ReadGeneric(const std::string& text) {
  Board board;
  std::map<std::string, std::string> parent;
  const std::function<std::string(const std::string&)> root = [&](const std::string& pin) {
    parent.try_emplace(pin, pin);
    return parent[pin] == pin ? pin : parent[pin] = root(parent[pin]);
  };
  for (const std::string& line : SplitLines(text)) {
    const std::vector<std::string> fields = SplitOn(line, '\t');
    if (fields.empty() || fields[0].empty() || fields[0][0] == ':') continue;
    board.parts.insert(fields[0]);
    for (size_t f = 2; f < fields.size(); ++f) {
      if (fields[f].empty()) continue;
      const size_t comma = fields[f].find(", ");
      EXPECT_NE(comma, std::string::npos) << fields[f];
      if (comma == std::string::npos) continue;
      parent[root(fields[f].substr(0, comma))] = root(fields[f].substr(comma + 2));
    }
  }
  std::map<std::string, std::set<std::string>> byRoot;
  for (const auto& entry : parent) byRoot[root(entry.first)].insert(entry.first);
  board.nets = GroupsByName(byRoot);
  return board;
}

// " ( 00000001 package designator value" then "  ( pin net )" lines.
Board ReadOrcad(const std::string& text) {
  Board board;
  std::map<std::string, std::set<std::string>> byName;
  std::string part;
  for (const std::string& line : SplitLines(text)) {
    std::istringstream words(line);
    std::vector<std::string> tokens;
    for (std::string word; words >> word;) tokens.push_back(word);
    if (line.rfind(" ( 0", 0) == 0 && tokens.size() >= 4) {
      // The package may be empty: the designator is the word before the value.
      part = tokens.size() >= 5 ? tokens[3] : tokens[2];
      board.parts.insert(part);
    } else if (line.rfind("  ( ", 0) == 0 && tokens.size() == 4) {
      byName[tokens[2]].insert(part + " " + tokens[1]);
    }
  }
  board.nets = GroupsByName(byName);
  return board;
}

// "net\tpart\tpad\tpin\tsheet", the net's further pins with the net left out.
Board ReadEagle(const std::string& text) {
  Board board;
  std::map<std::string, std::set<std::string>> byName;
  std::string net;
  bool body = false;
  for (const std::string& line : SplitLines(text)) {
    if (line.rfind("Net\tPart", 0) == 0) {
      body = true;
      continue;
    }
    const std::vector<std::string> fields = SplitOn(line, '\t');
    if (!body || fields.size() < 3 || fields[1].empty()) continue;
    if (!fields[0].empty()) net = fields[0];
    board.parts.insert(fields[1]);
    byName[net].insert(fields[1] + " " + fields[2]);
  }
  board.nets = GroupsByName(byName);
  return board;
}

// "[" designator ... "]" blocks, then "(" net, "part<sep>pin"... ")".
Board ReadBlocks(const std::string& text, char separator) {
  Board board;
  std::map<std::string, std::set<std::string>> byName;
  const std::vector<std::string> lines = SplitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == "[" && i + 1 < lines.size()) {
      board.parts.insert(lines[i + 1]);
    } else if (lines[i] == "(" && i + 1 < lines.size()) {
      const std::string net = lines[++i];
      for (++i; i < lines.size() && lines[i] != ")"; ++i) {
        const size_t at = lines[i].rfind(separator);
        EXPECT_NE(at, std::string::npos) << lines[i];
        if (at != std::string::npos) byName[net].insert(lines[i].substr(0, at) + " " + lines[i].substr(at + 1));
      }
    }
  }
  board.nets = GroupsByName(byName);
  return board;
}

Board ReadBoard(int code, const std::string& text) {
  switch (code) {
    case pcb_format::kGeneric: return ReadGeneric(text);
    case pcb_format::kOrcad: return ReadOrcad(text);
    case pcb_format::kEagle: return ReadEagle(text);
    case pcb_format::kTango: return ReadBlocks(text, ',');
    default: return ReadBlocks(text, '-');
  }
}

size_t Count(const std::string& text, const std::string& piece) {
  size_t count = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

class HierarchyBoardTest : public HierarchyNetlistTest {
 protected:
  void SetUp() override {
    HierarchyNetlistTest::SetUp();
    std::filesystem::create_directories(folder_.File("data"));
    data_.emplace(folder_.File("data"), vel::DataFolderOverrides{});
  }
  void TearDown() override {
    data_.reset();
    HierarchyNetlistTest::TearDown();
  }

  // The two-level design drawn flat on one page, every part named as the
  // hierarchy names it with "_" for ":", each pin on its net by a named
  // stub (or on a ground symbol it touches).
  void DrawFlatDesign() {
    std::vector<std::pair<vel::Point, std::string>> stubs;
    int slot = 0;
    const auto stub = [&](vel::Point end, vel::Point from, const std::string& net) {
      if (net == "0") {
        PlaceWithPinAt(vel::testing::kGroundEntry, "G" + std::to_string(slot) + "_" + std::to_string(end.y), 0, end);
        return;
      }
      const vel::Point step = end.y >= from.y ? vel::Point(0, 32) : vel::Point(0, -32);
      Wire({end, end + step});
      stubs.emplace_back(end + step, net);
    };
    const auto two = [&](int entry, const std::string& name, const std::string& value, const std::string& first,
                         const std::string& second) {
      const vel::Point at(160 + 256 * (slot % 6), 192 + 384 * (slot / 6));
      ++slot;
      TCSchematicObject& part = Place(entry, name, at, value, entry == vel::testing::kSourceEntry ? 0 : 1);
      if (entry == vel::testing::kSourceEntry) part.record.sourceData->dc.acText = "1";
      stub(End(name, 0), End(name, 1), first);
      stub(End(name, 1), End(name, 0), second);
    };
    two(vel::testing::kSourceEntry, "V1", "DC 1 AC 1", "in", "0");
    two(vel::testing::kResistorEntry, "RL", "5k", "out", "0");
    for (const auto& [amp, in, out] : {std::tuple<std::string, std::string, std::string>{"XA", "in", "a"},
                                       std::tuple<std::string, std::string, std::string>{"XB", "a", "out"}}) {
      const std::string mid = "mid_" + amp;
      two(vel::testing::kResistorEntry, "R3_" + amp, "2k", mid, "0");
      for (const auto& [filt, fin, fout] : {std::tuple<std::string, std::string, std::string>{"X1", in, mid},
                                            std::tuple<std::string, std::string, std::string>{"X2", mid, out}}) {
        const std::string tag = "_" + amp + "_" + filt;
        two(vel::testing::kResistorEntry, "R1" + tag, "1k", fin, fout);
        two(vel::testing::kResistorEntry, "R2" + tag, "10k", fout, "0");
        two(vel::testing::kCapacitorEntry, "C1" + tag, "1u", fout, "0");
      }
    }
    FinishDrawing();
    for (const auto& [at, net] : stubs) NameNetAt(at, net);
  }
  // Sources stay off a board unless the user takes them in: V1 is taken.
  void TakeTheSourceIn() { parts_.at("V1")->record.extension.Values.at(0) = 1.0f; }

  // The flat drawing's board, merged as the export command merges.
  std::string FlatBoard(int code) {
    page_.DeleteAllObjects();
    parts_.clear();
    DrawFlatDesign();
    TakeTheSourceIn();
    UseStem("flat");
    TCNetList board;
    board.SetTopLevel(1);
    board.SetProgramOptions(OptionsOf(Form::kFlatWithSources));
    EXPECT_TRUE(board.CreateNetlist(Pages(), setup_, nullptr, code)) << ::testing::PrintToString(board.Messages());
    EXPECT_TRUE(board.MergePCBSubNetlists(folder_.File("flat.net")));
    return ReadFileBytes(folder_.File("flat.net"));
  }

  // Every level of the hierarchy netlisted for the board as the export
  // walks it (flat form, the port sources asked for yet left out of a
  // board), each instance extending the root's hierarchy file, then merged.
  std::string HierarchyBoard(int code) {
    const TCProgramOptions options = OptionsOf(Form::kFlatWithSources);
    const auto blockPins = [this] {
      std::map<std::string, std::vector<std::string>> pins;
      for (const auto& [name, part] : parts_) {
        if (part->record.symbol.schematicPath.empty()) continue;
        for (size_t pin = 0; pin < part->GetPinCount(); ++pin) {
          pins[name].push_back(part->GetPinLabelText(pin, vel::kPinNetSlot));
        }
      }
      return pins;
    };
    page_.DeleteAllObjects();
    parts_.clear();
    DrawTop();
    TakeTheSourceIn();
    UseStem("top");
    TCNetList root;
    root.SetTopLevel(1);
    root.SetProgramOptions(options);
    EXPECT_TRUE(root.CreateNetlist(Pages(), setup_, nullptr, code)) << ::testing::PrintToString(root.Messages());
    const auto topPins = blockPins();
    const auto level = [&](const std::function<void()>& draw, const std::string& stem, const std::string& id,
                           const std::vector<std::string>& nodes) {
      page_.DeleteAllObjects();
      parts_.clear();
      draw();
      UseStem(stem);
      TCNetList instance;
      instance.SetTopLevel(0);
      instance.SetProgramOptions(options);
      instance.SetPCBHierarchyFile(root.PCBHierarchyFile());
      EXPECT_TRUE(instance.CreateNetlist(Pages(), setup_, nullptr, code, id, nodes))
          << id << ::testing::PrintToString(instance.Messages());
      return blockPins();
    };
    for (const std::string amp : {"XA", "XB"}) {
      if (topPins.count(amp) == 0) return {};
      const auto ampPins = level([this] { DrawAmp(); }, "amp", amp, topPins.at(amp));
      for (const std::string filt : {"X1", "X2"}) {
        if (ampPins.count(filt) == 0) return {};
        level([this] { DrawFilt(); }, "filt", amp + ":" + filt, ampPins.at(filt));
      }
    }
    EXPECT_TRUE(root.MergePCBSubNetlists(folder_.File("top.net")));
    return ReadFileBytes(folder_.File("top.net"));
  }

  std::optional<vel::testing::ScopedDataFolders> data_;
};

// The design of two levels and the same circuit drawn flat give one board
// in every format: the same parts under their hierarchical designators, the
// same pins on each net, no part for a block, one header and (OrCAD) one
// closing line.
TEST_F(HierarchyBoardTest, TheHierarchysBoardIsTheFlatDrawingsInEveryFormat) {
  const auto hierarchical = [](std::string name) {
    std::replace(name.begin(), name.end(), '_', ':');
    return name;
  };
  for (const int code : {pcb_format::kGeneric, pcb_format::kOrcad, pcb_format::kEagle, pcb_format::kProtel,
                         pcb_format::kTango, pcb_format::kPCLogic}) {
    SCOPED_TRACE(code);
    const std::string flatText = FlatBoard(code);
    const std::string hierarchyText = HierarchyBoard(code);
    if (HasFailure()) return;
    Board flat = ReadBoard(code, flatText);
    const Board hierarchy = ReadBoard(code, hierarchyText);
    Board mapped;
    for (const std::string& part : flat.parts) mapped.parts.insert(hierarchical(part));
    for (const std::set<std::string>& net : flat.nets) {
      std::set<std::string> pins;
      for (const std::string& pin : net) pins.insert(hierarchical(pin));
      mapped.nets.insert(pins);
    }
    // Sixteen parts: the source, the load, two R3 and four sections of three.
    EXPECT_EQ(mapped.parts.size(), 16u) << flatText;
    EXPECT_EQ(hierarchy.parts, mapped.parts) << hierarchyText;
    // Generic names no nets, only each pin's partners: its nets are the
    // pins its pairs join, and a net crossing a port joins pins of two
    // levels.
    EXPECT_EQ(hierarchy.nets, mapped.nets) << hierarchyText << "\n----\n" << flatText;
    for (const char* block : {"XA", "XB"}) {
      EXPECT_EQ(hierarchy.parts.count(block), 0u);
    }
    if (code == pcb_format::kOrcad) {
      EXPECT_EQ(Count(hierarchyText, "{OrCAD PCB II Netlist Format}"), 1u) << hierarchyText;
      EXPECT_EQ(Count(hierarchyText, "\r\n)\r\n"), 1u) << hierarchyText;
      EXPECT_EQ(hierarchyText.substr(hierarchyText.size() - 3), ")\r\n");
    }
    if (code == pcb_format::kEagle) {
      EXPECT_EQ(Count(hierarchyText, "EAGLE Version"), 1u) << hierarchyText;
    }
  }
}

}  // namespace hierarchy_netlist
