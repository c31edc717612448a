#pragma once
// A schematic view as the document sees it: the page it shows, its editing
// mode and page manager, its scrolling, its selected plot type and the
// frame window around it. The Qt view implements it; HeadlessView serves
// tests and tools that run without windows.

#include <cstdint>
#include <string>

#include "document/window_placement.h"
#include "platform/geometry.h"
#include "results/model/waveform_owner.h"
#include "schematic/schematic_page_view.h"

class TCSchematicManager;
class TCVelmoranthDoc;
namespace vel { class SchematicPageCanvas; }

class TCVelmoranthViewPort : public SchematicPageView, public TCLinkTarget {
 public:
  ~TCVelmoranthViewPort() override = default;

  virtual TCVelmoranthDoc* GetDocument() const = 0;

  virtual int32_t GetPageId() const = 0;
  virtual void SetPageId(int32_t page) = 0;
  // 0 idle .. 9 sticky probe.
  virtual int32_t GetMode() const = 0;
  virtual void SetMode(int32_t mode) = 0;
  // The page router's mode is the view's mode.
  int32_t GetEditingMode() const override { return GetMode(); }
  void SetEditingMode(int32_t mode) override { SetMode(mode); }
  // The cancel command (Esc) through the view's input dispatch
  // (view_event_dispatch.cpp); the document runs it before it places a
  // symbol chosen elsewhere. A view with input state of its own clears it
  // first.
  virtual void OnEscape();
  // Not owned: the document owns every manager.
  virtual TCSchematicManager* GetManager() const = 0;
  virtual void SetManager(TCSchematicManager* manager) = 0;

  // The total scroll size (the first of the view's scroll size pairs).
  virtual vel::Size GetScrollSizes() const = 0;
  // Scroll sizes of the base page extent at `zoom`.
  virtual void SetZoomedScrollSizes(float zoom) = 0;
  virtual vel::Point GetScrollPosition() const = 0;
  virtual void ScrollToPosition(vel::Point position) = 0;
  virtual vel::Size GetClientSize() const = 0;

  // The plot type whose graph commands the view offers.
  virtual int32_t GetPlotType() const = 0;
  virtual void SetPlotType(int32_t plotType) = 0;

  // ---- the frame window around the view ------------------------------------
  virtual vel::WindowPlacement GetFramePlacement() const = 0;
  virtual void SetFramePlacement(const vel::WindowPlacement& placement) = 0;
  virtual std::string GetFrameTitle() const = 0;
  virtual void SetFrameTitle(const std::string& title) = 0;
  // Shows the view and updates its window.
  virtual void ShowView() = 0;
  // Shows the frame normally and brings it to the top.
  virtual void ActivateFrame() = 0;
  // Destroys the frame and with it the view: the document hears of it
  // (OnViewDestroyed, RemoveView) before the view object goes away.
  virtual void CloseFrame() = 0;

 protected:
  // A view's drawing surface goes with it from the page it showed to
  // `next`: the page it leaves keeps no surface of a view that no longer
  // shows it.
  static void PassPageCanvas(TCSchematicManager* previous, TCSchematicManager* next,
                             vel::SchematicPageCanvas* canvas);
};
