/*
 * Looks entries up by name with a linear scan and stores or loads the whole list as a count
 * followed by the entries in order. Both lookups upper-case the two sides first, so they share one
 * idea of equal names.
 */
#include "foundation/spice_parameters_list.h"

VEL_IMPLEMENT_SERIAL(TCSpiceParametersList, 100)

namespace {

// The smallest full-form entry: three ints and seven empty strings of the
// identity, the flags word, three ints and an item count.
constexpr size_t kSmallestStoredEntry = 3 * 4 + 7 * 1 + 4 + 3 * 4 + 4;

// Only a to z change; the bytes of a UTF-8 accented letter pass through, so such letters match
// only in the same case.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

std::string UpperCased(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = UpperAscii(c);
  return result;
}

}  // namespace

int TCSpiceParametersList::Find(std::string_view name) const {
  const std::string wanted = UpperCased(name);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (UpperCased(entries[i].identity.name) == wanted) return static_cast<int>(i);
  }
  return -1;
}

bool TCSpiceParametersList::FindContaining(std::string_view text, std::vector<std::string>& names,
                                           std::vector<int32_t>& treeItems) const {
  // An empty text is found at position 0 of every name, so it selects all entries.
  const std::string wanted = UpperCased(text);
  bool found = false;
  for (const TCSpiceParameters& entry : entries) {
    if (UpperCased(entry.identity.name).find(wanted) == std::string::npos) continue;
    names.push_back(entry.identity.name);
    treeItems.push_back(entry.treeItem);
    found = true;
  }
  return found;
}

void TCSpiceParametersList::Serialize(vel::Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(entries.size());
    for (TCSpiceParameters& entry : entries) entry.Serialize(ar);
    return;
  }
  // Starting from fresh entries gives the fields that are never stored, such as treeItem, their
  // defaults instead of values from the previous list.
  entries.assign(ar.ReadCount(kSmallestStoredEntry), TCSpiceParameters());
  for (TCSpiceParameters& entry : entries) entry.Serialize(ar);
}
