#pragma once
// ngspice's pole-zero and sensitivity analyses leave its memory unfit for
// another analysis in the same process (a DC and an AC `.SENS` in one deck
// corrupt its heap). Each such analysis of a deck with more than one
// analysis runs in an engine process of its own on a part deck (the deck
// without the other analysis cards); its plots join the raw output after
// the main deck's.
//
// The part mode's command line: kAnalysisPartFlag, the part file (below),
// the part's raw output, "ascii" or "binary". The engine's log is its
// descriptor 3.

#include <string>
#include <vector>

namespace vel::engine {

inline constexpr const char kAnalysisPartFlag[] = "--analysis-part";
inline constexpr int kPartLogDescriptor = 3;

struct AnalysisSplit {
  std::vector<std::string> main;  // the deck without the isolated analyses
  bool main_has_analysis = false;
  std::vector<std::vector<std::string>> parts;  // one deck per isolated analysis
  // Decks run in engines of their own before the main deck, their plots
  // ahead of its plots in the raw output.
  std::vector<std::vector<std::string>> leading;
};

// True for the card keyword (lower case) of an analysis ngspice runs.
bool IsAnalysisCard(const std::string& keyword);

// Splits the deck when it holds a pole-zero or sensitivity card beside any
// other analysis card; else `main` is the deck and there are no parts.
AnalysisSplit SplitIsolatedAnalyses(const std::vector<std::string>& lines);

// ngspice 39 hands an AC analysis to the data callbacks wrongly when its
// save list names a device quantity: it gives none of the analysis's
// points, and where a nonlinear device's quantity follows another
// device's it reads past the end of its vectors and ends the process. A
// run that takes its points through the callbacks therefore runs the AC
// analysis apart: beside other analyses, as a part of its own run ahead of
// them (streamed by ngspice, as the run unmarched has it and where it has
// it, first); when it is the deck's only analysis, on the deck without
// device quantities, which a complex plot keeps none of anyway
// (raw_plot_map.h). Lines continued with "+" go with their card.
void SeparateAcFromDeviceSaves(AnalysisSplit* split);

// The entries of the deck's save cards, in order.
std::vector<std::string> SaveEntries(const std::vector<std::string>& lines);
bool IsDeviceQuantity(const std::string& entry);
// True when the deck keeps every node and branch: no save card at all, or
// one naming "all". Told `.save none`, ngspice keeps no vector in memory
// but hands every one of them to the data callbacks, which only matches
// what such a deck writes.
bool SavesEveryVector(const std::vector<std::string>& lines);

// The part file: the count of deck lines, the deck lines, then the
// commands to carry out before the run (one a line).
std::string PartFileText(const std::vector<std::string>& lines, const std::vector<std::string>& commands);
bool ReadPartFile(const std::string& path, std::vector<std::string>* lines, std::vector<std::string>* commands);

// The reader's plot types of the plots of a raw file in the reader's
// dialect, in file order; those it cannot walk are left out.
std::vector<int> RawFilePlotTypes(const std::string& path);

// Async-signal-safe: ends a part engine under way and removes its files.
void EndPartFromSignal();

// Async-signal-safe, for an end signal's handler on any thread: true when
// the signal must wait because a part engine is being started and its pid
// is not known yet (the starter raises it again once it is), false when
// the handler should end the process now.
bool EndSignalWaitsForPartStart(int signal_number);

}  // namespace vel::engine
