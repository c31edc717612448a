#pragma once
// "Create Symbol For Models and Subckts": the user names a block symbol,
// chooses the symbol file, picks a subcircuit of the model libraries
// (its pins are its header's, their ids 0 to n-1 in header order) and
// types which pins go on each side. The dialog judges the chosen entry
// itself: only a subcircuit that is found gives the record its name, its
// file and its pins.

#include <string>

#include "dialogs/records/create_symbol_from_schematic_data.h"
#include "platform/page_form_table.h"
#include "platform/property_sheet.h"
#include "symbol_editor/create_symbol_dialog_parts.h"

namespace vel {

class TCCreateSymbolForModelPage final : public TCCreateSymbolPageBase {
 public:
  static constexpr int kTemplateId = 275;
  explicit TCCreateSymbolForModelPage(TCCreateSymbolFromSchematicData& record)
      : TCCreateSymbolPageBase(kTemplateId, "Create Symbol For Models and Subckts", record,
                               create_symbol_dialog::kModelAllPinNames) {}

  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;
  // The dialog's OK: the symbol name trimmed; refused without a name or
  // without pins.
  bool OnKillActive() override;
  void OnCommand(int id) override;

  void FillControls();
  // The typed texts (symbol name, symbol file, the four sides) into the
  // record and the sides parsed; the model name and the pins change only
  // through Select Model.
  void ReadControls();
  void OnBrowse();
  void OnSelectModel();

  std::string m_modelName;
};

class TCCreateSymbolForModelDlg final : public TCPropertySheet {
 public:
  TCCreateSymbolForModelDlg() : TCPropertySheet("Create Symbol For Models and Subckts"), page_(m_record) {
    AddPage(page_);
  }
  TCCreateSymbolForModelPage& Page() { return page_; }

  // The dialog's working copy, as the caller hands it over.
  TCCreateSymbolFromSchematicData m_record;

 private:
  TCCreateSymbolForModelPage page_;
};

// The dialog run on a copy of `record`; true on OK, `record` then holding
// the dialog's answers. Cancel leaves `record` as it was.
bool RunCreateSymbolForModelDialog(TCCreateSymbolFromSchematicData& record);

const PageFormTable& CreateSymbolForModelForm();

}  // namespace vel
