// The files that live beside a schematic (netlist, engine output and log,
// include libraries, notes) opened in windows linked to it.

#include <fstream>
#include <string>

#include "document/companion_opener.h"
#include "document/instance_netlist_name.h"
#include "document/velmoranth_doc.h"
#include "foundation/file_helpers.h"
#include "foundation/paths.h"
#include "foundation/program_options_view.h"
#include "platform/ui_services.h"
#include "results/model/report_text_file.h"

namespace {

constexpr const char* kSaveFirst = "You must save the schematic at least once to view this file";
constexpr const char* kUnableToFind = "Unable to find file";

// Creates `path` holding `text` when it does not exist; false when it
// could not be written.
bool CreateWithText(const std::string& path, std::string_view text) {
  if (FileExists(path)) return true;
  TCReportTextFile file(path);
  file << text;
  return file.Commit();
}

}  // namespace

TCAssociatedDocument* TCVelmoranthDoc::OpenAssociatedTextFile(const std::string& path) {
  if (path.empty()) {
    vel::ShowMessage(kSaveFirst);
    return nullptr;
  }
  if (!FileExists(path)) {
    vel::ShowMessage(std::string(kUnableToFind) + " " + path);
    return nullptr;
  }
  return m_windowsList.OpenEntry(path, this);
}

TCAssociatedDocument* TCVelmoranthDoc::OnOpenSpiceOutput() {
  // The output belongs to the run of the whole hierarchy.
  TCVelmoranthDoc* root = GetRootDocument();
  return (root != nullptr ? root : this)->OpenAssociatedTextFile(m_data.m_outputPath);
}

TCAssociatedDocument* TCVelmoranthDoc::OnOpenModelIncludeFile() {
  return OpenAssociatedTextFile(m_data.m_modelIncludePath);
}

TCAssociatedDocument* TCVelmoranthDoc::OnOpenPcbNetlist() {
  if (m_data.m_netlistPath.empty()) return OpenAssociatedTextFile({});
  return OpenAssociatedTextFile(RemoveExtension(m_data.m_netlistPath) + ".net");
}

TCAssociatedDocument* TCVelmoranthDoc::OnOpenDesignNotes() {
  const std::string& path = m_data.m_notesPath;
  if (!path.empty() && !CreateWithText(path, {})) return nullptr;
  return OpenAssociatedTextFile(path);
}

TCAssociatedDocument* TCVelmoranthDoc::OnOpenUserIncludeFile() {
  const std::string& path = m_data.m_userIncludePath;
  if (!path.empty() &&
      !CreateWithText(path, "*** " + path + ", You may add additional spice statements in this file ***")) {
    return nullptr;
  }
  return OpenAssociatedTextFile(path);
}

TCAssociatedDocument* TCVelmoranthDoc::OnOpenEngineErrorLog() {
  const std::string& path = m_data.m_logPath;
  if (!path.empty() && FileExists(path)) {
    // A log the engine still holds locked, or one we may not read, opens
    // nothing and says nothing.
    std::ifstream probe(path, std::ios::binary);
    if (!probe) return nullptr;
  }
  return OpenAssociatedTextFile(path);
}

void TCVelmoranthDoc::OnOpenNetlist() {
  const std::string& netlist = m_data.m_netlistPath;
  if (!m_hierarchicalId.empty() && GetProgramOptionsView().flatNetlist && !netlist.empty()) {
    // A sub-schematic instance has its own netlist beside the top's.
    const std::string path = vel::InstanceNetlistPath(netlist, m_hierarchicalId);
    m_windowsList.AddOrUpdateEntry(path, TCDocumentWindowsList::kNetlist, this, {}, {});
    UpdateSubSchematicLinks();
    OpenAssociatedTextFile(path);
    return;
  }
  OpenAssociatedTextFile(netlist);
}

void TCVelmoranthDoc::OnNewTextFile() {
  if (TCCompanionOpener* opener = GetCompanionOpener()) opener->NewTextFile();
}
