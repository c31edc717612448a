/*
 * Both functions look a path up in the schematic's windows list and touch only a document found
 * there: one rereads it from disk, the other saves it.
 */
#include "simulation/run/open_text_documents.h"

#include "document/document_windows_list.h"
#include "document/velmoranth_doc.h"

namespace vel {

void ReloadOpenTextDocuments(TCVelmoranthDoc& doc, std::initializer_list<std::string> paths) {
  for (const std::string& path : paths) {
    if (path.empty()) continue;
    if (TCAssociatedDocument* open = doc.WindowsList().FindDocument(path)) open->ReloadFromFile();
  }
}

bool SaveOpenTextDocument(TCVelmoranthDoc& doc, const std::string& path) {
  // An empty path counts as success, so LaunchEngine still tests that the netlist exists.
  if (path.empty()) return true;
  TCAssociatedDocument* open = doc.WindowsList().FindDocument(path);
  return open == nullptr || open->SaveToFile();
}

}  // namespace vel
