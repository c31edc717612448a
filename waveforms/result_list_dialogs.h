#pragma once
// The two list dialogs of results that are numbers rather than curves: the
// poles and zeros of a run, and the sensitivities of the output to each
// circuit variable. The runs of the simulation are listed on the left; the
// selected run's values on the right. Both only read the runs.

#include <string>
#include <vector>

#include "platform/property_sheet.h"

class TCWaveformDataRuns;

// The lines of run `run`'s pole-zero record: "name:    re + iim" (or
// " - i|im|"), the first signal without both values ending the list.
std::vector<std::string> PoleZeroLines(const TCWaveformDataRuns& runs, size_t run);
// The lines of run `run`'s sensitivity record: "name:      value" and, when
// there is one, "      second"; the first signal without values ends it.
std::vector<std::string> SensitivityLines(const TCWaveformDataRuns& runs, size_t run);

class TCResultListDialog : public vel::TCPropertyPage {
 public:
  static constexpr int kRunList = 1464;
  static constexpr int kDataList = 1465;

  // Set by the opener before the dialog is shown; not owned.
  TCWaveformDataRuns* Runs = nullptr;

  bool OnInitDialog() override;
  void OnCommand(int id) override;
  // Fills the run list (the selection kept) and the selected run's values.
  void Refresh();

 protected:
  TCResultListDialog(int templateId, std::string caption) : TCPropertyPage(templateId, std::move(caption)) {}
  virtual std::vector<std::string> DataLines(size_t run) const = 0;
};

class TCPoleZeroDialog final : public TCResultListDialog {
 public:
  TCPoleZeroDialog() : TCResultListDialog(263, "Pole-Zero Data") {}

 protected:
  std::vector<std::string> DataLines(size_t run) const override;
};

class TCSensitivityDialog final : public TCResultListDialog {
 public:
  TCSensitivityDialog() : TCResultListDialog(276, "Sensitivity Data") {}

 protected:
  std::vector<std::string> DataLines(size_t run) const override;
};

// The dialog shown modally over `runs`; nothing happens without runs.
void ShowResultListDialog(TCResultListDialog& dialog, TCWaveformDataRuns* runs);
