#pragma once
// A waveform view as its document sees it: the page it owns, the plot
// type it shows, its state record, scrolling and the frame around it. The
// Qt view implements it; HeadlessWaveformView serves tests and tools.

#include <cstdint>
#include <memory>

#include "document/records/velmoranth_view_data.h"
#include "document/window_placement.h"
#include "platform/geometry.h"
#include "results/model/waveform_owner.h"
#include "schematic/schematic_page_view.h"

class TCOutputWaveformDoc;
class TCWaveformGraphicsManager;

class TCOutputWaveformViewPort : public SchematicPageView, public TCLinkTarget {
 public:
  // 15: no plot type.
  static constexpr int32_t kNoPlotType = 15;
  static constexpr int32_t kLineStep = 8;
  static constexpr int32_t kPageStep = 128;

  ~TCOutputWaveformViewPort() override = default;

  virtual TCOutputWaveformDoc* GetDocument() const = 0;

  // The view owns its page; a new one replaces (and deletes) the old.
  virtual TCWaveformGraphicsManager* GetPage() const = 0;
  virtual void SetPage(std::unique_ptr<TCWaveformGraphicsManager> page) = 0;

  virtual int32_t GetPlotType() const = 0;
  virtual void SetPlotType(int32_t plotType) = 0;
  virtual int32_t GetMode() const = 0;
  virtual void SetMode(int32_t mode) = 0;
  int32_t GetEditingMode() const override { return GetMode(); }
  void SetEditingMode(int32_t mode) override { SetMode(mode); }

  // The state record stored with the view (last mouse point, page id ...).
  virtual TCVelmoranthViewData& ViewData() = 0;

  // Where the frame is now (a save writes it) and where a layout file put
  // it (kept as read; only later views apply it to their frames).
  virtual vel::WindowPlacement GetFramePlacement() const = 0;
  virtual void SetFramePlacement(const vel::WindowPlacement& placement) = 0;
  virtual const vel::WindowPlacement& GetReadPlacement() const = 0;
  virtual void SetReadPlacement(const vel::WindowPlacement& placement) = 0;

  // Scroll extents as the view holds them, and the scroll position.
  virtual vel::Size GetScrollSizes() const = 0;
  virtual void SetScrollSizes(vel::Size total) = 0;
  virtual vel::Point GetScrollPosition() const = 0;
  // Sets the scroll bars to exactly `position` (already clamped) and runs
  // the view's scroll bookkeeping.
  virtual void SetScrollPosition(vel::Point position) = 0;
  virtual vel::Size GetClientSize() const = 0;

  // Shows the view and updates its window.
  virtual void ShowView() = 0;
  // Brings the frame forward.
  virtual void ActivateFrame() = 0;
  // Destroys the frame and the view; the document hears of it
  // (RemoveView) before the view object goes away.
  virtual void CloseFrame() = 0;
  // The page drawn again on the view's window.
  virtual void Repaint() = 0;

  // The view scrolls to `point` clamped to its scroll extent and rounded
  // down to the line step; the page keeps the position.
  void ScrollTo(vel::Point point);

  // A new window shows its graph fitted to it once, at its first drawing
  // with a graph on the page and a client area to fit it to.
  bool GraphFitPending() const { return graphFitPending_; }
  void ClearGraphFitPending() { graphFitPending_ = false; }

 private:
  bool graphFitPending_ = true;
};

// The position ScrollTo takes for `point` in a view of total scroll size
// `extent`.
vel::Point ClampWaveformScroll(vel::Point point, vel::Size extent);
