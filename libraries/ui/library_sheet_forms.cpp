/*
 * Describes three forms as tables: a template id, then groups of rows that pair a caption with the
 * id of a control. The tables hold no behaviour, and their ids come from the page and dialog
 * classes. RegisterLibrarySheetForms hands them to the form builder, and LibraryPanesDock calls it
 * in Connect before it registers the sheets.
 */
#include "libraries/ui/library_sheet_forms.h"

#include "libraries/panes/circuit_properties_dialog.h"
#include "libraries/panes/model_library_sheet.h"
#include "libraries/panes/symbol_library_sheet.h"
#include "platform/qt/page_form_builder.h"

namespace {

using vel::FormGroup;
using vel::FormRow;
using K = vel::FormRowKind;
using ModelPage = TCModelPropertyDlg;
using CircuitDialog = TCCircuitPropertiesDlg;
using SymbolPage = TCSymbolPropertyDlg;

// Built on the first call and kept until the program ends, so the reference stays good after
// registration. The two note rows carry no id. An & marks the access key of a caption; A, R, E, S,
// C and P are taken on this page, so a new caption needs another letter.
const vel::PageFormTable& ModelPageForm() {
  static const vel::PageFormTable table{
      ModelPage::kTemplateId,
      {{"Model Files",
        {{K::kCombo, "Model Files", ModelPage::kLibraryCombo},
         {K::kButton, "&Add Model File", ModelPage::kAddModelFile},
         {K::kButton, "&Remove Model File", ModelPage::kRemoveModelFile},
         {K::kButton, "Copy Model File", ModelPage::kCopyModelFile},
         {K::kButton, "Paste Model File", ModelPage::kPasteModelFile},
         {K::kButton, "&Edit Model File", ModelPage::kEditModelFile},
         {K::kButton, "&Save", ModelPage::kSave}}},
       {"Models",
        {{K::kCombo, "Models", ModelPage::kModelCombo},
         {K::kField, "Model Name:", ModelPage::kNameEdit},
         {K::kReadOnly, "Model File Name:", ModelPage::kFileNameEdit},
         {K::kReadOnly, "Model File Path:", ModelPage::kFolderEdit},
         {K::kText, "", ModelPage::kTextEdit},
         {K::kCheck, "Ignore path", ModelPage::kIgnorePathCheck},
         {K::kButton, "Remove Model", ModelPage::kRemoveModel},
         {K::kButton, "&Copy Model", ModelPage::kCopyModel},
         {K::kButton, "&Paste Model", ModelPage::kPasteModel}}},
       {"ReRun File Generator",
        {{K::kNote, "Create worst case"},
         {K::kNote, "Rerun File for model"},
         {K::kButton, "Create File", ModelPage::kCreateFile}}}}};
  return table;
}

// The file name and folder of a symbol are read, never typed: they are
// wide enough to show a usual name and folder whole.
constexpr const char* kFileNameWidth = "Velmoranth Symbol File.qvm";
// A sample to measure by: nothing here opens this folder, and the true path may be longer or
// shorter.
constexpr const char* kFolderWidth = "/home/username/.local/share/Velmoranth/System/";

// The two read-only rows name their members so that widthText can be set; the other rows fill
// kind, caption and id by position. The four radio rows share their group with the model name
// field, whose own caption is empty, and with the two buttons that select a model or a source.
const vel::PageFormTable& SymbolPageForm() {
  static const vel::PageFormTable table{
      SymbolPage::kTemplateId,
      {{"Symbol Files",
        {{K::kCombo, "Symbol Files", SymbolPage::kFileCombo},
         {K::kButton, "&Save", SymbolPage::kSave},
         {K::kButton, "Add &Symbol  File", SymbolPage::kAddSymbolFile},
         {K::kButton, "Remove Symbol &File", SymbolPage::kRemoveSymbolFile},
         {K::kButton, "New Symbol File", SymbolPage::kNewSymbolFile},
         {K::kButton, "Copy Symbol File", SymbolPage::kCopySymbolFile},
         {K::kButton, "Paste Symbol File", SymbolPage::kPasteSymbolFile},
         {K::kButton, "&Save Library Setup", SymbolPage::kSaveLibrarySetup},
         {K::kButton, "&Load Library Setup", SymbolPage::kLoadLibrarySetup}}},
       {"Symbols",
        {{K::kCombo, "Symbols", SymbolPage::kSymbolCombo},
         {K::kField, "Symbol Name:", SymbolPage::kNameEdit},
         {.kind = K::kReadOnly, .caption = "File Name:", .id = SymbolPage::kFileNameEdit, .widthText = kFileNameWidth},
         {.kind = K::kReadOnly, .caption = "File Path:", .id = SymbolPage::kFolderEdit, .widthText = kFolderWidth},
         {K::kField, "Description:", SymbolPage::kDescriptionEdit},
         {K::kField, "Schematic Name:", SymbolPage::kSchematicNameEdit},
         {K::kField, "Schematic Path", SymbolPage::kSchematicPathEdit},
         {K::kButton, "&Select Schematic", SymbolPage::kSelectSchematic},
         {K::kButton, "New Symbol", SymbolPage::kNewSymbol},
         {K::kButton, "Remove Symbol", SymbolPage::kRemoveSymbol},
         {K::kButton, "Copy Symbol", SymbolPage::kCopySymbol},
         {K::kButton, "Paste Symbol", SymbolPage::kPasteSymbol},
         {K::kButton, "Place Symbol", SymbolPage::kPlaceSymbol}}},
       {"Attached model type",
        {{K::kRadio, "Spice model", SymbolPage::kSpiceModelRadio},
         {K::kRadio, "Spice subcircuit", SymbolPage::kSubcircuitRadio},
         {K::kRadio, "Schematic", SymbolPage::kSchematicRadio},
         {K::kRadio, "V/I Source", SymbolPage::kSourceRadio},
         {K::kField, "", SymbolPage::kModelNameEdit},
         {K::kButton, "Sel. &Model/SubCkt", SymbolPage::kSelectModel},
         {K::kButton, "Select &Source", SymbolPage::kSelectSource}}}}};
  return table;
}

// The one group passes nullptr for its title, unlike the titled groups of the two pages. All four
// rows are editable fields.
const vel::PageFormTable& CircuitDialogForm() {
  static const vel::PageFormTable table{
      CircuitDialog::kTemplateId,
      {{nullptr,
        {{K::kField, "Circuit Type:", CircuitDialog::kTypeEdit},
         {K::kField, "Circuit Name:", CircuitDialog::kNameEdit},
         {K::kField, "File Name:", CircuitDialog::kFileNameEdit},
         {K::kField, "Circuit Discription:", CircuitDialog::kDescriptionEdit}}}}};
  return table;
}

}  // namespace

void RegisterLibrarySheetForms() {
  // The list holds pointers because a braced list cannot hold references, and so no table is
  // copied. A new form needs its own table function and an entry here.
  for (const vel::PageFormTable* table : {&ModelPageForm(), &SymbolPageForm(), &CircuitDialogForm()}) {
    vel::RegisterPageFormTable(*table);
  }
}
