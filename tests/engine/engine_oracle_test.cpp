// The engine program run as the front end runs it (a netlist file in, the
// raw file and the log out), its results checked against what is known
// without ngspice: circuit theory and textbook formulas.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/engine_process.h"
#include "tests/engine/raw_test_reader.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

class EngineOracleTest : public ::testing::Test {
 protected:
  // Writes the deck as <stem>.cir and runs `xspice -r <stem>.out -b <stem>.cir`.
  int Run(const std::string& stem, const std::string& deck) {
    WriteFileBytes(folder_.File(stem + ".cir"), deck);
    return RunXspice({"-r", folder_.File(stem + ".out"), "-b", folder_.File(stem + ".cir")},
                     folder_.Path().string());
  }
  RawFile Raw(const std::string& stem) { return ReadRawFile(folder_.File(stem + ".out")); }

  TempFolder folder_;
};

TEST_F(EngineOracleTest, DividerOperatingPointIsExact) {
  ASSERT_EQ(Run("divider", "divider\nV1 in 0 DC 10\nR1 in out 1k\nR2 out 0 3k\n.op\n.end\n"), 0);
  const RawFile raw = Raw("divider");
  ASSERT_EQ(raw.error, "");
  ASSERT_EQ(raw.plots.size(), 1u);
  const RawPlot& op = raw.plots[0];
  EXPECT_EQ(op.plot_name, "Operating Point");
  EXPECT_EQ(op.title, "divider");
  EXPECT_EQ(op.declared_points, 1);
  // SPICE3 names: a node by its name, a branch current as <source>#branch.
  EXPECT_NEAR(op.Real("out", 0), 7.5, 1e-9);
  EXPECT_NEAR(op.Real("in", 0), 10.0, 1e-9);
  EXPECT_NEAR(op.Real("v1#branch", 0), -2.5e-3, 1e-12);
  EXPECT_EQ(op.types[op.Index("v1#branch")], "current");
  // The count is a fixed-width field, the number then blanks.
  EXPECT_GE(op.point_count_field.size(), 8u);
  EXPECT_EQ(op.point_count_field.find_first_not_of(' ', 1), std::string::npos);
}

TEST_F(EngineOracleTest, RcStepFollowsTheExponential) {
  // tau = 1 ms; the step starts at t = 0 with a 1 ns rise.
  ASSERT_EQ(Run("rcstep",
                "rc step\nV1 in 0 PULSE(0 1 0 1n 1n 1 2)\nR1 in out 1k\nC1 out 0 1u\n"
                ".options reltol=1e-6\n.tran 1u 5m 0 1u\n.end\n"),
            0);
  const RawFile raw = Raw("rcstep");
  ASSERT_EQ(raw.error, "");
  const RawPlot* tran = raw.Find("Transient Analysis");
  ASSERT_NE(tran, nullptr);
  EXPECT_EQ(tran->names[0], "time");
  EXPECT_EQ(static_cast<size_t>(tran->declared_points), tran->Points());
  const int out = tran->Index("out");
  ASSERT_GE(out, 0);
  for (double t : {0.2e-3, 0.5e-3, 1e-3, 2e-3, 4e-3}) {
    size_t i = 1;
    while (i + 1 < tran->Points() && tran->Real("time", i) < t) ++i;
    const double t0 = tran->Real("time", i - 1), t1 = tran->Real("time", i);
    const double v0 = tran->values[out][i - 1].real(), v1 = tran->values[out][i].real();
    const double v = v0 + (v1 - v0) * (t - t0) / (t1 - t0);
    const double expected = 1.0 - std::exp(-t / 1e-3);
    EXPECT_NEAR(v, expected, 1e-3 * expected) << "at t = " << t;
  }
}

TEST_F(EngineOracleTest, RcLowPassMagnitudeAndPhase) {
  ASSERT_EQ(Run("rcac", "rc ac\nV1 in 0 DC 0 AC 1\nR1 in out 1k\nC1 out 0 1u\n.ac dec 10 10 100k\n.end\n"), 0);
  const RawFile raw = Raw("rcac");
  ASSERT_EQ(raw.error, "");
  const RawPlot* ac = raw.Find("AC Analysis");
  ASSERT_NE(ac, nullptr);
  EXPECT_EQ(ac->flags, "complex");
  EXPECT_EQ(ac->names[0], "frequency");
  ASSERT_EQ(ac->Points(), 41u);
  for (size_t i = 0; i < ac->Points(); ++i) {
    const double w = 2 * M_PI * ac->Real("frequency", i);
    const std::complex<double> h = ac->Complex("out", i);
    EXPECT_NEAR(std::abs(h), 1.0 / std::sqrt(1 + std::pow(w * 1e-3, 2)), 1e-9);
    EXPECT_NEAR(std::arg(h), -std::atan(w * 1e-3), 1e-9);
  }
}

TEST_F(EngineOracleTest, ResistorNoiseIsFourKTR) {
  ASSERT_EQ(Run("noise", "resistor noise\nI1 0 out DC 0 AC 1\nR1 out 0 1k\n.noise v(out) I1 lin 3 1k 10k\n.end\n"), 0);
  const RawFile raw = Raw("noise");
  ASSERT_EQ(raw.error, "");
  const RawPlot* spectrum = raw.Find("Noise Spectral Density");
  ASSERT_NE(spectrum, nullptr);
  // Only the axis and the input and output noise go into the file.
  for (const std::string& name : spectrum->names)
    EXPECT_TRUE(name == "frequency" || name.rfind("onoise_", 0) == 0 || name.rfind("inoise_", 0) == 0) << name;
  const double k = 1.380649e-23, T = 300.15, R = 1000;
  for (size_t i = 0; i < spectrum->Points(); ++i)
    EXPECT_NEAR(spectrum->Real("onoise_spectrum", i), 4 * k * T * R, 1e-4 * 4 * k * T * R);  // V^2/Hz
  const RawPlot* total = raw.Find("Integrated Noise");
  ASSERT_NE(total, nullptr);
  ASSERT_EQ(total->names[0], "frequency");  // the one-point axis vector
  EXPECT_EQ(total->Real("frequency", 0), 0.0);
  EXPECT_NEAR(total->Real("onoise_total", 0), 4 * k * T * R * 9e3, 1e-3 * 4 * k * T * R * 9e3);  // V^2
}

TEST_F(EngineOracleTest, DiodeSweepMatchesNgspiceBatchPointForPoint) {
  const std::string deck =
      "diode sweep\nV1 in 0 DC 0\nR1 in out 100\nD1 out 0 dmod\n.model dmod d is=1e-14 n=1.05 rs=2\n"
      ".dc V1 -1 2 0.05\n.end\n";
  ASSERT_EQ(Run("diode", deck), 0);
  WriteFileBytes(folder_.File("oracle.cir"), deck);
  ASSERT_EQ(RunNgspice({"-b", "-r", "oracle.raw", "oracle.cir"}, folder_.Path().string(), folder_.File("oracle.txt")), 0);
  const RawFile ours = Raw("diode");
  const RawFile theirs = ReadRawFile(folder_.File("oracle.raw"));
  ASSERT_EQ(ours.error, "");
  ASSERT_EQ(theirs.error, "");
  const RawPlot* a = ours.Find("DC transfer characteristic");
  const RawPlot* b = theirs.Find("DC transfer characteristic");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(a->Points(), b->Points());
  ASSERT_EQ(a->Points(), 61u);
  const int ngspice_out = b->Index("v(out)") >= 0 ? b->Index("v(out)") : b->Index("out");
  ASSERT_GE(ngspice_out, 0);
  for (size_t i = 0; i < a->Points(); ++i) {
    EXPECT_DOUBLE_EQ(a->values[0][i].real(), b->values[0][i].real());
    EXPECT_NEAR(a->Real("out", i), b->values[ngspice_out][i].real(), 1e-12) << "point " << i;
  }
}

TEST_F(EngineOracleTest, NestedAndTemperatureSweepsAreWholeDcPlots) {
  ASSERT_EQ(Run("nested",
                "nested\nV1 in 0 DC 0\nV2 b 0 DC 0\nR1 in out 1k\nR2 out b 1k\n"
                ".dc V1 0 2 1 V2 0 1 1\n.dc temp 0 50 25\n.end\n"),
            0);
  const RawFile raw = Raw("nested");
  ASSERT_EQ(raw.error, "");
  ASSERT_EQ(raw.plots.size(), 2u);
  for (const RawPlot& plot : raw.plots) EXPECT_EQ(plot.plot_name, "DC transfer characteristic");
  const RawPlot* nested = &raw.plots[0];
  const RawPlot* temperature = &raw.plots[1];
  if (nested->Points() != 6) std::swap(nested, temperature);
  ASSERT_EQ(nested->Points(), 6u);  // 3 values of V1 for each of 2 values of V2
  for (size_t i = 0; i < 6; ++i) {
    const double v1 = double(i % 3), v2 = double(i / 3);
    EXPECT_NEAR(nested->Real("out", i), (v1 + v2) / 2, 1e-9) << i;
  }
  ASSERT_EQ(temperature->Points(), 3u);
  EXPECT_EQ(temperature->names[0], "temp-sweep");
  EXPECT_NEAR(temperature->Real("temp-sweep", 2), 50.0, 1e-12);
}

TEST_F(EngineOracleTest, DecadeDcSweepRunsPointByPointIntoOneDcPlot) {
  struct Case {
    const char* why;
    const char* card;
    std::vector<double> axis;
    std::vector<double> out;
  };
  const std::vector<Case> cases = {
      {"a decade sweep alone", ".dc V1 1e-3 10 1 DEC", {1e-3, 1e-2, 1e-1, 1, 10}, {5e-4, 5e-3, 5e-2, 0.5, 5}},
      {"inside a linear sweep of a second source", ".op\n.dc V1 1 10 1 DEC V2 0 2.0495 2",
       {1, 10, 1, 10}, {0.5, 5, 1.5, 6}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Run("decade", std::string("decade\nV1 in 0 DC 1\nV2 b 0 DC 0\nR1 in out 1k\nR2 out b 1k\n") +
                                c.card + "\n.end\n"),
              0)
        << c.why;
    const RawFile raw = Raw("decade");
    ASSERT_EQ(raw.error, "") << c.why;
    const RawPlot* dc = raw.Find("DC transfer characteristic");
    ASSERT_NE(dc, nullptr) << c.why;
    EXPECT_EQ(dc->names[0], "v-sweep");
    ASSERT_EQ(dc->Points(), c.axis.size()) << c.why;
    for (size_t i = 0; i < c.axis.size(); ++i) {
      EXPECT_NEAR(dc->Real("v-sweep", i), c.axis[i], 1e-12 * c.axis[i]) << c.why << " " << i;
      EXPECT_NEAR(dc->Real("out", i), c.out[i], 1e-9) << c.why << " " << i;
    }
  }
}

// At f = 1 / (2 pi 1 ms) and C = 1 uF, w R C = R / 1k: the sweep's axis
// holds R1's values and `out` the RC's gain at each. Beside a save list
// naming device quantities, as the netlister writes them, a nonlinear
// device's after a source's, the sweep's AC points still come.
TEST_F(EngineOracleTest, AcDeviceSweepHoldsTheDeviceValuesOnItsAxis) {
  struct Case {
    const char* name;
    const char* beside;  // devices and save cards beside the RC
    double tolerance;
  };
  const Case cases[] = {
      {"acdev", "", 1e-6},
      // The reverse-biased diode at 0 V adds next to nothing.
      {"acdevq", "D1 0 out dmod\n.model dmod d\n.SAVE all\n.SAVE @V1[i] @R1[i] @D1[id]\n", 1e-4},
  };
  const double f = 1.0 / (2 * M_PI * 1e-3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Run(c.name, std::string(c.name) + "\nV1 in 0 DC 0 AC 1\nR1 in out 1k\nC1 out 0 1u\n" + c.beside +
                              ".ac dec 1 100 10k R1 x " + std::to_string(f) + "\n.end\n"),
              0);
    const RawFile raw = Raw(c.name);
    ASSERT_EQ(raw.error, "");
    const RawPlot* ac = raw.Find("AC Analysis");
    ASSERT_NE(ac, nullptr);
    ASSERT_EQ(ac->Points(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      const double r = ac->values[0][i].real();
      EXPECT_NEAR(r, 100 * std::pow(10.0, double(i)), 1e-9 * r);
      EXPECT_NEAR(std::abs(ac->Complex("out", i)), 1 / std::sqrt(1 + std::pow(r / 1e3, 2)), c.tolerance);
    }
  }
}

TEST_F(EngineOracleTest, NgspiceLoadsEveryRawFileOfDoubles) {
  ASSERT_EQ(Run("all",
                "all analyses\nV1 in 0 DC 1 AC 1\nR1 in out 1k\nC1 out 0 1n\nD1 out 0 dmod\n.model dmod d\n"
                ".op\n.dc V1 0 1 0.5\n.ac dec 2 1k 10k\n.tran 1u 10u\n.noise v(out) V1 dec 2 1k 10k\n"
                ".pz in 0 out 0 vol pz\n.sens v(out)\n.tf v(out) V1\n.end\n"),
            0);
  const RawFile ours = Raw("all");
  ASSERT_EQ(ours.error, "");
  EXPECT_EQ(ours.Find("Transfer Function"), nullptr);  // the reader does not know it
  WriteFileBytes(folder_.File("load.cir"),
                 "load check\n.control\nload all.out\n.endc\n.end\n");
  // ngspice ends a batch run without a circuit with 1: its output is the judge.
  RunNgspice({"-b", "load.cir"}, folder_.Path().string(), folder_.File("load.txt"));
  const std::string text = ReadFileBytes(folder_.File("load.txt"));
  EXPECT_EQ(text.find("rror"), std::string::npos) << text;
  size_t loaded = 0;
  // One "Name:" line per plot loaded; ngspice's closing summary names the
  // current plot again as "Name: <type> (<name>)".
  for (size_t at = text.find("\nName: "); at != std::string::npos; at = text.find("\nName: ", at + 1))
    if (text.substr(at, text.find('\n', at + 1) - at).back() != ')') ++loaded;
  EXPECT_EQ(loaded, ours.plots.size()) << text;
}

TEST_F(EngineOracleTest, AsciiOutputWhenTheControlBlockAsksForIt) {
  ASSERT_EQ(Run("ascii",
                "ascii\nV1 in 0 DC 10\nR1 in out 1k\nR2 out 0 1k\n.op\n.dc V1 0 10 5\n"
                ".control\nset filetype=ascii\n.endc\n.end\n"),
            0);
  const RawFile raw = Raw("ascii");
  ASSERT_EQ(raw.error, "");
  ASSERT_EQ(raw.plots.size(), 2u);
  EXPECT_FALSE(raw.plots[0].binary);
  EXPECT_FALSE(raw.has_cr);  // header and value lines end in LF only
  const RawPlot* dc = raw.Find("DC transfer");
  ASSERT_NE(dc, nullptr);
  EXPECT_NEAR(dc->Real("out", 2), 5.0, 1e-12);
  // One line per value, none empty: the reader counts lines, not numbers.
  const std::string bytes = ReadFileBytes(folder_.File("ascii.out"));
  EXPECT_EQ(bytes.find("\n\n"), std::string::npos);
}

TEST_F(EngineOracleTest, DollarNodesKeepTheirNamesInTheRawFile) {
  ASSERT_EQ(Run("dollar", "dollar\nV1 in 0 DC 10\nR1 in $N_0001 1k\nR2 $N_0001 0 1k\nD1 0 $N_0001 dm 1e-9\n"
                          ".model dm d\n.op\n.end\n"),
            0);
  const RawFile raw = Raw("dollar");
  ASSERT_EQ(raw.plots.size(), 1u);
  // ngspice names nodes in lower case, as it does every name.
  ASSERT_GE(raw.plots[0].Index("$n_0001"), 0);
  EXPECT_NEAR(raw.plots[0].Real("$n_0001", 0), 5.0, 1e-6);  // the reversed diode draws nothing
}

TEST_F(EngineOracleTest, DiodeInstanceBreakdownGetsItsOwnModel) {
  // D1 carries BV=5 on its instance line, D2 shares the model without it.
  ASSERT_EQ(Run("zener", "zener\nV1 in 0 DC 10\nR1 in out 1k\nD1 0 out dm BV=5\nR2 in k2 1k\nD2 0 k2 dm\n"
                         ".model dm d(is=1e-14\n+ n=1)\n.op\n.end\n"),
            0);
  const RawFile raw = Raw("zener");
  ASSERT_EQ(raw.plots.size(), 1u);
  EXPECT_NEAR(raw.plots[0].Real("out", 0), 5.0, 0.2);   // held at the breakdown
  EXPECT_NEAR(raw.plots[0].Real("k2", 0), 10.0, 1e-3);  // no breakdown
}

TEST_F(EngineOracleTest, DiodePositionalAreaScalesItsCurrent) {
  // 1 mA through each: area 4 lowers the forward voltage by Vt ln 4.
  ASSERT_EQ(Run("area", "area\nI1 0 a DC 1m\nD1 a 0 dm\nI2 0 b DC 1m\nD2 b 0 dm 4\n.model dm d(is=1e-14)\n.op\n.end\n"),
            0);
  const RawFile raw = Raw("area");
  ASSERT_EQ(raw.plots.size(), 1u);
  EXPECT_NEAR(raw.plots[0].Real("a", 0) - raw.plots[0].Real("b", 0), 0.025865 * std::log(4.0), 2e-4);
}

// Vendor models in PSpice form: "a kind of" another model takes its
// parameters and overrides its own. 1 mA through each diode: the forward
// voltage is N Vt ln(1 + I/IS), N from each model.
TEST_F(EngineOracleTest, AnAkoModelTakesTheModelItNamesWithItsOwnParameters) {
  ASSERT_EQ(Run("ako", "ako\nI1 0 a DC 1m\nD1 a 0 db\nI2 0 b DC 1m\nD2 b 0 dk\n"
                       ".model db D(IS=1e-14 N=1)\n.model dk ako:db D(N=2)\n.op\n.end\n"),
            0);
  const RawFile raw = Raw("ako");
  ASSERT_EQ(raw.error, "");
  ASSERT_EQ(raw.plots.size(), 1u);
  const double vt = 1.380649e-23 * 300.15 / 1.602176634e-19;
  const double base = vt * std::log(1 + 1e-3 / 1e-14);
  EXPECT_NEAR(raw.plots[0].Real("a", 0), base, 1e-4);
  EXPECT_NEAR(raw.plots[0].Real("b", 0), 2 * base, 1e-4);
}

TEST_F(EngineOracleTest, OpenDigitalInputsAreHeldLow) {
  // A NAND whose inputs are both open: each "null" is a low input, so the
  // output is high.
  ASSERT_EQ(Run("null", "null\nA1 [null null] dout gnand\n.model gnand d_nand\nA2 [dout] [aout] dac\n"
                        ".model dac dac_bridge(out_high=5)\nR1 aout 0 1k\n.tran 1u 10u\n.end\n"),
            0);
  const RawFile raw = Raw("null");
  const RawPlot* tran = raw.Find("Transient Analysis");
  ASSERT_NE(tran, nullptr);
  EXPECT_NEAR(tran->Real("aout", tran->Points() - 1), 5.0, 1e-6);
}

TEST_F(EngineOracleTest, HeaderLinesEndInLineFeedOnly) {
  ASSERT_EQ(Run("lf", "lf\nV1 in 0 DC 1\nR1 in 0 1k\n.op\n.end\n"), 0);
  const std::string bytes = ReadFileBytes(folder_.File("lf.out"));
  const std::string header = bytes.substr(0, bytes.find("Binary:\n") + 8);
  EXPECT_EQ(header.find('\r'), std::string::npos);
}

}  // namespace
}  // namespace vel::testing
