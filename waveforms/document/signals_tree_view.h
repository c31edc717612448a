#pragma once
// The "Signals" pane: the signal names of one plot type of the current
// results in a one-column list, and clicks on it that put the chosen names
// on the graphs of the active waveform window. The list widget and the
// question which window is active are handed in, so the pane's rules run
// without a screen.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "results/model/waveform_data_runs.h"

class TCOutputWaveformDoc;

// The list control as the pane's view sees it.
class TCSignalsListControl {
 public:
  virtual ~TCSignalsListControl() = default;
  // Items and the column gone.
  virtual void DeleteAll() = 0;
  virtual void InsertColumn(std::string_view title, int width) = 0;
  // Appended after the last item, in the order given.
  virtual void InsertItem(std::string_view text) = 0;
  // The texts of the selected items in list order.
  virtual std::vector<std::string> SelectedTexts() const = 0;
};

class TCSignalsTreeView {
 public:
  static constexpr int kColumnWidth = 1024;
  // Answers the document of the active window when that window is a
  // waveform window, else null.
  using ActiveWaveformDocument = std::function<TCOutputWaveformDoc*()>;

  TCSignalsTreeView(TCSignalsListControl& list, ActiveWaveformDocument active)
      : list_(list), active_(std::move(active)) {}

  // The list shows the names of `runs`' first run's record of `plotType`
  // (-1: its first record type) under the run's name.
  // Netlister-made nets are left out, and a name is listed once.
  void FillList(TCWaveformDataRuns* runs, int plotType);
  // Another document became the active one: the list shows its runs (on
  // the same runs, the plot shown so far unless `plotType` names one), or
  // nothing when they hold no plot to list.
  void FollowRuns(TCWaveformDataRuns* runs, int plotType);
  // No items, and no runs for clicks to act on.
  void Clear();
  // The list was clicked: the selected names to the graphs.
  void OnClick();
  // Every view of the active waveform window that shows this list's plot
  // type shows `names` on its graphs.
  void SendSelectionToGraphs(const std::vector<std::string>& names);

  // Null once the schematic that held them has gone.
  TCWaveformDataRuns* GetRuns() const { return runs_.Get(); }
  int GetPlotType() const { return plotType_; }

 private:
  TCSignalsListControl& list_;
  ActiveWaveformDocument active_;
  TCWeakLink<TCWaveformDataRuns> runs_;
  int plotType_ = -1;
};

// The pane's document: it passes fillings on to its view, when it has one.
class TCSignalsTreeDoc {
 public:
  void SetView(TCSignalsTreeView* view) { view_ = view; }
  TCSignalsTreeView* GetFirstView() const { return view_; }
  void FillSignalList(TCWaveformDataRuns* runs, int plotType) {
    if (view_ != nullptr) view_->FillList(runs, plotType);
  }
  void FollowSignalList(TCWaveformDataRuns* runs, int plotType) {
    if (view_ != nullptr) view_->FollowRuns(runs, plotType);
  }

 private:
  TCSignalsTreeView* view_ = nullptr;
};
