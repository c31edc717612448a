/*
 * Joins four roles in one widget: the Qt scroll area, the view port the editor core talks to, the
 * canvas the page draws on, and the command target. Calls from the core are answered from
 * scrollBars_, the viewport and backing_ in vel types. A view starts attached, gets its frame
 * through SetFrame, and stays attached until DetachFromDocument runs, at the latest in the
 * destructor.
 */
#pragma once
// The symbol editor view on Qt: a scroll area over a backing image into
// which the symbol page draws. Keys, scroll bars, clicks and focus go to
// the editor core; commands to the editor's command table.

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>

#include "platform/command_target.h"
#include "platform/qt/page_scroll_bars.h"
#include "platform/qt/view_backing_image.h"
#include "schematic/page_drawing.h"
#include "symbol_editor/symbol_editor_view_port.h"

class QMdiSubWindow;

class QtSymbolEditorView final : public QAbstractScrollArea,
                                 public TCSymbolEditorViewPort,
                                 public vel::SchematicPageCanvas,
                                 public vel::CommandTarget {
 public:
  explicit QtSymbolEditorView(TCSymbolEditorDoc& doc, QWidget* parent = nullptr);
  ~QtSymbolEditorView() override;

  // The view does not own the frame through this pointer, though CloseFrame schedules the frame's
  // deletion.
  void SetFrame(QMdiSubWindow* frame) { frame_ = frame; }
  QMdiSubWindow* GetFrame() const { return frame_; }
  QImage GetBackingImage() const { return backing_.Copy(); }
  // The document forgets the view (its frame is going).
  void DetachFromDocument();

  // ---- TCSymbolEditorViewPort ------------------------------------------------------
  bool HasWindow() const override { return attached_; }
  vel::Point GetScrollPosition() const override { return scrollBars_.Position(); }
  void SetScrollBarPositions(vel::Point position) override;
  // Measures the viewport, so the space taken by the scroll bars is left out.
  vel::Size GetClientSize() const override { return {viewport()->width(), viewport()->height()}; }
  vel::WindowPlacement GetFramePlacement() const override;
  void SetFramePlacement(const vel::WindowPlacement& placement) override;
  std::string GetFrameTitle() const override;
  void SetFrameTitle(const std::string& title) override;
  void Repaint() override;
  void ShowView() override;
  void ActivateFrame() override;
  void CloseFrame() override;
  // The view is its own canvas, so the pointer is good only as long as the view lives.
  vel::SchematicPageCanvas* GetPageCanvas() override { return this; }
  void ShowCursor(vel::ViewCursor cursor) override;

  // ---- vel::SchematicPageCanvas ----------------------------------------------------
  vel::DrawContext* BeginDrawing() override;
  void EndDrawing(vel::DrawContext* context) override;
  vel::Rect GetClipBox() const override;
  vel::Point GetViewportOrigin() const override;
  vel::Bitmap* GetBackingBitmap() override;

  // ---- vel::CommandTarget ----------------------------------------------------------
  bool OnCommand(int32_t id) override;
  bool OnUpdateCommand(int32_t id, vel::CommandState& state) override;

 protected:
  void ApplyScrollSizes(vel::Size total, vel::Size page, vel::Size line) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  // The cursor of the page under the pointer, by hover and mode.
  void UpdateCursor();

  // Becomes null by itself when Qt destroys the frame, which is what the null checks in the frame
  // methods rely on.
  QPointer<QMdiSubWindow> frame_;
  // Goes from true to false once, in DetachFromDocument, and is not set again.
  bool attached_ = true;
  // Sized in resizeEvent; while it is null, Repaint skips drawing the page.
  vel::ViewBackingImage backing_;
  vel::PageScrollBars scrollBars_;
  // True only while this class itself changes bar ranges or values; scrollContentsBy then returns
  // without redrawing.
  bool programScroll_ = false;
};
