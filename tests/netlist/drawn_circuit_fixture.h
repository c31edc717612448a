#pragma once
// Circuits drawn as a user draws them, for the netlister's tests: parts
// placed from the built-in records, wires from pin end to pin end, the
// page's clean-up and net naming, and a set-up whose working files lie in
// a temporary folder.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "libraries/model_types.h"
#include "netlist/model_lookup.h"
#include "netlist/net_list.h"
#include "foundation/spice_parameters.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "simulation/records/analysis_setup.h"
#include "tests/engine/engine_process.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/netlist/engine_run.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {

// Built-in entries the circuits use beside the fixture's own.
namespace netlist_entries {
inline constexpr int kPulseSourceEntry = 25;
inline constexpr int kCurrentSourceEntry = 29;
inline constexpr int kDiodeEntry = 40;
inline constexpr int kNpnEntry = 43;
inline constexpr int kNmosEntry = 47;
}  // namespace netlist_entries

// A test library of one NPN model with BF=100, found under whatever name
// the part gives.
class TestNpnLibrary final : public TCNetlistModelLookup {
 public:
  const TCSpiceParameters* FindModel(const TCSpiceParameters& model) override {
    npn_ = TCSpiceParameters();
    npn_.identity.kind = TCDataBaseIdInfo::kModel;
    if (!npn_.ParseModelText({".MODEL " + model.identity.name + " NPN (BF=100)"})) return nullptr;
    npn_.identity.name = model.identity.name;
    return &npn_;
  }

 private:
  TCSpiceParameters npn_;
};

// A library of one entry named `name`: a subcircuit (its items the
// text's lines, header first) when `modelType` is "X", else a device model
// of that type (its items the parameters).
class SingleModelLibrary final : public TCNetlistModelLookup {
 public:
  SingleModelLibrary(std::string name, std::vector<TCNameValueData> items,
                     std::string modelType = "X")
      : name_(std::move(name)), modelType_(std::move(modelType)), items_(std::move(items)) {}
  const TCSpiceParameters* FindModel(const TCSpiceParameters& model) override {
    if (model.identity.name != name_) return nullptr;
    // Made afresh at each look-up: nothing a caller did to the last answer
    // carries over.
    const bool subcircuit = modelType_ == "X";
    found_ = TCSpiceParameters();
    found_.identity.kind = subcircuit ? TCDataBaseIdInfo::kSubcircuit : TCDataBaseIdInfo::kModel;
    found_.identity.keyword = subcircuit ? "SUBCKT" : "MODEL";
    found_.identity.name = name_;
    found_.identity.modelType = modelType_;
    found_.hasValues = 1;
    found_.items = items_;
    return &found_;
  }

 private:
  std::string name_, modelType_;
  std::vector<TCNameValueData> items_;
  TCSpiceParameters found_;
};

// One digital buffer subcircuit DBUF: input pin "#a", output pin "$y".
inline SingleModelLibrary DigitalBufferLibrary() {
  return SingleModelLibrary("DBUF", {TCNameValueData(".SUBCKT DBUF #a $y", 0.0),
                                     TCNameValueData("a1 #a $y buf1", 0.0),
                                     TCNameValueData(".model buf1 d_buffer(rise_delay=1n fall_delay=1n)", 0.0),
                                     TCNameValueData(".ENDS", 0.0)});
}

// A netlist's text with its time line masked.
inline std::string MaskedNetlistTime(const std::string& text) {
  return std::regex_replace(text, std::regex("\\*\\*\\* Time  [^\\r]*\\*\\*\\*"), "*** TIME ***");
}

// The netlist's sections after the component lines, as every top-level
// netlist of the folder's "circuit" writes them.
inline std::string NetlistTail(const std::string& stem, const std::string& saves) {
  return "\r\n*** Component Net List End ***\r\n\r\n"
         "\r\n*** Spice Libary Statements Start ***\r\n\r\n"
         "\r\n*** Spice Libary Statements End ***\r\n\r\n"
         "\r\n*** Spice Include  Statements Start ***\r\n\r\n"
         ".INCLUDE \"" + stem + ".lib\"\r\n"
         ".INCLUDE \"" + stem + "Models.lib\"\r\n"
         "\r\n*** Spice Include  Statements End ***\r\n\r\n"
         ".SAVE all\r\n" + saves +
         "\r\n.END\r\n"
         "\r\n"
         ".control\r\n"
         "set filetype=binary\r\n"
         ".endc\r\n";
}

// The control file's option cards with the default options.
inline constexpr const char* kDefaultOptionCards =
    ".OPTIONS TEMP=27 \r\n"
    ".OPTIONS ITL1=5k \r\n"
    ".OPTIONS ITL2=5k \r\n"
    ".OPTIONS ITL4=20 \r\n"
    ".OPTIONS GMIN=10p \r\n"
    ".OPTIONS GMINSTEPS=1 \r\n"
    ".OPTIONS SRCSTEPS=1 \r\n"
    ".OPTIONS floatdata=1 \r\n"
    ".OPTIONS VARGMIN=1 \r\n";

class DrawnCircuitFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSchematicCoreClasses();
    GraphicSettings settings = GetGraphicSettings();
    settings.draw.placeOnGrid = 0;
    SetGraphicSettings(settings);
    page_.SetZoom(1.0f);
    // Parts name their device quantities as in the running program.
    InstallDeviceQuantityNames();
    setup_.SpiceOptions.BuildDefaultOptions();
    setup_.AC.Sweep.Enabled = 0;  // each test enables what it runs
    UseStem("circuit");
  }

  void TearDown() override { SetDeviceQuantityNamesFunction(nullptr); }

  // The working files of <folder>/<stem>.qvs, as the document names them.
  void UseStem(const std::string& stem) {
    const std::string base = folder_.File(stem);
    setup_.SchematicPath = base + ".qvs";
    setup_.NetlistFilePath = base + ".cir";
    setup_.IncludeFiles = {base + ".lib", base + "Models.lib"};
  }

  // A part from the built-in entry, label 2 set to `value`.
  TCSchematicObject& Place(int entry, const std::string& designator, Point at,
                           const std::string& value = {}, int turns = 0) {
    TCSchematicObjectData record = PlacedRecord(entry, designator.c_str());
    if (!value.empty()) record.LabelAt(2).text = value;
    return PlaceRecord(std::move(record), designator, at, turns);
  }
  // A part from a record the test has shaped.
  TCSchematicObject& PlaceRecord(TCSchematicObjectData record, const std::string& designator,
                                 Point at, int turns = 0) {
    // A placed source carries its generator record.
    if (record.IsIndependentSource() && !record.sourceData) {
      record.sourceData = std::make_unique<TCGeneratorData>();
    }
    auto object = std::make_unique<TCSchematicObject>();
    EXPECT_TRUE(object->CreateFromRecord(nullptr, record, page_.GetZoom()));
    for (int i = 0; i < turns; ++i) object->Rotate();
    object->DrawWithParts(nullptr, at.x, at.y, false);
    TCSchematicObject& placed = page_.AppendObject(std::move(object));
    parts_[designator] = &placed;
    return placed;
  }
  // Places a part so that its pin `pin` lies on `point` (no wire needed).
  TCSchematicObject& PlaceWithPinAt(int entry, const std::string& designator, size_t pin,
                                    Point point, const std::string& value = {}, int turns = 0) {
    // Where the pin lands when the part is placed at the point itself.
    TCSchematicObject trial;
    EXPECT_TRUE(trial.CreateFromRecord(nullptr, PlacedRecord(entry, designator.c_str()),
                                       page_.GetZoom()));
    for (int i = 0; i < turns; ++i) trial.Rotate();
    trial.DrawWithParts(nullptr, point.x, point.y, false);
    const Point shift = point - RectCentre(trial.GetPinRect(pin));
    return Place(entry, designator, point + shift, value, turns);
  }
  Point End(const std::string& designator, size_t pin) {
    return RectCentre(parts_.at(designator)->GetPinRect(pin));
  }
  void Wire(const std::vector<Point>& points) {
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      ASSERT_NE(page_.AddWire(nullptr, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y),
                nullptr);
    }
  }
  // The editor's clean-up and net naming after drawing.
  void FinishDrawing() {
    page_.JoinAllWires();
    page_.SplitAllWires();
    page_.PropagateAllWireNames();
  }
  // Gives every wire of the net at `at` the name.
  void NameNetAt(Point at, const std::string& name) {
    for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
      TCSchematicObject& wire = page_.GetObjectAt(i);
      if (!wire.IsWire()) continue;
      for (size_t end = 0; end < 2; ++end) {
        if (RectsMeet(WireEndRect(wire, end), Rect(at.x, at.y, at.x + 1, at.y + 1))) {
          wire.namedWire = 1;
          wire.record.LabelAt(kWireNetLabel).text = name;
        }
      }
    }
    page_.PropagateAllWireNames();
  }

  // The divider: V1 (10 V) into R1 (1k), R2 (3k) to ground; nets "in" and
  // "out".
  void DrawDivider(const std::string& r2Value = "3k", bool nameNets = true) {
    Place(kSourceEntry, "V1", {64, 160}, "DC 10");
    Place(kResistorEntry, "R1", {160, 96}, "1k");
    Place(kResistorEntry, "R2", {320, 160}, r2Value, 1);
    Place(kGroundEntry, "G1", {192, 320});
    const Point out = End("R1", 1) + Point(128, 0);
    Wire({End("V1", 0), {End("V1", 0).x, End("R1", 0).y}, End("R1", 0)});
    Wire({End("R1", 1), out});
    Wire({{End("R2", 0).x, End("R1", 1).y}, End("R2", 0)});
    WireDividerGround();
    FinishDrawing();
    if (!nameNets) return;
    NameNetAt(End("V1", 0), "in");
    NameNetAt(out, "out");
  }
  // The divider's lower ends, V1's and R2's, to G1 along a bus below them.
  void WireDividerGround() {
    const int32_t bus = 288;
    Wire({End("V1", 1), {End("V1", 1).x, bus}});
    Wire({End("R2", 1), {End("R2", 1).x, bus}});
    Wire({{End("V1", 1).x, bus}, {End("R2", 1).x, bus}});
    Wire({{End("G1", 0).x, bus}, End("G1", 0)});
  }

  // V1 (a 1 V step, AC 1) into R1 (1k), C1 (1u) to ground; net "out".
  void DrawRc() {
    Place(netlist_entries::kPulseSourceEntry, "V1", {64, 160}, "PULSE(0 1 0 1n 1n 1 2) AC 1")
        .record.sourceData->dc.acText = "1";
    Place(kResistorEntry, "R1", {160, 96}, "1k");
    Place(kCapacitorEntry, "C1", {320, 160}, "1u", 1);
    Place(kGroundEntry, "G1", {64, 320});
    Place(kGroundEntry, "G2", {320, 320});
    const vel::Point node(End("C1", 0).x, End("R1", 1).y);
    Wire({End("R1", 1), node, End("C1", 0)});
    Wire({End("V1", 0), {End("V1", 0).x, End("R1", 0).y}, End("R1", 0)});
    Wire({End("V1", 1), End("G1", 0)});
    Wire({End("C1", 1), End("G2", 0)});
    FinishDrawing();
    NameNetAt(node, "out");
    NameNetAt(End("V1", 0), "in");
  }
  // 10 uA into the base of Q1, RC (1k) from the 5 V supply to the
  // collector; nets "base", "col" and "vcc".
  void DrawTransistorStage() {
    // Turned over: its minus end up, so the current flows into the base.
    Place(netlist_entries::kCurrentSourceEntry, "I1", {96, 224}, "DC 10u", 2);
    Place(netlist_entries::kNpnEntry, "Q1", {288, 160});
    Place(kSourceEntry, "VCC", {32, 64}, "DC 5");
    Place(kResistorEntry, "RC", {352, 48}, "1k", 1);
    Place(kGroundEntry, "G1", {256, 352});
    Wire({End("Q1", 0), {End("Q1", 0).x, End("RC", 1).y}, End("RC", 1)});
    Wire({End("RC", 0), {End("RC", 0).x, 16}, {End("VCC", 0).x, 16}, End("VCC", 0)});
    Wire({End("I1", 1), {End("I1", 1).x, End("Q1", 1).y}, End("Q1", 1)});
    const int32_t bus = 320;
    Wire({End("Q1", 2), {End("Q1", 2).x, bus}});
    Wire({End("I1", 0), {End("I1", 0).x, bus}});
    Wire({End("VCC", 1), {End("VCC", 1).x, bus}});
    Wire({{End("VCC", 1).x, bus}, {End("Q1", 2).x, bus}});
    Wire({{End("G1", 0).x, bus}, End("G1", 0)});
    FinishDrawing();
    NameNetAt(End("Q1", 0), "col");
    NameNetAt(End("Q1", 1), "base");
    NameNetAt(End("VCC", 0), "vcc");
  }

  // The netlist in ngspice, with the empty user library it includes.
  RawFile RunEngine() {
    WriteFileBytes(folder_.File("circuit.lib"), "");
    return RunNetlistInNgspice(folder_, folder_.File("circuit.cir"));
  }
  // The netlist in the program's own engine, as the front end runs it.
  RawFile RunXspiceOnCircuit() {
    WriteFileBytes(folder_.File("circuit.lib"), "");
    const int code = RunXspice({"-r", folder_.File("xspice.raw"), "-b", folder_.File("circuit.cir")},
                               folder_.Path().string());
    RawFile raw = ReadRawFile(folder_.File("xspice.raw"));
    if (code != 0 && raw.error.empty()) raw.error = "xspice ended with " + std::to_string(code);
    return raw;
  }

  std::vector<TCSchematicManager*> Pages() { return {&page_}; }
  bool Netlist() { return netlist_.CreateNetlist(Pages(), setup_, nullptr) && netlist_.SaveNetlist(); }

  ScriptedUiServices ui_;
  ScopedGraphicSettings settings_;
  ScopedRecordingScreen screen_;
  ScopedBuiltinFixture builtins_{BuiltinDrawings::Started};
  TempFolder folder_;
  TCSchematicManager page_;
  std::map<std::string, TCSchematicObject*> parts_;
  TCAnalysisSetup setup_;
  TCNetList netlist_;
};

}  // namespace vel::testing
