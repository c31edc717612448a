#pragma once
// Runs read from what ngspice writes for a deck: the deck's control block
// writes "out.raw", which is read as the first run of a run set.

#include <gtest/gtest.h>

#include <string>

#include "results/model/waveform_data_runs.h"
#include "results/reader/read_all_runs.h"
#include "tests/results_reader/raw_fixture.h"
#include "tests/support/ngspice_batch.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {

class EngineRunsTest : public ::testing::Test {
 protected:
  // Runs `deck` (whose control block ends by writing out.raw) and reads it.
  bool RunDeck(const std::string& deck) {
    if (!NgspiceAvailable()) return false;
    const NgspiceRun ran = RunNgspiceBatch(folder, "deck", deck);
    EXPECT_TRUE(ran.ran) << ran.output;
    return ReadAllRuns(runs, folder.File("out.raw"), 1, &owner, &services, &settings, 0);
  }
  TCOutputWaveformDataRecord& Record(int type) { return runs.Runs[0]->Records[size_t(type)]; }

  TempFolder folder;
  TestWaveformOwner owner;
  RecordingServices services;
  TCWaveformDataRuns runs;
  TCWaveformAnalyisisData settings;
};

}  // namespace vel::testing
