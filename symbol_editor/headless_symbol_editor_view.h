#pragma once
// A symbol editor view without a window, and the template that makes such
// views: for tests and for tools that open, compile and save symbols
// without a display. The view paints on a recording surface, so zoom and
// repaint run as they do on a window. The template owns its documents and
// their views.

#include <memory>
#include <string>
#include <vector>

#include "platform/recording_draw_context.h"
#include "schematic/page_drawing.h"
#include "symbol_editor/symbol_editor_template.h"
#include "symbol_editor/symbol_editor_view_port.h"

class HeadlessSymbolEditorTemplate;

class HeadlessSymbolEditorView final : public TCSymbolEditorViewPort, private vel::SchematicPageCanvas {
 public:
  HeadlessSymbolEditorView(HeadlessSymbolEditorTemplate& owner, TCSymbolEditorDoc& doc);
  ~HeadlessSymbolEditorView() override;

  bool HasWindow() const override { return true; }
  vel::Point GetScrollPosition() const override { return scrollPosition_; }
  void SetScrollBarPositions(vel::Point position) override { scrollPosition_ = position; }
  vel::Size GetClientSize() const override { return clientSize_; }
  vel::WindowPlacement GetFramePlacement() const override { return placement_; }
  void SetFramePlacement(const vel::WindowPlacement& placement) override { placement_ = placement; }
  std::string GetFrameTitle() const override { return frameTitle_; }
  void SetFrameTitle(const std::string& title) override { frameTitle_ = title; }
  void Repaint() override { ++repaintCount_; }
  void ShowView() override { ++showCount_; }
  void ActivateFrame() override { ++activateCount_; }
  void CloseFrame() override;
  vel::SchematicPageCanvas* GetPageCanvas() override { return this; }
  void KillRunTimer() override { ++timerKills_; }

  void SetClientSize(vel::Size size) { clientSize_ = size; }
  // The applied scroll steps, as a window's scroll bars would hold them.
  vel::Size AppliedPageStep() const { return pageStep_; }
  vel::Size AppliedLineStep() const { return lineStep_; }
  int RepaintCount() const { return repaintCount_; }
  int ShowCount() const { return showCount_; }
  int ActivateCount() const { return activateCount_; }
  int TimerKills() const { return timerKills_; }
  // What the page painted on the view.
  const vel::RecordingDrawContext& Surface() const { return surface_; }
  vel::RecordingDrawContext& Surface() { return surface_; }

 protected:
  void ApplyScrollSizes(vel::Size total, vel::Size page, vel::Size line) override;

 private:
  // The surface the page paints on.
  vel::DrawContext* BeginDrawing() override { return &surface_; }
  void EndDrawing(vel::DrawContext*) override {}
  vel::Rect GetClipBox() const override { return {0, 0, clientSize_.cx, clientSize_.cy}; }
  vel::Point GetViewportOrigin() const override { return {-scrollPosition_.x, -scrollPosition_.y}; }

  HeadlessSymbolEditorTemplate& owner_;
  vel::RecordingDrawContext surface_;
  vel::Point scrollPosition_;
  vel::Size clientSize_{800, 600};
  vel::Size totalSize_;
  vel::Size pageStep_;
  vel::Size lineStep_;
  vel::WindowPlacement placement_ = vel::WindowPlacement::Default();
  std::string frameTitle_;
  int repaintCount_ = 0;
  int showCount_ = 0;
  int activateCount_ = 0;
  int timerKills_ = 0;
};

class HeadlessSymbolEditorTemplate final : public TCSymbolEditorTemplate {
 public:
  // Registers itself for its lifetime.
  HeadlessSymbolEditorTemplate();
  ~HeadlessSymbolEditorTemplate() override;
  HeadlessSymbolEditorTemplate(const HeadlessSymbolEditorTemplate&) = delete;
  HeadlessSymbolEditorTemplate& operator=(const HeadlessSymbolEditorTemplate&) = delete;

  TCSymbolEditorViewPort* CreateDocumentFrame(TCSymbolEditorDoc& doc) override;
  // Made frames fail while set, as when the window system refuses one.
  void SetFramesFail(bool fail) { framesFail_ = fail; }
  size_t ViewCount() const { return views_.size(); }
  HeadlessSymbolEditorView* View(size_t index) const { return views_.at(index).get(); }
  // Destroys the view (called by its CloseFrame).
  void DestroyView(HeadlessSymbolEditorView& view);

 private:
  std::vector<std::unique_ptr<HeadlessSymbolEditorView>> views_;
  TCSymbolEditorTemplate* previous_;
  bool framesFail_ = false;
};
