#pragma once
// The "Signals" pane's widget: a one-column list whose header names the
// run, several names selectable at once. A click hands the selection to
// the pane's view, which puts the names on the active waveform window's
// graphs.

#include <QTreeWidget>

#include "waveforms/document/signals_tree_view.h"

class SignalsPaneWidget final : public QTreeWidget, public TCSignalsListControl {
 public:
  SignalsPaneWidget(TCSignalsTreeView::ActiveWaveformDocument active, QWidget* parent = nullptr);

  TCSignalsTreeDoc& Document() { return doc_; }
  TCSignalsTreeView& View() { return view_; }

  void DeleteAll() override;
  void InsertColumn(std::string_view title, int width) override;
  void InsertItem(std::string_view text) override;
  std::vector<std::string> SelectedTexts() const override;

 private:
  TCSignalsTreeView view_;
  TCSignalsTreeDoc doc_;
};
