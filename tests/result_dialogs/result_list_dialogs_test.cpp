// The pole-zero and sensitivity dialogs on what the engine computes for
// circuits whose results are known in closed form.

#include "waveforms/result_list_dialogs.h"

#include <cmath>
#include <map>
#include <memory>

#include "foundation/spice_value.h"
#include "tests/result_dialogs/engine_runs_fixture.h"
#include "tests/support/scripted_ui_services.h"

namespace vel::testing {
namespace {

// Series RLC from a voltage source, output across the capacitor.
const char* kRlcDeck = R"(* series rlc
V1 in 0 DC 0 AC 1
R1 in a 100
L1 a out 10m
C1 out 0 1u
.pz in 0 out 0 vol pol
.end
)";

// 10 V over 1 k (R1, top) and 3 k (R2, bottom).
const char* kDividerDeck = R"(* divider
V1 in 0 DC 10
R1 in out 1k
R2 out 0 3k
.sens v(out)
.end
)";

// The dialog run through the scripted services: the lists it showed.
struct ShownLists {
  std::vector<std::string> runs;
  std::vector<std::string> data;
  int runSelection = -1;
};

ShownLists ShowDialog(TCResultListDialog& dialog, TCWaveformDataRuns& runs, int pickRun = -1) {
  ScriptedUiServices ui;
  ShownLists shown;
  ui.QueueSheet([&](TCPropertySheet& sheet) {
    InMemorySheetRun run(sheet);
    if (!run.Open()) return kIdCancel;
    InMemoryControls& controls = run.ActiveControls();
    if (pickRun >= 0) {
      controls.SetListSelection(TCResultListDialog::kRunList, pickRun);
      sheet.Command(TCResultListDialog::kRunList);
    }
    for (const auto& row : controls.ListRows(TCResultListDialog::kRunList)) shown.runs.push_back(row.at(0));
    for (const auto& row : controls.ListRows(TCResultListDialog::kDataList)) shown.data.push_back(row.at(0));
    shown.runSelection = controls.GetListSelection(TCResultListDialog::kRunList);
    sheet.PressOk();
    return kIdOk;
  });
  ShowResultListDialog(dialog, &runs);
  EXPECT_EQ(ui.sheetCaptions.size(), 1u);
  return shown;
}

class ResultListDialogsTest : public EngineRunsTest {};

TEST_F(ResultListDialogsTest, SeriesRlcPolesAreTheTextbookPair) {
  ASSERT_TRUE(RunDeck(kRlcDeck));
  const double r = 100, l = 10e-3, c = 1e-6;
  const double alpha = r / (2 * l);
  const double wd = std::sqrt(1 / (l * c) - alpha * alpha);
  const std::string re = FormatSpiceValue(-alpha);
  const std::string im = FormatSpiceValue(wd);
  EXPECT_EQ(re, "-5K");
  EXPECT_EQ(im, "8.66025K");

  TCPoleZeroDialog dialog;
  const ShownLists shown = ShowDialog(dialog, runs);
  ASSERT_EQ(shown.runs.size(), 1u);
  EXPECT_EQ(shown.runSelection, 0);
  ASSERT_EQ(shown.data.size(), 2u);
  const auto endsWith = [](const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
  };
  EXPECT_TRUE(endsWith(shown.data[0], ":    " + re + " + i" + im) || endsWith(shown.data[1], ":    " + re + " + i" + im))
      << shown.data[0] << " | " << shown.data[1];
  EXPECT_TRUE(endsWith(shown.data[0], ":    " + re + " - i" + im) || endsWith(shown.data[1], ":    " + re + " - i" + im))
      << shown.data[0] << " | " << shown.data[1];
}

TEST_F(ResultListDialogsTest, DividerSensitivitiesAreThePartialDerivatives) {
  ASSERT_TRUE(RunDeck(kDividerDeck));
  // v = V R2 / (R1 + R2): dv/dR2 = V R1 / (R1 + R2)^2, dv/dR1 = -V R2 /
  // (R1 + R2)^2, dv/dV = R2 / (R1 + R2).
  const double v = 10, r1 = 1e3, r2 = 3e3, sum = r1 + r2;
  const std::map<std::string, double> expected = {
      {"r2", v * r1 / (sum * sum)}, {"r1", -v * r2 / (sum * sum)}, {"v1", r2 / sum}};
  TCSensitivityDialog dialog;
  const ShownLists shown = ShowDialog(dialog, runs);
  ASSERT_EQ(shown.runs.size(), 1u);
  // Each line is "name:      value", named as the netlist names the part.
  // ngspice differentiates by perturbing each variable by a millionth, so
  // its values agree with the derivatives to a few parts per million: R2's
  // 624.99937u shows as "624.999u" in six digits.
  std::map<std::string, std::string> shownValues;
  for (const std::string& line : shown.data) {
    const size_t colon = line.find(":      ");
    ASSERT_NE(colon, std::string::npos) << line;
    shownValues[line.substr(0, colon)] = line.substr(colon + 7);
  }
  for (const auto& [name, derivative] : expected) {
    const auto found = shownValues.find(name);
    ASSERT_NE(found, shownValues.end()) << name << " in " << ::testing::PrintToString(shown.data);
    double value = 0;
    ASSERT_TRUE(ParseValueFromWindow(found->second, value)) << found->second;
    EXPECT_NEAR(value, derivative, 1e-5 * std::fabs(derivative)) << name;
  }
  EXPECT_EQ(shownValues["r1"], FormatSpiceValue(expected.at("r1")));
  EXPECT_EQ(shownValues["v1"], FormatSpiceValue(expected.at("v1")));
}

TEST(ResultListLines, RecordsBuiltByHandFollowTheLineRules) {
  TCWaveformDataRuns runs;
  runs.Runs.push_back(std::make_unique<TCOutputWaveformData>());
  runs.Runs.push_back(std::make_unique<TCOutputWaveformData>());
  runs.Runs[0]->RunName = "Run 1";
  runs.Runs[1]->RunName = "Run 2";
  for (auto& run : runs.Runs) run->Records.resize(16);
  auto signal = [](std::string name, std::vector<double> a, std::vector<double> b) {
    TCSignal s;
    s.Name = std::move(name);
    s.Values.values = std::move(a);
    s.Values2.values = std::move(b);
    return s;
  };
  runs.Runs[0]->Records[9].Signals = {signal("pole(1)", {-2, 7}, {0, 1}), signal("zero(1)", {1}, {}),
                                      signal("pole(2)", {3}, {4})};
  runs.Runs[1]->Records[9].Signals = {signal("pole(1)", {-1}, {-3})};
  runs.Runs[0]->Records[8].Signals = {signal("r1", {2e-3}, {}), signal("r2", {1}, {5}), signal("c1", {}, {}),
                                      signal("c2", {1}, {})};
  // Imaginary part 0 reads " + i0"; a signal without its second value ends
  // the list.
  EXPECT_EQ(PoleZeroLines(runs, 0), (std::vector<std::string>{"pole(1):    -2 + i0"}));
  EXPECT_EQ(PoleZeroLines(runs, 1), (std::vector<std::string>{"pole(1):    -1 - i3"}));
  EXPECT_EQ(SensitivityLines(runs, 0), (std::vector<std::string>{"r1:      2m", "r2:      1      5"}));
  EXPECT_TRUE(SensitivityLines(runs, 1).empty());
  EXPECT_TRUE(PoleZeroLines(runs, 5).empty());

  // Choosing the second run replaces the values and keeps that choice.
  TCPoleZeroDialog dialog;
  const ShownLists shown = ShowDialog(dialog, runs, 1);
  EXPECT_EQ(shown.runs, (std::vector<std::string>{"Run 1", "Run 2"}));
  EXPECT_EQ(shown.runSelection, 1);
  EXPECT_EQ(shown.data, (std::vector<std::string>{"pole(1):    -1 - i3"}));

  // A listing cut short at a missing run selects no run and shows the
  // first run's values.
  runs.Runs.push_back(nullptr);
  runs.Runs.push_back(std::make_unique<TCOutputWaveformData>());
  runs.Runs[3]->RunName = "Run 4";
  runs.Runs[3]->Records.resize(16);
  TCPoleZeroDialog cut;
  const ShownLists cutShort = ShowDialog(cut, runs, 1);
  EXPECT_EQ(cutShort.runs, (std::vector<std::string>{"Run 1", "Run 2"}));
  EXPECT_EQ(cutShort.runSelection, -1);
  EXPECT_EQ(cutShort.data, (std::vector<std::string>{"pole(1):    -2 + i0"}));

  // No runs: both lists empty.
  TCWaveformDataRuns none;
  TCSensitivityDialog empty;
  const ShownLists nothing = ShowDialog(empty, none);
  EXPECT_TRUE(nothing.runs.empty());
  EXPECT_TRUE(nothing.data.empty());
}

TEST(ResultListLines, BothListsNeedTenPlotSlots) {
  struct Case {
    size_t slots;
    size_t sensitivityLines, poleZeroLines;
  };
  const Case cases[] = {{8, 0, 0}, {9, 0, 0}, {10, 1, 1}, {16, 1, 1}};
  for (const Case& c : cases) {
    TCWaveformDataRuns runs;
    runs.Runs.push_back(std::make_unique<TCOutputWaveformData>());
    TCOutputWaveformData& run = *runs.Runs[0];
    run.Records.resize(c.slots);
    TCSignal sensitivity, pole;
    sensitivity.Name = "r1";
    sensitivity.Values.values = {1e-3};
    pole.Name = "pole(1)";
    pole.Values.values = {-1};
    pole.Values2.values = {2};
    if (c.slots > 8) run.Records[8].Signals = {sensitivity};
    if (c.slots > 9) run.Records[9].Signals = {pole};
    EXPECT_EQ(SensitivityLines(runs, 0).size(), c.sensitivityLines) << c.slots << " slots";
    EXPECT_EQ(PoleZeroLines(runs, 0).size(), c.poleZeroLines) << c.slots << " slots";
  }
}

}  // namespace
}  // namespace vel::testing
