// The lists a netlist gathers before its lines: parts, nodes, sources and
// device outputs of the set-up copy, and the per-run private-model marks.

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "foundation/data_folders.h"
#include "libraries/velmoranth_data_base.h"
#include "netlist/component_spice_text.h"
#include "netlist/label_text.h"
#include "netlist/net_list.h"
#include "netlist/subcircuit_label_parameters.h"
#include "netlist/netlist_words.h"
#include "netlist/part_read_ahead.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"

namespace kind = vel::part_kind;
using vel::netlist_words::Trimmed;

namespace {

TCOutput Entry(const std::string& text, const std::string& name) {
  TCOutput entry;
  entry.Text = text;
  entry.Name = name;
  return entry;
}

// A list that takes each name once (compared case-sensitively). The set
// looks at the list's own names, so the list is given its full size first
// and never moves them.
class UniqueNames {
 public:
  UniqueNames(TCSpiceNodeList& list, size_t most) : list_(list), most_(most) {
    list_.Entries.reserve(most);
    seen_.reserve(most);
  }
  // False when the name was there already.
  bool Add(std::string name) {
    if (seen_.count(name) != 0 || list_.Entries.size() >= most_) return false;
    TCOutput& entry = list_.Entries.emplace_back();
    entry.Text = name;
    entry.Name = std::move(name);
    seen_.insert(entry.Name);
    return true;
  }

 private:
  TCSpiceNodeList& list_;
  size_t most_;
  std::unordered_set<std::string_view> seen_;
};

// The label that holds a kind's instance parameters, -1 for none.
int InstanceParameterLabel(int componentKind) {
  switch (componentKind) {
    case kind::kBipolar: return 8;
    case kind::kMosfet:
    case 39:
    case 40: return 10;
    case 20: return 4;
    default: return -1;
  }
}

// A source is written from its own record, never from a model: its set
// names the built-in table and holds no values, so no model statement is
// ever looked for.
void ResetSourceParameterSet(TCSchematicObjectData& record, const TCVelmoranthDataBase& library) {
  if (!kind::IsSource(record.componentKind)) return;
  record.model.identity.fileName = library.DefaultFileName(TCVelmoranthDataBase::kBuiltinTableName);
  record.model.identity.folder = GetDefaultFolder();
  record.model.hasValues = 0;
}

}  // namespace

bool TCNetList::CollectParts() {
  setup_.SpiceNodes.Entries.clear();
  setup_.OutputNodes.Entries.clear();
  setup_.Sources.Entries.clear();
  setup_.PoleZeroNodes.Entries.clear();
  setup_.DeviceOutputs.Entries.clear();
  BeginParameterEntries();
  labelFault_.clear();
  partDesignators_.clear();
  if (!SortPageObjects()) return false;
  partDesignators_.reserve(parts_.size());

  const size_t names = wires_.size() + parts_.size() + 1;
  UniqueNames poleZeroNodes(setup_.PoleZeroNodes, names);
  // A net's voltage entries are new exactly when the net is; the sources'
  // current entries are checked on their own.
  setup_.SpiceNodes.Entries.reserve(2 * names);
  setup_.OutputNodes.Entries.reserve(names);
  auto addEntry = [](TCSpiceNodeList& list, std::string name) {
    TCOutput& entry = list.Entries.emplace_back();
    entry.Text = name;
    entry.Name = std::move(name);
  };
  std::unordered_set<std::string> sourceNames;
  poleZeroNodes.Add("0");
  // The pole-zero list holds every net once, so it tells a new net; only
  // the ground, listed there first, needs a mark of its own.
  bool groundListed = false;
  const TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  const bool tolerance = ToleranceModeOf(setup_) != 0;
  // The swept designators once: every part asks, and a schematic has an
  // entry per part.
  sweptNames_ = SweptNames(setup_.Parametric);
  // Parts and wires in page order, as the pages hold them.
  size_t nextPart = 0, nextWire = 0;
  const vel::PartReadAhead ahead(parts_, vel::PartReadAhead::Reads::kRecord);
  for (TCSchematicManager* manager : pages_) {
    if (manager == nullptr) continue;
    for (size_t i = 0; i < manager->GetObjectCount(); ++i) {
      TCSchematicObject& object = manager->GetObjectAt(i);
      if (nextWire < wires_.size() && &object == wires_[nextWire]) {
        ++nextWire;
        const std::string& net = LabelTextOf(object, vel::kWireNetLabel);
        bool newNet = poleZeroNodes.Add(net);
        if (!newNet && !groundListed && net == "0") newNet = groundListed = true;
        if (newNet) {
          addEntry(setup_.SpiceNodes, "VM(" + net + ")");
          addEntry(setup_.SpiceNodes, "VP(" + net + ")");
          addEntry(setup_.OutputNodes, "V(" + net + ")");
        }
        continue;
      }
      if (nextPart >= parts_.size() || &object != parts_[nextPart]) continue;
      ahead.Before(nextPart);
      ++nextPart;
      TCSchematicObjectData& record = object.record;
      // Private models: instance parameters of their own, or every model of
      // a Monte Carlo run.
      record.netlistFlag = 0;
      const int label = InstanceParameterLabel(record.componentKind);
      if (label >= 0 && size_t(label) < record.LabelCount()) {
        const std::string params = Trimmed(record.LabelAt(size_t(label)).text);
        if (params.size() > 2 && params.find('=') != std::string::npos) record.netlistFlag = 1;
      }
      // A model whose values are expressions is evaluated against this
      // part's own parameters: a statement of its own.
      if (label >= 0 && record.model.hasExpressions) record.netlistFlag = 1;
      // Values of a library subcircuit's parameters on the part's labels
      // (a transformer's K, L1, L2) make a definition of its own.
      if (!vel::netlist_parts::SubcircuitLabelParameters(record).empty()) record.netlistFlag = 1;
      if (record.modelKind == TCSchematicObjectData::kSpiceModel && setup_.ReRun.Mode == 2) {
        record.netlistFlag = 1;
      }
      const std::string& name = LabelTextOf(object, 3);
      partDesignators_.push_back(name);
      // The labels are checked while the part is at hand; the netlist
      // reports the first fault before it writes a line.
      if (labelFault_.empty()) labelFault_ = PartLabelFault(object);
      // A part's device quantities: the first ones its device type lists
      // (the table's count), or all of them for an operating point. A run
      // that varies parts writes inductors and varied parts as models or
      // wrappers of their own, whose quantities the engine names otherwise.
      const int deviceType = library.DeviceTypeIndexOf(record);
      const int k = record.componentKind;
      const bool varied =
          tolerance && (k == kind::kInductor || kind::IsSource(k) ||
                        sweptNames_.Contains(name));
      if (!varied && !name.empty() && name[0] != 'X' && name[0] != 'i' && name[0] != 'I' &&
          deviceType > 0) {
        const size_t first = size_t(std::max(0, library.DeviceQuantityCount(deviceType)));
        std::vector<std::string> quantities;
        if (record.GetQualifiedQuantityNames(quantities)) {
          for (size_t q = 0; q < quantities.size(); ++q) {
            if (q >= first && setup_.DC.OperatingPoint == 0) break;
            if (quantities[q].find('-') == std::string::npos) {
              setup_.DeviceOutputs.Entries.push_back(Entry({}, quantities[q]));
            }
          }
        }
      }
      if (record.IsIndependentSource()) {
        setup_.Sources.Entries.push_back(Entry(name, name));
        if (sourceNames.insert(name).second) {
          addEntry(setup_.SpiceNodes, "IM(" + name + ")");
          addEntry(setup_.SpiceNodes, "IP(" + name + ")");
          addEntry(setup_.OutputNodes, "I(" + name + ")");
        }
      } else if (k >= kind::kFirstCurrentSource && k <= kind::kLastSource) {
        setup_.Sources.Entries.push_back(Entry(name, name));
      }
      ResetSourceParameterSet(record, library);
      AddPartParameterEntry(record);
    }
  }
  // A source kept off the simulation (a board-only part) is reset alike:
  // every source of the pages asks for no model.
  for (TCSchematicObject* part : boardOnlyParts_) ResetSourceParameterSet(part->record, library);
  PruneParameterEntries();
  sweptNames_ = SweptNames(setup_.Parametric);
  return true;
}
