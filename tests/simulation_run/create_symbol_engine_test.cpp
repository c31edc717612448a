// A divider schematic made into a model and symbol, and a library
// subcircuit given a block symbol: each new part is placed on another
// schematic, netlisted there, and run by ngspice itself, whose answer is
// the divider formula's only when the part's pins reach the model's ports
// in the right order.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/records/create_symbol_from_schematic_data.h"
#include "document/velmoranth_doc.h"
#include "foundation/data_folders.h"
#include "foundation/file_helpers.h"
#include "foundation/paths.h"
#include "libraries/create_symbol_dialog_link.h"
#include "libraries/symbol_data_base.h"
#include "libraries/velmoranth_data_base.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_object.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/netlist/engine_run.h"
#include "tests/simulation_run/drawn_engine_fixture.h"
#include "tests/support/ngspice_batch.h"

namespace create_symbol_engine {

using namespace vel::testing;
using vel::Point;

constexpr int kPinConnectorEntry = 21;

struct Sides {
  std::vector<std::string> top, bottom, left, right;
};

// The side lists and their texts as a user types them.
void TypeSides(TCCreateSymbolFromSchematicData& record, const Sides& sides) {
  auto text = [](const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += name + " ";
    return joined;
  };
  record.topPins = sides.top;
  record.bottomPins = sides.bottom;
  record.leftPins = sides.left;
  record.rightPins = sides.right;
  record.topPinNames = text(sides.top);
  record.bottomPinNames = text(sides.bottom);
  record.leftPinNames = text(sides.left);
  record.rightPinNames = text(sides.right);
}

class CreateSymbolEngineTest : public DrawnSchematicEngineTest {
 protected:
  CreateSymbolEngineTest() : DrawnSchematicEngineTest("div.qvs") {
    RegisterSchematicCoreClasses();
    std::filesystem::create_directories(folder_.Path() / "data" / "System");
    std::filesystem::create_directories(folder_.Path() / "data" / "Default");
    std::filesystem::create_directories(folder_.Path() / "blocks");
    TCVelmoranthDataBase& db = GetVelmoranthDataBase();
    savedSymbols_ = db.symbolDataBase.files;
    savedModels_ = db.modelDataBase.libraries;
    db.symbolDataBase.files.clear();
    db.modelDataBase.libraries.clear();
    previousSchematicDialog_ = RegisterCreateSymbolFromSchematicDialog({});
    previousModelDialog_ = RegisterCreateSymbolForModelDialog({});
    savedRecord_ = GetCreateSymbolRecord();
    // The lists of library files are written at once when a file joins:
    // into the test's folder.
    savedLocations_ = db.databaseLocations;
    db.databaseLocations.symbolFolder = db.databaseLocations.modelLibraryFolder = db.databaseLocations.string8 =
        folder_.File("data") + "/";
  }
  ~CreateSymbolEngineTest() override {
    GetCreateSymbolRecord() = savedRecord_;
    RegisterCreateSymbolForModelDialog(previousModelDialog_);
    RegisterCreateSymbolFromSchematicDialog(previousSchematicDialog_);
    TCVelmoranthDataBase& db = GetVelmoranthDataBase();
    db.databaseLocations = savedLocations_;
    db.symbolDataBase.files = savedSymbols_;
    db.modelDataBase.libraries = savedModels_;
  }

  // A connector whose pin lies on `at`, numbered `id`, on net `net`.
  void PlacePort(const std::string& designator, Point at, const std::string& id, const std::string& net) {
    TCSchematicObject trial;
    ASSERT_TRUE(trial.CreateFromRecord(nullptr, PlacedRecord(kPinConnectorEntry, designator.c_str()),
                                       page_->GetZoom()));
    trial.DrawWithParts(nullptr, at.x, at.y, false);
    const Point shift = at - vel::RectCentre(trial.GetPinRect(0));
    TCSchematicObject& port = Place(kPinConnectorEntry, designator, at + shift, id);
    TCSchematicManager::SetPinSlotText(port, 0, vel::kPinNetSlot, net);
  }

  // A new schematic `file` in the folder, its first page the one drawn on.
  TCVelmoranthDoc* NewSchematic(const std::string& file) {
    TCVelmoranthDoc* doc = schematicTemplate_.OpenNewDocument();
    doc->SetupWorkingFiles(File(file));
    doc->GetAnalysisSetup()->AC.Sweep.Enabled = 0;
    page_ = doc->GetManagers().front().get();
    page_->SetZoom(1.0f);
    parts_.clear();
    return doc;
  }

  // Library symbol `name` of `symbolFile` placed as X1 at `at`, as the
  // symbol pane places it.
  TCSchematicObject* PlaceLibrarySymbol(const std::string& name, const std::string& symbolFile, Point at) {
    TCSchematicObjectData record;
    record.symbol.symbolName = name;
    record.symbol.libraryFile = GetFileName(symbolFile);
    record.symbol.libraryFolder = GetDirectory(symbolFile);
    if (!GetVelmoranthDataBase().symbolDataBase.FindSymbol(record)) return nullptr;
    if (record.LabelCount() < 4) return nullptr;
    record.LabelAt(3).text = "X1";
    auto object = std::make_unique<TCSchematicObject>();
    if (!object->CreateFromRecord(nullptr, record, page_->GetZoom())) return nullptr;
    object->DrawWithParts(nullptr, at.x, at.y, false);
    TCSchematicObject& placed = page_->AppendObject(std::move(object));
    parts_["X1"] = &placed;
    return &placed;
  }

  // V1 (`volts`) at the left drives X1's pin `driven`; the pins in
  // `grounded` go to G1; pin `out` gets a stub on the net named "out".
  // Straight wires from end to end, each meeting others only at its ends.
  void WireAround(const std::string& volts, size_t driven, const std::vector<size_t>& grounded, size_t out) {
    Place(kSourceEntry, "V1", {64, 160}, "DC " + volts);
    Place(kGroundEntry, "G1", {200, 480}, "");
    Wire({End("V1", 0), End("X1", driven)});
    Wire({End("V1", 1), End("G1", 0)});
    for (size_t pin : grounded) Wire({End("X1", pin), End("G1", 0)});
    const Point stub = End("X1", out) + Point(48, 40);
    Wire({End("X1", out), stub});
    Finish();
    NameNetAt(stub, "out");
  }

  // The netlist of `doc` into its .cir; the X line of X1 and ngspice's
  // v(out) at the operating point.
  struct Ran {
    std::string netlist;
    std::string xLine;
    NgspiceRun run;
  };
  Ran NetlistAndRun(TCVelmoranthDoc* doc, const std::string& stem) {
    Ran ran;
    doc->RebuildPageList();
    TCDocumentNetlister* netlister = doc->GetNetList();
    EXPECT_NE(netlister, nullptr);
    if (netlister == nullptr) return ran;
    const bool made = netlister->CreateNetlist(doc->GetPages(), *doc->GetAnalysisSetup(), doc, 0, "", {}) &&
                      netlister->SaveNetlist();
    EXPECT_TRUE(made) << ::testing::PrintToString(LogTexts());
    ran.netlist = ReadFileBytes(File(stem + ".cir"));
    size_t at = 0;
    while (at < ran.netlist.size()) {
      const size_t end = std::min(ran.netlist.find('\n', at), ran.netlist.size());
      std::string line = ran.netlist.substr(at, end - at);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.rfind("X1 ", 0) == 0 || line.rfind("x1 ", 0) == 0) ran.xLine = line;
      at = end + 1;
    }
    if (!NgspiceAvailable()) return ran;
    // The netlist's own include files and models, with an operating point.
    // The netlist's cards after its title line, with an operating point.
    const size_t body = ran.netlist.find('\n');
    std::string cards = body == std::string::npos ? std::string() : ran.netlist.substr(body + 1);
    const size_t end = cards.rfind(".END");
    if (end != std::string::npos) cards.resize(end);
    const std::string deck = "deck\n" + cards + "\n.control\nop\nprint v(out)\n.endc\n.end\n";
    WriteFileBytes(File(stem + ".lib"), "");
    ran.run = RunNgspiceBatch(folder_, stem + "_deck", deck);
    return ran;
  }

  ScopedDataFolders dataFolders_{folder_.File("data"), {}};

 private:
  std::vector<TCSymbolDataBaseData> savedSymbols_;
  std::vector<TCModelDataBaseData> savedModels_;
  CreateSymbolFromSchematicDialog previousSchematicDialog_;
  CreateSymbolForModelDialog previousModelDialog_;
  TCCreateSymbolFromSchematicData savedRecord_;
  TCComponentDataBaseData savedLocations_;
};

// The divider R1 1k IN-OUT, R2 3k OUT-GND with connector ids IN 2, OUT 0,
// GND 1, made into a model and symbol whose symbol file the user chose in
// another folder: the part finds its model in the user model library, and
// 10 V on IN gives 7.5 V at OUT.
TEST_F(CreateSymbolEngineTest, AModelAndSymbolFromASchematicRunsAsTheDivider) {
  Place(kResistorEntry, "R1", {160, 96}, "1k");
  Place(kResistorEntry, "R2", {320, 160}, "3k", 1);
  const Point in = End("R1", 0) - Point(64, 0);
  const Point out(End("R2", 0).x + 64, End("R1", 1).y);
  const Point gnd = End("R2", 1) + Point(0, 64);
  Wire({in, End("R1", 0)});
  Wire({End("R1", 1), out});
  Wire({{End("R2", 0).x, End("R1", 1).y}, End("R2", 0)});
  Wire({End("R2", 1), gnd});
  PlacePort("P1", in, "2", "IN");
  PlacePort("P2", out, "0", "OUT");
  PlacePort("P3", gnd, "1", "COM");
  Finish();

  const std::string blocks = File("blocks/Blocks.qvm");
  RegisterCreateSymbolFromSchematicDialog([&](TCCreateSymbolFromSchematicData& record) {
    record.symbolFilePath = blocks;
    TypeSides(record, {{}, {}, {"IN", "COM"}, {"OUT"}});
    return true;
  });
  doc_->OnCreateModelAndSymbol();
  ASSERT_TRUE(Logged("Status", "Symbol created")) << ::testing::PrintToString(LogTexts());
  ASSERT_TRUE(Logged("Status", "Subckt model created")) << ::testing::PrintToString(LogTexts());
  const std::string userModels = GetSystemFolder() + "UserModels.lib";
  ASSERT_TRUE(FileExists(userModels));

  TCSchematicObjectData part;
  part.symbol.symbolName = "div";
  part.symbol.libraryFile = "Blocks.qvm";
  part.symbol.libraryFolder = GetDirectory(blocks);
  ASSERT_TRUE(GetVelmoranthDataBase().symbolDataBase.FindSymbol(part));
  EXPECT_EQ(part.componentKind, 20);
  EXPECT_EQ(part.modelKind, TCSchematicObjectData::kSubcircuitModel);
  EXPECT_EQ(part.model.identity.kind, TCDataBaseIdInfo::kSubcircuit);
  EXPECT_EQ(part.model.identity.keyword, "SUBCKT");
  EXPECT_EQ(part.model.identity.modelType, "X");
  EXPECT_EQ(part.model.identity.name, "div_XN");
  EXPECT_EQ(part.model.identity.fileName, "UserModels.lib");
  // The folder the model was stored in, not the symbol file's.
  EXPECT_TRUE(FileExists(part.model.identity.folder + part.model.identity.fileName)) << part.model.identity.folder;
  EXPECT_TRUE(part.symbol.schematicPath.empty());
  ASSERT_GE(part.LabelCount(), 3u);
  EXPECT_EQ(part.LabelAt(1).text, "div");
  EXPECT_EQ(part.LabelAt(1).visible, 1);
  EXPECT_EQ(part.LabelAt(2).visible, 0);
  ASSERT_EQ(part.pins.size(), 3u);
  EXPECT_EQ(part.pins[0].parts[0].text, "OUT");
  EXPECT_EQ(part.pins[2].parts[0].text, "IN");

  TCVelmoranthDoc* top = NewSchematic("top.qvs");
  ASSERT_NE(PlaceLibrarySymbol("div", blocks, {320, 192}), nullptr);
  WireAround("10", 2, {1}, 0);
  const Ran ran = NetlistAndRun(top, "top");
  ASSERT_FALSE(ran.xLine.empty()) << ran.netlist;
  // Pin k is port k of the model: OUT, COM (ground here), IN.
  EXPECT_EQ(ran.xLine.rfind("X1 out 0 ", 0), 0u) << ran.xLine;
  if (!NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  ASSERT_TRUE(ran.run.ran) << ran.run.output;
  ASSERT_EQ(ran.run.printed.count("v(out)"), 1u) << ran.run.output << ran.netlist;
  EXPECT_NEAR(ran.run.printed.at("v(out)"), 7.5, 1e-9) << ran.netlist;
}

// "Create Symbol For Model..." on a library subcircuit whose header lists
// in, out and vcc, its pins put on three sides in another order: the part's
// X line follows the header and ngspice gives vcc + (in - vcc) * 3/4.
TEST_F(CreateSymbolEngineTest, ASymbolForALibrarySubcircuitKeepsTheHeadersPinOrder) {
  const std::string library = GetSystemFolder() + "Parts.lib";
  WriteFileBytes(library, ".SUBCKT SKEW in out vcc\r\nR1 in out 1k\r\nR2 out vcc 3k\r\n.ENDS\r\n");
  ASSERT_TRUE(GetVelmoranthDataBase().AddModelLibraryFile(library));
  // The name the model sheet hands back: the library's entry.
  const TCModelDataBaseData* listed = GetVelmoranthDataBase().ModelLibrary(0);
  ASSERT_NE(listed, nullptr);
  ASSERT_EQ(listed->models.entries.size(), 1u);
  const std::string chosen = listed->models.entries[0].identity.name;
  const std::string symbols = GetSystemFolder() + "UserSymbols.qvm";

  struct Case {
    const char* what;
    bool confirm;
    Sides sides;
    const char* logged;  // nullptr: nothing
  };
  const Case cases[] = {
      {"cancelled", false, {{"vcc"}, {"in"}, {}, {"out"}}, nullptr},
      {"a side name that is no pin", true, {{"vcc"}, {"nope"}, {}, {"out"}}, "Unable to creating symbol"},
      {"made", true, {{"vcc"}, {"in"}, {}, {"out"}}, "Symbol created"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui_.logLines.clear();
    RegisterCreateSymbolForModelDialog([&](TCCreateSymbolFromSchematicData& record) {
      // As the dialog leaves the record after Select Model and the sides.
      record.symbolName = "SkewBlock";
      record.modelName = chosen;
      record.modelFilePath = library;
      record.pinNames = {"in", "out", "vcc"};
      record.pinIds = {0, 1, 2};
      record.allPinNames = "in out vcc";
      TypeSides(record, c.sides);
      return c.confirm;
    });
    doc_->OnCreateSymbolForModel();
    std::vector<std::string> status;
    for (const auto& line : ui_.logLines) {
      if (line.title == "Status") status.push_back(line.text);
    }
    EXPECT_EQ(status, c.logged == nullptr ? std::vector<std::string>{} : std::vector<std::string>{c.logged});
  }

  TCVelmoranthDoc* top = NewSchematic("skew.qvs");
  TCSchematicObject* placed = PlaceLibrarySymbol("SkewBlock", symbols, {320, 192});
  ASSERT_NE(placed, nullptr);
  ASSERT_EQ(placed->GetPinCount(), 3u);
  // Pin k is the header's k-th: in (bottom), out (right), vcc (top).
  EXPECT_EQ(placed->record.pins[0].objectKind, 4);
  EXPECT_EQ(placed->record.pins[1].objectKind, 6);
  EXPECT_EQ(placed->record.pins[2].objectKind, 3);
  // vcc grounded: out = 10 V * 3/4; in and vcc swapped would give 2.5 V.
  WireAround("10", 0, {2}, 1);
  const Ran ran = NetlistAndRun(top, "skew");
  ASSERT_FALSE(ran.xLine.empty()) << ran.netlist;
  // The nodes in header order: in (driven), out, vcc (ground).
  const size_t outAt = ran.xLine.find(" out 0 ");
  EXPECT_NE(outAt, std::string::npos) << ran.xLine;
  EXPECT_GT(outAt, std::string("X1 ").size()) << ran.xLine;
  if (!NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  ASSERT_TRUE(ran.run.ran) << ran.run.output;
  ASSERT_EQ(ran.run.printed.count("v(out)"), 1u) << ran.run.output << ran.netlist;
  EXPECT_NEAR(ran.run.printed.at("v(out)"), 7.5, 1e-9) << ran.netlist << ran.xLine;
}

}  // namespace create_symbol_engine
