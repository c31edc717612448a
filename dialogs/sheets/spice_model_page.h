#pragma once
// "Model" of SPICE primitives: the model's parameters in a list with the
// selected one in two boxes, Insert and Delete, the model name and files,
// and "Select Model" from the libraries. The selected parameter is kept
// with the component's parameter set.

#include <cstdint>
#include <string>

#include "dialogs/sheets/component_page.h"

namespace vel {

class TCSpiceComponentModelDlg final : public TCComponentPage {
 public:
  enum Control : int {
    kList = 1103, kParameter = 1104, kValue = 1105, kInsert = 1191, kDelete = 1192,
    kModelName = 1159, kSelectModel = 1158, kFileName = 1160, kFilePath = 1162,
  };
  TCSpiceComponentModelDlg() : TCComponentPage(140, "Model") {}

  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  void OnCommand(int id) override;
  void OnKillFocus(int id) override;

  void RebuildRows();
  void LoadFromRecord();
  void StoreToRecord();
  void OnListClick();
  void OnInsert();
  void OnDelete();
  void OnSelectModel();

  std::string m_parameter, m_value, m_modelName, m_fileName, m_filePath;

 private:
  int32_t& Selected() const;
};

// A value typed for a parameter: text when it holds '{', '"', '[' or '\''.
bool IsTextParameterValue(const std::string& text);

}  // namespace vel
