#pragma once
// The model library sheet: browse and edit the model libraries in a
// dialog (pick a library and a model, edit its text and name, save the
// file, add, remove, copy and paste models and files, open a library as
// text, write a worst-case re-run file). In selection mode it is the
// model chooser of the component pages and the symbol sheet: OK is taken
// only for a model of the kind the caller expects. Edits act on the
// library data at once; only "&Save" (or the exit save) writes a file.

#include <cstdint>
#include <string>
#include <vector>

#include "libraries/component_data_base_data.h"
#include "platform/property_sheet.h"

class TCMasterModelDlg;
class TCModelDataBaseData;
class TCSpiceParameters;

class TCModelPropertyDlg final : public vel::TCPropertyPage {
 public:
  enum ControlId : int {
    kLibraryCombo = 1218,
    kModelCombo = 1219,
    kNameEdit = 1159,
    kFileNameEdit = 1234,
    kFolderEdit = 1235,
    kTextEdit = 1161,
    kIgnorePathCheck = 1352,
    kAddModelFile = 1223,
    kRemoveModelFile = 1224,
    kSave = 1233,
    kRemoveModel = 1239,
    kCopyModel = 1240,
    kCopyModelFile = 1225,
    kPasteModel = 1241,
    kPasteModelFile = 1226,
    kEditModelFile = 1455,
    kCreateFile = 1564,
  };
  static constexpr int kTemplateId = 197;

  explicit TCModelPropertyDlg(TCMasterModelDlg& sheet);

  void DoDataExchange(vel::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool OnSetActive() override;
  // Leaving the page is the sheet's OK (it has no other page): the fields
  // are saved and the choice checked; a refused choice keeps the sheet
  // open with two log lines.
  bool OnKillActive() override;
  void OnCommand(int id) override;
  void OnKillFocus(int id) override;

  // The combos filled and the current model shown.
  void RefreshPage();
  // The controls into the current model and the selection record.
  void SaveFields();

 private:
  TCModelDataBaseData* CurrentLibrary() const;
  TCSpiceParameters* CurrentModel() const;
  void ShowCurrentModel();
  // The text edit into the current model when it differs from the
  // model's own text.
  void ApplyEditedText(TCModelDataBaseData& library, TCSpiceParameters& model);
  void ApplyEditedName(TCModelDataBaseData& library, TCSpiceParameters& model);
  bool IsChoiceAccepted() const;

  void OnLibraryChosen();
  void OnModelChosen();
  void OnAddModelFile();
  void OnRemoveModelFile();
  void OnSave();
  void OnRemoveModel();
  void OnCopy(bool wholeFile);
  void OnPasteModel();
  void OnPasteModelFile();
  void OnEditModelFile();
  void OnCreateFile();

  TCMasterModelDlg& sheet_;
  std::string libraryTitle_;
  std::string modelListText_;
  std::string name_;
  std::string fileName_;
  std::string folder_;
  std::string text_;
  int32_t ignorePath_ = 1;
};

class TCMasterModelDlg final : public vel::TCPropertySheet {
 public:
  TCMasterModelDlg();

  // The sheet run; afterwards FileToEdit() names the library chosen with
  // "&Edit Model File" (empty otherwise).
  int DoModal() override;

  TCModelPropertyDlg& Page() { return page_; }

  // The chosen library and model.
  TCComponentDataBaseData selection;
  // True: the sheet chooses a model of `expectedKind` for a caller. With
  // kAnyModelKind (model_library_sheet_link.h) any model is taken.
  bool selectionMode = true;
  int32_t expectedKind = 0;
  // "&Edit Model File" enabled.
  bool editFilePermission = false;
  std::string fileToEdit;

 private:
  TCModelPropertyDlg page_;
};

// The sheet in browse mode on model `modelIndex` of library
// `libraryIndex` (made current when they name a model). With
// `allowEditFile`, answers the library the user chose to edit as text,
// else "".
std::string RunModelLibrarySheet(int libraryIndex, int modelIndex, bool allowEditFile);

// The sheet as the program's model chooser (model_library_sheet_link.h).
bool ChooseModelInLibrarySheet(int modelKind, TCComponentDataBaseData& selection);
