/*
 * Shows one page of a waveform document in a window and feeds the user's input back to the
 * document. The page draws through BeginDrawing and EndDrawing into a backing image, and
 * paintEvent copies that image to the screen, so a change becomes visible only after a redraw
 * followed by a paint. Scroll bars, viewport origin and page bookkeeping have to agree before the
 * page draws, which is why scrolling and resizing run OnScrolled ahead of Repaint. Document and
 * page may each be missing: the view outlives its link to the document until Qt deletes it.
 */
#include "waveforms/ui/qt_waveform_view.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "document/ui/frame_placement.h"
#include "document/ui/view_cursor_pictures.h"
#include "platform/guarded.h"
#include "schematic/schematic_object.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/waveform_graphics_manager.h"
#include "waveforms/document/waveform_view_commands.h"
#include "waveforms/document/waveform_view_cursor.h"
#include "waveforms/document/waveform_view_focus.h"

namespace {

namespace cmd = vel::waveform_command;
using Event = TCOutputWaveformDoc::MouseEvent;

// Built from the buttons held down, not the one that caused the event, so moves carry them too: a
// left drag with Ctrl gives 0x1 + 0x8 = 0x9.
uint32_t FlagsOf(const QMouseEvent& event) {
  // The key flags the page handlers read: 1 left, 2 right, 4 Shift, 8 Ctrl,
  // 0x10 middle.
  uint32_t flags = 0;
  if (event.buttons().testFlag(Qt::LeftButton)) flags |= 0x1;
  if (event.buttons().testFlag(Qt::RightButton)) flags |= 0x2;
  if (event.modifiers().testFlag(Qt::ShiftModifier)) flags |= 0x4;
  if (event.modifiers().testFlag(Qt::ControlModifier)) flags |= 0x8;
  if (event.buttons().testFlag(Qt::MiddleButton)) flags |= 0x10;
  return flags;
}

vel::Point PointOf(const QMouseEvent& event) {
  const QPoint at = event.position().toPoint();
  return {at.x(), at.y()};
}

// The keys of a waveform window and their commands.
int32_t CommandForKey(const QKeyEvent& event) {
  const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
  switch (event.key()) {
    case Qt::Key_Escape: return cmd::kEscapeKey;
    case Qt::Key_Delete: return cmd::kDelete;
    case Qt::Key_Up: return cmd::kScrollUp;
    case Qt::Key_Down: return cmd::kScrollDown;
    case Qt::Key_Left: return cmd::kScrollLeft;
    case Qt::Key_Right: return cmd::kScrollRight;
    case Qt::Key_PageUp: return cmd::kScrollPageUp;
    case Qt::Key_PageDown: return cmd::kScrollPageDown;
    case Qt::Key_I: return ctrl ? 0 : cmd::kZoomIn;
    case Qt::Key_O: return ctrl ? 0 : cmd::kZoomOut;
    case Qt::Key_A: return ctrl ? cmd::kSelectAll : cmd::kAutoScale;
    case Qt::Key_X: return ctrl ? cmd::kCut : 0;
    case Qt::Key_C: return ctrl ? cmd::kCopy : cmd::kCopyWithPaste;
    case Qt::Key_V: return ctrl ? cmd::kPaste : 0;
    case Qt::Key_Q: return ctrl ? 0 : cmd::kEditSelectedKey;
    default: return 0;
  }
}

}  // namespace

QtWaveformView::QtWaveformView(TCOutputWaveformDoc* doc, QWidget* parent)
    : QAbstractScrollArea(parent), doc_(doc), scrollBars_(*this) {
  setFocusPolicy(Qt::StrongFocus);
  // Moves must arrive with no button held, or the hover mark and the cursor shape would never
  // follow the mouse.
  viewport()->setMouseTracking(true);
  // Qt no longer clears the background before a paint, so paintEvent has to cover the whole
  // viewport itself.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The bars run over the page's whole extent until the page sizes them.
  SetScrollSizes({TCWaveformGraphicsManager::kPageExtent, TCWaveformGraphicsManager::kPageExtent});
  viewData_.ApplyViewDefaults();
  auto page = std::make_unique<TCWaveformGraphicsManager>();
  page->SetPageExtent(TCWaveformGraphicsManager::kPageExtent, TCWaveformGraphicsManager::kPageExtent);
  // The page gets its runs before SetPage connects it to this view as its canvas.
  if (doc_ != nullptr) page->SetRunData(doc_->GetRuns());
  SetPage(std::move(page));
}

QtWaveformView::~QtWaveformView() {
  // The document lets go first, then the page. Resetting the page by hand matters: members die in
  // reverse order of declaration, so left to itself it would outlive the backing image and the
  // scroll bars it draws through.
  DetachFromDocument();
  if (page_ != nullptr) {
    page_->SetPageCanvas(nullptr);
    page_->SetView(nullptr);
  }
  page_.reset();
}

void QtWaveformView::DetachFromDocument() {
  // A second call does nothing, which CloseFrame relies on: it detaches at once, and the
  // destructor detaches again later.
  if (doc_ == nullptr) return;
  doc_->RemoveView(this);
  doc_ = nullptr;
}

void QtWaveformView::SetPage(std::unique_ptr<TCWaveformGraphicsManager> page) {
  // The outgoing page loses its canvas before it is destroyed. A null `page` is allowed and leaves
  // the view without one.
  if (page_ != nullptr) page_->SetPageCanvas(nullptr);
  page_ = std::move(page);
  if (page_ != nullptr) {
    page_->SetView(this);
    page_->SetPageCanvas(this);
  }
}

void QtWaveformView::SetPlotType(int32_t plotType) {
  plotType_ = plotType;
  UpdateFrameTitle();
}

void QtWaveformView::UpdateFrameTitle() {
  if (frame_ == nullptr || doc_ == nullptr) return;
  const QString title = QString::fromStdString(doc_->FrameTitleOf(*this));
  // Repaint comes through here each time, so an unchanged title is not set again.
  if (frame_->windowTitle() != title) frame_->setWindowTitle(title);
}

// ---- scrolling ---------------------------------------------------------------------

vel::Point QtWaveformView::GetScrollPosition() const { return scrollBars_.Position(); }

vel::Size QtWaveformView::GetClientSize() const { return {viewport()->width(), viewport()->height()}; }

void QtWaveformView::SetScrollSizes(vel::Size total) {
  // A range that moves a bar is the program's scroll, not the user's.
  programScroll_ = true;
  scrollBars_.SetSizes(total, {kPageStep, kPageStep}, {kLineStep, kLineStep});
  programScroll_ = false;
}

void QtWaveformView::UpdateScrollRanges() {
  programScroll_ = true;
  scrollBars_.UpdateRanges();
  programScroll_ = false;
}

void QtWaveformView::SetScrollPosition(vel::Point position) {
  // Each setValue can call scrollContentsBy at once. With the flag up those calls return early,
  // and OnScrolled runs a single time after both bars have moved; otherwise the page would briefly
  // see the new row with the old column. Nothing is redrawn here.
  programScroll_ = true;
  verticalScrollBar()->setValue(position.y);
  horizontalScrollBar()->setValue(position.x);
  programScroll_ = false;
  OnScrolled();
}

void QtWaveformView::OnScrolled() {
  if (page_ == nullptr) return;
  vel::GuardedRun([&] {
    // The hover mark goes while the page still has its old origin; the new origin and position
    // follow.
    page_->ClearHoverMark();
    page_->SetViewportOrigin(GetViewportOrigin());
    page_->SetScrollPosition(GetScrollPosition());
  });
}

void QtWaveformView::scrollContentsBy(int, int) {
  // Only a scroll by the user gets past this point; program scrolls do their own bookkeeping.
  if (programScroll_) return;
  OnScrolled();
  Repaint();
}

// ---- the backing image ----------------------------------------------------------------

void QtWaveformView::Repaint() {
  UpdateFrameTitle();
  if (page_ != nullptr && doc_ != nullptr && !backing_.IsNull()) {
    vel::GuardedRun([&] {
      // On a first draw the view moves to the position the page holds before the page draws, so
      // the drawing already uses the final origin.
      if (doc_->TakeFirstDraw()) ScrollTo(page_->GetScrollPosition());
      page_->Redraw();
    });
  }
  // Asked for even when nothing was redrawn, so the window still shows the current image.
  viewport()->update();
}

vel::DrawContext* QtWaveformView::BeginDrawing() { return backing_.Begin(scrollBars_); }

void QtWaveformView::EndDrawing(vel::DrawContext* context) {
  // The backing image tells through End whether the window needs a paint.
  if (backing_.End(context)) viewport()->update();
}

vel::Rect QtWaveformView::GetClipBox() const { return backing_.ClipBox(scrollBars_); }

vel::Point QtWaveformView::GetViewportOrigin() const { return scrollBars_.ViewportOrigin(); }

vel::Bitmap* QtWaveformView::GetBackingBitmap() { return backing_.BackingBitmap(); }

void QtWaveformView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  // The graph is fitted to the window when it is first shown, not when
  // the window is made: on its way into the area (behind tabs, or placed
  // as a layout stored it) a frame passes through sizes of its own before
  // it settles, and a fit at one of those would draw the graph far too
  // small or past the window's edges.
  if (doc_ != nullptr && page_ != nullptr && !backing_.IsNull() && GraphFitPending() &&
      !backing_.IsDrawing()) {
    vel::GuardedRun([&] {
      doc_->FitGraphOnFirstDraw(this);
      // The size is remembered only if the fit really happened; while it is still pending, the
      // next paint tries again.
      if (!GraphFitPending()) fitHeldAt_ = viewport()->size();
    });
  } else if (doc_ != nullptr && page_ != nullptr && !backing_.IsNull() && !backing_.IsDrawing() &&
             fitHeldAt_ == viewport()->size()) {
    vel::GuardedRun([&] {
      if (!doc_->GraphOverflowsWindow(this)) return;
      doc_->FitGraphToWindow(this);
      // What no fit brings inside (a window too small for the labels
      // alone) is left as it is, not shrunk again at every painting.
      if (doc_->GraphOverflowsWindow(this)) fitHeldAt_.reset();
    });
  }
  // Comes after any fit above, so that a graph redrawn by it is shown in this same paint.
  backing_.Paint(painter, viewport()->rect());
}

void QtWaveformView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // The ranges depend on the client size, so they are brought up to date before the scroll
  // position is passed to the page.
  UpdateScrollRanges();
  const QSize size = viewport()->size();
  if (size != lastClientSize_) {
    lastClientSize_ = size;
    // Only noted here; the fit for a locked graph size waits for the next mouse move over the
    // view.
    sizeChanged_ = true;
  }
  // When the backing image reports no change there is nothing to redraw. Otherwise the page learns
  // its origin before it draws into the resized image.
  if (!backing_.Resize(size)) return;
  OnScrolled();
  Repaint();
}

// ---- input ------------------------------------------------------------------------------

void QtWaveformView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || doc_ == nullptr || page_ == nullptr) {
    QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  setFocus(Qt::MouseFocusReason);
  // The user may size or move the graph from here on.
  fitHeldAt_.reset();
  vel::GuardedRun([&] {
    // The zoom centre is stored before the press is routed, so it is already in place for whatever
    // the press sets off.
    doc_->StoreZoomCentre(this, PointOf(*event));
    doc_->RouteMouse(this, Event::kDown, FlagsOf(*event), PointOf(*event));
  });
  event->accept();
}

void QtWaveformView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || doc_ == nullptr || page_ == nullptr) {
    QAbstractScrollArea::mouseReleaseEvent(event);
    return;
  }
  // Qt has already taken the released button out of the held ones: a left release with Shift down
  // sends 0x4, not 0x5.
  vel::GuardedRun([&] { doc_->RouteMouse(this, Event::kUp, FlagsOf(*event), PointOf(*event)); });
  event->accept();
}

void QtWaveformView::mouseMoveEvent(QMouseEvent* event) {
  if (doc_ == nullptr) return;
  vel::GuardedRun([&] {
    if (sizeChanged_ && GetVelmoranthGlobalData().ProgramOptions.General.LockGraphSize != 0) {
      doc_->FitGraphToWindow(this);
    }
    // Cleared even when the option is off, so switching it on later does not refit the graph for a
    // resize long past.
    sizeChanged_ = false;
    const vel::Point at = PointOf(*event);
    // A move event at the same point as the last is dropped, which spares the page another hover
    // test.
    if (page_ == nullptr || at == viewData_.m_lastPoint) return;
    viewData_.m_lastPoint = at;
    doc_->RouteMouse(this, Event::kMove, FlagsOf(*event), at);
    // The page is checked again because routing the move may have replaced or removed it.
    if (page_ != nullptr) {
      const TCSchematicObject* hovered = page_->GetHoveredObject();
      viewport()->setCursor(CursorForViewShape(vel::WaveformCursorFor(
          page_->GetHoverHitPart(), mode_, hovered != nullptr ? hovered->objectKind : -1)));
    }
  });
  event->accept();
}

void QtWaveformView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || doc_ == nullptr || page_ == nullptr) {
    QAbstractScrollArea::mouseDoubleClickEvent(event);
    return;
  }
  doc_->OnDoubleClick(this, PointOf(*event), FlagsOf(*event));
  event->accept();
}

void QtWaveformView::keyPressEvent(QKeyEvent* event) {
  const int32_t command = CommandForKey(*event);
  // A key without a command, or whose command was refused, falls through to Qt's own handling.
  if (command == 0 || !OnCommand(command)) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  event->accept();
}

void QtWaveformView::focusInEvent(QFocusEvent* event) {
  // The document side is told which plot type now has the focus; a detached view has nobody to
  // tell.
  if (doc_ != nullptr) OnWaveformViewFocus(*doc_, plotType_);
  QAbstractScrollArea::focusInEvent(event);
}

namespace {

// One handler serves all waveform views. As a static inside the function it is built on first use,
// so it can be set before any view exists.
QtWaveformView::ContextMenuHandler& WaveformContextMenuSlot() {
  static QtWaveformView::ContextMenuHandler handler;
  return handler;
}

}  // namespace

void QtWaveformView::SetContextMenuHandler(ContextMenuHandler handler) {
  WaveformContextMenuSlot() = std::move(handler);
}

void QtWaveformView::contextMenuEvent(QContextMenuEvent* event) {
  const ContextMenuHandler& handler = WaveformContextMenuSlot();
  if (!handler) {
    QAbstractScrollArea::contextMenuEvent(event);
    return;
  }
  const bool fromKeyboard = event->reason() != QContextMenuEvent::Mouse;
  // A menu not opened by the mouse has no useful pointer position, so it appears 5 pixels inside
  // the viewport's top-left corner.
  handler(fromKeyboard ? viewport()->mapToGlobal(QPoint(5, 5)) : event->globalPos());
  event->accept();
}

// ---- commands ------------------------------------------------------------------------------

bool QtWaveformView::OnCommand(int32_t id) {
  // A zoom shows the graph larger or smaller than the window on purpose.
  if (id == cmd::kZoomIn || id == cmd::kZoomOut || id == cmd::kZoomArea || id == cmd::kZoomCenter) {
    fitHeldAt_.reset();
  }
  // Keys arrive here as well through keyPressEvent, so a zoom by key ends the held fit just as one
  // from a menu does.
  return vel::RunWaveformCommand(*this, id);
}

bool QtWaveformView::OnUpdateCommand(int32_t id, vel::CommandState& state) {
  return vel::UpdateWaveformCommand(*this, id, state);
}

// ---- the frame ------------------------------------------------------------------------

vel::WindowPlacement QtWaveformView::GetFramePlacement() const {
  // Without a frame the answer is the placement last stored by SetReadPlacement, or the default if
  // there was none.
  return frame_ != nullptr ? vel::FramePlacement(*frame_) : readPlacement_;
}

void QtWaveformView::SetFramePlacement(const vel::WindowPlacement& placement) {
  if (frame_ != nullptr) vel::ApplyFramePlacement(*frame_, placement);
}

void QtWaveformView::ShowView() {
  show();
  if (frame_ != nullptr) frame_->show();
  Repaint();
}

void QtWaveformView::ActivateFrame() {
  if (frame_ == nullptr) return;
  // Restored before it is activated, since a minimised frame would otherwise become active and
  // stay an icon.
  if (frame_->isMinimized()) frame_->showNormal();
  frame_->show();
  if (QMdiArea* area = frame_->mdiArea()) area->setActiveSubWindow(frame_);
  frame_->raise();
}

void QtWaveformView::CloseFrame() {
  // The document hears of it now; the widgets go once control is back in
  // the event loop, as this may run inside one of their handlers.
  DetachFromDocument();
  if (frame_ != nullptr) {
    // Tells QtWaveformFrame::closeEvent that the document needs no notice, should a close event
    // still arrive. The view is the frame's child and is deleted with it.
    frame_->setProperty("velClosedByProgram", true);
    frame_->hide();
    frame_->deleteLater();
  } else {
    hide();
    deleteLater();
  }
}
