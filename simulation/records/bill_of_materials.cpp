/*
 * Copies a part's description field by field, because plain assignment would also replace the
 * target's library pointers and parameter sets with the source's.
 */
#include "simulation/records/bill_of_materials.h"

VEL_IMPLEMENT_SERIAL(TCBillOfMaterials, 100)

void TCBillOfMaterials::Copy(const TCBillOfMaterials& other) {
  Designator = other.Designator;
  ModelName = other.ModelName;
  LibraryFile = other.LibraryFile;
  LibraryFolder = other.LibraryFolder;
  ModelType = other.ModelType;
  SpareText = other.SpareText;
  ParameterText = other.ParameterText;
  CornerSuffix = other.CornerSuffix;
  Value = other.Value;
  ComponentKind = other.ComponentKind;
  ParameterIndex = other.ParameterIndex;
}
