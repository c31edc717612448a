// The pulse and averages reports on a real transient run: a 1 V pulse
// train (delay 5u, edges 1u, top 49u, period 100u) into the divider R1 1k,
// R2 3k, so "out" is a 0.75 V pulse train. Over 0 to 500u the train holds
// five whole pulses of 50u x 1 V each: "out" averages 0.75 x 0.5 = 0.375 V,
// its RMS is 0.75 x sqrt((49u + 2 x 1u / 3) / 100u) = 0.52856 V, its
// peak-to-peak 0.75 V; an edge rises from 10 % to 90 % in 0.8u and the
// period is 100u. A report that cannot be made says why and leaves no file.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/companion_opener.h"
#include "foundation/spice_value.h"
#include "results/model/waveform_analysis_data.h"
#include "simulation/records/analysis_setup.h"
#include "tests/simulation_run/drawn_engine_fixture.h"

namespace {

using namespace vel::testing;

constexpr int kPulseTrainEntry = 25;
constexpr double kOutHigh = 0.75;

// Records the report files the commands open.
class OpenedReportFiles final : public TCCompanionOpener {
 public:
  OpenedReportFiles() : previous_(InstallCompanionOpener(this)) {}
  ~OpenedReportFiles() override { InstallCompanionOpener(previous_); }
  OpenedReportFiles(const OpenedReportFiles&) = delete;
  OpenedReportFiles& operator=(const OpenedReportFiles&) = delete;

  TCAssociatedDocument* OpenCompanion(const std::string&, int32_t, TCVelmoranthDoc&) override { return nullptr; }
  bool OpenFile(const std::string& path) override {
    opened.push_back(path);
    return true;
  }
  void NewTextFile() override {}

  std::vector<std::string> opened;

 private:
  TCCompanionOpener* previous_;
};

class TransientReportsEngineTest : public DrawnSchematicEngineTest {
 protected:
  TransientReportsEngineTest() : DrawnSchematicEngineTest("train.qvs") {
    doc_->SetPathName(File("train.qvs"));
    Place(kPulseTrainEntry, "V1", {64, 160}, "PULSE(0 1 5u 1u 1u 49u 100u)");
    Place(kResistorEntry, "R1", {160, 96}, "1k");
    Place(kResistorEntry, "R2", {320, 160}, "3k", 1);
    Place(kGroundEntry, "G1", {192, 320}, "");
    const vel::Point out = End("R1", 1) + vel::Point(128, 0);
    Wire({End("V1", 0), {End("V1", 0).x, End("R1", 0).y}, End("R1", 0)});
    Wire({End("R1", 1), out});
    Wire({{End("R2", 0).x, End("R1", 1).y}, End("R2", 0)});
    const int32_t bus = 288;
    Wire({End("V1", 1), {End("V1", 1).x, bus}});
    Wire({End("R2", 1), {End("R2", 1).x, bus}});
    Wire({{End("V1", 1).x, bus}, {End("R2", 1).x, bus}});
    Wire({{End("G1", 0).x, bus}, End("G1", 0)});
    Finish();
    NameNetAt(out, "out");
    TCAnalysisSetup& setup = Analysis();
    setup.DC.OperatingPoint = 0;
    setup.Transient.Sweep.Enabled = 1;
    setup.Transient.Sweep.Start = 0.0;
    setup.Transient.Sweep.Stop = 500e-6;
    setup.Transient.Sweep.Step = 0.1e-6;
    setup.Transient.MaxStep = 0.1e-6;
  }

  void RunTheTrain() {
    RunToTheEnd();
    ASSERT_NE(doc_->Data().m_runs.GetRunRecord(0, 3), nullptr) << ::testing::PrintToString(LogTexts());
  }
  // What "Signal Analysis..." leaves behind when the user chose "out" for
  // both measurements: the settings stored into the analysis setup, which
  // the report commands read back.
  void SetUpSignalAnalysis() {
    TCWaveformAnalyisisData& d = doc_->Measurements();
    d.PulseSignal = "out";
    d.PulseReferenceSignal = "out";
    d.PulseMaxLevel = kOutHigh;
    d.PulseMinLevel = 0.0;
    d.PulseMidLevel = kOutHigh / 2;
    d.PulseCount = 1;
    d.ReferencePulseCount = 1;
    d.PulsePolarity = 1;
    d.AveragesSignal = "out";
    const TCWaveformAnalyisisData chosen = d;
    doc_->GetAnalysisSetup()->ReRun.StoreSignalAnalysisSettings(chosen.MakeSignalAnalysisSlots());
    // The record itself forgets: the commands must read the setup.
    d = TCWaveformAnalyisisData();
  }
  std::string Report(const char* name) const { return File(std::string("train") + name); }
  // The value after `key` up to the line's end, without its `unit`, read
  // as an engineering value.
  static std::optional<double> ValueAfter(const std::string& text, const std::string& key,
                                          const std::string& unit = {}) {
    const size_t at = text.find("\n" + key);
    if (at == std::string::npos) return std::nullopt;
    std::string value = text.substr(at + 1 + key.size());
    value = value.substr(0, value.find_first_of("\r\t "));
    if (!unit.empty() && value.ends_with(unit)) value.resize(value.size() - unit.size());
    return ParseSpiceValue(value);
  }

  OpenedReportFiles files_;
};

TEST_F(TransientReportsEngineTest, ReportsBeforeTheSignalAnalysisIsSetUpSayWhyAndLeaveNoFile) {
  struct Case {
    const char* why;
    std::function<void(TCVelmoranthDoc&)> command;
    const char* file;
    std::vector<std::string> lines;
  };
  const std::string notSetUp =
      "Error: No signal analysis is set up: choose its signal under \"Signal Analysis...\" first";
  const std::string failed = "Error: Unable to view transient averages report";
  const std::vector<Case> cases = {
      {"create pulse", [](TCVelmoranthDoc& d) { d.CreatePulseAnalysisReport(); }, "PulseAnalysisReport.txt", {failed, notSetUp}},
      {"view pulse", [](TCVelmoranthDoc& d) { d.ShowPulseAnalysisReport(); }, "PulseAnalysisReport.txt", {failed, notSetUp}},
      {"create averages", [](TCVelmoranthDoc& d) { d.CreateTransAveragesReport(); }, "TransAveragesReport.txt", {failed, notSetUp}},
      {"view averages", [](TCVelmoranthDoc& d) { d.ShowTransAveragesReport(); }, "TransAveragesReport.txt", {failed, notSetUp}},
      {"pulse lines", [](TCVelmoranthDoc& d) { d.OnTransientPulse(); }, nullptr, {notSetUp}},
      {"averages lines", [](TCVelmoranthDoc& d) { d.OnTransientAverages(); }, nullptr, {notSetUp}},
  };
  // Before any run: nothing to measure.
  for (const Case& c : cases) {
    ui_.logLines.clear();
    c.command(*doc_);
    ASSERT_FALSE(LogTexts().empty()) << c.why;
    EXPECT_EQ(LogTexts().back(), "Error: There is no transient run: run a transient analysis first") << c.why;
    if (c.file != nullptr) EXPECT_FALSE(std::filesystem::exists(Report(c.file))) << c.why;
  }
  RunTheTrain();
  for (const Case& c : cases) {
    ui_.logLines.clear();
    c.command(*doc_);
    EXPECT_EQ(LogTexts(), c.lines) << c.why;
    if (c.file != nullptr) EXPECT_FALSE(std::filesystem::exists(Report(c.file))) << c.why;
  }
  EXPECT_TRUE(files_.opened.empty());
}

TEST_F(TransientReportsEngineTest, SetUpReportsMeasureTheRunAndOpen) {
  RunTheTrain();
  SetUpSignalAnalysis();
  ui_.logLines.clear();
  doc_->CreateTransAveragesReport();
  EXPECT_TRUE(LogTexts().empty()) << ::testing::PrintToString(LogTexts());
  const std::string averagesPath = Report("TransAveragesReport.txt");
  ASSERT_EQ(files_.opened, std::vector<std::string>{averagesPath});
  const std::string averages = ReadFileBytes(averagesPath);
  EXPECT_EQ(averages.rfind("Transient Averages from all runs:\r\n\r\nSignal=out\r\nRun=", 0), 0u) << averages;
  const std::optional<double> rms = ValueAfter(averages, "RMS=");
  const std::optional<double> average = ValueAfter(averages, "Average=");
  const std::optional<double> peak = ValueAfter(averages, "Pk-Pk=");
  ASSERT_TRUE(rms && average && peak) << averages;
  EXPECT_NEAR(*average, kOutHigh * 0.5, 1e-3);
  EXPECT_NEAR(*rms, kOutHigh * std::sqrt((49.0 + 2.0 / 3.0) / 100.0), 0.01 * *rms);
  EXPECT_NEAR(*peak, kOutHigh, 1e-3);

  ui_.logLines.clear();
  doc_->CreatePulseAnalysisReport();
  EXPECT_TRUE(LogTexts().empty()) << ::testing::PrintToString(LogTexts());
  const std::string pulsePath = Report("PulseAnalysisReport.txt");
  ASSERT_EQ(files_.opened.size(), 2u);
  EXPECT_EQ(files_.opened.back(), pulsePath);
  const std::string pulse = ReadFileBytes(pulsePath);
  EXPECT_EQ(pulse.find("Failed"), std::string::npos) << pulse;
  EXPECT_NE(pulse.find("ReferanceSignal=out, MeasuredSignal=out"), std::string::npos) << pulse;
  const std::optional<double> rise = ValueAfter(pulse, "Rise=", "s");
  const std::optional<double> period = ValueAfter(pulse, "CPeriod=", "s");
  const std::optional<double> delay = ValueAfter(pulse, "Delay=", "s");
  ASSERT_TRUE(rise && period && delay) << pulse;
  // Edges are read at the samples, 0.1u apart.
  EXPECT_NEAR(*rise, 0.8e-6, 0.21e-6);
  EXPECT_NEAR(*period, 100e-6, 0.21e-6);
  EXPECT_NEAR(*delay, 0.0, 1e-12) << "the signal against itself";

  // A signal the run does not have is named, and its report not made.
  doc_->Measurements().AveragesSignal = "nowhere";
  doc_->GetAnalysisSetup()->ReRun.StoreSignalAnalysisSettings(doc_->Measurements().MakeSignalAnalysisSlots());
  std::filesystem::remove(averagesPath);
  ui_.logLines.clear();
  doc_->CreateTransAveragesReport();
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{
                            "Error: Unable to view transient averages report",
                            "Error: The signal \"nowhere\" is not among the transient run's signals"}));
  EXPECT_FALSE(std::filesystem::exists(averagesPath));
}

}  // namespace
