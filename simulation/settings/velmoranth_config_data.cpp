/*
 * Gives the default test point its starting values and fixes its stored layout, where TestPoint
 * precedes Reserved although the class declares them the other way round.
 */
#include "simulation/settings/velmoranth_config_data.h"

VEL_IMPLEMENT_SERIAL(TCVelmoranthConfigData, 100)

TCVelmoranthConfigData::TCVelmoranthConfigData() {
  TestPoint.value1 = 5;
  TestPoint.value2 = 5;
  TestPoint.value3 = -1;
  TestPoint.value4 = -1;
  TestPoint.value5 = -1;
  TestPoint.value6 = 1;
}

void TCVelmoranthConfigData::Serialize(vel::Archive& ar) {
  TestPoint.Serialize(ar);
  Reserved.Serialize(ar);
}
