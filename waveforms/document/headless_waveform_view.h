#pragma once
// A waveform view without a window, and the waveform template that makes
// such views: for tests and for tools that open, fill and save layouts
// without a display. The template owns its documents and their views.

#include <memory>
#include <vector>

#include "waveforms/document/output_waveform_view_port.h"
#include "waveforms/document/waveform_template.h"

class HeadlessWaveformTemplate;

class HeadlessWaveformView final : public TCOutputWaveformViewPort {
 public:
  HeadlessWaveformView(HeadlessWaveformTemplate& owner, TCOutputWaveformDoc& doc);
  ~HeadlessWaveformView() override;

  bool HasWindow() const override { return true; }
  TCOutputWaveformDoc* GetDocument() const override { return doc_; }
  TCWaveformGraphicsManager* GetPage() const override { return page_.get(); }
  void SetPage(std::unique_ptr<TCWaveformGraphicsManager> page) override;
  int32_t GetPlotType() const override { return plotType_; }
  void SetPlotType(int32_t plotType) override { plotType_ = plotType; }
  int32_t GetMode() const override { return mode_; }
  void SetMode(int32_t mode) override { mode_ = mode; }
  TCVelmoranthViewData& ViewData() override { return viewData_; }
  vel::WindowPlacement GetFramePlacement() const override { return placement_; }
  void SetFramePlacement(const vel::WindowPlacement& placement) override { placement_ = placement; }
  const vel::WindowPlacement& GetReadPlacement() const override { return readPlacement_; }
  void SetReadPlacement(const vel::WindowPlacement& placement) override { readPlacement_ = placement; }
  vel::Size GetScrollSizes() const override { return scrollSizes_; }
  void SetScrollSizes(vel::Size total) override { scrollSizes_ = total; }
  vel::Point GetScrollPosition() const override { return scrollPosition_; }
  void SetScrollPosition(vel::Point position) override { scrollPosition_ = position; }
  vel::Size GetClientSize() const override { return clientSize_; }
  void ShowView() override { ++showCount_; }
  void ActivateFrame() override { ++activateCount_; }
  void CloseFrame() override;
  void Repaint() override { ++repaintCount_; }

  void SetClientSize(vel::Size size) { clientSize_ = size; }
  int ShowCount() const { return showCount_; }
  int ActivateCount() const { return activateCount_; }
  int RepaintCount() const { return repaintCount_; }

 private:
  HeadlessWaveformTemplate& owner_;
  TCOutputWaveformDoc* doc_;
  std::unique_ptr<TCWaveformGraphicsManager> page_;
  int32_t plotType_ = kNoPlotType;
  int32_t mode_ = 0;
  TCVelmoranthViewData viewData_;
  vel::WindowPlacement placement_ = vel::WindowPlacement::Default();
  vel::WindowPlacement readPlacement_ = vel::WindowPlacement::Default();
  vel::Size scrollSizes_{8181, 8181};
  vel::Point scrollPosition_;
  vel::Size clientSize_{800, 600};
  int showCount_ = 0;
  int activateCount_ = 0;
  int repaintCount_ = 0;
};

class HeadlessWaveformTemplate final : public TCWaveformTemplate {
 public:
  // Registers itself for its lifetime.
  HeadlessWaveformTemplate();
  ~HeadlessWaveformTemplate() override;
  HeadlessWaveformTemplate(const HeadlessWaveformTemplate&) = delete;
  HeadlessWaveformTemplate& operator=(const HeadlessWaveformTemplate&) = delete;

  TCOutputWaveformViewPort* CreateDocumentFrame(TCOutputWaveformDoc& doc) override;
  // Made frames fail while set, as when the window system refuses one.
  void SetFramesFail(bool fail) { framesFail_ = fail; }
  size_t ViewCount() const { return views_.size(); }
  // Every frame made so far, closed ones too.
  size_t FramesMade() const { return framesMade_; }
  // Destroys the view (called by its CloseFrame).
  void DestroyView(HeadlessWaveformView& view);

 private:
  std::vector<std::unique_ptr<HeadlessWaveformView>> views_;
  TCWaveformTemplate* previous_;
  bool framesFail_ = false;
  size_t framesMade_ = 0;
};
