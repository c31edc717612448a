#pragma once
// "Parametric": sweeps of a component parameter, the temperature or a
// schematic parameter over several runs, and the user's own re-run files.

#include <functional>
#include <string>

#include "simulation/records/parametric_setup_data.h"
#include "simulation/records/spice_node_list.h"
#include "simulation/setup/setup_page.h"

class TCParameterSetup final : public TCSetupPage {
 public:
  enum : int {
    kComponent = 1127, kParameter = 1128, kStart = 1132, kStop = 1133, kStep = 1134,
    kList = 1137, kDecades = 1108, kOctaves = 1110, kLinear = 1109, kFile = 1111,
    kListKind = 1113, kEnableRuns = 1131, kEnableParameter = 1138, kCalculate = 1574,
    kNumRuns = 1575, kClearAll = 1573, kReRunFile = 1466, kBrowse = 1563,
    kAutoGenerate = 1568, kEditRRG = 1570, kGenerateRRN = 1569, kEditRRN = 1571,
    kCollatedSignal = 1467, kCollatedEnable = 1572,
  };
  TCParameterSetup() : TCSetupPage(9, "Parametric") {}
  const vel::PageFormTable& FormTable() const override;
  void OnCommand(int id) override;

  // Controls -> page values -> record copy; the edits go to the entry that
  // was shown while they were typed. False when a value cannot be read.
  bool StoreEdits();
  // Record copy -> lists, page values, field states -> controls.
  void Refresh();
  void OnSelChangeComponent();
  void OnSelChangeParameter();
  void OnEnableParameter();
  void OnCalculate();
  void OnClearAll();
  void OnBrowseRRNFile();
  void OnEditRRGFile();
  void OnEditRRNFile();
  // The re-run file from its generator file, then opened.
  void OnGenerateRRNFile();
  bool OnKillActive() override;

  // The number "Calculate" shows last.
  double NumRuns() const { return numRuns_; }

  TCParametricSetupData Record;
  const TCSpiceNodeList* Sources = nullptr;
  // Opens a file as a document of the application; may be empty.
  std::function<bool(const std::string&)> OpenDocument;
  // Set and read by the sheet.
  int32_t AutoGenerate = 0;
  int32_t CollatedEnable = 0;
  std::string CollatedSignal;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(vel::DataExchange& dx) override;
  void StoreValues() override {}

 private:
  void SelectNoneOrKeep(int kept);
  // Field states of a kind; `afterRadio` for the state right after its
  // radio was clicked.
  void SetFieldStates(int32_t kind, bool afterRadio);
  TCSelectParameter* SelectedEntry();
  void TakeEntrySweep(const TCSweepData& sweep);
  // Opens `path`, created empty first when missing.
  void EditFile(const std::string& path);

  int32_t kind_ = TCSweepData::kLinear, enableRuns_ = 0, enableParameter_ = 0;
  double start_ = 0, stop_ = 0, step_ = 0, numRuns_ = 0;
  std::string listText_, componentName_, parameterName_, reRunFile_;
  bool runsLocked_ = false;
};
