#include "simulation/records/reserved.h"

VEL_IMPLEMENT_SERIAL(TCReserved, 100)

namespace {

// Reads `count` items into positions 0 onward, growing the list first when
// it is shorter; later items keep their values.
template <class T>
void LoadInto(vel::Archive& ar, std::vector<T>& items, size_t minimumItemSize) {
  const size_t count = ar.ReadCount(minimumItemSize);
  if (count > items.size()) items.resize(count);
  for (size_t i = 0; i < count; ++i) ar >> items[i];
}

}  // namespace

void TCReserved::Serialize(vel::Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(Values.size());
    for (float value : Values) ar << value;
    ar.WriteCount(Texts.size());
    for (const std::string& text : Texts) ar << text;
    return;
  }
  LoadInto(ar, Values, sizeof(float));
  LoadInto(ar, Texts, 1);  // an empty string is its length byte alone
}

void TCReserved::Copy(const TCReserved& other) {
  Values = other.Values;
  Texts = other.Texts;
}
