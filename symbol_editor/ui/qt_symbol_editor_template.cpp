/*
 * Gives symbol documents their MDI windows and decides what closing one does. CreateDocumentFrame
 * puts a view in a new subwindow and adds it to the document. On a close, closeEvent detaches only
 * that view if the document has others; otherwise the document is asked whether it may close.
 */
#include "symbol_editor/ui/qt_symbol_editor_template.h"

#include <QCloseEvent>
#include <QMdiArea>

#include "document/ui/frame_placement.h"
#include "platform/guarded.h"
#include "symbol_editor/symbol_editor_doc.h"
#include "symbol_editor/ui/qt_symbol_editor_view.h"

QtSymbolEditorTemplate::QtSymbolEditorTemplate(QMdiArea* area)
    : area_(area), previous_(RegisterSymbolEditorTemplate(this)) {}

QtSymbolEditorTemplate::~QtSymbolEditorTemplate() {
  for (TCSymbolEditorDoc* doc : Documents()) {
    // Loops over a copy of the view list, so closing a frame may remove its view from the document
    // without upsetting the loop.
    for (TCSymbolEditorViewPort* view : std::vector(doc->GetViews())) view->CloseFrame();
  }
  ReleaseAllDocuments();
  RegisterSymbolEditorTemplate(previous_);
}

TCSymbolEditorViewPort* QtSymbolEditorTemplate::CreateDocumentFrame(TCSymbolEditorDoc& doc) {
  if (area_ == nullptr) return nullptr;
  auto* frame = new QtSymbolEditorFrame();
  auto* view = new QtSymbolEditorView(doc, frame);
  frame->setWidget(view);
  view->SetFrame(frame);
  area_->addSubWindow(frame);
  vel::KeepFramePlacement(*frame);
  doc.AddView(view);
  frame->resize(600, 400);
  return view;
}

QtSymbolEditorView* QtSymbolEditorTemplate::ViewOfFrame(QMdiSubWindow* frame) {
  return frame != nullptr ? dynamic_cast<QtSymbolEditorView*>(frame->widget()) : nullptr;
}

vel::CommandTarget* QtSymbolEditorTemplate::CommandTargetOfFrame(QMdiSubWindow* frame) {
  return ViewOfFrame(frame);
}

QtSymbolEditorFrame::QtSymbolEditorFrame() { setAttribute(Qt::WA_DeleteOnClose); }

void QtSymbolEditorFrame::closeEvent(QCloseEvent* event) {
  QtSymbolEditorView* view = QtSymbolEditorTemplate::ViewOfFrame(this);
  TCSymbolEditorDoc* doc = view != nullptr ? view->GetDocument() : nullptr;
  // A frame closed by the document itself is accepted at once, so CanClose is not asked again from
  // inside OnCloseDocument.
  if (property("velClosedByProgram").toBool() || doc == nullptr || !view->HasWindow()) {
    event->accept();
    return;
  }
  const bool close = vel::Guarded(true, [&] {
    if (doc->GetViews().size() > 1) {
      view->DetachFromDocument();
      return true;
    }
    if (!doc->CanClose()) return false;
    // The document closes every frame, this one among them.
    setProperty("velClosedByProgram", true);
    doc->OnCloseDocument();
    return true;
  });
  if (close) {
    event->accept();
  } else {
    event->ignore();
  }
}
