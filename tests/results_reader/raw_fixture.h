#pragma once
// Engine output files written by hand in the SPICE raw form the engine
// writes: header lines, a tab-indented variable list, then "Binary:" with
// little-endian doubles (or floats) point by point, or "Values:" with one
// text line per variable and a blank line after each point.

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "results/model/output_waveform_data.h"
#include "results/model/waveform_data_runs.h"
#include "results/reader/raw_output_reader.h"
#include "results/reader/raw_read_services.h"
#include "tests/results/waveform_test_owner.h"

namespace vel::testing {

inline std::string RawHeader(const std::string& plotName, const std::string& flags,
                             const std::vector<std::string>& variables, const std::string& points,
                             const std::string& section, const std::string& eol = "\n") {
  std::string text = "Title: * rc low-pass" + eol + "Date: Mon Dec 14 10:00:00  2026" + eol + "Plotname: " +
                     plotName + eol + "Flags: " + flags + eol +
                     "No. Variables: " + std::to_string(variables.size()) + eol + "No. Points: " + points + eol +
                     "Variables:" + eol;
  for (size_t i = 0; i < variables.size(); ++i) text += "\t" + std::to_string(i) + "\t" + variables[i] + eol;
  return text + section + eol;
}

inline std::string Doubles(const std::vector<double>& values) {
  std::string bytes(values.size() * 8, '\0');
  std::memcpy(bytes.data(), values.data(), bytes.size());
  return bytes;
}

inline std::string Floats(const std::vector<double>& values) {
  std::string bytes;
  for (double v : values) {
    const float f = float(v);
    bytes.append(reinterpret_cast<const char*>(&f), 4);
  }
  return bytes;
}

// Points of real values, one row per point.
inline std::string AsciiRows(const std::vector<std::vector<std::string>>& rows) {
  std::string text;
  for (size_t i = 0; i < rows.size(); ++i) {
    for (size_t j = 0; j < rows[i].size(); ++j) {
      text += j == 0 ? " " + std::to_string(i) + "\t" + rows[i][j] + "\n" : "\t" + rows[i][j] + "\n";
    }
    text += "\n";
  }
  return text;
}

// The document's services as a test sees them.
class RecordingServices : public TCRawReadServices {
 public:
  bool WritesAsciiOutput() const override { return ascii; }
  int GetAnalysisAxisSpan(int) override { return span; }
  void ContinueEngine() override { ++continues; }
  void ReportReadProgress(int point, int total, bool) override {
    progress.emplace_back(point, total);
    if (onProgress) onProgress();
  }
  void StartMarchingDisplay(TCOutputWaveformData& run, int plotType, int point) override {
    starts.push_back(point);
    startSize = run.Records[size_t(plotType)].Signals[0].Values.Size();
  }
  void UpdateMarchingDisplay(TCOutputWaveformData&, int, int point) override { updates.push_back(point); }
  void AddDerivedSignals(TCOutputWaveformData&) override { ++derived; }
  void MeasureTransientFrequency(TCOutputWaveformData&) override { ++frequency; }
  int PostProcessRuns(TCWaveformDataRuns&, int grew) override {
    postProcessed.push_back(grew);
    return 1;
  }

  bool ascii = false;
  int span = 0;
  int continues = 0;
  int derived = 0;
  int frequency = 0;
  size_t startSize = 0;
  std::vector<std::pair<int, int>> progress;
  std::vector<int> starts;
  std::vector<int> updates;
  std::vector<int> postProcessed;
  std::function<void()> onProgress;
};

}  // namespace vel::testing
