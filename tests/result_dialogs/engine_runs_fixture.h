#pragma once
// Runs read from what the program's engine writes for a deck, run as the
// front end runs it ("-r <raw> -b <deck>"): the raw file is read as the
// first run of a run set.

#include <gtest/gtest.h>

#include <string>

#include "results/model/waveform_data_runs.h"
#include "results/reader/read_all_runs.h"
#include "tests/engine/engine_process.h"
#include "tests/results_reader/raw_fixture.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {

class EngineRunsTest : public ::testing::Test {
 protected:
  // Runs `deck` through the engine and reads its raw file.
  bool RunDeck(const std::string& deck) {
    WriteFileBytes(folder.File("deck.cir"), deck);
    const int code = RunXspice({"-r", folder.File("deck.raw"), "-b", folder.File("deck.cir")}, folder.Path().string());
    EXPECT_EQ(code, 0);
    return code == 0 && ReadAllRuns(runs, folder.File("deck.raw"), 1, &owner, &services, &settings, 0);
  }
  TCOutputWaveformDataRecord& Record(int type) { return runs.Runs[0]->Records[size_t(type)]; }

  TempFolder folder;
  TestWaveformOwner owner;
  RecordingServices services;
  TCWaveformDataRuns runs;
  TCWaveformAnalyisisData settings;
};

}  // namespace vel::testing
