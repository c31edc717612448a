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
#include <vector>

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

  // The built-in drawings: built once after the libraries load, and the
  // graph box rebuilt for a size before a graph is made from it. The
  // drawing code is not part of the program yet; until it is, the entries
  // keep the drawings they were defined or loaded with.
  void BuildBuiltinDrawings();
  void SizeWaveformEntry(int32_t width, int32_t height);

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
  std::vector<std::string> deviceLetters;  // one SPICE letter per entry
  std::vector<std::string> acDisplayFormats;
  std::vector<TCSpiceNodeNames> deviceQuantityTable;
  std::vector<int32_t> deviceQuantityCounts;  // parallel to the table
};

// The process-wide library object, made on first use.
TCVelmoranthDataBase& GetVelmoranthDataBase();
// Replaces it by a fresh one in the same place: references to it stay
// good, pointers into its tables do not. For tests.
void ResetVelmoranthDataBase();
