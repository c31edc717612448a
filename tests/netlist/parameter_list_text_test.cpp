// The instance parameter list of a part's private model and of its bill
// of materials record: the part's own assignments, its area and its
// multiplier, and the width and length that choose a binned model.

#include <gtest/gtest.h>

#include "foundation/expression_evaluator.h"
#include "netlist/component_spice_text.h"
#include "netlist/parameter_list_text.h"
#include "tests/netlist/drawn_circuit_fixture.h"

namespace {

using vel::testing::DrawnCircuitFixture;
using vel::testing::ReadFileBytes;
using namespace vel::testing::netlist_entries;

class ParameterListTextTest : public DrawnCircuitFixture {
 protected:
  ~ParameterListTextTest() override { ClearVariables(); }
};

TEST_F(ParameterListTextTest, AnIcResistorListsItsSizeAreaAndMultiplier) {
  TCSchematicObjectData record = vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1");
  ASSERT_GE(record.LabelCount(), 10u);
  record.componentKind = vel::part_kind::kIcResistor;
  record.LabelAt(5).value = "2u";
  record.LabelAt(6).value = "1u";
  record.LabelAt(9).value = "1";
  EXPECT_EQ(ParameterListText(record),
            "width=2.000000e-06 length=1.000000e-06  area=2.000000e-12  m=1.000000e+00");
  double w = 0.0, l = 0.0;
  EXPECT_FALSE(GetWidthAndLength(record, w, l));
  EXPECT_EQ(w, 1.0);
  EXPECT_EQ(l, 1.0);
}

TEST_F(ParameterListTextTest, ATransistorsOwnListNamesItsSize) {
  TCSchematicObjectData record = vel::testing::PlacedRecord(kNpnEntry, "Q1");
  ASSERT_GE(record.LabelCount(), 9u);
  record.LabelAt(8).text = "width=3 length=2";
  record.LabelAt(4).value = "2";
  // Area = width x length x multiplier (label 4 for a bipolar part).
  EXPECT_EQ(ParameterListText(record),
            "width=3 length=2 area=1.200000e+01  m=2.000000e+00");
  // Without them the size is 1 by 1, whatever another part defined.
  record.LabelAt(8).text = "";
  EXPECT_EQ(ParameterListText(record), " area=2.000000e+00  m=2.000000e+00");
  // A resistor has no instance list.
  EXPECT_EQ(ParameterListText(vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1")), "");
}

TEST_F(ParameterListTextTest, AMosfetsSizeComesFromItsLabels) {
  TCSchematicObjectData record = vel::testing::PlacedRecord(kNmosEntry, "M1");
  ASSERT_GE(record.LabelCount(), 11u);
  record.LabelAt(4).value = "10u";
  record.LabelAt(5).value = "0";
  double w = 0.0, l = 0.0;
  EXPECT_TRUE(GetWidthAndLength(record, w, l));
  EXPECT_DOUBLE_EQ(w, 10e-6);
  EXPECT_EQ(l, 1.0);
}

// The schematic's own parameters, as its parameter list defines them in
// the evaluator.
void DefineSchematicWidthLengthAndBf() {
  ASSERT_TRUE(SetVariable("width", 7.0));
  ASSERT_TRUE(SetVariable("length", 3.0));
  ASSERT_TRUE(SetVariable("bf", 50.0));
}

void ExpectSchematicWidthLengthAndBf() {
  double value = 0.0;
  EXPECT_TRUE(LookupVariable("width", value));
  EXPECT_EQ(value, 7.0);
  EXPECT_TRUE(LookupVariable("length", value));
  EXPECT_EQ(value, 3.0);
  EXPECT_TRUE(LookupVariable("bf", value));
  EXPECT_EQ(value, 50.0);
  // A later expression still reads them.
  ASSERT_TRUE(EvaluateExpression("width*length+bf", value));
  EXPECT_EQ(value, 71.0);
}

TEST_F(ParameterListTextTest, APartsOwnNamesLeaveTheSchematicParametersAsTheyWere) {
  DefineSchematicWidthLengthAndBf();
  TCSchematicObjectData record = vel::testing::PlacedRecord(kNpnEntry, "Q1");
  ASSERT_GE(record.LabelCount(), 9u);
  record.LabelAt(8).text = "width=3 length=2 bf=9";
  record.LabelAt(4).value = "1";
  EXPECT_EQ(ParameterListText(record), "width=3 length=2 bf=9 area=6.000000e+00  m=1.000000e+00");
  ExpectSchematicWidthLengthAndBf();
  // A part that names no size is 1 by 1, not the schematic's size.
  record.LabelAt(8).text = "";
  EXPECT_EQ(ParameterListText(record), " area=1.000000e+00  m=1.000000e+00");
  ExpectSchematicWidthLengthAndBf();
}

// A library of one NMOS model under whatever name the part gives.
class WidthTestNmosLibrary final : public TCNetlistModelLookup {
 public:
  const TCSpiceParameters* FindModel(const TCSpiceParameters& model) override {
    nmos_ = TCSpiceParameters();
    nmos_.identity.kind = TCDataBaseIdInfo::kModel;
    if (!nmos_.ParseModelText({".MODEL " + model.identity.name + " NMOS (LEVEL=1 VTO=1)"})) {
      return nullptr;
    }
    nmos_.identity.name = model.identity.name;
    return &nmos_;
  }

 private:
  TCSpiceParameters nmos_;
};

// Netlisting a MOSFET whose instance list names width, length and bf
// writes its model with them, and leaves the schematic's own for the
// parts and netlists after it.
TEST_F(ParameterListTextTest, NetlistingAMosfetKeepsTheSchematicsWidth) {
  WidthTestNmosLibrary library;
  TCNetlistModelLookup* previous = InstallNetlistModelLookup(&library);
  DefineSchematicWidthLengthAndBf();
  TCSchematicObjectData record = vel::testing::PlacedRecord(kNmosEntry, "M1");
  ASSERT_GE(record.LabelCount(), 11u);
  record.LabelAt(10).text = "width=2u length=1u bf=9";
  record.model.hasValues = 1;
  record.pins.resize(3);
  PlaceRecord(std::move(record), "M1", {160, 160});
  Place(vel::testing::kSourceEntry, "V1", {480, 160}, "DC 1");
  Place(vel::testing::kGroundEntry, "G1", {480, 480});
  Wire({End("M1", 0), End("M1", 0) + vel::Point(0, -64)});
  Wire({End("M1", 1), End("M1", 1) + vel::Point(-64, 0)});
  Wire({End("M1", 2), End("M1", 2) + vel::Point(0, 64)});
  Wire({End("V1", 0), End("V1", 0) + vel::Point(0, -64)});
  Wire({End("V1", 1), End("G1", 0)});
  FinishDrawing();
  NameNetAt(End("M1", 0), "d");
  NameNetAt(End("M1", 1), "g");
  NameNetAt(End("M1", 2), "s");
  NameNetAt(End("V1", 0), "vin");
  const bool made = Netlist();
  InstallNetlistModelLookup(previous);
  ASSERT_TRUE(made) << ::testing::PrintToString(netlist_.Messages());
  EXPECT_NE(ReadFileBytes(folder_.File("circuitModels.lib")).find("NMOS"), std::string::npos)
      << ReadFileBytes(folder_.File("circuitModels.lib"));
  ExpectSchematicWidthLengthAndBf();
}

}  // namespace
