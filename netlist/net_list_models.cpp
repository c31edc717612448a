// The model statements of the control file: one per distinct model, from
// the libraries, each part's private model under its own name.

#include <unordered_set>

#include "netlist/component_spice_text.h"
#include "netlist/model_lookup.h"
#include "netlist/label_text.h"
#include "netlist/net_list.h"
#include "netlist/netlist_strings.h"
#include "schematic/schematic_object.h"

namespace text = vel::netlist_text;
namespace kind = vel::part_kind;

namespace {

// Parts written by value need no model; a diode is always written by its
// model, and sources never are.
bool NeedsModel(const TCSchematicObjectData& record) {
  if (record.modelKind == TCSchematicObjectData::kSchematicModel ||
      record.modelKind == TCSchematicObjectData::kIndependentSource) {
    return false;
  }
  return record.model.hasValues != 0 || record.componentKind == kind::kDiode;
}

std::string ModelKey(const TCSchematicObjectData& record) {
  double w = 1.0, l = 1.0;
  if (record.componentKind == kind::kMosfet && record.LabelCount() >= 10) {
    w = record.GetLabelValueText(4);
    l = record.GetLabelValueText(5);
  }
  return record.model.SelectModelNameForSize(w == 0.0 ? 1.0 : w, l == 0.0 ? 1.0 : l);
}

}  // namespace

void TCNetList::WriteModelStatements() {
  // The first part of every model writes it; private models and
  // subcircuits are written per part.
  std::unordered_set<std::string> written;
  for (TCSchematicObject* part : parts_) {
    TCSchematicObjectData& record = part->record;
    record.netlister = this;
    if (!NeedsModel(record)) continue;
    const bool own = record.netlistFlag != 0 ||
                     record.modelKind == TCSchematicObjectData::kSubcircuitModel;
    const std::string key = ModelKey(record);
    if (!own && !written.insert(key).second) continue;
    if (!WriteModelStatement(*part)) {
      Report(text::kWarning,
             std::string(text::kModelNotFound) + " " + key + " for " + LabelTextOf(*part, 3));
    }
  }
}

bool TCNetList::WriteModelStatement(TCSchematicObject& part) {
  TCSchematicObjectData& record = part.record;
  TCSpiceParameters wanted = record.model;
  wanted.identity.name = ModelKey(record);
  const TCSpiceParameters* found = NetlistModelLookup().FindModel(wanted);
  if (found == nullptr) return false;
  std::string type = found->identity.modelType;
  for (char& c : type) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (type == "b" || type == "e" || type == "g" || type == "h" || type == "f") return true;
  TCSpiceParameters model = *found;
  if (record.modelKind == TCSchematicObjectData::kSubcircuitModel) {
    model.PrepareSubcktForNetlist("", "");
  } else {
    model.EvaluateExpressionParameters("");
  }
  if (record.netlistFlag != 0) model.Rename(LabelTextOf(part, 3) + model.identity.name);
  std::vector<std::string> out;
  if (!model.WriteLines(out, true, false)) return false;
  controlLines_.insert(controlLines_.end(), out.begin(), out.end());
  controlLines_.push_back("");
  return true;
}
