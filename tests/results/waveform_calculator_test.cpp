// The waveform calculator: each row's operator on real, AC and noise
// plots checked against the arithmetic done by hand on two or three
// points; the result's texts; which rows run, which runs are filled, and
// what stops the pass.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "results/model/output_waveform_data.h"
#include "results/model/waveform_data_runs.h"
#include "tests/support/plot_types.h"

namespace {

using vel::testing::kAc;
using vel::testing::kCalculator;
using vel::testing::kDc;
using vel::testing::kFourier;
using vel::testing::kNoise;
using vel::testing::kPoleZero;
using vel::testing::kTransient;

using Series = std::vector<double>;

struct Operand {
  Series first;   // real values or magnitudes
  Series second;  // phases in radians, or empty
};

// `count` runs, each with a record of `plotType` holding signals "x" (the
// x axis, 1 2 3 ...), "a" and "b"; run i's operands are scaled by i + 1.
void FillRuns(TCWaveformDataRuns& runs, int plotType, const Operand& a, const Operand& b,
              int count = 1) {
  runs.SetRunCount(count);
  for (int i = 0; i < count; ++i) {
    TCOutputWaveformData& run = *runs.GetRun(i);
    run.LinkRecordsToRuns(&runs);
    TCOutputWaveformDataRecord& record = run.Records[size_t(plotType)];
    record.Header.PlotType = plotType;
    record.Signals.resize(3);
    record.Signals[0].Name = "x";
    for (size_t k = 0; k < a.first.size(); ++k)
      record.Signals[0].Values.values.push_back(double(k + 1));
    const double scale = i + 1;
    const auto scaled = [scale](const Series& s) {
      Series out = s;
      for (double& v : out) v *= scale;
      return out;
    };
    record.Signals[1].Name = "a";
    record.Signals[1].Values.values = scaled(a.first);
    record.Signals[1].Values2.values = a.second;
    record.Signals[2].Name = "b";
    record.Signals[2].Values.values = b.first;
    record.Signals[2].Values2.values = b.second;
  }
}

TCMathFunctionData Row(int op, int function, int signalA = 1, int signalB = 2) {
  TCMathFunctionData row;
  row.OperatorCode = op;
  row.FunctionCode = function;
  row.SignalA = signalA;
  row.SignalB = signalB;
  row.MagnitudeDisplay = 0;
  row.PhaseDisplay = 0;
  return row;
}

// Row 0 switches the calculator on and names the source plot type.
void SetRows(TCWaveformDataRuns& runs, int source, std::vector<TCMathFunctionData> rows) {
  rows.resize(TCWaveformDataRuns::kCalculatorRows);
  rows[0].CalculatorEnabled = 1;
  rows[0].SourcePlotType = source;
  runs.MathFunctions = rows;
}

const TCOutputWaveformDataRecord& Calculator(const TCWaveformDataRuns& runs, int run = 0) {
  return runs.GetRun(run)->Records[kCalculator];
}

void ExpectSeries(const Series& got, const Series& want, const std::string& why) {
  ASSERT_EQ(got.size(), want.size()) << why;
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i], want[i], 1e-9 * std::max(1.0, std::fabs(want[i]))) << why << " at " << i;
  }
}

struct OperatorCase {
  const char* why;
  int plotType;
  int op;
  int function;
  Operand a;
  Operand b;
  Series first;
  Series second;
  const char* magnitudeText;
  const char* phaseText;
};

// Worked by hand: real arrays element by element; AC sums through
// rectangular form (1 + j has magnitude sqrt 2 and phase pi/4), products
// in polar form; noise sums in power.
const OperatorCase kOperatorCases[] = {
    {"real sum", kTransient, 1, 0, {{1, 2, -3}, {}}, {{4, 5, 6}, {}}, {5, 7, 3}, {}, "a+b", "a+b"},
    {"DC difference in 10 log10, zero stays 0",
     kDc,
     2,
     2,
     {{11, 2, 5}, {}},
     {{1, 1, 5}, {}},
     {10, 0, 0},
     {},
     "db10(a-b)",
     "a-b"},
    {"real product", kTransient, 3, 0, {{2, 3}, {}}, {{4, 0.5}, {}}, {8, 1.5}, {}, "a*b", "a*b"},
    {"real quotient over zero",
     kTransient,
     4,
     0,
     {{1, 0, -2}, {}},
     {{0, 0, 4}, {}},
     {1e37, 1, -0.5},
     {},
     "a/b",
     "a/b"},
    {"real power, halved",
     kTransient,
     5,
     3,
     {{2, 9}, {}},
     {{3, 0.5}, {}},
     {4, 1.5},
     {},
     "a^b",
     "a^b"},
    {"real sum in 20 log10 on both arrays",
     kTransient,
     1,
     1,
     {{1, 2}, {1, 2}},
     {{9, 98}, {9, 98}},
     {20, 40},
     {20, 40},
     "db(a+b)",
     "a+b"},
    {"unequal lengths give nothing",
     kTransient,
     1,
     0,
     {{1, 2}, {}},
     {{1}, {}},
     {},
     {},
     "a+b",
     "a+b"},
    {"AC sum in rectangular form",
     kAc,
     1,
     0,
     {{1}, {0}},
     {{1}, {std::numbers::pi / 2}},
     {std::sqrt(2.0)},
     {std::numbers::pi / 4},
     "a+b",
     "a+b"},
    {"AC sum with an operand without phases: its imaginary part is zero",
     kAc,
     1,
     0,
     {{1}, {std::numbers::pi / 2}},
     {{1}, {}},
     {std::sqrt(2.0)},
     {std::numbers::pi / 4},
     "a+b",
     "a+b"},
    {"AC difference", kAc, 2, 0, {{2}, {0}}, {{1}, {std::numbers::pi}}, {3}, {0}, "a-b", "a-b"},
    {"AC product: phases add", kAc, 3, 0, {{2}, {0.5}}, {{3}, {0.25}}, {6}, {0.75}, "a*b", "a*b"},
    {"AC product in dB: magnitude only",
     kAc,
     3,
     1,
     {{10}, {1}},
     {{10}, {0.5}},
     {40},
     {1.5},
     "db(a*b)",
     "a*b"},
    {"AC quotient over zero magnitude",
     kAc,
     4,
     0,
     {{2, 0}, {0.5, 0.1}},
     {{0, 0}, {0.2, 0.1}},
     {1e37, 1},
     {0.3, 0},
     "a/b",
     "a/b"},
    {"AC quotient by a signal without phases",
     kAc,
     4,
     0,
     {{4}, {0.3}},
     {{2}, {}},
     {2},
     {0.3},
     "a/b",
     "a/b"},
    {"AC power: magnitude to magnitude, phase to phase",
     kAc,
     5,
     0,
     {{2}, {3}},
     {{3}, {2}},
     {8},
     {9},
     "a^b",
     "a^b"},
    {"Fourier product as AC",
     kFourier,
     3,
     0,
     {{2}, {0.5}},
     {{3}, {0.25}},
     {6},
     {0.75},
     "a*b",
     "a*b"},
    {"noise sum in power", kNoise, 1, 0, {{3}, {}}, {{4}, {}}, {5}, {}, "a+b", "a+b"},
    {"noise difference never negative", kNoise, 2, 0, {{3}, {}}, {{5}, {}}, {4}, {}, "a-b", "a-b"},
    {"noise product as real", kNoise, 3, 0, {{3}, {}}, {{5}, {}}, {15}, {}, "a*b", "a*b"},
    {"integrated noise quotient", 14, 4, 0, {{3}, {}}, {{6}, {}}, {0.5}, {}, "a/b", "a/b"},
    {"noise power", kNoise, 5, 0, {{3}, {}}, {{2}, {}}, {9}, {}, "a^b", "a^b"},
    {"AC copy of A",
     kAc,
     0,
     0,
     {{1, 2}, {0.1, 0.2}},
     {{9, 9}, {9, 9}},
     {1, 2},
     {0.1, 0.2},
     "a",
     "a"},
    {"AC A in 20 log10",
     kAc,
     0,
     1,
     {{10, 100}, {0.1, 0.2}},
     {{9, 9}, {}},
     {20, 40},
     {0.1, 0.2},
     "db(a)",
     "a"},
    {"AC A in 10 log10",
     kAc,
     0,
     2,
     {{10, 100}, {0.1, 0.2}},
     {{9, 9}, {}},
     {10, 20},
     {0.1, 0.2},
     "db10(a)",
     "a"},
    {"AC A halved",
     kAc,
     0,
     3,
     {{10, 100}, {0.1, 0.2}},
     {{9, 9}, {}},
     {5, 50},
     {0.1, 0.2},
     "a",
     "a"},
    // Backward differences of the magnitude over x = 1 2 3 4; point 0
    // repeats point 1. The phase is 360 ln f radians, so dphi/df = 360 / f
    // exactly wherever it is read: a group delay of -360 / (2 pi f) s,
    // stored over the degree factor, -1/f.
    {"AC derivative and group delay",
     kAc,
     0,
     4,
     {{0, 2, 4, 8}, {0, 360 * std::log(2.0), 360 * std::log(3.0), 360 * std::log(4.0)}},
     {{1, 1, 1, 1}, {}},
     {2, 2, 2, 4},
     {-1, -0.5, -1.0 / 3.0, -0.25},
     "d/dt(a)",
     "Group delay(a)"},
};

TEST(WaveformCalculator, EachOperatorAsWorkedByHand) {
  for (const OperatorCase& c : kOperatorCases) {
    TCWaveformDataRuns runs;
    FillRuns(runs, c.plotType, c.a, c.b);
    SetRows(runs, c.plotType, {Row(c.op, c.function)});
    ASSERT_TRUE(runs.ApplyMathFunctions()) << c.why;
    const TCOutputWaveformDataRecord& calculator = Calculator(runs);
    ASSERT_EQ(calculator.Signals.size(), 3u) << c.why;
    const TCSignal& result = calculator.Signals[1];
    ExpectSeries(result.Values.values, c.first, c.why);
    ExpectSeries(result.Values2.values, c.second, c.why);
    EXPECT_EQ(result.MagnitudeLabel, c.magnitudeText) << c.why;
    EXPECT_EQ(result.PhaseLabel, c.phaseText) << c.why;
    EXPECT_EQ(result.MagnitudeDisplay, 0) << c.why;
    EXPECT_EQ(result.PhaseDisplay, 0) << c.why;
    EXPECT_EQ(calculator.Header.PlotType, kCalculator) << c.why;
    EXPECT_EQ(calculator.Header.Signals, &calculator.Signals) << c.why << ": its own signals";
    EXPECT_EQ(calculator.Header.MagnitudeAxisSignal, 1) << c.why;
    EXPECT_EQ(calculator.Header.PhaseAxisSignal, 1) << c.why;
    const TCOutputWaveformDataHeader& source = runs.GetRun(0)->Records[size_t(c.plotType)].Header;
    EXPECT_EQ(source.MagnitudeAxisSignal, 1) << c.why;
    EXPECT_EQ(calculator.Signals[0].Name, "x") << c.why << ": the x axis is copied";
    EXPECT_EQ(calculator.Signals[0].Values,
              runs.GetRun(0)->Records[size_t(c.plotType)].Signals[0].Values)
        << c.why;
    EXPECT_TRUE(calculator.Signals[2].Values.IsEmpty()) << c.why << ": B stays empty";
    EXPECT_EQ(calculator.Signals[2].MagnitudeDisplay, -1) << c.why;
  }
}

// A first-order low-pass with its corner at fc has the phase -atan(f/fc)
// and the group delay 1 / (2 pi fc) / (1 + (f/fc)^2): 1 / (4 pi fc) at the
// corner. Shown in degrees, the calculator's phase reads that many seconds.
TEST(WaveformCalculator, GroupDelayOfALowPassIsPositiveSeconds) {
  const double fc = 1000.0;
  const Series frequencies = {fc * (1.0 - 1e-6), fc, fc * (1.0 + 1e-6)};
  Series phases;
  for (double f : frequencies) phases.push_back(-std::atan(f / fc));
  TCWaveformDataRuns runs;
  FillRuns(runs, kAc, {{1, 1, 1}, phases}, {{1, 1, 1}, {}});
  runs.GetRun(0)->Records[size_t(kAc)].Signals[0].Values.values = frequencies;
  SetRows(runs, kAc, {Row(0, 4)});
  ASSERT_TRUE(runs.ApplyMathFunctions());
  const TCSignal& delay = Calculator(runs).Signals[1];
  ASSERT_EQ(delay.Values2.values.size(), 3u);
  const double shown = delay.Values2.values[1] * TCSignal::kDegreesPerRadian;
  const double expected = 1.0 / (4.0 * std::numbers::pi * fc);  // 79.6 us
  EXPECT_NEAR(shown, expected, 1e-5 * expected);
  EXPECT_EQ(delay.PhaseLabel, "Group delay(a)");
}

// Low-pass filters swept by decades, their group delay against the closed
// forms: first order tau = 1/(2 pi fc) / (1 + x^2); second order with
// quality q, tau = (1/(2 pi fc)) (1 + x^2) / q / ((1 - x^2)^2 + (x/q)^2),
// x = f/fc. Read at the middle of each step in log frequency, ten points
// a decade are within 1 % (first order) and 3 % (second order) everywhere
// but at the two ends, which only have one step.
TEST(WaveformCalculator, GroupDelayOfLowPassFiltersSweptByDecades) {
  const double fc = 1000.0;
  const double q = std::numbers::sqrt2 / 2.0;
  struct Filter {
    const char* name;
    double (*phase)(double x, double q);
    double (*delay)(double x, double q);  // times 2 pi fc
  };
  const Filter filters[] = {
      {"first order", [](double x, double) { return -std::atan(x); },
       [](double x, double) { return 1.0 / (1.0 + x * x); }},
      {"second order", [](double x, double qq) { return -std::atan2(x / qq, 1.0 - x * x); },
       [](double x, double qq) {
         return (1.0 + x * x) / qq / ((1.0 - x * x) * (1.0 - x * x) + (x / qq) * (x / qq));
       }},
  };
  struct Density {
    int perDecade;
    double firstOrder, secondOrder;  // relative tolerance
  };
  for (const Density density : {Density{10, 0.01, 0.03}, Density{20, 0.003, 0.01}}) {
    for (const Filter& filter : filters) {
      SCOPED_TRACE(testing::Message() << filter.name << ", " << density.perDecade << " points a decade");
      Series frequencies;
      Series phases;
      for (int i = 0; i <= 5 * density.perDecade; ++i) {
        frequencies.push_back(10.0 * std::pow(10.0, double(i) / density.perDecade));
        phases.push_back(filter.phase(frequencies.back() / fc, q));
      }
      const Series ones(frequencies.size(), 1.0);
      TCWaveformDataRuns runs;
      FillRuns(runs, kAc, {ones, phases}, {ones, {}});
      runs.GetRun(0)->Records[size_t(kAc)].Signals[0].Values.values = frequencies;
      SetRows(runs, kAc, {Row(0, 4)});
      ASSERT_TRUE(runs.ApplyMathFunctions());
      const Series& stored = Calculator(runs).Signals[1].Values2.values;
      ASSERT_EQ(stored.size(), frequencies.size());
      const double tolerance = filter.delay == filters[0].delay ? density.firstOrder : density.secondOrder;
      for (size_t i = 1; i + 1 < frequencies.size(); ++i) {
        const double expected = filter.delay(frequencies[i] / fc, q) / (2.0 * std::numbers::pi * fc);
        EXPECT_NEAR(stored[i] * TCSignal::kDegreesPerRadian, expected, tolerance * expected)
            << "at " << frequencies[i] << " Hz";
      }
    }
  }
}

// Operator "N/A" has nothing to do on a real, noise or Fourier plot, and
// the dispatchers refuse plot types outside the three classes.
TEST(WaveformCalculator, PlotsWithoutAnOperationStayCleared) {
  struct Case {
    int plotType;
    int op;
  };
  for (const Case c : {Case{kTransient, 0}, Case{kDc, 0}, Case{kNoise, 0}, Case{kFourier, 0},
                       Case{kPoleZero, 1}, Case{8, 3}, Case{13, 5}}) {
    TCWaveformDataRuns runs;
    FillRuns(runs, c.plotType, {{1, 2}, {}}, {{3, 4}, {}});
    TCOutputWaveformDataRecord& calculator = runs.GetRun(0)->Records[kCalculator];
    calculator.Signals.resize(3);
    calculator.Signals[1].Values.values = {7, 7};
    calculator.Signals[1].MagnitudeDisplay = 0;
    SetRows(runs, c.plotType, {Row(c.op, 1)});
    ASSERT_TRUE(runs.ApplyMathFunctions()) << c.plotType;
    EXPECT_TRUE(calculator.Signals[1].Values.IsEmpty()) << c.plotType;
    EXPECT_EQ(calculator.Signals[1].MagnitudeDisplay, -1) << c.plotType;
    EXPECT_EQ(calculator.Header.PlotType, kCalculator) << c.plotType;
  }
  TCWaveformDataRuns runs;
  FillRuns(runs, kPoleZero, {{1}, {}}, {{1}, {}});
  SetRows(runs, kPoleZero, {Row(1, 0)});
  TCOutputWaveformDataHeader& source = runs.GetRun(0)->Records[kPoleZero].Header;
  for (bool answer : {runs.ApplyAdd(source, 0, 0), runs.ApplySubtract(source, 0, 0),
                      runs.ApplyMultiply(source, 0, 0), runs.ApplyDivide(source, 0, 0),
                      runs.ApplyPower(source, 0, 0), runs.ApplyFunction(source, 0, 0)}) {
    EXPECT_FALSE(answer);
  }
}

// Rows run in order; a later row with the same signal A overwrites the
// earlier one's result, a row with another A writes its own; a row hidden
// on both axes is never evaluated.
TEST(WaveformCalculator, RowsInOrderTheLaterOneWins) {
  TCWaveformDataRuns runs;
  FillRuns(runs, kTransient, {{5, 6}, {}}, {{1, 2}, {}});
  TCMathFunctionData hidden = Row(3, 0, 2, 1);
  hidden.MagnitudeDisplay = -1;
  hidden.PhaseDisplay = -1;
  TCMathFunctionData phaseOnly = Row(2, 0);
  phaseOnly.MagnitudeDisplay = -1;
  SetRows(runs, kTransient, {Row(1, 0), phaseOnly, hidden, Row(4, 0, 0, 2)});
  ASSERT_TRUE(runs.ApplyMathFunctions());
  const TCOutputWaveformDataRecord& calculator = Calculator(runs);
  EXPECT_EQ(calculator.Signals[1].Values.values, (Series{4, 4})) << "a-b wins over a+b";
  EXPECT_EQ(calculator.Signals[1].MagnitudeDisplay, -1) << "with its own display kinds";
  EXPECT_EQ(calculator.Signals[1].PhaseDisplay, 0);
  EXPECT_TRUE(calculator.Signals[2].Values.IsEmpty()) << "the hidden row wrote nothing";
  EXPECT_EQ(calculator.Signals[2].MagnitudeDisplay, -1);
  // Row 3's A is the x axis itself: x / b over the copied axis.
  EXPECT_EQ(calculator.Signals[0].Values.values, (Series{1, 1}));
  EXPECT_EQ(calculator.Signals[0].MagnitudeLabel, "x/b");
}

// Negative indices count as 1; an index beyond the source's signals
// leaves that row's result empty.
TEST(WaveformCalculator, SignalIndices) {
  TCWaveformDataRuns runs;
  FillRuns(runs, kTransient, {{5, 6}, {}}, {{1, 2}, {}});
  SetRows(runs, kTransient, {Row(1, 0, -1, 2)});
  ASSERT_TRUE(runs.ApplyMathFunctions());
  EXPECT_EQ(Calculator(runs).Signals[1].Values.values, (Series{6, 8}));

  SetRows(runs, kTransient, {Row(1, 0, 1, 3), Row(1, 0, 3, 1)});
  ASSERT_TRUE(runs.ApplyMathFunctions());
  for (const TCSignal& signal : Calculator(runs).Signals) {
    EXPECT_TRUE(signal.Values.IsEmpty()) << signal.Name;
    EXPECT_EQ(signal.MagnitudeDisplay, -1) << signal.Name;
  }
}

// Every run gets its own result from its own values.
TEST(WaveformCalculator, EveryRunIsComputed) {
  TCWaveformDataRuns runs;
  FillRuns(runs, kTransient, {{1, 2}, {}}, {{10, 10}, {}}, 3);
  SetRows(runs, kTransient, {Row(1, 0)});
  ASSERT_TRUE(runs.ApplyMathFunctions());
  EXPECT_EQ(Calculator(runs, 0).Signals[1].Values.values, (Series{11, 12}));
  EXPECT_EQ(Calculator(runs, 1).Signals[1].Values.values, (Series{12, 14}));
  EXPECT_EQ(Calculator(runs, 2).Signals[1].Values.values, (Series{13, 16}));
}

// With the source flag off nothing is evaluated and the calculator keeps
// what it showed; an unused source record clears the calculator and
// computes nothing.
TEST(WaveformCalculator, SourceFlagAndUnusedSource) {
  TCWaveformDataRuns runs;
  FillRuns(runs, kTransient, {{1, 2}, {}}, {{10, 10}, {}});
  SetRows(runs, kTransient, {Row(1, 0)});
  ASSERT_TRUE(runs.ApplyMathFunctions());
  runs.MathFunctions[0].CalculatorEnabled = 0;
  runs.MathFunctions[0].OperatorCode = 2;
  EXPECT_FALSE(runs.ApplyMathFunctions());
  EXPECT_EQ(Calculator(runs).Signals[1].Values.values, (Series{11, 12})) << "kept";
  EXPECT_EQ(Calculator(runs).Signals[1].MagnitudeDisplay, 0);

  runs.MathFunctions[0].CalculatorEnabled = 1;
  runs.GetRun(0)->Records[kTransient].Header.PlotType = 15;
  EXPECT_TRUE(runs.ApplyMathFunctions());
  EXPECT_TRUE(Calculator(runs).Signals[1].Values.IsEmpty()) << "cleared, nothing computed";
  EXPECT_EQ(Calculator(runs).Signals[1].MagnitudeDisplay, -1);
}

// What ends the pass: no runs, a source plot type a run cannot hold, a
// run without the record (earlier runs done, later ones untouched); no
// rows, too few records or an x axis outside the signals raise
// std::invalid_argument.
TEST(WaveformCalculator, WhatStopsThePass) {
  TCWaveformDataRuns empty;
  EXPECT_FALSE(empty.ApplyMathFunctions());

  TCWaveformDataRuns runs;
  FillRuns(runs, kTransient, {{1, 2}, {}}, {{10, 10}, {}}, 3);
  for (int source : {-1, 16, 400}) {
    SetRows(runs, source, {Row(1, 0)});
    EXPECT_FALSE(runs.ApplyMathFunctions()) << source;
  }
  SetRows(runs, kTransient, {Row(1, 0)});
  runs.GetRun(1)->Records.resize(3);
  EXPECT_FALSE(runs.ApplyMathFunctions()) << "run 1 has no transient record";
  EXPECT_EQ(Calculator(runs, 0).Signals[1].Values.values, (Series{11, 12}));
  EXPECT_TRUE(Calculator(runs, 2).Signals.empty()) << "run 2 untouched";

  runs.GetRun(1)->Records.resize(12);
  EXPECT_THROW(runs.ApplyMathFunctions(), std::invalid_argument) << "no calculator record";
  runs.GetRun(1)->Records.resize(16);

  runs.MathFunctions.clear();
  EXPECT_THROW(runs.ApplyMathFunctions(), std::invalid_argument) << "no rows";

  TCWaveformDataRuns ac;
  FillRuns(ac, kAc, {{1, 2}, {0, 0}}, {{1, 1}, {0, 0}});
  SetRows(ac, kAc, {Row(0, 4)});
  ac.GetRun(0)->Records[kAc].Header.XAxisSignal = 5;
  EXPECT_THROW(ac.ApplyMathFunctions(), std::invalid_argument);
}

}  // namespace
