/*
 * Turns Qt's events into calls on the view's rules and keeps the page in a backing image that
 * paint events copy to the screen. A scroll by the user or a new image size first reports the
 * scroll, then has the document redraw the page, then asks for a repaint. Scroll bars also move
 * when the program sets them, and programScroll_ marks those moves so that they cause no redraw of
 * their own. The frame may be missing or already deleted, so the calls that use it check it first.
 */
#include "document/ui/qt_schematic_view.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>

#include "document/ui/frame_placement.h"
#include "document/ui/view_cursor_pictures.h"
#include "document/ui/view_keys.h"
#include "document/velmoranth_doc.h"
#include "schematic/schematic_manager.h"

namespace {

// Qt's buttons() holds the state after the event: when the left button is released, keys.left is
// already false.
vel::MouseKeys KeysOf(const QMouseEvent& event) {
  vel::MouseKeys keys;
  const Qt::MouseButtons buttons = event.buttons();
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  keys.left = buttons.testFlag(Qt::LeftButton);
  keys.right = buttons.testFlag(Qt::RightButton);
  keys.middle = buttons.testFlag(Qt::MiddleButton);
  keys.side1 = buttons.testFlag(Qt::BackButton);
  keys.side2 = buttons.testFlag(Qt::ForwardButton);
  keys.shift = modifiers.testFlag(Qt::ShiftModifier);
  keys.ctrl = modifiers.testFlag(Qt::ControlModifier);
  keys.alt = modifiers.testFlag(Qt::AltModifier);
  return keys;
}

// The point is in viewport pixels, rounded to the nearest whole one: 10.6 becomes 11.
vel::Point PointOf(const QMouseEvent& event) {
  const QPoint at = event.position().toPoint();
  return {at.x(), at.y()};
}

}  // namespace

QtSchematicView::QtSchematicView(TCVelmoranthDoc* doc, QWidget* parent)
    : QAbstractScrollArea(parent), TCVelmoranthView(doc), scrollBars_(*this) {
  setFocusPolicy(Qt::StrongFocus);
  // Named, so that whoever drives the program from outside finds the page.
  setObjectName("SchematicView");
  // Without tracking, Qt sends moves only while a button is held, and the pointer shape could not
  // follow a plain hover.
  viewport()->setMouseTracking(true);
  // Qt no longer clears the background before a paint, so paintEvent has to cover the whole
  // viewport.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The unzoomed scroll sizes of a new view.
  SetZoomedScrollSizes(1.0f);
}

QtSchematicView::~QtSchematicView() {
  // A view whose frame Qt deleted without closing it (its area went first).
  if (GetDocument() != nullptr) OnViewDestroyed();
}

// ---- scrolling ---------------------------------------------------------------------

vel::Point QtSchematicView::GetScrollPosition() const { return scrollBars_.Position(); }

vel::Size QtSchematicView::GetClientSize() const {
  return {viewport()->width(), viewport()->height()};
}

void QtSchematicView::ApplyScrollSizes(vel::Size extent, vel::Size page, vel::Size line) {
  // A range that moves a bar is the program's scroll, not the user's.
  programScroll_ = true;
  scrollBars_.SetSizes(extent, page, line);
  programScroll_ = false;
}

void QtSchematicView::UpdateScrollRanges() {
  programScroll_ = true;
  scrollBars_.UpdateRanges();
  programScroll_ = false;
}

void QtSchematicView::SetScrollBarPositions(vel::Point position) {
  // The caller redraws once both bars have moved.
  programScroll_ = true;
  // setValue calls scrollContentsBy before it returns, so the flag has to stay set across both
  // bars. Qt also clamps the value to the bar's range, so the ranges must be in place before a
  // position is set.
  verticalScrollBar()->setValue(position.y);
  horizontalScrollBar()->setValue(position.x);
  programScroll_ = false;
}

// The deltas are not needed: the page is drawn again at the bars' new position instead of shifting
// pixels.
void QtSchematicView::scrollContentsBy(int, int) {
  if (programScroll_) return;
  // The user moved a bar (drag, click, wheel): the page follows.
  OnScrolled();
  RedrawPage();
}

void QtSchematicView::RedrawPage() {
  TCVelmoranthDoc* doc = GetDocument();
  if (doc == nullptr || backing_.IsNull()) return;
  Guard([&] {
    // A view with no manager of its own still gets a redraw if the document finds one for it; with
    // neither, only the repaint below is asked for.
    if (GetManager() != nullptr || doc->FindManagerOfView(this) != nullptr) {
      doc->RedrawPage(this, GetManager());
    }
  });
  viewport()->update();
}

// ---- the backing image -----------------------------------------------------------------

vel::DrawContext* QtSchematicView::BeginDrawing() { return backing_.Begin(scrollBars_); }

void QtSchematicView::EndDrawing(vel::DrawContext* context) {
  // update() only queues a paint event, so several drawings in a row can reach the screen in one
  // copy.
  if (backing_.End(context)) viewport()->update();
}

vel::Rect QtSchematicView::GetClipBox() const { return backing_.ClipBox(scrollBars_); }

vel::Bitmap* QtSchematicView::GetBackingBitmap() { return backing_.BackingBitmap(); }

vel::Point QtSchematicView::GetViewportOrigin() const { return scrollBars_.ViewportOrigin(); }

void QtSchematicView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  backing_.Paint(painter, viewport()->rect());
}

void QtSchematicView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // The ranges depend on the viewport's size, so they are renewed even when the image needs no
  // change.
  UpdateScrollRanges();
  const QSize size = viewport()->size();
  if (!backing_.Resize(size)) return;
  // A new range may have moved a bar while programScroll_ kept scrollContentsBy quiet, so the
  // scroll is reported here before the page is drawn.
  OnScrolled();
  RedrawPage();
}

// ---- input ------------------------------------------------------------------------------

void QtSchematicView::mousePressEvent(QMouseEvent* event) {
  // Buttons other than the left go to the base class, which ignores them so that Qt can offer the
  // event to the parent.
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  setFocus(Qt::MouseFocusReason);
  OnLeftButtonDown(KeysOf(*event), PointOf(*event));
  event->accept();
}

void QtSchematicView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mouseReleaseEvent(event);
    return;
  }
  OnLeftButtonUp(KeysOf(*event), PointOf(*event));
  event->accept();
}

void QtSchematicView::mouseMoveEvent(QMouseEvent* event) {
  OnMouseMove(KeysOf(*event), PointOf(*event));
  // The shape is chosen after the move has been handled, so it can reflect what the move changed.
  OnSetCursor(event->modifiers().testFlag(Qt::AltModifier),
              event->modifiers().testFlag(Qt::ShiftModifier));
  event->accept();
}

// Qt sends the second press of a double click here instead of to mousePressEvent, so the sequence
// is down, up, double click, up.
void QtSchematicView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mouseDoubleClickEvent(event);
    return;
  }
  OnLeftButtonDoubleClick(KeysOf(*event), PointOf(*event));
  event->accept();
}

namespace {

// One handler serves all views; it is created empty on first use.
QtSchematicView::ContextMenuHandler& ContextMenuHandlerSlot() {
  static QtSchematicView::ContextMenuHandler handler;
  return handler;
}

}  // namespace

void QtSchematicView::SetContextMenuHandler(ContextMenuHandler handler) {
  ContextMenuHandlerSlot() = std::move(handler);
}

QPoint QtSchematicView::ContextMenuPoint(bool fromKeyboard, QPoint pointer) const {
  return fromKeyboard ? viewport()->mapToGlobal(QPoint(5, 5)) : pointer;
}

void QtSchematicView::contextMenuEvent(QContextMenuEvent* event) {
  const ContextMenuHandler& handler = ContextMenuHandlerSlot();
  if (!handler) {
    QAbstractScrollArea::contextMenuEvent(event);
    return;
  }
  // Any reason but the mouse, such as the menu key, opens the menu at the view's corner.
  handler(ContextMenuPoint(event->reason() != QContextMenuEvent::Mouse, event->globalPos()));
  event->accept();
}

void QtSchematicView::keyPressEvent(QKeyEvent* event) {
  const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
  if (event->key() == Qt::Key_F10 && shift) {
    // With no handler set, Shift+F10 goes on to the key table like any other key.
    if (const ContextMenuHandler& handler = ContextMenuHandlerSlot()) {
      handler(ContextMenuPoint(true, {}));
      event->accept();
      return;
    }
  }
  // A key of the window's table whose command the view does not take
  // (a file command) goes on as an ordinary key.
  const int32_t command = ViewCommandForKey(event->keyCombination());
  // OnCommand both runs the command and tells whether the view took it; 0 means no binding and
  // never reaches it.
  if (command == 0 || !OnCommand(command)) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  event->accept();
}

void QtSchematicView::focusInEvent(QFocusEvent* event) {
  OnFocusChanged();
  QAbstractScrollArea::focusInEvent(event);
}

void QtSchematicView::focusOutEvent(QFocusEvent* event) {
  OnFocusChanged();
  QAbstractScrollArea::focusOutEvent(event);
}

void QtSchematicView::ApplyCursor(vel::ViewCursor cursor) {
  viewport()->setCursor(CursorForViewShape(cursor));
}

void QtSchematicView::ShowTip(vel::Point point, std::string_view text) {
  // The size is passed because a string_view need not end in a zero. Qt hides the tip when the
  // text is empty.
  QToolTip::showText(viewport()->mapToGlobal(QPoint(point.x, point.y)),
                     QString::fromUtf8(text.data(), qsizetype(text.size())), viewport());
}

void QtSchematicView::HideTip() { QToolTip::hideText(); }

// ---- the frame ------------------------------------------------------------------------

vel::WindowPlacement QtSchematicView::GetFramePlacement() const {
  // frame_ is a QPointer and turns null once Qt deletes the frame; callers then get a default
  // placement.
  return frame_ != nullptr ? vel::FramePlacement(*frame_) : vel::WindowPlacement();
}

void QtSchematicView::SetFramePlacement(const vel::WindowPlacement& placement) {
  if (frame_ != nullptr) vel::ApplyFramePlacement(*frame_, placement);
}

std::string QtSchematicView::GetFrameTitle() const {
  return frame_ != nullptr ? frame_->windowTitle().toStdString() : std::string();
}

void QtSchematicView::SetFrameTitle(const std::string& title) {
  if (frame_ != nullptr) frame_->setWindowTitle(QString::fromStdString(title));
}

void QtSchematicView::ShowView() {
  show();
  if (frame_ != nullptr) frame_->show();
  viewport()->update();
}

void QtSchematicView::ActivateFrame() {
  if (frame_ == nullptr) return;
  // show() alone would leave a minimised frame minimised. A maximised frame skips this step and
  // keeps its state.
  if (frame_->isMinimized()) frame_->showNormal();
  frame_->show();
  if (QMdiArea* area = frame_->mdiArea()) area->setActiveSubWindow(frame_);
  frame_->raise();
}

void QtSchematicView::CloseFrame() {
  // The document hears of it now; the widgets go once control is back in
  // the event loop, as this may run inside one of their handlers.
  OnViewDestroyed();
  if (frame_ != nullptr) {
    // Set before the frame is hidden and queued for deletion, so that a close event arriving in
    // between is accepted without a question.
    frame_->setProperty("velClosedByProgram", true);
    frame_->hide();
    // The view is a child of the frame and is deleted with it; only a view without a frame has to
    // delete itself.
    frame_->deleteLater();
  } else {
    hide();
    deleteLater();
  }
}
