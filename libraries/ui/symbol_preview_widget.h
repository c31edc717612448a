#pragma once
// The "Symbol" pane: the preview page drawn the way a schematic view
// draws its page, into a picture of the pane's size that each paint
// shows. The page is the preview's; the widget is its view and canvas.

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <memory>

#include "platform/qt/qt_draw_context.h"
#include "schematic/page_drawing.h"
#include "schematic/schematic_page_view.h"

class TCSymbolPreView;

class SymbolPreviewWidget final : public QWidget, public SchematicPageView, public vel::SchematicPageCanvas {
 public:
  SymbolPreviewWidget(TCSymbolPreView& preview, QWidget* parent);
  ~SymbolPreviewWidget() override;

  // The page drawn afresh (after the preview changed).
  void ShowPage();
  // The preview goes before the widget: it is no longer drawn.
  void Detach();
  const QImage& Picture() const { return picture_; }

  bool HasWindow() const override { return true; }
  vel::DrawContext* BeginDrawing() override;
  void EndDrawing(vel::DrawContext* context) override;
  vel::Rect GetClipBox() const override { return {0, 0, picture_.width(), picture_.height()}; }
  vel::Point GetViewportOrigin() const override { return {0, 0}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  TCSymbolPreView* preview_;  // not owned; null once detached
  QImage picture_;
  int drawDepth_ = 0;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<vel::QtDrawContext> context_;
};
