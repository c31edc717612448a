/*
 * Makes and takes down the windows in which waveform documents are shown. A document asks for a
 * frame; the frame, its view and the document are linked together here, and each later close has
 * to undo those links. A close begun by the user reaches closeEvent, which decides whether the
 * document goes too; one begun by the program is marked with a property so that closeEvent leaves
 * the document alone.
 */
#include "waveforms/ui/qt_waveform_template.h"

#include <QCloseEvent>
#include <QMdiArea>

#include "document/ui/frame_placement.h"
#include "platform/guarded.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/ui/qt_waveform_view.h"

QtWaveformTemplate::QtWaveformTemplate(QMdiArea* area)
    : area_(area), previous_(RegisterWaveformTemplate(this)) {}

QtWaveformTemplate::~QtWaveformTemplate() {
  // Layouts still open when the program ends are saved as on any close.
  for (TCOutputWaveformDoc* doc : Documents()) vel::GuardedRun([&] { doc->OnCloseDocument(); });
  for (TCOutputWaveformDoc* doc : Documents()) {
    // The list is copied because CloseFrame detaches the view from the document while the loop is
    // still running.
    for (TCOutputWaveformViewPort* view : std::vector(doc->GetViews())) view->CloseFrame();
  }
  ReleaseAllDocuments();
  RegisterWaveformTemplate(previous_);
}

TCOutputWaveformViewPort* QtWaveformTemplate::CreateDocumentFrame(TCOutputWaveformDoc& doc) {
  if (area_ == nullptr) return nullptr;
  auto* frame = new QtWaveformFrame();
  auto* view = new QtWaveformView(&doc, frame);
  frame->setWidget(view);
  view->SetFrame(frame);
  area_->addSubWindow(frame);
  vel::KeepFramePlacement(*frame);
  doc.AddView(view);
  const std::string& path = doc.GetPathName();
  frame->setWindowTitle(QString::fromStdString(path.empty() ? std::string("Graph") : path));
  frame->show();
  return view;
}

QtWaveformView* QtWaveformTemplate::ViewOfFrame(QMdiSubWindow* frame) {
  return frame != nullptr ? dynamic_cast<QtWaveformView*>(frame->widget()) : nullptr;
}

vel::CommandTarget* QtWaveformTemplate::CommandTargetOfFrame(QMdiSubWindow* frame) {
  return ViewOfFrame(frame);
}

QtWaveformFrame::QtWaveformFrame() { setAttribute(Qt::WA_DeleteOnClose); }

void QtWaveformFrame::closeEvent(QCloseEvent* event) {
  QtWaveformView* view = QtWaveformTemplate::ViewOfFrame(this);
  TCOutputWaveformDoc* doc = view != nullptr ? view->GetDocument() : nullptr;
  event->accept();
  // Without the mark, a frame closed by its document would start closing that document a second
  // time.
  if (property("velClosedByProgram").toBool() || doc == nullptr) return;
  vel::GuardedRun([&] {
    if (doc->CountViews() == 1) {
      // The document closes every frame, this one among them.
      setProperty("velClosedByProgram", true);
      doc->OnCloseDocument();
    } else {
      // Other views remain, so the document stays open and only drops this one before Qt deletes
      // the frame.
      view->DetachFromDocument();
    }
  });
}
