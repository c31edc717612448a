// The sweepable parameters of a schematic: "NONE", the temperature, one
// entry per part whose kind the default library describes with a virtual
// parameter model, and the schematic's own parameter list last. Entries
// that survive keep their sweep settings; entries of parts that are gone
// are dropped.

#include <exception>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "document/velmoranth_doc.h"
#include "foundation/ascii_text.h"
#include "foundation/data_folders.h"
#include "foundation/scope_exit.h"
#include "libraries/velmoranth_data_base.h"
#include "netlist/label_text.h"
#include "netlist/net_list.h"
#include "netlist/netlist_strings.h"
#include "schematic/schematic_object.h"

namespace {

constexpr std::string_view kNoParametersModel = "VirtualNoParameters_XN";
constexpr std::string_view kTemperatureModel = "VirtualTemperature_XN";
constexpr std::string_view kNoParametersName = "NONE";
constexpr std::string_view kTemperatureName = ".TEMP";

// The virtual model that lists what a part of this kind can sweep, or an
// empty name for a kind nothing sweeps.
std::string_view VirtualModelOfKind(int componentKind) {
  switch (componentKind) {
    case 4: return "VirtualResistor_XN";
    case 5: return "VirtualCapacitor_XN";
    case 6: return "VirtualInductor_XN";
    case 7: return "VirtualCSource_XN";
    case 21:
    case 27: return "VirtualDCSource_XN";
    case 22:
    case 28: return "VirtualSineSource_XN";
    case 23:
    case 29: return "VirtualPulseSource_XN";
    case 24:
    case 30: return "VirtualEXPSource_XN";
    case 25:
    case 31: return "VirtualPWLSource_XN";
    case 26:
    case 32: return "VirtualSFFMSource_XN";
    // The library spells the transmission line's model so.
    case 42: return "VirtuaLosslessTLine_XN";
    default: return {};
  }
}

// The block an entry of a part inside an instance starts from: "R2:XA:X1"
// (R2 of X1 inside XA) starts from XA. Empty for an entry of this page's own.
std::string_view InstanceBlockOf(std::string_view name) {
  const size_t colon = name.find(':');
  if (colon == std::string_view::npos) return {};
  const std::string_view path = name.substr(colon + 1);
  return path.substr(0, path.find(':'));
}

}  // namespace

TCSpiceParameters* TCNetList::VirtualParameterSet(std::string_view modelName) {
  auto kept = parameterSets_.find(std::string(modelName));
  // One look-up per model and gathering; the set itself outlives it, as
  // the document's entries point at it.
  if (kept != parameterSets_.end() && kept->second.gathering == gathering_) {
    return kept->second.found ? kept->second.set.get() : nullptr;
  }
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  TCSpiceParameters wanted;
  wanted.identity.kind = TCDataBaseIdInfo::kModel;
  wanted.identity.name = std::string(modelName);
  wanted.identity.fileName =
      library.DefaultFileName(TCVelmoranthDataBase::kDefaultModelLibraryName);
  if (wanted.identity.fileName.empty()) wanted.identity.fileName = "Velmoranth.lib";
  wanted.identity.folder = GetDefaultFolder();
  const TCSpiceParameters* entry = library.FindModelParameters(wanted);
  KeptParameterSet& slot = parameterSets_[std::string(modelName)];
  slot.gathering = gathering_;
  // Only a model lists parameters; a subcircuit or library block of that
  // name is no description.
  slot.found = entry != nullptr && entry->identity.kind == TCDataBaseIdInfo::kModel;
  if (!slot.found) return nullptr;
  if (!slot.set) slot.set = std::make_unique<TCSpiceParameters>();
  slot.set->Copy(*entry);
  return slot.set.get();
}

int TCNetList::FindParameterEntry(std::string_view componentName) const {
  const std::vector<TCSelectParameter>& entries = setup_.Parametric.Entries;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].ComponentName == componentName) return int(i);
  }
  return -1;
}

void TCNetList::BeginParameterEntries() {
  ++gathering_;
  TCParametricSetupData& parametric = setup_.Parametric;
  std::vector<TCSelectParameter> previous = std::move(parametric.Entries);
  parametric.Entries.clear();
  // "NONE" takes the sweep kind and target of the selected entry, which
  // may be the schematic's own: read before that entry is set aside.
  const bool hadEntries = !previous.empty();
  decltype(TCSweepData::Kind) chosenKind{};
  decltype(TCSweepData::SweepTarget) chosenTarget{};
  if (hadEntries) {
    const int32_t selected = parametric.SelectedIndex;
    const TCSelectParameter& chosen =
        previous[selected >= 0 && size_t(selected) < previous.size() ? size_t(selected) : 0];
    chosenKind = chosen.Sweep.Kind;
    chosenTarget = chosen.Sweep.SweepTarget;
  }
  // The schematic's parameter entry waits aside and comes back last.
  if (!previous.empty() && previous.back().ComponentName == kSchematicParametersName) {
    schematicParameterEntry_ = std::move(previous.back());
    previous.pop_back();
  } else {
    schematicParameterEntry_ = setup_.ParameterSelect;
  }
  schematicParameterEntry_.ParameterSet = &setup_.Parameters;

  // The first two entries are "NONE" and the temperature. A list of an
  // older file may lack them: they are known by name, and every other
  // entry is a part's until pruning finds no such part.
  auto named = [&previous](std::string_view name) -> TCSelectParameter* {
    for (size_t i = 0; i < previous.size() && i < 2; ++i) {
      if (previous[i].ComponentName == name) return &previous[i];
    }
    return nullptr;
  };
  TCSelectParameter* oldTemperature = named(kTemperatureName);
  if (TCSpiceParameters* set = VirtualParameterSet(kNoParametersModel)) {
    TCSelectParameter none;
    none.ComponentName = std::string(kNoParametersName);
    none.ParameterSet = set;
    if (hadEntries) {
      none.Sweep.Kind = chosenKind;
      none.Sweep.SweepTarget = chosenTarget;
    }
    parametric.Entries.push_back(std::move(none));
  }
  if (TCSpiceParameters* set = VirtualParameterSet(kTemperatureModel)) {
    TCSelectParameter temperature;
    if (oldTemperature != nullptr) temperature = *oldTemperature;
    temperature.ComponentName = std::string(kTemperatureName);
    temperature.ParameterSet = set;
    parametric.Entries.push_back(std::move(temperature));
  }
  entryHasPart_.assign(parametric.Entries.size(), 1);
  partEntryIndex_.clear();
  for (size_t i = 0; i < previous.size(); ++i) {
    std::string name = previous[i].ComponentName;
    if (i < 2 && (name == kNoParametersName || name == kTemperatureName)) continue;
    if (partEntryIndex_.count(name) != 0) continue;
    partEntryIndex_.emplace(std::move(name), parametric.Entries.size());
    parametric.Entries.push_back(std::move(previous[i]));
    entryHasPart_.push_back(0);
  }
}

void TCNetList::AddPartParameterEntry(const TCSchematicObjectData& record) {
  const std::string& designator = LabelTextOf(record, vel::kDesignatorLabel);
  std::vector<TCSelectParameter>& entries = setup_.Parametric.Entries;
  auto found = partEntryIndex_.find(designator);
  // A kept entry stays while its part is netlisted, set or no set.
  if (found != partEntryIndex_.end()) entryHasPart_[found->second] = 1;
  const std::string_view model = VirtualModelOfKind(record.componentKind);
  if (model.empty()) return;
  TCSpiceParameters* set = VirtualParameterSet(model);
  if (set == nullptr) return;
  if (found != partEntryIndex_.end()) {
    entries[found->second].ParameterSet = set;
    return;
  }
  TCSelectParameter entry;
  entry.ComponentName = designator;
  entry.ParameterSet = set;
  // The entry starts on the set's first parameter, by index and by name.
  if (!set->items.empty()) entry.ParameterName = set->items.front().name;
  partEntryIndex_.emplace(designator, entries.size());
  entries.push_back(std::move(entry));
  entryHasPart_.push_back(1);
}

void TCNetList::PruneParameterEntries() {
  std::vector<TCSelectParameter>& entries = setup_.Parametric.Entries;
  // An entry of a part inside an instance ("R2:X1") has no part on these
  // pages: it stays while the block its path starts from is netlisted
  // here. Which part it names is the instance's schematic's to say.
  std::unordered_set<std::string_view> blocks;
  bool blocksGathered = false;
  for (size_t i = 0; i < entries.size() && i < entryHasPart_.size(); ++i) {
    if (entryHasPart_[i] != 0 || InstanceBlockOf(entries[i].ComponentName).empty()) continue;
    if (!blocksGathered) {
      blocksGathered = true;
      for (const TCSchematicObject* part : parts_) {
        if (!part->record.symbol.schematicPath.empty()) blocks.insert(LabelTextOf(*part, vel::kDesignatorLabel));
      }
    }
    if (blocks.count(InstanceBlockOf(entries[i].ComponentName)) != 0) entryHasPart_[i] = 1;
  }
  size_t kept = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i >= entryHasPart_.size() || entryHasPart_[i] == 0) continue;
    if (kept != i) entries[kept] = std::move(entries[i]);
    ++kept;
  }
  entries.resize(kept);
  partEntryIndex_.clear();
  entryHasPart_.clear();
  PruneOutputSelection();
  if (!entries.empty() && entries.back().ComponentName == kSchematicParametersName) {
    entries.back() = std::move(schematicParameterEntry_);
  } else {
    entries.push_back(std::move(schematicParameterEntry_));
  }
  // The selection follows its entry by name; one that is gone shows the
  // first entry.
  TCParametricSetupData& parametric = setup_.Parametric;
  if (!parametric.ComponentName.empty()) {
    const int named = FindParameterEntry(parametric.ComponentName);
    if (named >= 0) parametric.SelectedIndex = named;
  }
  if (parametric.SelectedIndex < 0 || size_t(parametric.SelectedIndex) >= entries.size()) {
    parametric.SelectedIndex = 0;
  }
}

// The selection names a voltage as the lists do ("VM(net)", "V(net)") or
// as the net itself, and a device quantity as "part[quantity]"; the
// quantity lists leave out parts a tolerance run writes otherwise, whose
// quantities the save list still names. So a name stays (any letter case)
// when a node, output or pole-zero list holds it, or when it is a quantity
// of a part this netlist collected; names of deleted nets and parts go.
void TCNetList::PruneOutputSelection() {
  std::vector<std::string>& selected = setup_.OutputSelect.Selected;
  if (selected.empty()) return;
  std::unordered_set<std::string> known;
  for (const TCSpiceNodeList* list : {&setup_.SpiceNodes, &setup_.OutputNodes,
                                      &setup_.DeviceOutputs, &setup_.PoleZeroNodes}) {
    for (const TCOutput& entry : list->Entries) known.insert(ToUpperAscii(entry.Name));
  }
  std::unordered_set<std::string> designators;
  designators.reserve(parts_.size());
  for (const TCSchematicObject* part : parts_) designators.insert(ToUpperAscii(LabelTextOf(*part, 3)));
  std::erase_if(selected, [&](const std::string& name) {
    const std::string upper = ToUpperAscii(name);
    if (known.count(upper) != 0) return false;
    const size_t bracket = upper.find('[');
    return bracket == std::string::npos || bracket == 0 ||
           designators.count(upper.substr(0, bracket)) == 0;
  });
}

bool TCNetList::CollectParts(TCAnalysisSetup& setup) {
  if (document_ == nullptr) return false;
  try {
    // The distinct pages as they are now: a caller need not have named
    // the nets first.
    document_->RebuildPageList();
    TakeArguments(document_->GetPages(), setup, document_);
    savedWireNames_.clear();
    wires_.clear();
    vel::ScopeExit scope([this] { EndNetlist(); });
    if (!CollectParts()) return false;
    setup.SpiceNodes = setup_.SpiceNodes;
    setup.OutputNodes = setup_.OutputNodes;
    setup.Sources = setup_.Sources;
    setup.PoleZeroNodes = setup_.PoleZeroNodes;
    setup.DeviceOutputs = setup_.DeviceOutputs;
    setup.Parametric.Entries = std::move(setup_.Parametric.Entries);
    setup.Parametric.SelectedIndex = setup_.Parametric.SelectedIndex;
    // The schematic's entry lists the given set-up's own parameters.
    for (TCSelectParameter& entry : setup.Parametric.Entries) {
      if (entry.ComponentName == kSchematicParametersName) entry.ParameterSet = &setup.Parameters;
    }
    return true;
  } catch (const std::exception& fault) {
    Report(vel::netlist_text::kSystemError, fault.what());
  } catch (...) {
    Report(vel::netlist_text::kSystemError, "The analysis lists could not be gathered");
  }
  return false;
}
