/*
 * Owns schematic documents and hands out plain pointers to them, which stay valid while the list
 * grows and end when the document is released. A shown document gets its frame before it is
 * started or loaded; a hidden one is loaded without a frame. A failed start or load closes the
 * document and answers null.
 */
#include "document/document_owning_template.h"

#include <algorithm>

#include "document/last_output_load_off.h"
#include "document/velmoranth_view_port.h"
#include "foundation/paths.h"

TCVelmoranthDoc* TCDocumentOwningTemplate::MakeDocument() {
  documents_.push_back(std::make_unique<TCVelmoranthDoc>());
  TCVelmoranthDoc* doc = documents_.back().get();
  doc->SetTitle("Untitled");
  if (CreateDocumentFrame(*doc) == nullptr) {
    // The failed document is the last in the list; removing it destroys it.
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

TCVelmoranthDoc* TCDocumentOwningTemplate::OpenDocumentFile(const std::string& path) {
  // An open schematic comes forward with its edits; reading it again would
  // drop them.
  if (TCVelmoranthDoc* open = FindShownDocument(path)) {
    open->ActivateViewFrame();
    return open;
  }
  TCVelmoranthDoc* doc = MakeDocument();
  if (doc == nullptr) return nullptr;
  doc->SetTitle(GetFileName(path));
  if (!doc->OnOpenDocument(path)) {
    doc->OnCloseDocument();
    return nullptr;
  }
  // Set again so that the file name stands whatever the load did to the title.
  doc->SetTitle(GetFileName(path));
  doc->ShowFrames();
  return doc;
}

TCVelmoranthDoc* TCDocumentOwningTemplate::FindShownDocument(const std::string& path) const {
  for (const auto& doc : documents_) {
    // A document without views is passed over even when its path matches, so a hidden one is not
    // brought forward.
    if (!doc->GetViews().empty() && SamePath(doc->GetPathName(), path)) return doc.get();
  }
  return nullptr;
}

TCVelmoranthDoc* TCDocumentOwningTemplate::OpenHiddenDocument(const std::string& path) {
  documents_.push_back(std::make_unique<TCVelmoranthDoc>());
  TCVelmoranthDoc* doc = documents_.back().get();
  doc->MarkHidden();
  doc->SetTitle(GetFileName(path));
  // A named local, so it lasts through the load below; a temporary would end at once.
  const TCLastOutputLoadOff noOutput;
  if (!doc->OnOpenDocument(path)) {
    doc->OnCloseDocument();
    return nullptr;
  }
  return doc;
}

void TCDocumentOwningTemplate::ReleaseDocument(TCVelmoranthDoc& doc) {
  // Walks a copy, since closing a frame may change the document's own view list.
  for (TCVelmoranthViewPort* view : std::vector(doc.GetViews())) view->CloseFrame();
  // Destroys the document, so `doc` must not be used after this; its frames are closed first,
  // while it still exists.
  std::erase_if(documents_, [&](const auto& owned) { return owned.get() == &doc; });
}

std::vector<TCVelmoranthDoc*> TCDocumentOwningTemplate::Documents() const {
  std::vector<TCVelmoranthDoc*> docs;
  for (const auto& doc : documents_) docs.push_back(doc.get());
  return docs;
}
