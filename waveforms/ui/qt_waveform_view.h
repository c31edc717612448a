#pragma once
// The waveform view on Qt: a scroll area over a backing image into which
// the page draws; mouse, keys, focus and scroll bars go to the waveform
// document's editing services, commands to the view's command table.

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "platform/command_target.h"
#include "platform/qt/page_scroll_bars.h"
#include "platform/qt/view_backing_image.h"
#include "schematic/page_drawing.h"
#include "waveforms/document/output_waveform_view_port.h"

class QMdiSubWindow;

class QtWaveformView final : public QAbstractScrollArea,
                             public TCOutputWaveformViewPort,
                             public vel::SchematicPageCanvas,
                             public vel::CommandTarget {
 public:
  explicit QtWaveformView(TCOutputWaveformDoc* doc, QWidget* parent = nullptr);
  // Who shows the right-button menu, at a global point (the main window);
  // empty: no menu.
  using ContextMenuHandler = std::function<void(QPoint)>;
  static void SetContextMenuHandler(ContextMenuHandler handler);
  ~QtWaveformView() override;

  void SetFrame(QMdiSubWindow* frame) { frame_ = frame; }
  QMdiSubWindow* GetFrame() const { return frame_; }
  QImage GetBackingImage() const { return backing_.Copy(); }
  // The document forgets the view (its frame is going).
  void DetachFromDocument();

  // ---- TCOutputWaveformViewPort --------------------------------------------------
  bool HasWindow() const override { return doc_ != nullptr; }
  TCOutputWaveformDoc* GetDocument() const override { return doc_; }
  TCWaveformGraphicsManager* GetPage() const override { return page_.get(); }
  void SetPage(std::unique_ptr<TCWaveformGraphicsManager> page) override;
  int32_t GetPlotType() const override { return plotType_; }
  void SetPlotType(int32_t plotType) override;
  int32_t GetMode() const override { return mode_; }
  void SetMode(int32_t mode) override { mode_ = mode; }
  TCVelmoranthViewData& ViewData() override { return viewData_; }
  vel::WindowPlacement GetFramePlacement() const override;
  void SetFramePlacement(const vel::WindowPlacement& placement) override;
  const vel::WindowPlacement& GetReadPlacement() const override { return readPlacement_; }
  void SetReadPlacement(const vel::WindowPlacement& placement) override { readPlacement_ = placement; }
  vel::Size GetScrollSizes() const override { return scrollBars_.Extent(); }
  void SetScrollSizes(vel::Size total) override;
  vel::Point GetScrollPosition() const override;
  void SetScrollPosition(vel::Point position) override;
  vel::Size GetClientSize() const override;
  void ShowView() override;
  void ActivateFrame() override;
  void CloseFrame() override;
  void Repaint() override;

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
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void UpdateScrollRanges();
  // The frame's title as the document words it for this view.
  void UpdateFrameTitle();
  // The page's scroll bookkeeping after the bars moved.
  void OnScrolled();

  TCOutputWaveformDoc* doc_;
  QPointer<QMdiSubWindow> frame_;
  std::unique_ptr<TCWaveformGraphicsManager> page_;
  TCVelmoranthViewData viewData_;
  vel::WindowPlacement readPlacement_ = vel::WindowPlacement::Default();
  int32_t plotType_ = kNoPlotType;
  int32_t mode_ = 0;
  bool sizeChanged_ = false;
  // The window's size at its first fit, while nobody has sized, moved or
  // zoomed the graph since: labels that grow later (a first signal shown,
  // a second axis) are fitted into the same window again.
  std::optional<QSize> fitHeldAt_;
  QSize lastClientSize_;
  vel::ViewBackingImage backing_;
  vel::PageScrollBars scrollBars_;
  bool programScroll_ = false;
};
