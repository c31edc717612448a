#include "simulation/records/corner_runs.h"

#include <cmath>
#include <stdexcept>

#include "foundation/ascii_text.h"
#include "simulation/records/rerun_data_set.h"
#include "simulation/records/sweep_data.h"

namespace vel {
namespace {

void Require(bool condition, const char* what) {
  if (!condition) throw std::invalid_argument(what);
}

bool CornerSelected(const TCWorstCaseData& group, int corner) {
  return size_t(corner) < group.Values.size() && group.Values[size_t(corner)] != 0;
}

// The order the groups' suffixes are settled in and their names are
// written: the R/C group after the sub-circuit group.
constexpr size_t kNamedGroupOrder[] = {0, 1, 2, 3, 5, 6, 7, 4, 8};

}  // namespace

int ChosenCornerOf(const TCWorstCaseData& group) {
  // Nominal first: a run that is not a corner list (Monte Carlo, a sweep)
  // centres on the nominal design whenever the user left nominal on.
  if (group.Nominal != 0) return 1;
  if (group.Strong != 0) return 0;
  if (group.Weak != 0) return 2;
  return 1;
}

void SetCornerModelSuffixes(TCReRun& reRun) {
  Require(reRun.WorstCase.size() >= TCReRun::kPageGroupCount, "fewer worst-case groups than the page shows");
  Require(reRun.Texts.size() > kGroupCornerSlots[TCReRun::kTemperatureGroup], "too few corner texts");
  reRun.UpdateCornerValues();
  for (size_t slot = 0; slot <= 8; ++slot) reRun.Texts[slot] = kCornerSuffixes[1];
  for (size_t group : kNamedGroupOrder) {
    const TCWorstCaseData& data = reRun.WorstCase[group];
    if (CornerSelected(data, 0) || CornerSelected(data, 1) || CornerSelected(data, 2))
      reRun.Texts[kGroupCornerSlots[group]] = kCornerSuffixes[ChosenCornerOf(data)];
  }
}

std::vector<TCWorstCaseCorner> EnumerateWorstCaseCorners(TCReRun& reRun) {
  std::vector<TCWorstCaseCorner> runs;
  const int count = reRun.CountCornerRuns();
  if (count <= 0) return runs;
  reRun.UpdateCornerValues();
  runs.reserve(size_t(count));
  // The corners of groups 0 to 8, advanced like an odometer whose last
  // wheel (the temperature group) turns fastest.
  std::vector<std::vector<int>> corners(TCReRun::kPageGroupCount);
  for (size_t group = 0; group < TCReRun::kPageGroupCount; ++group) {
    for (int corner = 0; corner < 3; ++corner)
      if (CornerSelected(reRun.WorstCase[group], corner)) corners[group].push_back(corner);
    if (corners[group].empty()) return runs;
  }
  std::vector<size_t> at(TCReRun::kPageGroupCount, 0);
  while (runs.size() < size_t(count)) {
    const auto corner = [&](size_t group) { return corners[group][at[group]]; };
    TCWorstCaseCorner run;
    for (size_t group : kNamedGroupOrder) {
      if (group != kNamedGroupOrder[0]) run.Name += ':';
      run.Name += kCornerLetters[corner(group)] + reRun.WorstCase[group].Prefix;
    }
    run.Texts.assign(kCornerTextCount, std::string());
    for (size_t group = 0; group < TCReRun::kTemperatureGroup; ++group)
      run.Texts[kGroupCornerSlots[group]] = kCornerSuffixes[corner(group)];
    // The field-effect groups also name their junction and MESFET models.
    run.Texts[11] = run.Texts[15] = kCornerSuffixes[corner(2)];
    run.Texts[12] = run.Texts[16] = kCornerSuffixes[corner(3)];
    run.Texts[kGroupCornerSlots[TCReRun::kTemperatureGroup]] = kCornerLetters[corner(TCReRun::kTemperatureGroup)];
    runs.push_back(std::move(run));
    for (size_t group = TCReRun::kPageGroupCount; group-- > 0;) {
      if (++at[group] < corners[group].size()) break;
      at[group] = 0;
    }
  }
  return runs;
}

std::string CornerGroupTypeOf(std::string_view deviceType) {
  struct Row {
    const char* type;
    const char* group;
  };
  static constexpr Row kRows[] = {
      {"R", "RLC"},    {"L", "RLC"},    {"C", "RLC"},    {"URC", "RLC"},  {"D", "NPN"},
      {"NPN", "NPN"},  {"PNP", "PNP"},  {"NJF", "NMOS"}, {"NMOS", "NMOS"}, {"NMF", "NMOS"},
      {"PJF", "PMOS"}, {"PMOS", "PMOS"}, {"PMF", "PMOS"},
  };
  const std::string type = ToUpperAscii(deviceType);
  for (const Row& row : kRows)
    if (type == row.type) return row.group;
  return {};
}

std::string CornerSuffixOfDeviceType(const TCReRun& reRun, std::string_view deviceType) {
  if (reRun.WorstCase.size() <= TCReRun::kPageGroupCount) return kCornerSuffixes[1];
  const std::string groupType = CornerGroupTypeOf(deviceType);
  if (groupType.empty()) return kCornerSuffixes[1];
  for (size_t group = 0; group < TCReRun::kPageGroupCount; ++group)
    if (reRun.WorstCase[group].ModelType == groupType) return kCornerSuffixes[ChosenCornerOf(reRun.WorstCase[group])];
  return kCornerSuffixes[1];
}

TCMonteCarloCount CheckMonteCarloCount(double storedRuns) {
  using V = TCMonteCarloCountVerdict;
  // A comparison with NaN is false: the test is written so that NaN fails.
  if (!(storedRuns >= 1.0)) return {V::kTooFew, 0};
  // The trials and the nominal run fit one list.
  if (storedRuns >= double(TCReRunDataSet::kMaxRuns)) return {V::kTooMany, 0};
  const int trials = int(std::trunc(storedRuns));
  return {trials > TCSweepData::kConfirmationThreshold ? V::kAsk : V::kRun, trials};
}

}  // namespace vel
