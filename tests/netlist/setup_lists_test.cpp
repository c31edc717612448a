// The name lists the Simulation Setup sheet offers, gathered from a drawn
// divider: its sources, nets and device quantities, without touching the
// analysis settings the user made.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/netlist/drawn_circuit_fixture.h"

namespace {

std::vector<std::string> NamesOf(const TCSpiceNodeList& list) {
  std::vector<std::string> names;
  for (const TCOutput& entry : list.Entries) names.push_back(entry.Name);
  return names;
}

bool Holds(const TCSpiceNodeList& list, const std::string& name) {
  const std::vector<std::string> names = NamesOf(list);
  return std::find(names.begin(), names.end(), name) != names.end();
}

using SetupListsTest = vel::testing::DrawnCircuitFixture;

TEST_F(SetupListsTest, TheDividersSourceNetsAndCurrentsAreOfferedAndTheSettingsStay) {
  DrawDivider();
  TCAnalysisSetup setup;
  setup.Copy(setup_);
  setup.DC.OperatingPoint = 0;
  setup.Sources.Entries.resize(1);
  setup.Sources.Entries[0].Name = "Vgone";
  setup.OutputNodes.Entries.resize(1);
  setup.OutputNodes.Entries[0].Name = "V(gone)";
  ASSERT_TRUE(netlist_.CollectSetupLists(Pages(), setup, nullptr));

  EXPECT_EQ(NamesOf(setup.Sources), std::vector<std::string>{"V1"});
  for (const char* name : {"V(in)", "V(out)", "I(V1)"}) EXPECT_TRUE(Holds(setup.OutputNodes, name)) << name;
  EXPECT_FALSE(Holds(setup.OutputNodes, "V(gone)"));
  for (const char* name : {"VM(in)", "VP(out)", "IM(V1)", "IP(V1)"})
    EXPECT_TRUE(Holds(setup.SpiceNodes, name)) << name;
  for (const char* name : {"0", "in", "out"}) EXPECT_TRUE(Holds(setup.PoleZeroNodes, name)) << name;
  // What the user set stays as set.
  EXPECT_EQ(setup.DC.OperatingPoint, 0);
  EXPECT_EQ(setup.AC.Sweep.Enabled, setup_.AC.Sweep.Enabled);
  // The pages keep their net names.
  EXPECT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
}

TEST_F(SetupListsTest, ANetlisterWithoutADocumentGathersNothing) {
  TCNetList bare;
  TCAnalysisSetup setup;
  setup.Sources.Entries.resize(1);
  setup.Sources.Entries[0].Name = "V7";
  EXPECT_FALSE(bare.CollectParts(setup));
  EXPECT_EQ(NamesOf(setup.Sources), std::vector<std::string>{"V7"});
}

}  // namespace
