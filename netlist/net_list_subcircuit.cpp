// A whole schematic as a reusable subcircuit model file: a ".SUBCKT" whose
// ports are the schematic's sub-circuit connectors in pin-id order, its
// component lines and the models its parts use, then ".ENDS".

#include <algorithm>
#include <cctype>
#include <cmath>
#include <unordered_set>

#include "foundation/paths.h"
#include "netlist/component_spice_text.h"
#include "netlist/label_text.h"
#include "netlist/net_list.h"
#include "foundation/scope_exit.h"
#include "netlist/netlist_strings.h"
#include "schematic/schematic_object.h"

namespace text = vel::netlist_text;

namespace {

constexpr int16_t kSubcircuitConnectorKind = 21;

std::string Lower(std::string value) {
  for (char& c : value) c = char(std::tolower(static_cast<unsigned char>(c)));
  return value;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  size_t at = 0;
  while ((at = line.find_first_not_of(" \t", at)) != std::string::npos) {
    const size_t end = line.find_first_of(" \t", at);
    words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end;
  }
  return words;
}

}  // namespace

std::string TCNetList::WriteSubcktHeader(bool commented) {
  const std::string name = RemoveExtension(GetFileName(netlistPath_));
  std::vector<const TCSchematicObject*> pins;
  std::vector<size_t> pinConnector;
  for (size_t c = 0; c < connectors_.size(); ++c) {
    if (connectors_[c]->objectKind == kSubcircuitConnectorKind) {
      pins.push_back(connectors_[c]);
      pinConnector.push_back(c);
    }
  }
  std::vector<std::string> ports(pins.size());
  std::vector<bool> taken(pins.size(), false);
  for (size_t i = 0; i < pins.size(); ++i) {
    // The id is the label's whole part: -0.5 and 0.9 are both id 0.
    const double value = std::trunc(pins[i]->record.GetLabelValue(2));
    // Two connectors of one id would join two nets and drop a port.
    const bool valid = std::isfinite(value) && value >= 0.0 && value < double(pins.size());
    const size_t id = valid ? size_t(value) : 0;
    if (!valid || taken[id]) {
      Report(text::kNetlistError, std::string("Incorrect connector pin id's") +
                                      (schematicPath_.empty() ? "" : " in " + schematicPath_));
      return {};
    }
    taken[id] = true;
    ports[id] = ConnectorNode(pinConnector[i]);
  }
  std::string header = (commented ? "*.SUBCKT " : ".SUBCKT ") + name;
  for (const std::string& port : ports) header += " " + port;
  return header;
}

bool TCNetList::CreateSubcircuitNetlist(const std::vector<TCSchematicManager*>& pages,
                                        const TCAnalysisSetup& setup, TCVelmoranthDoc* document,
                                        const std::vector<std::string>& names) {
  try {
    TakeArguments(pages, setup, document);
    subNetlists_ = names;
    subcircuitId_.clear();
    setup_.ReRun.Mode = TCReRun::kModeDisabled;
    setup_.Parametric.Sweep.Enabled = 0;
    setup_.Temperature.Sweep.Enabled = 0;
    vel::ScopeExit scope([this] { EndNetlist(); });
    lines_.assign(1, TCNetListLine{});
    componentLineIndex_.clear();
    savedWireNames_.clear();
    if (!CollectParts()) return false;
    if (!CheckNetNames() || !CheckPartLabels()) return false;
    const std::string header = WriteSubcktHeader(false);
    if (header.empty()) return false;
    lines_[0].Text = header;
    AddLine("*");
    if (!WriteComponentLines()) return false;
    AddLine("*");
    if (!WriteSubcktModels()) return false;
    // The bridges its digital pins go through live in the body: a file
    // that loads alone cannot lean on the control file's copies.
    std::vector<std::string> bridges;
    if (!WriteBridgeSubckts(bridges)) return false;
    for (std::string& line : bridges) AddLine(std::move(line));
    AddLine(".ENDS");
  } catch (const std::exception& fault) {
    Report(text::kSystemError, fault.what());
    return false;
  } catch (...) {
    Report(text::kSystemError, "The subcircuit netlist could not be made");
    return false;
  }
  return SaveNetlist();
}

bool TCNetList::WriteSubcktModels() {
  // The statements the block's own lines name, chosen and written as the
  // control file's are: a private model under its designator's name, a
  // model without values as a bare statement.
  const bool tolerance = ToleranceModeOf(setup_) != 0;
  blockSchematicsFound_.clear();
  std::unordered_set<std::string> written;
  for (TCSchematicObject* part : parts_) {
    std::vector<std::string> statement;
    if (!PartModelLines(*part, tolerance, written, statement, true)) return false;
    if (!statement.empty()) WritePartModelText(statement);
  }
  return true;
}

void TCNetList::WritePartModelText(const std::vector<std::string>& statement) {
  // The first line that is not a comment is the header.
  size_t headerAt = 0;
  while (headerAt < statement.size() && Words(statement[headerAt]).empty()) ++headerAt;
  while (headerAt < statement.size() && statement[headerAt].rfind('*', 0) == 0) ++headerAt;
  std::vector<std::string> header =
      headerAt < statement.size() ? Words(statement[headerAt]) : std::vector<std::string>();
  size_t headerLine = 0;
  for (size_t i = 0; i < statement.size(); ++i) {
    const std::string& line = statement[i];
    if (Words(line).empty()) continue;
    if (Lower(line).find("_qv_symbol") != std::string::npos) continue;
    if (i > headerAt && line.find("V!") != std::string::npos) {
      // A pin-current source: its pin goes back into the header in place
      // of its inner node.
      const std::vector<std::string> words = Words(line);
      if (words.size() >= 3) std::replace(header.begin(), header.end(), words[1], words[2]);
      continue;
    }
    if (i == headerAt) headerLine = lines_.size();
    AddLine(line);
  }
  if (headerLine != 0) {
    std::string rebuilt;
    for (const std::string& word : header) rebuilt += (rebuilt.empty() ? "" : " ") + word;
    lines_[headerLine].Text = rebuilt;
  }
  AddLine("*");
}
