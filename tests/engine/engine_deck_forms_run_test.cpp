// Netlists whose parts or includes ngspice reads differently, run through
// the built engine: what reaches the raw file and the log.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/engine_deck.h"
#include "tests/engine/engine_process.h"
#include "tests/engine/raw_test_reader.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

class EngineDeckFormsRunTest : public ::testing::Test {
 protected:
  // Runs `name`.cir with the given text; the raw file it wrote.
  RawFile Run(const std::string& name, const std::string& netlist, int expected_exit = 0) {
    WriteFileBytes(folder_.File(name + ".cir"), netlist);
    EXPECT_EQ(RunXspice({"-r", folder_.File(name + ".out"), "-b", folder_.File(name + ".cir")},
                        folder_.Path().string()),
              expected_exit);
    return ReadRawFile(folder_.File(name + ".out"));
  }
  std::string Log(const std::string& name) { return ReadFileBytes(folder_.File(name + ".log")); }
  TempFolder folder_;
};

// ngspice reads on past an included file's .end: the divider's lower
// half after it still counts (10 V over 1k and 1k: 5 V).
TEST_F(EngineDeckFormsRunTest, IncludedEndCardEndsNothing) {
  WriteFileBytes(folder_.File("half.lib"), "R1 in out 1k\n.end\nR3 in 0 1k\n");
  const RawFile raw = Run("inc", "inc end\nV1 in 0 DC 10\n.include half.lib\nR2 out 0 1k\n.op\n.end\nR4 out 0 1\n");
  ASSERT_EQ(raw.plots.size(), 1u) << raw.error;
  EXPECT_NEAR(raw.plots[0].Real("out", 0), 5.0, 1e-9);
  // The current of V1 tells whether the included line after .end was read:
  // 10 V over 2k and over 1k.
  EXPECT_NEAR(raw.plots[0].Real("v1#branch", 0), -(10.0 / 2000 + 10.0 / 1000), 1e-9);
  EXPECT_NE(Log("inc").find("End card of an included file skipped"), std::string::npos) << Log("inc");
}

// Parts renamed for ngspice keep their netlist names in the raw file, a
// .SAVE of one of them still names it, and the engine's sensing sources
// stay out of the output.
TEST_F(EngineDeckFormsRunTest, RenamedPartsKeepTheirNamesInTheRawFile) {
  const RawFile raw = Run("forms",
                          "forms\n"
                          "V1 in 0 DC 10\nR1 in a 1k\n"
                          "Vdd vdd 0 DC 5\nRsw vdd sw 1k\nCS1 sw 0 a 0 ISW\n"
                          ".model ISW CSW(Ron=1 Roff=1e6 It=1m Ih=0)\n"
                          "V2 s2 0 DC 1\nR2 s2 in2 1k\nF1 fo 0 in2 0 2\nRf fo 0 1k\n"
                          "Vd d 0 DC 1\nVg g 0 DC 0\nJ1 d g 0 mes\n.model mes NMF(VTO=-2 BETA=1m)\n"
                          ".save all @cs1[i]\n.op\n.end\n");
  ASSERT_EQ(raw.plots.size(), 1u) << raw.error;
  const RawPlot& plot = raw.plots[0];
  for (const std::string& name : plot.names) EXPECT_EQ(name.find("vel_"), std::string::npos) << name;
  EXPECT_NE(std::find(plot.names.begin(), plot.names.end(), "@cs1[i]"), plot.names.end());
  // The switch is on (10 mA through its controlling pins): 5 V over 1k and 1 ohm.
  EXPECT_NEAR(plot.Real("sw", 0), 5.0 / 1001, 1e-9);
  // F1 mirrors twice the 1 mA through its controlling pins into 1k.
  EXPECT_NEAR(std::abs(plot.Real("fo", 0)), 2.0, 1e-6);
  const std::string log = Log("forms");
  EXPECT_EQ(log.find("unrecognized variable"), std::string::npos) << log;
  EXPECT_EQ(log.find("vvel_sense_cs1#branch"), std::string::npos) << log;
}

// Settings ngspice would take and ignore without a word are warnings the
// user sees; the run itself goes on.
TEST_F(EngineDeckFormsRunTest, UnknownOptionsAndParametersAreWarnings) {
  const RawFile raw = Run("unknown",
                          "unknown\nV1 in 0 DC 10\nR1 in out 1k\nR2 out 0 1k\nD1 out 0 dm\n"
                          ".model dm D(IS=1e-14 FOOBAR=3)\n"
                          ".options foobar=3 reltol=1e-4 nosuch = 2\n.op\n.end\n");
  ASSERT_EQ(raw.plots.size(), 1u) << raw.error;
  const std::string log = Log("unknown");
  EXPECT_NE(log.find("Warning: option foobar is unknown to ngspice: ignored"), std::string::npos) << log;
  EXPECT_NE(log.find("Warning: option nosuch is unknown to ngspice: ignored"), std::string::npos) << log;
  EXPECT_EQ(log.find("option reltol"), std::string::npos) << log;
  EXPECT_NE(log.find("Warning: unrecognized parameter (foobar) - ignored"), std::string::npos) << log;
}

// A mixed-mode run as the netlister writes it: the A/D voltage option is
// already in the bridge models and reaches neither ngspice nor the log;
// a capacitor's IC= is used with "use initial conditions" and otherwise
// gets one note while the run starts from the operating point.
TEST_F(EngineDeckFormsRunTest, AMixedModeRunHearsOnlyOfSettingsWithoutEffect) {
  struct Case {
    const char* name;
    const char* tran;
    double outAtZero;  // 1 V through 1k into an open capacitor, or its IC=
    size_t notes;
  };
  const Case cases[] = {{"op", ".tran 1u 20u", 1.0, 1}, {"uic", ".tran 1u 20u 0 1u UIC", 0.5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RawFile raw = Run(c.name, std::string("mixed\n.OPTIONS ADCV=5\n") +
                                        "V1 in 0 PULSE(0 5 0 1n 1n 5u 10u)\nA1 [in] [d1] adc\n"
                                        ".model adc adc_bridge(in_low=2.499 in_high=2.5)\n"
                                        "A3 [d1] [a1] dac\n.model dac dac_bridge(out_low=0.0 out_high=5)\n"
                                        "R1 a1 0 1k\nV2 s 0 DC 1\nR2 s out 1k\nC1 out 0 1u IC=0.5\n" +
                                        c.tran + "\n.end\n");
    const RawPlot* tran = raw.Find("Transient Analysis");
    ASSERT_NE(tran, nullptr) << raw.error;
    EXPECT_NEAR(tran->Real("out", 0), c.outAtZero, 1e-6);
    // The digital path works: at 3 us the pulse is high and so is the output.
    size_t high = 0;
    while (high + 1 < tran->Points() && tran->Real("time", high) < 3e-6) ++high;
    EXPECT_NEAR(tran->Real("a1", high), 5.0, 1e-3);
    const std::string log = Log(c.name);
    EXPECT_EQ(log.find("ADCV"), std::string::npos) << log;
    EXPECT_EQ(log.find("adcv"), std::string::npos) << log;
    size_t notes = 0;
    for (size_t at = log.find("(IC=) of C1 have no effect"); at != std::string::npos;
         at = log.find("(IC=) of C1 have no effect", at + 1)) {
      ++notes;
    }
    EXPECT_EQ(notes, c.notes) << log;
  }
}

// A run library's open inputs are numbered on from the base deck's, each
// with its own pull-down.
TEST(ReRunDeckTest, LibraryNullNodesFollowTheBaseDecks) {
  TempFolder folder;
  WriteFileBytes(folder.File("run.lib"), "U9 null out2 inv\n");
  const engine::EngineDeck base =
      engine::TranslateDeck("t\nU1 null null out and2\n.op\n.end\n", folder.Path().string());
  ASSERT_EQ(base.null_nodes, 2);
  std::vector<std::string> notes, faults;
  const std::vector<std::string> lines =
      engine::ReRunDeckLines(base, {"run.lib"}, folder.Path().string(), nullptr, {}, &notes, &faults);
  EXPECT_TRUE(faults.empty());
  auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
  EXPECT_TRUE(has("U9 vel_null_3 out2 inv"));
  EXPECT_TRUE(has("avel_null_3 vel_null_3 vel_null_pull"));
  EXPECT_TRUE(has("avel_null_1 vel_null_1 vel_null_pull"));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), ".model vel_null_pull d_pulldown(load=1e-12)"), 1);
}

}  // namespace
}  // namespace vel::testing
