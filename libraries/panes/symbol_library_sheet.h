#pragma once
// The symbol library sheet: browse and edit the symbol files in a dialog
// (pick a file and a symbol, edit its name, description, attached model
// type and model, schematic or source; save, add, create and remove files;
// create, remove, copy and paste symbols and files; save and load the
// library set-up). It is also the program's symbol chooser: "Place
// Symbol" closes it asking the caller to place the chosen symbol. Edits
// act on the library data at once; only "&Save" (or the exit save)
// writes a file.

#include <cstdint>
#include <string>

#include "libraries/component_data_base_data.h"
#include "libraries/symbol_library_sheet_link.h"
#include "platform/property_sheet.h"

class TCMasterSymbolDlg;
class TCSchematicObjectData;
class TCSymbolDataBaseData;

class TCSymbolPropertyDlg final : public vel::TCPropertyPage {
 public:
  enum ControlId : int {
    kFileCombo = 1216,
    kSymbolCombo = 1217,
    kNameEdit = 1229,
    kFileNameEdit = 1230,
    kFolderEdit = 1231,
    kSchematicNameEdit = 1232,
    kSchematicPathEdit = 1233,
    kDescriptionEdit = 1236,
    kModelNameEdit = 1351,
    kSpiceModelRadio = 1247,
    kSubcircuitRadio = 1249,
    kSchematicRadio = 1248,
    kSourceRadio = 1253,
    kSelectSchematic = 1250,
    kPlaceSymbol = 1251,
    kSelectModel = 1158,
    kSelectSource = 1159,
    kSave = 1347,
    kAddSymbolFile = 1220,
    kRemoveSymbolFile = 1221,
    kNewSymbolFile = 1234,
    kCopySymbolFile = 1246,
    kPasteSymbolFile = 1228,
    kNewSymbol = 1252,
    kRemoveSymbol = 1243,
    kCopySymbol = 1244,
    kPasteSymbol = 1245,
    kSaveLibrarySetup = 1226,
    kLoadLibrarySetup = 1227,
  };
  static constexpr int kTemplateId = 225;
  // The page mode after "Place Symbol" (or "Edit Symbol").
  static constexpr int kPlaceMode = 2;

  explicit TCSymbolPropertyDlg(TCMasterSymbolDlg& sheet);

  void DoDataExchange(vel::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  void OnCommand(int id) override;
  void OnKillFocus(int id) override;

  void RefreshPage();
  void SaveFields();
  int PageMode() const { return pageMode_; }

 private:
  TCSymbolDataBaseData* CurrentFile() const;
  TCSchematicObjectData* CurrentSymbol() const;
  void ShowCurrentSymbol();
  void EnableButtons();
  void ApplyEditedName(TCSymbolDataBaseData& file, TCSchematicObjectData& symbol);
  bool HasTwoPinsOrEditMode(const TCSchematicObjectData& symbol) const;

  void OnFileChosen();
  void OnSymbolChosen();
  void OnNameLeft();
  void OnDescriptionLeft();
  void OnKindChosen(int kind);
  void OnPlaceSymbol();
  void OnSelectModel();
  void OnSelectSource();
  void OnSelectSchematic();
  void OnSave();
  void OnAddSymbolFile(bool create);
  void OnRemoveSymbolFile();
  void OnNewSymbol();
  void OnRemoveSymbol();
  void OnCopy(bool wholeFile);
  void OnPasteSymbol();
  void OnPasteSymbolFile();
  void OnSaveLibrarySetup();
  void OnLoadLibrarySetup();

  TCMasterSymbolDlg& sheet_;
  int pageMode_ = 0;
  std::string fileTitle_;
  std::string symbolListText_;
  std::string name_;
  std::string fileName_;
  std::string folder_;
  std::string schematicName_;
  std::string schematicPath_;
  std::string description_;
  std::string modelName_;
  int32_t modelKind_ = -1;
};

class TCMasterSymbolDlg final : public vel::TCPropertySheet {
 public:
  TCMasterSymbolDlg();

  // The sheet run, then the label update; afterwards `result` is the page
  // mode (kPlaceMode after "Place Symbol").
  int DoModal() override;
  // After "Sel. &Model/SubCkt" chose a model in this run: the chosen
  // symbol's label 1 takes that model's name (and the model labels follow
  // when the symbol syncs them). Without a model chosen nothing changes: a
  // record's default library index names no choice.
  void UpdateChosenSymbolLabels();
  // For the page: a model was chosen for the symbol.
  void NoteModelChosen() { modelChosen_ = true; }

  TCSymbolPropertyDlg& Page() { return page_; }

  TCComponentDataBaseData selection;
  // "Edit Symbol" instead of "Place Symbol", and no two-pin rule.
  bool editMode = false;
  int result = 0;

 private:
  TCSymbolPropertyDlg page_;
  bool modelChosen_ = false;
};

// The sheet as the program's symbol chooser (symbol_library_sheet_link.h).
SymbolSheetAnswer ChooseSymbolInLibrarySheet(TCComponentDataBaseData& selection);
