/*
 * Stands in for a window: mouse calls are turned into view events for the shared dispatcher, while
 * sizes, titles and placement are plain members. A lent canvas follows the page manager through
 * PassPageCanvas. The template owns the views and the document holds bare pointers to them, so a
 * view has to leave its document before it is destroyed.
 */
#include "document/headless_view.h"

#include <algorithm>

#include "document/velmoranth_doc.h"
#include "document/view_event_dispatch.h"

HeadlessView::HeadlessView(HeadlessSchematicTemplate& owner, TCVelmoranthDoc& doc)
    : owner_(owner), doc_(&doc) {
  frameTitle_ = doc.GetTitle();
}

void HeadlessView::SetZoomedScrollSizes(float zoom) {
  // Scales from the fixed base, not the current sizes, so repeated zooms do not accumulate; the
  // cast drops fractions. Zoom 0.5 gives 1024 by 768.
  scrollSizes_ = {int32_t(kBaseScrollSize.cx * zoom), int32_t(kBaseScrollSize.cy * zoom)};
}

void HeadlessView::OnMouseMove(const vel::MouseKeys& keys, vel::Point point) {
  if (!vel::TakeMovePoint(lastPoint_, point)) return;
  vel::DispatchViewEvent(*this, vel::ViewEvent::kMouseMove,
                         vel::ViewEventFlags(keys, vel::ViewEvent::kMouseMove), point);
}

void HeadlessView::OnLeftButtonDown(const vel::MouseKeys& keys, vel::Point point) {
  // Stored before the dispatch, so a handler that asks for the press point already gets this one.
  buttonDownPoint_ = point;
  vel::DispatchViewEvent(*this, vel::ViewEvent::kButtonDown,
                         vel::ViewEventFlags(keys, vel::ViewEvent::kButtonDown), point);
}

void HeadlessView::OnLeftButtonUp(const vel::MouseKeys& keys, vel::Point point) {
  vel::DispatchViewEvent(*this, vel::ViewEvent::kButtonUp,
                         vel::ViewEventFlags(keys, vel::ViewEvent::kButtonUp), point);
}

void HeadlessView::OnLeftButtonDoubleClick(const vel::MouseKeys& keys, vel::Point point) {
  vel::DispatchViewEvent(*this, vel::ViewEvent::kDoubleClick,
                         vel::ViewEventFlags(keys, vel::ViewEvent::kDoubleClick), point);
}

void HeadlessView::OnWire() {
  vel::DispatchViewEvent(*this, vel::ViewEvent::kWireCommand, 0, lastPoint_);
}

void HeadlessView::SetManager(TCSchematicManager* manager) {
  // Runs before manager_ changes, because the handover needs both the old and the new manager.
  if (canvas_ != nullptr) PassPageCanvas(manager_, manager, canvas_);
  manager_ = manager;
}

void HeadlessView::LendPageCanvas(vel::SchematicPageCanvas* canvas) {
  // The old canvas is withdrawn from the page while canvas_ still names it; null therefore simply
  // ends the loan.
  if (canvas_ != nullptr) PassPageCanvas(manager_, nullptr, canvas_);
  canvas_ = canvas;
  if (canvas_ != nullptr) PassPageCanvas(nullptr, manager_, canvas_);
}

void HeadlessView::CloseFrame() {
  // As a window being destroyed: the document hears of it first, then the
  // view goes.
  doc_->OnViewDestroyed(this, manager_);
  doc_->RemoveView(this);
  // Deletes this object, so no member may be touched afterwards.
  owner_.DestroyView(*this);
}

HeadlessSchematicTemplate::HeadlessSchematicTemplate()
    : previous_(RegisterSchematicTemplate(this)) {}

HeadlessSchematicTemplate::~HeadlessSchematicTemplate() {
  // Documents first: their destruction may still reach their views.
  for (auto& doc : documents_) {
    // Walks a copy of the list, since removing views would disturb a loop over the original.
    for (TCVelmoranthViewPort* view : std::vector(doc->GetViews())) doc->RemoveView(view);
  }
  documents_.clear();
  views_.clear();
  // Puts back the template registered before this one, so nested templates must end in reverse
  // order.
  RegisterSchematicTemplate(previous_);
}

TCVelmoranthViewPort* HeadlessSchematicTemplate::CreateDocumentFrame(TCVelmoranthDoc& doc) {
  if (framesFail_) return nullptr;
  // Growing the vector moves only the owning pointers, so the document's pointers to views stay
  // valid.
  views_.push_back(std::make_unique<HeadlessView>(*this, doc));
  doc.AddView(views_.back().get());
  return views_.back().get();
}

void HeadlessSchematicTemplate::DestroyView(HeadlessView& view) {
  std::erase_if(views_, [&](const auto& owned) { return owned.get() == &view; });
}
