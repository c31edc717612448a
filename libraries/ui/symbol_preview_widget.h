#pragma once
// The "Symbol" pane: the preview page drawn the way a schematic view
// draws its page, into a picture of the pane's size that each paint
// shows, scrolled over the preview's scroll area. The page is the
// preview's; the widget is its view and canvas.

#include <QAbstractScrollArea>
#include <QImage>

#include "platform/qt/page_scroll_bars.h"
#include "platform/qt/view_backing_image.h"
#include "schematic/page_drawing.h"
#include "schematic/schematic_page_view.h"

class TCSymbolPreView;

class SymbolPreviewWidget final : public QAbstractScrollArea,
                                  public SchematicPageView,
                                  public vel::SchematicPageCanvas {
 public:
  SymbolPreviewWidget(TCSymbolPreView& preview, QWidget* parent);
  ~SymbolPreviewWidget() override;

  // The page drawn afresh (after the preview changed).
  void ShowPage();
  // The preview goes before the widget: it is no longer drawn.
  void Detach();
  // What the pane shows: the part of the page the scroll bars point at.
  const QImage& Picture() const { return backing_.Image(); }
  vel::Point ScrollPosition() const;

  bool HasWindow() const override { return true; }
  // The surface is in page pixels, like a prepared window surface.
  vel::DrawContext* BeginDrawing() override;
  void EndDrawing(vel::DrawContext* context) override;
  vel::Rect GetClipBox() const override;
  vel::Point GetViewportOrigin() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  TCSymbolPreView* preview_;  // not owned; null once detached
  vel::PageScrollBars scrollBars_;
  vel::ViewBackingImage backing_;
};
