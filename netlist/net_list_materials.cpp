// The bill of materials: one record per written part, for the Monte Carlo
// list, appended to the list the document hands the netlister.

#include <utility>

#include "netlist/component_spice_text.h"
#include "netlist/net_list.h"
#include "netlist/netlist_words.h"
#include "netlist/parameter_list_text.h"
#include "schematic/schematic_object.h"
#include "simulation/records/bill_of_materials.h"

namespace kind = vel::part_kind;

void TCNetList::AddMaterials(const TCSchematicObject& part, const std::string& designator,
                             const std::string& spiceText, KeptPart* kept) {
  const TCSchematicObjectData& record = part.record;
  // Parts without a spare text (drawings, older symbols) are no materials.
  if (materials_ == nullptr || record.extension.Texts.empty()) return;
  TCBillOfMaterials entry;
  entry.Designator = designator;
  if (!subcircuitId_.empty() && options_.General.FlatNetlist != 0) {
    entry.Designator += ":" + subcircuitId_;
  }
  entry.ComponentKind = record.componentKind;
  entry.ModelType = record.model.identity.modelType;
  entry.LibraryFile = record.model.identity.fileName;
  entry.LibraryFolder = record.model.identity.folder;
  entry.SpareText = record.extension.Texts[0];
  const int k = record.componentKind;
  const bool passive = k == kind::kResistor || k == kind::kCapacitor || k == kind::kInductor;
  if (kept != nullptr && kept->materials) {
    entry.ParameterText = kept->parameterText;
    entry.Value = kept->materialValue;
  } else {
    entry.ParameterText = ParameterListText(record);
    // The part's own value: in a worst-case run the line names a model,
    // and its first word is no value.
    if (passive) entry.Value = record.GetLabelValue(2);
    if (kept != nullptr) {
      kept->materials = true;
      kept->parameterText = entry.ParameterText;
      kept->materialValue = entry.Value;
    }
  }
  if (!passive) {
    std::string name = vel::netlist_words::FirstWord(spiceText);
    // A private model's name carries the designator in front.
    if (record.netlistFlag != 0 && name.compare(0, designator.size(), designator) == 0) {
      name.erase(0, designator.size());
    }
    entry.ModelName = std::move(name);
  }
  // Appended whole, last: a fault above leaves the list as it was.
  materials_->push_back(std::move(entry));
}
