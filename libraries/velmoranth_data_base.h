#pragma once
// The library object: all library state of the program in one place. The
// symbol, model and circuit databases, where the library files lie, the
// library clipboard, the default file names, and the built-in component
// table with its parallel tables. There is one per process
// (GetVelmoranthDataBase); every subsystem reaches it directly, from the
// user-interface thread only.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/records/create_symbol_from_schematic_data.h"
#include "libraries/circuits_data_base.h"
#include "libraries/component_data_base_data.h"
#include "libraries/data_base_clipboard.h"
#include "libraries/model_data_base.h"
#include "libraries/spice_node_names.h"
#include "libraries/symbol_data_base.h"
#include "platform/archive.h"
#include "schematic/records/schematic_object_data.h"

class TCVelmoranthDataBase : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCVelmoranthDataBase)
 public:
  // The entry index of the built-in table is the object kind of a
  // component record.
  static constexpr int kBuiltinEntryCount = 183;

  enum DefaultName : int {
    kDefaultModelLibraryName,   // "Velmoranth.lib"
    kBuiltinTableName,          // "Velmoranth.qvm"
    kSymbolDataBaseName,        // "Velmoranth.qvl"
    kModelDataBaseName,         // "Velmoranth.jml"
    kCircuitDataBaseName,       // "Velmoranth.jkl"
    kComponentLibraryName,      // "Velmoranth.qvc"
    kModelListName,             // "VelmoranthModelList.txt"
    kSymbolListName,            // "VelmoranthSymbolList.txt"
    kCircuitListName,           // "VelmoranthCircuitList.txt"
    kLibrarySetupName,          // "Velmoranth.jdb"
    kSchematicClipboardName,    // "Velmoranth.jcb"
    kFormulaCalculatorName,     // "Velmoranth.jff"
    kFilterDesignerName,        // "Velmoranth.jef"
    kSettingsName,              // "Velmoranth.qvi"
    kParametersLibraryName,     // "Parameters.lib"
    kParameterDefinitionsName,  // "ParamDefs_xn"
    kDefaultNameCount
  };

  // Empty databases, the built-in table and its device letters sized to
  // kBuiltinEntryCount, the default names.
  TCVelmoranthDataBase();
  TCVelmoranthDataBase(const TCVelmoranthDataBase&) = delete;
  TCVelmoranthDataBase& operator=(const TCVelmoranthDataBase&) = delete;

  // The library set-up file body: its class tag, the database locations,
  // the library locations and the library clipboard. A class tag that
  // cannot be taken leaves the object as it was.
  void Serialize(vel::Archive& ar) override;

  // Index queries: null (or an empty text, or 0) for an index outside the
  // table.
  TCSchematicObjectData* BuiltinEntry(int index) { return ElementAt(builtinTable, index); }
  const TCSchematicObjectData* BuiltinEntry(int index) const {
    return ElementAt(builtinTable, index);
  }
  // For callers that name an entry the table always holds (the wire, the
  // ground, the graph box): std::invalid_argument for an index outside.
  TCSchematicObjectData& BuiltinEntryAt(int index);
  std::string DeviceLetter(int index) const;
  std::string AcDisplayFormat(int index) const;
  const TCSpiceNodeNames* DeviceQuantityRow(int index) const {
    return ElementAt(deviceQuantityTable, index);
  }
  int32_t DeviceQuantityCount(int index) const;

  TCSymbolDataBaseData* SymbolFile(int index) { return symbolDataBase.File(index); }
  TCSchematicObjectData* Symbol(int fileIndex, int symbolIndex);
  TCModelDataBaseData* ModelLibrary(int index) { return modelDataBase.Library(index); }
  TCSpiceParameters* Model(int libraryIndex, int modelIndex);
  TCCircuitsDataBaseData* CircuitFolder(int index) { return circuitsDataBase.Folder(index); }
  TCCircuitsNameData* Circuit(int folderIndex, int circuitIndex);

  // Empty for a name outside the list.
  const std::string& DefaultFileName(DefaultName which) const;

  // Where the library files lie: folder followed by file name, from the
  // two location records.
  std::string SymbolDataBasePath() const { return databaseLocations.SymbolFilePath(); }
  std::string ModelDataBasePath() const { return databaseLocations.ModelLibraryPath(); }
  std::string CircuitDataBasePath() const { return databaseLocations.ThirdFilePath(); }
  std::string BuiltinTablePath() const { return libraryLocations.SymbolFilePath(); }
  std::string DefaultModelLibraryPath() const { return libraryLocations.ModelLibraryPath(); }
  std::string ComponentLibraryPath() const { return libraryLocations.ThirdFilePath(); }

  // The built-in drawings: built once after the libraries load, by the
  // build the symbols library registers (builtin_drawing_link.h). Without
  // one registered only the AC display formats are filled.
  void BuildBuiltinDrawings();
  // The graph box (entry 2) re-shaped for a graph of `width` x `height`
  // page units: its size, its one hidden pin (the resize handle) at the
  // width less 16 drawing units and the height, and the first anchor of
  // labels 0 to 4. std::invalid_argument when entry 2 lacks five labels
  // with an anchor list each.
  void SizeWaveformEntry(int32_t width, int32_t height);
  // "MAG", "DB", "DEGS", "RADS", "MagDegs", "DbDegs", "MagRads", "DbRads".
  void SetACDisplayFormats();

  // ---- Library files (setup_file.cpp, symbol_file_form.cpp, list_files.cpp,
  // model_library_files.cpp). Each answers true on success; a file that is
  // short or damaged is a failed load of that file, never an exception.
  // The six default file names into the two location records; the
  // built-in definitions run it at start-up.
  void AssignDefaultFileNames();
  // All six location folders become the data folder's Default folder, and
  // so do the library folder and schematic path of the generic blocks.
  void SetLibraryDirectory(const std::string& dataFolder);
  // Every built-in entry names the built-in table file as its library.
  void ResetBuiltinLibraryPaths();
  // The database files at the paths of the database locations record.
  bool SaveSymbolDataBase();
  bool LoadSymbolDataBase();
  bool SaveModelDataBase();
  bool LoadModelDataBase();
  bool SaveCircuitDataBase();
  bool LoadCircuitDataBase();
  // The built-in table file: every entry in index order. Loading reads
  // exactly as many records as the table has, whatever the file's count
  // says, and never replaces entry 2 (the graph box keeps its definition).
  bool SaveBuiltinTable();
  bool LoadBuiltinTable();
  bool LoadSymbolFiles() { return symbolDataBase.LoadAllSymbolFiles(); }
  bool LoadModelFiles() { return modelDataBase.LoadAllLibraryFiles(); }
  bool ScanCircuitFolders() { return circuitsDataBase.ScanAllFolders(); }
  bool SaveSymbolFiles() { return symbolDataBase.SaveAllSymbolFiles(); }
  bool SaveModelFiles() { return modelDataBase.SaveAllLibraryFiles(); }
  bool SaveCircuitFiles() { return circuitsDataBase.WriteAllCircuitProperties(); }
  // The list files, which rebuild the databases when there is no set-up
  // file; their entries name files in the System data folder. The model
  // list first adds the default model library, list file or not.
  bool ReadModelListFile();
  bool ReadSymbolListFile();
  bool ReadCircuitListFile();
  // Start-up: the set-up file and everything it names, or without one the
  // list files (then false). Exit: the set-up file, the built-in table and
  // the three database files. Every step runs whatever the others gave.
  bool LoadAll(const std::string& setupPath);
  bool SaveAll(const std::string& setupPath);
  // The library sheet's set-up buttons: the set-up file at `path` with
  // database files named after it in its folder, and the three databases.
  // Either makes `path` the program's library set-up path.
  bool SaveLibrarySetup(const std::string& path);
  bool LoadLibrarySetup(const std::string& path);

  // ---- Model database (model_data_base_operations.cpp,
  // model_selection.cpp). Library paths compare as SamePath does.
  // Index of the library at `path`, or -1.
  int FindModelLibrary(std::string_view path) const;
  // The library entry for a component's model, or null
  // (TCModelDataBase::FindModelParameters without a corner model).
  TCSpiceParameters* FindModelParameters(const TCSpiceParameters& model);
  // The same with the corner model built when no library holds it.
  TCSpiceParameters* FindCornerModelParameters(const TCSpiceParameters& model);
  // The model has a kind and a library holds it; `model` is then
  // refreshed from the library.
  bool HasKnownModel(TCSpiceParameters& model);
  // Each false for an index outside its list. Nothing is saved: a removed
  // model marks its library changed, a removed library leaves the model
  // database file to the next save.
  bool RemoveModel(int libraryIndex, int modelIndex);
  bool RemoveModelLibrary(int libraryIndex);
  // The model keeps or takes the corner of the new name (ApplyCornerSuffix)
  // and its library is marked changed. False when the library or the model
  // is missing, or another model of the library has the resulting name.
  bool RenameModel(std::string_view libraryPath, std::string_view oldName,
                   std::string_view newName);
  // Every model whose name contains `text` (ignoring case), as
  // "'<library file without extension>' <model name>", and its tree item;
  // both lists are emptied first. Answers the number found.
  int FindModelsByName(std::string_view text, std::vector<std::string>& names,
                       std::vector<int32_t>& treeItems) const;
  // Lists the library file at `path` when it loads, then saves the model
  // database file and shows the library in the model tree (the tree's
  // answer). False for a path already listed or a file that does not load;
  // such a file is not listed, in memory or on disk.
  bool AddModelLibraryFile(const std::string& path);
  // Reads a listed library file again (after the text editor saved it).
  bool ReloadModelLibrary(std::string_view path);
  // Stores the first model of a generated subcircuit model file in the
  // user model library ("UserModels.lib" of the System folder), made and
  // listed when needed, with the generated file's symbol in the user
  // symbol file.
  bool AddModelToUserLibrary(const std::string& generatedPath);
  // The library sheets' current model follows the selection's library
  // path and model name; nothing changes when either is missing.
  void SelectModel(const TCComponentDataBaseData& selection);
  void SelectComponentModel(const TCSchematicObjectData& component);
  // "Select Model" of a component's model page: the selected library model
  // (by index) or the component's own model (by name) into the component,
  // which then names the selection's library and shows the model. False
  // for indices outside the lists.
  bool ApplySelectedModel(const TCComponentDataBaseData& selection, TCSchematicObjectData& component);
  // The kind of the selected model (by index), -1 for indices outside.
  int GetSelectedModelKind(const TCComponentDataBaseData& selection) const;
  bool IsSelectedModelKind(const TCComponentDataBaseData& selection, int kind) const;
  // False when either the symbol or the model selection is missing; with
  // `strict` also when their kinds differ.
  bool CheckSelectionKinds(const TCComponentDataBaseData& selection, bool strict) const;
  // A schematic-backed or source symbol needs no model: the selection's
  // model is cleared and the answer is true. Otherwise CheckSelectionKinds
  // (strict) when a model is selected; false when the symbol is missing.
  bool CheckSymbolSelection(TCComponentDataBaseData& selection) const;

  // ---- Corner and binned models (binned_models.cpp, rerun_file.cpp).
  // The model for a MOSFET of width w and length l: the entry itself when
  // its wmin..wmax and lmin..lmax (widened by 1e-5 of each limit) hold the
  // size, else the first bin of its library that does (NCH.1_XN, NCH.2_XN
  // ... bin NCH_XN). The entry's own name for other model types, for
  // missing limits and when no bin fits (then a warning is logged).
  std::string SelectBinnedMosfetModel(const TCSpiceParameters& entry, double width, double length);
  // The re-run corner file of model `modelName` of the library at folder +
  // fileName: folder + base name + ".rrn" with the weak, nominal and strong
  // blocks. Its path, or "" when a model is missing or the file cannot be
  // written.
  std::string WriteReRunModelFile(const std::string& folder, const std::string& fileName,
                                  const std::string& modelName);

  // ---- Symbol and circuit databases (symbol_data_base_operations.cpp,
  // circuit_folders.cpp).
  // Index of the symbol file at `path`, or -1.
  int FindSymbolLibrary(std::string_view path) const;
  // As AddModelLibraryFile, for a symbol file and the symbol tree.
  bool AddSymbolFile(const std::string& path);
  // A new symbol file holding the one symbol "Blank Symbol", listed and
  // shown as AddSymbolFile does. A file already at `path` is never
  // overwritten: it is listed as it is (AddSymbolFile). False for a path
  // already listed or a file that cannot be written or read back.
  bool CreateSymbolFile(const std::string& path);
  // A new symbol "New<n>of<copied symbol>" of model kind 1 in the symbol
  // file at `filePath` (StoreSymbol, not saved again).
  bool NewSymbol(const std::string& filePath);
  // Each false for an index outside its list. Nothing is saved: a removed
  // symbol marks its file changed, a removed file leaves the symbol
  // database file to the next save.
  bool RemoveSymbol(int fileIndex, int symbolIndex);
  bool RemoveSymbolFile(int fileIndex);
  // The file's symbol is renamed and the file marked changed. False when
  // the file or the symbol is missing, the new name is blank, or another
  // symbol of the file has it (ignoring case).
  bool RenameSymbol(std::string_view filePath, std::string_view oldName, std::string_view newName);
  // The library sheets' current symbol follows the selection's symbol
  // file and name; nothing changes when the file is missing, and only the
  // file is selected when the symbol is.
  void SelectSymbol(const TCComponentDataBaseData& selection);
  // The model kind of the selected symbol (by index), -1 for indices
  // outside.
  int GetSelectedSymbolModelKind(const TCComponentDataBaseData& selection) const;
  // A component record takes its symbol: the built-in entry of its object
  // kind, or for kind 0 (and kinds outside the table) the library symbol
  // (TCSymbolDataBase::FindSymbol; a missing one leaves it as it was).
  // Always true.
  bool LoadSymbolIntoObject(TCSchematicObjectData& record);
  // The pins of the record's library symbol: the built-in entry's for
  // kinds 1 to 182, else the symbol of its name in its file (by folder and
  // file name, then by file name alone); the record's own pins when there
  // is none.
  const std::vector<TCSchematicPinData>& FindSymbolData(const TCSchematicObjectData& record) const;
  // Index of the circuit folder whose folder and title make `path`, or -1.
  int FindCircuitLibrary(std::string_view path) const;
  // Lists the folder at `path` (a separator at its end ignored) when it
  // holds circuit files. The circuit database file is not saved.
  bool AddCircuitFolder(const std::string& path);
  // False for an index outside; the circuit database file is not saved.
  bool RemoveCircuitFolder(int index);
  // The circuit `name` of the folder at `folderPath`: its record into
  // `out`. False when either is missing.
  bool GetCircuitInfo(std::string_view folderPath, std::string_view name,
                      TCCircuitsNameData& out) const;
  // The circuit takes the record's rows (keeping its own name, which names
  // its file, and its tree item) and they are written into its file. False
  // when the circuit is missing or its file cannot be read or written.
  bool SetCircuitInfo(std::string_view folderPath, std::string_view name,
                      const TCCircuitsNameData& record);
  // The circuit properties dialog on the circuit; a message when the
  // circuit is missing. True when the dialog's changes were written.
  bool EditCircuitProperties(std::string_view folderPath, std::string_view name);

  // ---- Library clipboard (library_clipboard.cpp). A request is a
  // clipboard record filled by the pane or sheet that asks.
  // The request's copied entry into the library clipboard, as the copied
  // entry or the copied file. True.
  bool CopyEntryToClipboard(const TCDataBaseClipboard& request);
  bool CopyFileToClipboard(const TCDataBaseClipboard& request);
  // A copy of the copied model (symbol) named "New<n>of<name>" in the
  // request's target library (symbol file) at the request's model (symbol)
  // count; a name the target holds already is skipped, so a paste never
  // replaces an entry. The new name goes into the request's target. False
  // when the source is missing or the store fails.
  bool PasteModel(TCDataBaseClipboard& request);
  bool PasteSymbol(TCDataBaseClipboard& request);
  // The copied model library (symbol file) written under the request's
  // target and listed. Refused with a message when the target is the
  // source or is listed already, when the source is not listed, or when
  // the copy cannot be written. A symbol file lands in a sub-folder named
  // after it, with the schematics of its schematic symbols.
  bool PasteModelLibrary(const TCDataBaseClipboard& request);
  bool PasteSymbolFile(const TCDataBaseClipboard& request);

  // ---- Placing library entries (model_placement.cpp).
  // The model tree's "place": the model's own symbol, else the built-in
  // entry for its type, else (on Yes) one the user picks in the symbol
  // library sheet, placed on the active schematic. Models not offered for
  // placing get a message. Nothing for indices outside the lists.
  void PlaceModel(int libraryIndex, int modelIndex);
  // The listed symbol the model names (its symbol file, then the file of
  // that name in the System folder), given the model's type defaults;
  // false (both indices 0) when there is none.
  bool FindModelSymbol(const TCSpiceParameters& model, int& fileIndex, int& symbolIndex);
  // The symbol library sheet picks a symbol for the model, which is tied
  // to it and its file saved: 0 cancelled, 1 OK, 2 "Place Symbol".
  int SelectSymbolForModel(TCSpiceParameters& model, int& fileIndex, int& symbolIndex);
  // Built-in entry `builtinEntry`, or for 0 the library symbol (f, s), on
  // the active schematic; nothing without one or for a missing symbol.
  void PlaceSymbolInActiveView(int fileIndex, int symbolIndex, int builtinEntry);
  // With an active schematic the application opens folder/fileName.
  // Always true.
  bool OpenCircuitFile(const std::string& folder, const std::string& fileName);

  // ---- Library defaults and chosen symbols (library_defaults.cpp).
  // A component's settings become the defaults of its kind: its built-in
  // entry's (keeping the entry's drawing), or for schematic symbols and
  // library symbols the library symbol's, stored back unsaved. With
  // `withModel` its model is stored into its library first. Per-object
  // texts (temperature coefficients, multiplier, pin voltages and
  // currents) are reset on the stored default.
  void StoreObjectAsLibraryDefault(const TCSchematicObjectData& component, bool withModel);
  // The symbol `symbolName` of the file at `path`: -2 when it is missing;
  // with `pinIndex` outside its pins the index of the first pin named
  // `pinName` (ignoring case) or -1; with a valid `pinIndex` that pin is
  // renamed, the symbol stored back, and -1.
  int SymbolPinIndex(const std::string& path, const std::string& symbolName, int pinIndex,
                     const std::string& pinName);
  // The symbol (and model) the symbol library sheet chose into a
  // component: by indices when the selection uses them, else by names.
  // False when the chosen symbol or, by indices, the model is missing.
  bool ApplySelectedSymbol(const TCComponentDataBaseData& selection, TCSchematicObjectData& component);

  // ---- Block symbols (block_symbols.cpp). Every failure gives false
  // without a message; the callers report it.
  // Lays out `symbol` as a rectangular block with the record's pins on its
  // four sides, on the drawing grid of the settings. False when the side
  // lists do not add up to the pin count, a side names a pin the record
  // lacks (or names it more often than the record has it), or the block
  // would not fit the 16-bit size.
  bool BuildBlockSymbol(const TCCreateSymbolFromSchematicData& request, TCSchematicObjectData& symbol);
  // The same on grid `grid` (page units).
  static bool BuildBlockSymbolOnGrid(const TCCreateSymbolFromSchematicData& request,
                                     TCSchematicObjectData& symbol, int32_t grid);
  // "Create Symbol For Model...": the create-symbol dialog on the
  // program's record (create_symbol_dialog_link.h), then a block symbol
  // for the record's subcircuit model in its symbol file. A cancelled
  // dialog is no failure: the command's log line tells the two apart.
  enum class SymbolForModelOutcome { kCreated, kCancelled, kFailed };
  SymbolForModelOutcome RunCreateSymbolForModel();
  bool CreateSymbolForModel() { return RunCreateSymbolForModel() == SymbolForModelOutcome::kCreated; }
  // The block symbol of a schematic, after its create-symbol dialog.
  bool CreateSymbolFromSchematic(const TCCreateSymbolFromSchematicData& request);
  // The component's library symbol, copied under the schematic's name
  // into the user symbol file and pointing at the schematic; the component
  // then names it.
  bool AttachSchematicToSymbol(const std::string& schematicPath, TCSchematicObjectData& component);
  // A schematic symbol (model kind 2) takes its symbol name as model name.
  // Always true.
  static bool SetSpiceNameFromAttachment(TCSchematicObjectData& record);

  // ---- Model types, built-in entries and component kinds (model_types.cpp)
  // The built-in entry for a component's model type (left-trimmed, upper-
  // cased): 0 for a model kind other than 0, an empty type or "X"; 117 for
  // "A" and every type the table does not hold.
  static int ModelTypeToBuiltinEntry(const TCSchematicObjectData& record);
  // The same table for a bare model type.
  static int ModelTypeNameToBuiltinEntry(std::string_view modelType);
  // The component kind of a model type, compared in lower case and not
  // trimmed: 20 for empty or "x", 19 for a type the table does not hold.
  static int ModelTypeToComponentKind(std::string_view modelType);
  // The component kind of a built-in entry; -1 for an entry without one.
  static int BuiltinEntryToComponentKind(int entry);
  // The symbol file ("Basic.qvm" ...) that holds the drawing of a built-in
  // entry; "" for an entry in none and for an index outside the table.
  static std::string BuiltinSymbolFileOfType(int entry);
  // False for the library's helper models that are not offered for
  // placing ("virtual...", "help_notes..." and the like).
  static bool IsVisibleModelName(std::string_view modelName);
  // The built-in entry that represents a library model, prepared in place
  // to carry it (model, component kind, label 1); 0 when no built-in entry
  // suits the model (subcircuits, generic and unknown types).
  int BuiltinEntryForModel(const TCSpiceParameters& model);
  // Gives a symbol record the model and the component kind, label layout
  // and label defaults that suit its model type. Null `model`: the
  // record's own parameter set.
  void SetModelTypeDefaults(TCSchematicObjectData& record, const TCSpiceParameters* model);
  // The row of the device quantity table for the record's model type
  // (upper-cased); 0 for an empty type or one the table lacks.
  int DeviceTypeIndexOf(const TCSchematicObjectData& record) const;
  // The same for a device type name.
  int DeviceTypeIndexOfName(std::string_view name) const;
  // The quantity names of the record's device type into `names`; a type
  // without a row gives one "i" per pin. False for no record and for a
  // row without names (then `names` is empty).
  bool GetDeviceQuantityNames(const TCSchematicObjectData* record,
                              std::vector<std::string>& names) const;

  TCSymbolDataBase symbolDataBase;
  TCModelDataBase modelDataBase;
  TCCircuitsDataBase circuitsDataBase;
  // Symbol, model and circuit database files (strings 2/3, 5/6, 7/8).
  TCComponentDataBaseData databaseLocations;
  // Built-in table file, default model library and component library file.
  TCComponentDataBaseData libraryLocations;
  TCDataBaseClipboard clipboard;
  std::array<std::string, kDefaultNameCount> defaultNames;
  // Scale of the built-in symbol drawings.
  float drawingScale = 2.0f;
  std::vector<TCSchematicObjectData> builtinTable;
  // Which entries the last built-in table load replaced (empty before any
  // load). Their drawing values are page units already; the drawing
  // build's scale pass leaves what no builder rewrote of them alone.
  std::vector<bool> builtinEntriesFromTable;
  std::vector<std::string> deviceLetters;  // one SPICE letter per entry
  std::vector<std::string> acDisplayFormats;
  std::vector<TCSpiceNodeNames> deviceQuantityTable;
  std::vector<int32_t> deviceQuantityCounts;  // parallel to the table
  // Per built-in entry, the row last chosen on a many-pin pins page, so a
  // part of the same entry opens on the same pin. Never saved.
  std::vector<int32_t> pinRowTable = std::vector<int32_t>(kBuiltinEntryCount, 0);
};

// The process-wide library object, made on first use.
TCVelmoranthDataBase& GetVelmoranthDataBase();
// Replaces it by a fresh one in the same place: references to it stay
// good, pointers into its tables do not. For tests.
void ResetVelmoranthDataBase();
