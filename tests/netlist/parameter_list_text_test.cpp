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

}  // namespace
