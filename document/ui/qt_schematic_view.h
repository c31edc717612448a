#pragma once
// The schematic view on Qt: a scroll area whose canvas is a backing image.
// The page manager draws into the image whenever it likes (through the
// page canvas); a paint event only copies the image to the screen. Mouse,
// keys, focus, scroll bars and the wheel go to the view's rules.

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>
#include <functional>

#include "document/velmoranth_view.h"
#include "platform/qt/page_scroll_bars.h"
#include "platform/qt/view_backing_image.h"
#include "schematic/page_drawing.h"

class QMdiSubWindow;

class QtSchematicView final : public QAbstractScrollArea,
                              public TCVelmoranthView,
                              public vel::SchematicPageCanvas {
 public:
  explicit QtSchematicView(TCVelmoranthDoc* doc, QWidget* parent = nullptr);
  ~QtSchematicView() override;

  // The frame around the view (set by the template that made both).
  void SetFrame(QMdiSubWindow* frame) { frame_ = frame; }
  QMdiSubWindow* GetFrame() const { return frame_; }
  // A copy of what the view shows now (the image itself lives on the
  // view's picture and goes with it).
  QImage GetBackingImage() const { return backing_.Copy(); }

  // Who shows the right-button menu (the main frame), at a screen point;
  // none shows nothing. UI thread only.
  using ContextMenuHandler = std::function<void(QPoint)>;
  static void SetContextMenuHandler(ContextMenuHandler handler);
  // Where the menu opens: at the pointer for the mouse, 5 pixels inside
  // the view's top-left corner for the keys (Shift+F10, the menu key).
  QPoint ContextMenuPoint(bool fromKeyboard, QPoint pointer) const;

  // ---- TCVelmoranthViewPort --------------------------------------------------------
  bool HasWindow() const override { return GetDocument() != nullptr; }
  vel::Point GetScrollPosition() const override;
  vel::Size GetClientSize() const override;
  vel::WindowPlacement GetFramePlacement() const override;
  void SetFramePlacement(const vel::WindowPlacement& placement) override;
  std::string GetFrameTitle() const override;
  void SetFrameTitle(const std::string& title) override;
  void ShowView() override;
  void ActivateFrame() override;
  void CloseFrame() override;
  void ShowTip(vel::Point point, std::string_view text) override;
  void HideTip() override;

  // ---- vel::SchematicPageCanvas ----------------------------------------------------
  vel::DrawContext* BeginDrawing() override;
  void EndDrawing(vel::DrawContext* context) override;
  vel::Rect GetClipBox() const override;
  vel::Point GetViewportOrigin() const override;
  vel::Bitmap* GetBackingBitmap() override;

 protected:
  void ApplyScrollSizes(vel::Size extent, vel::Size page, vel::Size line) override;
  void SetScrollBarPositions(vel::Point position) override;
  void ApplyCursor(vel::ViewCursor cursor) override;
  vel::SchematicPageCanvas* GetPageCanvas() override { return this; }

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void UpdateScrollRanges();
  // The page drawn again into the image.
  void RedrawPage();

  QPointer<QMdiSubWindow> frame_;
  // The page as the view shows it.
  vel::ViewBackingImage backing_;
  vel::PageScrollBars scrollBars_;
  bool programScroll_ = false;
};
