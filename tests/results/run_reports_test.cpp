// The reports and data files over all runs, each compared byte for byte
// with a text written out by hand from the run sets built here.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "results/model/waveform_data_runs.h"
#include "tests/results/waveform_test_owner.h"
#include "tests/support/plot_types.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

// One signal as a case writes it. The phases default to empty, so a real signal is just a name and
// its values; Set puts them into Values2.
struct RptSignal {
  std::string name;
  std::vector<double> values;
  std::vector<double> phases = {};
};

// Runs named as given, each run's records filled by the test.
class RptRuns {
 public:
  // Creates one run per name, then links each run to the collection and rebinds its records, so
  // the runs are connected before a test fills them through Set.
  explicit RptRuns(const std::vector<std::string>& names) {
    runs.Attach(int(names.size()), &owner);
    for (size_t i = 0; i < names.size(); ++i) {
      TCOutputWaveformData& run = *runs.Runs[i];
      run.LinkRecordsToRuns(&runs);
      run.RebindRecords();
      run.RunName = names[i];
    }
  }
  // Record `type` of run `run` holds the signals (the first is its axis).
  TCOutputWaveformDataRecord& Set(int run, int type, const std::vector<RptSignal>& signals,
                                  const std::string& title = {}) {
    // The type serves both as the index into Records and as the header's PlotType. Calling Set
    // twice for one slot replaces the earlier signals, since the list is cleared first.
    TCOutputWaveformDataRecord& record = runs.Runs[size_t(run)]->Records[size_t(type)];
    record.Header.PlotType = type;
    record.Header.PlotTitle = title;
    record.Header.PlotName = title;
    record.Signals.clear();
    for (const RptSignal& s : signals) {
      TCSignal& signal = record.Signals.emplace_back();
      signal.Name = s.name;
      signal.Values.values = s.values;
      signal.Values2.values = s.phases;
    }
    return record;
  }
  // Hands out the run's own analysis data by reference, so a case can set margins directly on the
  // run that the report will read.
  TCWaveformAnalyisisData& Analysis(int run) { return runs.Runs[size_t(run)]->Analysis; }

  // Declared before runs because Attach receives its address: members are destroyed in reverse
  // order, so the owner outlives the runs.
  TestWaveformOwner owner;
  TCWaveformDataRuns runs;
};

const std::string kRptEnd = "\r\n";

// ---- operating point, DC sweep, AC sweep ----

struct RptCase {
  // One report case: build fills the runs, write produces the file, and result and text are
  // checked separately because a report can fail and still leave its headings on disk.
  const char* why;
  std::function<void(RptRuns&)> build;
  std::function<bool(TCWaveformDataRuns&, const std::string&)> write;
  std::vector<std::string> runNames;
  bool result;
  std::string text;
};

// These three give the report methods one plain signature, so that the case table can hold them in
// its write field.
bool RptOpPoint(TCWaveformDataRuns& r, const std::string& p) { return r.WriteOpPointReport(p); }
bool RptDCSweep(TCWaveformDataRuns& r, const std::string& p) { return r.WriteDCSweepReport(p); }
bool RptACSweep(TCWaveformDataRuns& r, const std::string& p) { return r.WriteACSweepReport(p); }

const std::string kOpHead =
    "DC operating point maximums and minimums from all runs:\r\n\r\nSignal_Name\tMin\tMax\r\n\r\n";
const std::string kAcHead =
    "AC Sweep maximums and minimums from all runs:\r\n\r\nSignal_Name\tMagMin\tMagMax\tPhaseMin\tPhaseMax\r\n\r\n";

TEST(RunReportsTest, ReportsOverRunsAreTheTextsWrittenByHand) {
  // A quarter turn in radians, the unit the phases are stored in; the report has to show -halfPi
  // as -90.
  const double halfPi = 1.5707963267948966;
  const std::vector<RptCase> cases = {
      {"one run: every extreme names it",
       [](RptRuns& r) { r.Set(0, kOp, {{"out", {7.5}}, {"in", {10}}, {"v1[i]", {-2.5e-3}}}); },
       RptOpPoint, {"Single Run"}, true,
       kOpHead + "out\t7.5\t7.5\tMin At=Single Run\tMax At=Single Run\r\n" +
           "in\t10\t10\tMin At=Single Run\tMax At=Single Run\r\n" +
           "v1[i]\t-2.5m\t-2.5m\tMin At=Single Run\tMax At=Single Run\r\n"},
      {"ties name the earlier run",
       [](RptRuns& r) {
         // The value 5 of "out" occurs in both runs, so R1=1k is named for minimum and maximum
         // alike. For "in", 10 and 12 differ and each end names its own run.
         r.Set(0, kOp, {{"out", {5}}, {"in", {10}}});
         r.Set(1, kOp, {{"out", {5}}, {"in", {12}}});
       },
       RptOpPoint, {"R1=1k", "R1=2k"}, true,
       kOpHead + "out\t5\t5\tMin At=R1=1k\tMax At=R1=1k\r\n" + "in\t10\t12\tMin At=R1=1k\tMax At=R1=2k\r\n"},
      {"a DC sweep compares whole sweeps",
       [](RptRuns& r) {
         // The extremes run over all points of both sweeps: "out" has its lowest value -1 in b and
         // its highest 1.5 in a. The axis v1 gets a row too, and being equal in both runs it names
         // a.
         r.Set(0, kDc, {{"v1", {0, 1, 2}}, {"out", {0, 0.75, 1.5}}});
         r.Set(1, kDc, {{"v1", {0, 1, 2}}, {"out", {-1, 0.5, 1}}});
       },
       RptDCSweep, {"a", "b"}, true,
       "DC Sweep maximums and minimums from all runs:\r\n\r\nSignal Name\tMin\tMax\r\n\r\n"
       "v1\t0\t2\tMin At=a\tMax At=a\r\nout\t-1\t1.5\tMin At=b\tMax At=a\r\n"},
      {"a later run with another signal count ends the report, false",
       [](RptRuns& r) {
         // Run a has two signals and run b three. The mismatch is met after the headings are
         // written, so the file holds kAcHead alone while the call returns false.
         r.Set(0, kAc, {{"frequency", {100, 1000}}, {"out", {1, 2}, {0, 0}}});
         r.Set(1, kAc, {{"frequency", {100, 1000}}, {"out", {1, 2}, {0, 0}}, {"in", {1, 1}, {0, 0}}});
       },
       RptACSweep, {"a", "b"}, false, kAcHead},
      {"AC rows in dB and degrees; a zero magnitude is the -400 dB floor; margins only from runs that define them",
       [halfPi](RptRuns& r) {
         // Magnitude 2 becomes 20*log10(2) = 6.0206 dB, above the 0 dB of run b, and the zero in
         // run a gives the minimum. The frequency row keeps its plain values, 100 to 1K, instead
         // of being turned into decibels.
         r.Set(0, kAc, {{"frequency", {100, 1000}}, {"out", {2, 0}, {0, -halfPi}}});
         r.Set(1, kAc, {{"frequency", {100, 1000}}, {"out", {1, 0.5}, {0, -0.5 * halfPi}}});
         // The flag is set on run a only, yet the margins of run b count as well: its phase margin
         // of 40 is the maximum and its 1000 Hz the lowest unity gain frequency.
         r.Analysis(0).DerivedSignalsEnabled = 1;
         r.Analysis(0).GainMargin = 6;
         r.Analysis(0).PhaseMargin = 27;
         r.Analysis(0).UnityGainFrequency = 1200;
         r.Analysis(0).ZeroPhaseFrequency = 1700;
         r.Analysis(0).LowFrequencyGain = 12;
         r.Analysis(1).GainMargin = -100;  // undefined in this run
         r.Analysis(1).PhaseMargin = 40;
         r.Analysis(1).UnityGainFrequency = 1000;
         r.Analysis(1).ZeroPhaseFrequency = 1700;
         r.Analysis(1).LowFrequencyGain = 14;
       },
       RptACSweep, {"a", "b"}, true,
       "Loop Gain maximum and minimum from all runs:\r\n\r\n"
       "MinGainMargin=6dB MaxGainMargin=6dB\tMinAt=a\tMaxAt=a\r\n"
       "MinPhaseMargin=27 Degs. MaxPhaseMargin=40 Degs.\tMinAt=a\tMaxAt=b\r\n"
       "MinUnityGainFrequency=1KHz MaxUnityGainFrequency=1.2KHz\tMinAt=b\tMaxAt=a\r\n"
       "MinZeroPhaseFrequency=1.7KHz MaxZeroPhaseFrequency=1.7KHz\tMinAt=a\tMaxAt=a\r\n"
       "MinLowFrequencyGain=12dB MaxLowFrequencyGain=14dB\tMinAt=a\tMaxAt=b\r\n\r\n" +
           kAcHead +
           "frequency\t100\t1K\t0\t0\tMinMagAtParam=a\tMaxMagAtParam=a\tMinPhaseAtParam=a\tMaxPhaseAtParam=a\r\n"
           "out\t-400\t6.0206\t-90\t0\tMinMagAtParam=a\tMaxMagAtParam=a\tMinPhaseAtParam=a\tMaxPhaseAtParam=a\r\n"},
      {"no run defines a gain margin: Undefined",
       [](RptRuns& r) {
         // With both margins at their undefined values, the minimum text stays empty, the maximum
         // reads Undefined and no run is named. The frequencies and the low frequency gain were
         // not set here and are reported as plain zeros.
         r.Set(0, kAc, {{"frequency", {100}}, {"out", {1}, {0}}});
         r.Analysis(0).DerivedSignalsEnabled = 1;
         r.Analysis(0).GainMargin = -100;
         r.Analysis(0).PhaseMargin = -1000;
       },
       RptACSweep, {"Single Run"}, true,
       "Loop Gain maximum and minimum from all runs:\r\n\r\n"
       "MinGainMargin= MaxGainMargin=Undefined\tMinAt=\tMaxAt=\r\n"
       "MinPhaseMargin= MaxPhaseMargin=Undefined\tMinAt=\tMaxAt=\r\n"
       "MinUnityGainFrequency=0Hz MaxUnityGainFrequency=0Hz\tMinAt=Single Run\tMaxAt=Single Run\r\n"
       "MinZeroPhaseFrequency=0Hz MaxZeroPhaseFrequency=0Hz\tMinAt=Single Run\tMaxAt=Single Run\r\n"
       "MinLowFrequencyGain=0dB MaxLowFrequencyGain=0dB\tMinAt=Single Run\tMaxAt=Single Run\r\n\r\n" +
           kAcHead +
           "frequency\t100\t100\t0\t0\tMinMagAtParam=Single Run\tMaxMagAtParam=Single Run\tMinPhaseAtParam=Single "
           "Run\tMaxPhaseAtParam=Single Run\r\n"
           "out\t0\t0\t0\t0\tMinMagAtParam=Single Run\tMaxMagAtParam=Single Run\tMinPhaseAtParam=Single "
           "Run\tMaxPhaseAtParam=Single Run\r\n"},
      {"a first run without the record: false, no file",
       [](RptRuns&) {}, RptACSweep, {"Single Run"}, false, ""},
      {"an operating point report without its record: false, no file of headings alone",
       [](RptRuns&) {}, RptOpPoint, {"Single Run"}, false, ""},
  };
  // Each case gets its own folder and runs, so a file or a record left by one case cannot make the
  // next one pass.
  for (const RptCase& c : cases) {
    TempFolder folder;
    RptRuns r(c.runNames);
    c.build(r);
    const std::string path = folder.File("report.txt");
    EXPECT_EQ(c.write(r.runs, path), c.result) << c.why;
    EXPECT_EQ(ReadFileBytes(path), c.text) << c.why;
    // Comparing the bytes cannot tell a missing file from an empty one, so cases without text also
    // require that no file exists.
    if (c.text.empty()) EXPECT_FALSE(std::filesystem::exists(path)) << c.why;
  }
}

TEST(RunReportsTest, LoopGainExtremesLeaveOutRunsWithoutAMargin) {
  RptRuns r({"a", "b", "c"});
  // All three runs carry the same AC record, so only the margins set below can decide which run is
  // named.
  for (int i = 0; i < 3; ++i) r.Set(i, kAc, {{"frequency", {100}}, {"loop", {1}, {0}}});
  // Run a has no phase margin (-1000) and run b no gain margin (-100). Each is left out of that
  // margin only: a still supplies the gain margin 10, and b the largest phase margin 45.
  r.Analysis(0).PhaseMargin = -1000;
  r.Analysis(0).GainMargin = 10;
  r.Analysis(1).PhaseMargin = 45;
  r.Analysis(1).GainMargin = -100;
  r.Analysis(2).PhaseMargin = 30;
  r.Analysis(2).GainMargin = 10;
  TCGainPhaseMargin m;
  ASSERT_TRUE(r.runs.CollectLoopGainExtremes(m));
  EXPECT_EQ(m.MaxPhaseMargin, 45);
  EXPECT_EQ(m.MaxPhaseMarginRun, "b");
  // Taken as an ordinary number, the -1000 of run a would be the minimum; skipping it leaves 45
  // and 30, so c is named.
  EXPECT_EQ(m.MinPhaseMargin, 30);
  EXPECT_EQ(m.MinPhaseMarginRun, "c");
  EXPECT_EQ(m.MaxGainMargin, 10);
  EXPECT_EQ(m.MaxGainMarginRun, "a");  // a tie keeps the earlier run
  EXPECT_EQ(m.MinGainMarginRun, "a");

  RptRuns none({"x"});
  EXPECT_FALSE(none.runs.CollectLoopGainExtremes(m)) << "no AC record";
}

// ---- noise ----

// Noise signals at 100 Hz, 1k, 10k and 100k: four sources, the output
// total (signal n - 4) and three signals the report does not read.
void RptNoiseRecord(RptRuns& r, size_t signals = 9) {
  // With all nine signals the total is at index 9 - 4 = 5, onoise_spectrum, and the sources are at
  // 1 to 4. The zeros at 100 Hz and 1k reveal a report that reads the wrong row, and the nines one
  // that reads the last three signals.
  std::vector<RptSignal> s = {{"frequency", {100, 1e3, 1e4, 1e5}},
                              {"onoise_r1", {0, 0, 3e-9, 2e-9}},
                              {"onoise_r2", {0, 0, 4e-9, 0}},
                              {"onoise_q1_1overf", {0, 0, 4e-9, 0}},
                              {"rload", {0, 0, 1e-9, 0}},
                              {"onoise_spectrum", {0, 0, 5e-9, 2e-9}},
                              {"inoise_spectrum", {9, 9, 9, 9}},
                              {"unused1", {9, 9, 9, 9}},
                              {"unused2", {9, 9, 9, 9}}};
  // Cuts the list from the end: with 4, only the frequency and three sources remain, too few for
  // the report.
  s.resize(signals);
  r.Set(0, kNoise, s);
}

const std::string kNoiseColumns = "\"Rank\"\t\t\"Ref Des\"\t\"Noise (V/sqrtHz)\"\t\"Contribution\"\r\n\r\n";

TEST(RunReportsTest, NoiseReportRanksTheSourcesAtEachFrequency) {
  TempFolder folder;
  RptRuns r({"Single Run"});
  RptNoiseRecord(r);
  TCWaveformAnalyisisData d;
  // 1k reads the next analysed frequency (10k), 10k reads 100k, and 200k
  // lies beyond the sweep: its section has only its headings.
  d.ExtraSetting = "1k 10k 200k";
  const std::string path = folder.File("noise.txt");
  ASSERT_TRUE(r.runs.WriteNoiseReport(path, d));
  // A source's contribution is the share by which the total would fall without it, 1 - sqrt(total²
  // - source²) / total. For 4n of 5n that is 1 - 3/5 = 40 %, for 3n it is 20 % and for 1n 2.02041
  // %. The shares therefore need not add up to 100 %.
  const std::string expected =
      "Component Noise Report at Frequency = 1kHz\r\n\r\n" + kNoiseColumns +
      "1\t\tr2\t\t4n\t\t40 %\t\t\r\n"  // equal values keep their order
      "2\t\tq1_1f\t\t4n\t\t40 %\t\t\r\n"
      "3\t\tr1\t\t3n\t\t20 %\t\t\r\n"
      "4\t\trload\t\t1n\t\t2.02041 %\t\t\r\n"  // seven letters or fewer: all name
      "\r\nTotal Output Noise\t\t5n\t\t\r\n\r\n"
      "Component Noise Report at Frequency = 10kHz\r\n\r\n" +
      kNoiseColumns +
      "1\t\tr1\t\t2n\t\t100 %\t\t\r\n"
      "2\t\tr2\t\t0\t\t0 %\t\t\r\n"
      "3\t\tq1_1f\t\t0\t\t0 %\t\t\r\n"
      "4\t\trload\t\t0\t\t0 %\t\t\r\n"
      "\r\nTotal Output Noise\t\t2n\t\t\r\n\r\n"
      "Component Noise Report at Frequency = 200kHz\r\n\r\n" +
      kNoiseColumns;
  EXPECT_EQ(ReadFileBytes(path), expected);

  RptRuns few({"Single Run"});
  RptNoiseRecord(few, 4);
  EXPECT_FALSE(few.runs.WriteNoiseReport(path, d)) << "under five noise signals";
  // The failed report has replaced the longer one from before under the same path, and it stops
  // after the headings of the first frequency.
  EXPECT_EQ(ReadFileBytes(path), "Component Noise Report at Frequency = 1kHz\r\n\r\n" + kNoiseColumns);

  d.ExtraSetting = "";
  EXPECT_TRUE(r.runs.WriteNoiseReport(path, d));
  EXPECT_EQ(ReadFileBytes(path), "");
}

// ---- pulse and averages ----

TEST(RunReportsTest, PulseReportWritesFailedMeasurementsAsFailed) {
  TempFolder folder;
  RptRuns r({"a", "b", "c"});
  // One sample a second, so an index into the signals below is also its time in seconds.
  const std::vector<double> t = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  // The reference first exceeds the mid level 0.5 at t = 1, and the delays are counted from that
  // sample.
  const std::vector<double> ref = {0, 0.6, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  // a: a whole pulse and the next rise; b: a slow step that never falls;
  // c: no pulse at all.
  r.Set(0, kTransient, {{"time", t}, {"p", {0, 0, 0.2, 0.6, 1, 1, 1, 0.6, 0.2, 0, 0, 0.2, 0.6, 1, 1, 1}}, {"ref", ref}});
  r.Set(1, kTransient, {{"time", t}, {"p", {0, 0, 0.2, 0.4, 0.6, 0.8, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}, {"ref", ref}});
  r.Set(2, kTransient, {{"time", t}, {"p", std::vector<double>(16, 0.0)}, {"ref", ref}});
  TCWaveformAnalyisisData d;
  d.PulseSignal = "p";
  d.PulseReferenceSignal = "ref";
  // The signals swing between 0 and 1, and the crossings of the mid level 0.5 give width, period
  // and delay.
  d.PulseMinLevel = 0;
  d.PulseMaxLevel = 1;
  d.PulseMidLevel = 0.5;
  d.PulseCount = -1;
  d.ReferencePulseCount = -1;
  d.PulsePolarity = 1;
  const std::string path = folder.File("pulse.txt");
  // Failed measurements do not fail the report: it returns true although nothing can be measured
  // in run c.
  ASSERT_TRUE(r.runs.WritePulseReport(path, d));
  // Times are those of whole samples, without interpolation. In run a, p passes 0.5 upwards at 3,
  // downwards at 8 and upwards again at 12: delay 3 - 1 = 2, width 8 - 3 = 5, period 12 - 3 = 9.
  // In run b it passes at 4, so the delay is 3. The closing extremes skip failed values, which is
  // why the fall time, width and period name only a.
  EXPECT_EQ(ReadFileBytes(path),
            "Pulse Analysis maximum and minimum from all runs:\r\n\r\nReferanceSignal=ref, MeasuredSignal=p"
            "\r\n\r\nRun=a\r\nDelay=2s\r\nRise=2s\r\nFall=2s\r\nCWidth=5s\r\nCPeriod=9s"
            "\r\n\r\nRun=b\r\nDelay=3s\r\nRise=4s\r\nFall=Failed\r\nCWidth=Failed\r\nCPeriod=Failed"
            "\r\n\r\nRun=c\r\nDelay=Failed\r\nRise=Failed\r\nFall=Failed\r\nCWidth=Failed\r\nCPeriod=Failed"
            "\r\n"
            "\r\nMinRiseTime=2s MaxRiseTime=4s\tMinAt=a\tMaxAt=b"
            "\r\nMinFallTime=2s MaxFallTime=2s\tMinAt=a\tMaxAt=a"
            "\r\nMinPulseWidth=5s MaxPulseWidth=5s\tMinAt=a\tMaxAt=a"
            "\r\nMinPulsePeriod=9s MaxPulsePeriod=9s\tMinAt=a\tMaxAt=a"
            "\r\nMinDelay=2s MaxDelay=3s\tMinAt=a\tMaxAt=b");
}

TEST(RunReportsTest, AveragesReportLeavesOutRunsThatCannotBeMeasured) {
  TempFolder folder;
  RptRuns r({"a", "b", "c"});
  const std::vector<double> t = {0, 1, 2, 3, 4};
  // For a constant signal RMS and average are equal and ripple and peak-to-peak are zero, so the
  // expected text needs no rounding.
  r.Set(0, kTransient, {{"time", t}, {"p", {2, 2, 2, 2, 2}}});
  r.Set(1, kTransient, {{"time", t}, {"p", {1, 2, 3}}});  // not as long as the time axis
  r.Set(2, kTransient, {{"time", t}, {"p", {3, 3, 3, 3, 3}}});
  TCWaveformAnalyisisData d;
  d.AveragesSignal = "p";
  const std::string path = folder.File("averages.txt");
  ASSERT_TRUE(r.runs.WriteTransAveragesReport(path, d));
  // Run b has no section at all, unlike the pulse report, which lists its failures. The zero
  // ripples of a and c tie, so a is named at both ends.
  EXPECT_EQ(ReadFileBytes(path),
            "Transient Averages from all runs:\r\n\r\nSignal=p"
            "\r\nRun=a\r\nRMS=2\r\nRMS Ripple=0\r\nAverage=2\r\nPk-Pk=0"
            "\r\nRun=c\r\nRMS=3\r\nRMS Ripple=0\r\nAverage=3\r\nPk-Pk=0"
            "\r\n"
            "\r\nMinRMS=2 MaxRMS=3\tMinAt=a\tMaxAt=c"
            "\r\nMinRMSRipple=0 MaxRMSRipple=0\tMinAt=a\tMaxAt=a"
            "\r\nMinAverage=2 MaxAverage=3\tMinAt=a\tMaxAt=c"
            "\r\nPk-Pk=0 Pk-Pk=0\tMinAt=a\tMaxAt=a");

  // The report written above is still at this path, so the checks below also show that a failed
  // call removes an older file.
  d.AveragesSignal = "absent";
  EXPECT_FALSE(r.runs.WriteTransAveragesReport(path, d));
  EXPECT_FALSE(std::filesystem::exists(path)) << "the first run cannot be measured: neither the old report "
                                                 "nor an empty one stands for it";
}

// ---- data files and node sets ----

TEST(RunReportsTest, DataFilesOfEveryRecord) {
  TempFolder folder;
  RptRuns r({"Single Run"});
  // The first signal is the axis: time supplies the X column of the others and gets no section of
  // its own.
  r.Set(0, kTransient,
        {{"time", {0, 1e-3, 2e-3}},
         {"out", {0, 0.5, 1.5e3}},
         {"empty", {}},  // no points: left out, the file stays
         {"r1[i]", {1e-3, -2e-3, 0}, {1, 2, 3}},
         {"long", {1, 2, 3, 4}}},  // a point past the axis: no axis value there
        "Transient Analysis");
  // Here "out" takes the axis place, so its 7.5 appears as the X value of the other two signals
  // and not as a section.
  r.Set(0, kOp, {{"out", {7.5}}, {"in", {10}}, {"v1[i]", {-2.5e-3}}}, "Operating Point");
  r.Set(0, kPoleZero, {{"pole(1)", {-1e3}, {0}}, {"zero[1]", {5}, {0}}, {"pole(2)", {-2e3}, {1}}}, "Pole-Zero Analysis");
  const std::string base = folder.File("amp");
  ASSERT_TRUE(r.runs.ExportTextFiles(base));
  // The names are made of the base, R with the run and T with the record type. A signal without
  // phases gets the fixed text 0.0, while stored phases are written in the exponent form of the
  // other columns.
  EXPECT_EQ(ReadFileBytes(base + "R0T3.txt"),
            "Transient Analysis - Single Run\r\n\r\n"
            "out\r\nX-Axis\tY-Mag\tY-Phase\r\n"
            "0.000000e+000\t0.000000e+000\t0.0\r\n"
            "1.000000e-003\t5.000000e-001\t0.0\r\n"
            "2.000000e-003\t1.500000e+003\t0.0\r\n\r\n"
            "r1[i]\r\nX-Axis\tY-Mag\tY-Phase\r\n"
            "0.000000e+000\t1.000000e-003\t1.000000e+000\r\n"
            "1.000000e-003\t-2.000000e-003\t2.000000e+000\r\n"
            "2.000000e-003\t0.000000e+000\t3.000000e+000\r\n\r\n"
            "long\r\nX-Axis\tY-Mag\tY-Phase\r\n"
            "0.000000e+000\t1.000000e+000\t0.0\r\n"
            "1.000000e-003\t2.000000e+000\t0.0\r\n"
            "2.000000e-003\t3.000000e+000\t0.0\r\n"
            "\t4.000000e+000\t0.0\r\n\r\n");
  // One point a signal: the column titles only above the first.
  EXPECT_EQ(ReadFileBytes(base + "R0T13.txt"),
            "Operating Point - Single Run\r\n\r\n"
            "in\r\nX-Axis\tY-Mag\tY-Phase\r\n7.500000e+000\t1.000000e+001\t0.0\r\n\r\n"
            "v1[i]\r\n7.500000e+000\t-2.500000e-003\t0.0\r\n\r\n");
  // Pole-zero lists start at signal 0, one point each (so no column
  // titles), and stop at the first "[" name.
  EXPECT_EQ(ReadFileBytes(base + "R0T9.txt"),
            "Pole-Zero Analysis - Single Run\r\n\r\n"
            "pole(1)\r\n-1.000000e+003\t0.000000e+000\r\n\r\n");
  EXPECT_EQ(r.owner.lines.size(), 3u);
  // The lines follow the record order 3, 9, 13 and not the order of the Set calls, so pole-zero
  // comes second although it was set last.
  EXPECT_EQ(r.owner.lines.at(1), std::make_pair(std::string("Status"),
                                                "Pole-Zero Analysis data saved in " + base + "R0T9.txt"));

  ASSERT_TRUE(r.runs.WriteNodesetFiles(base));
  // Currents and signals without points have no node-set card.
  EXPECT_EQ(ReadFileBytes(base + "0.tns"), ".NODESET V(out)=1.500000e+003\r\n.NODESET V(long)=4.000000e+000\r\n");
  // Nothing else was written.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++files;
  // Three data files and one node-set file.
  EXPECT_EQ(files, 4);
}

}  // namespace
}  // namespace vel::testing
