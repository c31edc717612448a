// The bill of materials the netlister fills: one record per written part,
// a resistor's value its own also in a worst-case run, a transistor's
// model name as its line writes it.

#include <gtest/gtest.h>

#include "simulation/records/bill_of_materials.h"
#include "tests/netlist/drawn_circuit_fixture.h"

namespace {

using vel::testing::DrawnCircuitFixture;

class BillOfMaterialsTest : public DrawnCircuitFixture {
 protected:
  const TCBillOfMaterials& Entry(const std::string& designator) const {
    for (const TCBillOfMaterials& entry : materials_) {
      if (entry.Designator == designator) return entry;
    }
    static const TCBillOfMaterials kNone;
    ADD_FAILURE() << "no record for " << designator;
    return kNone;
  }
  std::vector<TCBillOfMaterials> materials_;
};

TEST_F(BillOfMaterialsTest, EachWrittenPartHasItsRecordWithItsOwnValue) {
  DrawDivider("3.3k");
  netlist_.SetMaterials(&materials_);
  for (const int32_t mode : {int32_t(TCReRun::kModeDisabled), int32_t(TCReRun::kModeWorstCase)}) {
    SCOPED_TRACE(mode);
    materials_.clear();
    setup_.ReRun.Mode = mode;
    ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
    ASSERT_EQ(materials_.size(), 3u);  // the ground is no part
    EXPECT_EQ(Entry("R1").Value, 1e3);
    EXPECT_EQ(Entry("R2").Value, 3.3e3);
    EXPECT_EQ(Entry("R2").ComponentKind, 4);
    EXPECT_EQ(Entry("R2").ModelName, "");
    EXPECT_EQ(Entry("V1").Value, 0.0);
    EXPECT_EQ(Entry("R1").SpareText, "SMD");
  }
}

TEST_F(BillOfMaterialsTest, ATransistorsModelNameIsAsItsLineWritesIt) {
  vel::testing::TestNpnLibrary library;
  TCNetlistModelLookup* previous = InstallNetlistModelLookup(&library);
  DrawTransistorStage();
  parts_.at("Q1")->record.model.identity.name = "QN_XS";
  netlist_.SetMaterials(&materials_);
  setup_.ReRun.Mode = TCReRun::kModeWorstCase;
  const bool made = Netlist();
  InstallNetlistModelLookup(previous);
  ASSERT_TRUE(made) << ::testing::PrintToString(netlist_.Messages());
  EXPECT_EQ(Entry("Q1").ModelName, "QN_XN");
  EXPECT_EQ(Entry("Q1").ModelType, parts_.at("Q1")->record.model.identity.modelType);
  // Copying a record keeps its texts and numbers.
  TCBillOfMaterials copy;
  copy.Copy(Entry("Q1"));
  EXPECT_EQ(copy.ModelName, "QN_XN");
  EXPECT_EQ(copy.ComponentKind, 2);
}

}  // namespace
