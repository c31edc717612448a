// Re-run files as the front end writes them, and what each row does.

#include <gtest/gtest.h>

#include "engine/rerun_file.h"
#include "tests/support/temp_folder.h"

namespace vel::engine {
namespace {

TEST(ReRunFileTest, ReadsBlocksRowsAndTheProgramsOwnValues) {
  std::string error;
  const std::vector<ReRun> runs = ParseReRuns(
      "* generated\r\n.RERUN  first run \r\nR1 4k7 R \r\nV1 2.5Meg DCVALUE DC\r\n.rrend\r\n"
      "\r\n.rerun second\r\n.lib C:/models/corner lib.lib\r\n.TEMP 85 \r\n.rrend\r\n",
      &error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].name, "first run");
  ASSERT_EQ(runs[0].rows.size(), 2u);
  EXPECT_DOUBLE_EQ(runs[0].rows[0].value, 4.7e3);
  EXPECT_DOUBLE_EQ(runs[0].rows[1].value, 2.5e6);
  EXPECT_EQ(runs[1].rows[0].text, "C:/models/corner lib.lib");
  // "M" is mega in the program's own files.
  EXPECT_DOUBLE_EQ(ParseReRuns(".rerun m\nR1 1M R\n.rrend\n", &error)[0].rows[0].value, 1e6);
  ParseReRuns("R1 1k R\n.rerun late\n.rrend\n", &error);
  EXPECT_NE(error, "");  // a row before any .rerun line
}

TEST(ReRunFileTest, EachRowBecomesAChangeOrANote) {
  struct Case {
    const char* why;
    ReRunRow row;
    std::vector<std::string> commands;
    size_t notes;
  };
  const std::vector<Case> cases = {
      {"an element value", {"R1", 4700, "R", ""}, {"alter r1 = 4700"}, 0},
      {"a source's DC value", {"V1", 5, "DCVALUE", "DC"}, {"alter v1 dc = 5"}, 0},
      {"a source's AC value", {"I2", 0.5, "ACVALUE", "AC"}, {"alter i2 acmag = 0.5"}, 0},
      {"a model parameter waits for the deck's models", {"Q1", 120, "BF", "Q1QN2222"}, {}, 0},
      {"a source's parameter with its letter in front", {"V1", 5, "VDCVALUE", "DC"}, {"alter v1 dc = 5"}, 0},
      {"a waveform parameter goes into the card", {"V1", 2, "AMPLITUDE", "SINE"}, {}, 0},
      {"an unknown source parameter", {"V1", 2, "GAIN", "SINE"}, {}, 1},
      {"a name that is not SPICE", {"R1;shell", 1, "R", ""}, {}, 1},
  };
  for (const Case& c : cases) {
    const ReRunPlan plan = PlanReRun({"x", {c.row}});
    EXPECT_EQ(plan.commands, c.commands) << c.why;
    EXPECT_EQ(plan.notes.size(), c.notes) << c.why;
  }
  const ReRunPlan plan = PlanReRun({"x", {{".TEMP", 85, "", ""}, {"SchParams", 3000, "rload", ""}}});
  EXPECT_TRUE(plan.has_temperature);
  EXPECT_EQ(plan.temperature, 85);
  EXPECT_EQ(plan.parameter_cards, std::vector<std::string>{".param rload=3000"});
  EXPECT_EQ(ReRunRawPath("/p/amp.out", 3), "/p/amp3.out");
}

TEST(ReRunFileTest, WaveformArgumentsChangeInTheSourceCard) {
  const ReRunPlan plan = PlanReRun({"x", {{"V1", 2, "AMPLITUDE", "SINE"}, {"I3", 1e-6, "TR", "PULSE"}}});
  ASSERT_EQ(plan.waveforms.size(), 2u);
  std::vector<std::string> notes;
  const std::vector<std::string> lines = ApplyWaveformChanges(
      {"t", "V1 in 0 DC 0 AC 1 SIN(0 1 1k)", "I3 0 b PULSE (0, 1m, 0)", "R1 in 0 1k", ".end"}, plan.waveforms,
      &notes);
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(lines[1], "V1 in 0 DC 0 AC 1 SIN(0 2 1k)");
  EXPECT_EQ(lines[2], "I3 0 b PULSE (0 1m 0 1e-06)");
  ApplyWaveformChanges({"t", "V9 a 0 DC 1", ".end"}, {{"v9", "sin", 1, 2}}, &notes);
  EXPECT_EQ(notes.size(), 1u);
}

// A shape written as plain words, as the front end's netlist writes it:
// the numbers after the keyword are its arguments, the distortion words
// after them are not.
TEST(ReRunFileTest, WaveformChangesReachShapesWrittenWithoutParentheses) {
  const struct {
    WaveformChange change;
    std::string line;
    std::string changed;
  } cases[] = {
      {{"ipswc", "pulse", 1, 1.05e-3},
       "IPSWC 0 r3 DC 0 PULSE 0 0.001 0 1e-09 1e-09 1 2 DISTOF1 0 DISTOF2 0",
       "IPSWC 0 r3 DC 0 PULSE 0 0.00105 0 1e-09 1e-09 1 2 DISTOF1 0 DISTOF2 0"},
      {{"v2", "sin", 1, 3}, "V2 a 0 DC 0 SIN 0 2 1000 0 0 DISTOF1 0 DISTOF2 0",
       "V2 a 0 DC 0 SIN 0 3 1000 0 0 DISTOF1 0 DISTOF2 0"},
      {{"v3", "exp", 3, 2e-6}, "V3 a 0 DC 1 EXP 0 4", "V3 a 0 DC 1 EXP 0 4 0 2e-06"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> notes;
    const std::vector<std::string> lines = ApplyWaveformChanges({"t", c.line, ".end"}, {c.change}, &notes);
    EXPECT_TRUE(notes.empty()) << c.line;
    EXPECT_EQ(lines[1], c.changed);
  }
  std::vector<std::string> notes;
  ApplyWaveformChanges({"t", "I4 a 0 DC 1 PULSE DISTOF1 0", ".end"}, {{"i4", "pulse", 1, 2}}, &notes);
  EXPECT_EQ(notes.size(), 1u) << "a keyword with no numbers after it is no shape";
}

TEST(ReRunFileTest, LineEndsCaseCommentsAndLongLines) {
  // The same two blocks with CR, LF and CR LF line ends, keywords in any
  // case, '*' lines and blank lines between, and a row of 1,000 characters.
  const std::string long_name(990, 'a');
  for (const char* end : {"\r", "\n", "\r\n"}) {
    const std::string e = end;
    std::string error;
    const std::vector<ReRun> runs = ParseReRuns(
        "*" + std::string(1000, '*') + e + "  .ReRun one" + e + "*R9 1 R" + e + "  R1 2.2k R  " + e + ".RrEnD" + e +
            e + "   " + e + ".rerun " + long_name + e + "SchParams 1Meg " + long_name.substr(0, 900) + e +
            ".rrend trailing words" + e,
        &error);
    EXPECT_EQ(error, "") << "line end " << int(e.back());
    ASSERT_EQ(runs.size(), 2u) << "line end " << int(e.back());
    EXPECT_EQ(runs[0].name, "one");
    ASSERT_EQ(runs[0].rows.size(), 1u);
    EXPECT_DOUBLE_EQ(runs[0].rows[0].value, 2200);
    EXPECT_EQ(runs[1].name, long_name);
    ASSERT_EQ(runs[1].rows.size(), 1u);
    EXPECT_DOUBLE_EQ(runs[1].rows[0].value, 1e6);
    EXPECT_EQ(runs[1].rows[0].parameter, long_name.substr(0, 900));
  }
}

TEST(ReRunFileTest, ModelRowsNameTheModelWithOrWithoutTheDesignator) {
  const ReRunPlan plan = PlanReRun({"x",
                                    {{"q1", 105, "bf", "q1QMOD_XN"},
                                     {"m", 0.8, "VTO", "MN1U_XN"},
                                     {"m", 3, "LEVEL", "MN1U_XN"},  // as the card: nothing to change
                                     {"Q2", 7, "BF", "Q2MISSING"}}});
  ASSERT_EQ(plan.model_changes.size(), 4u);
  const std::vector<std::string> deck = {"t", ".model QMOD_XN NPN(BF=100)", ".MODEL MN1U_XN NMOS(VTO=1",
                                         "+ LEVEL = 3)", ".model n1u_xn nmos", ".end"};
  std::vector<std::string> commands, notes;
  EXPECT_FALSE(ResolveModelChanges(plan.model_changes, deck, &commands, &notes));
  // The whole text wins when the deck has it: "m ... MN1U_XN" is not model "n1u_xn".
  EXPECT_EQ(commands, (std::vector<std::string>{"altermod qmod_xn bf = 105", "altermod mn1u_xn vto = 0.8"}));
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("q2missing"), std::string::npos);
  // Another level cannot be set on a loaded model.
  const ReRunPlan other = PlanReRun({"x", {{"m", 1, "LEVEL", "MN1U_XN"}}});
  commands.clear();
  notes.clear();
  EXPECT_FALSE(ResolveModelChanges(other.model_changes, deck, &commands, &notes));
  EXPECT_TRUE(commands.empty());
  EXPECT_EQ(notes.size(), 1u);
}

// A diode with its own BV runs on a private copy of its model: a model row
// alters the copy, and the model itself only while an element names it.
TEST(ReRunFileTest, ModelRowsReachTheDiodesPrivateBreakdownCopies) {
  const ReRunPlan plan = PlanReRun({"x", {{"d1", 2e-14, "is", "d1DMOD"}}});
  const std::vector<BreakdownCopy> copies = {{"dmod_d1_bv", "dmod", "50"}, {"dother_d2_bv", "dother", "9"}};
  struct Case {
    const char* why;
    std::vector<std::string> deck;
    std::vector<std::string> commands;
  };
  const std::vector<Case> cases = {
      {"only the copy is used",
       {"t", "d1 a 0 dmod_d1_bv", ".model dmod d(is=1e-14)", ".model dmod_d1_bv d(is=1e-14 bv=50)", ".end"},
       {"altermod dmod_d1_bv is = 2e-14"}},
      {"another diode still names the model",
       {"t", "d1 a 0 dmod_d1_bv", "d3 b 0 dmod", ".model dmod d(is=1e-14)", ".model dmod_d1_bv d(is=1e-14 bv=50)",
        ".end"},
       {"altermod dmod_d1_bv is = 2e-14", "altermod dmod is = 2e-14"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> commands, notes;
    EXPECT_TRUE(ResolveModelChanges(plan.model_changes, c.deck, &commands, &notes, copies)) << c.why;
    EXPECT_EQ(commands, c.commands) << c.why;
  }
}

// A folder named as the re-run file is refused, not read as an empty run list.
TEST(ReRunFileTest, AFolderIsNoReRunFile) {
  vel::testing::TempFolder folder;
  std::vector<ReRun> runs;
  std::string error;
  EXPECT_FALSE(ReadReRunFile(folder.Path().string(), &runs, &error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

}  // namespace
}  // namespace vel::engine
