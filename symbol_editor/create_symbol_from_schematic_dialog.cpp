/*
 * Lets the user spread a schematic's pins over the four sides of a symbol. The page works on the
 * dialog's own record: it fills the controls from it at the start and after Browse, and reads them
 * back before Browse and on OK. The run function copies the caller's record in, and copies it out
 * again only on OK.
 */
#include "symbol_editor/create_symbol_from_schematic_dialog.h"

#include "platform/dialog_exchange.h"
#include "platform/dialog_results.h"
#include "platform/ui_services.h"
#include "symbol_editor/create_symbol_dialog_parts.h"

namespace vel {

namespace {

namespace csd = create_symbol_dialog;

constexpr const char* kNoSymbolPins = "No symbol pins";

}  // namespace

bool TCCreateSymbolFromSchematicPage::OnInitDialog() {
  TCPropertyPage::OnInitDialog();
  PageControls& controls = *Controls();
  // The name is shown only: ReadControls does not write it to the record, so the schematic's name
  // stays.
  for (int readOnly : {csd::kSymbolName, csd::kSymbolFile, csd::kAllPinNames}) controls.SetReadOnly(readOnly, true);
  controls.SetText(kIdOk, csd::kOkCaption);
  FillControls();
  return true;
}

void TCCreateSymbolFromSchematicPage::FillControls() {
  TakeRecordTexts();
  if (IsCreated()) UpdateData(false);
}

void TCCreateSymbolFromSchematicPage::ReadControls() { GiveSidesAndFile(); }

bool TCCreateSymbolFromSchematicPage::OnKillActive() {
  ReadControls();
  // Judges the record's pin list, not the side texts, so a dialog opened with pins accepts blank
  // sides.
  if (record_.pinNames.empty()) {
    ShowMessage(kNoSymbolPins);
    return false;
  }
  return true;
}

void TCCreateSymbolFromSchematicPage::OnCommand(int command) {
  if (command == csd::kBrowse) OnBrowse();
  if (command == csd::kHelp) Ui().OpenHelpTopic(csd::kHelpTopic);
}

void TCCreateSymbolFromSchematicPage::OnBrowse() {
  // What was typed so far stays: the record takes it before the sheet
  // runs, and shows it again with the chosen file.
  ReadControls();
  // When no file is chosen the controls are left alone, as they still show what was just read.
  if (ChooseSymbolFile(record_)) FillControls();
}

bool RunCreateSymbolFromSchematicDialog(TCCreateSymbolFromSchematicData& record) {
  TCCreateSymbolFromSchematic dialog;
  // Must precede DoModal, since the page fills its controls from this copy.
  dialog.m_record.Copy(record);
  if (dialog.DoModal() != kIdOk) return false;
  record.Copy(dialog.m_record);
  return true;
}

const PageFormTable& CreateSymbolFromSchematicForm() {
  using K = FormRowKind;
  // Built on the first call and shared by later ones, so the returned reference stays valid.
  static const PageFormTable table{
      TCCreateSymbolFromSchematicPage::kTemplateId,
      {{"",
        {{K::kReadOnly, "Symbol Name:", csd::kSymbolName},
         {K::kReadOnly, "Symbol File Name:", csd::kSymbolFile},
         {K::kButton, "Browse", csd::kBrowse},
         {K::kReadOnly, "All Pin Names:", csd::kAllPinNames},
         {K::kField, "Top Pin Names:", csd::kTopPinNames},
         {K::kField, "Bottom Pin Names:", csd::kBottomPinNames},
         {K::kField, "Left Pin Names:", csd::kLeftPinNames},
         {K::kField, "Right Pin Names:", csd::kRightPinNames},
         {K::kNote, csd::kPinNote}}},
       {nullptr, {{K::kButton, "&Help", csd::kHelp}}}}};
  return table;
}

}  // namespace vel
