#pragma once
// The signals pane as the waveform windows reach it: when results are
// shown and when a waveform view takes the focus, the pane lists the
// names of a plot type of those runs. The program installs the pane's hub
// at start-up; without one nothing happens.

class TCWaveformDataRuns;

class TCSignalsListLink {
 public:
  virtual ~TCSignalsListLink() = default;
  // `plotType` -1: the first run's first record type.
  virtual void FillSignalsList(TCWaveformDataRuns* runs, int plotType) = 0;
  // The pane follows the active document: `runs` null or without a plot
  // to list empties it (TCSignalsTreeView::FollowRuns).
  virtual void FollowSignalsList(TCWaveformDataRuns* /*runs*/, int /*plotType*/) {}
};

// Installs `link` (not owned; null removes it) and answers the previous.
TCSignalsListLink* InstallSignalsListLink(TCSignalsListLink* link);
// The signals list filled through the installed link, if any.
void FillSignalsList(TCWaveformDataRuns* runs, int plotType);
void FollowSignalsList(TCWaveformDataRuns* runs, int plotType);
