#include "app/core/library_text_opening.h"

#include "app/core/velmoranth_text_doc.h"
#include "document/companion_opener.h"
#include "document/document_windows_list.h"
#include "document/velmoranth_doc.h"

TCVelmoranthDoc* FindFirstRootSchematic(const std::vector<TCVelmoranthDoc*>& documents) {
  for (TCVelmoranthDoc* doc : documents) {
    if (doc != nullptr && doc->IsTopLevel() != 0) return doc;
  }
  return nullptr;
}

TCAssociatedDocument* OpenLibraryText(TCVelmoranthDoc* schematic, const std::string& path,
                                      const std::string& wanted) {
  if (path.empty()) return nullptr;
  TCAssociatedDocument* text = nullptr;
  // Only a file the schematic lists among its documents opens linked to it.
  if (schematic != nullptr && schematic->WindowsList().FindEntry(path) != nullptr) {
    text = schematic->OpenAssociatedTextFile(path);
  }
  if (text == nullptr) {
    TCCompanionOpener* opener = GetCompanionOpener();
    if (opener != nullptr) text = opener->OpenPlainText(path);
    // A library opened in a window of its own still belongs to the
    // schematic: its window comes back with the schematic's workspace.
    if (text != nullptr && schematic != nullptr) {
      if (auto* document = dynamic_cast<TCVelmoranthTextDoc*>(text)) document->SetLinkedSchematic(schematic);
      schematic->AttachModelLibraryDocument(path, text);
    }
  }
  if (text == nullptr) return nullptr;
  if (!wanted.empty()) text->SelectText(wanted);
  return text;
}
