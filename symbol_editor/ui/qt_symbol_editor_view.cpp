/*
 * Turns Qt events on a symbol page into calls on the editor core and shows the result through a
 * backing image. Mouse events become flags and a point for the shared dispatcher, while keys and
 * menu choices become command ids for OnCommand. Repaint has the document draw into the backing
 * image, and paintEvent later copies that image to the screen. The widget can outlive its link to
 * the document, so the mouse handlers and Repaint test attached_ and the document first.
 * programScroll_ tells scroll bar moves made by this code from the user's own.
 */
#include "symbol_editor/ui/qt_symbol_editor_view.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "document/active_schematic.h"
#include "document/ui/frame_placement.h"
#include "document/ui/view_cursor_pictures.h"
#include "platform/guarded.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "symbol_editor/symbol_editor_commands.h"
#include "symbol_editor/symbol_editor_doc.h"
#include "symbol_editor/symbol_editor_input.h"

namespace {

namespace cmd = vel::symbol_command;

// The keys of the editor's accelerator table.
int32_t CommandForKey(const QKeyEvent& event) {
  // Ctrl picks between two meanings of a letter: C alone gives kCopyWithPaste, Ctrl+C gives kCopy.
  // A result of 0 means no command, and keyPressEvent then passes the key to the base class.
  const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
  switch (event.key()) {
    case Qt::Key_Up: return TCSymbolEditorViewPort::kScrollUp;
    case Qt::Key_Down: return TCSymbolEditorViewPort::kScrollDown;
    case Qt::Key_Left: return TCSymbolEditorViewPort::kScrollLeft;
    case Qt::Key_Right: return TCSymbolEditorViewPort::kScrollRight;
    case Qt::Key_PageUp: return TCSymbolEditorViewPort::kScrollPageUp;
    case Qt::Key_PageDown: return TCSymbolEditorViewPort::kScrollPageDown;
    case Qt::Key_I: return ctrl ? 0 : cmd::kZoomIn;
    case Qt::Key_O: return ctrl ? cmd::kOpenSymbolFile : cmd::kZoomOut;
    case Qt::Key_S: return ctrl ? cmd::kSaveSymbol : 0;
    case Qt::Key_Escape: return cmd::kEscape;
    case Qt::Key_W: return ctrl ? 0 : cmd::kWireKey;
    case Qt::Key_Q: return ctrl ? 0 : cmd::kEditAtCursor;
    case Qt::Key_C: return ctrl ? cmd::kCopy : cmd::kCopyWithPaste;
    case Qt::Key_X: return ctrl ? cmd::kCut : 0;
    case Qt::Key_V: return ctrl ? cmd::kPasteEdit : 0;
    case Qt::Key_A: return ctrl ? cmd::kSelectAll : 0;
    case Qt::Key_Z: return ctrl ? cmd::kUndelete : 0;
    case Qt::Key_Delete: return cmd::kDelete;
    default: return 0;
  }
}

// buttons() holds the buttons still down, not the one that caused the event. When the left button
// is released alone, keys.left is therefore false, and the dispatcher knows the release from its
// event kind.
uint32_t FlagsOf(const QMouseEvent& event) {
  vel::MouseKeys keys;
  keys.left = event.buttons().testFlag(Qt::LeftButton);
  keys.right = event.buttons().testFlag(Qt::RightButton);
  keys.middle = event.buttons().testFlag(Qt::MiddleButton);
  keys.shift = event.modifiers().testFlag(Qt::ShiftModifier);
  keys.ctrl = event.modifiers().testFlag(Qt::ControlModifier);
  // A symbol page never probes: Alt adds nothing.
  return vel::ComposeMouseFlags(keys, vel::MouseAction::kMove, false);
}

// The point is in viewport pixels, rounded to the nearest whole one (10.6 becomes 11), with no
// scroll offset added.
vel::Point PointOf(const QMouseEvent& event) {
  const QPoint at = event.position().toPoint();
  return {at.x(), at.y()};
}

}  // namespace

QtSymbolEditorView::QtSymbolEditorView(TCSymbolEditorDoc& doc, QWidget* parent)
    : QAbstractScrollArea(parent), TCSymbolEditorViewPort(doc), scrollBars_(*this) {
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, Qt reports moves only while a button is held, and the hover cursor would not
  // follow the pointer.
  viewport()->setMouseTracking(true);
  // Named, so that a driving script finds the page on the screen.
  viewport()->setObjectName(QStringLiteral("SymbolEditorPage"));
  // Qt no longer clears the viewport before a paint, so paintEvent has to cover all of it.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // Bars that came and went with the range would change the viewport size, and so set off another
  // resizeEvent.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // These come last, in the constructor body, where the members exist and virtual calls already
  // reach this class's overrides.
  AttachPageCanvas();
  OnInitialUpdate();
}

// After CloseFrame the first call does nothing, because attached_ is already false; a view deleted
// in another way leaves its document here.
QtSymbolEditorView::~QtSymbolEditorView() {
  DetachFromDocument();
  DetachPageCanvas();
}

// The flag falls before RemoveView, so a call that comes back here in the meantime returns at once
// and Repaint no longer draws the page.
void QtSymbolEditorView::DetachFromDocument() {
  if (!attached_) return;
  attached_ = false;
  if (TCSymbolEditorDoc* doc = GetDocument()) doc->RemoveView(this);
  ForgetDocument();
}

// ---- scrolling ---------------------------------------------------------------------

void QtSymbolEditorView::ApplyScrollSizes(vel::Size total, vel::Size page, vel::Size line) {
  // A range that moves a bar is the program's scroll, not the user's.
  programScroll_ = true;
  scrollBars_.SetSizes(total, page, line);
  programScroll_ = false;
}

void QtSymbolEditorView::SetScrollBarPositions(vel::Point position) {
  // Each setValue that changes a bar calls scrollContentsBy before it returns. The flag makes that
  // call return early, so no OnScrolled or Repaint follows from here.
  programScroll_ = true;
  verticalScrollBar()->setValue(position.y);
  horizontalScrollBar()->setValue(position.x);
  programScroll_ = false;
}

// The deltas are not needed: the page is drawn again at the new bar positions instead of having
// its pixels shifted.
void QtSymbolEditorView::scrollContentsBy(int, int) {
  if (programScroll_) return;
  OnScrolled();
  Repaint();
}

// ---- the backing image ----------------------------------------------------------------

void QtSymbolEditorView::Repaint() {
  TCSymbolEditorDoc* doc = GetDocument();
  // When a condition fails the page is not drawn, but the update below still shows what the
  // backing image holds.
  if (attached_ && doc != nullptr && GetManager() != nullptr && !backing_.IsNull()) {
    vel::GuardedRun([&] { doc->DrawPage(this); });
  }
  viewport()->update();
}

vel::DrawContext* QtSymbolEditorView::BeginDrawing() { return backing_.Begin(scrollBars_); }

void QtSymbolEditorView::EndDrawing(vel::DrawContext* context) {
  // A paint is scheduled only if End returns true; Qt merges several pending updates into one
  // paint.
  if (backing_.End(context)) viewport()->update();
}

vel::Rect QtSymbolEditorView::GetClipBox() const { return backing_.ClipBox(scrollBars_); }

vel::Point QtSymbolEditorView::GetViewportOrigin() const { return scrollBars_.ViewportOrigin(); }

vel::Bitmap* QtSymbolEditorView::GetBackingBitmap() { return backing_.BackingBitmap(); }

void QtSymbolEditorView::paintEvent(QPaintEvent*) {
  // In a scroll area the painter must be opened on the viewport, not on the widget itself.
  QPainter painter(viewport());
  backing_.Paint(painter, viewport()->rect());
}

void QtSymbolEditorView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // A smaller range can clamp a bar: at value 480, a new maximum of 400 moves it to 400. The flag
  // keeps that from counting as a user scroll; the redraw follows below, if Resize returns true.
  programScroll_ = true;
  scrollBars_.UpdateRanges();
  programScroll_ = false;
  const QSize size = viewport()->size();
  if (!backing_.Resize(size)) return;
  OnScrolled();
  Repaint();
}

// ---- input ------------------------------------------------------------------------------

void QtSymbolEditorView::mousePressEvent(QMouseEvent* event) {
  // Other buttons go to the base class; the context menu has its own event.
  if (event->button() != Qt::LeftButton || !attached_ || GetDocument() == nullptr) {
    QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  setFocus(Qt::MouseFocusReason);
  vel::DispatchSymbolEditorEvent(*this, vel::SymbolEditorEvent::kButtonDown, FlagsOf(*event), PointOf(*event));
  // The dispatch may have changed the hovered object or the edit mode, so the cursor is chosen
  // afterwards.
  UpdateCursor();
  event->accept();
}

void QtSymbolEditorView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !attached_ || GetDocument() == nullptr) {
    QAbstractScrollArea::mouseReleaseEvent(event);
    return;
  }
  vel::DispatchSymbolEditorEvent(*this, vel::SymbolEditorEvent::kButtonUp, FlagsOf(*event), PointOf(*event));
  UpdateCursor();
  event->accept();
}

// Qt sends this in place of the second press, so the dispatcher sees kButtonDown, kButtonUp,
// kDoubleClick, kButtonUp.
void QtSymbolEditorView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !attached_ || GetDocument() == nullptr) {
    QAbstractScrollArea::mouseDoubleClickEvent(event);
    return;
  }
  vel::DispatchSymbolEditorEvent(*this, vel::SymbolEditorEvent::kDoubleClick, FlagsOf(*event),
                                 PointOf(*event));
  UpdateCursor();
  event->accept();
}

void QtSymbolEditorView::mouseMoveEvent(QMouseEvent* event) {
  // There is no button test here, as button() is always NoButton for a move.
  if (!attached_ || GetDocument() == nullptr) {
    QAbstractScrollArea::mouseMoveEvent(event);
    return;
  }
  vel::DispatchSymbolEditorEvent(*this, vel::SymbolEditorEvent::kMouseMove, FlagsOf(*event), PointOf(*event));
  UpdateCursor();
  event->accept();
}

void QtSymbolEditorView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  for (const vel::SymbolEditorMenuEntry& entry : vel::kSymbolEditorContextMenu) {
    QString text = QString::fromUtf8(entry.text);
    // The part after a tab is the shortcut: "Cut\tCtrl+X" would give the text "Cut" and the
    // shortcut Ctrl+X. Without a tab the whole text is used.
    const qsizetype tab = text.indexOf('\t');
    QAction* action = menu.addAction(tab < 0 ? text : text.left(tab));
    if (tab >= 0) action->setShortcut(QKeySequence(text.mid(tab + 1)));
    vel::CommandState state;
    state.enabled = true;
    OnUpdateCommand(entry.command, state);
    action->setEnabled(state.enabled);
    const int32_t command = entry.command;
    connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
  }
  // exec blocks until the menu closes, and a chosen command runs before it returns.
  menu.exec(event->globalPos());
  event->accept();
}

void QtSymbolEditorView::UpdateCursor() {
  const TCSchematicManager* page = GetManager();
  if (page == nullptr) return;
  const TCSchematicObject* hovered = page->GetHoveredObject();
  const std::optional<vel::ViewCursor> chosen = vel::ChooseSymbolEditorCursor(
      true, page->GetHoverHitPart(), hovered != nullptr && hovered->GetKind() == 13, GetEditMode(),
      GetCurrentCursor());
  // An empty choice keeps the present cursor.
  if (chosen) ChooseCursor(*chosen);
}

void QtSymbolEditorView::ShowCursor(vel::ViewCursor cursor) {
  // Set on the viewport alone, so the scroll bars keep their own cursor.
  viewport()->setCursor(CursorForViewShape(cursor));
}

void QtSymbolEditorView::keyPressEvent(QKeyEvent* event) {
  const int32_t command = CommandForKey(*event);
  // A key that OnCommand refuses also goes to the base class, where Qt's own arrow key scrolling
  // applies.
  if (command == 0 || !OnCommand(command)) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  event->accept();
}

void QtSymbolEditorView::focusInEvent(QFocusEvent* event) {
  // Status-bar coordinates and engine replies never refer to a symbol page.
  SetActiveSchematic(nullptr, nullptr);
  QAbstractScrollArea::focusInEvent(event);
}

// ---- commands ------------------------------------------------------------------------------

bool QtSymbolEditorView::OnCommand(int32_t id) { return vel::RunSymbolEditorCommand(*this, id); }

bool QtSymbolEditorView::OnUpdateCommand(int32_t id, vel::CommandState& state) {
  return vel::UpdateSymbolEditorCommand(*this, id, state);
}

// ---- the frame ------------------------------------------------------------------------

vel::WindowPlacement QtSymbolEditorView::GetFramePlacement() const {
  // frame_ is null before SetFrame and again once the frame is destroyed.
  return frame_ != nullptr ? vel::FramePlacement(*frame_) : vel::WindowPlacement::Default();
}

void QtSymbolEditorView::SetFramePlacement(const vel::WindowPlacement& placement) {
  if (frame_ != nullptr) vel::ApplyFramePlacement(*frame_, placement);
}

std::string QtSymbolEditorView::GetFrameTitle() const {
  return frame_ != nullptr ? frame_->windowTitle().toStdString() : windowTitle().toStdString();
}

void QtSymbolEditorView::SetFrameTitle(const std::string& title) {
  if (frame_ != nullptr) frame_->setWindowTitle(QString::fromStdString(title));
}

void QtSymbolEditorView::ShowView() {
  show();
  if (frame_ != nullptr) frame_->show();
  Repaint();
}

void QtSymbolEditorView::ActivateFrame() {
  if (frame_ == nullptr) return;
  // show() alone would leave a minimized frame minimized.
  if (frame_->isMinimized()) frame_->showNormal();
  frame_->show();
  if (QMdiArea* area = frame_->mdiArea()) area->setActiveSubWindow(frame_);
  frame_->raise();
}

void QtSymbolEditorView::CloseFrame() {
  // The document hears of it now; the widgets go once control is back in
  // the event loop, as this may run inside one of their handlers.
  DetachFromDocument();
  if (frame_ != nullptr) {
    // Set before the hide, so the mark is in place for anything that reacts to it.
    frame_->setProperty("velClosedByProgram", true);
    frame_->hide();
    frame_->deleteLater();
  } else {
    hide();
    deleteLater();
  }
}
