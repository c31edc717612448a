#pragma once
// The run road with marching on, against a scripted engine: the test plays
// the engine's part by writing the output file in steps and sending its
// run codes, and a display double records what the graph window is told.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "document/marching_display_link.h"
#include "engine/protocol/engine_channel.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/waveform_owner.h"
#include "simulation/run/marching_texts.h"
#include "simulation/run/run_texts.h"
#include "tests/simulation_run/run_road_fixture.h"

namespace vel::testing {

// A plot header as the engine writes it, binary values to follow.
inline std::string MarchingPlotHeader(const std::string& plotName, const std::vector<std::string>& variables,
                                      int plannedPoints) {
  std::string text = "Title: * rc\nDate: today\nPlotname: " + plotName + "\nFlags: real\nNo. Variables: " +
                     std::to_string(variables.size()) + "\nNo. Points: " + std::to_string(plannedPoints) +
                     "\nVariables:\n";
  for (size_t i = 0; i < variables.size(); ++i) text += "\t" + std::to_string(i) + "\t" + variables[i] + "\n";
  return text + "Binary:\n";
}

inline std::string MarchingDoubles(const std::vector<double>& values) {
  std::string bytes(values.size() * sizeof(double), '\0');
  std::memcpy(bytes.data(), values.data(), bytes.size());
  return bytes;
}

inline void AppendToFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

// The RC step as the engine would write it: time k * 10 us and
// 1 - exp(-t / 1 ms).
inline double MarchingTime(int k) { return k * 10e-6; }
inline double MarchingVolts(int k) { return 1.0 - std::exp(-MarchingTime(k) / 1e-3); }
inline std::string MarchingTransientPoints(int from, int to) {
  std::vector<double> values;
  for (int k = from; k < to; ++k) values.insert(values.end(), {MarchingTime(k), MarchingVolts(k)});
  return MarchingDoubles(values);
}

// What the graph window was told, with the run's stored x at each call.
class RecordingMarchingDisplay final : public TCMarchingDisplay, public TCMarchingDisplayLink {
 public:
  struct Advance {
    int runIndex;
    int plotType;
    double xEnd;
    size_t points;  // stored points of the run at the call
    bool storedXMatchesFile;
    // The transient record's x-axis settings, as a reader of the header
    // sees them during the call.
    std::vector<double> xSettings;
  };
  static std::vector<double> XSettings(const TCOutputWaveformDataHeader& header) {
    return {double(header.XManualScale), double(header.XLogarithmic), header.XMin, header.XMax,
            double(header.XAxisSignal), double(header.XDivisions)};
  }
  void BeginMarchingWaveforms(int marchingRunNumber, int plotType) override {
    begins.emplace_back(marchingRunNumber, plotType);
    if (onCall) onCall();
  }
  void AdvanceMarchingWaveforms(int runIndex, int plotType, double xEnd) override {
    Advance advance{runIndex, plotType, xEnd, 0, true, {}};
    if (runs != nullptr) {
      const TCOutputWaveformData* run = runs->GetRun(runIndex);
      if (run != nullptr && run->Records.size() > 3) advance.xSettings = XSettings(run->Records[3].Header);
      if (run != nullptr && run->Records.size() > 3 && !run->Records[3].Signals.empty()) {
        const std::vector<double>& time = run->Records[3].Signals[0].Values.values;
        advance.points = time.size();
        for (size_t k = 0; k < time.size(); ++k) {
          if (time[k] != MarchingTime(int(k))) advance.storedXMatchesFile = false;
        }
      }
    }
    advances.push_back(advance);
    if (onCall) onCall();
  }
  void CatchUpMarchingWaveforms(int runIndex, int plotType) override {
    size_t points = 0;
    const TCOutputWaveformData* run = runs != nullptr ? runs->GetRun(runIndex) : nullptr;
    if (run != nullptr && size_t(plotType) < run->Records.size() && !run->Records[size_t(plotType)].Signals.empty()) {
      points = run->Records[size_t(plotType)].Signals[0].Values.values.size();
    }
    catchUps.emplace_back(runIndex, points);
  }
  void MarchingSignalsKnown(TCVelmoranthDoc&, int plotType) override {
    std::vector<std::string> names;
    const TCOutputWaveformData* run = runs != nullptr ? runs->GetRun(0) : nullptr;
    if (run != nullptr && plotType >= 0 && size_t(plotType) < run->Records.size()) {
      for (const TCSignal& signal : run->Records[size_t(plotType)].Signals) names.push_back(signal.Name);
    }
    signalsKnown.emplace_back(plotType, names);
  }
  TCMarchingDisplay* FindMarchingDisplay(TCVelmoranthDoc&, bool mayOpen,
                                         const std::vector<TCTestPointData>& testPoints) override {
    ++finds;
    lastTestPoints = testPoints;
    if (mayOpen) ++openAllowed;
    return present ? this : nullptr;
  }

  bool present = true;
  int finds = 0;
  int openAllowed = 0;  // finds that were allowed to open a window
  std::vector<TCTestPointData> lastTestPoints;  // the markers the last find was given
  const TCWaveformDataRuns* runs = nullptr;
  std::vector<std::pair<int, int>> begins;
  std::vector<Advance> advances;
  std::vector<std::pair<int, size_t>> catchUps;  // run, points stored at the call
  // Each header read: its plot type and the run's names of that plot then.
  std::vector<std::pair<int, std::vector<std::string>>> signalsKnown;
  std::function<void()> onCall;
};

class MarchingFixture : public RunRoadFixture {
 public:
  MarchingFixture() : previousDisplay_(InstallMarchingDisplayLink(&display_)) {
    TCAnalysisSetup& setup = *doc_->GetAnalysisSetup();
    setup.Transient.Sweep.Enabled = 1;
    setup.Transient.Sweep.Start = 0;
    setup.Transient.Sweep.Stop = 5e-3;
    setup.Transient.MarchingWaveforms = 1;
    setup.Transient.FullScaleMarching = 1;
    display_.runs = &doc_->Data().m_runs;
  }
  ~MarchingFixture() override { InstallMarchingDisplayLink(previousDisplay_); }

  const TCMarchingReader& Reader() { return Road().Marching(); }
  // The engine's end of the channel, connected: every command posted
  // so far, and from now on, is sent and recorded.
  void ConnectEngine() {
    engine_ = engine::ConnectChannel(Road().Link().SocketPath());
    ASSERT_TRUE(engine_.IsOpen());
    platform_.WakeWatches();
  }
  std::vector<uint32_t> SentCodes() {
    std::vector<uint32_t> codes;
    for (const engine::Frame& frame : Road().Link().Sent()) {
      codes.push_back(frame.code);
    }
    return codes;
  }
  // The codes sent since the last call.
  std::vector<uint32_t> NewCodes() {
    std::vector<uint32_t> codes = SentCodes();
    std::vector<uint32_t> fresh(codes.begin() + std::ptrdiff_t(std::min(seen_, codes.size())), codes.end());
    seen_ = codes.size();
    return fresh;
  }
  void RunCode(int plotType) { Road().OnEngineReply({engine::kReplyRunCode, uint32_t(plotType)}); }
  // Run, the engine connected, the output file holding the transient
  // header and `points` points, its run code sent, and the reader ticked
  // into reading values.
  void MarchToValues(int points) {
    Road().Run(view_, true);
    ConnectEngine();
    AppendToFile(Output(), MarchingPlotHeader("Transient Analysis", {"time\ttime", "out\tvoltage"}, 500) +
                                MarchingTransientPoints(0, points));
    RunCode(3);
    platform_.Tick(3);
    ASSERT_EQ(Reader().MarchingState(), TCMarchingReader::kReadingData);
  }
  int StoredPoints(int run = 0) {
    const TCOutputWaveformData* data = doc_->Data().m_runs.GetRun(run);
    if (data == nullptr) return -1;
    if (data->Records.size() <= 3 || data->Records[3].Signals.empty()) return 0;
    return int(data->Records[3].Signals[0].Values.values.size());
  }
  int CountLogged(const std::string& title, const std::string& text) const {
    int count = 0;
    for (const auto& line : ui_.logLines) count += line.title == title && line.text == text ? 1 : 0;
    return count;
  }

  RecordingMarchingDisplay display_;
  engine::FrameStream engine_;

 private:
  TCMarchingDisplayLink* previousDisplay_;
  size_t seen_ = 0;
};

}  // namespace vel::testing
