// The reader on files the engine program writes: small decks run through
// xspice in the test's own folder, the arrays the reader builds checked
// against circuit theory and against ngspice's own raw output of the same
// deck, read by the same reader.

#include <cmath>
#include <numbers>

#include "tests/engine/engine_process.h"
#include "tests/results_reader/raw_read_test_base.h"
#include "tests/support/ngspice_batch.h"
#include "tests/support/plot_types.h"

namespace vel::testing {
namespace {

constexpr double kBoltzmann = 1.380649e-23, kKelvin = 300.15;

// The name the program gives a variable of ngspice's own raw file: ngspice
// writes v(x1.x2.n) and i(l.x1.l1) where the engine's file, once read,
// gives X1:X2:n and X1:l1[i] (the names probes look up).
std::string ProgramName(std::string name) {
  bool current = false;
  if (name.size() > 3 && (name.rfind("v(", 0) == 0 || name.rfind("i(", 0) == 0) && name.back() == ')') {
    current = name[0] == 'i';
    name = name.substr(2, name.size() - 3);
  }
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    const size_t dot = name.find('.', start);
    parts.push_back(name.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  if (current && parts.size() > 1) parts.erase(parts.begin());  // the device letter of a nested device
  std::string out;
  for (size_t i = 0; i + 1 < parts.size(); ++i) out += "X" + parts[i].substr(1) + ":";
  return out + parts.back() + (current ? "[i]" : "");
}

class EngineOutputReadTest : public RawReadTest {
 protected:
  // Runs xspice on the deck and reads its output with the reader.
  void ReadEngineOutput(const std::string& stem, const std::string& deck) {
    WriteFileBytes(folder.File(stem + ".cir"), deck);
    ASSERT_EQ(RunXspice({"-r", folder.File(stem + ".out"), "-b", folder.File(stem + ".cir")}, folder.Path().string()),
              0)
        << ReadFileBytes(folder.File(stem + ".log"));
    ASSERT_TRUE(Read(ReadFileBytes(folder.File(stem + ".out")), stem + "_read.out")) << Lines();
  }
  std::string Lines() const {
    std::string text;
    for (const auto& [title, line] : owner.lines) text += title + ": " + line + "\n";
    return text;
  }
  const TCSignal* Find(int type, const std::string& name) {
    for (const TCSignal& s : Record(type).Signals)
      if (s.Name == name) return &s;
    return nullptr;
  }
  const std::vector<double>& At(int type, const std::string& name) {
    const TCSignal* s = Find(type, name);
    EXPECT_NE(s, nullptr) << "no signal " << name << " in plot type " << type;
    static const std::vector<double> none;
    return s ? s->Values.values : none;
  }

  // ngspice -b -r on the same deck, read by a second reader; every signal
  // of its plots must be found in ours with the same values (relative 1e-6:
  // the engine runs the same simulator, through its shared library).
  // ngspice writes noise densities as V/sqrt(Hz) where the engine writes
  // V^2/Hz, so the reader's root of its values is squared first (`square`);
  // only the densities are compared there, not the running integrals.
  void CompareWithNgspice(const std::string& stem, const std::string& deck, const std::vector<int>& types,
                          bool square = false) {
    if (!NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
    const std::string input = folder.File(stem + "_ng.cir");
    WriteFileBytes(input, deck);
    ASSERT_EQ(RunNgspice({"-b", "-r", folder.File(stem + "_ng.raw"), input}, folder.Path().string(),
                         folder.File(stem + "_ng.txt")),
              0);
    TestWaveformOwner ngOwner;
    TCWaveformDataRuns ngRuns;
    ASSERT_GE(ngRuns.Attach(1, &ngOwner), 0);
    const std::string copy = folder.File(stem + "_ng_read.out");
    WriteFileBytes(copy, ReadFileBytes(folder.File(stem + "_ng.raw")));
    RecordingServices ngServices;
    TCWaveformAnalyisisData ngSettings;
    TCRawOutputReader reader(*ngRuns.Runs[0], &ngServices);
    ASSERT_TRUE(reader.ReadRun(copy, ngRuns, &ngSettings));
    for (int type : types) {
      int compared = 0;
      const auto& theirs = ngRuns.Runs[0]->Records[size_t(type)].Signals;
      ASSERT_FALSE(theirs.empty()) << type;
      ASSERT_EQ(theirs[0].Values.values.size(), Record(type).Signals[0].Values.values.size()) << type;
      for (size_t s = 1; s < theirs.size(); ++s) {
        const std::string name = ProgramName(theirs[s].Name);
        if (square && !name.ends_with("_spectrum")) continue;
        const TCSignal* ours = Find(type, name);
        ASSERT_NE(ours, nullptr) << type << " " << theirs[s].Name << " as " << name;
        std::vector<double> values = theirs[s].Values.values;
        if (square)
          for (double& v : values) v *= v;
        CompareArrays(ours->Values.values, values, type, name);
        CompareArrays(ours->Values2.values, theirs[s].Values2.values, type, name + " (phase)");
        ++compared;
      }
      EXPECT_GT(compared, 0) << type;
    }
  }
  static void CompareArrays(const std::vector<double>& a, const std::vector<double>& b, int type,
                            const std::string& name) {
    ASSERT_EQ(a.size(), b.size()) << type << " " << name;
    for (size_t k = 0; k < a.size(); ++k)
      EXPECT_NEAR(a[k], b[k], 1e-6 * (1e-9 + std::fabs(b[k]))) << type << " " << name << " at " << k;
  }
};

const char kDivider[] = "divider\nV1 in 0 DC 10\nR1 in out 1k\nR2 out 0 3k\n.op\n.end\n";

TEST_F(EngineOutputReadTest, DividerOperatingPointIsExact) {
  ReadEngineOutput("divider", kDivider);
  EXPECT_NEAR(At(kOp, "out").at(0), 7.5, 1e-9);
  EXPECT_NEAR(At(kOp, "in").at(0), 10.0, 1e-9);
  EXPECT_NEAR(At(kOp, "v1[i]").at(0), -2.5e-3, 1e-12);
  CompareWithNgspice("divider", kDivider, {kOp});
}

// A device with two output currents: both roads of the engine (streamed by
// ngspice, and point by point, taken for the Fourier analysis) name them
// so that the reader keeps two signals, 5 V into 1k and into 2k mid-pulse.
const char kBridge[] =
    "bridge\nV1 in 0 PULSE(0 5 0 1n 1n 5u 10u)\nA1 [in in] [d1 d2] adc\n.model adc adc_bridge(in_low=1 in_high=2)\n"
    "A3 [d1 d2] [a1 a2] dac\n.model dac dac_bridge(out_high=5)\nR1 a1 0 1k\nR2 a2 0 2k\n.tran 1u 20u\n";

class TwoCurrentsTest : public EngineOutputReadTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TwoCurrentsTest, TwoCurrentsOfOneDeviceStayTwoSignals) {
  ReadEngineOutput("bridge", std::string(kBridge) + GetParam() + ".end\n");
  const auto& t = Record(kTransient).Signals[0].Values.values;
  const auto& first = At(kTransient, "a3_0[i]");
  const auto& second = At(kTransient, "a3_1[i]");
  ASSERT_EQ(first.size(), t.size());
  ASSERT_EQ(second.size(), t.size());
  size_t mid = 0;
  while (mid + 1 < t.size() && t[mid] < 3e-6) ++mid;
  EXPECT_NEAR(std::fabs(first[mid]), 5e-3, 1e-9);
  EXPECT_NEAR(std::fabs(second[mid]), 2.5e-3, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(BothRoads, TwoCurrentsTest, ::testing::Values("", ".four 100k v(a1)\n"));

const char kRcStep[] =
    "rc step\nV1 in 0 PULSE(0 1 0 1n 1n 1 2)\nR1 in out 1k\nC1 out 0 1u\n.options reltol=1e-6\n.tran 1u 5m 0 1u\n.end\n";

TEST_F(EngineOutputReadTest, RcStepFollowsTheExponential) {
  ReadEngineOutput("rcstep", kRcStep);
  const auto& t = Record(kTransient).Signals[0].Values.values;
  const auto& out = At(kTransient, "out");
  ASSERT_GT(t.size(), 100u);
  ASSERT_EQ(out.size(), t.size());
  for (size_t k = 0; k < t.size(); ++k) EXPECT_NEAR(out[k], 1.0 - std::exp(-t[k] / 1e-3), 1e-3) << t[k];
  CompareWithNgspice("rcstep", kRcStep, {kTransient});
}

const char kRcAc[] = "rc ac\nV1 in 0 DC 0 AC 1\nR1 in out 1k\nC1 out 0 1u\n.ac dec 10 10 100k\n.end\n";

TEST_F(EngineOutputReadTest, RcLowPassMagnitudeAndPhase) {
  ReadEngineOutput("rcac", kRcAc);
  const auto& f = Record(kAc).Signals[0].Values.values;
  ASSERT_EQ(f.size(), 41u);
  const TCSignal* out = Find(kAc, "out");
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->Values2.values.size(), f.size());
  for (size_t k = 0; k < f.size(); ++k) {
    const double w = 2 * std::numbers::pi * f[k] * 1e-3;
    EXPECT_NEAR(out->Values.values[k], 1.0 / std::sqrt(1 + w * w), 1e-9) << f[k];  // magnitude
    EXPECT_NEAR(out->Values2.values[k], -std::atan(w), 1e-9) << f[k];             // phase, radians
  }
  CompareWithNgspice("rcac", kRcAc, {kAc});
}

const char kNoiseDeck[] = "resistor noise\nI1 0 out DC 0 AC 1\nR1 out 0 1k\n.noise v(out) I1 lin 3 1k 10k\n.end\n";

TEST_F(EngineOutputReadTest, ResistorNoiseIsTheRootOfFourKTR) {
  ReadEngineOutput("noise", kNoiseDeck);
  // The engine writes V^2/Hz; the reader stores the root, V/sqrt(Hz).
  const double density = std::sqrt(4 * kBoltzmann * kKelvin * 1000);
  const auto& spectrum = At(kNoise, "onoise_spectrum");
  ASSERT_EQ(spectrum.size(), 3u);
  for (double v : spectrum) EXPECT_NEAR(v, density, 1e-4 * density);
  const auto& total = At(kIntegratedNoise, "onoise_total");
  ASSERT_EQ(total.size(), 1u);
  EXPECT_NEAR(total[0], density * std::sqrt(9e3), 1e-3 * density * std::sqrt(9e3));
  CompareWithNgspice("noise", kNoiseDeck, {kNoise}, true);
}

const char kDcSweep[] = "dc sweep\nV1 in 0 DC 0\nR1 in out 1k\nR2 out 0 3k\n.dc V1 0 10 0.5\n.end\n";

TEST_F(EngineOutputReadTest, DcSweepOfADividerIsALine) {
  ReadEngineOutput("dcsweep", kDcSweep);
  const auto& v = Record(kDc).Signals[0].Values.values;
  ASSERT_EQ(v.size(), 21u);
  for (size_t k = 0; k < v.size(); ++k) {
    EXPECT_NEAR(v[k], 0.5 * double(k), 1e-12);
    EXPECT_NEAR(At(kDc, "out")[k], 0.75 * v[k], 1e-9);
    EXPECT_NEAR(At(kDc, "v1[i]")[k], -v[k] / 4e3, 1e-12);
  }
  CompareWithNgspice("dcsweep", kDcSweep, {kDc});
}

// mid sees L1 + R2 (1k, L1 a short at DC) in parallel with R3 (1k) through
// the zero-volt Vd, and X2's 2k: 400 ohms against R1's 1k.
const char kSubcircuit[] =
    "nested\nV1 in 0 DC 14\nX1 in out half\nR3 out 0 1k\n"
    ".subckt half a b\nR1 a mid 1k\nVd mid b DC 0\nL1 b c 1m\nR2 c 0 1k\nX2 mid 0 inner\n.ends\n"
    ".subckt inner p q\nR5 p n 1k\nR6 n q 1k\n.ends\n.op\n.end\n";

TEST_F(EngineOutputReadTest, SubcircuitNodesAndCurrentsGetTheProgramsNames) {
  ReadEngineOutput("nested", kSubcircuit);
  const double mid = 14.0 * 400 / 1400;
  EXPECT_NEAR(At(kOp, "X1:mid").at(0), mid, 1e-9);
  EXPECT_NEAR(At(kOp, "X1:X2:n").at(0), mid / 2, 1e-9);
  EXPECT_NEAR(At(kOp, "X1:c").at(0), mid, 1e-9);  // behind the inductor
  EXPECT_NEAR(At(kOp, "out").at(0), mid, 1e-9);
  EXPECT_NEAR(At(kOp, "X1:vd[i]").at(0), mid / 500, 1e-12);
  EXPECT_NEAR(At(kOp, "X1:l1[i]").at(0), mid / 1000, 1e-12);
  EXPECT_NEAR(At(kOp, "v1[i]").at(0), -(14.0 - mid) / 1000, 1e-12);
  CompareWithNgspice("nested", kSubcircuit, {kOp});
}

const char kTwoAnalyses[] =
    "two\nV1 in 0 DC 10 PULSE(0 10 0 1n 1n 1 2)\nR1 in out 1k\nR2 out 0 1k\nC1 out 0 1u\n"
    ".op\n.tran 5u 2m\n.end\n";

TEST_F(EngineOutputReadTest, TwoAnalysesFillTwoRecords) {
  ReadEngineOutput("two", kTwoAnalyses);
  EXPECT_NEAR(At(kOp, "out").at(0), 5.0, 1e-9);
  // Thevenin: 5 V behind 500 ohms, tau 0.5 ms.
  const auto& t = Record(kTransient).Signals[0].Values.values;
  ASSERT_GT(t.size(), 50u);
  for (size_t k = 0; k < t.size(); ++k) EXPECT_NEAR(At(kTransient, "out")[k], 5.0 * (1 - std::exp(-t[k] / 5e-4)), 5e-3);
  CompareWithNgspice("two", kTwoAnalyses, {kOp, kTransient});
}

TEST_F(EngineOutputReadTest, AsciiOutputReadsAsTheBinaryDoes) {
  const std::string deck = "ascii\nV1 in 0 DC 10 AC 1\nR1 in out 1k\nR2 out 0 1k\nC1 out 0 1u\n.op\n.dc V1 0 10 5\n"
                           ".ac dec 5 10 10k\n";
  ReadEngineOutput("binary", deck + ".end\n");
  const std::vector<double> dcOut = At(kDc, "out"), acMagnitude = Find(kAc, "out")->Values.values,
                            acPhase = Find(kAc, "out")->Values2.values;
  ReadEngineOutput("ascii", deck + ".control\nset filetype=ascii\n.endc\n.end\n");
  ASSERT_EQ(ReadFileBytes(folder.File("ascii.out")).find("Binary:"), std::string::npos);
  EXPECT_NEAR(At(kOp, "out").at(0), 5.0, 1e-9);
  EXPECT_EQ(At(kDc, "out"), (std::vector<double>{0.0, 2.5, 5.0}));
  CompareArrays(At(kDc, "out"), dcOut, kDc, "out");
  CompareArrays(Find(kAc, "out")->Values.values, acMagnitude, kAc, "out");
  CompareArrays(Find(kAc, "out")->Values2.values, acPhase, kAc, "out (phase)");
}

}  // namespace
}  // namespace vel::testing
