// The divider drawn on a page, netlisted, compared with the text a
// designer would write by hand, and run in ngspice for its analytic
// answers.

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "foundation/spice_value.h"
#include "tests/netlist/drawn_circuit_fixture.h"
#include "tests/support/ngspice_batch.h"

namespace {

using vel::testing::DrawnCircuitFixture;
using vel::testing::ReadFileBytes;

// The netlist with its time line masked.
std::string MaskedTime(const std::string& text) {
  return std::regex_replace(text, std::regex("\\*\\*\\* Time  [^\\r]*\\*\\*\\*"), "*** TIME ***");
}

class DividerNetlistTest : public DrawnCircuitFixture {};

TEST_F(DividerNetlistTest, FilesEqualTheHandWrittenTexts) {
  DrawDivider();
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  const std::string stem = folder_.File("circuit");
  const std::string expected = stem + ".qvs\r\n\r\n"
      "*** TIME ***\r\n"
      "\r\n\r\n"
      "\r\n*** Component Net List Start ***\r\n\r\n"
      "V1 in 0 DC 10\r\n"
      "R1 in out 1k \r\n"
      "R2 out 0 3k \r\n"
      "\r\n*** Component Net List End ***\r\n\r\n"
      "\r\n*** Spice Libary Statements Start ***\r\n\r\n"
      "\r\n*** Spice Libary Statements End ***\r\n\r\n"
      "\r\n*** Spice Include  Statements Start ***\r\n\r\n"
      ".INCLUDE \"" + stem + ".lib\"\r\n"
      ".INCLUDE \"" + stem + "Models.lib\"\r\n"
      "\r\n*** Spice Include  Statements End ***\r\n\r\n"
      ".SAVE all\r\n"
      "\r\n.END\r\n"
      "\r\n"
      ".control\r\n"
      "set filetype=binary\r\n"
      ".endc\r\n";
  EXPECT_EQ(MaskedTime(ReadFileBytes(stem + ".cir")), expected);
  const std::string controlExpected = "*** " + stem + "Models.lib ***\r\n"
      "\r\n*** Spice Control Statements Start ***\r\n\r\n"
      ".OPTIONS TEMP=27 \r\n"
      ".OPTIONS ITL1=5k \r\n"
      ".OPTIONS ITL2=5k \r\n"
      ".OPTIONS ITL4=20 \r\n"
      ".OPTIONS GMIN=10p \r\n"
      ".OPTIONS GMINSTEPS=1 \r\n"
      ".OPTIONS SRCSTEPS=1 \r\n"
      ".OPTIONS floatdata=1 \r\n"
      ".OPTIONS VARGMIN=1 \r\n"
      ".OP\r\n"
      "\r\n*** Spice Control Statements End ***\r\n\r\n";
  EXPECT_EQ(ReadFileBytes(stem + "Models.lib"), controlExpected);
}

TEST_F(DividerNetlistTest, NgspiceGivesTheDividersVoltageAndCurrent) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  DrawDivider();
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  const vel::testing::RawFile raw = RunEngine();
  ASSERT_TRUE(raw.error.empty()) << raw.error << ReadFileBytes(folder_.File("run.log"));
  ASSERT_FALSE(raw.plots.empty());
  const vel::testing::RawPlot& op = raw.plots.front();
  EXPECT_NEAR(op.Real("v(out)", 0), 7.5, 1e-9);
  EXPECT_NEAR(op.Real("i(v1)", 0), -2.5e-3, 1e-9);
}

// M=2 is two resistors in parallel in the engine: 6k with M=2 is the 3k of
// the divider. One display digit changes nothing written.
TEST_F(DividerNetlistTest, AResistorsMultiplierActsAsParallelResistorsWithOneDisplayDigit) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  const unsigned digits = GetSignificantDigits();
  SetSignificantDigits(1);
  DrawDivider("6k");
  parts_.at("R2")->record.LabelAt(9).value = "2";
  const bool made = Netlist();
  SetSignificantDigits(digits);
  ASSERT_TRUE(made) << ::testing::PrintToString(netlist_.Messages());
  EXPECT_NE(ReadFileBytes(folder_.File("circuit.cir")).find("\r\nR2 out 0 6k  M=2\r\n"),
            std::string::npos);
  const vel::testing::RawFile raw = RunEngine();
  ASSERT_TRUE(raw.error.empty()) << raw.error << ReadFileBytes(folder_.File("run.log"));
  EXPECT_NEAR(raw.plots.front().Real("v(out)", 0), 7.5, 1e-9);
}

}  // namespace
