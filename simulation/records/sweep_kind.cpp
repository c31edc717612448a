/*
 * Sorts a model into a sweep kind by scanning one of two small tables, one keyed by type text and
 * the other by the index a registered lookup returns. The fallbacks differ: an unlisted text gives
 * 3, while an unlisted index is returned unchanged.
 */
#include "simulation/records/sweep_kind.h"

#include "foundation/ascii_text.h"

namespace {

// Shared by the whole program and only borrowed, so a registered object must outlive its
// registration.
DeviceTypeIndexLookup* gLookup = nullptr;

struct TypeKind {
  std::string_view type;
  int kind;
};

constexpr TypeKind kModelTypeKinds[] = {
    {"NPN", 9},  {"PNP", 10}, {"NMOS", 13}, {"PMOS", 14}, {"NJF", 11}, {"PJF", 11},
    {"NMF", 11}, {"PMF", 12}, {"URC", 1},   {"CAP", 1},   {"RES", 1},  {"IND", 1},
};
constexpr int kOtherModelKind = 3;

struct IndexKind {
  int index;
  int kind;
};

constexpr IndexKind kDeviceIndexKinds[] = {
    {0, 3}, {2, 1}, {3, 1}, {6, 1}, {8, 9}, {11, 13}, {15, 13}, {12, 14}, {16, 14},
};

}  // namespace

DeviceTypeIndexLookup* RegisterDeviceTypeIndexLookup(DeviceTypeIndexLookup* lookup) {
  DeviceTypeIndexLookup* previous = gLookup;
  gLookup = lookup;
  return previous;
}

DeviceTypeIndexLookup* GetDeviceTypeIndexLookup() { return gLookup; }

int ModelTypeToSweepKind(std::string_view modelType) {
  const std::string type = ToUpperAscii(modelType);
  for (const TypeKind& row : kModelTypeKinds) {
    if (row.type == type) return row.kind;
  }
  return kOtherModelKind;
}

int GetSweepKindOfModel(std::string_view typeName) {
  // Without a lookup the index is 0, which the first table row turns into 3; an index of 5 has no
  // row and comes back as 5.
  const int index = gLookup != nullptr ? gLookup->DeviceTypeIndexOfName(typeName) : 0;
  for (const IndexKind& row : kDeviceIndexKinds) {
    if (row.index == index) return row.kind;
  }
  return index;
}
