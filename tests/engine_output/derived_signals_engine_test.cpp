// Loop gain, impedance and power computed from AC plots the engine program
// writes: margins against the textbook values of a known loop, impedance
// and power against R + 1/(jwC).

#include <cmath>
#include <complex>
#include <numbers>

#include "results/reader/raw_read_services.h"
#include "tests/engine/engine_process.h"
#include "tests/results_reader/raw_read_test_base.h"
#include "tests/support/plot_types.h"

namespace vel::testing {
namespace {

// An inverting gain of 4 and three buffered RC poles at 1 kHz, closed
// through a 1 V AC source from the chain's end (b) to its start (a):
// T = -4 / (1 + jf/1k)^3, so the phase reaches -180 degrees at sqrt(3) kHz
// where |T| = 1/2 (6.02 dB), and |T| = 1 at 1.2328 kHz where the phase is
// -152.9 degrees (27.1 degrees of margin).
const char kLoopDeck[] =
    "loop\nVt a b DC 0 AC 1\nE1 n1 0 a 0 -4\nR1 n1 n2 1k\nC1 n2 0 159.15494309n\nE2 n3 0 n2 0 1\n"
    "R2 n3 n4 1k\nC2 n4 0 159.15494309n\nE3 n5 0 n4 0 1\nR3 n5 b 1k\nC3 b 0 159.15494309n\n"
    ".ac dec 2000 100 10k\n.end\n";

// A 2 V source into R1 + C1.
const char kSeriesRcDeck[] = "series rc\nV1 a 0 DC 0 AC 2\nR1 a m 1k\nC1 m 0 1u\n.ac dec 10 10 100k\n.end\n";

class DerivedSignalsEngineTest : public RawReadTest {
 protected:
  // Runs the engine on the deck and reads its output with the reader's own
  // after-read steps, which compute the derived signal from `settings`.
  void RunDeck(const std::string& stem, const std::string& deck) {
    WriteFileBytes(folder.File(stem + ".cir"), deck);
    ASSERT_EQ(RunXspice({"-r", folder.File(stem + ".out"), "-b", folder.File(stem + ".cir")}, folder.Path().string()),
              0)
        << ReadFileBytes(folder.File(stem + ".log"));
    path = folder.File(stem + "_read.out");
    WriteFileBytes(path, ReadFileBytes(folder.File(stem + ".out")));
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(5));
    ASSERT_GE(runs.Attach(1, &owner), 0);
    TCRawOutputReader reader(Run(), &plainServices);
    ASSERT_TRUE(reader.ReadRun(path, runs, &settings));
  }
  void Select(int kind, const std::string& source, const std::string& a, const std::string& b) {
    settings.DerivedSignalsEnabled = 1;
    settings.DerivedSignalKind = kind;
    settings.Text1 = source;
    settings.DerivedSignalA = a;
    settings.DerivedSignalB = b;
  }
  std::vector<TCSignal>& Ac() { return Record(kAc).Signals; }
  // The frequency step of the sweep at the sample nearest f.
  double StepAt(double f) {
    const auto& x = Ac()[0].Values.values;
    for (size_t k = 1; k < x.size(); ++k)
      if (x[k] >= f) return x[k] - x[k - 1];
    return 0.0;
  }

  TCRawReadServices plainServices;
};

TEST_F(DerivedSignalsEngineTest, LoopGainMarginsAreTheTextbookValues) {
  Select(0, "vt", "a", "b");
  RunDeck("loop", kLoopDeck);
  ASSERT_EQ(Ac().back().Name, "Loop Gain");
  EXPECT_EQ(Ac().back().MagnitudeDisplay, 1);
  EXPECT_EQ(Ac().back().PhaseDisplay, 0);
  const TCWaveformAnalyisisData& r = Run().Analysis;
  const double f180 = std::sqrt(3.0) * 1e3, funity = 1232.8;
  // A margin is read at a sample, so it may be off by its slope times one
  // sweep step: |T| in dB falls 60 x / ((1 + x^2) ln 10) per unit of
  // x = f / 1 kHz, the phase 3 / (1 + x^2) radians.
  auto dbSlope = [](double f) {
    const double x = f / 1e3;
    return 60 * x / ((1 + x * x) * std::log(10.0)) / 1e3;
  };
  auto degSlope = [](double f) {
    const double x = f / 1e3;
    return 3 / (1 + x * x) * 180 / std::numbers::pi / 1e3;
  };
  EXPECT_NEAR(r.ZeroPhaseFrequency, f180, StepAt(f180));
  EXPECT_NEAR(r.GainMargin, 20 * std::log10(2.0), dbSlope(f180) * StepAt(f180));
  EXPECT_NEAR(r.UnityGainFrequency, funity, StepAt(funity));
  EXPECT_NEAR(r.PhaseMargin, 180.0 - 3 * std::atan(1.2328) * 180 / std::numbers::pi,
              degSlope(funity) * StepAt(funity));
  // At the sweep's first frequency, 100 Hz: 4 / (1 + 0.01)^1.5.
  EXPECT_NEAR(r.LowFrequencyGain, 20 * std::log10(4.0 / std::pow(1.01, 1.5)), 1e-4);
  // The settings the read started from get the results back.
  EXPECT_EQ(settings.GainMargin, r.GainMargin);

  // The run set's entry point computes it again from the node signals.
  TCWaveformAnalyisisData again = settings;
  again.GainMargin = again.PhaseMargin = 0.0;
  const size_t count = Ac().size();
  ASSERT_TRUE(runs.MeasureLoopGain(again, 0));
  EXPECT_EQ(Ac().size(), count);
  EXPECT_EQ(again.GainMargin, r.GainMargin);
  EXPECT_EQ(again.PhaseMargin, r.PhaseMargin);
}

TEST_F(DerivedSignalsEngineTest, ImpedanceAndPowerOfASeriesRc) {
  Select(1, "v1", "a", "0");
  RunDeck("rcz", kSeriesRcDeck);
  const std::vector<TCSignal> engine(Ac().begin(), Ac().end() - 1);
  ASSERT_EQ(Ac().back().Name, "Impedance");
  const auto& f = Ac()[0].Values.values;
  ASSERT_EQ(f.size(), 41u);
  auto impedance = [&](size_t k) {
    return std::complex<double>(1e3, -1.0 / (2 * std::numbers::pi * f[k] * 1e-6));
  };
  for (size_t k = 0; k < f.size(); ++k) {
    const std::complex<double> z = impedance(k);
    EXPECT_NEAR(Ac().back().Values.values[k], std::abs(z), 1e-6 * std::abs(z)) << f[k];
    EXPECT_NEAR(Ac().back().Values2.values[k], std::arg(z), 1e-6) << f[k];
  }

  // Power replaces the impedance, never an engine signal.
  Run().Analysis.DerivedSignalKind = 2;
  ASSERT_TRUE(Run().AddDerivedSignals());
  ASSERT_EQ(Ac().size(), engine.size() + 1);
  EXPECT_TRUE(std::equal(engine.begin(), engine.end(), Ac().begin()));
  EXPECT_EQ(Ac().back().Name, "Power");
  for (size_t k = 0; k < f.size(); ++k) {
    const std::complex<double> s = 4.0 / std::conj(impedance(k));  // |V|^2 / conj(Z)
    EXPECT_NEAR(Ac().back().Values.values[k], s.real(), 1e-6 * std::abs(s)) << f[k];
    EXPECT_NEAR(Ac().back().Values2.values[k], s.imag(), 1e-6 * std::abs(s)) << f[k];
    EXPECT_LT(Ac().back().Values2.values[k], 0.0) << "a capacitive load draws negative reactive power";
  }
}

TEST_F(DerivedSignalsEngineTest, AFailingInputLeavesTheRecordAsRead) {
  Select(1, "v1", "a", "0");
  settings.DerivedSignalsEnabled = 0;
  RunDeck("rcfail", kSeriesRcDeck);
  const std::vector<TCSignal> asRead = Ac();
  struct Case {
    int kind;
    const char *source, *a, *b;
    const char* why;
  } cases[] = {
      {0, "v1", "nosuch", "a", "a loop-gain node not among the signals"},
      {0, "v1", "a", "", "no second node named"},
      {1, "nosuch", "a", "0", "no current of that source"},
      {2, "v1", "", "0", "no first node named"},
  };
  for (const Case& c : cases) {
    TCWaveformAnalyisisData& d = Run().Analysis;
    d.DerivedSignalsEnabled = 1;
    d.DerivedSignalKind = c.kind;
    d.Text1 = c.source;
    d.DerivedSignalA = c.a;
    d.DerivedSignalB = c.b;
    EXPECT_FALSE(Run().AddDerivedSignals()) << c.why;
    EXPECT_TRUE(Ac() == asRead) << c.why;
  }
}

}  // namespace
}  // namespace vel::testing
