#include "document/document_owning_template.h"

#include <algorithm>

#include "document/velmoranth_view_port.h"

TCVelmoranthDoc* TCDocumentOwningTemplate::MakeDocument() {
  documents_.push_back(std::make_unique<TCVelmoranthDoc>());
  TCVelmoranthDoc* doc = documents_.back().get();
  doc->SetTitle("Untitled");
  if (CreateDocumentFrame(*doc) == nullptr) {
    documents_.pop_back();
    return nullptr;
  }
  return doc;
}

TCVelmoranthDoc* TCDocumentOwningTemplate::OpenNewDocument() {
  TCVelmoranthDoc* doc = MakeDocument();
  if (doc == nullptr) return nullptr;
  if (!doc->OnNewDocument()) {
    doc->OnCloseDocument();
    return nullptr;
  }
  return doc;
}

void TCDocumentOwningTemplate::ReleaseDocument(TCVelmoranthDoc& doc) {
  for (TCVelmoranthViewPort* view : std::vector(doc.GetViews())) view->CloseFrame();
  std::erase_if(documents_, [&](const auto& owned) { return owned.get() == &doc; });
}

std::vector<TCVelmoranthDoc*> TCDocumentOwningTemplate::Documents() const {
  std::vector<TCVelmoranthDoc*> docs;
  for (const auto& doc : documents_) docs.push_back(doc.get());
  return docs;
}
