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

void TCCreateSymbolFromSchematicPage::DoDataExchange(DataExchange& dx) {
  DDX_Text(dx, csd::kSymbolName, m_symbolName);
  DDX_Text(dx, csd::kSymbolFile, m_symbolFile);
  DDX_Text(dx, csd::kAllPinNames, m_allPinNames);
  DDX_Text(dx, csd::kTopPinNames, m_topPinNames);
  DDX_Text(dx, csd::kBottomPinNames, m_bottomPinNames);
  DDX_Text(dx, csd::kLeftPinNames, m_leftPinNames);
  DDX_Text(dx, csd::kRightPinNames, m_rightPinNames);
}

bool TCCreateSymbolFromSchematicPage::OnInitDialog() {
  TCPropertyPage::OnInitDialog();
  PageControls& controls = *Controls();
  for (int readOnly : {csd::kSymbolName, csd::kSymbolFile, csd::kAllPinNames}) controls.SetReadOnly(readOnly, true);
  controls.SetText(kIdOk, csd::kOkCaption);
  FillControls();
  return true;
}

void TCCreateSymbolFromSchematicPage::FillControls() {
  m_symbolName = record_.symbolName;
  m_symbolFile = record_.symbolFilePath;
  m_allPinNames = record_.allPinNames;
  m_topPinNames = record_.topPinNames;
  m_bottomPinNames = record_.bottomPinNames;
  m_leftPinNames = record_.leftPinNames;
  m_rightPinNames = record_.rightPinNames;
  if (IsCreated()) UpdateData(false);
}

void TCCreateSymbolFromSchematicPage::ReadControls() {
  if (IsCreated()) UpdateData(true);
  record_.symbolName = m_symbolName;
  record_.symbolFilePath = m_symbolFile;
  record_.allPinNames = m_allPinNames;
  record_.topPinNames = m_topPinNames;
  record_.bottomPinNames = m_bottomPinNames;
  record_.leftPinNames = m_leftPinNames;
  record_.rightPinNames = m_rightPinNames;
  record_.ParseSidePinTexts();
}

bool TCCreateSymbolFromSchematicPage::OnKillActive() {
  ReadControls();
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
  if (ChooseSymbolFile(record_)) FillControls();
}

bool RunCreateSymbolFromSchematicDialog(TCCreateSymbolFromSchematicData& record) {
  TCCreateSymbolFromSchematic dialog;
  dialog.m_record.Copy(record);
  if (dialog.DoModal() != kIdOk) return false;
  record.Copy(dialog.m_record);
  return true;
}

const PageFormTable& CreateSymbolFromSchematicForm() {
  using K = FormRowKind;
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
