/*
 * Stores and loads the named outputs a schematic offers, and finds one by its name without regard
 * to ASCII case.
 */
#include "simulation/records/spice_node_list.h"

#include "foundation/ascii_text.h"
#include "simulation/records/load_through_copy.h"

VEL_IMPLEMENT_SERIAL(TCOutput, 100)
VEL_IMPLEMENT_SERIAL(TCSpiceNodeList, 100)

namespace {

// Two empty strings and the type.
constexpr size_t kMinimumOutputSize = 1 + 1 + 4;

}  // namespace

void TCOutput::Serialize(vel::Archive& ar) {
  if (ar.IsStoring()) {
    ar << Text << Name << Type;
    return;
  }
  LoadThroughCopy(*this, [&ar](TCOutput& output) { ar >> output.Text >> output.Name >> output.Type; });
}

void TCSpiceNodeList::Serialize(vel::Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(Entries.size());
    for (TCOutput& entry : Entries) entry.Serialize(ar);
    return;
  }
  // Filled aside and moved in last, so a read that throws leaves the old Entries whole; a load
  // replaces the list and does not merge.
  std::vector<TCOutput> entries(ar.ReadCount(kMinimumOutputSize));
  for (TCOutput& entry : entries) entry.Serialize(ar);
  Entries = std::move(entries);
}

int TCSpiceNodeList::Find(std::string_view name) const {
  const std::string wanted = ToUpperAscii(name);
  for (size_t i = 0; i < Entries.size(); ++i) {
    const std::string& candidate = Entries[i].Name;
    // Folding ASCII case keeps the length, so names of another length are passed over without
    // building an upper-case copy.
    if (candidate.size() == wanted.size() && ToUpperAscii(candidate) == wanted) return int(i);
  }
  return -1;
}
