/*
 * Lets the user fill a symbol record from a subcircuit of the model libraries. FillControls
 * carries texts from the record to the controls and ReadControls brings them back; Browse and
 * Select Model read first, so typed texts survive the refill. Select Model replaces the model
 * name, path and pins together, once the entry is found and is a subcircuit. OK is judged in
 * OnKillActive, and the caller's record is written only after the dialog returns OK.
 */
#include "symbol_editor/create_symbol_for_model_dialog.h"

#include <vector>

#include "foundation/ascii_text.h"
#include "foundation/paths.h"
#include "foundation/spice_parameters.h"
#include "libraries/component_data_base_data.h"
#include "libraries/model_library_sheet_link.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/dialog_exchange.h"
#include "platform/dialog_results.h"
#include "platform/ui_services.h"
#include "symbol_editor/create_symbol_dialog_parts.h"

namespace vel {

namespace {

namespace csd = create_symbol_dialog;

constexpr const char* kMustBeNamed = "To create a symbol it must be named";
constexpr const char* kNeedsAPin = "You must have at least one pin in a symbol";
constexpr const char* kOnlySubckts = "Pin names only available for a .subckt type model";

// The header's pins as its author wrote them. The library reader may route
// every pin through a probe source, writing pin i as "!i_pin" in the header
// it keeps; the user names the pins as the file does.
std::vector<std::string> HeaderPinsAsWritten(const TCSpiceParameters& subckt) {
  std::vector<std::string> pins;
  subckt.GetSubcktPins(pins);
  for (size_t i = 0; i < pins.size(); ++i) {
    // The index must match the pin's own place: at i = 2, "!2_OUT" becomes "OUT" while "!1_OUT"
    // stays. A bare "!2_" stays too, as the size test keeps a name from becoming empty.
    const std::string probe = "!" + std::to_string(i) + "_";
    if (pins[i].size() > probe.size() && pins[i].compare(0, probe.size(), probe) == 0) {
      pins[i].erase(0, probe.size());
    }
  }
  return pins;
}

}  // namespace

void TCCreateSymbolForModelPage::DoDataExchange(DataExchange& dx) {
  TCCreateSymbolPageBase::DoDataExchange(dx);
  DDX_Text(dx, csd::kModelName, m_modelName);
}

bool TCCreateSymbolForModelPage::OnInitDialog() {
  TCPropertyPage::OnInitDialog();
  PageControls& controls = *Controls();
  for (int readOnly : {csd::kSymbolFile, csd::kModelName, csd::kModelAllPinNames}) controls.SetReadOnly(readOnly, true);
  controls.SetText(kIdOk, csd::kOkCaption);
  FillControls();
  return true;
}

// Overwrites the members, and the controls once they exist, so typed texts must be in the record
// before this is called.
void TCCreateSymbolForModelPage::FillControls() {
  TakeRecordTexts();
  m_modelName = record_.modelName;
  if (IsCreated()) UpdateData(false);
}

void TCCreateSymbolForModelPage::ReadControls() {
  GiveSidesAndFile();
  record_.symbolName = m_symbolName;
}

bool TCCreateSymbolForModelPage::OnKillActive() {
  ReadControls();
  // ReadControls has just stored the text as typed, so the trim must follow it; a name of blanks
  // alone becomes empty and is refused below.
  record_.symbolName = std::string(TrimAscii(record_.symbolName));
  if (record_.symbolName.empty()) {
    ShowMessage(kMustBeNamed);
    if (PageControls* controls = Controls()) controls->SetFocus(csd::kSymbolName);
    return false;
  }
  // Tests the record's pins, not the side texts: blank sides alone do not refuse OK.
  if (record_.pinNames.empty()) {
    ShowMessage(kNeedsAPin);
    return false;
  }
  return true;
}

void TCCreateSymbolForModelPage::OnCommand(int command) {
  if (command == csd::kBrowse) OnBrowse();
  if (command == csd::kSelectModel) OnSelectModel();
  if (command == csd::kHelp) Ui().OpenHelpTopic(csd::kHelpTopic);
}

void TCCreateSymbolForModelPage::OnBrowse() {
  // The symbol name and sides typed so far stay through the choice.
  ReadControls();
  if (ChooseSymbolFile(record_)) FillControls();
}

void TCCreateSymbolForModelPage::OnSelectModel() {
  // Comes before every early return, so the record holds the typed texts even when no model is
  // taken.
  ReadControls();
  const ModelLibrarySheet& sheet = GetModelLibrarySheet();
  if (!sheet) return;
  TCComponentDataBaseData selection;
  selection.useIndices = 0;
  selection.modelLibraryFolder = GetDirectory(record_.modelFilePath);
  selection.modelLibraryFile = GetFileName(record_.modelFilePath);
  selection.modelName = record_.modelName;
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  db.SelectModel(selection);
  // Any entry comes back; whether it can give pins is judged here.
  if (!sheet(kAnyModelKind, selection)) return;

  TCSpiceParameters chosen;
  chosen.identity.name = selection.modelName;
  chosen.identity.fileName = selection.modelLibraryFile;
  chosen.identity.folder = selection.modelLibraryFolder;
  // The record takes the new name and file only with the pins that come
  // with them: a symbol is never made for an entry whose pins it lacks.
  if (!db.modelDataBase.FindComponentModel(chosen)) {
    ShowMessage("The model " + selection.modelName + " was not found in the model libraries");
    return;
  }
  // The kind is read from the entry the lookup has filled, so this check has to come second.
  if (chosen.identity.kind != TCDataBaseIdInfo::kSubcircuit) {
    ShowMessage(kOnlySubckts);
    return;
  }
  std::vector<std::string> pins = HeaderPinsAsWritten(chosen);
  record_.allPinNames.clear();
  record_.pinIds.clear();
  // Pins A and B give the text "A B ", with a trailing space, and the ids 0 and 1. Both lists were
  // cleared above, so a second choice replaces the first.
  for (size_t i = 0; i < pins.size(); ++i) {
    record_.allPinNames += pins[i] + " ";
    record_.pinIds.push_back(static_cast<int32_t>(i));
  }
  // The move must follow the loop, which still reads the pins.
  record_.pinNames = std::move(pins);
  record_.modelName = selection.modelName;
  record_.modelFilePath = selection.ModelLibraryPath();
  FillControls();
}

bool RunCreateSymbolForModelDialog(TCCreateSymbolFromSchematicData& record) {
  TCCreateSymbolForModelDlg dialog;
  // The page refers to dialog.m_record, so the copy must be in place before DoModal lets the page
  // fill its controls.
  dialog.m_record.Copy(record);
  if (dialog.DoModal() != kIdOk) return false;
  record.Copy(dialog.m_record);
  return true;
}

const PageFormTable& CreateSymbolForModelForm() {
  using K = FormRowKind;
  // The row ids must match those used in DoDataExchange and OnCommand, which reach the controls by
  // id.
  static const PageFormTable table{
      TCCreateSymbolForModelPage::kTemplateId,
      {{"",
        {{K::kField, "Symbol Name:", csd::kSymbolName},
         {K::kReadOnly, "Symbol File Name:", csd::kSymbolFile},
         {K::kButton, "Browse", csd::kBrowse},
         {K::kReadOnly, "Subckt Model Name:", csd::kModelName},
         {K::kButton, "Select &Model", csd::kSelectModel},
         {K::kReadOnly, "All Pin Names:", csd::kModelAllPinNames},
         {K::kField, "Top Pin Names:", csd::kTopPinNames},
         {K::kField, "Bottom Pin Names:", csd::kBottomPinNames},
         {K::kField, "Left Pin Names:", csd::kLeftPinNames},
         {K::kField, "Right Pin Names:", csd::kRightPinNames},
         {K::kNote, csd::kPinNote}}},
       {nullptr, {{K::kButton, "&Help", csd::kHelp}}}}};
  return table;
}

}  // namespace vel
