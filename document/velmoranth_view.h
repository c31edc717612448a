#pragma once
// The schematic view's rules, apart from the window that shows them: its
// view data, the editing mode, scrolling, the mouse and keyboard input
// handed to the document, the cursor rule, the cancel, wire and placement
// commands and the view's other commands with their state. The Qt view
// derives from it and supplies the window side (scroll bars, the pointer,
// the frame, the painting surface).
//
// No exception leaves an input handler or a command: it is logged under
// "System error" and the view keeps its mode.

#include <cstdint>
#include <exception>
#include <string>

#include "document/records/velmoranth_view_data.h"
#include "document/run_commands.h"
#include "document/velmoranth_view_port.h"
#include "document/view_commands.h"
#include "document/view_input_rules.h"
#include "platform/command_target.h"
#include "platform/guarded.h"

namespace vel { class SchematicPageCanvas; }
class TCWaveformDataRuns;

// The program-wide last mouse point (client pixels of the last move over
// any schematic view) and viewport origin (read after every scroll).
vel::Point GetLastMousePoint();
void SetLastMousePoint(vel::Point point);
vel::Point GetLastViewportOrigin();

// The texts the view puts into the state prompt, by string-table number.
namespace vel::view_text {
inline constexpr const char* kIdle = "Idle                            ";                // 400
inline constexpr const char* kDrawingWire = "Drawing a wire";                            // 407
inline constexpr const char* kWaitingForWire = "Waiting to draw a wire";                 // 408
inline constexpr const char* kPlacingComponent = "Placing a component on the schematic"; // 410
inline constexpr const char* kGettingLibraryComponent = "Geting a libary  component";    // 411
inline constexpr const char* kPlacingText = "Placing text on the schematic";             // 412
}  // namespace vel::view_text

class TCVelmoranthView : public TCVelmoranthViewPort, public vel::CommandTarget {
 public:
  static constexpr int32_t kScratchPlotType = 15;

  // A view of `doc` (not owned; null for a view without a document).
  explicit TCVelmoranthView(TCVelmoranthDoc* doc);
  ~TCVelmoranthView() override = default;
  TCVelmoranthView(const TCVelmoranthView&) = delete;
  TCVelmoranthView& operator=(const TCVelmoranthView&) = delete;

  // ---- the document's side (TCVelmoranthViewPort) --------------------------------
  TCVelmoranthDoc* GetDocument() const override { return doc_; }
  int32_t GetPageId() const override { return data_.m_pageId; }
  void SetPageId(int32_t page) override { data_.m_pageId = page; }
  int32_t GetMode() const override { return data_.m_viewMode; }
  void SetMode(int32_t mode) override { data_.m_viewMode = mode; }
  TCSchematicManager* GetManager() const override { return data_.m_pManager; }
  void SetManager(TCSchematicManager* manager) override;
  vel::Size GetScrollSizes() const override { return data_.m_totalSize; }
  void SetZoomedScrollSizes(float zoom) override;
  void ScrollToPosition(vel::Point position) override;
  int32_t GetPlotType() const override { return plotType_; }
  void SetPlotType(int32_t plotType) override { plotType_ = plotType; }

  // The page's editing router sets the wire pencil or the arrow.
  void SetCursor(Cursor cursor) override;

  const TCVelmoranthViewData& Data() const { return data_; }
  // The scroll extent the scroll bars show now.
  vel::Size GetScrollExtent() const { return scrollExtent_; }
  vel::ViewCursor GetCurrentCursor() const { return cursor_; }

  // ---- input (the window hands its events here) ----------------------------------
  void OnMouseMove(const vel::MouseKeys& keys, vel::Point point);
  void OnLeftButtonDown(const vel::MouseKeys& keys, vel::Point point);
  void OnLeftButtonUp(const vel::MouseKeys& keys, vel::Point point);
  void OnLeftButtonDoubleClick(const vel::MouseKeys& keys, vel::Point point);
  // The pointer over the page with these keys held: the shape is chosen,
  // stored and shown.
  void OnSetCursor(bool alt, bool shift);
  // After the scroll position changed: the manager learns the new origin.
  void OnScrolled();
  // Focus gained or lost: this view and its document become the active ones.
  void OnFocusChanged();
  // The window is going: the document takes the manager back.
  void OnViewDestroyed();

  // ---- commands --------------------------------------------------------------------
  void OnEscape() override;
  void OnWire();
  void BeginPlacement(int32_t kind, int32_t subtype);
  bool OnCommand(int32_t id) override;
  bool OnUpdateCommand(int32_t id, vel::CommandState& state) override;

 protected:
  // ---- the window's side --------------------------------------------------------------
  // The scroll bars' range for `extent`, with page and line steps.
  virtual void ApplyScrollSizes(vel::Size extent, vel::Size page, vel::Size line) = 0;
  // Moves the scroll bars (the window may clamp further to its own range).
  virtual void SetScrollBarPositions(vel::Point position) = 0;
  virtual void ApplyCursor(vel::ViewCursor cursor) = 0;
  // The painting surface the manager draws into (null: none yet).
  virtual vel::SchematicPageCanvas* GetPageCanvas() = 0;

  // Runs `handler`; a fault is logged under "System error".
  template <class Handler>
  void Guard(Handler handler);

 private:
  bool RunCommand(int32_t id);
  // The clipboard, net-name, display and page commands
  // (velmoranth_view_edit_commands.cpp); false for another command.
  bool RunEditCommand(int32_t id);
  bool UpdateEditCommand(int32_t id, vel::CommandState& state);
  // The simulation run and analysis switch commands
  // (velmoranth_view_run_commands.cpp); false for another command.
  bool RunSimulationCommand(int32_t id);
  bool UpdateSimulationCommand(int32_t id, vel::CommandState& state);
  // The graph commands (velmoranth_view_graph_commands.cpp); false for
  // another command.
  bool RunGraphCommand(int32_t id);
  bool UpdateGraphCommand(int32_t id, vel::CommandState& state);
  // The page's graph shows plot `plotType` of the first run.
  void SelectGraphPlot(int32_t plotType, bool carrySelection, TCWaveformDataRuns* runs);
  void AskAndDeletePage();
  void LeftButtonDown(uint32_t flags, vel::Point point);
  void DoubleClick(uint32_t flags, vel::Point point);
  void SetCursorShape(vel::ViewCursor cursor);
  void ScrollBy(int32_t dx, int32_t dy);
  void PlaceText();
  float ManagerZoom() const;

  TCVelmoranthDoc* doc_;
  TCVelmoranthViewData data_;
  vel::Size scrollExtent_;
  vel::ViewCursor cursor_ = vel::ViewCursor::kArrow;
  int32_t plotType_ = kScratchPlotType;
  bool dropPending_ = false;
};

template <class Handler>
void TCVelmoranthView::Guard(Handler handler) {
  vel::GuardedRun(handler);
}
