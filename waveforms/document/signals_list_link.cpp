/*
 * Keeps one program-wide pointer to the installed link and passes fill and follow requests
 * straight through it; while the pointer is null, both requests do nothing.
 */
#include "waveforms/document/signals_list_link.h"

namespace {
TCSignalsListLink* installedLink = nullptr;
}  // namespace

TCSignalsListLink* InstallSignalsListLink(TCSignalsListLink* link) {
  TCSignalsListLink* previous = installedLink;
  installedLink = link;
  return previous;
}

void FillSignalsList(TCWaveformDataRuns* runs, int plotType) {
  if (installedLink != nullptr) installedLink->FillSignalsList(runs, plotType);
}

void FollowSignalsList(TCWaveformDataRuns* runs, int plotType) {
  if (installedLink != nullptr) installedLink->FollowSignalsList(runs, plotType);
}
