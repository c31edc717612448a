// A sub-schematic instance's ports: the parent's nodes at the block's pins
// checked against the sub-circuit connectors, the nets renamed for the
// instance in flat form, and the zero-volt sources that make each port's
// current visible.

#include <cmath>

#include "document/velmoranth_doc.h"
#include "document/instance_netlist_name.h"
#include "foundation/file_helpers.h"
#include "foundation/paths.h"
#include "netlist/label_text.h"
#include "netlist/net_list.h"
#include "netlist/netlist_strings.h"
#include "schematic/net_names.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"

namespace text = vel::netlist_text;

namespace {

constexpr int16_t kSubcircuitConnectorKind = 21;
constexpr size_t kPinIdLabel = 2;

bool IsDigitalNet(const std::string& net) { return !net.empty() && (net[0] == '#' || net[0] == '$'); }

}  // namespace

bool TCNetList::FlatInstance() const {
  return topLevel_ == 0 && options_.General.FlatNetlist != 0 && !subcircuitId_.empty();
}

std::string TCNetList::ScopedNet(const std::string& net) const {
  if (!FlatInstance() || net == vel::kGroundNetName) return net;
  if (const auto port = portNodes_.find(net); port != portNodes_.end()) return port->second;
  return net + ":" + subcircuitId_;
}

bool TCNetList::MapSubcircuitWires() {
  portNodes_.clear();
  portSourceLines_.clear();
  if (topLevel_ != 0 || !mappingPorts_) return true;
  std::vector<size_t> ports;
  for (size_t c = 0; c < connectors_.size(); ++c) {
    if (connectors_[c]->objectKind == kSubcircuitConnectorKind) ports.push_back(c);
  }
  // Both forms: a block with fewer pins than its schematic has ports would
  // leave ports floating in flat form and give the engine a subcircuit
  // call of the wrong length in the other.
  if (ports.size() != subNetlists_.size()) {
    Report(text::kNetlistError, "The number of pins on the schematic " +
                                    RemoveExtension(GetFileName(netlistPath_)) + ".qvs" +
                                    " do not match the number of pins on the symbol");
    return false;
  }
  const bool flat = FlatInstance();
  const bool currentSources = flat && pcbFormat_ == 0 && options_.General.AddSubcktCurrentSources != 0;
  for (const size_t c : ports) {
    const double value = std::trunc(connectors_[c]->record.GetLabelValue(kPinIdLabel));
    if (!(value >= 0.0)) {
      Report(text::kNetlistError, "Subcircuit pins cannot be negative");
      return false;
    }
    if (value >= double(subNetlists_.size())) {
      Report(text::kNetlistError,
             "Invalid subcircuit pin id, check and correct and/or delete and replace all subckt "
             "connectors");
      return false;
    }
    if (!flat) continue;
    const size_t id = size_t(value);
    const std::string net = ConnectorNode(c);
    const bool analog = !IsDigitalNet(net);
    // The first connector of a net decides its port.
    portNodes_.emplace(net, currentSources && analog ? net + ":" + subcircuitId_ : subNetlists_[id]);
    if (currentSources && analog && !net.empty()) {
      portSourceLines_.push_back("V!" + LabelTextOf(*connectors_[c], kPinIdLabel) + ":" + subcircuitId_ +
                                 " " + subNetlists_[id] + " " + net + ":" + subcircuitId_ + " 0");
    }
  }
  if (!flat) return true;
  for (TCSchematicObject* wire : wires_) {
    if (wire->record.LabelCount() <= vel::kWireNetLabel) continue;
    std::string& name = wire->record.LabelAt(vel::kWireNetLabel).text;
    if (name != vel::kGroundNetName) name = ScopedNet(name);
  }
  return true;
}

std::string TCNetList::BlockNetlistPath(const TCSchematicObject& part,
                                        std::unordered_map<std::string, std::string>& found) {
  const std::string& schematic = part.record.symbol.schematicPath;
  if (schematic.empty()) return {};
  auto [place, added] = found.try_emplace(schematic, schematic);
  if (added && !FileExists(schematic) && document_ != nullptr) {
    place->second = document_->PathBesideRootSchematic(schematic);
  }
  const std::string& path = place->second;
  if (options_.General.FlatNetlist == 0) return RemoveExtension(path) + ".cir";
  const std::string& designator = LabelTextOf(part, vel::kDesignatorLabel);
  return vel::InstanceNetlistPath(path, subcircuitId_.empty() ? designator : subcircuitId_ + ":" + designator);
}
