/*
 * Builds each document's frame and view and takes them down again with the template. A new view is
 * in its frame, and the frame in the area, before the document hears of the view and the window is
 * shown.
 */
#include "document/ui/qt_schematic_template.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

#include "document/ui/frame_placement.h"
#include "document/ui/qt_schematic_frame.h"
#include "document/ui/qt_schematic_view.h"
#include "document/velmoranth_doc.h"

QtSchematicTemplate::QtSchematicTemplate(QMdiArea* area)
    : area_(area), previous_(RegisterSchematicTemplate(this)) {}

QtSchematicTemplate::~QtSchematicTemplate() {
  // The views leave their documents before the documents go.
  for (auto& doc : documents_) {
    // Runs over a copy, since closing a frame can take its view out of the document's own list.
    for (TCVelmoranthViewPort* view : std::vector(doc->GetViews())) view->CloseFrame();
  }
  documents_.clear();
  RegisterSchematicTemplate(previous_);
}

TCVelmoranthViewPort* QtSchematicTemplate::CreateDocumentFrame(TCVelmoranthDoc& doc) {
  if (area_ == nullptr) return nullptr;
  auto* frame = new QtSchematicFrame(*this);
  auto* view = new QtSchematicView(&doc, frame);
  frame->setWidget(view);
  view->SetFrame(frame);
  area_->addSubWindow(frame);
  vel::KeepFramePlacement(*frame);
  doc.AddView(view);
  view->SetFrameTitle(doc.GetTitle());
  frame->show();
  return view;
}

QtSchematicView* QtSchematicTemplate::ViewOfFrame(QMdiSubWindow* frame) {
  // The cast gives null for a frame without a widget or with a widget of another kind.
  return frame != nullptr ? dynamic_cast<QtSchematicView*>(frame->widget()) : nullptr;
}

vel::CommandTarget* QtSchematicTemplate::CommandTargetOfFrame(QMdiSubWindow* frame) {
  return ViewOfFrame(frame);
}
