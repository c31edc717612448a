/*
 * Moves the selection record through an archive as one flat run of fields behind its class tag.
 */
#include "libraries/component_data_base_data.h"

#include "libraries/record_class_tag.h"

VEL_IMPLEMENT_SERIAL(TCComponentDataBaseData, 100)

void TCComponentDataBaseData::Serialize(vel::Archive& ar) {
  if (!TransferRecordClassTag(ar, StaticRuntimeClass())) return;
  // Transfer is given no field names, so the order here is the stored format: swapping two entries
  // would misread existing data.
  for (int32_t* value : {&useIndices, &symbolFileIndex, &symbolIndex, &modelLibraryIndex,
                         &modelIndex, &index6, &index7}) {
    ar.Transfer(*value);
  }
  for (std::string* text : {&symbolName, &symbolFile, &symbolFolder, &modelName,
                            &modelLibraryFile, &modelLibraryFolder, &string7, &string8, &string9,
                            &string10, &string11}) {
    ar.Transfer(*text);
  }
}
