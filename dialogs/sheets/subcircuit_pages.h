#pragma once
// Pages of subcircuit parts: "Labels" with the parameter text of the
// subcircuit's header line (the large form with its visibility), and
// "Model" with the subcircuit's text, one entry per line.

#include <string>
#include <vector>

#include "dialogs/sheets/labels_page.h"

class TCSpiceParameters;

namespace vel {

enum SubcircuitControl : int {
  kSubcircuitParameters = 1063, kSubcircuitParametersVisible = 1068,
  kSubcircuitText = 1161, kSubcircuitModelName = 1159, kSubcircuitFileName = 1160,
  kSubcircuitFilePath = 1162, kSubcircuitSelectModel = 1158,
};

class TCSubcircuitLabelsDlg : public TCLabelsPage {
 public:
  explicit TCSubcircuitLabelsDlg(int templateId = 216) : TCLabelsPage(templateId) {}
  bool OnKillActive() override;
  void OnKillFocus(int id) override;

  std::string m_parameters;
  int32_t m_parametersVisible = 0;

 protected:
  void ExchangeOwn(DataExchange& dx) override;
  void LoadOwn() override;
  void AfterInit() override;
  void ReloadOwn() override;
  virtual void ApplyModelName();
  void StoreParameters();
};

class TCSubcircuitLabelsLargeDlg final : public TCSubcircuitLabelsDlg {
 public:
  TCSubcircuitLabelsLargeDlg() : TCSubcircuitLabelsDlg(315) {}
  bool OnKillActive() override;

 protected:
  void ExchangeOwn(DataExchange& dx) override;
  void LoadOwn() override;
  void AfterInit() override;
  void ApplyModelName() override;
};

// Lines of a typed subcircuit text: CR LF, CR and LF each end a line; an
// empty line is kept, a last empty line is dropped.
std::vector<std::string> SplitSubcircuitText(const std::string& text);

class TCSubcircuitModelDlg final : public TCComponentPage {
 public:
  TCSubcircuitModelDlg() : TCComponentPage(196, "Model") {}

  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  void OnCommand(int id) override;

  void FillFromRecord();
  void StoreToRecord();

  std::string m_text, m_modelName, m_fileName, m_filePath;
  // The text as last shown: the box counts as modified when it differs.
  std::string m_shownText;
};

}  // namespace vel
