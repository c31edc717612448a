#pragma once
// The library selection record: which symbol of which symbol file and which
// model of which model library an operation means, by index or by name. The
// library trees, the library sheets, the component pages and the symbol
// editor pass it about. The same record serves the library object as a
// location record: there strings 2 and 3, 5 and 6, 7 and 8 hold the file
// name and folder of three files.

#include <cstdint>
#include <string>

#include "platform/archive.h"

class TCComponentDataBaseData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCComponentDataBaseData)
 public:
  // Its class tag, the seven ints, the eleven strings. A class tag that
  // cannot be taken leaves the record as it was.
  void Serialize(vel::Archive& ar) override;

  // The selected symbol's file and the selected model's library, each its
  // folder followed by its file name.
  std::string SymbolFilePath() const { return symbolFolder + symbolFile; }
  std::string ModelLibraryPath() const { return modelLibraryFolder + modelLibraryFile; }
  // In a location record: the third file, strings 8 and 7.
  std::string ThirdFilePath() const { return string8 + string7; }

  friend bool operator==(const TCComponentDataBaseData&, const TCComponentDataBaseData&) = default;

  // Not 0: the entry is taken by the indices below; 0: it is looked up by
  // name. A fresh record therefore selects the first entry of the first
  // library.
  int32_t useIndices = 1;
  int32_t symbolFileIndex = 0;
  int32_t symbolIndex = 0;
  int32_t modelLibraryIndex = 0;
  int32_t modelIndex = 0;
  // Carried for the library sheets.
  int32_t index6 = 0;
  int32_t index7 = 0;

  std::string symbolName;
  std::string symbolFile;
  std::string symbolFolder;  // ends in a backslash
  std::string modelName;
  std::string modelLibraryFile;
  std::string modelLibraryFolder;
  // Carried for the library sheets; a location record keeps its third file
  // name in string 7 and its folder in string 8.
  std::string string7;
  std::string string8;
  std::string string9;
  std::string string10;
  std::string string11;
};
