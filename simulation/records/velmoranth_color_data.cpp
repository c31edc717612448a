/*
 * Transfers the colour words through an index table, which lets one loop serve both storing and
 * loading.
 */
#include "simulation/records/velmoranth_color_data.h"

VEL_IMPLEMENT_SERIAL(TCVelmoranthColorData, 100)

namespace {

// Each index must appear exactly once; file word 11, counted from 0, belongs to Colors[14].
constexpr size_t kFileOrder[TCVelmoranthColorData::kColorCount] = {
    1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 15, 16, 11, 12, 13, 17, 18, 19, 20};

}  // namespace

void TCVelmoranthColorData::Serialize(vel::Archive& ar) {
  Reserved.Serialize(ar);
  for (size_t index : kFileOrder) ar.Transfer(Colors[index]);
}

bool TCVelmoranthColorData::Differs(const TCVelmoranthColorData& other) const {
  for (size_t index = 5; index <= 7; ++index) {
    if (Colors[index] != other.Colors[index]) return true;
  }
  return false;
}
