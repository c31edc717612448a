#pragma once
// A record loads into a copy of itself and takes the copy only when the
// whole block was read: a file that ends early or carries a damaged count
// raises the archive's exception and leaves the caller's record as it was,
// never half overwritten.

#include <utility>

#include "platform/archive.h"

template <class T, class LoadFields>
void LoadThroughCopy(T& record, LoadFields&& loadFields) {
  T loaded(record);
  loadFields(loaded);
  record = std::move(loaded);
}

// For blocks whose fields go the same way in both directions: `fields`
// transfers them on the record (storing) or on the copy (loading).
template <class Record, class Fields>
void TransferFields(Record& record, vel::Archive& ar, Fields&& fields) {
  if (ar.IsStoring()) {
    fields(record);
    return;
  }
  LoadThroughCopy(record, fields);
}
