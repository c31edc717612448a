// Re-run files as the front end and the model library write them, run by
// the engine program: what each row changes, checked against device
// equations, and blocks that cannot be carried out failing on their own.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "tests/engine/engine_process.h"
#include "tests/engine/raw_test_reader.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

class ReRunRunTest : public ::testing::Test {
 protected:
  // Writes the deck (which names runs.rrn) and the re-run file, runs the
  // engine, and returns its exit code.
  int Run(const std::string& deck, const std::string& reruns) {
    WriteFileBytes(folder_.File("rr.cir"), deck);
    WriteFileBytes(folder_.File("runs.rrn"), reruns);
    return RunXspice({"-r", folder_.File("rr.out"), "-b", folder_.File("rr.cir")}, folder_.Path().string());
  }
  // The operating point's `name` in output file `file`; NAN when missing.
  double Value(const std::string& file, const std::string& name) {
    const RawFile raw = ReadRawFile(folder_.File(file));
    if (raw.plots.empty() || raw.plots[0].Index(name) < 0) return NAN;
    return raw.plots[0].Real(name, 0);
  }
  bool Exists(const std::string& file) { return std::filesystem::exists(folder_.File(file)); }
  std::string Log() { return ReadFileBytes(folder_.File("rr.log")); }

  TempFolder folder_;
};

// The level 1 NMOS of the shipped default library and its corner file as
// the model library writes it: three blocks of rows led by the device
// letter, one per model parameter in the card's order, each naming the
// nominal model.
std::string CornerBlock(const std::string& name, const std::vector<std::string>& values) {
  static const char* const kNames[] = {"LEVEL", "VTO", "KP",  "GAMMA", "PHI", "LAMBDA", "TOX", "CGSO",
                                       "CGDO",  "CGBO", "CJ", "MJ",    "CJSW", "MJSW",  "PB"};
  std::string text = ".ReRun " + name + "\r\n";
  for (size_t i = 0; i < values.size(); ++i) text += "m " + values[i] + " " + kNames[i] + " MN1U_XN\r\n";
  return text + ".RREnd\r\n";
}

TEST_F(ReRunRunTest, MosfetCornersRaiseTheDrainCurrentWeakNominalStrong) {
  const std::string deck = "corners\nVD d 0 DC 5\nVG g 0 DC 2\nM1 d g 0 0 MN1U_XN L=1u W=10u\n.LIB \"" +
                           std::string(VEL_SOURCE_DIR) + "/data/Default/Velmoranth.lib\"\n.ReRuns runs.rrn\n.op\n.end\n";
  const std::string corners =
      CornerBlock("WeakModel", {"1", "800m", "95u", "450m", "700m", "30m", "20n", "270p", "270p", "200p", "330u",
                                "500m", "380p", "330m", "800m"}) +
      "*\r\n" +
      CornerBlock("NominalModel", {"1", "700m", "110u", "450m", "700m", "30m", "20n", "250p", "250p", "200p", "300u",
                                   "500m", "350p", "330m", "800m"}) +
      "*\r\n" +
      CornerBlock("StrongModel", {"1", "600m", "125u", "450m", "700m", "30m", "20n", "230p", "230p", "200p", "270u",
                                  "500m", "320p", "330m", "800m"});
  ASSERT_EQ(Run(deck, corners), 0) << Log();
  // Square law in saturation: Id = KP/2 W/L (Vgs - VTO)^2 (1 + LAMBDA Vds).
  struct Case {
    const char* file;
    double kp, vto;
  };
  const Case cases[] = {{"rr1.out", 95e-6, 0.8}, {"rr2.out", 110e-6, 0.7}, {"rr3.out", 125e-6, 0.6}};
  double previous = 0;
  for (const Case& c : cases) {
    const double id = -Value(c.file, "vd#branch");
    EXPECT_NEAR(id, c.kp / 2 * 10 * std::pow(2 - c.vto, 2) * (1 + 0.03 * 5), 1e-9) << c.file;
    EXPECT_GT(id, previous) << c.file;
    previous = id;
  }
}

TEST_F(ReRunRunTest, TemperatureRowsMoveADiodesForwardVoltage) {
  ASSERT_EQ(Run("diode\n.OPTIONS TEMP=27 \nI1 0 a DC 1m\nD1 a 0 DM\n.model DM D(IS=1e-14)\n.ReRuns runs.rrn\n.op\n.end\n",
                ".rerun cold\r\n.TEMP 27 \r\n.rrend\r\n.rerun hot\r\n.temp 125 \r\n.rrend\r\n"),
            0)
      << Log();
  const double cold = Value("rr1.out", "a"), hot = Value("rr2.out", "a");
  // The diode equation at 27 degrees: n Vt ln(I / IS).
  EXPECT_NEAR(cold, 0.025865 * std::log(1e-3 / 1e-14), 2e-3);
  const double slope = (hot - cold) / (125 - 27);
  EXPECT_GT(slope, -2.5e-3);
  EXPECT_LT(slope, -1.5e-3);
}

TEST_F(ReRunRunTest, ValueRowsReadMAsMega) {
  const std::string deck = "mega\nV1 in 0 DC 10\nR1 in out 1k\nR2 out 0 1k\n.ReRuns runs.rrn\n.op\n.end\n";
  ASSERT_EQ(Run(deck,
                ".rerun a\r\nR1 100MEG R \r\n.rrend\r\n.rerun b\r\nR1 100Meg R \r\n.rrend\r\n"
                ".rerun c\r\nR1 100M R \r\n.rrend\r\n.rerun d\r\nR1 100m R \r\n.rrend\r\n"),
            0)
      << Log();
  const double mega = 10 * 1e3 / (100e6 + 1e3);
  EXPECT_NEAR(Value("rr1.out", "out"), mega, 1e-9);
  EXPECT_NEAR(Value("rr2.out", "out"), mega, 1e-9);
  EXPECT_NEAR(Value("rr3.out", "out"), mega, 1e-9);
  EXPECT_NEAR(Value("rr4.out", "out"), 10 * 1e3 / (0.1 + 1e3), 1e-9);  // a lower-case m stays milli
}

// Ic = BF Ib for the ideal Gummel-Poon transistor, base driven by 10 uA.
const char kBipolar[] = "bjt\nIB 0 b DC 10u\nVC c 0 DC 5\nQ1 c b 0 %s\n.model %s NPN(BF=100)\n.ReRuns runs.rrn\n.op\n.end\n";

std::string Bipolar(const std::string& model) {
  char text[256];
  std::snprintf(text, sizeof(text), kBipolar, model.c_str(), model.c_str());
  return text;
}

TEST_F(ReRunRunTest, MonteCarloRowsAlterTheModelWithOrWithoutTheDesignator) {
  const std::string rows = ".rerun mc1\r\nq1 105 bf q1QMOD_XN\r\n.rrend\r\n.rerun mc2\r\nQ1 80 BF Q1QMOD_XN\r\n.rrend\r\n";
  for (const char* model : {"Q1QMOD_XN", "QMOD_XN"}) {
    ASSERT_EQ(Run(Bipolar(model), rows), 0) << model << "\n" << Log();
    EXPECT_NEAR(-Value("rr.out", "vc#branch"), 1.0e-3, 1e-8) << model;
    EXPECT_NEAR(-Value("rr1.out", "vc#branch"), 1.05e-3, 1e-8) << model;
    EXPECT_NEAR(-Value("rr2.out", "vc#branch"), 0.80e-3, 1e-8) << model;
  }
}

// A worst-case run's library holds the netlist's title (the schematic's
// path), its part lines with that run's models and the models themselves:
// parts and models replace the base deck's.
TEST_F(ReRunRunTest, WorstCaseLibraryRowsLoadTheRunsPartsAndModels) {
  WriteFileBytes(folder_.File("rrWC Weak%1.lib"),
                 "/home/designer/amplifier.sch\r\nQ1 c b 0 QM_XW\r\n.MODEL QM_XW NPN(BF=50)\r\n.model QM_XN NPN(BF=1)\r\n");
  ASSERT_EQ(Run(Bipolar("QM_XN"), ".rerun Weak:1\r\n.lib " + folder_.File("rrWC Weak%1.lib") +
                                      "\r\n.TEMP 27 \r\n.rrend\r\n"),
            0)
      << Log();
  EXPECT_NEAR(-Value("rr1.out", "vc#branch"), 0.5e-3, 1e-8);
}

TEST_F(ReRunRunTest, ABlockNamingWhatIsMissingFailsAloneAndLeavesNoFile) {
  // Files of an earlier simulation where the failing blocks would write.
  WriteFileBytes(folder_.File("rr2.out"), "an earlier run's output");
  WriteFileBytes(folder_.File("rr3.out"), "an earlier run's output");
  WriteFileBytes(folder_.File("rr4.out"), "an earlier run's output");
  WriteFileBytes(folder_.File("designer.lib"), "R$#R2 out 0 $R2 qvdesv $2.5\r\n");
  const std::string deck = "missing\nV1 in 0 DC 10\nR1 in out 1k\nR2 out 0 1k\n.ReRuns runs.rrn\n.op\n.end\n";
  EXPECT_EQ(Run(deck,
                ".rerun fine\r\nR2 3k R \r\n.rrend\r\n"
                ".rerun no library\r\n.lib nowhere.lib\r\n.rrend\r\n"
                ".rerun no device\r\nR99 3k R \r\n.rrend\r\n"
                ".rerun no model\r\nq1 105 bf q1QMOD_XN\r\n.rrend\r\n"
                ".rerun designer line\r\n.lib designer.lib\r\n.rrend\r\n"
                ".rerun fine again\r\nR2 9k R \r\n.rrend\r\n"),
            1);
  EXPECT_NEAR(Value("rr.out", "out"), 5.0, 1e-9);
  EXPECT_NEAR(Value("rr1.out", "out"), 7.5, 1e-9);
  for (const char* file : {"rr2.out", "rr3.out", "rr4.out", "rr5.out"}) EXPECT_FALSE(Exists(file)) << file;
  EXPECT_NEAR(Value("rr6.out", "out"), 9.0, 1e-9);
  const std::string log = Log();
  EXPECT_NE(log.find("nowhere.lib not found"), std::string::npos) << log;
  EXPECT_NE(log.find("Re-run 3 failed"), std::string::npos) << log;
  EXPECT_NE(log.find("q1qmod_xn"), std::string::npos) << log;
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

TEST_F(ReRunRunTest, SourceRowsChangeTheSourcesParameters) {
  // The pulse's stop level and the sine's amplitude as the worst-case and
  // sweep files write them, and a hand-written DC row with the source letter.
  const std::string deck =
      "sources\nV1 p 0 PULSE(0 1 0 1u 1u 1 2)\nR1 p 0 1k\nV2 s 0 SIN(0 1 1k)\nR2 s 0 1k\nV3 d 0 DC 1\nR3 d 0 1k\n"
      ".ReRuns runs.rrn\n.tran 5u 250u\n.end\n";
  ASSERT_EQ(Run(deck, ".rerun a\r\nV1 3 STOP_AMPLITUDE PULSE\r\nV2 2 AMPLITUDE SINE\r\nV3 4 VDCVALUE DC\r\n.rrend\r\n"),
            0)
      << Log();
  const RawFile raw = ReadRawFile(folder_.File("rr1.out"));
  ASSERT_FALSE(raw.plots.empty());
  const RawPlot& tran = raw.plots[0];
  const size_t last = tran.Points() - 1;
  const double t = tran.Real("time", last);
  EXPECT_NEAR(tran.Real("p", last), 3.0, 1e-6);
  EXPECT_NEAR(tran.Real("s", last), 2.0 * std::sin(2 * M_PI * 1e3 * t), 2e-2);
  EXPECT_NEAR(tran.Real("d", last), 4.0, 1e-9);
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

// A worst-case netlist wraps each swept source in a subcircuit of its own
// (inner source V1) and gives resistors per-instance models: rows naming
// the source change the wrapper's inner source, and never a top-level V1.
TEST_F(ReRunRunTest, RowsReachSourcesInTheirWrappers) {
  const std::string deck =
      "wrapped\n.SUBCKT RR_VPSWC_XN 1 2 \nV1 1 2 DC 5 AC 0\n.ENDS\n"
      ".SUBCKT RR_VSIG_XN 1 2 \nV1 1 2 DC 0 SIN(0 1 1k)\n.ENDS\n"
      "X_VPSWC in 0 RR_VPSWC_XN\nR1 in out RMODR1_XN W=1 L=1\n.MODEL RMODR1_XN R(RSH=1k)\nR2 out 0 1k\n"
      "X_VSIG s 0 RR_VSIG_XN\nRs s 0 1k\nV1 top 0 DC 1\nRt top 0 1k\n"
      ".ReRuns runs.rrn\n.tran 5u 250u\n.end\n";
  ASSERT_EQ(Run(deck, ".rerun Strong\r\nVPSWC 8 DCVALUE DC\r\nr1 3k r \r\nVSIG 2 AMPLITUDE SINE\r\n.rrend\r\n"), 0)
      << Log();
  const RawFile raw = ReadRawFile(folder_.File("rr1.out"));
  ASSERT_FALSE(raw.plots.empty()) << Log();
  const RawPlot& tran = raw.plots[0];
  const size_t last = tran.Points() - 1;
  EXPECT_NEAR(tran.Real("out", last), 8.0 * 1e3 / (3e3 + 1e3), 1e-6);
  EXPECT_NEAR(tran.Real("s", last), 2.0 * std::sin(2 * M_PI * 1e3 * tran.Real("time", last)), 2e-2);
  EXPECT_NEAR(tran.Real("top", last), 1.0, 1e-9);
}

}  // namespace
}  // namespace vel::testing
