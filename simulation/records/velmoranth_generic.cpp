/*
 * Transfers the general settings in one fixed order for storing and loading.
 */
#include "simulation/records/velmoranth_generic.h"

VEL_IMPLEMENT_SERIAL(TCVelmoranthGeneric, 101)

void TCVelmoranthGeneric::Serialize(vel::Archive& ar) {
  Reserved.Serialize(ar);
  ar.Transfer(SpareText1);
  ar.Transfer(SpareText2);
  ar.Transfer(ScaleFactor);
  // This changes the record in memory too, so after a store it can differ from a copy taken
  // before.
  if (ar.IsStoring()) SavedFlag = 1;
  ar.Transfer(SavedFlag);
  ar.Transfer(SpareInt);
  for (std::string* path : {&LibrarySetupPath, &ModelFilePattern, &ComponentFilePattern,
                            &ClipboardPath, &SchematicPattern}) {
    ar.Transfer(*path);
  }
  if (ar.IsStoring()) {
    ar.WriteCount(IntList.size());
    for (int32_t value : IntList) ar << value;
  } else {
    // The list takes the file's length before the loop fills it; a count of 0 leaves it empty.
    IntList.resize(ar.ReadCount(sizeof(int32_t)));
    for (int32_t& value : IntList) ar >> value;
  }
  ar.Transfer(ModelSearchOption);
}
