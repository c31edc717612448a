// The sections of the netlist and the control file, and both files.

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "foundation/file_helpers.h"
#include "foundation/paths.h"
#include "netlist/engine_quantities.h"
#include "netlist/model_lookup.h"
#include "netlist/net_list.h"
#include "netlist/netlist_strings.h"
#include "netlist/text_file_output.h"
#include "platform/text_file_write.h"
#include "schematic/schematic_object.h"

namespace text = vel::netlist_text;

namespace {

// A path as one token of a card: the engine splits unquoted paths at
// blanks.
std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::string TimeLine() {
  char buffer[128] = {};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  std::string when;
  if (localtime_r(&now, &local) != nullptr &&
      std::strftime(buffer, sizeof buffer, "Time  %H:%M:%S, %A, %B %d, %Y", &local) != 0) {
    when = buffer;
  }
  return "*** " + when + " ***";
}

// The exponent form with a three-digit exponent the design-value comments
// use, with the fewest digits that read back to the very same value.
std::string ExponentForm(double value) {
  char buffer[64];
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  std::string out = buffer;
  const size_t e = out.find('e');
  if (e != std::string::npos && out.size() - e == 4) out.insert(e + 2, "0");
  return out;
}

}  // namespace

bool TCNetList::WriteNetlistHeader() {
  if (topLevel_ == 0) {
    // A sub-schematic's netlist is a subcircuit of its parent's (its header
    // commented out in flat form, where the nets carry the parent's names).
    // Without a header the parts would land in the parent's circuit.
    const std::string header = WriteSubcktHeader(options_.General.FlatNetlist != 0);
    if (header.empty()) return false;
    lines_.at(0).Text = header;
    AddLine("*** " + schematicPath_ + "\r\n");
    AddLine(TimeLine());
    AddLine("\r\n");
    return true;
  }
  lines_.at(0).Text = schematicPath_ + "\r\n";
  AddLine(TimeLine());
  AddLine("\r\n");
  const TCReserved& spare = setup_.ReRun.Reserved;
  if (spare.Values.size() > 32 && spare.Values[32] != 0.0f) {
    const auto& options = setup_.SpiceOptions.ValueOptions;
    if (options.size() > 29 && options[29].Include != 0) {
      AddLine("*$#qvdesv=" + ExponentForm(options[29].Value));
    }
    if (options.size() > 28 && options[28].Include != 0) {
      AddLine("*$#qvdesi=" + ExponentForm(options[28].Value));
    }
  }
  return true;
}

void TCNetList::WriteLibStatements() {
  for (const std::string& file : setup_.LibraryFiles) {
    if (!file.empty()) AddLine(".LIB " + Quoted(file));
  }
}

void TCNetList::WriteIncludeStatements() {
  for (const std::string& file : setup_.IncludeFiles) {
    if (!file.empty()) AddLine(".INCLUDE " + Quoted(file));
  }
  // Each block's netlist: one file per schematic, or in flat form one per
  // instance; a schematic used twice is still included once.
  std::vector<std::string> blocks;
  std::unordered_set<std::string> seen;
  // Where each schematic is found, asked once for all its blocks.
  std::unordered_map<std::string, std::string> found;
  for (const TCSchematicObject* part : parts_) {
    std::string path = BlockNetlistPath(*part, found);
    if (path.empty() || !seen.insert(path).second) continue;
    blocks.push_back(std::move(path));
  }
  for (const std::string& path : blocks) AddLine(".INCLUDE " + Quoted(path));
}

namespace {

// The model type and level of each part by designator, read once from the
// libraries for the save list.
class PartModels {
 public:
  explicit PartModels(const std::vector<TCSchematicObject*>& parts) {
    for (TCSchematicObject* part : parts) {
      if (part != nullptr && part->record.LabelCount() > 3) byName_.emplace(part->record.LabelAt(3).text, part);
    }
  }
  // Whether the engine's model of `device` offers `quantity`; a part or
  // model the libraries do not hold is left to the engine.
  bool Offers(const std::string& device, std::string_view quantity) {
    const auto part = byName_.find(device);
    if (part == byName_.end()) return true;
    auto [known, added] = models_.try_emplace(device);
    if (added) {
      const TCSpiceParameters* found = NetlistModelLookup().FindModel(part->second->record.model);
      if (found != nullptr) {
        TCSpiceParameters model = *found;
        double level = 0.0;
        model.GetValue("level", level);
        known->second = {found->identity.modelType, int(level)};
      }
    }
    return EngineOffersQuantity(known->second.first, known->second.second, quantity);
  }

 private:
  std::unordered_map<std::string, TCSchematicObject*> byName_;
  std::unordered_map<std::string, std::pair<std::string, int>> models_;
};

}  // namespace

void TCNetList::WriteSaveList(const std::vector<std::string>& entries) {
  std::string line = ".SAVE ";
  int examined = 0;
  PartModels models(parts_);
  for (const std::string& entry : entries) {
    ++examined;
    const size_t bracket = entry.find('[');
    std::string used;
    if (bracket == std::string::npos) {
      // A node voltage: "V(net)" or the net itself.
      std::string node = entry;
      if (node.size() > 3 && (node[0] == 'V' || node[0] == 'v') && node[1] == '(' &&
          node.back() == ')') {
        node = node.substr(2, node.size() - 3);
      }
      if (IsPoleZeroNode(node)) used = "V(" + node + ")";
    } else {
      const std::string device = entry.substr(0, bracket);
      const bool tolerance = setup_.ReRun.Mode == 1 || setup_.Parametric.Sweep.SweepTarget == 2;
      const bool sweptSource = tolerance && !device.empty() &&
                               (device[0] == 'V' || device[0] == 'v') &&
                               device == setup_.Parametric.ComponentName;
      // A quantity the device's model does not have would be a warning
      // and a missing vector.
      const std::string_view quantity =
          std::string_view(entry).substr(bracket + 1, entry.find(']', bracket) - bracket - 1);
      // In flat form the instance's element carries its id.
      const std::string element = FlatInstance() ? device + ":" + subcircuitId_ : device;
      if (!sweptSource && !device.empty() && FindComponentLine(element) != 0 &&
          device[0] != 'B' && device[0] != 'b' && models.Offers(device, quantity)) {
        used = "@" + element + entry.substr(bracket);
      }
    }
    if (!used.empty()) line += used + " ";
    if (line.size() >= 127 || examined >= 8) {
      if (line.size() > 6) AddLine(line);
      line = ".SAVE ";
      examined = 0;
    }
  }
  if (line.size() > 6) AddLine(line);
}

void TCNetList::WriteSaveStatements() {
  const TCOutputSelectData& select = setup_.OutputSelect;
  if (select.OutputAllVoltages != 0 && topLevel_ != 0) AddLine(".SAVE all");
  if (select.OutputAllCurrents != 0 &&
      (topLevel_ != 0 || options_.General.FlatNetlist != 0 || options_.Engine.Spice3Compatible == 0)) {
    std::vector<std::string> names;
    names.reserve(setup_.DeviceOutputs.Entries.size());
    for (const TCOutput& entry : setup_.DeviceOutputs.Entries) names.push_back(entry.Name);
    WriteSaveList(names);
  }
  if (select.OutputAllVoltages == 0) WriteSaveList(select.Selected);
}

void TCNetList::WriteControlBlock() {
  AddLine("");
  AddLine(".control");
  AddLine(std::string("set filetype=") +
          (setup_.OutputSelect.TextOutput != 0 ? "ascii" : "binary"));
  AddLine(".endc");
}

bool TCNetList::WriteControlFile(int runNumber) {
  controlLines_.clear();
  controlLines_.push_back("*** " + controlPath_ + " ***");
  if (topLevel_ != 0) {
    controlLines_.push_back(text::kControlStart);
    if (!WriteAnalysisCards()) return false;
    if (setup_.SpiceOptions.NodesetFromTransient != 0) {
      const std::string nodeset =
          RemoveExtension(schematicPath_) + std::to_string(runNumber) + text::kNodesetExtension;
      if (FileExists(nodeset)) controlLines_.push_back(".INCLUDE " + Quoted(nodeset));
    }
    controlLines_.push_back(text::kControlEnd);
  }
  if (!WriteModelStatements() || !WriteBridgeSubckts(controlLines_)) return false;
  return WriteControlLinesFile();
}

bool TCNetList::WriteControlLinesFile() {
  if (controlPath_.empty()) {
    Report(text::kNetlistError, "The schematic names no control file");
    return false;
  }
  std::string out;
  for (const std::string& line : controlLines_) {
    out += line;
    out += "\r\n";
  }
  // Another instance of the same pages found or wrote this very text a
  // moment ago.
  if (reuseKept_ && controlPath_ == keptControlPath_ && out == keptControlText_) return true;
  // The control file's name can be another schematic's include library
  // ("xModels.lib" beside "xModels.qvs"): only a file this netlister wrote
  // is replaced.
  bool exists = false;
  const std::string first = ReadFirstLine(controlPath_, exists);
  if (exists) {
    const std::string ours = "*** " + controlPath_ + " ***";
    const bool written = first == ours ||
                         (first.rfind("*** ", 0) == 0 && first.size() > 8 &&
                          first.compare(first.size() - 4, 4, " ***") == 0 &&
                          GetFileName(first.substr(4, first.size() - 8)) == GetFileName(controlPath_));
    if (!written) {
      Report(text::kNetlistError, "The file " + controlPath_ +
                                      " was not written by the netlister and is left as it is; "
                                      "rename the schematic or that file");
      return false;
    }
  }
  // Every instance of a sub-schematic writes the same control file: it is
  // written only when its text changes.
  const bool written = topLevel_ != 0 ? vel::WriteTextFileSafely(controlPath_, out)
                                      : vel::WriteReplaceableTextFileUnlessSame(controlPath_, out);
  if (!written) {
    Report(text::kNetlistError, "Unable to write " + controlPath_);
    return false;
  }
  if (keeping_) {
    keptControlPath_ = controlPath_;
    keptControlText_ = std::move(out);
  }
  return true;
}

bool TCNetList::CheckPaths() {
  std::vector<std::string> paths = setup_.LibraryFiles;
  paths.insert(paths.end(), setup_.IncludeFiles.begin(), setup_.IncludeFiles.end());
  paths.push_back(schematicPath_);
  paths.push_back(netlistPath_);
  for (const std::string& path : paths) {
    if (path.find_first_of("\"\r\n") != std::string::npos) {
      Report(text::kNetlistError, "The path " + path +
                                      " holds a quote or a line break, which a netlist cannot "
                                      "name; rename it");
      return false;
    }
  }
  return true;
}
