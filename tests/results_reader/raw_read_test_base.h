#pragma once
// A run set with one owner and recording services, reading files that a
// test writes into its own temporary folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/results_reader/raw_fixture.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {

class RawReadTest : public ::testing::Test {
 protected:
  // Writes `bytes` as the run's output file and reads it whole.
  bool Read(const std::string& bytes, const std::string& name = "amp.out") {
    path = folder.File(name);
    WriteFileBytes(path, bytes);
    EXPECT_GE(runs.Attach(1, &owner), 0);
    TCRawOutputReader reader(Run(), &services);
    return reader.ReadRun(path, runs, &settings);
  }
  TCOutputWaveformData& Run() { return *runs.Runs[0]; }
  TCOutputWaveformDataRecord& Record(int type) { return Run().Records[size_t(type)]; }
  const std::vector<double>& Values(int type, int signal) { return Record(type).Signals[size_t(signal)].Values.values; }
  const std::vector<double>& Values2(int type, int signal) {
    return Record(type).Signals[size_t(signal)].Values2.values;
  }
  bool Logged(const std::string& title, const std::string& text) const {
    return std::find(owner.lines.begin(), owner.lines.end(), std::make_pair(title, text)) != owner.lines.end();
  }
  int CountTitle(const std::string& title) const {
    return int(std::count_if(owner.lines.begin(), owner.lines.end(),
                             [&](const auto& line) { return line.first == title; }));
  }

  TempFolder folder;
  TestWaveformOwner owner;
  TCWaveformDataRuns runs;
  RecordingServices services;
  TCWaveformAnalyisisData settings;
  std::string path;
};

}  // namespace vel::testing
