// Reading every run of a simulation, and the runs' settings caches.

#include <filesystem>

#include "foundation/paths.h"
#include "results/reader/read_all_runs.h"
#include "tests/results_reader/raw_read_test_base.h"
#include "tests/support/scripted_ui_services.h"

namespace vel::testing {
namespace {

// One point of two variables: time 0.0, then the given value of "out". After a read that value is
// sample 0 of signal 1 in record 3, which is where Out looks for it.
std::string OneValue(double value) {
  return RawHeader("Transient Analysis", "real", {"time\ttime", "out\tvoltage"}, "1", "Binary:") +
         Doubles({0.0, value});
}

// Picks the texts of the lines the owner was given under the title "Warning", in the order they
// arrived, so a test can count them and search their wording.
std::vector<std::string> Warnings(const TestWaveformOwner& owner) {
  std::vector<std::string> texts;
  for (const auto& [title, text] : owner.lines) {
    if (title == "Warning") texts.push_back(text);
  }
  return texts;
}

class ReadAllRunsTest : public RawReadTest {
 protected:
  // Gives -1.0 for a run that holds no "out" samples, so a run that was not read can be told from
  // one that was. Files written by these tests must therefore not use -1.0 as a value.
  double Out(int run) {
    const auto& values = runs.Runs[size_t(run)]->Records[3].Signals;
    return values.size() > 1 && !values[1].Values.values.empty() ? values[1].Values.values[0] : -1.0;
  }
  std::string Base() { return folder.File("amp.out"); }
};

TEST_F(ReadAllRunsTest, RunFilesAreNamedFromTheBasePath) {
  WriteFileBytes(folder.File("amp.out"), OneValue(10.0));
  WriteFileBytes(folder.File("amp1.out"), OneValue(11.0));
  WriteFileBytes(folder.File("amp2.out"), OneValue(12.0));
  // Not touched by the first read, whose three runs end at amp2.out. Only the read numbered from 1
  // reaches it.
  WriteFileBytes(folder.File("amp3.out"), OneValue(13.0));
  settings.Frequency = 7.0;
  ASSERT_TRUE(ReadAllRuns(runs, Base(), 3, &owner, &services, &settings, 0));
  EXPECT_EQ(Out(0), 10.0);
  EXPECT_EQ(Out(1), 11.0);
  EXPECT_EQ(Out(2), 12.0);
  EXPECT_EQ(runs.Analysis.Frequency, 7.0);
  // One entry is recorded for each ReadAllRuns call, not for each run. The first read of three
  // runs records 1, and the second, with the run count unchanged, records 0.
  EXPECT_EQ(services.postProcessed, std::vector<int>{1});

  // Numbered from 1: run 0 reads amp1.out.
  ASSERT_TRUE(ReadAllRuns(runs, Base(), 3, &owner, &services, &settings, 1));
  EXPECT_EQ(Out(0), 11.0);
  EXPECT_EQ(Out(2), 13.0);
  EXPECT_EQ(services.postProcessed, (std::vector<int>{1, 0}));
}

TEST_F(ReadAllRunsTest, MissingRunFileIsHarmlessAnInvalidOneIsNot) {
  WriteFileBytes(folder.File("amp.out"), OneValue(10.0));
  WriteFileBytes(folder.File("amp2.out"), OneValue(12.0));
  ASSERT_TRUE(ReadAllRuns(runs, Base(), 3, &owner, &services, &settings, 0));
  // The run without a file holds no samples, and the run after it is still read.
  EXPECT_EQ(Out(1), -1.0);
  EXPECT_EQ(Out(2), 12.0);

  // The same run now has a file, but its first line is no valid header. That fails the whole call,
  // where the absent file did not.
  WriteFileBytes(folder.File("amp1.out"), "Tittle: damaged\n");
  EXPECT_FALSE(ReadAllRuns(runs, Base(), 3, &owner, &services, &settings, 0));
  // With a single run there is no other file to fall back on, so an absent file fails here.
  EXPECT_FALSE(ReadAllRuns(runs, folder.File("none.out"), 1, &owner, &services, &settings, 0));
  EXPECT_FALSE(ReadAllRuns(runs, Base(), 3, nullptr, &services, &settings, 0));
  EXPECT_FALSE(ReadAllRuns(runs, Base(), 0, &owner, &services, &settings, 0));
}

TEST_F(ReadAllRunsTest, EmptyBasePathReadsEachRunsOwnFile) {
  WriteFileBytes(folder.File("a.out"), OneValue(1.0));
  WriteFileBytes(folder.File("b.out"), OneValue(2.0));
  // The runs must exist before their OutputFile can be set, as no base path is given to derive the
  // names from.
  runs.SetRunCount(2);
  runs.Runs[0]->OutputFile = folder.File("a.out");
  runs.Runs[1]->OutputFile = folder.File("b.out");
  ASSERT_TRUE(ReadAllRuns(runs, "", 2, &owner, &services, nullptr, 0));
  EXPECT_EQ(Out(0), 1.0);
  EXPECT_EQ(Out(1), 2.0);
}

TEST_F(ReadAllRunsTest, SpectraFollowTheReadWhenTheSetupAsks) {
  // Eight points of a constant 2 V: a spectrum of 2 at 0 Hz.
  std::vector<double> points;
  // Samples lie 1 ms apart, so the sampling rate is 1000 Hz. Time and value alternate, as in the
  // file's point order.
  for (int i = 0; i < 8; ++i) {
    points.push_back(i * 1e-3);
    points.push_back(2.0);
  }
  WriteFileBytes(folder.File("amp.out"),
                 RawHeader("Transient Analysis", "real", {"time\ttime", "out\tvoltage"}, "8", "Binary:") +
                     Doubles(points));
  TCRawReadServices plain;
  // The pass with the setting off comes first: both passes fill the same run set, and a spectrum
  // left by the other order would spoil the check for none.
  for (float autoFft : {0.0f, 1.0f}) {
    owner.setup.ReRun.Reserved.Values[38] = autoFft;
    ASSERT_TRUE(ReadAllRuns(runs, Base(), 1, &owner, &plain, &settings, 0));
    const auto& spectrum = runs.Runs[0]->Records[10].Signals;
    if (autoFft == 0.0f) {
      // Record 10 may be absent, empty or hold something else; it only must not start with the 2 V
      // that the spectrum of these points gives.
      EXPECT_TRUE(spectrum.size() < 2 || spectrum[1].Values.IsEmpty() ||
                  spectrum[1].Values.values[0] != 2.0);
      continue;
    }
    ASSERT_GE(spectrum.size(), 2u);
    // A spectrum of eight samples runs from 0 Hz to half the sampling rate.
    ASSERT_EQ(spectrum[1].Values.Size(), 5u);
    // Signal 0 is the frequency axis and signal 1 the magnitude. Bins are 1000 Hz / 8 = 125 Hz
    // apart, so bin 1 lies at 125 Hz and bin 4 at 500 Hz.
    EXPECT_NEAR(spectrum[1].Values.values[0], 2.0, 1e-12);
    EXPECT_NEAR(spectrum[0].Values.values[1], 125.0, 1e-9);
  }
}

TEST_F(ReadAllRunsTest, RunCachesAreNamedAfterTheRunFiles) {
  runs.Attach(3, &owner);
  ASSERT_TRUE(runs.SaveRunCaches(Base(), 0));
  for (const char* name : {"amp.qvd", "amp1.qvd", "amp2.qvd"}) EXPECT_TRUE(std::filesystem::exists(folder.File(name)));
  // Checked before the second save, because numbering from 1 makes run 2 write amp3.qvd.
  EXPECT_FALSE(std::filesystem::exists(folder.File("amp3.qvd")));
  ASSERT_TRUE(runs.SaveRunCaches(Base(), 1));
  EXPECT_TRUE(std::filesystem::exists(folder.File("amp3.qvd")));
  TCWaveformDataRuns none;
  EXPECT_FALSE(none.SaveRunCaches(Base(), 0));
}

TEST_F(ReadAllRunsTest, CachedDisplaySettingsSurviveARead) {
  ASSERT_TRUE(Read(OneValue(3.0)));
  // The changed setting exists only in this run set until SaveCache writes it. The second run set
  // starts fresh, so it can get the 1 only from the cache, while the sample comes from the output
  // file.
  Record(3).Signals[1].MagnitudeDisplay = 1;
  ASSERT_TRUE(Run().SaveCache(path));
  TCWaveformDataRuns again;
  again.Attach(1, &owner);
  TCRawOutputReader reader(*again.Runs[0], &services);
  ASSERT_TRUE(reader.ReadRun(path, again, nullptr));
  EXPECT_EQ(again.Runs[0]->Records[3].Signals[1].MagnitudeDisplay, 1);
  EXPECT_EQ(again.Runs[0]->Records[3].Signals[1].Values.values, std::vector<double>{3.0});
}

// However a cache is damaged, the run is read with its own settings: one
// warning names the file, no box is shown, nothing of the cache is taken
// and the file is left as it was.
TEST_F(ReadAllRunsTest, DamagedCacheIsReportedOnceAndNothingOfItTaken) {
  ASSERT_TRUE(Read(OneValue(3.0)));
  // Three marks in different places, the run, a signal and a record header, so that a cache taken
  // only in part would show in at least one of them.
  Run().RunName = "Cached run";
  Record(3).Signals[1].MagnitudeDisplay = 1;
  Record(3).Header.GraphTitle = "Cached title";
  ASSERT_TRUE(Run().SaveCache(path));
  const std::string cache = folder.File("amp.qvd");
  const std::string good = ReadFileBytes(cache);
  // 12345678 is 0x00BC614E, stored low byte first. The explicit length keeps the final zero byte,
  // which would otherwise end the string.
  const std::string marker("\x4e\x61\xbc\x00", 4);  // 12345678
  ASSERT_NE(good.find(marker), std::string::npos);

  struct Case {
    const char* why;
    std::string bytes;
  };
  std::string allMarkers = good;
  // The search resumes four bytes on, past the marker just overwritten.
  for (size_t at = allMarkers.find(marker); at != std::string::npos; at = allMarkers.find(marker, at + 4))
    allMarkers.replace(at, 4, std::string(4, '\0'));
  std::string lastMarker = good;
  lastMarker.replace(lastMarker.rfind(marker), 4, std::string(4, '\0'));
  std::string zeroedBlock = good;
  // Overwrites up to 4096 bytes from one third into the file, or a third of the file if that is
  // less, so the length stays the same.
  zeroedBlock.replace(good.size() / 3, std::min<size_t>(4096, good.size() / 3), std::min<size_t>(4096, good.size() / 3), '\0');
  const Case cases[] = {
      {"every end marker wrong", allMarkers},
      {"one end marker wrong", lastMarker},
      {"a block zeroed", zeroedBlock},
      {"cut short", good.substr(0, good.size() / 2)},
      {"bytes after the run", good + "junk"},
      {"three bytes", std::string("\x05\x00\x00", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    WriteFileBytes(cache, c.bytes);
    ScriptedUiServices ui;
    // A new owner for each case, so the count of warnings covers this read alone.
    TestWaveformOwner readOwner;
    TCWaveformDataRuns again;
    again.Attach(1, &readOwner);
    TCRawOutputReader reader(*again.Runs[0], &services);
    ASSERT_TRUE(reader.ReadRun(path, again, nullptr));
    EXPECT_TRUE(ui.messages.empty()) << "no box for a damaged cache";
    const auto warnings = Warnings(readOwner);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(cache), std::string::npos) << "the line names the file";
    const TCOutputWaveformData& run = *again.Runs[0];
    // The name a run has when nothing is taken from a cache.
    EXPECT_EQ(run.RunName, "Single Run");
    EXPECT_NE(run.Records[3].Header.GraphTitle, "Cached title");
    ASSERT_GT(run.Records[3].Signals.size(), 1u);
    EXPECT_NE(run.Records[3].Signals[1].MagnitudeDisplay, 1);
    EXPECT_EQ(run.Records[3].Signals[1].Values.values, std::vector<double>{3.0});
    EXPECT_EQ(ReadFileBytes(cache), c.bytes) << "the damaged file is left as it was";
  }

  // A sound cache is still taken whole.
  WriteFileBytes(cache, good);
  TestWaveformOwner readOwner;
  TCWaveformDataRuns again;
  again.Attach(1, &readOwner);
  TCRawOutputReader reader(*again.Runs[0], &services);
  ASSERT_TRUE(reader.ReadRun(path, again, nullptr));
  EXPECT_TRUE(Warnings(readOwner).empty());
  EXPECT_EQ(again.Runs[0]->RunName, "Cached run");
  EXPECT_EQ(again.Runs[0]->Records[3].Signals[1].MagnitudeDisplay, 1);
}

TEST_F(ReadAllRunsTest, InstalledReaderServesTheRunSet) {
  WriteFileBytes(folder.File("amp.out"), OneValue(5.0));
  InstallRawRunReader();
  runs.Attach(1, &owner);
  // The test makes no reader of its own: the run's ReadRun has to go through the installed one.
  ASSERT_TRUE(Run().ReadRun(Base(), runs, &owner, settings));
  EXPECT_EQ(Out(0), 5.0);
  // The installed reader is not tied to the fixture, so it is taken out again for the tests that
  // follow.
  InstallRunReader(nullptr);
}

}  // namespace
}  // namespace vel::testing
