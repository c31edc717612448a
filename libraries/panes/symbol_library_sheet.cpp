/*
 * Lets the user pick, edit and manage library symbols on a sheet with one page. Which file and
 * symbol are current is kept in the symbol database; the page's fields are mere copies.
 * RefreshPage copies the records into the fields and on to the controls, and SaveFields brings the
 * controls back into the records. Choosing another file or symbol must therefore save first and
 * refresh afterwards. The outcome gathers in sheet_.selection, which ChooseSymbolInLibrarySheet
 * hands to its caller when the sheet ends with OK.
 */
#include "libraries/panes/symbol_library_sheet.h"

#include "dialogs/sheets/select_generator.h"
#include "foundation/ascii_text.h"
#include "foundation/paths.h"
#include "libraries/library_files.h"
#include "libraries/panes/library_pane_links.h"
#include "libraries/panes/library_pane_steps.h"
#include "libraries/panes/library_setup_load.h"
#include "libraries/panes/model_library_sheet.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"

namespace {

constexpr const char* kTwoPins = "Generators must have exactly 2 pins";

TCSymbolDataBase& Symbols() { return GetVelmoranthDataBase().symbolDataBase; }

}  // namespace

TCSymbolPropertyDlg::TCSymbolPropertyDlg(TCMasterSymbolDlg& sheet)
    : vel::TCPropertyPage(kTemplateId, "Symbols"), sheet_(sheet) {}

void TCSymbolPropertyDlg::DoDataExchange(vel::DataExchange& dx) {
  vel::DDX_Text(dx, kFileCombo, fileTitle_);
  vel::DDX_Text(dx, kSymbolCombo, symbolListText_);
  vel::DDX_Text(dx, kNameEdit, name_);
  vel::DDX_Text(dx, kFileNameEdit, fileName_);
  vel::DDX_Text(dx, kFolderEdit, folder_);
  vel::DDX_Text(dx, kSchematicNameEdit, schematicName_);
  vel::DDX_Text(dx, kSchematicPathEdit, schematicPath_);
  vel::DDX_Text(dx, kDescriptionEdit, description_);
  vel::DDX_Text(dx, kModelNameEdit, modelName_);
  // modelKind_ is the position in this list, 0 to 3, and is stored as the symbol's kind, so the
  // radio order has to follow the kind constants. It is -1 when there is no symbol.
  vel::DDX_Radio(dx, {kSpiceModelRadio, kSubcircuitRadio, kSchematicRadio, kSourceRadio}, modelKind_);
}

TCSymbolDataBaseData* TCSymbolPropertyDlg::CurrentFile() const { return Symbols().File(Symbols().selectedFileIndex); }

// Null without a current file or when the stored index fits no symbol, which is why the handlers
// test the result before they use it.
TCSchematicObjectData* TCSymbolPropertyDlg::CurrentSymbol() const {
  TCSymbolDataBaseData* file = CurrentFile();
  return file == nullptr ? nullptr : file->Symbol(file->selectedSymbolIndex);
}

bool TCSymbolPropertyDlg::OnInitDialog() {
  vel::TCPropertyPage::OnInitDialog();
  RefreshPage();
  // Only the caption changes; the button still closes the sheet through OnPlaceSymbol.
  if (sheet_.editMode) Controls()->SetText(kPlaceSymbol, "Edit Symbol");
  return true;
}

bool TCSymbolPropertyDlg::OnSetActive() {
  GetLibraryPaneMemory().lastLibraryPage = 0;
  return vel::TCPropertyPage::OnSetActive();
}

void TCSymbolPropertyDlg::EnableButtons() {
  vel::PageControls& controls = *Controls();
  // Kinds 0 and 1 both take their model from a model library and so share one button. Kind 3 has
  // the source button, and whatever remains gets the schematic button.
  const bool spice = modelKind_ == 0 || modelKind_ == 1;
  controls.SetEnabled(kSelectModel, spice);
  controls.SetEnabled(kSelectSource, modelKind_ == 3);
  controls.SetEnabled(kSelectSchematic, !spice && modelKind_ != 3);
  controls.SetEnabled(kSourceRadio, true);
  controls.SetReadOnly(kSchematicNameEdit, modelKind_ != 2);
}

void TCSymbolPropertyDlg::ShowCurrentSymbol() {
  const TCSymbolDataBaseData* file = CurrentFile();
  const TCSchematicObjectData* symbol = CurrentSymbol();
  if (symbol == nullptr) {
    name_.clear();
    fileName_.clear();
    folder_.clear();
    schematicName_.clear();
    schematicPath_.clear();
    description_.clear();
    modelName_.clear();
    // No radio button stands for -1, so none is marked, and SaveFields knows not to write a kind.
    modelKind_ = -1;
    return;
  }
  name_ = symbol->symbol.symbolName;
  fileName_ = file->fileName;
  folder_ = file->folder;
  description_ = symbol->symbol.fourthText;
  // The path is split over two fields. The folder keeps its closing separator, so SaveFields gets
  // the full path back by joining them.
  schematicName_ = GetFileName(symbol->symbol.schematicPath);
  schematicPath_ = GetDirectory(symbol->symbol.schematicPath);
  modelKind_ = symbol->modelKind;
  modelName_ = modelKind_ == TCSchematicObjectData::kSchematicModel ? std::string() : symbol->model.identity.name;
  TCComponentDataBaseData& selection = sheet_.selection;
  // The selection gets the record's model even for a schematic, whose name field was left blank
  // above. OnKillActive empties it again for schematics and sources.
  selection.modelName = symbol->model.identity.name;
  selection.modelLibraryFile = symbol->model.identity.fileName;
  selection.modelLibraryFolder = symbol->model.identity.folder;
  selection.symbolFileIndex = Symbols().selectedFileIndex;
  selection.symbolIndex = file->selectedSymbolIndex;
}

void TCSymbolPropertyDlg::RefreshPage() {
  TCSymbolDataBase& symbols = Symbols();
  LibraryPaneMemory& memory = GetLibraryPaneMemory();
  std::vector<vel::PageControls::ListRow> titles;
  for (const TCSymbolDataBaseData& file : symbols.files) titles.push_back({file.displayName});
  // The title comes from the pane memory and not from the selected index, so code that moves to
  // another file has to update both.
  fileTitle_ = memory.lastSymbolFileTitle;
  if (fileTitle_.empty() && !symbols.files.empty()) fileTitle_ = symbols.files.front().displayName;
  // Removing or loading files can leave the index past the end: an index of 2 with two files left
  // becomes 0. With no files 0 is out of range as well, and CurrentFile gives null.
  if (symbols.selectedFileIndex < 0 || symbols.selectedFileIndex >= int(symbols.files.size())) {
    symbols.selectedFileIndex = 0;
  }
  std::vector<vel::PageControls::ListRow> names;
  symbolListText_.clear();
  TCSymbolDataBaseData* file = CurrentFile();
  if (file != nullptr) {
    for (const TCSchematicObjectData& symbol : file->symbols) names.push_back({symbol.symbol.symbolName});
    symbolListText_ = file->selectedSymbolName;
    if (symbolListText_.empty() && !file->symbols.empty()) symbolListText_ = file->symbols.front().symbol.symbolName;
  }
  // The fields must be filled before UpdateData(false) writes them to the controls, and modelKind_
  // must be set before EnableButtons reads it.
  ShowCurrentSymbol();
  vel::PageControls& controls = *Controls();
  controls.SetListRows(kFileCombo, titles);
  controls.SetListRows(kSymbolCombo, names);
  controls.SetReadOnly(kFileNameEdit, true);
  controls.SetReadOnly(kFolderEdit, true);
  UpdateData(false);
  EnableButtons();
  // The rows are marked last, once both lists hold their new content; -1 marks none when there is
  // no file.
  controls.SetListSelection(kFileCombo, file == nullptr ? -1 : symbols.selectedFileIndex);
  controls.SetListSelection(kSymbolCombo, file == nullptr ? -1 : file->selectedSymbolIndex);
}

void TCSymbolPropertyDlg::ApplyEditedName(TCSymbolDataBaseData& file, TCSchematicObjectData& symbol) {
  const std::string oldName = symbol.symbol.symbolName;
  // An unchanged name skips the rename, which might otherwise find the symbol's own name taken.
  if (name_ != oldName && !GetVelmoranthDataBase().RenameSymbol(file.Path(), oldName, name_)) {
    // A blank name or one another symbol of the file holds would leave a
    // symbol that can never be found or placed.
    vel::ShowMessage(TrimAscii(name_).empty()
                         ? "A symbol needs a name: " + oldName + " keeps its name"
                         : "Unable to rename the symbol " + oldName + " to " + name_ +
                               ": another symbol of the file has that name");
    name_ = oldName;
  }
  // Taken from the record and not from name_, so the subcircuit name matches the symbol's name
  // whether or not the rename went through.
  symbol.SetSubcircuitName(symbol.symbol.symbolName);
}

// Writes the page into the current symbol and the selection. It acts on whatever is current at the
// time of the call, so it has to run before a handler moves to another file or symbol.
void TCSymbolPropertyDlg::SaveFields() {
  UpdateData(true);
  TCComponentDataBaseData& selection = sheet_.selection;
  selection.useIndices = 1;
  selection.symbolFileIndex = Symbols().selectedFileIndex;
  TCSymbolDataBaseData* file = CurrentFile();
  if (file == nullptr) {
    selection.symbolIndex = 0;
    return;
  }
  selection.symbolIndex = file->selectedSymbolIndex;
  GetLibraryPaneMemory().lastSymbolFileTitle = fileTitle_;
  TCSchematicObjectData* symbol = file->Symbol(file->selectedSymbolIndex);
  if (symbol == nullptr) {
    file->selectedSymbolName = name_;
    return;
  }
  // The old values are noted before the first write, because the comparison further down decides
  // whether the file counts as changed.
  const std::string oldName = symbol->symbol.symbolName;
  const std::string oldDescription = symbol->symbol.fourthText;
  const std::string oldSchematic = symbol->symbol.schematicPath;
  const uint8_t oldKind = symbol->modelKind;
  symbol->symbol.fourthText = description_;
  // At -1 the record keeps its kind; the cast would turn that value into 255.
  if (modelKind_ >= 0) symbol->modelKind = uint8_t(modelKind_);
  symbol->symbol.schematicPath = schematicPath_ + schematicName_;
  ApplyEditedName(*file, *symbol);
  // A file nobody changed is never rewritten by the exit save.
  if (symbol->symbol.symbolName != oldName || symbol->symbol.fourthText != oldDescription ||
      symbol->symbol.schematicPath != oldSchematic || symbol->modelKind != oldKind) {
    file->MarkChanged();
  }
  // Read after ApplyEditedName, since a refused rename leaves the record with its old name and the
  // selection must carry the name that holds.
  file->selectedSymbolName = symbol->symbol.symbolName;
  selection.symbolName = symbol->symbol.symbolName;
  selection.symbolFile = file->fileName;
  selection.symbolFolder = file->folder;
  // A kind of 0 marks a library symbol, as opposed to a built-in part.
  symbol->objectKind = 0;
  const int kind = symbol->modelKind;
  // Both kinds are used on a schematic as subcircuits, whose SPICE element letter is X.
  if (kind == TCSchematicObjectData::kSubcircuitModel || kind == TCSchematicObjectData::kSchematicModel) {
    symbol->model.identity.modelType = "X";
  }
  if (kind != TCSchematicObjectData::kIndependentSource) {
    GetVelmoranthDataBase().SetModelTypeDefaults(*symbol, &symbol->model);
  } else {
    // An independent source uses no library model, so the selection must not pass on the one of a
    // symbol shown earlier.
    selection.modelName.clear();
    selection.modelLibraryFile.clear();
    selection.modelLibraryFolder.clear();
  }
  // Comes last because the name, kind and model defaults set above can all bear on the labels.
  symbol->RefreshLabels();
}

bool TCSymbolPropertyDlg::OnKillActive() {
  SaveFields();
  // SaveFields has already cleared the model names for a source; the step below does so for a
  // schematic too. The page can be left in every case, as both ways out return true.
  if (Symbols().files.empty()) return true;
  const TCSchematicObjectData* symbol = CurrentSymbol();
  if (symbol != nullptr && (symbol->modelKind == TCSchematicObjectData::kSchematicModel ||
                            symbol->modelKind == TCSchematicObjectData::kIndependentSource)) {
    sheet_.selection.modelName.clear();
    sheet_.selection.modelLibraryFile.clear();
    sheet_.selection.modelLibraryFolder.clear();
  }
  return true;
}

void TCSymbolPropertyDlg::OnKillFocus(int id) {
  switch (id) {
    case kNameEdit: OnNameLeft(); break;
    case kSymbolCombo: OnSymbolChosen(); break;
    case kDescriptionEdit: OnDescriptionLeft(); break;
    default: break;
  }
}

void TCSymbolPropertyDlg::OnCommand(int id) {
  switch (id) {
    case kFileCombo: OnFileChosen(); break;
    case kSymbolCombo: OnSymbolChosen(); break;
    case kSpiceModelRadio: OnKindChosen(TCSchematicObjectData::kSpiceModel); break;
    case kSubcircuitRadio: OnKindChosen(TCSchematicObjectData::kSubcircuitModel); break;
    case kSchematicRadio: OnKindChosen(TCSchematicObjectData::kSchematicModel); break;
    case kSourceRadio: OnKindChosen(TCSchematicObjectData::kIndependentSource); break;
    case kPlaceSymbol: OnPlaceSymbol(); break;
    case kSelectModel: OnSelectModel(); break;
    case kSelectSource: OnSelectSource(); break;
    case kSelectSchematic: OnSelectSchematic(); break;
    case kSave: OnSave(); break;
    case kAddSymbolFile: OnAddSymbolFile(false); break;
    case kNewSymbolFile: OnAddSymbolFile(true); break;
    case kRemoveSymbolFile: OnRemoveSymbolFile(); break;
    case kNewSymbol: OnNewSymbol(); break;
    case kRemoveSymbol: OnRemoveSymbol(); break;
    case kCopySymbol: OnCopy(false); break;
    case kCopySymbolFile: OnCopy(true); break;
    case kPasteSymbol: OnPasteSymbol(); break;
    case kPasteSymbolFile: OnPasteSymbolFile(); break;
    case kSaveLibrarySetup: OnSaveLibrarySetup(); break;
    case kLoadLibrarySetup: OnLoadLibrarySetup(); break;
    default: break;
  }
}

void TCSymbolPropertyDlg::OnFileChosen() {
  // Has to come before the index changes: the fields still belong to the old file's symbol and
  // would otherwise be written into the new file.
  SaveFields();
  const int chosen = Controls()->GetListSelection(kFileCombo);
  Symbols().selectedFileIndex = chosen < 0 ? 0 : chosen;
  // SaveFields has just stored the title it read from the list. It is replaced by that of the file
  // now current, because RefreshPage shows the remembered title.
  if (const TCSymbolDataBaseData* file = CurrentFile()) GetLibraryPaneMemory().lastSymbolFileTitle = file->displayName;
  RefreshPage();
}

void TCSymbolPropertyDlg::OnSymbolChosen() {
  // The new row is noted, the fields are saved to the old symbol, and only then does the index
  // move. Moving it earlier would put the old name and description on the newly chosen symbol.
  const int chosen = Controls()->GetListSelection(kSymbolCombo);
  SaveFields();
  TCSymbolDataBaseData* file = CurrentFile();
  if (file == nullptr) return;
  file->selectedSymbolIndex = chosen < 0 ? 0 : chosen;
  sheet_.selection.symbolIndex = file->selectedSymbolIndex;
  // The name has to follow the index, since RefreshPage shows the name as the list's text and
  // marks the row by index.
  if (const TCSchematicObjectData* symbol = CurrentSymbol()) file->selectedSymbolName = symbol->symbol.symbolName;
  RefreshPage();
}

void TCSymbolPropertyDlg::OnDescriptionLeft() {
  UpdateData(true);
  TCSchematicObjectData* symbol = CurrentSymbol();
  // Leaving the field without a change must not mark the file, or the exit save would rewrite it.
  if (symbol == nullptr || symbol->symbol.fourthText == description_) return;
  symbol->symbol.fourthText = description_;
  // Written here, the later field save sees no change: the file must know.
  CurrentFile()->MarkChanged();
}

void TCSymbolPropertyDlg::OnNameLeft() {
  // The rename tells the symbol tree.
  SaveFields();
  RefreshPage();
}

bool TCSymbolPropertyDlg::HasTwoPinsOrEditMode(const TCSchematicObjectData& symbol) const {
  // A symbol with three pins is refused as a generator when placing but accepted in edit mode,
  // where the pin count is not looked at.
  return sheet_.editMode || symbol.pins.size() == 2;
}

void TCSymbolPropertyDlg::OnKindChosen(int kind) {
  TCSchematicObjectData* symbol = CurrentSymbol();
  if (symbol == nullptr) return;
  if (kind == TCSchematicObjectData::kIndependentSource && !HasTwoPinsOrEditMode(*symbol)) {
    vel::ShowMessage(kTwoPins);
    // modelKind_ still holds the former kind, so writing the fields out moves the radio mark back
    // to it.
    UpdateData(false);
    return;
  }
  modelKind_ = kind;
  if (symbol->modelKind != uint8_t(kind)) {
    symbol->modelKind = uint8_t(kind);
    // The file is marked at once, because SaveFields later finds the record already at the new
    // kind and sees no difference.
    CurrentFile()->MarkChanged();
  }
  UpdateData(false);
  EnableButtons();
}

void TCSymbolPropertyDlg::OnPlaceSymbol() {
  // The mode has to be set before the sheet closes: DoModal copies it into result, from which
  // ChooseSymbolInLibrarySheet tells placing from a plain OK.
  pageMode_ = kPlaceMode;
  sheet_.PressOk();
}

void TCSymbolPropertyDlg::OnSelectModel() {
  TCSchematicObjectData* symbol = CurrentSymbol();
  if (symbol == nullptr) return;
  UpdateData(true);
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  TCMasterModelDlg models;
  models.selectionMode = true;
  models.expectedKind = modelKind_;
  models.selection = sheet_.selection;
  // Makes the present selection current in the database before the model sheet opens, so the sheet
  // can start from it.
  db.SelectModel(sheet_.selection);
  if (models.DoModal() != vel::kIdOk) return;
  sheet_.selection = models.selection;
  sheet_.NoteModelChosen();
  TCDataBaseIdInfo& attached = symbol->model.identity;
  // The three names are what FindModelParameters searches by, so they are set first. If no entry
  // is found, the symbol still keeps them as its reference.
  attached.name = models.selection.modelName;
  attached.fileName = models.selection.modelLibraryFile;
  attached.folder = models.selection.modelLibraryFolder;
  TCSpiceParameters* entry = db.FindModelParameters(symbol->model);
  if (entry != nullptr) {
    const TCSymbolDataBaseData* file = CurrentFile();
    // The link is stored in both directions: the symbol names its model, and the model's entry
    // names the symbol with its full path.
    entry->identity.symbolName = symbol->symbol.symbolName;
    entry->identity.symbolFile = file->folder + file->fileName;
    // The annotation must be in the entry before its library is marked and saved below. The model
    // library is written at once, while the symbol file is only marked as changed.
    entry->WriteSymbolAnnotation();
    if (TCModelDataBaseData* library = db.ModelLibrary(db.FindModelLibrary(models.selection.ModelLibraryPath()))) {
      library->text.MarkStored(entry->identity.name);
      library->MarkChanged();
      library->SaveLibraryFile();
    }
    // Copied after the entry was given its symbol, so the symbol's own copy of the model holds
    // that link too.
    symbol->model = *entry;
  }
  // Label 1 shows the model name; a symbol with fewer than two labels has no place for it.
  if (symbol->LabelCount() >= 2) symbol->LabelAt(1).text = models.selection.modelName;
  db.SetModelTypeDefaults(*symbol, entry);
  if (TCSymbolDataBaseData* file = CurrentFile()) file->MarkChanged();
  RefreshPage();
}

void TCSymbolPropertyDlg::OnSelectSource() {
  TCSchematicObjectData* symbol = CurrentSymbol();
  if (symbol == nullptr) return;
  if (!HasTwoPinsOrEditMode(*symbol)) {
    vel::ShowMessage(kTwoPins);
    return;
  }
  // For a source, textFontChoice holds the generator entry, whatever its name suggests. Taking off
  // 23 gives the dialog's choice, so entry 25 opens it at 2, and after OK GeneratorEntryForChoice
  // turns the choice back into an entry.
  int32_t choice = symbol->textFontChoice - 23;
  if (vel::RunSelectGenerator(choice) != vel::kIdOk) return;
  symbol->textFontChoice = int16_t(vel::GeneratorEntryForChoice(choice));
  symbol->componentKind = uint8_t(vel::GeneratorComponentKindForChoice(choice));
  if (TCSymbolDataBaseData* file = CurrentFile()) file->MarkChanged();
}

void TCSymbolPropertyDlg::OnSelectSchematic() {
  TCSchematicObjectData* symbol = CurrentSymbol();
  if (symbol == nullptr) return;
  UpdateData(true);
  const std::optional<std::string> path = vel::Ui().ChooseFileToOpen(
      {"Select Schematic", std::string(kSchematicFileFilter), schematicPath_ + schematicName_, "qvs"});
  if (!path || path->empty()) return;
  schematicPath_ = GetDirectory(*path);
  schematicName_ = GetFileName(*path);
  symbol->symbol.schematicPath = *path;
  // The symbol takes the schematic's file name without its extension, so "amp.qvs" proposes "amp".
  // The name must reach the control before OnNameLeft runs, because SaveFields reads the control
  // back; a name already taken is refused there like a typed one.
  name_ = RemoveExtension(schematicName_);
  UpdateData(false);
  OnNameLeft();
}

void TCSymbolPropertyDlg::OnSave() {
  SaveFields();
  TCSymbolDataBaseData* file = CurrentFile();
  // SaveFields has put the page into the records first, so the file is written with what the user
  // sees.
  if (file != nullptr && !file->SaveSymbolFile()) vel::ShowMessage("Unable to save file");
}

void TCSymbolPropertyDlg::OnAddSymbolFile(bool create) {
  SaveFields();
  if (!AskAndAddSymbolFile(create)) return;
  // The file just listed is the one the user goes on with.
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  // The new file is found by the path that the dialog step left in the pane memory. Index and
  // title are then set together, as RefreshPage reads both.
  const int added = db.FindSymbolLibrary(GetLibraryPaneMemory().lastSymbolFile);
  if (const TCSymbolDataBaseData* file = db.SymbolFile(added)) {
    Symbols().selectedFileIndex = added;
    GetLibraryPaneMemory().lastSymbolFileTitle = file->displayName;
  }
  RefreshPage();
}

void TCSymbolPropertyDlg::OnRemoveSymbolFile() {
  if (Symbols().files.empty()) return;
  if (!GetVelmoranthDataBase().RemoveSymbolFile(Symbols().selectedFileIndex)) {
    vel::ShowMessage("Error in removing symbol file from database");
    return;
  }
  RefreshPage();
}

void TCSymbolPropertyDlg::OnNewSymbol() {
  SaveFields();
  TCSymbolDataBaseData* file = CurrentFile();
  // The count is taken beforehand so that the selection moves only if the list really grew: from 4
  // symbols to 5, index 4 becomes current.
  const size_t had = file != nullptr ? file->symbols.size() : 0;
  if (file == nullptr || !GetVelmoranthDataBase().NewSymbol(file->Path())) {
    vel::ShowMessage("Unable to create new symbol");
  } else if (file->symbols.size() > had) {
    // The new symbol is appended; it is the one the user goes on to name
    // and edit.
    file->selectedSymbolIndex = int(file->symbols.size()) - 1;
    file->selectedSymbolName = file->symbols.back().symbol.symbolName;
  }
  RefreshPage();
}

void TCSymbolPropertyDlg::OnRemoveSymbol() {
  if (vel::Ui().ShowMessage("Are you sure you wish to delete the symbol", vel::MessageButtons::OkCancel,
                            vel::MessageIcon::Question) != vel::MessageAnswer::Ok) {
    return;
  }
  TCSymbolDataBaseData* file = CurrentFile();
  // A file keeps at least one symbol, so the last one left is not removed even after the user has
  // confirmed.
  if (file == nullptr || file->symbols.size() <= 1 || CurrentSymbol() == nullptr) return;
  const int index = file->selectedSymbolIndex;
  if (!GetVelmoranthDataBase().RemoveSymbol(Symbols().selectedFileIndex, index)) return;
  const int count = int(file->symbols.size());
  // The symbol that moves up into the gap becomes current, or the new last one when the end was
  // removed: taking index 2 out of three leaves two, so index 1 is chosen.
  file->selectedSymbolIndex = index < count ? index : count - 1;
  file->selectedSymbolName = CurrentSymbol() == nullptr ? std::string() : CurrentSymbol()->symbol.symbolName;
  RefreshPage();
}

void TCSymbolPropertyDlg::OnCopy(bool wholeFile) {
  // Saving also fills sheet_.selection with the current file and symbol, which is what the copy
  // below works from.
  SaveFields();
  CopyToLibraryClipboard(sheet_.selection, wholeFile);
  RefreshPage();
}

void TCSymbolPropertyDlg::OnPasteSymbol() {
  SaveFields();
  const TCSymbolDataBaseData* file = CurrentFile();
  if (file == nullptr) return;
  // The request names only the target, the current file; what was copied is not part of it.
  TCDataBaseClipboard request;
  request.entryTarget = sheet_.selection;
  request.entryTarget.symbolFolder = file->folder;
  request.entryTarget.symbolFile = file->fileName;
  vel::Ui().SetWaitCursor(true);
  const bool pasted = GetVelmoranthDataBase().PasteSymbol(request);
  vel::Ui().SetWaitCursor(false);
  if (pasted) RefreshPage();
}

void TCSymbolPropertyDlg::OnPasteSymbolFile() {
  SaveFields();
  const std::optional<std::string> path = vel::Ui().ChooseFileToSave(
      {"Paste Symbol File", std::string(kSymbolFileFilter), GetLibraryPaneMemory().lastSymbolFile, ""});
  if (!path || path->empty()) return;
  TCDataBaseClipboard request;
  // A whole file is pasted under the path the user picked, so the page's current file plays no
  // part in the target.
  request.entryTarget.symbolFolder = GetDirectory(*path);
  request.entryTarget.symbolFile = GetFileName(*path);
  vel::Ui().SetWaitCursor(true);
  const bool pasted = GetVelmoranthDataBase().PasteSymbolFile(request);
  vel::Ui().SetWaitCursor(false);
  if (pasted) RefreshPage();
}

void TCSymbolPropertyDlg::OnSaveLibrarySetup() {
  const std::optional<std::string> path = vel::Ui().ChooseFileToSave(
      {"Save Library Setup", std::string(kLibrarySetupFilter), GetLibrarySetupPath(), "jdb"});
  if (!path || path->empty()) return;
  // SaveLibrarySetup makes the path the program's set-up path.
  if (!GetVelmoranthDataBase().SaveLibrarySetup(*path)) vel::ShowMessage("Error in saving data base file");
}

void TCSymbolPropertyDlg::OnLoadLibrarySetup() {
  const std::optional<std::string> path = vel::Ui().ChooseFileToOpen(
      {"Load Library Setup", std::string(kLibrarySetupFilter), GetLibrarySetupPath(), "jdb"});
  if (!path || path->empty()) return;
  // Changed libraries are offered for saving first, as at the exit.
  LoadLibrarySetupAsking(*path);
  // Done whatever the load's outcome, since the page's fields are copies of records that the load
  // may have replaced.
  RefreshPage();
}

// The page receives the sheet while that is still being built. Its constructor just keeps the
// reference and must not use the sheet yet.
TCMasterSymbolDlg::TCMasterSymbolDlg() : vel::TCPropertySheet("Velmoranth"), page_(*this) { AddPage(page_); }

void TCMasterSymbolDlg::UpdateChosenSymbolLabels() {
  // Runs after the sheet has closed, with Cancel as with OK, but touches no label unless a model
  // was chosen while it was open.
  if (!modelChosen_) return;
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  TCSymbolDataBaseData* file = db.SymbolFile(selection.symbolFileIndex);
  TCModelDataBaseData* library = db.ModelLibrary(selection.modelLibraryIndex);
  if (file == nullptr || library == nullptr) return;
  // The symbol and the model are the ones current in their files at closing time, not those named
  // in the selection, which here supplies only the file and library indices.
  TCSchematicObjectData* symbol = file->Symbol(file->selectedSymbolIndex);
  const TCSpiceParameters* model = library->Model(library->selectedModelIndex);
  if (symbol == nullptr || model == nullptr || symbol->LabelCount() < 2) return;
  symbol->LabelAt(1).text = model->identity.name;
  if (symbol->modelLabelSync != 0) symbol->SyncModelLabels();
}

int TCMasterSymbolDlg::DoModal() {
  // Cleared on each run, so a model chosen in an earlier run of the same sheet does not change
  // labels again.
  modelChosen_ = false;
  const int answer = vel::TCPropertySheet::DoModal();
  UpdateChosenSymbolLabels();
  result = page_.PageMode();
  return answer;
}

SymbolSheetAnswer ChooseSymbolInLibrarySheet(TCComponentDataBaseData& selection) {
  TCMasterSymbolDlg sheet;
  sheet.selection = selection;
  // Edit mode has to be set before DoModal, as OnInitDialog reads it for the button's caption.
  sheet.editMode = SymbolSheetEditMode::IsOn();
  // The page starts on whatever the database holds as current, so the caller's symbol is made
  // current before the sheet opens.
  GetVelmoranthDataBase().SelectSymbol(selection);
  // On Cancel the caller's selection stays as it was, but edits that the page has already written
  // into symbol records are not taken back.
  if (sheet.DoModal() != vel::kIdOk) return SymbolSheetAnswer::kCancel;
  selection = sheet.selection;
  return sheet.result == TCSymbolPropertyDlg::kPlaceMode ? SymbolSheetAnswer::kPlaceSymbol : SymbolSheetAnswer::kOk;
}
