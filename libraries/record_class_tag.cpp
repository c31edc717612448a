/*
 * Writes the tag when storing; when loading, compares class names by their text and turns only an
 * ArchiveException into false.
 */
#include "libraries/record_class_tag.h"

#include <cstring>

bool TransferRecordClassTag(vel::Archive& ar, const vel::RuntimeClass& runtimeClass) {
  if (ar.IsStoring()) {
    ar.WriteClass(runtimeClass);
    return true;
  }
  try {
    const vel::RuntimeClass& stored = ar.ReadClass();
    return std::strcmp(stored.name, runtimeClass.name) == 0;
  } catch (const vel::ArchiveException&) {
    return false;
  }
}
