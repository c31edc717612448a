// The engine is the judge of subcircuit text: a subcircuit with probe
// sources and flattened nested definitions must give the operating point
// of the text it was made from.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/expression_evaluator.h"
#include "foundation/number_text.h"
#include "foundation/program_options_view.h"
#include "foundation/spice_parameters.h"
#include "tests/support/ngspice_batch.h"

namespace {

// Runs the engine in batch mode on `netlist` and answers every vector of
// "print all" by name; empty when the engine could not be run.
std::map<std::string, double> RunOperatingPoint(const vel::testing::TempFolder& folder,
                                                const std::string& netlist) {
  static int run = 0;
  return vel::testing::RunNgspiceBatch(folder, "subckt" + std::to_string(++run), netlist).printed;
}

// "print all" rather than named vectors: the engine's control language
// reads "!" as history, and probe names hold it.
std::string Netlist(const std::vector<std::string>& subckt) {
  std::string text = "subcircuit check\nV1 in 0 10\nX1 in out AMP\n";
  for (const std::string& line : subckt) text += line + "\n";
  text += ".control\nop\nprint all\n.endc\n.end\n";
  return text;
}

const std::vector<std::string> kAmp = {
    ".subckt AMP a b params: RV=1k",
    "R1 a b {RV}",
    "X2 b 0 MID",
    ".subckt MID p q",
    "R2 p m 1k",
    "X3 m q LEAF",
    ".subckt LEAF x y",
    "R3 x y 2k",
    ".ends LEAF",
    ".ends MID",
    ".ends AMP",
};

class SubcktNgspiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
    ClearVariables();
  }
  void TearDown() override { ClearVariables(); }
  ScopedProgramOptionsView options_{ProgramOptionsView{}};
  vel::testing::TempFolder folder_;
};

TEST_F(SubcktNgspiceTest, ProbedPreparedAndFlattenedTextGivesTheSameOperatingPoint) {
  const std::map<std::string, double> original = RunOperatingPoint(folder_, Netlist(kAmp));
  ASSERT_TRUE(original.count("out")) << "the engine did not run the original text";
  // 10 V over 1k in series with 1k + 2k.
  EXPECT_NEAR(original.at("out"), 7.5, 1e-9);

  // The road of a library subcircuit: probes when read, parameters
  // evaluated and nested definitions moved when written for the netlist.
  TCSpiceParameters entry;
  entry.identity.kind = TCDataBaseIdInfo::kSubcircuit;
  entry.identity.keyword = "SUBCKT";
  entry.identity.name = "AMP";
  for (const std::string& line : kAmp) entry.items.emplace_back(line, 0.0);
  entry.AddPinCurrentProbes();
  entry.PrepareSubcktForNetlist("", "");
  std::vector<std::string> lines;
  for (const TCNameValueData& item : entry.items) lines.push_back(item.name);
  TCSpiceParameters::MoveNestedSubckts(lines);
  ASSERT_EQ(lines[0].find("RV"), std::string::npos);
  ASSERT_NE(lines.back().find("LEAF"), std::string::npos) << "the nested definitions moved";

  const std::map<std::string, double> rewritten = RunOperatingPoint(folder_, Netlist(lines));
  ASSERT_TRUE(rewritten.count("out")) << "the engine did not run the rewritten text";
  EXPECT_NEAR(rewritten.at("out"), original.at("out"), 1e-9);
  // The probe of pin a carries the current the source delivers.
  ASSERT_TRUE(rewritten.count("v.x1.v!0#branch"));
  ASSERT_TRUE(rewritten.count("v1#branch"));
  EXPECT_NEAR(rewritten.at("v.x1.v!0#branch"), -rewritten.at("v1#branch"), 1e-9);
  EXPECT_NEAR(rewritten.at("v.x1.v!0#branch"), 2.5e-3, 1e-9);
}

}  // namespace
