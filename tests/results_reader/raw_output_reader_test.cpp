// Whole reads of hand-written engine output files: both value forms, the
// header's variants, the plot-type rules and the faults of damaged files.

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>

#include "tests/results_reader/raw_read_test_base.h"
#include "tests/support/child_peak_memory.h"

namespace vel::testing {
namespace {

// Files are put together as byte strings, passed through the fixture's Read, and judged by the
// records filled, the lines logged and the service calls counted. Records are looked up by plot
// type, such as 13 for the operating point, 3 for the transient and 1 for AC. Tests that read
// several files reuse the same records and log, so they copy values they want to compare later and
// clear the log where an older line could match.
const std::vector<std::string> kTranVariables = {"time\ttime", "out\tvoltage", "v1#branch\tcurrent"};

std::string OperatingPoint() {
  return RawHeader("Operating Point", "real", {"v(in)\tvoltage", "out\tvoltage"}, "1", "Binary:") +
         Doubles({5.0, 2.5});
}

// The count is only header text; the data is three rows of three doubles, 72 bytes, whatever is
// passed. Tests use this to announce 0 or far too many points.
std::string Transient(const std::string& points = "3") {
  return RawHeader("Transient Analysis", "real", kTranVariables, points, "Binary:") +
         Doubles({0.0, 0.0, -1e-3, 1e-6, 0.5, -2e-3, 2e-6, 1.0, -3e-3});
}

TEST_F(RawReadTest, TwoPlotsInOneBinaryFileFillTwoRecords) {
  // Nothing separates the 16 data bytes of the first plot from the next title, so the reader must
  // work out from count, variables and value width where the second header begins.
  ASSERT_TRUE(Read(OperatingPoint() + Transient()));
  EXPECT_EQ(Record(13).Header.PlotType, 13);
  EXPECT_EQ(Values(13, 0), (std::vector<double>{5.0}));
  EXPECT_EQ(Values(13, 1), (std::vector<double>{2.5}));
  EXPECT_EQ(Record(3).Header.PlotType, 3);
  EXPECT_EQ(Values(3, 0), (std::vector<double>{0.0, 1e-6, 2e-6}));
  EXPECT_EQ(Values(3, 1), (std::vector<double>{0.0, 0.5, 1.0}));
  EXPECT_EQ(Values(3, 2), (std::vector<double>{-1e-3, -2e-3, -3e-3}));
  EXPECT_EQ(Record(3).Signals[0].Name, "Time");
  // Branch currents are renamed: "v1#branch" is shown as "v1[i]".
  EXPECT_EQ(Record(3).Signals[2].Name, "v1[i]");
  // The title and date are kept as whole lines, prefix included, while the plot name loses its
  // "Plotname: " prefix.
  EXPECT_EQ(Record(3).Header.FileName, "Title: * rc low-pass");
  EXPECT_EQ(Record(3).Header.GraphHint, "Date: Mon Dec 14 10:00:00  2026");
  EXPECT_EQ(Record(3).Header.PlotName, "Transient Analysis");
  EXPECT_EQ(Record(3).Header.RawTexts[2], "3");
  EXPECT_TRUE(Logged("Status", "Reading operating point data..."));
  EXPECT_TRUE(Logged("Status", "Reading Transient data..."));
  // Two plots were read, but the frequency is measured once.
  EXPECT_EQ(services.frequency, 1);
}

TEST_F(RawReadTest, TextValuesReadAsTheBinaryOnes) {
  // The same numbers as in Transient(), so the expected arrays match those of the binary test
  // exactly.
  const std::string text =
      RawHeader("Transient Analysis", "real", kTranVariables, "3", "Values:") +
      AsciiRows({{"0.000000000000000e+00", "0.000000000000000e+00", "-1.000000000000000e-03"},
                 {"1.000000000000000e-06", "5.000000000000000e-01", "-2.000000000000000e-03"},
                 {"2.000000000000000e-06", "1.000000000000000e+00", "-3.000000000000000e-03"}});
  ASSERT_TRUE(Read(text));
  EXPECT_EQ(Run().BinaryValues, 0);
  EXPECT_EQ(Values(3, 0), (std::vector<double>{0.0, 1e-6, 2e-6}));
  EXPECT_EQ(Values(3, 1), (std::vector<double>{0.0, 0.5, 1.0}));
  EXPECT_EQ(Values(3, 2), (std::vector<double>{-1e-3, -2e-3, -3e-3}));
}

TEST_F(RawReadTest, EveryLineEndIsStripped) {
  for (const std::string eol : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(::testing::PrintToString(eol));
    // Cleared so that each line end is judged with a fresh log.
    owner.lines.clear();
    // No blank line follows the last point here, so the end of the file must also close a point.
    std::string text = RawHeader("AC Analysis", "complex", {"frequency\tfrequency", "out\tvoltage"}, "1",
                                 "Values:", eol) +
                       " 0\t1.0e+03,0.0e+00" + eol + "\t0.0e+00,2.0e+00" + eol;
    ASSERT_TRUE(Read(text));
    EXPECT_EQ(Record(1).Header.PlotType, 1);
    EXPECT_EQ(Record(1).Header.RawTexts[2], "1");
    EXPECT_EQ(Values(1, 0), (std::vector<double>{1000.0}));
    // The pair 0,2 has magnitude 2; it is calculated, hence the tolerance.
    EXPECT_NEAR(Values(1, 1)[0], 2.0, 1e-12);
  }
}

TEST_F(RawReadTest, EmptyFileReadsNothing) {
  EXPECT_FALSE(Read(""));
  // No record is left claiming to be a transient when nothing was read.
  EXPECT_EQ(Run().FindRecord(3), -1);
}

TEST_F(RawReadTest, TransientCountZeroIsDerivedFromTheLengthThenCut) {
  const std::string file = Transient("0");
  ASSERT_TRUE(Read(file));
  // The whole file length is used, header included, so the estimate is too high: 265 bytes / 3
  // variables / 8 bytes gives 11 points where 3 exist. The arrays are cut to 3 and the shortfall
  // is logged, while the header text keeps the 11.
  EXPECT_EQ(Record(3).Header.RawTexts[2], std::to_string(file.size() / 3 / 8));
  EXPECT_EQ(Values(3, 1), (std::vector<double>{0.0, 0.5, 1.0}));
  EXPECT_TRUE(Logged("Load data error", "The data file is missing some data"));
}

TEST_F(RawReadTest, FloatValuesWithDollarFlagAndTheirDerivedCount) {
  // The "$" in the flags marks 4-byte values. The numbers chosen are exact in a float, so the
  // arrays can be compared without a tolerance.
  const std::string file = RawHeader("Transient Analysis", "real $", kTranVariables, "0", "Binary:") +
                           Floats({0.0, 0.0, 0.25, 1.0, 0.5, 0.75});
  ASSERT_TRUE(Read(file));
  // Divided by the width of a float, not of a double.
  EXPECT_EQ(Record(3).Header.RawTexts[2], std::to_string(file.size() / 3 / 4));
  EXPECT_EQ(Values(3, 0), (std::vector<double>{0.0, 1.0}));
  EXPECT_EQ(Values(3, 2), (std::vector<double>{0.25, 0.75}));
}

// Long plots cross the reader's buffer and its blocks of rows with a point
// cut at each buffer end; every value must still land in its own array.
TEST_F(RawReadTest, LongBinaryPlotsKeepEveryValueInItsColumn) {
  constexpr int kLong = 50000;  // 1.2 MB of doubles: past the first buffer
  for (const bool floats : {false, true}) {
    SCOPED_TRACE(floats);
    std::vector<double> values;
    // Each column has its own slope and sign, so a value that lands in a neighbouring array shows
    // up.
    for (int k = 0; k < kLong; ++k) values.insert(values.end(), {k * 1e-6, k * 0.5, -k * 0.25});
    const std::string file = RawHeader("Transient Analysis", floats ? "real $" : "real", kTranVariables,
                                       std::to_string(kLong), "Binary:") +
                             (floats ? Floats(values) : Doubles(values));
    ASSERT_TRUE(Read(file));
    for (int v = 0; v < 3; ++v) {
      std::vector<double> column;
      for (int k = 0; k < kLong; ++k) {
        const double value = values[size_t(k) * 3 + size_t(v)];
        // Expected values take the same narrowing to float as the file did; comparing with the
        // original double would fail on most rounded values.
        column.push_back(floats ? double(float(value)) : value);
      }
      EXPECT_EQ(Values(3, v), column) << v;
    }
  }
}

// Only a transient may have its count derived from the length; here zero ends the read with both
// messages.
TEST_F(RawReadTest, NonTransientCountZeroIsAnInvalidHeader) {
  const std::string file =
      RawHeader("AC Analysis", "complex", {"frequency\tfrequency", "out\tvoltage"}, "0", "Binary:");
  EXPECT_FALSE(Read(file));
  EXPECT_TRUE(Logged("Error", "Number of points is zero"));
  EXPECT_TRUE(Logged("Error", "Invalid waveform header in xspice output file."));
}

TEST_F(RawReadTest, TextValuesBeyondTheExponentLimitOrFloatRange) {
  const std::string text = RawHeader("Transient Analysis", "real", {"time\ttime", "out\tvoltage"}, "2", "Values:") +
                           AsciiRows({{"0.0e+00", "1.5e-320"}, {"1.0e+00", "2.0e+300"}});
  // Out-of-range numbers do not fail the read: 1.5e-320 becomes 0 and 2.0e+300 is held at 1e37.
  ASSERT_TRUE(Read(text));
  EXPECT_EQ(Values(3, 1)[0], 0.0);
  EXPECT_EQ(Values(3, 1)[1], 1e37);
}

// Lines are inserted just before the variables heading; the flag tells whether the read should
// still succeed.
struct HeadingCase {
  const char* name;
  std::vector<std::string> linesBeforeHeading;
  bool accepted;
};

TEST_F(RawReadTest, LinesBetweenPointCountAndVariablesHeading) {
  // One ordinary line is tolerated before the heading, and a leading "Offset:" line does not use
  // up that allowance. Three ordinary lines are too many.
  const HeadingCase cases[] = {
      {"directly", {}, true},
      {"one line", {"Command: version 39"}, true},
      {"offset line directly", {"Offset: 1.0e-03"}, true},
      {"offset line and one line", {"Offset: 1.0e-03", "Command: version 39"}, true},
      {"three lines", {"Command: a", "Command: b", "Command: c"}, false},
  };
  for (const HeadingCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string head = RawHeader("Transient Analysis", "real", {"time\ttime", "out\tvoltage"}, "1", "Binary:");
    std::string extra;
    for (const std::string& line : c.linesBeforeHeading) extra += line + "\n";
    // The search includes the line break because "No. Variables:" contains the same word; adding 1
    // puts the new lines after that break and directly before the heading.
    head.insert(head.find("\nVariables:") + 1, extra);
    EXPECT_EQ(Read(head + Doubles({0.0, 3.0})), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(Values(3, 1), (std::vector<double>{3.0}));
      // With an offset line in front, the ordinary line behind it is the one kept as header text.
      if (c.linesBeforeHeading.size() == 2) {
        EXPECT_EQ(Record(3).Header.RawTexts[3], "Command: version 39");
      }
    }
  }
}

TEST_F(RawReadTest, MalformedHeadersFailTheRead) {
  const std::string good = RawHeader("Transient Analysis", "real", {"time\ttime", "out\tvoltage"}, "1", "Binary:");
  struct Damage {
    const char* name;
    // The text to replace must occur in the good header: a failed find would make the replace
    // below throw.
    std::string from, to;
  };
  const Damage damages[] = {
      {"no title", "Title:", "Titel:"},
      {"no heading", "Variables:", "Vectors:"},
      {"empty variable line", "\t1\tout\tvoltage", "\t1\t"},
      {"negative count", "No. Points: 1", "No. Points: -5"},
      {"absurd variable count", "No. Variables: 2", "No. Variables: 99999999999"},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    std::string file = good;
    file.replace(file.find(d.from), d.from.size(), d.to);
    // Each damaged header is followed by complete data for its one point, so a refusal comes from
    // the header and not from missing values.
    EXPECT_FALSE(Read(file + Doubles({0.0, 3.0})));
  }
  // A header cut inside a line of a finished file.
  EXPECT_FALSE(Read(good.substr(0, good.find("No. Points") + 5)));
}

// A plot of one variable more than the bound is refused with its own
// message, before a signal is made for any of them; the peak memory of the
// read stays near the file's own size. A plot of exactly the bound, which a
// run of a large schematic writes, is read whole.
TEST_F(RawReadTest, VariablesUpToTheBoundAreReadAndOneMoreIsRefusedCheaply) {
  std::vector<std::string> names = {"time\ttime"};
  // The time axis is already in the list, so running up to and including the bound gives one
  // variable more than allowed.
  for (int64_t k = 1; k <= TCRawOutputReader::kMaxVariables; ++k) names.push_back("n" + std::to_string(k) + "\tvoltage");
  const std::string beyond = RawHeader("Transient Analysis", "real", names, "1", "Values:") + " 0\t0.0e+00\n";
  const long peak_kib = vel::testing::ChildPeakGrowthKiB([&] { Read(beyond); });
  // The file is read again outside the measurement, and the log and record checks below rest on
  // this read.
  EXPECT_FALSE(Read(beyond));
  const std::string bound = std::to_string(TCRawOutputReader::kMaxVariables);
  EXPECT_TRUE(Logged("Error", "The plot has " + std::to_string(names.size()) + " variables, more than the " + bound +
                                  " this program reads"));
  // The refusal must come before any signal is created, which is also what keeps the peak memory
  // low.
  EXPECT_EQ(Record(3).Signals.size(), 0u);
  ASSERT_GE(peak_kib, 0);
  // The file is about 3 MB; a signal for each variable would take over 200 MB.
  EXPECT_LT(peak_kib, 48 * 1024) << "peak growth of the read, KiB";
  std::printf("[ figures ] %zu-byte file of %zu variables: refused, read peak +%ld KiB (goal under 48 MiB)\n",
              beyond.size(), names.size(), peak_kib);

  // Dropping the last name brings the list to exactly the bound.
  names.pop_back();
  const std::string atBound = RawHeader("Transient Analysis", "real", names, "1", "Values:") + " 0\t0.0e+00\n";
  // Only the first variable has a value, yet the read succeeds and a signal is made for every
  // variable.
  ASSERT_TRUE(Read(atBound));
  EXPECT_EQ(int64_t(Record(3).Signals.size()), TCRawOutputReader::kMaxVariables);
}

TEST_F(RawReadTest, AbsurdPointCountSizesNothingBeyondTheFile) {
  // Taken at its word, the header would ask for 2000000000 x 3 x 8 bytes, or 48 GB.
  ASSERT_TRUE(Read(Transient("2000000000")));
  EXPECT_EQ(Values(3, 1), (std::vector<double>{0.0, 0.5, 1.0}));
  // Capacity is checked rather than size, because cutting the array afterwards would hide an
  // oversized allocation.
  EXPECT_LE(Record(3).Signals[1].Values.values.capacity(), 1024u);
  EXPECT_TRUE(Logged("Load data error", "The data file is missing some data"));
}

TEST_F(RawReadTest, UnknownPlotsAndPlotsWithoutVariablesAreSkipped) {
  // The reader must step over 8 bytes for the unknown plot. The noise plot promises 4 points but
  // has no variables, so it has no data at all and the transient header follows at once.
  const std::string binary = RawHeader("Transfer Function", "real", {"gain\ttransfer"}, "1", "Binary:") +
                             Doubles({42.0}) +
                             RawHeader("Noise Spectral Density Curves", "real", {}, "4", "Binary:") + Transient();
  ASSERT_TRUE(Read(binary));
  EXPECT_EQ(Values(3, 1), (std::vector<double>{0.0, 0.5, 1.0}));
  // One warning for each skipped plot.
  EXPECT_EQ(CountTitle("Warning"), 2);

  // In text form the values of a skipped plot have to be passed over line by line until the next
  // title.
  const std::string text = RawHeader("S-Parameter Analysis", "complex", {"frequency\tfrequency", "s11\tnone"}, "1",
                                     "Values:") +
                           " 0\t1.0e+00,0.0e+00\n\t5.0e-01,0.0e+00\n\n" +
                           RawHeader("Transient Analysis", "real", {"time\ttime", "out\tvoltage"}, "1", "Values:") +
                           AsciiRows({{"0.0e+00", "7.0e+00"}});
  ASSERT_TRUE(Read(text));
  EXPECT_EQ(Values(3, 1), (std::vector<double>{7.0}));
}

TEST_F(RawReadTest, MissingOrUnreadableFileFailsQuietly) {
  // The fixture's Read would write the file first, so the run is attached and the reader made by
  // hand.
  EXPECT_GE(runs.Attach(1, &owner), 0);
  TCRawOutputReader reader(Run(), &services);
  EXPECT_FALSE(reader.ReadRun(folder.File("none.out"), runs, &settings));
  EXPECT_TRUE(owner.lines.empty());
}

TEST_F(RawReadTest, ComplexValuesBecomeMagnitudeAndPhaseExceptPoleZeroAndSensitivity) {
  const std::vector<std::string> ac = {"frequency\tfrequency", "out\tvoltage"};
  ASSERT_TRUE(Read(RawHeader("AC Analysis", "complex", ac, "1", "Binary:") + Doubles({10.0, 0.0, 3.0, -4.0})));
  // 3 - 4i turns into magnitude 5 in Values and its phase in radians, about -0.927, in Values2.
  EXPECT_DOUBLE_EQ(Values(1, 1)[0], 5.0);
  EXPECT_DOUBLE_EQ(Values2(1, 1)[0], std::atan2(-4.0, 3.0));
  EXPECT_EQ(services.derived, 1);

  // Poles and zeros keep real part in Values and imaginary part in Values2. The capital letters
  // also show that the plot name is recognised in this spelling.
  ASSERT_TRUE(Read(RawHeader("POLE-ZERO ANALYSIS", "complex", {"pole(1)\tpole", "zero(1)\tzero"}, "1",
                             "Binary:") +
                   Doubles({-1.0, 2.0, 3.0, -4.0})));
  EXPECT_EQ(Values(9, 0), (std::vector<double>{-1.0}));
  EXPECT_EQ(Values2(9, 0), (std::vector<double>{2.0}));
  EXPECT_EQ(Values(9, 1), (std::vector<double>{3.0}));
  EXPECT_EQ(Values2(9, 1), (std::vector<double>{-4.0}));
}

TEST_F(RawReadTest, DeviceCurrentsOfAnAcPlotAgreeInBothForms) {
  // Device quantities ('@') are real in every plot.
  const std::vector<std::string> ac = {"frequency\tfrequency", "@r1[i]\tcurrent", "q1#collector\tcurrent"};
  // The point takes 2 + 1 + 2 = 5 doubles. Reading a pair for the device current as well would
  // shift everything behind it.
  ASSERT_TRUE(Read(RawHeader("AC Analysis", "complex", ac, "1", "Binary:") +
                   Doubles({10.0, 0.0, 1e-3, 0.0, 2e-3})));
  // Copied before the text read replaces the record's arrays.
  const std::vector<double> binary = Values(1, 1);
  const std::vector<double> binary2 = Values(1, 2);
  ASSERT_TRUE(Read(RawHeader("AC Analysis", "complex", ac, "1", "Values:") +
                   " 0\t1.0e+01,0.0e+00\n\t1.0e-03\n\t0.0e+00,2.0e-03\n\n"));
  EXPECT_EQ(Values(1, 1), binary);
  EXPECT_EQ(Values(1, 2), binary2);
  EXPECT_DOUBLE_EQ(binary[0], 1e-3);
  // The collector current is 0 + 2e-3i, so its magnitude is 2e-3.
  EXPECT_DOUBLE_EQ(binary2[0], 2e-3);
}

TEST_F(RawReadTest, PhasesAreUnwrappedBeyondElevenTenthsOfPi) {
  // Phases of pi - 0.1 then -(pi - 0.1): a step of 2 pi - 0.2 > 1.1 pi.
  const double a = std::numbers::pi - 0.1;
  const std::vector<std::string> ac = {"frequency\tfrequency", "out\tvoltage"};
  // Both points have magnitude 1, which leaves the phase as the only thing that changes.
  ASSERT_TRUE(Read(RawHeader("AC Analysis", "complex", ac, "2", "Binary:") +
                   Doubles({1.0, 0.0, std::cos(a), std::sin(a), 2.0, 0.0, std::cos(a), -std::sin(a)})));
  EXPECT_NEAR(Values2(1, 1)[0], a, 1e-12);
  // Adding one full turn to -(pi - 0.1) gives pi + 0.1, a step of only 0.2 from the first phase.
  EXPECT_NEAR(Values2(1, 1)[1], std::numbers::pi + 0.1, 1e-12);
}

TEST_F(RawReadTest, NoisePlotsTakeSquareRoots) {
  const std::vector<std::string> noise = {"frequency\tfrequency", "onoise_spectrum\tnoise",
                                          "inoise_spectrum\tnoise"};
  ASSERT_TRUE(Read(RawHeader("Noise Spectral Density Curves", "real", noise, "2", "Binary:") +
                   Doubles({10.0, 4e-16, 9e-18, 100.0, 1e-16, 1e-18})));
  EXPECT_EQ(Record(2).Header.PlotType, 2);
  // The square root of 4e-16 is 2e-8, and of 1e-18 below 1e-9; the frequency axis must stay as
  // written.
  EXPECT_DOUBLE_EQ(Values(2, 1)[0], 2e-8);
  EXPECT_DOUBLE_EQ(Values(2, 2)[1], 1e-9);
  EXPECT_EQ(Values(2, 0), (std::vector<double>{10.0, 100.0}));
}

TEST_F(RawReadTest, DistortionPlotsByTheirNames) {
  const struct {
    const char* name;
    // The sum product shares type 6 with the third harmonic and the difference product type 5 with
    // the second. A distortion name that matches no known form falls back to 7.
    int type;
  } cases[] = {{"DISTORTION - 2nd harmonic", 5},
               {"DISTORTION - 3rd harmonic", 6},
               {"DISTORTION - IM: f1+f2", 6},
               {"DISTORTION - IM: f1-f2", 5},
               {"DISTORTION - IM: 2f1-f2", 7},
               {"Distortion of no known form", 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Read(RawHeader(c.name, "complex", {"frequency\tfrequency", "out\tvoltage"}, "1", "Binary:") +
                     Doubles({1.0, 0.0, 1.0, 0.0})));
    // Distortion plots go to slot 15 whichever type they are; the header's type tells them apart,
    // and a lookup by type still finds the record.
    EXPECT_EQ(Run().Records[15].Header.PlotType, c.type);
    EXPECT_EQ(Record(c.type).Header.PlotType, c.type);
  }
}

TEST_F(RawReadTest, LinearizedTransientHasPowerOfTwoEqualSteps) {
  owner.setup.Transient.LinearizeForFFT = 1;
  std::vector<double> values;
  // 1000 points on t^2 times, one repeated time, y = 2 t + 1.
  for (int k = 0; k < 1000; ++k) {
    // Point 500 repeats the time of point 499. An interval of zero length would divide by zero if
    // a slope were taken across it.
    const double t = k == 500 ? 499.0 * 499.0 * 1e-6 : double(k) * double(k) * 1e-6;
    values.push_back(t);
    // Linear in time, so linear interpolation between the uneven points reproduces it and the
    // check can be tight.
    values.push_back(2.0 * t + 1.0);
  }
  ASSERT_TRUE(Read(RawHeader("Transient Analysis", "real", {"time\ttime", "out\tvoltage"}, "1000", "Binary:") +
                   Doubles(values)));
  const std::vector<double>& t = Values(3, 0);
  const std::vector<double>& y = Values(3, 1);
  // 1000 points are raised to the next power of two, 1024.
  ASSERT_EQ(t.size(), 1024u);
  ASSERT_EQ(y.size(), 1024u);
  // 1024 points span 1023 steps, so the last one falls on the original end time of 0.998001.
  const double dt = (999.0 * 999.0 * 1e-6) / 1023.0;
  for (size_t k = 0; k < t.size(); ++k) {
    EXPECT_NEAR(t[k], double(k) * dt, 1e-12);
    EXPECT_NEAR(y[k], 2.0 * t[k] + 1.0, 1e-9);
  }
}

TEST_F(RawReadTest, ProgressEveryTwentiethAndNeverReentered) {
  std::vector<double> values;
  for (int k = 0; k < 100; ++k) values.insert(values.end(), {double(k), double(k)});
  const std::string file =
      RawHeader("Transient Analysis", "real", {"time\ttime", "out\tvoltage"}, "100", "Binary:") + Doubles(values);
  // A progress display that tries to load again is refused.
  int refused = 0;
  // Runs inside the outer read. The nested reader has its own runs and no services, so only a
  // guard shared by all readers can refuse it.
  services.onProgress = [&] {
    TCWaveformDataRuns other;
    other.Attach(1, &owner);
    TCRawOutputReader nested(*other.Runs[0], nullptr);
    if (!nested.ReadRun(path, other, nullptr)) ++refused;
    EXPECT_TRUE(TCRawOutputReader::ReadUnderWay());
  };
  ASSERT_TRUE(Read(file));
  // A twentieth of 100 is 5 points, with reports at 5, 10 and so on up to 95; the end itself is
  // not reported, which makes 19.
  ASSERT_EQ(services.progress.size(), 19u);
  for (size_t k = 0; k < services.progress.size(); ++k) {
    EXPECT_EQ(services.progress[k], std::make_pair(int(5 * (k + 1)), 100));
  }
  EXPECT_EQ(refused, 19);
  // The guard must be released when the read ends, or every later read would be refused.
  EXPECT_FALSE(TCRawOutputReader::ReadUnderWay());
}

TEST_F(RawReadTest, ShortBinaryDataIsCutToWholePoints) {
  // The data is 43 bytes and a row takes 24, so one whole row remains; the two further values and
  // the three stray bytes are dropped.
  const std::string file = RawHeader("Transient Analysis", "real", kTranVariables, "3", "Binary:") +
                           Doubles({0.0, 0.0, -1e-3, 1e-6, 0.5}) + std::string(3, '\x01');
  ASSERT_TRUE(Read(file));
  EXPECT_EQ(Values(3, 0), (std::vector<double>{0.0}));
  EXPECT_EQ(Values(3, 2), (std::vector<double>{-1e-3}));
  EXPECT_TRUE(Logged("Load data error", "The data file is missing some data"));
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

// Damaged files of every kind end in a clear answer, never a crash, a
// hang or an exception.
TEST_F(RawReadTest, RandomlyDamagedFilesAreAnsweredCleanly) {
  const std::string text = RawHeader("AC Analysis", "complex", {"frequency\tfrequency", "out\tvoltage"}, "2",
                                     "Values:") +
                           " 0\t1.0e+01,0.0e+00\n\t1.0e+00,-1.0e+00\n\n 1\t2.0e+01,0.0e+00\n\t5.0e-01,-5.0e-01\n\n";
  const std::string binary = OperatingPoint() + Transient();
  // A fixed seed gives repeatable damage, so a failing round number can be run again.
  std::mt19937 random(11);
  for (const std::string& original : {text, binary}) {
    for (int round = 0; round < 150; ++round) {
      std::string damaged = original;
      // The upper end is inclusive, hence size - 1 for a valid index.
      std::uniform_int_distribution<size_t> at(0, damaged.size() - 1);
      // The rounds take turns at truncation, possibly down to an empty file, at four overwritten
      // bytes, whose positions may coincide, and at inserting one to nine copies of a random byte.
      switch (round % 3) {
        case 0:
          damaged.resize(at(random));
          break;
        case 1:
          for (int k = 0; k < 4; ++k) damaged[at(random)] = char(random());
          break;
        default:
          damaged.insert(at(random), std::string(1 + random() % 9, char(random())));
          break;
      }
      // The answer itself is left open, since some damage leaves a readable file; only an
      // exception counts as a failure here.
      EXPECT_NO_THROW(Read(damaged)) << round;
    }
  }
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

TEST_F(RawReadTest, StatusLineNamesTheKindOfData) {
  const struct {
    const char* plotName;
    const char* flags;
    const char* status;
  } cases[] = {
      {"DC transfer characteristic", "real", "Reading DC data..."},
      {"AC Analysis", "complex", "Reading AC data..."},
      {"Noise Spectral Density Curves", "real", "Reading noise spectral data..."},
      {"Transient Analysis", "real", "Reading Transient data..."},
      {"DISTORTION - 2nd harmonic", "complex", "Reading T.H.D. data..."},
      {"DISTORTION - IM: f1+f2", "complex", "Reading I.M.D. data..."},
      {"DISTORTION - IM: 2f1-f2", "complex", "Reading distortion data..."},
      {"Sensitivity Analysis", "real", "Reading sensitivity data..."},
      {"Pole-Zero Analysis", "complex", "Reading pole-zero data..."},
      {"FFT Transient Analysis", "complex", "Reading FFT data..."},
      {"IFFT AC Analysis", "complex", "Reading IFT data..."},
      {"Operating Point", "real", "Reading operating point data..."},
      {"Integrated Noise", "real", "Reading noise integrated data..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plotName);
    // Without this a status line from an earlier case could satisfy the check.
    owner.lines.clear();
    // The rows carry pairs even under a "real" flag; only the success of the read and the status
    // line are checked, not the values.
    ASSERT_TRUE(Read(RawHeader(c.plotName, c.flags, {"x\tvoltage", "y\tvoltage"}, "1", "Values:") +
                     " 0\t1.0e+00,0.0e+00\n\t2.0e+00,0.0e+00\n"));
    EXPECT_TRUE(Logged("Status", c.status));
  }
  // The log is cleared only at the start of a case, so the last case's line is still there after
  // the loop.
  EXPECT_TRUE(Logged("Status", "Reading noise integrated data..."));
}

}  // namespace
}  // namespace vel::testing
