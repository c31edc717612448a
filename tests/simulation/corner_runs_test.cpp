// Worst-case corners and Monte Carlo counts read from the re-run record:
// the suffixes each group puts into the corner texts, the order and names
// of the corner combinations, the suffix of a part's device type and the
// trial counts a stored setting gives.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

#include "simulation/records/corner_runs.h"

namespace vel {
namespace {

// Nominal wins over strong and strong over weak, whichever corners a group has selected: group 1
// with all three gives "_XN", group 0 with strong and weak gives "_XS". In the expected table
// group 5 shows up in slot 1 as "_XW", group 0 in slot 9 and group 8 in slot 36.
TEST(CornerSuffixesTest, EachGroupPutsItsFirstSelectedCornerIntoItsSlot) {
  TCReRun reRun;
  // Both slots start with marker texts, so a slot that was written can be told from one left
  // alone: 14 keeps its marker because group 3 has no corner, while 36 loses its own to "_XS".
  reRun.Texts[14] = "kept";
  reRun.Texts[36] = "T?";
  reRun.WorstCase[0].SetStrongAndWeak();  // NPN: strong comes first
  reRun.WorstCase[1].SetAllCorners();     // PNP: nominal comes before strong
  reRun.WorstCase[5].SetWeakOnly();       // Res/Cap/Ind
  reRun.WorstCase[4].ClearCorners();      // R/C-QWC: no corner keeps "_XN"
  reRun.WorstCase[3].ClearCorners();      // PMOS: its slot stays as it was
  reRun.WorstCase[8].SetStrongOnly();     // temperature, slot 36
  SetCornerModelSuffixes(reRun);
  // The zero in the middle is the nominal corner, which SetStrongAndWeak leaves out.
  EXPECT_EQ(reRun.WorstCase[0].Values, (std::vector<uint8_t>{1, 0, 1})) << "values follow the flags";
  const struct {
    size_t slot;
    const char* text;
  } expected[] = {{0, "_XN"}, {1, "_XW"},  {2, "_XN"}, {3, "_XN"},  {4, "_XN"},  {5, "_XN"},
                  {6, "_XN"}, {7, "_XN"},  {8, "_XN"}, {9, "_XS"},  {10, "_XN"}, {13, "_XN"},
                  {14, "kept"}, {36, "_XS"}};
  for (const auto& e : expected) EXPECT_EQ(reRun.Texts[e.slot], e.text) << "slot " << e.slot;
}

TEST(CornerSuffixesTest, TooFewGroupsOrTextsAreRefused) {
  TCReRun fewGroups;
  // Eight groups end at index 7, one short of the temperature group at index 8.
  fewGroups.WorstCase.resize(8);
  EXPECT_THROW(SetCornerModelSuffixes(fewGroups), std::invalid_argument);
  TCReRun fewTexts;
  // With 36 texts the last index is 35, so slot 36 for the temperature does not exist.
  fewTexts.Texts.resize(36);
  EXPECT_THROW(SetCornerModelSuffixes(fewTexts), std::invalid_argument);
}

// Keeps the order of the runs, so comparing its result checks the sequence as well as the names.
std::vector<std::string> NamesOf(const std::vector<TCWorstCaseCorner>& runs) {
  std::vector<std::string> names;
  for (const TCWorstCaseCorner& run : runs) names.push_back(run.Name);
  return names;
}

// A new record has just the nominal corner selected in each group, so the product of the choices
// is one run. Its name joins one letter and tag per group with colons.
TEST(WorstCaseCornersTest, AllNominalIsOneRun) {
  TCReRun reRun;
  const auto runs = EnumerateWorstCaseCorners(reRun);
  ASSERT_EQ(NamesOf(runs), (std::vector<std::string>{"NN:NP:NnM:NpM:NRLC:NG:NX:NQRC:NT"}));
  ASSERT_EQ(runs[0].Texts.size(), kCornerTextCount);
  for (size_t slot : {1, 2, 3, 8, 9, 10, 11, 12, 13, 14, 15, 16}) EXPECT_EQ(runs[0].Texts[slot], "_XN") << slot;
  // This differs from SetCornerModelSuffixes, which puts a suffix such as "_XS" into the same
  // slot. Code reading slot 36 has to know which of the two filled it.
  EXPECT_EQ(runs[0].Texts[36], "N") << "the temperature slot holds the letter";
  EXPECT_EQ(runs[0].Texts[0], "") << "no group sets slot 0";
}

// Two groups with two corners give 2 x 2 = 4 runs. Group 0 holds its letter while group 5 goes
// through strong and weak, so the first two names start with SN and the last two with WN.
TEST(WorstCaseCornersTest, GroupZeroIsOutermostAndGroupFourIsNamedAfterSeven) {
  TCReRun reRun;
  reRun.WorstCase[0].SetStrongAndWeak();
  reRun.WorstCase[5].SetStrongAndWeak();
  EXPECT_EQ(NamesOf(EnumerateWorstCaseCorners(reRun)),
            (std::vector<std::string>{"SN:NP:NnM:NpM:SRLC:NG:NX:NQRC:NT", "SN:NP:NnM:NpM:WRLC:NG:NX:NQRC:NT",
                                      "WN:NP:NnM:NpM:SRLC:NG:NX:NQRC:NT", "WN:NP:NnM:NpM:WRLC:NG:NX:NQRC:NT"}));
  // The name parts follow the groups in the order 0, 1, 2, 3, 5, 6, 7, 4, 8. Weak on group 4
  // therefore appears as WQRC behind the SX of group 7, not in fifth place.
  TCReRun qwc;
  qwc.WorstCase[4].SetWeakOnly();
  qwc.WorstCase[7].SetStrongOnly();
  EXPECT_EQ(NamesOf(EnumerateWorstCaseCorners(qwc)),
            (std::vector<std::string>{"NN:NP:NnM:NpM:NRLC:NG:SX:WQRC:NT"}));
}

// Passives, sources and temperature on strong and weak: eight runs, the
// temperature turning fastest, each with its own corner texts.
TEST(WorstCaseCornersTest, EightCornersOfPassivesSourcesAndTemperature) {
  TCReRun reRun;
  for (size_t group : {5, 6, 8}) reRun.WorstCase[group].SetStrongAndWeak();
  const auto runs = EnumerateWorstCaseCorners(reRun);
  ASSERT_EQ(runs.size(), 8u);
  const char* letters = "SW";
  // The index works out as 4r + 2g + t. Run 5 has r = 1, g = 0 and t = 1, which is weak passives,
  // strong sources and weak temperature: WRLC, SG and WT.
  size_t i = 0;
  for (int r = 0; r < 2; ++r)
    for (int g = 0; g < 2; ++g)
      for (int t = 0; t < 2; ++t, ++i) {
        const std::string name = std::string("NN:NP:NnM:NpM:") + letters[r] + "RLC:" + letters[g] + "G:NX:NQRC:" +
                                 letters[t] + "T";
        EXPECT_EQ(runs[i].Name, name) << i;
        EXPECT_EQ(runs[i].Texts[1], r == 0 ? "_XS" : "_XW") << i;
        EXPECT_EQ(runs[i].Texts[2], g == 0 ? "_XS" : "_XW") << i;
        EXPECT_EQ(runs[i].Texts[36], std::string(1, letters[t])) << i;
        // Slot 13 belongs to group 2, which stays nominal here, so its text must not change from
        // run to run.
        EXPECT_EQ(runs[i].Texts[13], "_XN") << i;
      }
}

// Group 2 fills slots 11, 13 and 15, group 3 fills 12, 14 and 16. The groups get opposite corners
// so that a slot wired to the wrong one shows up, and with one corner each there is still a single
// run.
TEST(WorstCaseCornersTest, FieldEffectGroupsAlsoSetTheirJunctionSlots) {
  TCReRun reRun;
  reRun.WorstCase[2].SetStrongOnly();
  reRun.WorstCase[3].SetWeakOnly();
  const auto runs = EnumerateWorstCaseCorners(reRun);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].Name, "NN:NP:SnM:WpM:NRLC:NG:NX:NQRC:NT");
  for (size_t slot : {11, 13, 15}) EXPECT_EQ(runs[0].Texts[slot], "_XS") << slot;
  for (size_t slot : {12, 14, 16}) EXPECT_EQ(runs[0].Texts[slot], "_XW") << slot;
}

// The number of runs is the product of the corners per group, so a single group with none brings
// it to zero. An empty group list also gives no runs, yet a list of eight throws: emptiness has to
// be tested before the check for too few groups.
TEST(WorstCaseCornersTest, AGroupWithoutCornersOrNoGroupsGiveNoRuns) {
  TCReRun none;
  none.WorstCase[6].ClearCorners();
  EXPECT_TRUE(EnumerateWorstCaseCorners(none).empty());
  TCReRun empty;
  empty.WorstCase.clear();
  EXPECT_TRUE(EnumerateWorstCaseCorners(empty).empty());
  TCReRun few;
  few.WorstCase.resize(8);
  EXPECT_THROW(EnumerateWorstCaseCorners(few), std::invalid_argument);
}

// Nine groups with two corners each give 2^9 = 512 runs. The set drops duplicates, so 512 names in
// it prove that no combination comes twice. Strong precedes weak in each group, which puts the
// all-strong run first and the all-weak run last.
TEST(WorstCaseCornersTest, EveryGroupOnTwoCornersGives512DistinctRuns) {
  TCReRun reRun;
  reRun.SelectMaxMinCorners();
  for (size_t group = 0; group < TCReRun::kPageGroupCount; ++group) reRun.WorstCase[group].SetStrongAndWeak();
  const auto runs = EnumerateWorstCaseCorners(reRun);
  ASSERT_EQ(runs.size(), 512u);
  std::set<std::string> names;
  for (const auto& run : runs) names.insert(run.Name);
  EXPECT_EQ(names.size(), 512u);
  EXPECT_EQ(runs.front().Name, "SN:SP:SnM:SpM:SRLC:SG:SX:SQRC:ST");
  EXPECT_EQ(runs.back().Name, "WN:WP:WnM:WpM:WRLC:WG:WX:WQRC:WT");
}

// The choice within a group is again nominal, then strong, then weak. Several types share one
// group, such as the diode with NPN or njf with NMOS, and lower-case types are matched too. A type
// that belongs to no group, like SW or the empty text, falls back to "_XN".
TEST(CornerSuffixOfDeviceTypeTest, TheFirstGroupOfTheTypeDecides) {
  TCReRun reRun;
  reRun.WorstCase[0].SetStrongAndWeak();  // NPN and diodes: no nominal, strong first
  reRun.WorstCase[1].SetWeakOnly();       // PNP
  reRun.WorstCase[2].SetAllCorners();     // NMOS: nominal wins
  reRun.WorstCase[3].ClearCorners();      // PMOS: none set
  reRun.WorstCase[5].SetWeakOnly();       // RLC
  const struct {
    const char* type;
    const char* suffix;
  } cases[] = {
      {"NPN", "_XS"},  {"d", "_XS"},    {"PNP", "_XW"}, {"NMOS", "_XN"}, {"njf", "_XN"}, {"NMF", "_XN"},
      {"PMOS", "_XN"}, {"PJF", "_XN"},  {"R", "_XW"},   {"C", "_XW"},    {"L", "_XW"},   {"URC", "_XW"},
      {"SW", "_XN"},   {"", "_XN"},
  };
  for (const auto& c : cases) EXPECT_EQ(CornerSuffixOfDeviceType(reRun, c.type), c.suffix) << c.type;
  // The copy still has strong and weak on the NPN group, which gave "_XS" above, so the shorter
  // list alone causes the fallback. This lookup answers "_XN" where the corner functions throw.
  TCReRun nine = reRun;
  nine.WorstCase.resize(9);
  EXPECT_EQ(CornerSuffixOfDeviceType(nine, "NPN"), "_XN") << "nine groups or fewer";
  TCReRun noGroup = reRun;
  // The group is found by its ModelType and not by its index: PNP gave "_XW" until this text
  // changed.
  noGroup.WorstCase[1].ModelType = "other";
  EXPECT_EQ(CornerSuffixOfDeviceType(noGroup, "PNP"), "_XN") << "no group of the type";
}

// The limits apply to the truncated count: 0.99 becomes 0 and is too few, 10000.9 becomes 10000
// and still runs, 10001 asks, and 1000000 is too many. Refused values report zero trials.
// Converting NaN, infinity or 1e300 to int is undefined in C++, so the range has to be settled on
// the double before the conversion.
TEST(MonteCarloCountTest, TheStoredCountTruncatesAndIsBounded) {
  using V = TCMonteCarloCountVerdict;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double stored;
    V verdict;
    int trials;
  } cases[] = {
      {8.9, V::kRun, 8},          {1.0, V::kRun, 1},           {0.99, V::kTooFew, 0},
      {0.0, V::kTooFew, 0},       {-3.0, V::kTooFew, 0},       {nan, V::kTooFew, 0},
      {-inf, V::kTooFew, 0},      {10000.9, V::kRun, 10000},   {10001.0, V::kAsk, 10001},
      {999999.5, V::kAsk, 999999},   {1000000.0, V::kTooMany, 0}, {1e300, V::kTooMany, 0},
      {inf, V::kTooMany, 0},
  };
  for (const auto& c : cases) {
    const TCMonteCarloCount count = CheckMonteCarloCount(c.stored);
    EXPECT_EQ(count.Verdict, c.verdict) << c.stored;
    EXPECT_EQ(count.Trials, c.trials) << c.stored;
  }
}

}  // namespace
}  // namespace vel
