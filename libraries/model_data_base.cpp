/*
 * Moves the model database record to or from an archive. One sequence of transfers serves both
 * directions, so its order is the file layout.
 */
#include "libraries/model_data_base.h"

#include "libraries/record_class_tag.h"

VEL_IMPLEMENT_SERIAL(TCModelDataBaseData, 100)
VEL_IMPLEMENT_SERIAL(TCModelDataBase, 100)

namespace {
// Five empty strings and the selected index.
constexpr size_t kSmallestStoredLibrary = 5 * 1 + 4;
}  // namespace

void TCModelDataBaseData::Serialize(vel::Archive& ar) {
  ar.Transfer(folder);
  ar.Transfer(fileName);
  ar.Transfer(displayName);
  ar.Transfer(spareText);
  ar.Transfer(selectedModelName);
  ar.Transfer(selectedModelIndex);
  if (ar.IsLoading()) treeItem = 0;
}

void TCModelDataBase::Serialize(vel::Archive& ar) {
  // Leaves before any field is touched, so a refused tag keeps the old contents.
  if (!TransferRecordClassTag(ar, StaticRuntimeClass())) return;
  ar.Transfer(name);
  ar.Transfer(selectedLibraryIndex);
  if (ar.IsStoring()) {
    ar.WriteCount(libraries.size());
  } else {
    // Fresh elements replace the old libraries, dropping their models and file text too.
    libraries.assign(ar.ReadCount(kSmallestStoredLibrary), TCModelDataBaseData());
  }
  for (TCModelDataBaseData& library : libraries) library.Serialize(ar);
}
