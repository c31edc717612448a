/*
 * Builds the parameter assignments a part's labels pass to its library subcircuit. The model's
 * first item holds the header; the names declared there act as a filter over the labels from index
 * 4 on.
 */
#include "netlist/subcircuit_label_parameters.h"

#include <set>

#include "foundation/ascii_text.h"
#include "netlist/model_lookup.h"

namespace vel::netlist_parts {

namespace {

constexpr size_t kFirstParameterLabel = 4;

// The parameter names of a header's "name=value" part, upper-cased.
std::set<std::string> HeaderParameterNames(const std::string& header) {
  std::set<std::string> names;
  const std::string text = TCSpiceParameters::GetHeaderParameterText(header);
  size_t at = 0;
  // Works backwards from each equals sign, over spaces and then over the word before them: "K=1 L1
  // = 2" yields K and L1. A sign with no word before it adds nothing, so a label without a name
  // never matches.
  while ((at = text.find('=', at)) != std::string::npos) {
    size_t start = at;
    while (start > 0 && text[start - 1] == ' ') --start;
    const size_t end = start;
    while (start > 0 && text[start - 1] != ' ') --start;
    if (end > start) names.insert(ToUpperAscii(text.substr(start, end - start)));
    ++at;
  }
  return names;
}

}  // namespace

std::string SubcircuitLabelParameters(const TCSchematicObjectData& record) {
  if (record.modelKind != TCSchematicObjectData::kSubcircuitModel ||
      record.LabelCount() <= kFirstParameterLabel) {
    return {};
  }
  const TCSpiceParameters* model = NetlistModelLookup().FindModel(record.model);
  if (model == nullptr || model->identity.kind != TCDataBaseIdInfo::kSubcircuit || model->items.empty()) {
    return {};
  }
  const std::set<std::string> names = HeaderParameterNames(model->items.front().name);
  if (names.empty()) return {};
  std::string out;
  for (size_t i = kFirstParameterLabel; i < record.LabelCount(); ++i) {
    const TCGraphicObjectData& label = record.LabelAt(i);
    const std::string_view value = TrimAscii(label.value);
    // Names are compared in upper case but written as the label spells them, so k with value 0.9
    // gives "k=0.9".
    if (value.empty() || names.count(ToUpperAscii(std::string(TrimAscii(label.name)))) == 0) continue;
    if (!out.empty()) out += " ";
    out += std::string(TrimAscii(label.name)) + "=" + std::string(value);
  }
  return out;
}

}  // namespace vel::netlist_parts
