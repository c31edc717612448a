// The schematic written as a reusable subcircuit model: its sub-circuit
// connectors become the ports in id order, the file opens beside the
// schematic and its first model joins the user model library.

#include <cmath>

#include "dialogs/records/create_symbol_from_schematic_data.h"
#include "document/document_strings.h"
#include "document/velmoranth_doc.h"
#include "foundation/spice_value.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wait_cursor.h"

namespace {

constexpr int16_t kConnectorKind = 21;
constexpr size_t kPinIdLabel = 2;
constexpr size_t kNetNamePart = 4;
constexpr const char* kStatus = "Status";
constexpr const char* kNoConnectors = "The schematic has no subcircuit connectors";

// The id a connector's id label gives: the whole part of its value, "#"
// (the label as placed) reading 0. A text no int holds gives -1, which no
// port position matches.
int32_t ConnectorPinId(const std::string& text) {
  std::string copy = text;
  const double value = std::trunc(ParseSpiceValueWithMeg(copy));
  if (!std::isfinite(value) || std::abs(value) >= 2147483647.0) return -1;
  return int32_t(value);
}

}  // namespace

bool TCVelmoranthDoc::CollectSymbolPins(TCCreateSymbolFromSchematicData& data) {
  if (m_pathName.empty() && m_schematicPath.empty()) {
    vel::ShowMessage("You must save the schematic at least once to view this file");
    return false;
  }
  RebuildPageList();
  data.allPinNames.clear();
  data.pinNames.clear();
  data.pinIds.clear();
  for (TCSchematicManager* page : m_pages) {
    for (size_t i = 0; i < page->GetObjectCount(); ++i) {
      const TCSchematicObject& object = page->GetObjectAt(i);
      if (object.GetKind() != kConnectorKind || object.GetPinCount() == 0) continue;
      const std::string idText = object.record.LabelCount() > kPinIdLabel ? object.GetLabelText(kPinIdLabel) : "";
      std::string name = object.GetPinLabelText(0, kNetNamePart);
      data.allPinNames += name;
      data.allPinNames += ' ';
      data.pinNames.push_back(std::move(name));
      data.pinIds.push_back(ConnectorPinId(idText));
    }
  }
  if (data.pinNames.empty()) ReportMessage(vel::doc_text::kWarning, kNoConnectors);
  const size_t first = data.allPinNames.find_first_not_of(" \t\r\n");
  data.allPinNames.erase(0, first == std::string::npos ? data.allPinNames.size() : first);
  data.CleanSidePinTexts();
  return true;
}

int TCVelmoranthDoc::CreateSubcircuitModel() {
  if (m_schematicPath.empty()) {
    vel::ShowMessage("You must save the schematic at least once to netlist");
    return -1;
  }
  const vel::WaitCursor cursor;
  ReportMessage(kStatus, "Creating netlist...");
  UpdateAllNetNames(true);
  TCCreateSymbolFromSchematicData& data = m_createSymbolData;
  PrepareCreateSymbolData(data);
  if (!CollectSymbolPins(data) || data.pinNames.empty()) return -1;
  // Ports in id order: the n-th port is the connector of id n (none: an
  // empty name at that place).
  std::vector<std::string> ports(data.pinNames.size());
  for (size_t id = 0; id < ports.size(); ++id) ports[id] = data.GetPinNameById(int32_t(id));
  TCDocumentNetlister* netlister = GetNetList();
  TCAnalysisSetup* setup = GetAnalysisSetup();
  if (netlister == nullptr || setup == nullptr ||
      !netlister->CreateSubcircuitNetlist(GetPages(), *setup, this, ports)) {
    vel::Ui().SetStatusText("Netlist Errors");
    ReportMessage(vel::doc_text::kError, "Netlist error");
    return -1;
  }
  const std::string path = m_data.m_netlistPath;
  if (TCAssociatedDocument* open = m_windowsList.FindDocument(path)) {
    open->ReloadFromFile();
  } else {
    OpenAssociatedTextFile(path);
  }
  SyncViewsOfSamePage();
  ReportMessage(kStatus, "Subckt model created");
  GetVelmoranthDataBase().AddModelToUserLibrary(path);
  return 1;
}
