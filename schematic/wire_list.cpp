#include "schematic/wire_list.h"

VEL_IMPLEMENT_SERIAL(TCWireTags, 100)
VEL_IMPLEMENT_SERIAL(TCWireList, 100)

namespace {

// The fewest bytes one element takes in a file: a wire record's rectangle,
// three points, four ints and an empty string; a tag entry's count.
constexpr size_t kSmallestWireInfo = 16 + 24 + 16 + 1;
constexpr size_t kSmallestWireTags = 4;

template <class T>
void SerializeElements(vel::Archive& ar, std::vector<T>& elements, size_t smallestElement) {
  if (ar.IsStoring()) {
    ar.WriteCount(elements.size());
    for (T& element : elements) element.Serialize(ar);
    return;
  }
  const uint32_t count = ar.ReadCount(smallestElement);
  std::vector<T> loaded(count);
  for (T& element : loaded) element.Serialize(ar);
  elements = std::move(loaded);
}

}  // namespace

void TCWireTags::Serialize(vel::Archive& ar) { SerializeElements(ar, infos, kSmallestWireInfo); }

void TCWireList::Serialize(vel::Archive& ar) { SerializeElements(ar, entries, kSmallestWireTags); }
