// Reading a file that the engine is still writing: the file grows by
// random slices between passes, and the result must equal a read of the
// finished file.

#include <fstream>
#include <limits>
#include <random>

#include "tests/results_reader/raw_read_test_base.h"

namespace vel::testing {
namespace {

// A file is read whole for reference, then the same bytes go to a second reader slice by slice
// through March, and the two sets of arrays are compared. March alternates one read pass with one
// append, so headers, points and single doubles are met cut at arbitrary places. The recording
// services note when the live display starts and which points it is told of. The announced point
// count can differ from the points written, which brings in array growth and plots that end early.
constexpr int kPoints = 3000;

std::string TransientValues() {
  std::vector<double> values;
  for (int k = 0; k < kPoints; ++k) {
    const double t = k * 1e-6;
    values.insert(values.end(), {t, std::sin(t * 1e4), -1e-3 * std::cos(t * 1e4)});
  }
  return Doubles(values);
}

// Only the announced count follows the argument: the data is 3000 points of 24 bytes whatever the
// header says, so "100" understates it and "6000" overstates it.
std::string File(const std::string& transientCount) {
  return RawHeader("Operating Point", "real", {"v(in)\tvoltage", "out\tvoltage"}, "1", "Binary:") +
         Doubles({5.0, 2.5}) +
         RawHeader("Transient Analysis", "real", {"time\ttime", "out\tvoltage", "v1#branch\tcurrent"},
                   transientCount, "Binary:") +
         TransientValues();
}

void Append(const std::string& path, std::string_view bytes) {
  // The stream closes at the end of the call, which flushes the slice before the next read pass
  // looks at the file.
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

class MarchingReadTest : public RawReadTest {
 protected:
  // Marches `file` in slices of 1 to maxSlice bytes; answers the run.
  TCOutputWaveformData& March(const std::string& file, size_t maxSlice, unsigned seed) {
    const std::string growing = folder.File("march.out");
    WriteFileBytes(growing, "");
    marched.Attach(1, &owner);
    TCOutputWaveformData& run = *marched.Runs[0];
    TCRawOutputReader reader(run, &services);
    TCRawStream stream;
    const int64_t length = reader.OpenRawFile(stream, growing, &marched, 0);
    // The file is still empty here, and opening it for marching is expected to answer 1 rather
    // than a failure.
    EXPECT_EQ(length, 1);
    run.MarchingPlotType = 3;

    std::mt19937 random(seed);
    std::uniform_int_distribution<size_t> slice(1, maxSlice);
    size_t written = 0;
    // Negative while a header is awaited; otherwise the type of the plot whose values are being
    // read.
    int plotType = -1;
    int lastPosition = 0;
    int idlePasses = 0;
    // Three passes without progress, counted only once the last byte is written, end the march;
    // the reader has then had its chances to take whatever was still pending.
    while (idlePasses < 3) {
      TCRawReadScope scope;
      bool progressed = false;
      if (plotType < 0) {
        const int header = reader.ReadRawHeader(stream, length);
        EXPECT_GE(header, 0);
        if (header < 0) break;
        if (header > 0) {
          // The header call answers the plot type plus one, which leaves 0 free for a header not
          // yet whole and negative values for a fault.
          plotType = header - 1;
          lastPosition = 0;
          progressed = true;
        }
      }
      if (plotType >= 0) {
        const int result = reader.ReadRawValues(stream);
        EXPECT_GE(result, 0);
        if (result < 0) break;
        // A plot that is not marched answers 1 when complete. For the marched transient the result
        // is a position instead, so 1 must not be taken as its end.
        if (plotType != 3 && result == 1) {
          plotType = -1;
          progressed = true;
        } else if (plotType == 3 && reader.MarchedPlotEnded()) {
          plotType = -1;
          progressed = true;
        } else if (plotType == 3 && result > lastPosition) {
          lastPosition = result;
          progressed = true;
        }
      }
      // Appending comes after the read, so the first pass sees an empty file and the last slice is
      // still followed by further passes.
      if (written < file.size()) {
        const size_t n = std::min(slice(random), file.size() - written);
        Append(growing, std::string_view(file).substr(written, n));
        written += n;
        idlePasses = 0;
      } else if (!progressed) {
        ++idlePasses;
      }
    }
    reader.FinishRecordRead(0);
    return run;
  }

  TCWaveformDataRuns marched;
};

TEST_F(MarchingReadTest, RandomSlicesGiveTheArraysOfAWholeRead) {
  ASSERT_TRUE(Read(File(std::to_string(kPoints))));
  // A point takes 24 bytes, so slices of up to 37 bytes often cut inside a double, while 65536
  // still needs at least two slices for the 72000 bytes of transient data.
  for (const auto& [maxSlice, seed] : {std::pair<size_t, unsigned>{37, 1}, {5000, 2}, {65536, 3}}) {
    SCOPED_TRACE(maxSlice);
    services = RecordingServices();
    TCOutputWaveformData& run = March(File(std::to_string(kPoints)), maxSlice, seed);
    for (int type : {13, 3}) {
      ASSERT_EQ(run.Records[type].Signals.size(), Record(type).Signals.size());
      for (size_t s = 0; s < Record(type).Signals.size(); ++s) {
        EXPECT_EQ(run.Records[type].Signals[s].Values.values, Values(type, int(s))) << type << " " << s;
      }
    }
    // Ended on the count it planned: the count stands.
    EXPECT_EQ(run.Records[3].Header.RawTexts[2], std::to_string(kPoints));
    // The display starts once, at index 9, which is the tenth point counted from zero.
    ASSERT_EQ(services.starts, std::vector<int>{9});
    EXPECT_GT(services.continues, 0);
    EXPECT_EQ(services.updates.back(), kPoints - 1);
    // Sorted allows the same point to be announced twice, but never a step back.
    EXPECT_TRUE(std::is_sorted(services.updates.begin(), services.updates.end()));
  }
}

TEST_F(MarchingReadTest, ArraysDoubleWhenThePlannedCountIsPassed) {
  ASSERT_TRUE(Read(File(std::to_string(kPoints))));
  // The header plans 100 points and 3000 follow, so the arrays must grow while the plot is being
  // read.
  TCOutputWaveformData& run = March(File("100"), 20000, 4);
  EXPECT_EQ(run.Records[3].Signals[1].Values.values, Values(3, 1));
  // 100, then max(2 x 100, 1024), 2048, 4096.
  EXPECT_EQ(run.Records[3].Header.RawTexts[2], "4096");
  // The log did receive lines, so the missing message below is not merely the result of an empty
  // log.
  EXPECT_FALSE(owner.lines.empty());
  EXPECT_FALSE(Logged("Load data error", "The data file is missing some data"));
}

TEST_F(MarchingReadTest, LiveDisplayStartsAtTheTenthPointOfTheMarchedPlotOnly) {
  const std::vector<std::string> ac = {"frequency\tfrequency", "out\tvoltage"};
  std::vector<double> values;
  // Twenty points pass the tenth, so a display that stays off is due to the plot being AC and not
  // to its length.
  for (int k = 0; k < 20; ++k) values.insert(values.end(), {double(k), 0.0, 1.0, 0.0});
  TCOutputWaveformData& run = March(RawHeader("AC Analysis", "complex", ac, "20", "Binary:") + Doubles(values), 64, 5);
  EXPECT_TRUE(services.starts.empty());
  EXPECT_EQ(run.Records[1].Signals[0].Values.values.size(), 20u);
}

TEST_F(MarchingReadTest, HeaderIsTakenOnlyWhenWhole) {
  const std::string file = File(std::to_string(kPoints));
  const std::string growing = folder.File("cut.out");
  // Six characters into the match leaves the text ending in "No. Va", in the middle of a header
  // line.
  const size_t cut = file.find("No. Variables") + 6;
  WriteFileBytes(growing, file.substr(0, cut));
  marched.Attach(1, &owner);
  TCOutputWaveformData& run = *marched.Runs[0];
  TCRawOutputReader reader(run, &services);
  TCRawStream stream;
  const int64_t length = reader.OpenRawFile(stream, growing, &marched, 0);
  run.MarchingPlotType = 3;
  // An incomplete header answers 0 and must leave the stream able to start the same header again,
  // since the next call reads it whole and answers 14 for type 13.
  EXPECT_EQ(reader.ReadRawHeader(stream, length), 0);
  Append(growing, std::string_view(file).substr(cut));
  EXPECT_EQ(reader.ReadRawHeader(stream, length), 13 + 1);
}

// The engine plans more points than the transient gets and writes a later
// plot behind it; or it writes bytes whose time goes back. Neither becomes
// a point of the transient.
TEST_F(MarchingReadTest, ATransientEndsAtTheNextTitleOrAtATimeGoingBack) {
  const std::string after =
      RawHeader("Operating Point", "real", {"v(in)\tvoltage", "out\tvoltage"}, "1", "Binary:") + Doubles({7.0, 3.5});
  const std::string whole = File(std::to_string(kPoints)) + after;
  ASSERT_TRUE(Read(whole));
  const std::vector<double> wholeTime = Values(3, 0);
  const std::vector<double> wholeOut = Values(3, 1);
  const std::vector<double> wholeSecondOp = Values(13, 1);
  // The later operating point replaces the earlier one in its record: 3.5 stands, not 2.5.
  ASSERT_EQ(wholeSecondOp, (std::vector<double>{3.5}));
  struct Case {
    const char* name;
    std::string file;
    bool endsAtTitle;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // All three plan 6000 points and write 3000, the last at 2.999e-3. In the second case the time
  // 1e-6 is later than the 0.0 before it, yet still behind the last good point, so that row must
  // be refused too. Comparisons with a NaN are false, so it needs catching in its own right.
  const Case cases[] = {
      {"next plot", File(std::to_string(2 * kPoints)) + after, true},
      {"time back", File(std::to_string(2 * kPoints)) + Doubles({0.0, 1.0, 2.0, 1e-6, 9.0, 9.0}), false},
      {"time not a number", File(std::to_string(2 * kPoints)) + Doubles({nan, 1.0, 2.0}), false},
  };
  for (const Case& c : cases) {
    // Seven bytes never hold a whole double; 5000 bring about 208 points at once.
    for (size_t maxSlice : {size_t(7), size_t(5000)}) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(maxSlice));
      services = RecordingServices();
      TCOutputWaveformData& run = March(c.file, maxSlice, unsigned(maxSlice));
      EXPECT_EQ(run.Records[3].Signals[0].Values.values, wholeTime);
      EXPECT_EQ(run.Records[3].Signals[1].Values.values, wholeOut);
      // Only a following title is checked to correct the planned 6000 to 3000 and to let the next
      // plot be read.
      if (c.endsAtTitle) {
        EXPECT_EQ(run.Records[3].Header.RawTexts[2], std::to_string(kPoints));
        EXPECT_EQ(run.Records[13].Signals[1].Values.values, wholeSecondOp);
      }
      EXPECT_FALSE(services.updates.empty());
      EXPECT_EQ(services.updates.back(), kPoints - 1);
    }
  }
}

}  // namespace
}  // namespace vel::testing
