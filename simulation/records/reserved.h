#pragma once
// Spare slots embedded in many settings and page records: settings added
// after a file format was fixed live here. Loading grows the lists to what
// the file holds and never shrinks them, so an owner can size them in its
// constructor and older files leave the later slots at their defaults.

#include <string>
#include <vector>

#include "platform/archive.h"

class TCReserved : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCReserved)
 public:
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCReserved& other);
  friend bool operator==(const TCReserved&, const TCReserved&) = default;

  std::vector<float> Values;
  std::vector<std::string> Texts;
};
