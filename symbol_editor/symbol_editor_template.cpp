/*
 * Owns the open editor documents and holds the pointer to the registered template. Both ways of
 * opening go through MakeDocument, which lists a document before its frame exists.
 * OpenDocumentFile looks through that list first, so a path already open is brought forward
 * instead of being read twice.
 */
#include "symbol_editor/symbol_editor_template.h"

#include <algorithm>

#include "foundation/paths.h"
#include "symbol_editor/symbol_editor_doc.h"
#include "symbol_editor/symbol_editor_view_port.h"

namespace {
// Not owned: whoever registered a template must replace or remove it here before deleting it, or
// the pointer dangles.
TCSymbolEditorTemplate* g_symbolEditorTemplate = nullptr;
}

TCSymbolEditorTemplate* RegisterSymbolEditorTemplate(TCSymbolEditorTemplate* editorTemplate) {
  TCSymbolEditorTemplate* previous = g_symbolEditorTemplate;
  g_symbolEditorTemplate = editorTemplate;
  return previous;
}

TCSymbolEditorTemplate* GetSymbolEditorTemplate() { return g_symbolEditorTemplate; }

TCSymbolEditorDoc* TCSymbolEditorTemplate::MakeDocument() {
  auto doc = std::make_unique<TCSymbolEditorDoc>();
  TCSymbolEditorDoc* made = doc.get();
  // Owned and listed before the frame is built. The raw pointer stays good when the vector grows,
  // as just the owning pointers move.
  documents_.push_back(std::move(doc));
  if (CreateDocumentFrame(*made) == nullptr) {
    // Drops the last entry, which relies on CreateDocumentFrame leaving no further document behind
    // in the list.
    documents_.pop_back();
    return nullptr;
  }
  return made;
}

TCSymbolEditorDoc* TCSymbolEditorTemplate::OpenNewDocument() {
  TCSymbolEditorDoc* doc = MakeDocument();
  if (doc != nullptr) doc->OnNewDocument();
  return doc;
}

TCSymbolEditorDoc* TCSymbolEditorTemplate::FindDocument(const std::string& path) const {
  // An empty path names no file, so it matches no document, not even one that has no path yet.
  if (path.empty()) return nullptr;
  for (const auto& doc : documents_) {
    if (SamePath(doc->GetPathName(), path)) return doc.get();
  }
  return nullptr;
}

TCSymbolEditorDoc* TCSymbolEditorTemplate::OpenDocumentFile(const std::string& path) {
  if (TCSymbolEditorDoc* open = FindDocument(path)) {
    if (TCSymbolEditorViewPort* view = open->GetFirstView()) view->ActivateFrame();
    return open;
  }
  TCSymbolEditorDoc* doc = MakeDocument();
  if (doc == nullptr) return nullptr;
  if (!doc->OnOpenDocument(path)) {
    // Loops over a copy, since closing a frame makes the document remove that view from its own
    // list.
    for (TCSymbolEditorViewPort* view : std::vector(doc->GetViews())) view->CloseFrame();
    ReleaseDocument(*doc);
    return nullptr;
  }
  for (TCSymbolEditorViewPort* view : doc->GetViews()) view->ShowView();
  return doc;
}

void TCSymbolEditorTemplate::ReleaseDocument(TCSymbolEditorDoc& doc) {
  // Compares addresses alone; a document that is not in the list changes nothing.
  auto found = std::find_if(documents_.begin(), documents_.end(),
                            [&](const auto& held) { return held.get() == &doc; });
  if (found == documents_.end()) return;
  // Out of the list before it dies, so that nothing it does while dying
  // finds it there.
  std::unique_ptr<TCSymbolEditorDoc> dying = std::move(*found);
  documents_.erase(found);
}

std::vector<TCSymbolEditorDoc*> TCSymbolEditorTemplate::Documents() const {
  std::vector<TCSymbolEditorDoc*> documents;
  for (const auto& doc : documents_) documents.push_back(doc.get());
  return documents;
}

// For a derived destructor to call: left to the base class, the documents would die after the
// derived members, frames included.
void TCSymbolEditorTemplate::ReleaseAllDocuments() { documents_.clear(); }
