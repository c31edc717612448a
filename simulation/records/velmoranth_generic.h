#pragma once
// The general part of the program settings: the library set-up file and
// the start paths of the file dialogs, the waveform scale factor, a list
// of ints kept for the large sub-circuit pins dialog, and the model search
// option.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "simulation/records/reserved.h"

class TCVelmoranthGeneric : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCVelmoranthGeneric)
 public:
  // Reserved, SpareText1, SpareText2, ScaleFactor, SavedFlag, SpareInt,
  // the five paths, IntList (counted), ModelSearchOption. Storing sets
  // SavedFlag to 1 first, so every file written says it was saved.
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCVelmoranthGeneric& other) { *this = other; }
  friend bool operator==(const TCVelmoranthGeneric&, const TCVelmoranthGeneric&) = default;

  float ScaleFactor = 2.0f;  // used by the waveform graphs
  int32_t SpareInt = 200;
  std::string SpareText1;
  std::string SpareText2;
  int32_t SavedFlag = 0;
  // Set at start-up from the data folders, replacing what the file held.
  std::string LibrarySetupPath;
  std::string ModelFilePattern;
  std::string ComponentFilePattern;
  std::string ClipboardPath;
  std::string SchematicPattern;
  TCReserved Reserved;
  std::vector<int32_t> IntList;
  int32_t ModelSearchOption = 1;
};
