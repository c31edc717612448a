#pragma once
// The create-symbol record: what the two block-symbol dialogs collect and
// the library object lays out as a block symbol. The program holds one
// (GetCreateSymbolRecord); the dialogs are handed a copy and the library
// object reads it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TCCreateSymbolFromSchematicData {
 public:
  // The strings and every list.
  void Copy(const TCCreateSymbolFromSchematicData& source) { *this = source; }
  // The pin count N: the length of the list of all pin names.
  int PinCount() const { return static_cast<int>(pinNames.size()); }
  // The id beside the first pin name equal to `name` ignoring case; -1
  // when none is, or when the name and id lists differ in length.
  int GetPinId(std::string_view name) const;

  std::string symbolName;
  std::string symbolFilePath;
  std::string schematicPath;
  std::string modelName;
  std::string modelFilePath;
  std::vector<std::string> pinNames;
  std::vector<int32_t> pinIds;  // parallel to pinNames
  std::vector<std::string> topPins;
  std::vector<std::string> bottomPins;
  std::vector<std::string> leftPins;
  std::vector<std::string> rightPins;
};

// The program's one record. User-interface thread only.
TCCreateSymbolFromSchematicData& GetCreateSymbolRecord();
