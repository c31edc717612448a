// A symbol made from nothing, as a new user makes one: the symbol sheet
// opened from the schematic's symbol editor creates a new symbol file by a
// name not there yet and a new symbol in it, "Edit Symbol" opens it in the
// editor, a body and two pins are drawn and saved, and the stored symbol,
// placed with a subcircuit of two ports, is run in ngspice. The oracle:
// the subcircuit is 3k between its ports, fed through 1k from 10 V, so
// the node between them is at 10 * 3/4 = 7.5 V.

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "document/headless_view.h"
#include "document/symbol_editor_link.h"
#include "document/velmoranth_doc.h"
#include "foundation/data_folders.h"
#include "foundation/file_helpers.h"
#include "foundation/paths.h"
#include "libraries/panes/library_pane_links.h"
#include "libraries/panes/symbol_library_sheet.h"
#include "libraries/symbol_library_sheet_link.h"
#include "netlist/model_lookup.h"
#include "platform/property_sheet.h"
#include "symbol_editor/symbol_editor_commands.h"
#include "symbol_editor/symbol_editor_input.h"
#include "symbol_editor/symbol_editor_link_impl.h"
#include "tests/netlist/drawn_circuit_fixture.h"
#include "tests/netlist/engine_run.h"
#include "tests/support/ngspice_batch.h"
#include "tests/symbol_editor/symbol_editor_fixture.h"

namespace vel::testing {
namespace {

using RoadPage = TCSymbolPropertyDlg;
namespace road_cmd = symbol_command;

class NewSymbolRoadTest : public SymbolEditorTest {
 protected:
  NewSymbolRoadTest()
      : previousLink_(GetSymbolEditorLink()),
        previousSheet_(RegisterSymbolLibrarySheet(ChooseSymbolInLibrarySheet)),
        previousLookup_(InstallNetlistModelLookup(&library_)) {
    InstallSymbolEditorLink();
    GetLibraryPaneMemory() = {};
    // The symbol database file a new symbol file is listed in goes to the
    // temporary folder.
    savedLocations_ = GetVelmoranthDataBase().databaseLocations;
    GetVelmoranthDataBase().databaseLocations.symbolFolder = Folder();
  }
  ~NewSymbolRoadTest() override {
    GetVelmoranthDataBase().databaseLocations = savedLocations_;
    InstallNetlistModelLookup(previousLookup_);
    RegisterSymbolLibrarySheet(previousSheet_);
    RegisterSymbolEditorLink(previousLink_);
    GetLibraryPaneMemory() = {};
  }

  // The user's clicks at client points of the editor's view.
  static void Click(TCSymbolEditorViewPort& view, Point at, bool twice = false) {
    DispatchSymbolEditorEvent(view, SymbolEditorEvent::kMouseMove, 0, at);
    DispatchSymbolEditorEvent(view, SymbolEditorEvent::kButtonDown, 1, at);
    if (twice) DispatchSymbolEditorEvent(view, SymbolEditorEvent::kDoubleClick, 1, at);
  }
  // A line from `from` to `to` with the Line tool.
  static void DrawLine(TCSymbolEditorViewPort& view, Point from, Point to) {
    DispatchSymbolEditorEvent(view, SymbolEditorEvent::kMouseMove, 0, from);
    RunSymbolEditorCommand(view, road_cmd::kWireKey);
    Click(view, from);
    Click(view, to, true);
    RunSymbolEditorCommand(view, road_cmd::kEscape);
  }
  static void DropPin(TCSymbolEditorViewPort& view, int32_t tool, Point at) {
    DispatchSymbolEditorEvent(view, SymbolEditorEvent::kMouseMove, 0, at);
    RunSymbolEditorCommand(view, tool);
    Click(view, at);
    RunSymbolEditorCommand(view, road_cmd::kEscape);
  }

  SingleModelLibrary library_{"LOAD3K",
                              {TCNameValueData(".SUBCKT LOAD3K a b", 0.0), TCNameValueData("R1 a b 3k", 0.0),
                               TCNameValueData(".ENDS", 0.0)}};
  HeadlessSchematicTemplate schematics_;

 private:
  TCSymbolEditorLink* previousLink_;
  SymbolLibrarySheet previousSheet_;
  TCNetlistModelLookup* previousLookup_;
  TCComponentDataBaseData savedLocations_;
};

// The symbol on a page: 10 V through R1 (1k) into its first pin, its
// second pin grounded; the voltage of net "mid" at its first pin.
class LoadCircuit : public DrawnCircuitFixture {
 public:
  void TestBody() override {}
  double MidVoltage(const TCSchematicObjectData& part) {
    SetUp();
    TCSchematicObjectData placed = part;
    placed.secondPoint = {0, 0};
    PlaceRecord(placed, "X1", {384, 160});
    Place(kSourceEntry, "V1", {64, 160}, "DC 10");
    Place(kResistorEntry, "R1", {160, 96}, "1k");
    Place(kGroundEntry, "G1", {192, 352});
    const int32_t bus = 320;
    Wire({End("V1", 0), {End("V1", 0).x, End("R1", 0).y}, End("R1", 0)});
    Wire({End("R1", 1), {End("X1", 0).x - 32, End("R1", 1).y}, {End("X1", 0).x - 32, End("X1", 0).y},
          End("X1", 0)});
    Wire({End("X1", 1), {End("X1", 1).x + 32, End("X1", 1).y}, {End("X1", 1).x + 32, bus}});
    Wire({End("V1", 1), {End("V1", 1).x, bus}});
    Wire({{End("V1", 1).x, bus}, {End("X1", 1).x + 32, bus}});
    Wire({{End("G1", 0).x, bus}, End("G1", 0)});
    FinishDrawing();
    NameNetAt(End("X1", 0), "mid");
    setup_.DC.OperatingPoint = 1;
    EXPECT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
    const RawFile raw = RunEngine();
    EXPECT_TRUE(raw.error.empty()) << raw.error << ReadFileBytes(folder_.File("circuit.cir"));
    if (raw.plots.empty()) {
      ADD_FAILURE() << "no plot from\n" << ReadFileBytes(folder_.File("circuit.cir"));
      return -1;
    }
    try {
      return raw.plots.front().Real("v(mid)", 0);
    } catch (const std::exception&) {
      ADD_FAILURE() << "no v(mid) in the run of\n" << ReadFileBytes(folder_.File("circuit.cir"));
      return -1;
    }
  }
};

TEST_F(NewSymbolRoadTest, ANewSymbolFileANewSymbolItsDrawingAndARunOfThePlacedSymbol) {
  if (!NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  const std::string path = temp_.File("mysyms.qvm");
  ASSERT_FALSE(FileExists(path));
  ui_.QueueFileChoice(path);
  std::string shownFile;
  ui_.QueueSheet([&shownFile](TCPropertySheet& sheet) {
    InMemorySheetRun run(sheet);
    if (!run.Open()) return kIdCancel;
    sheet.Command(RoadPage::kNewSymbolFile);
    sheet.Command(RoadPage::kNewSymbol);
    InMemoryControls& controls = run.ActiveControls();
    shownFile = controls.GetText(RoadPage::kFileNameEdit);
    controls.SetText(RoadPage::kNameEdit, "Load");
    sheet.KillFocus(RoadPage::kNameEdit);
    for (int id : {RoadPage::kSpiceModelRadio, RoadPage::kSchematicRadio, RoadPage::kSourceRadio}) {
      controls.SetCheck(id, false);
    }
    controls.SetCheck(RoadPage::kSubcircuitRadio, true);
    sheet.Command(RoadPage::kSubcircuitRadio);
    sheet.Command(RoadPage::kPlaceSymbol);
    return sheet.GetResult();
  });
  std::filesystem::create_directories(GetDefaultFolder());
  TCVelmoranthDoc* schematic = schematics_.OpenNewDocument();
  ASSERT_NE(schematic, nullptr);
  schematic->OnSymbolEditor();
  ASSERT_EQ(ui_.fileChooserSaves, std::vector<bool>{true}) << "a name to create is asked by a save chooser";
  EXPECT_EQ(shownFile, "mysyms.qvm");
  ASSERT_TRUE(FileExists(path));
  ASSERT_EQ(template_.Documents().size(), 1u);
  TCSymbolEditorDoc& editor = *template_.Documents().front();
  EXPECT_EQ(editor.Selection().symbolName, "Load");

  TCSymbolEditorViewPort& view = *editor.GetFirstView();
  DrawLine(view, {96, 64}, {224, 64});
  DrawLine(view, {224, 64}, {224, 192});
  DrawLine(view, {224, 192}, {96, 192});
  DrawLine(view, {96, 192}, {96, 64});
  DropPin(view, road_cmd::kLeftPin, {64, 128});
  DropPin(view, road_cmd::kRightPin, {256, 128});
  ASSERT_TRUE(RunSymbolEditorCommand(view, road_cmd::kSaveSymbol));
  EXPECT_TRUE(ui_.messages.empty()) << ui_.messages.front().text;

  // What the file on disk holds, read as the next start of the program
  // reads it.
  TCSymbolDataBaseData reread;
  reread.folder = GetDirectory(path);
  reread.fileName = GetFileName(path);
  ASSERT_TRUE(reread.LoadSymbolFile());
  TCSchematicObjectData stored;
  stored.symbol.symbolName = "Load";
  ASSERT_TRUE(reread.CopySymbolByName(stored));
  EXPECT_EQ(stored.pins.size(), 2u);
  EXPECT_EQ(stored.symbol.lines.size(), 4u);
  EXPECT_EQ(reread.FindSymbol("Blank Symbol"), 0) << "the new file's own symbol stays";

  stored.componentKind = 20;
  TCDataBaseIdInfo& model = stored.model.identity;
  model.kind = TCDataBaseIdInfo::kSubcircuit;
  model.keyword = "SUBCKT";
  model.name = "LOAD3K";
  model.modelType = "X";
  stored.model.hasValues = 1;
  stored.LabelAt(2).text = "LOAD3K";
  stored.LabelAt(3).text = "X1";
  editor.OnCloseDocument();
  LoadCircuit circuit;
  EXPECT_NEAR(circuit.MidVoltage(stored), 7.5, 1e-9);
}

}  // namespace
}  // namespace vel::testing
