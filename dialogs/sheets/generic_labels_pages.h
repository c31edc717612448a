#pragma once
// Pages that edit labels 0 to 3 and nothing else: the "Labels" page of the
// source sheets and the first page of a graph's waveform setup.

#include "dialogs/sheets/labels_page.h"

namespace vel {

// A source's value label left at no value becomes "1m".
class TCGenericLabelsDlg final : public TCLabelsPage {
 public:
  TCGenericLabelsDlg() : TCLabelsPage(312) {}
  bool OnSetActive() override;

 protected:
  void SetCaptions() override;
  void AfterInit() override;
  void StoreOwn() override;
  bool RebuildsLabels() const override { return false; }
};

// Title, date and time, waveform type and designator of a graph.
class TCWaveformLabelsDlg final : public TCLabelsPage {
 public:
  TCWaveformLabelsDlg() : TCLabelsPage(238) {}
  bool OnSetActive() override;

 protected:
  void AfterInit() override;
  bool RebuildsLabels() const override { return false; }
};

}  // namespace vel
