#pragma once
// The schematic's graph windows as the layers below them reach them: the
// run road shows a finished run's results, prepares the graphs before a
// run, and drops the layout when graphs are to start from their defaults.
// The waveform window library installs the implementation at start-up
// (tests install theirs); without one every call does nothing.

#include <vector>

class TCTestPointData;
class TCVelmoranthDoc;

class TCResultGraphsLink {
 public:
  virtual ~TCResultGraphsLink() = default;
  // After a run list loaded its results into `doc`'s runs: the layout
  // window shows them (opened when the program options ask for it).
  // False when no window shows them.
  virtual bool ShowResultGraphs(TCVelmoranthDoc& doc, const std::vector<TCTestPointData>& testPoints) = 0;
  // Before a run of a schematic whose graphs were edited.
  virtual void PrepareGraphsForRun(TCVelmoranthDoc& doc) = 0;
  // The layout window closed (saving nothing) and its file deleted, so
  // that the graphs start again from their default setups.
  virtual void DiscardGraphLayout(TCVelmoranthDoc& doc) = 0;
  // A run of `doc` ended without results (its runs hold none now): what
  // lists or reads them (the signals pane, the cursor read-out, the open
  // graph window) shows nothing of an earlier run.
  virtual void ShowFailedRun(TCVelmoranthDoc& /*doc*/) {}
};

// Installs `link` (not owned; null removes it) and answers the previous.
TCResultGraphsLink* InstallResultGraphsLink(TCResultGraphsLink* link);
// Null until one is installed.
TCResultGraphsLink* GetResultGraphsLink();
