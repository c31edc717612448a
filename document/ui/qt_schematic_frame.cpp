/*
 * Tells a close by the program from a close by the user, and lets only the latter ask the
 * template's handler and then close the view and, with the last view, its document.
 */
#include "document/ui/qt_schematic_frame.h"

#include <QCloseEvent>

#include "document/ui/qt_schematic_template.h"
#include "document/ui/qt_schematic_view.h"
#include "document/velmoranth_doc.h"
#include "platform/guarded.h"

QtSchematicFrame::QtSchematicFrame(QtSchematicTemplate& owner) : owner_(owner) {
  setAttribute(Qt::WA_DeleteOnClose);
}

void QtSchematicFrame::closeEvent(QCloseEvent* event) {
  QtSchematicView* view = QtSchematicTemplate::ViewOfFrame(this);
  TCVelmoranthDoc* doc = view != nullptr ? view->GetDocument() : nullptr;
  // CloseFrame sets this property after telling the document itself, so nothing is asked or torn
  // down twice.
  if (property("velClosedByProgram").toBool() || doc == nullptr) {
    event->accept();
    return;
  }
  // Read before the teardown below, which still needs the answer.
  const bool lastView = doc->GetViews().size() == 1;
  // A closing question that fails keeps the window: closing it would drop
  // edits the user was not asked about.
  const bool mayClose = vel::Guarded(false, [&] {
    return !lastView || !owner_.GetLastFrameClosingHandler() ||
           owner_.GetLastFrameClosingHandler()(*doc);
  });
  if (!mayClose) {
    event->ignore();
    return;
  }
  event->accept();
  vel::GuardedRun([&] {
    view->OnViewDestroyed();
    if (lastView) doc->OnCloseDocument();
  });
}
