#pragma once
// The corners of a worst-case run list and the counts of a Monte Carlo one,
// read from the re-run record: the model-name suffix each device group
// puts into the corner texts, every corner combination with its run name
// and texts, the suffix of a part's model type, and how many Monte Carlo
// trials a stored setting asks for.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "simulation/records/rerun.h"

namespace vel {

// Corner 0 strong, 1 nominal, 2 weak.
inline constexpr const char* kCornerLetters[3] = {"S", "N", "W"};
inline constexpr const char* kCornerSuffixes[3] = {"_XS", "_XN", "_XW"};
// The corner-text slot of each of the page's nine groups; the temperature
// group's slot holds a corner letter when a run list sets it.
inline constexpr size_t kGroupCornerSlots[TCReRun::kPageGroupCount] = {9, 10, 13, 14, 8, 1, 2, 3, 36};
// Corner texts a run carries: slots 0 to 36.
inline constexpr size_t kCornerTextCount = 37;

// The one corner a run that is not a corner list takes for a group: the
// first selected of nominal, strong and weak; nominal when none is.
int ChosenCornerOf(const TCWorstCaseData& group);

// Refreshes every group's Values from its flags, sets texts 0 to 8 to
// "_XN", then gives each group with a corner selected the suffix of its
// chosen corner in its slot. Too few groups or texts raise
// std::invalid_argument.
void SetCornerModelSuffixes(TCReRun& reRun);

// One run of a worst-case list: its name and its corner texts (slots 0 to
// 36; slots no group sets are empty).
struct TCWorstCaseCorner {
  std::string Name;
  std::vector<std::string> Texts;
  bool operator==(const TCWorstCaseCorner&) const = default;
};

// Every combination of the selected corners, group 0 outermost and the
// temperature group innermost, each over strong, nominal and weak. The
// name lists groups 0, 1, 2, 3, 5, 6, 7, 4 and 8 as corner letter and
// prefix joined by ':'. The groups' Values are refreshed first. Empty when
// a group has no corner selected or there are no groups; fewer than nine
// groups raise std::invalid_argument.
std::vector<TCWorstCaseCorner> EnumerateWorstCaseCorners(TCReRun& reRun);

// The group type of a device type ("RLC", "NPN", "PNP", "NMOS", "PMOS"),
// without regard to case; empty for every other type.
std::string CornerGroupTypeOf(std::string_view deviceType);
// The model-name suffix a part of `deviceType` takes: the first page group
// of its group type decides by its chosen corner; "_XN" for any other
// type, for no such group, and for a record of nine groups or fewer.
std::string CornerSuffixOfDeviceType(const TCReRun& reRun, std::string_view deviceType);

// What a stored Monte Carlo trial count asks for: the trials are the
// stored count truncated; run 0, the nominal run, comes on top.
enum class TCMonteCarloCountVerdict {
  kRun,       // n trials
  kTooFew,    // below 1, or not a number: the run fails
  kAsk,       // above the run lists' confirmation threshold: asked first
  kTooMany,   // more runs (the nominal one too) than a run list holds
};
struct TCMonteCarloCount {
  TCMonteCarloCountVerdict Verdict = TCMonteCarloCountVerdict::kTooFew;
  int Trials = 0;
};
TCMonteCarloCount CheckMonteCarloCount(double storedRuns);

}  // namespace vel
