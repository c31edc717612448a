#pragma once
// "Create Symbol From Schematic": the schematic's connectors, collected
// into the record before the dialog opens, are shown as one read-only
// list of names, and the user types which of them go on each side of the
// block symbol. The symbol file is chosen with Browse; the symbol name is
// the schematic's.

#include <string>

#include "dialogs/records/create_symbol_from_schematic_data.h"
#include "platform/page_form_table.h"
#include "platform/property_sheet.h"
#include "symbol_editor/create_symbol_dialog_parts.h"

namespace vel {

class TCCreateSymbolFromSchematicPage final : public TCCreateSymbolPageBase {
 public:
  static constexpr int kTemplateId = 274;
  explicit TCCreateSymbolFromSchematicPage(TCCreateSymbolFromSchematicData& record)
      : TCCreateSymbolPageBase(kTemplateId, "Create Symbol From Schematic", record,
                               create_symbol_dialog::kAllPinNames) {}

  bool OnInitDialog() override;
  // The dialog's OK: refused, with "No symbol pins", for a record
  // without pins.
  bool OnKillActive() override;
  void OnCommand(int id) override;

  // The record's texts into the controls.
  void FillControls();
  // The controls' texts into the record, the side lists parsed again.
  void ReadControls();
  void OnBrowse();
};

class TCCreateSymbolFromSchematic final : public TCPropertySheet {
 public:
  TCCreateSymbolFromSchematic() : TCPropertySheet("Create Symbol From Schematic"), page_(m_record) {
    AddPage(page_);
  }
  TCCreateSymbolFromSchematicPage& Page() { return page_; }

  // The dialog's working copy: the caller copies into it before the run
  // and out of it after OK.
  TCCreateSymbolFromSchematicData m_record;

 private:
  TCCreateSymbolFromSchematicPage page_;
};

// The dialog run on a copy of `record`; true on OK, `record` then holding
// the dialog's answers. Cancel leaves `record` as it was.
bool RunCreateSymbolFromSchematicDialog(TCCreateSymbolFromSchematicData& record);

const PageFormTable& CreateSymbolFromSchematicForm();

}  // namespace vel
