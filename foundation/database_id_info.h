#pragma once
// Who a SPICE parameter set is: its name, the library file it came from,
// its model type and statement keyword, its corner and grade, and its kind.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/archive.h"

class TCDataBaseIdInfo : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCDataBaseIdInfo)
 public:
  // Entry kinds; 0 to 3 are also the component record's model kinds.
  static constexpr int32_t kModel = 0;               // .MODEL
  static constexpr int32_t kSubcircuit = 1;          // .SUBCKT
  static constexpr int32_t kSubcircuitSchematic = 2;
  static constexpr int32_t kIndependentSource = 3;
  static constexpr int32_t kLibraryBlock = 4;        // .LIB
  static constexpr int32_t kNoModel = -1;            // any negative kind

  void Copy(const TCDataBaseIdInfo& source) { *this = source; }
  // Replaces the last three characters of the name (its corner suffix) by
  // `suffix`, of any length; names shorter than three are left alone.
  void ReplaceNameSuffix(std::string_view suffix);
  // The symbol name and symbol file are not kept in files; a load leaves
  // them as they were.
  void Serialize(vel::Archive& ar) override;

  friend bool operator==(const TCDataBaseIdInfo&, const TCDataBaseIdInfo&) = default;

  int32_t cornerModel = 1;  // 0 M, 1 X, 2 U
  int32_t grade = 1;        // 0 W weak, 1 N nominal, 2 S strong
  // A record nobody has filled yet stands for no model; the readers and
  // the built-in table always set the kind.
  int32_t kind = kNoModel;
  std::string name;
  std::string fileName;  // library file, without folder
  std::string folder;
  std::string modelType;  // "npn", "nmos", "d" ...; "X" for subcircuits
  std::string keyword;    // "MODEL", "SUBCKT" or "LIB"
  std::string spareString1;
  std::string spareString2;
  std::string symbolName;
  std::string symbolFile;
};
