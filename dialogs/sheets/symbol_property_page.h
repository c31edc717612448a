#pragma once
// "Symbol": which symbol a part uses and which schematic is attached as its
// model; "Attach..." gives the part a symbol of its own named after a
// chosen schematic. Only the symbol file boxes are written back by hand:
// the names and the schematic change through the record's own operations.

#include "dialogs/sheets/component_page.h"

namespace vel {

class TCSymbolPropertyPage : public TCComponentPage {
 public:
  enum Control : int {
    kSymbolName = 1229, kSymbolFileName = 1230, kSymbolFilePath = 1231,
    kSchematicName = 1232, kSchematicPath = 1233, kAttach = 1279,
  };
  TCSymbolPropertyPage() : TCComponentPage(222, "Symbol") {}

  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  void OnCommand(int id) override;
  void OnKillFocus(int id) override;
  void OnSymbolNameKillFocus();
  void OnAttach();

  std::string m_symbolName, m_symbolFileName, m_symbolFilePath, m_schematicName, m_schematicPath;

 private:
  void LoadAll();
};

}  // namespace vel
