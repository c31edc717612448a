// The schematic's measurement and report commands: the log pane's lines,
// report files beside the schematic opened through the application, the
// end-of-run lines and the loop-gain plot switch.

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>

#include "document/companion_opener.h"
#include "simulation/records/analysis_setup.h"
#include "tests/document/document_fixture.h"
#include "tests/support/plot_types.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

// Records the files the commands open.
class RecordingReportOpener final : public TCCompanionOpener {
 public:
  // Installing the recorder hands back the opener it displaces, and the destructor puts that one
  // back, so the swap lasts only as long as this object. `opened` is declared before `previous_`,
  // so the list already exists when the recorder becomes reachable.
  RecordingReportOpener() : previous_(InstallCompanionOpener(this)) {}
  ~RecordingReportOpener() override { InstallCompanionOpener(previous_); }
  // A copy's destructor would reinstall the previous opener while the original was still meant to
  // be in place.
  RecordingReportOpener(const RecordingReportOpener&) = delete;
  RecordingReportOpener& operator=(const RecordingReportOpener&) = delete;

  // Only the path is kept, in the same list that OpenFile fills, so a test sees the openings in
  // order whichever call made them. Null means no document was made.
  TCAssociatedDocument* OpenCompanion(const std::string& path, int32_t, TCVelmoranthDoc&) override {
    opened.push_back(path);
    return nullptr;
  }
  bool OpenFile(const std::string& path) override {
    opened.push_back(path);
    return true;
  }
  void NewTextFile() override {}

  std::vector<std::string> opened;

 private:
  TCCompanionOpener* previous_;
};

// Each test starts with a new document named amp.qvs in its own temporary folder. LoopRuns
// supplies the data, a command is issued, and the results are read from the log pane, the folder
// and the recorder.
class DocumentReportsTest : public DocumentTest {
 protected:
  void SetUp() override {
    doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    doc->SetPathName(folder.File("amp.qvs"));
  }
  // Runs named as given, their AC record holding the loop's two ends: a
  // at 1 V and b the loop gain times a, at 10 Hz, 100 Hz, 1 kHz, 10 kHz.
  void LoopRuns(const std::vector<std::pair<std::string, std::vector<double>>>& gains) {
    TCWaveformDataRuns& runs = doc->Data().m_runs;
    // A failed ASSERT here leaves only this helper; the calling test carries on.
    ASSERT_GE(runs.Attach(int(gains.size()), doc), 0);
    // The loop's phase (degrees) at the four frequencies: -180 is passed
    // between 100 Hz and 1 kHz.
    const std::vector<double> loopDegrees = {-10, -90, -200, -270};
    for (size_t i = 0; i < gains.size(); ++i) {
      TCOutputWaveformData& run = *runs.Runs[i];
      run.LinkRecordsToRuns(&runs);
      run.RebindRecords();
      run.RunName = gains[i].first;
      TCOutputWaveformDataRecord& ac = run.Records[kAc];
      ac.Header.PlotType = kAc;
      // Signal 0 is the frequency axis; the other two hold magnitude in Values and phase in
      // radians in Values2. All of these arrays need four entries, so each list of gains passed in
      // must have four too.
      ac.Signals.resize(3);
      ac.Signals[0].Name = "frequency";
      ac.Signals[0].Values.values = {10, 100, 1e3, 1e4};
      ac.Signals[1].Name = "a";
      // With a at magnitude 1 and phase 0, b divided by a is b itself, so the gains passed in are
      // the loop gains measured.
      ac.Signals[1].Values.values = {1, 1, 1, 1};
      ac.Signals[1].Values2.values = {0, 0, 0, 0};
      ac.Signals[2].Name = "b";
      ac.Signals[2].Values.values = gains[i].second;
      // The added half turn stores -10, -90, -200 and -270 degrees as 170, 90, -20 and -90. The
      // stored phase therefore passes zero where the loop's phase passes -180, which is the "Zero
      // Phase Frequency" in the expected lines.
      for (double deg : loopDegrees) ac.Signals[2].Values2.values.push_back(deg / 180 * std::numbers::pi + std::numbers::pi);
    }
    TCWaveformAnalyisisData& d = doc->Measurements();
    d.DerivedSignalsEnabled = 1;
    d.DerivedSignalKind = 0;
    // These must match the names given to signals 1 and 2 above, or the measurement has no loop
    // ends to read.
    d.DerivedSignalA = "a";
    d.DerivedSignalB = "b";
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const auto& line : ui.logLines) out.push_back(line.title + ": " + line.text);
    return out;
  }

  // Members are destroyed in reverse order, so the previous opener is back in place before the
  // folder goes.
  TempFolder folder;
  RecordingReportOpener opener;
  TCVelmoranthDoc* doc = nullptr;
};

// The margins are read between the samples either side of each crossing,
// straight against log frequency: -180 degrees lies 90/110 of the way from
// 100 Hz to 1 kHz (657.933 Hz), where r1's gain is 9.5424 dB + 90/110 of
// the way to -6.0206 dB (-3.19096 dB); unity gain lies 9.5424/15.563 of
// the way (410.343 Hz), at -90 - 110 x 0.61315 = -157.446 degrees (a
// margin of 22.5538). r2 and r3 are read the same way.
TEST_F(DocumentReportsTest, LoopGainLinesOfThreeRunsWithTheSummary) {
  LoopRuns({{"r1", {10, 3, 0.5, 0.1}}, {"r2", {20, 6, 1.5, 0.2}}, {"r3", {5, 1.5, 0.25, 0.05}}});
  doc->OnLoopGain();
  // r2 has the smallest margins of the three, so this pair is expected twice: after r2, and again
  // after r3, whose 65.1 degrees and 9.2 dB do not displace it.
  const std::vector<std::string> summary = {"Stability Summary: Min Phase Margin=-34.0863Degs. at run r2",
                                            "Stability Summary: Min Gain   Margin=-5.71113dB at run r2"};
  std::vector<std::string> expected = {
      "Loop Gain/Phase: r1: Phase Margin=22.5538Degs.", "Loop Gain/Phase: r1: Gain Margin=3.19096dB",
      "Loop Gain/Phase: r1: Unity Gain Frequency=410.343Hz", "Loop Gain/Phase: r1: Low Frequency Gain=20dB",
      "Loop Gain/Phase: r1: Zero Phase Frequency=657.933Hz",
  };
  // The summary follows every run's lines, over the runs measured so far.
  const std::vector<std::string> firstSummary = {"Stability Summary: Min Phase Margin=22.5538Degs. at run r1",
                                                 "Stability Summary: Min Gain   Margin=3.19096dB at run r1"};
  expected.insert(expected.end(), firstSummary.begin(), firstSummary.end());
  // Margins may be negative: at 657.933 Hz r2's gain is 15.563 - 90/110 x 12.041 = 5.711 dB, still
  // above unity, so the gain margin is -5.711 dB.
  const std::vector<std::string> second = {
      "Loop Gain/Phase: r2: Phase Margin=-34.0863Degs.", "Loop Gain/Phase: r2: Gain Margin=-5.71113dB",
      "Loop Gain/Phase: r2: Unity Gain Frequency=1.5894KHz", "Loop Gain/Phase: r2: Low Frequency Gain=26.0206dB",
      "Loop Gain/Phase: r2: Zero Phase Frequency=657.933Hz",
  };
  expected.insert(expected.end(), second.begin(), second.end());
  expected.insert(expected.end(), summary.begin(), summary.end());
  const std::vector<std::string> third = {
      "Loop Gain/Phase: r3: Phase Margin=65.1076Degs.", "Loop Gain/Phase: r3: Gain Margin=9.21156dB",
      "Loop Gain/Phase: r3: Unity Gain Frequency=168.382Hz", "Loop Gain/Phase: r3: Low Frequency Gain=13.9794dB",
      "Loop Gain/Phase: r3: Zero Phase Frequency=657.933Hz",
  };
  expected.insert(expected.end(), third.begin(), third.end());
  expected.insert(expected.end(), summary.begin(), summary.end());
  // The whole log is compared, so an extra line or a changed order fails as well.
  EXPECT_EQ(Lines(), expected);
}

TEST_F(DocumentReportsTest, AnOldReportIsViewedUnchangedAndReplacedWhenCreated) {
  LoopRuns({{"Single Run", {10, 3, 0.5, 0.1}}});
  const std::string path = folder.File("ampACSweepReport.txt");
  WriteFileBytes(path, "an earlier simulation's report\r\n");
  // Show opens a report that already exists, without rewriting it or logging a line.
  doc->ShowACSweepReport();
  EXPECT_EQ(ReadFileBytes(path), "an earlier simulation's report\r\n");
  EXPECT_EQ(opener.opened, std::vector<std::string>{path});
  EXPECT_TRUE(ui.logLines.empty());

  doc->CreateACSweepReport();
  // rfind with position 0 matches only at the start, so this checks that the new heading has
  // replaced the old text.
  EXPECT_EQ(ReadFileBytes(path).rfind("AC Sweep maximums and minimums from all runs:", 0), 0u);
  EXPECT_EQ(opener.opened, (std::vector<std::string>{path, path}));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Status: Creating AC Sweep Report, please wait...",
                                               "Status: AC Sweep Report, " + path + ", Successfully created"}));
}

TEST_F(DocumentReportsTest, ReportsWithoutTheirDataSayWhatFailed) {
  const std::string kNoTransient = "Error: Unable to view transient averages report";
  const std::string kNoTransientRun = "Error: There is no transient run: run a transient analysis first";
  // Exact log lines for each command. Show for DC sweep and noise finds no file and goes on to
  // create one, hence the "Creating" lines; an empty list means the command must stay silent.
  struct Case {
    std::function<void(TCVelmoranthDoc&)> command;
    std::vector<std::string> lines;
  } cases[] = {
      {[](TCVelmoranthDoc& d) { d.CreateOpPointReport(); },
       {"Status: Creating Operating Point Report, please wait...", "Error: Error in creating Operating Point Report"}},
      {[](TCVelmoranthDoc& d) { d.ShowDCSweepReport(); },
       {"Status: Creating DC Sweep Report, please wait...", "Error: Error in creating DC Sweep Report"}},
      {[](TCVelmoranthDoc& d) { d.ShowNoiseReport(); },
       {"Status: Creating Noise Report", "Error: Failed to create noise report"}},
      {[](TCVelmoranthDoc& d) { d.ShowTransPowerReport(); }, {"Error: Unble to view transient power file"}},
      {[](TCVelmoranthDoc& d) { d.OnCreateTransientPower(); }, {}},
      {[](TCVelmoranthDoc& d) { d.CreatePulseAnalysisReport(); }, {kNoTransient, kNoTransientRun}},
      {[](TCVelmoranthDoc& d) { d.ShowTransAveragesReport(); }, {kNoTransient, kNoTransientRun}},
      {[](TCVelmoranthDoc& d) { d.CreateTransAveragesReport(); }, {kNoTransient, kNoTransientRun}},
      {[](TCVelmoranthDoc& d) { d.OnTransientPulse(); }, {kNoTransientRun}},
  };
  LoopRuns({{"Single Run", {10, 3, 0.5, 0.1}}});  // an AC run: no transient, no noise, no operating point
  for (const Case& c : cases) {
    // The log is cleared for each case, but the recorder is not, so the check after the loop
    // covers every command.
    ui.logLines.clear();
    c.command(*doc);
    EXPECT_EQ(Lines(), c.lines);
  }
  EXPECT_TRUE(opener.opened.empty());
  // Nothing that failed left a file that reads as a report.
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << "a report file was left";
}

// The report name replaces the .qvs extension, and a path without an extension is used whole, so
// both give one name.
TEST_F(DocumentReportsTest, ReportNamesFollowTheSchematicPath) {
  doc->SetPathName("/work/amp.qvs");
  EXPECT_EQ(doc->ReportPath("DCSweepReport.txt"), "/work/ampDCSweepReport.txt");
  doc->SetPathName("/work/amp");
  EXPECT_EQ(doc->ReportPath("DCSweepReport.txt"), "/work/ampDCSweepReport.txt");
}

TEST_F(DocumentReportsTest, EndOfRunLinesFollowTheSpareValues) {
  LoopRuns({{"Single Run", {10, 3, 0.5, 0.1}}});
  // This refers to the setup's own vector, so later edits reach the document without being set
  // again.
  std::vector<float>& spare = doc->GetAnalysisSetup()->ReRun.Reserved.Values;
  spare.assign(40, 0.0f);
  spare[0] = 2.0f;  // the loop-gain plot switched off
  doc->ShowEndOfRunReports();
  EXPECT_TRUE(ui.logLines.empty());
  spare[0] = 1.0f;
  doc->Data().m_runs.MeasureLoopGain(doc->Measurements(), 0);
  doc->ShowEndOfRunReports();
  // Each named run in the three-run test gave seven lines, two of them the summary; here there are
  // five, and the first carries no run name.
  ASSERT_EQ(ui.logLines.size(), 5u);
  EXPECT_EQ(Lines().front(), "Loop Gain/Phase: Phase Margin=22.5538Degs.");
  spare.clear();
  ui.logLines.clear();
  doc->ShowEndOfRunReports();
  EXPECT_TRUE(ui.logLines.empty()) << "a setup without spare values asks for nothing";
}

TEST_F(DocumentReportsTest, LoopGainPlotSwitchMarksTheSchematicModified) {
  std::vector<float>& values = doc->GetAnalysisSetup()->ReRun.Reserved.Values;
  values.assign(4, 0.0f);
  // Cleared first, so that the flag seen after the command can only come from the switch.
  doc->SetModifiedFlag(false);
  EXPECT_EQ(doc->LoopGainPlotState(), 0);
  doc->OnEnableLoopGainPlot();
  EXPECT_EQ(values[0], 1.0f);
  EXPECT_EQ(doc->LoopGainPlotState(), 1);
  EXPECT_TRUE(doc->IsModified());
  doc->OnEnableLoopGainPlot();
  // Switching off writes 2, not the initial 0, and 2 is the value that keeps the end-of-run lines
  // quiet in the test above.
  EXPECT_EQ(values[0], 2.0f);
  values.clear();
  EXPECT_EQ(doc->LoopGainPlotState(), -1) << "nothing to switch: the item is disabled";
  // With no value to switch, the command must neither index the empty vector nor add an entry to
  // it.
  doc->OnEnableLoopGainPlot();
  EXPECT_TRUE(values.empty());
}

}  // namespace
}  // namespace vel::testing
