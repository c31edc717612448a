// A subcircuit symbol edited, compiled and placed: its pins reach the
// `.SUBCKT` ports in pin-id order, whatever side of the symbol they are
// drawn on. ngspice is the oracle: NET3 is R1 1k from a to b and R2 3k
// from b to c; 10 V on a and c grounded give v(b) = 10 * 3/4 = 7.5 V, and
// 10 V on c with a grounded give 10 * 1/4 = 2.5 V.

#include <gtest/gtest.h>

#include <string>

#include "netlist/model_lookup.h"
#include "platform/property_sheet.h"
#include "tests/netlist/drawn_circuit_fixture.h"
#include "tests/netlist/engine_run.h"
#include "tests/support/ngspice_batch.h"
#include "tests/symbol_editor/symbol_editor_fixture.h"

namespace vel::testing {
namespace {

// NET3's symbol: a box on the pin grid, pin a (id 0) on the left, b (1)
// below, c (2) on the right; a subcircuit part.
TCSchematicObjectData Net3Symbol() {
  // A placed resistor made a subcircuit part, as the netlister's tests do.
  TCSchematicObjectData symbol = PlacedRecord(kResistorEntry, "X1");
  symbol.rotation = 1;
  symbol.secondPoint = {0, 0};
  symbol.symbol.lines = {TCLineData::Line({0, 0}, {64, 0}), TCLineData::Line({64, 0}, {64, 64}),
                         TCLineData::Line({64, 64}, {0, 64}), TCLineData::Line({0, 64}, {0, 0})};
  struct Pin {
    int16_t kind;
    Point at;
    const char* name;
  };
  const Pin pins[] = {{5, {0, 32}, "a"}, {4, {32, 64}, "b"}, {6, {64, 32}, "c"}};
  symbol.pins.clear();
  for (const Pin& p : pins) {
    TCSchematicPinData pin;
    pin.objectKind = p.kind;
    pin.firstPoint = p.at;
    pin.visible = 1;
    pin.parts.assign(5, {});
    pin.parts[0].text = p.name;
    pin.parts[1].text = p.name;
    symbol.pins.push_back(pin);
  }
  symbol.componentKind = 20;
  symbol.modelKind = TCSchematicObjectData::kSubcircuitModel;
  symbol.model.identity.kind = TCDataBaseIdInfo::kSubcircuit;
  symbol.model.identity.keyword = "SUBCKT";
  symbol.model.identity.name = "NET3";
  symbol.model.identity.modelType = "X";
  symbol.model.hasValues = 1;
  symbol.LabelAt(2).text = "NET3";
  symbol.LabelAt(3).text = "X1";
  return symbol;
}

class SymbolSavePlaceTest : public SymbolEditorTest {
 protected:
  SymbolSavePlaceTest() : previousLookup_(InstallNetlistModelLookup(&library_)) {}
  ~SymbolSavePlaceTest() override { InstallNetlistModelLookup(previousLookup_); }

  // NET3 opened in the editor, pin a moved to the right side and c to the
  // left (each taking the place and pointing of the other: the pin drawn
  // on the right now carries a's name, number and id), optionally the id
  // texts of a and c swapped, and compiled.
  TCSchematicObjectData EditedNet3(bool swapIds) {
    TCSymbolEditorDoc& editor = NewEditor();
    TCSchematicManager& page = *editor.GetFirstView()->GetManager();
    TCComponentDataBaseData selection = Selection("NET3");
    EXPECT_TRUE(TCSymbolEditorDoc::LoadSymbolIntoDrawing(&page, selection));
    TCSchematicObject* left = nullptr;
    TCSchematicObject* right = nullptr;
    for (size_t i = 0; i < page.GetObjectCount(); ++i) {
      TCSchematicObject& object = page.GetObjectAt(i);
      if (TCSymbolEditorDoc::GetPinName(&object) == "a") left = &object;
      if (TCSymbolEditorDoc::GetPinName(&object) == "c") right = &object;
    }
    EXPECT_TRUE(left != nullptr && right != nullptr);
    const auto carry = [](TCSchematicObject& pin, const std::string& name, int32_t id) {
      TCSchematicManager::SetPinSlotText(pin, 0, 0, name);
      TCSchematicManager::SetPinSlotText(pin, 0, 1, name);
      TCSchematicManager::SetPinSlotText(pin, 0, 4, std::to_string(id));
    };
    const int32_t idA = TCSymbolEditorDoc::GetPinId(left);
    const int32_t idC = TCSymbolEditorDoc::GetPinId(right);
    carry(*right, "a", swapIds ? idC : idA);
    carry(*left, "c", swapIds ? idA : idC);
    TCSchematicObjectData compiled;
    EXPECT_TRUE(TCSymbolEditorDoc::CompileSymbol(&page, selection, compiled));
    editor.OnCloseDocument();
    // Stored as Save stores it: placed parts take their pins from it.
    EXPECT_TRUE(GetVelmoranthDataBase().symbolDataBase.StoreSymbol(compiled, false, -1));
    return compiled;
  }

  // NET3 opened in the editor and the ids of a and c swapped in "Pin
  // Properties", each pin left where it is drawn; then compiled and stored.
  TCSchematicObjectData Net3WithIdsSwappedInTheDialog() {
    TCSymbolEditorDoc& editor = NewEditor();
    TCSymbolEditorViewPort& view = *editor.GetFirstView();
    TCSchematicManager& page = *view.GetManager();
    TCComponentDataBaseData selection = Selection("NET3");
    EXPECT_TRUE(TCSymbolEditorDoc::LoadSymbolIntoDrawing(&page, selection));
    int32_t a = -1;
    int32_t c = -1;
    for (size_t i = 0; i < page.GetObjectCount(); ++i) {
      if (TCSymbolEditorDoc::GetPinName(&page.GetObjectAt(i)) == "a") a = int32_t(i);
      if (TCSymbolEditorDoc::GetPinName(&page.GetObjectAt(i)) == "c") c = int32_t(i);
    }
    EXPECT_TRUE(a >= 0 && c >= 0);
    const std::string idA = std::to_string(TCSymbolEditorDoc::GetPinId(&page.GetObjectAt(size_t(a))));
    const std::string idC = std::to_string(TCSymbolEditorDoc::GetPinId(&page.GetObjectAt(size_t(c))));
    for (const auto& [pin, id] : {std::pair{a, idC}, std::pair{c, idA}}) {
      ui_.QueueSheet([id = id](TCPropertySheet& sheet) {
        InMemorySheetRun run(sheet);
        if (!run.Open()) return kIdCancel;
        run.ActiveControls().SetText(1086, id);
        return sheet.PressOk() ? kIdOk : kIdCancel;
      });
      TCHitTestResult hit;
      hit.objectIndex = pin;
      hit.hitPart = 4;
      editor.EditPinAt(&page, &view, hit);
    }
    EXPECT_EQ(ui_.sheetCaptions, (std::vector<std::string>{"Pin Properties", "Pin Properties"}));
    EXPECT_TRUE(editor.IsModified());
    TCSchematicObjectData compiled;
    EXPECT_TRUE(TCSymbolEditorDoc::CompileSymbol(&page, selection, compiled));
    editor.OnCloseDocument();
    EXPECT_TRUE(GetVelmoranthDataBase().symbolDataBase.StoreSymbol(compiled, false, -1));
    return compiled;
  }

  SingleModelLibrary library_{"NET3",
                              {TCNameValueData(".SUBCKT NET3 a b c", 0.0), TCNameValueData("R1 a b 1k", 0.0),
                               TCNameValueData("R2 b c 3k", 0.0), TCNameValueData(".ENDS", 0.0)}};
  TCNetlistModelLookup* previousLookup_;
};

// The schematic the part is placed on: 10 V on the pin drawn as a, ground
// on the pin drawn as c, net "b" on the third.
class Net3Circuit : public DrawnCircuitFixture {
 public:
  void TestBody() override {}
  double VoltageAtB(const TCSchematicObjectData& part) {
    SetUp();
    TCSchematicObjectData placed = part;
    placed.secondPoint = {0, 0};
    TCSchematicObject& x1 = PlaceRecord(placed, "X1", {320, 160});
    size_t pinA = 0, pinB = 0, pinC = 0;
    for (size_t i = 0; i < x1.record.pins.size(); ++i) {
      const std::string& name = x1.record.pins[i].parts[0].text;
      (name == "a" ? pinA : name == "b" ? pinB : pinC) = i;
    }
    Place(kSourceEntry, "V1", {64, 160}, "DC 10");
    Place(kGroundEntry, "G1", {64, 400});
    Wire({End("V1", 0), {End("V1", 0).x, 64}, {End("X1", pinA).x, 64}, End("X1", pinA)});
    Wire({End("V1", 1), End("G1", 0)});
    Wire({End("X1", pinC), {End("X1", pinC).x, 360}, {End("G1", 0).x, 360}});
    Wire({End("X1", pinB), End("X1", pinB) + Point(0, 96)});
    FinishDrawing();
    NameNetAt(End("X1", pinB) + Point(0, 96), "b");
    setup_.DC.OperatingPoint = 1;
    EXPECT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
    const RawFile raw = RunEngine();
    EXPECT_TRUE(raw.error.empty()) << raw.error << ReadFileBytes(folder_.File("circuit.cir"));
    if (raw.plots.empty()) return -1;
    try {
      return raw.plots.front().Real("v(b)", 0);
    } catch (const std::exception&) {
      ADD_FAILURE() << "no v(b) in the run of\n" << ReadFileBytes(folder_.File("circuit.cir"));
      return -1;
    }
  }
};

TEST_F(SymbolSavePlaceTest, PinsReachThePortsOfTheirIdsWhereverTheyAreDrawn) {
  if (!NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  AddSymbol(Net3Symbol(), "NET3");
  {
    Net3Circuit circuit;
    EXPECT_NEAR(circuit.VoltageAtB(EditedNet3(false)), 7.5, 1e-9);
  }
  {
    Net3Circuit circuit;
    EXPECT_NEAR(circuit.VoltageAtB(EditedNet3(true)), 2.5, 1e-9);
  }
}

// The ids set in "Pin Properties" are the ports: a and c swapped there
// put 10 V on port c and ground on port a, and v(b) is 10 x 1/4.
TEST_F(SymbolSavePlaceTest, IdsSwappedInThePinDialogSwapThePorts) {
  if (!NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  AddSymbol(Net3Symbol(), "NET3");
  // Edited before the circuit's fixture answers the dialogs in its place.
  const TCSchematicObjectData swapped = Net3WithIdsSwappedInTheDialog();
  Net3Circuit circuit;
  EXPECT_NEAR(circuit.VoltageAtB(swapped), 2.5, 1e-9);
}

}  // namespace
}  // namespace vel::testing
