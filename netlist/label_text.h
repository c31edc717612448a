#pragma once
// A page object's label text without a copy: the netlister reads every
// wire's net name and every part's designator many times.

#include <string>

#include "schematic/schematic_object.h"

namespace vel {
// The part label that holds its designator ("R1").
inline constexpr size_t kDesignatorLabel = 3;
}  // namespace vel

inline const std::string& LabelTextOf(const TCSchematicObjectData& record, size_t label) {
  static const std::string kNone;
  return label < record.LabelCount() ? record.LabelAt(label).text : kNone;
}

inline const std::string& LabelTextOf(const TCSchematicObject& object, size_t label) {
  return LabelTextOf(object.record, label);
}
