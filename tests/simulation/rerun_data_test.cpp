// Re-run rows and files: the generator's three line forms and its order
// of combinations, the rows written and read back, the questions asked
// before long lists, and the rows' own values.

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "foundation/rerun_text.h"
#include "foundation/spice_parameters.h"
#include "simulation/records/bill_of_materials.h"
#include "simulation/records/parametric_setup_data.h"
#include "simulation/records/rerun.h"
#include "simulation/records/rerun_data_set.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace {

using vel::testing::ScriptedUiServices;
using vel::testing::TempFolder;
using vel::testing::WriteFileBytes;
using vel::testing::ReadFileBytes;

// A true result says the lines were acceptable, not that they gave rows: a comment line alone
// parses to true with an empty list.
std::vector<TCReRunData> ParsedGenerator(const std::vector<std::string>& lines) {
  std::vector<TCReRunData> rows;
  EXPECT_TRUE(TCReRunDataSet::ParseGeneratorLines(lines, rows));
  return rows;
}

// Each line is parsed in a call of its own, so the row count and fields come from that line alone.
// A colon as the second word marks form A, a colon as the third marks form B, and a third word
// other than a colon becomes Text, form C.
TEST(ReRunGeneratorTest, TheThreeLineFormsGiveTheirFields) {
  struct Case {
    const char* line;
    size_t rows;
    const char* device;
    const char* parameter;
    const char* text;
    std::vector<double> values;
  };
  const std::vector<Case> cases = {
      {"R1 : 1k 2k", 1, "R1", "", "", {1e3, 2e3}},                          // A
      {"V1 DCVALUE : 1 2.5 1Meg", 1, "V1", "DCVALUE", "", {1, 2.5, 1e6}},   // B
      {"Q1 BF Q2N2222 100 200", 1, "Q1", "BF", "Q2N2222", {100, 200}},     // C
      {"  .TEMP Temp : -40 27 \t", 1, ".TEMP", "Temp", "", {-40, 27}},      // B, trimmed
      {"* a comment", 0, "", "", "", {}},
      {"R1", 0, "", "", "", {}},            // no second word
      {"Q1 BF", 0, "", "", "", {}},         // nothing after the parameter
      {"R2 :", 1, "R2", "", "", {}},        // form A without values
  };
  for (const Case& c : cases) {
    const std::vector<TCReRunData> rows = ParsedGenerator({c.line});
    ASSERT_EQ(rows.size(), c.rows) << c.line;
    if (c.rows == 0) continue;
    EXPECT_EQ(rows[0].Device, c.device) << c.line;
    EXPECT_EQ(rows[0].Parameter, c.parameter) << c.line;
    EXPECT_EQ(rows[0].Text, c.text) << c.line;
    EXPECT_EQ(rows[0].Values, c.values) << c.line;
  }
  std::vector<TCReRunData> none;
  EXPECT_FALSE(TCReRunDataSet::ParseGeneratorLines({}, none));
}

// The run count is the product of the rows' value counts, 2 * 3 = 6. Run i takes value i % 2 of
// the first row and value i / 2 of the second: i = 3 gives index 1 in both, so 2k with 2n, as the
// name of Runs[3] shows.
TEST(ReRunGeneratorTest, CombinationsRunTheFirstRowFastestAndAreWrittenAsRows) {
  TempFolder folder;
  WriteFileBytes(folder.File("amp.rrg"), "R1 : 1k 2k\nC1 : 1n 2n 3n");  // no final line end
  TCReRunDataSet set;
  ASSERT_TRUE(set.WriteReRunFile(folder.File("amp.rrg")));
  ASSERT_EQ(set.Runs.size(), 6u);
  const double r[] = {1e3, 2e3, 1e3, 2e3, 1e3, 2e3};
  const double c[] = {1e-9, 1e-9, 2e-9, 2e-9, 3e-9, 3e-9};
  for (size_t i = 0; i < 6; ++i) {
    ASSERT_EQ(set.Runs[i].Rows.size(), 2u);
    EXPECT_DOUBLE_EQ(set.Runs[i].Rows[0].Value, r[i]);
    EXPECT_DOUBLE_EQ(set.Runs[i].Rows[1].Value, c[i]);
    EXPECT_EQ(set.Runs[i].Rows[0].Parameter, "R");
    EXPECT_EQ(set.Runs[i].Rows[1].Parameter, "C");
  }
  EXPECT_EQ(set.Runs[3].Name, "R1 R=2K; C1 C=2n");
  // The run file lands beside the generator file under the same base name, with .rrn for .rrg. The
  // comparison stops at the first .rrend and so covers one run. The blank before a row's line end
  // is the separator in front of an empty Text.
  const std::string written = ReadFileBytes(folder.File("amp.rrn"));
  EXPECT_EQ(written.substr(0, written.find(".rrend")), ".rerun R1 R=1K; C1 C=1n\r\nR1 1k R \r\nC1 1n C \r\n");
  // Read back: the same runs.
  TCReRunDataSet back;
  // Reading is refused while Enabled is 0, and a new set starts that way, so it must be set before
  // ReadReRunFile.
  back.Enabled = 1;
  ASSERT_TRUE(back.ReadReRunFile(folder.File("amp.rrn")));
  ASSERT_EQ(back.Runs.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(back.Runs[i].Name, set.Runs[i].Name);
    EXPECT_EQ(back.Runs[i].Rows[0].Value, set.Runs[i].Rows[0].Value);
    EXPECT_EQ(back.Runs[i].Rows[1].Value, set.Runs[i].Rows[1].Value);
  }
}

// R1 with a colon and no values is still a valid row, so the failure comes from the combinations:
// 0 * 1 = 0 runs. That must yield false and no file.
TEST(ReRunGeneratorTest, AFirstRowWithoutValuesGivesNoRunsAndNoFile) {
  TempFolder folder;
  WriteFileBytes(folder.File("x.rrg"), "R1 :\r\nC1 : 1n\r\n");
  TCReRunDataSet set;
  EXPECT_FALSE(set.WriteReRunFile(folder.File("x.rrg")));
  EXPECT_TRUE(set.Runs.empty());
  EXPECT_FALSE(std::filesystem::exists(folder.File("x.rrn")));
}

TEST(ReRunGeneratorTest, LongListsAskOnceAndNoWritesNothing) {
  ScriptedUiServices ui;
  TempFolder folder;
  // The values 1 to 10000 in one row make 10000 runs, the largest count that goes ahead without a
  // question. One value more, 10001, is the first to ask.
  std::string tenThousand = "R1 :";
  for (int i = 1; i <= 10000; ++i) tenThousand += " " + std::to_string(i);
  std::vector<TCReRunData> rows = ParsedGenerator({tenThousand});
  TCReRunDataSet set;
  ASSERT_TRUE(set.GenerateAllRuns(rows, {}));
  EXPECT_EQ(set.Runs.size(), 10000u);
  EXPECT_TRUE(ui.messages.empty());
  rows = ParsedGenerator({tenThousand + " 10001"});
  ui.QueueAnswer(vel::MessageAnswer::Yes);
  ASSERT_TRUE(set.GenerateAllRuns(rows, {}));
  // The set still held 10000 runs from the call before; 10001 rather than 20001 shows that
  // generating replaces the old runs.
  EXPECT_EQ(set.Runs.size(), 10001u);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Do you wish to perform over 10,000 runs?");
  // Three rows of 100,000 values: far more than any run list holds, and
  // past what a 32-bit count can hold: refused before the user is asked
  // (a Yes could not be honoured), and nothing is written.
  std::string hundredThousand = " :";
  for (int i = 1; i <= 100000; ++i) hundredThousand += " 1";
  rows = ParsedGenerator({"R1" + hundredThousand, "R2" + hundredThousand, "R3" + hundredThousand});
  // 100000 * 100000 * 100000 is 10^15, against about 4.3 * 10^9 for the largest unsigned 32-bit
  // number, so the count needs 64 bits.
  EXPECT_EQ(TCReRunDataSet::CountCombinations(rows), 1'000'000'000'000'000);
  EXPECT_FALSE(set.GenerateAllRuns(rows, folder.File("big.rrn")));
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(folder.File("big.rrn")));
}

// The device's first character chooses the line form, in either case, as l1 shows. C, L and R drop
// the parameter name and give form A. .TEMP gives form B with Temp in place of the entry's own
// name, T gives form B with the name kept, and E, F, G and H put their controlled-source kind into
// the text of form C.
TEST(ReRunGeneratorTest, SweptEntriesBecomeLinesByTheirFirstCharacter) {
  TCSpiceParameters pulse;
  pulse.identity.name = "PulseSource";
  TCSpiceParameters model;
  model.identity.name = "Q2N2222";
  TCSpiceParameters unknownSource;
  unknownSource.identity.name = "WeirdSource";
  struct Case {
    const char* component;
    const char* parameter;
    TCSpiceParameters* set;
    const char* line;  // null: no line
  };
  // V1 takes its text from the bound set: PulseSource becomes VPulse, the source letter followed
  // by the name without Source. Q1 takes the set's name as it stands.
  const std::vector<Case> cases = {
      {".TEMP", "x", nullptr, ".TEMP Temp : 1 2"},
      {"C3", "C", nullptr, "C3 : 1 2"},
      {"l1", "L", nullptr, "l1 : 1 2"},
      {"R2", "R", nullptr, "R2 : 1 2"},
      {"E1", "gain", nullptr, "E1 gain VCVS 1 2"},
      {"F1", "gain", nullptr, "F1 gain CCCS 1 2"},
      {"G1", "gain", nullptr, "G1 gain VCCS 1 2"},
      {"H1", "gain", nullptr, "H1 gain CCVS 1 2"},
      {"V1", "TR", &pulse, "V1 TR VPulse 1 2"},
      {"T1", "Z0", nullptr, "T1 Z0 : 1 2"},
      {"Q1", "BF", &model, "Q1 BF Q2N2222 1 2"},
      {"Q2", "BF", nullptr, nullptr},  // a model row needs its bound set
      {"V2", "DC", nullptr, nullptr},  // so does a source's kind
  };
  for (const Case& c : cases) {
    TCSelectParameter entry;
    entry.ComponentName = c.component;
    entry.ParameterName = c.parameter;
    entry.ParameterSet = c.set;
    // The first three numbers are start, end and step: from 1 to 2 by 1 gives the values 1 and 2
    // that close each expected line, the end value included.
    entry.Sweep = TCSweepData{1, 2, 1, TCSweepData::kLinear, 1};
    std::vector<TCSelectParameter> entries = {entry};
    std::vector<std::string> lines;
    EXPECT_EQ(TCReRunDataSet::BuildGeneratorLines(entries, lines), c.line != nullptr) << c.component;
    if (c.line != nullptr) {
      EXPECT_EQ(lines, std::vector<std::string>{c.line}) << c.component;
    }
  }
  // A bound set is not enough for a source: WeirdSource is no kind the generator knows, so I1 is
  // refused although ParameterSet is not null.
  TCSelectParameter source;
  source.ComponentName = "I1";
  source.ParameterSet = &unknownSource;
  source.Sweep = TCSweepData{1, 2, 1, TCSweepData::kLinear, 1};
  std::vector<TCSelectParameter> entries = {source};
  std::vector<std::string> lines;
  EXPECT_FALSE(TCReRunDataSet::BuildGeneratorLines(entries, lines));
}

TEST(ReRunGeneratorTest, SweepValuesKeepEveryDigitWhateverTheDisplayShows) {
  // 1k, 1.2k, 1.4k: three distinct values, not three times what a short
  // display reads.
  TCSelectParameter entry;
  entry.ComponentName = "R2";
  // ParameterName can stay unset because a resistor's line does not carry it, as R2 in the table
  // of the test before shows.
  entry.Sweep = TCSweepData{1000, 1400, 200, TCSweepData::kLinear, 1};
  std::vector<TCSelectParameter> entries = {entry};
  TempFolder folder;
  TCReRunDataSet set;
  ASSERT_TRUE(set.WriteSweepFile(folder.File("xRRN.rrn"), entries));
  TCReRunDataSet back;
  back.Enabled = 1;
  ASSERT_TRUE(back.ReadReRunFile(folder.File("xRRN.rrn")));
  ASSERT_EQ(back.Runs.size(), 3u);
  EXPECT_EQ(back.Runs[1].Rows[0].Value, 1200);
  EXPECT_EQ(back.Runs[2].Rows[0].Value, 1400);
  // A value no short form holds comes back exactly.
  TCReRunDataSet odd;
  odd.Runs.push_back({"odd", {}});
  TCReRunData row;
  row.Device = "C1";
  row.Value = 1.0 / 3.0 * 1e-9;
  row.Parameter = "C";
  odd.Runs[0].Rows.push_back(row);
  ASSERT_TRUE(odd.WriteRuns(folder.File("odd.rrn")));
  TCReRunDataSet oddBack;
  oddBack.Enabled = 1;
  ASSERT_TRUE(oddBack.ReadReRunFile(folder.File("odd.rrn")));
  EXPECT_EQ(oddBack.Runs[0].Rows[0].Value, row.Value);
}

TEST(ReRunFileRowsTest, EveryRowShapeIsReadBackAsWritten) {
  struct Shape {
    const char* device;
    double value;
    const char* parameter;
    const char* text;
    const char* line;
  };
  // A line is device, value, parameter and text with blanks between. An empty parameter drops its
  // own blank while the one before the text stays, so .TEMP 125 ends in a single blank. A .lib
  // line leaves out the value, and its text runs to the line end, so a path may hold blanks.
  const std::vector<Shape> shapes = {
      {"R1", 1050, "R", "", "R1 1.05k R "},
      {"V1", 5, "DCVALUE", "DC", "V1 5 DCVALUE DC"},
      {".lib", 0, "", "/models/corner lib/strong.lib", ".lib /models/corner lib/strong.lib"},
      {".TEMP", 125, "", "", ".TEMP 125 "},
      {"Q1", 105, "bf", "Q1Q2N2222_XN", "Q1 105 bf Q1Q2N2222_XN"},
      {"C2", 2.2e-6, "", "", "C2 2.2u "},
  };
  TempFolder folder;
  TCReRunDataSet set;
  set.Runs.push_back({"corner 1", {}});
  for (const Shape& shape : shapes) {
    TCReRunData row;
    row.Device = shape.device;
    row.Value = shape.value;
    row.Parameter = shape.parameter;
    row.Text = shape.text;
    set.Runs[0].Rows.push_back(row);
  }
  ASSERT_TRUE(set.WriteRuns(folder.File("wc.rrn")));
  std::string expected = ".rerun corner 1\r\n";
  for (const Shape& shape : shapes) expected += std::string(shape.line) + "\r\n";
  EXPECT_EQ(ReadFileBytes(folder.File("wc.rrn")), expected + ".rrend\r\n");
  TCReRunDataSet back;
  back.Enabled = 1;
  ASSERT_TRUE(back.ReadReRunFile(folder.File("wc.rrn")));
  ASSERT_EQ(back.Runs.size(), 1u);
  ASSERT_EQ(back.Runs[0].Rows.size(), shapes.size());
  for (size_t i = 0; i < shapes.size(); ++i) {
    const TCReRunData& row = back.Runs[0].Rows[i];
    EXPECT_EQ(row.Value, shapes[i].value) << shapes[i].line;
    EXPECT_EQ(row.Text, shapes[i].text) << shapes[i].line;
  }
  // Source rows come back resolved: lower case, the parameter named as
  // the engine reads it.
  EXPECT_EQ(back.Runs[0].Rows[1].Device, "v1");
  EXPECT_EQ(back.Runs[0].Rows[1].Parameter, "dcvalue");
  EXPECT_EQ(back.Runs[0].Rows[1].ParameterIndex, -1);
}

TEST(ReRunFileRowsTest, ANameOrRowThatWouldBreakIntoTwoLinesIsNotWritten) {
  TempFolder folder;
  // Each kind of break is tried: CR LF, LF alone and CR alone. Written as it stands, the first
  // name would end the .rerun line after a and put R9 1 R into the file as a row of its own.
  for (const char* name : {"a\r\nR9 1 R", "b\nc", "d\re"}) {
    TCReRunDataSet set;
    set.Runs.push_back({name, {}});
    EXPECT_FALSE(set.WriteRuns(folder.File("n.rrn"))) << name;
    TCReRunData row;
    row.Device = "R1";
    row.Text = name;
    // Now the name is fine and the break sits in the row's Text, so the check of the rows must
    // refuse by itself.
    set.Runs[0] = {"fine", {row}};
    EXPECT_FALSE(set.WriteRuns(folder.File("n.rrn"))) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.File("n.rrn")));
  TCReRunDataSet empty;
  EXPECT_FALSE(empty.WriteRuns(folder.File("n.rrn")));
}

// A corner file repeats a few values over many rows, a trial file holds
// thousands of different ones: either way every row is the line WriteRow
// makes of it alone, and every value reads back.
TEST(ReRunFileRowsTest, RowsOfRepeatedAndOfManyDifferentValuesAreWrittenAsEachAlone) {
  // 0.0 and -0.0 compare equal, so the read-back check below cannot tell them apart; the byte
  // comparison with WriteRow's own lines is the stricter one.
  const double repeated[] = {950.0, 1000.0, 1050.0, 0.0, -0.0, 2.2e-6, 1e12, 1.0 / 3.0};
  TCReRunDataSet set;
  set.Runs.push_back({"SRLC", {}});
  set.Runs.push_back({"WRLC", {}});
  std::vector<double> written;
  for (int i = 0; i < 12000; ++i) {
    TCReRunData row;
    // Even i goes to run 0 with the eight repeated values, 750 times each; odd i goes to run 1
    // with values that all differ. Both special patterns hit odd numbers, 7, 507, 1007 and 3, 703,
    // 1403, so the .TEMP and v rows land in run 1.
    row.Device = i % 500 == 7 ? ".TEMP" : i % 700 == 3 ? "v" + std::to_string(i) : "r" + std::to_string(i);
    row.Value = i % 2 == 0 ? repeated[(i / 2) % std::size(repeated)] : 1e3 + 0.123456789 * i;
    if (row.Device[0] == 'v') {
      row.Parameter = "DCVALUE";
      row.Text = "DC";
    }
    set.Runs[size_t(i % 2)].Rows.push_back(row);
  }
  TCReRunData library;
  library.Device = ".lib";
  library.Text = "/models/corner lib/WRLC.lib";
  set.Runs[1].Rows.insert(set.Runs[1].Rows.begin(), library);
  std::string expected;
  for (const TCReRunDataList& run : set.Runs) {
    expected += vel::rerun_text::BeginLine(run.Name) + "\r\n";
    for (const TCReRunData& row : run.Rows) {
      expected += vel::rerun_text::WriteRow({row.Device, row.Value, row.Parameter, row.Text}) + "\r\n";
    }
    expected += ".rrend\r\n";
  }
  TempFolder folder;
  ASSERT_TRUE(set.WriteRuns(folder.File("wc.rrn")));
  EXPECT_EQ(ReadFileBytes(folder.File("wc.rrn")), expected);
  TCReRunDataSet back;
  back.Enabled = 1;
  ASSERT_TRUE(back.ReadReRunFile(folder.File("wc.rrn")));
  ASSERT_EQ(back.Runs.size(), set.Runs.size());
  for (size_t run = 0; run < set.Runs.size(); ++run) {
    ASSERT_EQ(back.Runs[run].Rows.size(), set.Runs[run].Rows.size());
    for (size_t i = 0; i < set.Runs[run].Rows.size(); ++i) {
      const TCReRunData& row = set.Runs[run].Rows[i];
      // A .lib line holds no number, so there is no value to compare.
      if (row.Device == ".lib") continue;
      ASSERT_EQ(back.Runs[run].Rows[i].Value, row.Value) << row.Device;
    }
  }
}

TEST(ReRunFileRowsTest, ReadingNeedsTheSetEnabledAndARunForEveryRow) {
  TempFolder folder;
  WriteFileBytes(folder.File("a.rrn"), ".RERUN A\r\nR1 2k R\r\n.RREND\r\nR2 1k R\r\n");
  TCReRunDataSet set;
  EXPECT_FALSE(set.ReadReRunFile(folder.File("a.rrn")));
  EXPECT_TRUE(set.Runs.empty());
  set.Enabled = 1;
  EXPECT_FALSE(set.ReadReRunFile(folder.File("a.rrn")));
  ASSERT_EQ(set.Runs.size(), 1u);  // the run read before the stray row stays
  EXPECT_EQ(set.Runs[0].Rows.size(), 1u);
  // After a failed read Runs may hold a part of the file; Loaded and the return value tell a whole
  // read from a broken one.
  EXPECT_EQ(set.Loaded, 0);
  // Set again so that the next refusal comes from the missing file and not from the flag, whatever
  // the failed read left in it.
  set.Enabled = 1;
  EXPECT_FALSE(set.ReadReRunFile(folder.File("missing.rrn")));
}

// An index of zero or more is a zero-based place in the source kind's argument list: PULSE takes
// two levels, delay, rise, fall, then width, so vwidth is 5. Names outside such a list are
// negative: -1 DC value, -2 AC value, -3 phase. A name that matches nothing gets -1 too. The kind
// is read from Text without regard to case, and Sine wave counts as a sine.
TEST(ReRunDataTest, SourceParametersResolveByNameAndSourceKind) {
  struct Case {
    const char* device;
    const char* parameter;
    const char* text;
    int index;
  };
  // With or without the source letter in front, as the engine reads them;
  // another letter in front names nothing.
  const std::vector<Case> cases = {
      {"V1", "VACVALUE", "AC", -2},
      {"V1", "ACVALUE", "AC", -2},
      {"I1", "IDCVALUE", "DC", -1},
      {"I1", "DCVALUE", "DC", -1},
      {"V2", "vphase", "", -3},
      {"V2", "xphase", "", -1},
      {"V3", "vamplitude", "Sine wave", 1},
      {"V3", "amplitude", "Sine wave", 1},
      {"V4", "vwidth", "PULSE", 5},
      {"I5", "itau2", "exp", 5},
      {"V6", "vmodulation_frequency", "SFFM", 4},
      {"V7", "vwidth", "SINE", -1},  // not a sine's parameter
      {"R1", "imd2", "", -5},
  };
  for (const Case& c : cases) {
    TCReRunData row;
    row.Device = c.device;
    row.Parameter = c.parameter;
    row.Text = c.text;
    row.ResolveSourceParameter();
    EXPECT_EQ(row.ParameterIndex, c.index) << c.device << " " << c.parameter;
  }
}

// A row whose line would read back as something else (a keyword that ends
// or opens a run, a value no number holds, written as a text read as 0) is
// refused where rows are read, and never written: no file says 3 runs for
// 2, or 0 for an overflow.
TEST(ReRunFileRowsTest, RowsThatWouldReadBackAsOthersAreRefused) {
  TempFolder folder;
  // 2E2222, -1e999 and 1e400 lie beyond the largest double, about 1.8e308. .RRENDX shows that a
  // keyword counts even with more letters behind it.
  for (const char* generator : {".rrend * * * *", ".RRENDX : 1 2", ".rerun : 1 2", "R1 : 2 2E2222",
                                "R1 : 1k -1e999", "Q1 BF Q2N2222 1e400"}) {
    SCOPED_TRACE(generator);
    const std::string path = folder.File("hostile.rrg");
    WriteFileBytes(path, generator);
    TCReRunDataSet set;
    EXPECT_FALSE(set.WriteReRunFile(path));
    EXPECT_FALSE(std::filesystem::exists(folder.File("hostile.rrn")));
  }
  std::vector<TCReRunData> rows;
  EXPECT_FALSE(TCReRunDataSet::ParseGeneratorLines({"R1 : 1k 2E2222"}, rows));

  for (const double value : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()}) {
    TCReRunData row;
    row.Device = "R1";
    row.Value = value;
    TCReRunDataSet set;
    set.Runs.push_back({"A", {row}});
    EXPECT_FALSE(set.WriteRuns(folder.File("w.rrn"))) << value;
  }
  // *R1 would read back as a comment, and R 1 would split at the blank into device R with the
  // value 1.
  for (const char* device : {".rrend", ".RREND2", ".rerun", "*R1", "R 1"}) {
    TCReRunData row;
    row.Device = device;
    row.Value = 1;
    TCReRunDataSet set;
    set.Runs.push_back({"A", {row}});
    EXPECT_FALSE(set.WriteRuns(folder.File("w.rrn"))) << device;
  }
  // Both loops write to the same name, so one check covers them: an accepted write would have left
  // w.rrn behind.
  EXPECT_FALSE(std::filesystem::exists(folder.File("w.rrn")));

  WriteFileBytes(folder.File("over.rrn"), ".rerun A\r\nR1 2E2222 R\r\n.rrend\r\n");
  TCReRunDataSet read;
  read.Enabled = 1;
  EXPECT_FALSE(read.ReadReRunFile(folder.File("over.rrn")));
  EXPECT_EQ(read.Loaded, 0);
}

TEST(ReRunDataTest, CornerRandomAndPartValues) {
  TCReRunData row;
  row.Nominal = 1000;
  row.Tolerance = 0.05;
  // For corners Tolerance is a fraction of Nominal: 1000 * (1 - 0.05) = 950 for k = -1, and 1050
  // for k = 1.
  for (const auto& [k, value] : {std::pair{-1, 950.0}, std::pair{0, 1000.0}, std::pair{1, 1050.0}}) {
    row.SetCornerValue(k);
    EXPECT_DOUBLE_EQ(row.Value, value);
  }
  // RandomizeValue takes Tolerance as an amount in the value's own unit, not as a fraction: the
  // widest accepted distance from 1000 is 2.97 * 50 = 148.5. The draws are random, so their bound
  // is checked and not their values.
  row.Tolerance = 50;
  for (int distribution : {0, 1}) {
    row.Distribution = distribution;
    for (int i = 0; i < 50; ++i) {
      ASSERT_TRUE(row.RandomizeValue());
      EXPECT_LE(std::abs(row.Value - 1000), 2.97 * 50 + 1e-9);
    }
  }
  row.Distribution = 2;
  EXPECT_TRUE(row.RandomizeValue());
  EXPECT_EQ(row.Value, 0);
  // Distribution 2 has just left 0, so 7 is set to make an untouched value visible: distribution 3
  // returns false and changes nothing.
  row.Value = 7;
  row.Distribution = 3;
  EXPECT_FALSE(row.RandomizeValue());
  EXPECT_EQ(row.Value, 7);
  TCBillOfMaterials part;
  part.Designator = "Q3";
  part.ModelName = "Q2N3904";
  part.Value = 2;
  row.SetFromPart(part);
  EXPECT_EQ(row.Device, "Q3");
  EXPECT_EQ(row.Text, "Q2N3904");
  EXPECT_EQ(row.Value, 2);
  TCReRun reRun;
  // The setup holds tolerances in percent and the corner data holds fractions, 5 becoming 0.05,
  // the form SetCornerValue works with. The temperature is passed on unscaled.
  reRun.ResistorTolerance = 5;
  reRun.HighTemperature = 125;
  const TCReRunWCData corner(reRun);
  EXPECT_DOUBLE_EQ(corner.ResistorTolerance, 0.05);
  EXPECT_DOUBLE_EQ(corner.StrongTemperature, 125);
}

TEST(ReRunDataTest, MonteCarloTrialsAreNamedAndAppendedCopiesStay) {
  TempFolder folder;
  TCReRunData row;
  row.Device = "R1";
  row.Nominal = 1000;
  row.Tolerance = 50;
  TCReRunDataSet set;
  // The last two arguments are the number of trials and the distribution; zero trials are refused.
  EXPECT_FALSE(set.WriteMonteCarloRuns(folder.File("mc.rrn"), {row}, 0, 0));
  ASSERT_TRUE(set.WriteMonteCarloRuns(folder.File("mc.rrn"), {row}, 3, 2));
  ASSERT_EQ(set.Runs.size(), 3u);
  EXPECT_EQ(set.Runs[2].Name, "Run 2");
  // The distribution argument overrides the row's own in the trial's copy. Distribution 2 gives 0,
  // which makes the trial predictable.
  EXPECT_EQ(set.Runs[2].Rows[0].Distribution, 2);
  EXPECT_EQ(set.Runs[2].Rows[0].Value, 0);
  set.AppendRuns(set);
  // Appending a set to itself must not be upset by the list growing while it is read: 3 runs
  // become 6 and the last is again Run 2.
  EXPECT_EQ(set.Runs.size(), 6u);
  EXPECT_EQ(set.Runs[5].Name, "Run 2");
  // A set given up to itself still doubles; one given up to another is
  // left empty.
  set.AppendRuns(std::move(set));
  ASSERT_EQ(set.Runs.size(), 12u);
  EXPECT_EQ(set.Runs[11].Name, "Run 2");
  TCReRunDataSet moved;
  moved.AppendRuns(std::move(set));
  ASSERT_EQ(moved.Runs.size(), 12u);
  EXPECT_EQ(moved.Runs[0].Name, "Run 0");
  EXPECT_TRUE(set.Runs.empty());  // NOLINT(bugprone-use-after-move)
}

}  // namespace
