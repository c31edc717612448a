/*
 * Views are owned by the template in a vector, while each document holds only a plain pointer to
 * them. CreateDocumentFrame stores the view, adds it to the document and then runs the initial
 * update, so that update meets an attached view. Closing goes the other way: CloseFrame takes the
 * view off its document before the template destroys it.
 */
#include "symbol_editor/headless_symbol_editor_view.h"

#include <algorithm>

#include "symbol_editor/symbol_editor_doc.h"

HeadlessSymbolEditorView::HeadlessSymbolEditorView(HeadlessSymbolEditorTemplate& owner, TCSymbolEditorDoc& doc)
    : TCSymbolEditorViewPort(doc), owner_(owner) {
  AttachPageCanvas();
  SetScrollSizes({kTotalSize, kTotalSize});
}

HeadlessSymbolEditorView::~HeadlessSymbolEditorView() { DetachPageCanvas(); }

void HeadlessSymbolEditorView::ApplyScrollSizes(vel::Size total, vel::Size page, vel::Size line) {
  totalSize_ = total;
  pageStep_ = page;
  lineStep_ = line;
}

void HeadlessSymbolEditorView::CloseFrame() {
  if (TCSymbolEditorDoc* doc = GetDocument()) doc->RemoveView(this);
  // Destroys this very object when the template holds it, so no member may be touched after the
  // call.
  owner_.DestroyView(*this);
}

HeadlessSymbolEditorTemplate::HeadlessSymbolEditorTemplate()
    : previous_(RegisterSymbolEditorTemplate(this)) {}

HeadlessSymbolEditorTemplate::~HeadlessSymbolEditorTemplate() {
  ReleaseAllDocuments();
  views_.clear();
  RegisterSymbolEditorTemplate(previous_);
}

TCSymbolEditorViewPort* HeadlessSymbolEditorTemplate::CreateDocumentFrame(TCSymbolEditorDoc& doc) {
  if (framesFail_) return nullptr;
  views_.push_back(std::make_unique<HeadlessSymbolEditorView>(*this, doc));
  HeadlessSymbolEditorView* view = views_.back().get();
  doc.AddView(view);
  view->OnInitialUpdate();
  return view;
}

void HeadlessSymbolEditorTemplate::DestroyView(HeadlessSymbolEditorView& view) {
  const auto found = std::find_if(views_.begin(), views_.end(), [&](const auto& held) { return held.get() == &view; });
  if (found == views_.end()) return;
  // Ownership is taken out first, so the destructor runs on return, when views_ no longer has the
  // entry.
  std::unique_ptr<HeadlessSymbolEditorView> dying = std::move(*found);
  views_.erase(found);
}
