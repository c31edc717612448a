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
inline constexpr const char* kAddTextCaption = "Add Text";
}  // namespace vel::view_text

// The command ids the view answers besides the placement commands.
namespace vel::view_command {
inline constexpr int32_t kCancelContext = 32809;
inline constexpr int32_t kCancel = 32826;
inline constexpr int32_t kWire = 32851;
inline constexpr int32_t kWireAtPointer = 32969;
inline constexpr int32_t kDelete = 32776;
inline constexpr int32_t kSelectAll = 32830;
inline constexpr int32_t kUndelete = 33390;
inline constexpr int32_t kRotate = 32881;
inline constexpr int32_t kMirror = 32879;
inline constexpr int32_t kFlip = 32880;
inline constexpr int32_t kZoomIn = 32858;
inline constexpr int32_t kZoomOut = 32859;
inline constexpr int32_t kZoomCenter = 32866;
inline constexpr int32_t kZoomArea = 32869;
inline constexpr int32_t kScrollUp = 32965;
inline constexpr int32_t kScrollDown = 32964;
inline constexpr int32_t kScrollLeft = 32966;
inline constexpr int32_t kScrollRight = 32963;
inline constexpr int32_t kScrollPageUp = 32967;
inline constexpr int32_t kScrollPageDown = 32968;
inline constexpr int32_t kNewView = 57648;
inline constexpr int32_t kProperties = 33355;
inline constexpr int32_t kEditProperties = 32970;  // Q: the hovered or selected object
inline constexpr int32_t kSimulationSetup = 32974;
inline constexpr int32_t kSetTemperature = 33130;
// The run road's commands, as every window that offers them sends them.
using run_command::kRun;
using run_command::kRunCurrentNetlist;
using run_command::kRunDebug;
using run_command::kStopSimulation;
using run_command::kTerminateEngine;
using run_command::kPauseContinue;
using run_command::kCreateNetlist;
using run_command::kRunDeviceDesigner;
using run_command::kLoadResults;
// Clipboard, net-name, display and page commands.
inline constexpr int32_t kCopy = 57634;
inline constexpr int32_t kCut = 57635;
inline constexpr int32_t kPaste = 32831;
inline constexpr int32_t kPasteFramework = 57637;
inline constexpr int32_t kCopyWithPaste = 32832;
inline constexpr int32_t kCopyPicture = 33123;
inline constexpr int32_t kSaveClipboard = 33202;
inline constexpr int32_t kLoadClipboard = 33203;
inline constexpr int32_t kUpdateNetNames = 32980;
inline constexpr int32_t kRenumberDesignators = 33134;
inline constexpr int32_t kRenumberWires = 33135;
inline constexpr int32_t kRubberband = 33204;
inline constexpr int32_t kDisplayGrid = 33361;
inline constexpr int32_t kPageBorder = 33362;
inline constexpr int32_t kPinNetNames = 32999;
inline constexpr int32_t kPinVoltages = 32998;
inline constexpr int32_t kPinCurrents = 33000;
inline constexpr int32_t kNewPage = 32823;
inline constexpr int32_t kOpenPage = 32822;
inline constexpr int32_t kCopyPage = 32824;
inline constexpr int32_t kDeletePage = 32820;
inline constexpr int32_t kDisplayOnWireClick = 33145;
inline constexpr int32_t kNonlinearSource = 33182;
inline constexpr int32_t kMultiWireBus = 32852;
inline constexpr int32_t kAscend = 33024;
// Commands whose work is not in this program yet: shown, never enabled.
inline constexpr int32_t kFindOnSchematic = 33389;
inline constexpr int32_t kSchematicOptions = 32876;
inline constexpr int32_t kSchematicOptionsKey = 32772;
inline constexpr int32_t kDescend = 33023;
inline constexpr int32_t kSymbolEditor = 32983;
inline constexpr int32_t kFilterDesigner = 33201;
inline constexpr int32_t kPcbNetlist = 33227;
}  // namespace vel::view_command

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
