#pragma once
// The hub's side of the signals pane: the pane's document attached once
// the main frame has docked it, and the fillings the waveform windows ask
// for passed on to it. Installed as the waveform windows' signals-list
// link for as long as it lives.

#include "waveforms/document/signals_list_link.h"
#include "waveforms/document/signals_tree_view.h"

class TCSignalsListHub final : public TCSignalsListLink {
 public:
  TCSignalsListHub() { previous_ = InstallSignalsListLink(this); }
  ~TCSignalsListHub() override { InstallSignalsListLink(previous_); }
  TCSignalsListHub(const TCSignalsListHub&) = delete;
  TCSignalsListHub& operator=(const TCSignalsListHub&) = delete;

  // Not owned; null detaches.
  void AttachSignalsTree(TCSignalsTreeDoc* doc) { doc_ = doc; }
  void FillSignalsList(TCWaveformDataRuns* runs, int plotType) override {
    if (doc_ != nullptr) doc_->FillSignalList(runs, plotType);
  }
  void FollowSignalsList(TCWaveformDataRuns* runs, int plotType) override {
    if (doc_ != nullptr) doc_->FollowSignalList(runs, plotType);
  }

 private:
  TCSignalsTreeDoc* doc_ = nullptr;
  TCSignalsListLink* previous_ = nullptr;
};
