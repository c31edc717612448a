/*
 * Shows the program's model libraries on a one-page sheet and writes edits back into the shared
 * database. `RefreshPage` carries data from the database to the controls and `SaveFields` carries
 * it back; both work on the library and model that the database's own indices point to. A handler
 * that moves to another model therefore saves first, changes the index next and refreshes last.
 * Closing with OK goes through `OnKillActive`, which saves and then checks the choice. The two
 * functions at the end set the sheet's mode, run it and hand back its result.
 */
#include "libraries/panes/model_library_sheet.h"

#include "foundation/ascii_text.h"
#include "foundation/paths.h"
#include "foundation/program_options_view.h"
#include "libraries/panes/library_pane_links.h"
#include "libraries/panes/library_pane_steps.h"
#include "libraries/model_library_sheet_link.h"
#include "libraries/panes/model_preview.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"

namespace {

TCModelDataBase& Models() { return GetVelmoranthDataBase().modelDataBase; }

// Joins the model's lines with a line break between them and none after the last, so three lines
// get two breaks. The result is empty when the model cannot write its lines.
std::string ModelText(TCSpiceParameters& model) {
  std::vector<std::string> lines;
  std::string text;
  if (!model.WriteLines(lines, false, false)) return text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += lines[i];
  }
  return text;
}

}  // namespace

TCModelPropertyDlg::TCModelPropertyDlg(TCMasterModelDlg& sheet)
    : vel::TCPropertyPage(kTemplateId, "Models"), sheet_(sheet) {}

// Ties the texts and the check box to their members. The selected rows of the combos are not
// carried here: `RefreshPage` sets them and the chosen handlers read them from the controls.
void TCModelPropertyDlg::DoDataExchange(vel::DataExchange& dx) {
  vel::DDX_Text(dx, kLibraryCombo, libraryTitle_);
  vel::DDX_Text(dx, kModelCombo, modelListText_);
  vel::DDX_Text(dx, kNameEdit, name_);
  vel::DDX_Text(dx, kFileNameEdit, fileName_);
  vel::DDX_Text(dx, kFolderEdit, folder_);
  vel::DDX_Text(dx, kTextEdit, text_);
  vel::DDX_Check(dx, kIgnorePathCheck, ignorePath_);
}

// Looked up afresh through the database's index at each call, so the page holds no pointer that
// adding or removing a library could leave behind. Callers test for null.
TCModelDataBaseData* TCModelPropertyDlg::CurrentLibrary() const {
  return Models().Library(Models().selectedLibraryIndex);
}

TCSpiceParameters* TCModelPropertyDlg::CurrentModel() const {
  TCModelDataBaseData* library = CurrentLibrary();
  return library == nullptr ? nullptr : library->Model(library->selectedModelIndex);
}

bool TCModelPropertyDlg::OnInitDialog() {
  vel::TCPropertyPage::OnInitDialog();
  // Off by default; it is switched on below only when the caller of the sheet allows a library to
  // be opened as text.
  Controls()->SetEnabled(kEditModelFile, false);
  RefreshPage();
  if (sheet_.editFilePermission) Controls()->SetEnabled(kEditModelFile, true);
  return true;
}

bool TCModelPropertyDlg::OnSetActive() {
  GetLibraryPaneMemory().lastLibraryPage = 1;
  return vel::TCPropertyPage::OnSetActive();
}

// Fills the members from the database first and the controls after that. What stands in the
// controls is overwritten, so typed text that matters has to go through `SaveFields` before this
// is called.
void TCModelPropertyDlg::RefreshPage() {
  TCModelDataBase& models = Models();
  LibraryPaneMemory& memory = GetLibraryPaneMemory();
  std::vector<vel::PageControls::ListRow> titles;
  for (const TCModelDataBaseData& library : models.libraries) titles.push_back({library.displayName});
  libraryTitle_ = memory.lastModelLibraryTitle;
  if (libraryTitle_.empty() && !models.libraries.empty()) libraryTitle_ = models.libraries.front().displayName;

  // Brings the index back into range, as may be needed after a library was removed: with two
  // libraries left, index 2 becomes 0. It is also 0 when there are no libraries, hence the null
  // checks further down.
  if (models.selectedLibraryIndex < 0 || models.selectedLibraryIndex >= int(models.libraries.size())) {
    models.selectedLibraryIndex = 0;
  }
  std::vector<vel::PageControls::ListRow> names;
  modelListText_.clear();
  TCModelDataBaseData* library = CurrentLibrary();
  if (library != nullptr) {
    for (const TCSpiceParameters& model : library->models.entries) names.push_back({model.identity.name});
    modelListText_ = library->selectedModelName;
    if (modelListText_.empty() && !library->models.entries.empty()) {
      modelListText_ = library->models.entries.front().identity.name;
    }
  }
  // Has to come before `UpdateData(false)`, which puts the fields set here into the controls.
  ShowCurrentModel();
  vel::PageControls& controls = *Controls();
  controls.SetListRows(kLibraryCombo, titles);
  controls.SetListRows(kModelCombo, names);
  controls.SetReadOnly(kFileNameEdit, true);
  controls.SetReadOnly(kFolderEdit, true);
  UpdateData(false);
  // Set once the rows are in place, since the indices refer to them. Without a library both combos
  // get -1, no row.
  controls.SetListSelection(kLibraryCombo, library == nullptr ? -1 : models.selectedLibraryIndex);
  controls.SetListSelection(kModelCombo, library == nullptr ? -1 : library->selectedModelIndex);
}

// The selection record follows the library index even when there is no model to show; the text
// fields are then emptied so that nothing of an earlier model stays on the page.
void TCModelPropertyDlg::ShowCurrentModel() {
  sheet_.selection.modelLibraryIndex = Models().selectedLibraryIndex;
  TCSpiceParameters* model = CurrentModel();
  if (model == nullptr) {
    name_.clear();
    fileName_.clear();
    folder_.clear();
    text_.clear();
    return;
  }
  name_ = model->identity.name;
  fileName_ = model->identity.fileName;
  folder_ = model->identity.folder;
  ignorePath_ = GetProgramOptionsView().ignoreLibraryPath ? 1 : 0;
  text_ = ModelText(*model);
}

void TCModelPropertyDlg::ApplyEditedText(TCModelDataBaseData& library, TCSpiceParameters& model) {
  const std::vector<std::string> lines = TCModelPreview::SplitPreviewLines(text_, true);
  // Both texts are split the same way, so only a difference in the resulting lines counts as an
  // edit. Without this test each save of the page would mark the library as changed.
  if (lines == TCModelPreview::SplitPreviewLines(ModelText(model), true)) return;
  // Worked on a copy: a text that does not read leaves the model as it was.
  TCSpiceParameters edited = model;
  // An emptied text edit is refused like a text that cannot be read.
  if (lines.empty() || !TCModelPreview::ApplyTextLines(edited, lines)) {
    vel::ShowMessage("The text of the model " + model.identity.name + " could not be read; the model is unchanged");
    return;
  }
  // The model keeps its place and its name: a rename goes through the name
  // edit, which checks it.
  edited.identity.name = model.identity.name;
  // The model also keeps its own tree item, whatever reading the text did to the copy.
  edited.treeItem = model.treeItem;
  model.Copy(edited);
  // Reached only when the new text was taken, so a refused one does not mark the library as
  // changed.
  library.text.MarkStored(model.identity.name);
  library.MarkChanged();
}

void TCModelPropertyDlg::ApplyEditedName(TCModelDataBaseData& library, TCSpiceParameters& model) {
  if (name_ == model.identity.name) return;
  // A copy and not a reference, because the rename may change the string in the model while the
  // old name is still needed for the message and for putting the field back.
  const std::string oldName = model.identity.name;
  // A blank name or one another model of the file holds would leave an
  // entry that can never be found or placed: refused, the old name shown.
  if (!GetVelmoranthDataBase().RenameModel(library.Path(), oldName, name_)) {
    vel::ShowMessage(TrimAscii(name_).empty()
                         ? "A model needs a name: " + oldName + " keeps its name"
                         : "Unable to rename the model " + oldName + " to " + name_ +
                               ": another model of the file has that name");
    name_ = oldName;
  }
}

// Applies the page to the model that is current at the time of the call, so the indices must not
// be moved before it. It leaves `sheet_.selection` describing that model, which the copy, paste
// and closing steps then read.
void TCModelPropertyDlg::SaveFields() {
  UpdateData(true);
  // The options are read, changed in one field and set as a whole, which keeps the others as they
  // were.
  ProgramOptionsView options = GetProgramOptionsView();
  options.ignoreLibraryPath = ignorePath_ != 0;
  SetProgramOptionsView(options);

  TCComponentDataBaseData& selection = sheet_.selection;
  selection.useIndices = 1;
  selection.modelLibraryIndex = Models().selectedLibraryIndex;
  TCModelDataBaseData* library = CurrentLibrary();
  if (library == nullptr) {
    selection.modelIndex = 0;
    return;
  }
  selection.modelIndex = library->selectedModelIndex;
  GetLibraryPaneMemory().lastModelLibraryTitle = libraryTitle_;
  // Cleared first, so that a library without a current model does not leave the name of an earlier
  // choice in the selection.
  selection.modelName.clear();
  TCSpiceParameters* model = library->Model(library->selectedModelIndex);
  if (model == nullptr) {
    library->selectedModelName = name_;
    return;
  }
  // The text goes before the name: `ApplyEditedText` compares with the model's present text, which
  // a rename done earlier could change.
  ApplyEditedText(*library, *model);
  ApplyEditedName(*library, *model);
  // Read from the model and not from the name edit, so a refused rename records the name the model
  // really has.
  library->selectedModelName = model->identity.name;
  selection.modelName = model->identity.name;
  selection.modelLibraryFile = model->identity.fileName;
  selection.modelLibraryFolder = model->identity.folder;
}

// A chooser with an expected kind checks the model against it. Browsing, and choosing with
// `kAnyModelKind`, which turns `selectionMode` off, check the kinds within the selection instead.
bool TCModelPropertyDlg::IsChoiceAccepted() const {
  const TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  if (sheet_.selectionMode) return db.IsSelectedModelKind(sheet_.selection, sheet_.expectedKind);
  return db.CheckSelectionKinds(sheet_.selection, false);
}

bool TCModelPropertyDlg::OnKillActive() {
  // Saved first because the check reads the selection record that this fills. Edits to the model
  // stay in the library data even when the choice is then refused.
  SaveFields();
  if (IsChoiceAccepted()) return true;
  vel::Ui().AddLogLine("Warning",
                       "The spice model/subckt and the symbol's attached model/subckt must be of the same type");
  vel::Ui().AddLogLine("Help note", "Set the symbol's attached model type to either 'model' or 'subckt'");
  return false;
}

void TCModelPropertyDlg::OnKillFocus(int id) {
  if (id == kNameEdit) {
    SaveFields();
    // Refreshed so that the combo lists the new name, or the name edit shows the old one again
    // after a refusal.
    RefreshPage();
  } else if (id == kModelCombo) {
    OnModelChosen();
  } else if (id == kTextEdit) {
    UpdateData(true);
    TCModelDataBaseData* library = CurrentLibrary();
    TCSpiceParameters* model = CurrentModel();
    // No refresh here: a text that could not be read stays in the edit for the user to correct.
    if (library != nullptr && model != nullptr) ApplyEditedText(*library, *model);
  }
}

void TCModelPropertyDlg::OnCommand(int id) {
  switch (id) {
    case kLibraryCombo: OnLibraryChosen(); break;
    case kModelCombo: OnModelChosen(); break;
    case kAddModelFile: OnAddModelFile(); break;
    case kRemoveModelFile: OnRemoveModelFile(); break;
    case kSave: OnSave(); break;
    case kRemoveModel: OnRemoveModel(); break;
    case kCopyModel: OnCopy(false); break;
    case kCopyModelFile: OnCopy(true); break;
    case kPasteModel: OnPasteModel(); break;
    case kPasteModelFile: OnPasteModelFile(); break;
    case kEditModelFile: OnEditModelFile(); break;
    case kCreateFile: OnCreateFile(); break;
    default: break;
  }
}

void TCModelPropertyDlg::OnLibraryChosen() {
  const int chosen = Controls()->GetListSelection(kLibraryCombo);
  // The shown model keeps what was typed for it before another is shown.
  SaveFields();
  // Moved only after the save, which still needed the old index. No selected row (-1) counts as
  // the first.
  Models().selectedLibraryIndex = chosen < 0 ? 0 : chosen;
  if (const TCModelDataBaseData* library = CurrentLibrary()) {
    // `RefreshPage` takes the title it shows from this memory, so it has to name the new library
    // by then.
    GetLibraryPaneMemory().lastModelLibraryTitle = library->displayName;
  }
  RefreshPage();
}

void TCModelPropertyDlg::OnModelChosen() {
  TCModelDataBaseData* library = CurrentLibrary();
  if (library == nullptr) return;
  const int chosen = Controls()->GetListSelection(kModelCombo);
  SaveFields();
  // With model 0 shown and row 2 chosen, the save above puts the typed text into model 0, and only
  // then does the index become 2.
  library->selectedModelIndex = chosen < 0 ? 0 : chosen;
  if (const TCSpiceParameters* model = library->Model(library->selectedModelIndex)) {
    // The save recorded the name of the model being left, so it is replaced by that of the chosen
    // one.
    library->selectedModelName = model->identity.name;
  }
  RefreshPage();
}

void TCModelPropertyDlg::OnAddModelFile() {
  if (AskAndAddModelFile()) RefreshPage();
}

void TCModelPropertyDlg::OnRemoveModelFile() {
  if (Models().libraries.empty()) return;
  if (!GetVelmoranthDataBase().RemoveModelLibrary(Models().selectedLibraryIndex)) {
    vel::ShowMessage("Error in removing model file from database");
    return;
  }
  RefreshPage();
}

void TCModelPropertyDlg::OnSave() {
  // Brings what is still only in the controls into the library before the file is written.
  SaveFields();
  TCModelDataBaseData* library = CurrentLibrary();
  if (library != nullptr && !library->SaveLibraryFile()) vel::ShowMessage("Unable to save file");
}

void TCModelPropertyDlg::OnRemoveModel() {
  if (vel::Ui().ShowMessage("Are you sure you wish to delete the model", vel::MessageButtons::OkCancel,
                            vel::MessageIcon::Question) != vel::MessageAnswer::Ok) {
    return;
  }
  TCModelDataBaseData* library = CurrentLibrary();
  if (library == nullptr) return;
  const int index = library->selectedModelIndex;
  // Any model the page shows may go, the first one too, as in the tree.
  if (library->Model(index) == nullptr) return;
  if (!GetVelmoranthDataBase().RemoveModel(Models().selectedLibraryIndex, index)) return;
  const int count = int(library->models.entries.size());
  // The model that moved up into the gap is shown next, or the new last one. Removing index 2 of
  // three models leaves a count of 2 and selects 1; removing the sole model gives 0 with no model
  // there, and the name below becomes empty.
  library->selectedModelIndex = index < count ? index : (count > 0 ? count - 1 : 0);
  const TCSpiceParameters* shown = library->Model(library->selectedModelIndex);
  library->selectedModelName = shown == nullptr ? std::string() : shown->identity.name;
  RefreshPage();
}

void TCModelPropertyDlg::OnCopy(bool wholeFile) {
  SaveFields();
  // Relies on the save above, which fills the selection that names the entry or file to copy.
  CopyToLibraryClipboard(sheet_.selection, wholeFile);
  RefreshPage();
}

void TCModelPropertyDlg::OnPasteModel() {
  SaveFields();
  TCModelDataBaseData* library = CurrentLibrary();
  if (library == nullptr) return;
  TCDataBaseClipboard request;
  // `SaveFields` returns before it sets the file and folder when the library has no current model,
  // so both are set from the library below.
  request.entryTarget = sheet_.selection;
  // A library without models still names itself as the target.
  request.entryTarget.modelLibraryFolder = library->folder;
  request.entryTarget.modelLibraryFile = library->fileName;
  if (GetVelmoranthDataBase().PasteModel(request)) RefreshPage();
}

void TCModelPropertyDlg::OnPasteModelFile() {
  SaveFields();
  const std::optional<std::string> path = vel::Ui().ChooseFileToSave(
      {"Paste Model File", std::string(kModelFileFilter), GetLibraryPaneMemory().lastModelFile, "lib"});
  if (!path || path->empty()) return;
  TCDataBaseClipboard request;
  // The chosen path is the target, split into folder and file name as the request expects; the
  // remembered model file is not changed.
  request.entryTarget.modelLibraryFolder = GetDirectory(*path);
  request.entryTarget.modelLibraryFile = GetFileName(*path);
  if (GetVelmoranthDataBase().PasteModelLibrary(request)) RefreshPage();
}

void TCModelPropertyDlg::OnEditModelFile() {
  SaveFields();
  const TCModelDataBaseData* library = CurrentLibrary();
  if (library == nullptr) return;
  // Set before the sheet closes: `RunModelLibrarySheet` hands this path to its caller after an OK.
  sheet_.fileToEdit = library->Path();
  sheet_.PressOk();
}

void TCModelPropertyDlg::OnCreateFile() {
  SaveFields();
  // Uses the fields as the save left them, so after a refused rename `name_` is the model's old
  // name. An empty path is the sign of failure.
  const std::string path = GetVelmoranthDataBase().WriteReRunModelFile(folder_, fileName_, name_);
  if (path.empty()) {
    vel::ShowMessage("Unable to create worst case rerun file for model");
    return;
  }
  OpenLibraryTextFile(path);
}

TCMasterModelDlg::TCMasterModelDlg() : vel::TCPropertySheet("Velmoranth"), page_(*this) { AddPage(page_); }

int TCMasterModelDlg::DoModal() {
  // Emptied for each run, so a sheet shown again does not answer with the library chosen the time
  // before.
  fileToEdit.clear();
  return vel::TCPropertySheet::DoModal();
}

// When the library exists but `modelIndex` names no model in it, the library still becomes current
// and keeps the model it had selected.
std::string RunModelLibrarySheet(int libraryIndex, int modelIndex, bool allowEditFile) {
  TCModelDataBase& models = Models();
  if (TCModelDataBaseData* library = models.Library(libraryIndex)) {
    models.selectedLibraryIndex = libraryIndex;
    if (const TCSpiceParameters* model = library->Model(modelIndex)) {
      library->selectedModelIndex = modelIndex;
      library->selectedModelName = model->identity.name;
    }
  }
  TCMasterModelDlg sheet;
  sheet.selectionMode = false;
  sheet.editFilePermission = allowEditFile;
  if (sheet.DoModal() != vel::kIdOk) return {};
  return sheet.fileToEdit;
}

bool ChooseModelInLibrarySheet(int modelKind, TCComponentDataBaseData& selection) {
  TCMasterModelDlg sheet;
  sheet.selectionMode = modelKind != kAnyModelKind;
  sheet.expectedKind = modelKind;
  // The sheet works on a copy, and the caller's selection is replaced only after an OK. Edits made
  // to the models meanwhile are in the database and are not undone by a cancel.
  sheet.selection = selection;
  if (sheet.DoModal() != vel::kIdOk) return false;
  selection = sheet.selection;
  return true;
}
