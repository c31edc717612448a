/*
 * Stores the list of symbol files and their selections, without the symbols; each run of Transfer
 * calls serves both loading and storing, so its order is the file format and moving one makes
 * existing databases unreadable.
 */
#include "libraries/symbol_data_base.h"

#include "libraries/record_class_tag.h"

VEL_IMPLEMENT_SERIAL(TCSymbolDataBaseData, 100)
VEL_IMPLEMENT_SERIAL(TCSymbolDataBase, 100)
VEL_IMPLEMENT_SERIAL(TCSymbolDataBaseDataList, 100)

namespace {
// A class reference, five empty strings and the selected index.
constexpr size_t kSmallestStoredFile = 2 + 5 * 1 + 4;
}  // namespace

void TCSymbolDataBaseData::Serialize(vel::Archive& ar) {
  if (!TransferRecordClassTag(ar, StaticRuntimeClass())) return;
  ar.Transfer(folder);
  ar.Transfer(fileName);
  ar.Transfer(displayName);
  ar.Transfer(spareText);
  ar.Transfer(selectedSymbolName);
  ar.Transfer(selectedSymbolIndex);
  if (ar.IsLoading()) treeItem = 0;
}

void TCSymbolDataBase::Serialize(vel::Archive& ar) {
  if (!TransferRecordClassTag(ar, StaticRuntimeClass())) return;
  ar.Transfer(name);
  ar.Transfer(selectedFileIndex);
  if (ar.IsStoring()) {
    ar.WriteCount(files.size());
    for (TCSymbolDataBaseData& file : files) file.Serialize(ar);
    ar << kEndMarker;
    return;
  }
  // Sized before any entry is read: if one throws, those after it keep an empty fileName, by which
  // LoadSymbolDataBase drops them.
  files.assign(ar.ReadCount(kSmallestStoredFile), TCSymbolDataBaseData());
  for (TCSymbolDataBaseData& file : files) file.Serialize(ar);
  int32_t endMarker = 0;
  ar >> endMarker;
}
