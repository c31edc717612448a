// The engine and the front end read a re-run file alike: the same runs
// and the same rows from every text, whatever its line ends, comments,
// keyword case, separators or line lengths.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/rerun_file.h"
#include "foundation/ascii_text.h"
#include "foundation/rerun_text.h"
#include "simulation/records/rerun_data_set.h"
#include "tests/support/temp_folder.h"

namespace {

using vel::testing::ReadFileBytes;
using vel::testing::TempFolder;
using vel::testing::WriteFileBytes;

struct GrammarCase {
  const char* why;
  std::string text;
  bool readable;  // the front end's answer; the engine reports no error then
  size_t runs;
};

std::vector<GrammarCase> GrammarCases() {
  const std::string longValue(5000, '1');  // a 5,000-digit number
  return {
      {"CR LF", ".rerun A\r\nR1 2k R\r\n.rrend\r\n", true, 1},
      {"LF", ".rerun A\nR1 2k R\n.rrend\n.rerun B\nR1 4k R\n.rrend\n", true, 2},
      {"CR", ".rerun A\rR1 2k R\r.rrend\r", true, 1},
      {"no final line end", ".rerun A\nR1 2k R\nC1 1n C", true, 1},
      {"comments and blank lines", "* head\n\n.rerun A\n   \n * indented\nR1 2k R\n.rrend\n", true, 1},
      {"keywords in capitals", ".RERUN Big A \r\nR1 2k R\r\n.RREND\r\n", true, 1},
      {"a tab-separated row", ".rerun A\nR1\t2k\tR\n.rrend\n", true, 1},
      {"a library path with blanks", ".rerun A\n.lib /my models/corner strong.lib\n.TEMP 85 \n.rrend\n", true, 1},
      {"a long line", ".rerun A\nR1 " + longValue + " R " + std::string(5000, 'x') + "\n.rrend\n", true, 1},
      {"a row before any run", "R1 2k R\n.rerun A\n.rrend\n", false, 0},
      {"a row after the last run", ".rerun A\nR1 2k R\n.rrend\nR2 1k R\n", false, 1},
      // Read as +-inf, these would be written back as texts read as 0.
      {"a value that overflows", ".rerun A\nR1 2E2222 R\n.rrend\n", false, 1},
      {"a negative value that overflows", ".rerun A\n.TEMP -1e999 \n.rrend\n", false, 1},
  };
}

TEST(ReRunGrammarTest, TheEngineAndTheRecordsReadEveryTextAlike) {
  TempFolder folder;
  for (const GrammarCase& c : GrammarCases()) {
    const std::string path = folder.File("case.rrn");
    WriteFileBytes(path, c.text);
    std::string error;
    const std::vector<vel::engine::ReRun> engine = vel::engine::ParseReRuns(c.text, &error);
    TCReRunDataSet set;
    set.Enabled = 1;
    EXPECT_EQ(set.ReadReRunFile(path), c.readable) << c.why;
    EXPECT_EQ(error.empty(), c.readable) << c.why;
    ASSERT_EQ(set.Runs.size(), c.runs) << c.why;
    ASSERT_EQ(engine.size(), c.runs) << c.why;
    for (size_t r = 0; r < c.runs; ++r) {
      EXPECT_EQ(set.Runs[r].Name, engine[r].name) << c.why;
      ASSERT_EQ(set.Runs[r].Rows.size(), engine[r].rows.size()) << c.why;
      for (size_t i = 0; i < engine[r].rows.size(); ++i) {
        const TCReRunData& row = set.Runs[r].Rows[i];
        const vel::engine::ReRunRow& seen = engine[r].rows[i];
        EXPECT_EQ(row.Value, seen.value) << c.why;
        EXPECT_EQ(row.Text, seen.text) << c.why;
        // The records resolve source rows; the device is the same word.
        EXPECT_TRUE(EqualsNoCase(row.Device, seen.device)) << c.why;
      }
    }
  }
}

TEST(ReRunGrammarTest, WhatTheCasesHoldIsReadWhole) {
  std::string error;
  const auto runs = vel::engine::ParseReRuns(
      ".RERUN Big A \r\n.lib /my models/corner strong.lib\r\nR1\t2k\tR\r\nC1 1n C", &error);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].name, "Big A");
  ASSERT_EQ(runs[0].rows.size(), 3u);
  EXPECT_EQ(runs[0].rows[0].text, "/my models/corner strong.lib");
  EXPECT_EQ(runs[0].rows[0].value, 0);
  EXPECT_EQ(runs[0].rows[1].parameter, "R");
  EXPECT_EQ(runs[0].rows[1].value, 2000);
  EXPECT_EQ(runs[0].rows[2].value, 1e-9);  // the last line, without its end
  const std::string longText(5000, 'x');
  const auto wide = vel::engine::ParseReRuns(".rerun A\nQ1 120 BF " + longText + "\n.rrend\n", &error);
  ASSERT_EQ(wide.size(), 1u);
  EXPECT_EQ(wide[0].rows[0].text, longText);
}

// Values the records write come back as the very same double, to the
// records and to the engine: digits before a scale letter are read as a
// number times the letter's power of ten, which is not always the double
// nearest the decimal the digits name.
TEST(ReRunGrammarTest, EveryWrittenValueComesBackBitForBitToTheEngineAndTheRecords) {
  std::vector<double> values = {1000.123456789, 1000.1234567890001, 1.0 / 3.0 * 1e-9, 4.7e3, 2.2e-6,
                                1050, -1050.5, 0.1, 1e-3, 2.5e6, 999.9999999999999, 999999.9999999999,
                                1e12 / 3.0, 1e22, 1e-23, 123456789.123, std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min()};
  for (int i = 0; i < 6000; ++i) values.push_back(1e3 + 0.123456789 * i);
  TCReRunDataSet set;
  set.Runs.push_back({"values", {}});
  for (size_t i = 0; i < values.size(); ++i) {
    TCReRunData row;
    row.Device = "R" + std::to_string(i);
    row.Value = values[i];
    row.Parameter = "R";
    set.Runs[0].Rows.push_back(row);
  }
  TempFolder folder;
  const std::string path = folder.File("values.rrn");
  ASSERT_TRUE(set.WriteRuns(path));
  TCReRunDataSet back;
  back.Enabled = 1;
  ASSERT_TRUE(back.ReadReRunFile(path));
  std::string error;
  const std::vector<vel::engine::ReRun> engine = vel::engine::ParseReRuns(ReadFileBytes(path), &error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(back.Runs.size(), 1u);
  ASSERT_EQ(engine.size(), 1u);
  ASSERT_EQ(back.Runs[0].Rows.size(), values.size());
  ASSERT_EQ(engine[0].rows.size(), values.size());
  const auto bits = [](double value) { return std::bit_cast<uint64_t>(value); };
  for (size_t i = 0; i < values.size(); ++i) {
    SCOPED_TRACE(vel::rerun_text::WriteValue(values[i]));
    EXPECT_EQ(bits(back.Runs[0].Rows[i].Value), bits(values[i]));
    EXPECT_EQ(bits(engine[0].rows[i].value), bits(values[i]));
  }
}

// The argument order of SPICE's waveform functions: SIN(VO VA FREQ TD
// THETA), PULSE(V1 V2 TD TR TF PW PER), EXP(V1 V2 TD1 TAU1 TD2 TAU2),
// SFFM(VO VA FC MDI FS).
TEST(ReRunGrammarTest, ASourceRowNamesTheSameArgumentToTheEngineAndTheRecords) {
  struct SourceCase {
    const char* text;
    const char* function;
    const char* parameter;
    int index;
  };
  const SourceCase cases[] = {
      {"VSine", "sin", "damping", 4},       {"VSine", "sin", "frequency", 2},
      {"IPulse", "pulse", "tr", 3},         {"IPulse", "pulse", "period", 6},
      {"VExp", "exp", "tau2_delay", 4},     {"VExp", "exp", "start_amplitude", 0},
      {"VSFFM", "sffm", "modulation_frequency", 4}, {"VSFFM", "sffm", "carrier_amplitude", 1},
  };
  TempFolder folder;
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + c.parameter);
    const std::string device = c.text[0] == 'I' ? "I1" : "V1";
    const std::string row = device + " 2 " + device[0] + c.parameter + " " + c.text;
    const std::string path = folder.File("source.rrn");
    WriteFileBytes(path, ".rerun A\r\n" + row + "\r\n.rrend\r\n");
    TCReRunDataSet set;
    set.Enabled = 1;
    ASSERT_TRUE(set.ReadReRunFile(path));
    ASSERT_EQ(set.Runs.size(), 1u);
    ASSERT_EQ(set.Runs[0].Rows.size(), 1u);
    EXPECT_EQ(set.Runs[0].Rows[0].ParameterIndex, c.index);
    std::string error;
    const auto runs = vel::engine::ParseReRuns(".rerun A\n" + row + "\n.rrend\n", &error);
    ASSERT_EQ(runs.size(), 1u);
    const vel::engine::ReRunPlan plan = vel::engine::PlanReRun(runs[0]);
    ASSERT_EQ(plan.waveforms.size(), 1u) << ::testing::PrintToString(plan.notes);
    EXPECT_EQ(plan.waveforms[0].function, c.function);
    EXPECT_EQ(plan.waveforms[0].index, c.index);
  }
}

// Each read and write of a source row gives the file the same row again,
// and the engine the same change.
TEST(ReRunGrammarTest, SourceParametersSurviveEveryReadAndWrite) {
  TempFolder folder;
  for (const char* parameter : {"DCVALUE", "VDCVALUE"}) {
    SCOPED_TRACE(parameter);
    const std::string path = folder.File("source.rrn");
    WriteFileBytes(path, std::string(".rerun A\r\nV1 5 ") + parameter + " DC\r\n.rrend\r\n");
    for (int round = 0; round < 3; ++round) {
      TCReRunDataSet set;
      set.Enabled = 1;
      ASSERT_TRUE(set.ReadReRunFile(path));
      ASSERT_EQ(set.Runs.size(), 1u);
      ASSERT_EQ(set.Runs[0].Rows.size(), 1u);
      const TCReRunData& row = set.Runs[0].Rows[0];
      EXPECT_EQ(row.Parameter, ToLowerAscii(parameter)) << "round " << round;
      EXPECT_EQ(row.ParameterIndex, -1) << "round " << round;
      const std::string text = ReadFileBytes(path);
      std::string error;
      const auto runs = vel::engine::ParseReRuns(text, &error);
      ASSERT_EQ(runs.size(), 1u) << error;
      const vel::engine::ReRunPlan plan = vel::engine::PlanReRun(runs[0]);
      EXPECT_EQ(plan.commands, std::vector<std::string>{"alter v1 dc = 5"}) << text;
      ASSERT_TRUE(set.WriteRuns(path));
    }
  }
}

}  // namespace
