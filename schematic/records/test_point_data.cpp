/*
 * Saves and loads a test point through one sequence, which fixes the field order.
 */
#include "schematic/records/test_point_data.h"

VEL_IMPLEMENT_SERIAL(TCTestPointData, 100)

void TCTestPointData::Serialize(vel::Archive& ar) {
  ar.Transfer(firstName);
  ar.Transfer(secondName);
  for (int32_t* value : {&value1, &value2, &value3, &value4, &value5, &value6}) ar.Transfer(*value);
}
