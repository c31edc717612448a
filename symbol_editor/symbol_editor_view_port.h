#pragma once
// A symbol editor view as its document sees it: the page it owns (the
// drawing of the symbol), its editing mode and state record, its scrolling
// and the frame around it. The view's own state lives here, so the Qt view
// and the headless one differ only in the window they stand for.
//
// Scroll sizes follow the zoom: a view starts over 8181 x 8181 device
// units, and after a zoom scrolls over the total size times the zoom. An
// update notification keeps the sizes of the current zoom (going back to
// 8181 there would leave most of a zoomed-in page out of reach).

#include <cstdint>
#include <memory>
#include <string>

#include "document/records/velmoranth_view_data.h"
#include "document/view_input_rules.h"
#include "document/window_placement.h"
#include "platform/archive.h"
#include "platform/geometry.h"
#include "results/model/waveform_owner.h"
#include "schematic/schematic_page_view.h"

class TCSchematicManager;
class TCSymbolEditorDoc;
namespace vel { class SchematicPageCanvas; }

class TCSymbolEditorViewPort : public SchematicPageView, public TCLinkTarget {
 public:
  static constexpr int32_t kTotalSize = 8181;
  static constexpr int32_t kPageStep = 128;
  static constexpr int32_t kLineStep = 8;
  static constexpr int32_t kLargestScrollSize = 32767;
  static constexpr float kStartZoom = 2.0f;

  // Scroll keys of the view's accelerator table.
  static constexpr int32_t kScrollRight = 32963;
  static constexpr int32_t kScrollDown = 32964;
  static constexpr int32_t kScrollUp = 32965;
  static constexpr int32_t kScrollLeft = 32966;
  static constexpr int32_t kScrollPageUp = 32967;
  static constexpr int32_t kScrollPageDown = 32968;

  // A new view of `doc`: the state record with the view defaults and a
  // new symbol page at zoom 2.0 attached to it, mode 0.
  explicit TCSymbolEditorViewPort(TCSymbolEditorDoc& doc);
  ~TCSymbolEditorViewPort() override;
  TCSymbolEditorViewPort(const TCSymbolEditorViewPort&) = delete;
  TCSymbolEditorViewPort& operator=(const TCSymbolEditorViewPort&) = delete;

  TCSymbolEditorDoc* GetDocument() const { return doc_; }
  // The document let the view go: a frame still waiting to be deleted
  // must not reach a document that may be gone.
  void ForgetDocument() { doc_ = nullptr; }

  // ---- the page ---------------------------------------------------------------
  TCSchematicManager* GetManager() const { return page_.get(); }
  // The view takes `page` (deleting the one it had) and shows it.
  void SetManager(std::unique_ptr<TCSchematicManager> page);
  // A page as a symbol editor view starts with: the symbol-editor flag, zoom
  // 2.0, the page extent of the total scroll size.
  static std::unique_ptr<TCSchematicManager> NewSymbolPage();

  int32_t GetEditMode() const { return data_.m_viewMode; }
  int32_t SetEditMode(int32_t mode) {
    data_.m_viewMode = mode;
    return mode;
  }
  int32_t GetEditingMode() const override { return GetEditMode(); }
  void SetEditingMode(int32_t mode) override { SetEditMode(mode); }
  bool IsSymbolEditorView() const override { return true; }

  // The pointer the view last chose; Cancel sets the arrow, the Line tool
  // the pencil.
  vel::ViewCursor GetCurrentCursor() const { return cursor_; }
  void ChooseCursor(vel::ViewCursor cursor) {
    cursor_ = cursor;
    ShowCursor(cursor);
  }

  TCVelmoranthViewData& ViewData() { return data_; }
  const TCVelmoranthViewData& ViewData() const { return data_; }

  // ---- scrolling --------------------------------------------------------------
  // The scroll sizes as last applied.
  vel::Size GetScrollSizes() const { return scrollSizes_; }
  // Applies `total` with the page and line steps.
  void SetScrollSizes(vel::Size total);
  // The total size times `zoom` (at most 32767 each), after a zoom.
  void SetZoomedScrollSizes(float zoom);
  // Framework initial update: the unzoomed total size.
  void OnInitialUpdate() { SetScrollSizes({kTotalSize, kTotalSize}); }
  // Update notifications: the sizes of the current zoom again.
  void OnUpdate() { SetScrollSizes(scrollSizes_); }
  // Clamps (x, y) to the scroll sizes, rounds down to the line step, sets
  // the scroll bars and runs the scroll bookkeeping.
  void ScrollTo(int32_t x, int32_t y);
  // After the framework scrolled: the page forgets its hover mark and takes
  // the viewport origin and the scroll position.
  void OnScrolled();
  // One of the six scroll keys: the view scrolls and the page is drawn
  // again. False for any other command.
  bool OnScrollKey(int32_t command);

  // ---- the view's part of the symbol file -------------------------------------
  // The state record, the page and the frame's placement as 44 bytes.
  void Store(vel::Archive& ar);

  // ---- the window -------------------------------------------------------------
  virtual vel::Point GetScrollPosition() const = 0;
  // Sets the scroll bars to exactly `position`.
  virtual void SetScrollBarPositions(vel::Point position) = 0;
  virtual vel::Size GetClientSize() const = 0;
  virtual vel::WindowPlacement GetFramePlacement() const = 0;
  virtual void SetFramePlacement(const vel::WindowPlacement& placement) = 0;
  virtual std::string GetFrameTitle() const = 0;
  virtual void SetFrameTitle(const std::string& title) = 0;
  // The page is painted again on the window.
  virtual void Repaint() = 0;
  virtual void ShowView() = 0;
  virtual void ActivateFrame() = 0;
  // Destroys the frame and the view; the document hears of it (RemoveView)
  // before the view object goes away.
  virtual void CloseFrame() = 0;
  // The surface the page paints on; none for a view that does not paint.
  virtual vel::SchematicPageCanvas* GetPageCanvas() { return nullptr; }
  // The window timer through which a run of the parent schematic was
  // followed from this view; views without one ignore it.
  virtual void KillRunTimer() {}
  // The window shows `cursor` over the page; views without a pointer
  // ignore it.
  virtual void ShowCursor(vel::ViewCursor /*cursor*/) {}

 protected:
  // The window's part of applying scroll sizes.
  virtual void ApplyScrollSizes(vel::Size total, vel::Size page, vel::Size line) = 0;
  // Called by a derived view once its window exists: the page draws on it.
  void AttachPageCanvas();
  // Called by a derived view before its window goes.
  void DetachPageCanvas();

 private:
  TCSymbolEditorDoc* doc_;  // not owned; null once the document let the view go
  TCVelmoranthViewData data_;
  std::unique_ptr<TCSchematicManager> page_;
  vel::Size scrollSizes_{kTotalSize, kTotalSize};
  vel::ViewCursor cursor_ = vel::ViewCursor::kArrow;
};

// The position ScrollTo takes for (x, y) with total size `total` and line
// step `line`.
vel::Point ClampSymbolEditorScroll(int32_t x, int32_t y, vel::Size total, vel::Size line);
