#pragma once
// One page: its settings, its objects in drawing order and the editing
// state around them. Every place that shows or stores a page holds one:
// each page of a schematic, the schematic and symbol clipboards, the
// symbol editor, the symbol previews and, through a derived class, the
// waveform pages.
//
// The page record (Serialize) is the settings record followed by an int32
// object count and each object in its own form, without class tags.
// Nothing else of the manager is stored.
//
// The object list, connectivity, drawing, and the mouse and command
// handlers live in their own files and extend this class.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "foundation/number_stack.h"
#include "platform/archive.h"
#include "platform/color.h"
#include "platform/geometry.h"
#include "results/model/floating_cursor_data.h"
#include "schematic/records/hit_test_result.h"
#include "schematic/records/tracked_rect.h"
#include "schematic/records/test_point_data.h"
#include "schematic/drag_set.h"
#include "schematic/object_bounds_index.h"
#include "schematic/page_drawing.h"
#include "schematic/painted_area_index.h"
#include "schematic/schematic_manager_data.h"
#include "schematic/records/schematic_page_data.h"
#include "schematic/records/text_picture_budget.h"
#include "schematic/wire_end_state.h"
#include "schematic/wire_list.h"

class TCNameValueData;
class TCSchematicObject;
class TCSchematicObjectData;
class TCWaveformDataRuns;
class TCOutputWaveformData;
class TCOutputWaveformDataRecord;
class TCOutputWaveformDataHeader;
class TCSignal;
class TCSignalIndex;
class SchematicPageView;
namespace vel {
class DrawContext;
class WireScanCandidates;
class NetMembers;
class WireNets;
}
// ==== page drawing and printing ====
namespace vel {
class SchematicPageCanvas;
}
// ==== end of page drawing and printing ====

class TCSchematicManager : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCSchematicManager)
 public:
  static constexpr float kInitialZoom = 0.5f;
  static constexpr int32_t kInitialZoomIndex = 8;
  static constexpr int kPinNumberBlockSize = 64;
  static constexpr int32_t kNoIndex = -1;

  TCSchematicManager();
  // Deletes every object (and the objects kept for undelete).
  ~TCSchematicManager() override;
  TCSchematicManager(const TCSchematicManager&) = delete;
  TCSchematicManager& operator=(const TCSchematicManager&) = delete;

  // The page record. A load recomputes the zoom index from the loaded zoom
  // and appends the loaded objects behind those the page already holds.
  void Serialize(vel::Archive& ar) override;
  // The object count and the objects alone. On load each object is given
  // the page's run data and symbol-editor flag before it reads itself; a
  // count of 0 or less reads nothing.
  void SerializeObjects(vel::Archive& ar);

  // ---- settings -----------------------------------------------------------
  TCSchematicManagerData& Settings() { return settings_; }
  const TCSchematicManagerData& Settings() const { return settings_; }

  // Stores the window and marks the page shown while there is one.
  void SetView(SchematicPageView* view);
  SchematicPageView* GetView() const { return settings_.view; }
  bool IsShown() const { return settings_.viewAttached != 0; }

  int32_t GetPageNumber() const { return settings_.pageNumber; }
  // Also stamps the number on every object and its parts; always true.
  bool SetPageNumber(int32_t number);

  void SetPageData(const TCSchematicPageData& data);
  TCSchematicPageData& GetPageData() { return *settings_.pageData; }
  const TCSchematicPageData& GetPageData() const { return *settings_.pageData; }

  void SetPageExtent(int32_t width, int32_t height) { settings_.pageExtent = {width, height}; }
  vel::Size GetPageExtent() const { return settings_.pageExtent; }

  // Stored as given; the zoom index follows only on load and through the
  // view's zoom commands (SetZoomIndex).
  void SetZoom(float zoom) { settings_.zoom = zoom; }
  // The zoom, or the fallback zoom for one no conversion can use (0 among
  // them).
  float GetZoom() const;
  int32_t GetZoomIndex() const { return zoomIndex_; }
  void SetZoomIndex(int32_t index) { zoomIndex_ = index; }

  void SetZoomCentre(vel::Point centre) { settings_.zoomCentre = centre; }
  vel::Point GetZoomCentre() const { return settings_.zoomCentre; }
  // Stores the origin and computes the page border again for it.
  void SetViewportOrigin(vel::Point origin) {
    settings_.viewportOrigin = origin;
    ComputePageBorder();
  }
  vel::Point GetViewportOrigin() const { return settings_.viewportOrigin; }
  void SetScrollPosition(vel::Point position) { settings_.scrollPosition = position; }
  vel::Point GetScrollPosition() const { return settings_.scrollPosition; }

  const std::string& GetActiveGraphName() const { return settings_.activeGraphName; }
  void SetActiveGraphName(const std::string& name) { settings_.activeGraphName = name; }

  // The symbol editor's grid pitch on its pages, else the schematic one;
  // never below 1, since snapping divides by it.
  int32_t GetGridPitch() const;
  // The program-wide flag that suspends grid snapping while a symbol-editor
  // page is re-zoomed and drawn.
  static void SetSymbolEditorDrawing();
  static void ClearSymbolEditorDrawing();

  // ---- objects --------------------------------------------------------------
  size_t GetObjectCount() const { return settings_.objects.size(); }
  // std::invalid_argument outside the list.
  TCSchematicObject& GetObjectAt(size_t index);
  const TCSchematicObject& GetObjectAt(size_t index) const;
  // Appends the object (drawn last, hit first) and answers it.
  TCSchematicObject& AppendObject(std::unique_ptr<TCSchematicObject> object);
  // Deletes every object of the page and forgets every reference to one.
  void DeleteAllObjects();
  // What the page's labels keep of pictures between paintings, and may.
  const TCTextPictureBudget& PictureBudget() const { return pictureBudget_.Get(); }
  TCSchematicObject* GetCurrentObject() const { return currentObject_; }

  // ---- what the page belongs to ----------------------------------------------
  // Simulation results of the page (not owned), given to every loaded object.
  void SetRunData(TCWaveformDataRuns* runs) { runData_ = runs; }
  TCWaveformDataRuns* GetRunData() const { return runData_; }
  void SetSymbolEditorPage(bool on) { symbolEditorPage_ = on; }
  bool IsSymbolEditorPage() const { return symbolEditorPage_; }
  void SetPreviewPage(bool on) { previewPage_ = on; }
  bool IsPreviewPage() const { return previewPage_; }
  void SetRepeatPaste(bool on) { repeatPaste_ = on; }
  bool GetRepeatPaste() const { return repeatPaste_; }

  // ---- pools and records -------------------------------------------------------
  TCNumberStack& PinNumberPool() { return pinNumbers_; }
  TCTestPointData& Probe() { return probe_; }
  TCFloatingCursorData& FloatingCursor() { return floatingCursor_; }
  TCWireList& WireList() { return wireList_; }
  int32_t GetActiveCursorMark() const { return activeCursorMark_; }


  // ==== wire connectivity and net names (wire_connectivity.cpp, net_names.cpp) ====
  // A page keeps no connection graph: wires that touch form nets, worked
  // out from the rectangles of wire ends and pins whenever they are needed.
  // Object indexes are list indexes; a bad index does nothing.

  // Appends a finished wire from (x1, y1) to (x2, y2) (screen units at the
  // page zoom) and makes it the wire in progress; none when the line cannot
  // be made.
  TCSchematicObject* AddWire(vel::DrawContext* context, int32_t x1, int32_t y1, int32_t x2,
                             int32_t y2);
  // The wire AddWire appends, made but not put on the page (it touches
  // nothing of the page, so that a pass may make wires on several
  // threads); none when the line cannot be made.
  std::unique_ptr<TCSchematicObject> MakeWire(vel::DrawContext* context, int32_t x1, int32_t y1,
                                              int32_t x2, int32_t y2) const;
  // A wire MakeWire made, appended and made the wire in progress.
  TCSchematicObject& AdoptWire(std::unique_ptr<TCSchematicObject> wire);
  // A wire just ended (record and labels made by EndWire) gets them placed.
  static void FinishWireRecord(vel::DrawContext* context, TCSchematicObject& wire);
  // Wire ends that touch pins of the selection follow those pins while the
  // selection moves.
  void BindRubberBands();
  void DragRubberBands();
  void EndRubberBands();
  // A two-pin component dropped on a wire cuts the wire between its pins;
  // true when it cut one.
  bool SplitWireAtPart(TCSchematicObject* object);

  // Wire snapshots for the join and split passes: one entry per place of
  // the list, the passes taking only the wires among them.
  void SnapshotWires();
  TCSchematicObject* SnapshotWireAt(size_t r) const;
  int32_t WireListIndexOf(const TCSchematicObject* wire) const;
  bool FindWireJoins(int32_t index);
  bool FindWireSplits(int32_t index);
  void DeleteJoinedWires();
  // Where the passes find the wires near one wire: through the hit index
  // when it can answer for the list as it is now, else not known.
  vel::WireScanCandidates WireScanCandidatesNow() const;
  // visit(r) for every snapshot entry r that may have a wire rectangle
  // meeting `area`, ascending (every entry when `near` is not known),
  // until a visit answers false; false then. `places` is the kept
  // scratch the question is answered into.
  template <class Visit>
  bool ForEachWireEntryNear(const vel::WireScanCandidates& near, const vel::Rect& area,
                            std::vector<int32_t>& places, Visit&& visit);

  void ClearVisitedMarks();
  // Marks (visited) every wire connected to wire `index`, that wire too.
  void MarkNet(int32_t index);
  // Join and split passes; none of them runs on symbol-editor pages.
  TCSchematicObject* JoinWiresAt(int32_t index);
  TCSchematicObject* JoinWires(int32_t index);
  void SplitWiresAt(int32_t index);
  void SplitWire(int32_t index);
  void JoinAllWires();
  void SplitAllWires();
  // New wires along `info`'s line from its start to its end, cut at the
  // points (each taken onto the line), made but not put on the page, and
  // not yet named.
  std::vector<std::unique_ptr<TCSchematicObject>> CutWire(const TCWireInfo& info,
                                                          std::vector<vel::Point> points) const;
  // The wires a page-wide pass absorbed or cut leave the list together,
  // with the places the pass emptied. `dead` is sorted by address.
  void RemoveWiresOfPass(const std::vector<const TCGraphicBitMapVectorObject*>& dead);
  // The wires that rubber bands name, sorted by address.
  std::vector<const TCGraphicBitMapVectorObject*> BandedWires() const;
  // A wire a page-wide pass absorbed or cut, at `place` in the list: freed
  // at once and its place left empty until RemoveWiresOfPass, unless a
  // rubber band names it (`banded`): then it goes into `kept`, to leave
  // with its band at the end.
  void DropWireOfPass(size_t place, const std::vector<const TCGraphicBitMapVectorObject*>& banded,
                      std::vector<const TCGraphicBitMapVectorObject*>& kept);
  TCWireTags* BeginWireScan(int32_t index, TCWireInfo& info);
  // Connection dots: the end markers (labels 0 and 1) of wires.
  void ClearConnectionDots();
  // The same, the dots also wiped from `context` (none: geometry only).
  void ClearConnectionDots(vel::DrawContext* context);
  // Every wire end's dot brought up to date: only the wires near what the
  // page's own wire edits touched when the dots are known otherwise
  // (wire_end_state.h), else every wire of the page.
  void MarkWireEnds();
  void SetDisplayConnectionDots(bool on) {
    if (on != displayConnectionDots_) wireEnds_.Forget();
    displayConnectionDots_ = on;
  }
  bool GetDisplayConnectionDots() const { return displayConnectionDots_; }
  // How many dot passes walked the whole page; a measure for tests and
  // benchmarks.
  size_t GetWholePageDotPassCount() const { return wholePageDotPasses_; }

  // Net names. Mode 2 marks the net as named by the user or a connector,
  // mode 1 as propagated.
  void PropagateWireName(int32_t index, int32_t mode);
  void NameWireAtConnectorPin(int32_t index, int32_t pin);
  void NameWiresAtConnectors(int32_t index);
  void PropagateAllWireNames();
  void ApplyConnectorNamesToWires();
  // Indexes of the wires that need a new automatic net name; equal
  // consecutive entries stand for one net.
  void GroupWiresByNet(std::vector<int32_t>& out, bool splitFirst);
  void ClearWireNetNames();
  // Pin label slots: 2 DC voltage, 3 DC current, 4 net name.
  void SetPinLabelsVisible(bool show, size_t slot);
  void ShowPinNetNames(bool show) { SetPinLabelsVisible(show, 4); }
  void ShowPinVoltages(bool show) { SetPinLabelsVisible(show, 2); }
  void ShowPinCurrents(bool show) { SetPinLabelsVisible(show, 3); }
  void UpdateProbeLabels();
  bool CollectPinNetNames(const TCSchematicObject& object, std::vector<std::string>& out) const;
  bool CollectPinQuantityNames(const TCSchematicObject& object,
                               std::vector<std::string>& out) const;

  // A run's DC operating point as the labels read it: the first value of a
  // signal looked up by name.
  enum class SignalLookup { kNotFound, kFound, kNoValue };
  using OperatingPointLookup = std::function<SignalLookup(const std::string& name, double& value)>;
  // DC voltages into wire value labels, DC voltages and currents into pin
  // label slots 2 and 3; "V?" and "A?" for signals the run lacks. A signal
  // found without a value counts as one not found and the pass goes on.
  void ShowOperatingPointLabels(const OperatingPointLookup& lookup);

  // ==== operating-point values (operating_point_values.cpp) ====
  // The page's run: the run named as the current run, else the first one;
  // none without run data.
  TCOutputWaveformData* GetPageRun() const;
  // The labels from the page's run (see the run form below); nothing when
  // the page has no run.
  void ShowOperatingPointLabels();
  // The labels from the run's operating-point record (plot type 13), each
  // component's operating-point list after its pins, then the DC powers.
  // Nothing without a view or without that record. The AC currents of
  // passives are a pass of their own (an AC-only run has no such record).
  void ShowOperatingPointLabels(TCOutputWaveformData& run);
  // Extension float 2 of every component: the sum over its pins of DC
  // voltage times DC current, from the pin labels.
  void ComputeDcPower();
  // The object's operating-point list from the record's device quantities
  // (designator[quantity]); emptied first, and left empty for a device
  // letter without quantities or with device operating points switched off.
  void FillDeviceOperatingPoint(const TCOutputWaveformDataRecord& record,
                                TCSchematicObject& object);
  // Currents (and powers, where the run holds them) of resistors,
  // capacitors and inductors written into the run's AC record from their
  // node voltages.
  void ComputePassiveAcCurrents(TCOutputWaveformData& run);
  // The device designer: resistor values and MOSFET widths that give the
  // simulated currents at the simulated voltages, for components whose
  // extension float 4 asks for it (1: the current taken as flowing the
  // other way). A mode of 0 does nothing.
  void DesignResistorValues(int32_t mode);
  void DesignMosfetSizes(int32_t mode);

 private:
  // The labels pass, one object at a time; `after` runs once an object's
  // labels are done, told whether its pins were labelled.
  using AfterOperatingPointLabels = std::function<void(TCSchematicObject&, bool pinsLabelled)>;
  void WriteOperatingPointLabels(const OperatingPointLookup& lookup,
                                 const AfterOperatingPointLabels& after);
  void WriteWireOperatingPoint(const OperatingPointLookup& lookup, TCSchematicObject& wire);
  // False for an object whose pins take no labels (too few pins or
  // quantity names). `quantities` is the pass's scratch list, reused from
  // one object to the next.
  bool WritePinOperatingPoints(const OperatingPointLookup& lookup, TCSchematicObject& object,
                               std::vector<std::string>& quantities);
  // Extension float 2 of one component from its pin labels.
  void StoreDcPower(TCSchematicObject& object);
  void FillDeviceOperatingPoint(const TCOutputWaveformDataRecord& record,
                                const TCSignalIndex& index, TCSchematicObject& object);

 public:
  // ==== end of operating-point values ====

  // Names looked up in simulation results carry the current run's name.
  void SetCurrentRunName(const std::string& name) { currentRunName_ = name; }
  const std::string& GetCurrentRunName() const { return currentRunName_; }
  std::string RunQualifiedName(const std::string& name) const;
  std::string RunQualifiedPinName(const std::string& qualifiedQuantity) const;
  // The quantity name of pin `pin` of `object`, run-qualified, with
  // ":Pin<n>" for subcircuits and schematics.
  std::string PinQuantityName(const TCSchematicObject& object, const std::string& quantity,
                              size_t pin) const;
  // Sets a pin label slot's text in the pin record, the drawn pin and the
  // component record; false for a pin or slot the object lacks.
  static bool SetPinSlotText(TCSchematicObject& object, size_t pin, size_t slot,
                             std::string_view text);
  static std::string PinSlotText(const TCSchematicObject& object, size_t pin, size_t slot);
  // Sets label `label` in the record and its drawn label object.
  static void SetLabelText(TCSchematicObject& object, size_t label, const std::string& text);
  // The same in two halves. The first touches nothing but the object, so
  // that a pass may run it on several threads; true when the label's
  // picture is to be made again (a shown label whose text changed), which
  // the second does on the thread of the pass's surface.
  static bool SetLabelTextUndrawn(TCSchematicObject& object, size_t label, const std::string& text);
  static void DrawLabelPicture(TCSchematicObject& object, size_t label);

  // On the view (label_edits.cpp): label `label` of object `index` set to
  // `text` and drawn again (only set while "Hide labels on component move"
  // is on); with `mode` not 0 the wire's name is spread over its net
  // (PropagateWireName) and the page repainted.
  void SetObjectLabel(int32_t index, size_t label, const std::string& text, int32_t mode);
  // Pin label `slot` of pin `pin` set and the object drawn again, its
  // labels hidden while "Hide labels on component move" is on unless
  // `keepLabels`.
  void SetPinLabel(int32_t index, size_t pin, size_t slot, const std::string& text,
                   bool keepLabels);
  // The device designer for resistors (kind 1), MOSFETs (kind 2) or both
  // (any other kind), then the value labels of those whose extension float
  // 4 asks for it worked out again; then the page is repainted.
  void RefreshLabelKinds(int32_t kind);

 private:
  // Net `net` (object indexes) takes the names of wire `index`.
  void GiveNetTheNamesOf(std::span<const int32_t> net, int32_t index, int32_t mode);
  // Takes the hover mark off and runs `edit` with the view's surface (none
  // without a canvas); true when the mark had been shown, so that the
  // caller evaluates the hover again once its whole edit is done.
  bool WithHoverSetAside(const std::function<void(vel::DrawContext*)>& edit);
  // The hover evaluated again at its last point.
  void HoverAgain();
  void NameNetsAtConnectors(const vel::WireNets& nets, const vel::NetMembers& members,
                            const std::vector<int32_t>& netOf);
  // The page-wide dot pass, and the one for the wires near `areas` (the
  // hit index current for the page).
  void MarkAllWireEnds();
  void MarkWireEndsNear(const std::vector<vel::Rect>& areas);
  // The dots after an edit of a few objects (a wire segment's end, an
  // object rebuilt in place; its changes filed, its repaint being
  // collected), the wires whose dots change filed anew.
  void ShowWireEndsAfterEdit();
  bool displayConnectionDots_ = true;  // "Display connection dots"
  size_t wholePageDotPasses_ = 0;
  std::string currentRunName_;
  // ==== end of wire connectivity and net names ====

 public:
  // ==== object list, selection, copying and page edits ====
  // (schematic_manager_selection.cpp, schematic_manager_edit.cpp)
  // Indexes are list indexes; the list order is the drawing order, so a
  // later object is drawn over and hit before an earlier one. A bad index
  // does nothing, or answers false, -1 or none.

  // Appends the object; false (nothing added) for none.
  bool AddObject(std::unique_ptr<TCSchematicObject> object);
  int32_t IndexOfObject(const TCSchematicObject* object) const;
  // An index at or past the end gives object 0's record, a negative one
  // (or an empty page) none.
  TCSchematicObjectData* GetObjectDataAt(int32_t index);
  vel::Point GetObjectPosition(int32_t index) const;
  int32_t IndexOfTitleBlock() const;
  int32_t IndexOfKind(int16_t kind) const;
  // Deletes every object and empties the list.
  void ClearObjects();
  void RescaleObjects(float zoom);
  // Union of every object with its parts, one pixel larger on every side;
  // false for an empty page.
  bool GetObjectsBounds(vel::Rect& out) const;
  // A view whose window still exists: operations that change what is seen
  // do nothing without one.
  bool HasLiveView() const;

  // The single-object selection calls (schematic_manager_view_drawing.cpp)
  // change the object's look and repaint the area it paints, before and
  // after, as the whole page paints it there; the whole page when
  // `repaint` is set.
  void SelectObjectAt(int32_t index, bool repaint);
  void DeselectObjectAt(int32_t index, bool repaint);
  void SetLabelSelected(int32_t index, size_t label, bool state, bool repaint);
  void SetPinLabelSelected(int32_t index, size_t pin, size_t label, bool state, bool repaint);
  void SetPinSelected(int32_t index, size_t pin, bool state, bool repaint);
  bool IsObjectSelected(int32_t index) const;
  // One of the object's labels, pin labels or pins is selected.
  bool IsObjectPartSelected(int32_t index) const;
  void DeselectAll(bool redraw);
  // Everything but the title block.
  void SelectAll();
  bool HasSelection() const;
  // Selects the objects a selection rectangle (page-relative screen units)
  // takes: inside it with `whole`, else touching it. Answers how many.
  int32_t SelectObjectsInRect(const vel::Rect& rect, bool whole);
  void SetObjectOffset(int32_t index, int32_t dx, int32_t dy);
  void SetObjectOffsetFrom(int32_t index, vel::Point point);
  void SetAllOffsetsFrom(vel::Point point);
  // Draws object `index` with its parts centred on `point`.
  void DrawObjectAt(int32_t index, vel::Point point, bool hideLabels);

  // Drawing on the view (schematic_manager_view_drawing.cpp): through the
  // page canvas; nothing without a live view.
  // The selected objects (and those with a selected part), last first.
  void EraseSelectedObjects(bool partsOnly);
  // std::invalid_argument outside the list.
  void EraseObjectAt(int32_t index);
  // Each selected object (or selected part) dragged to `point` less its
  // drag offset; moving anything but a probe marks the objects moved.
  void DrawObjectsDragged(vel::Point point, bool snap, bool hideLabels);
  // The same for what floats while placing or pasting: the objects move,
  // and where they were and where they are now is painted afresh, so that
  // what lay under them shows again as it is.
  // Labels hidden per "Hide labels on component move", in this repaint
  // as in every later drawing of the page until the drop.
  void MoveFloatingObjects(vel::Point point, bool snap);
  // The selected objects' labels hidden (or shown again) in every drawing.
  void HideFloatingLabels(bool hide);
  // The drag of both: on `surface` (null: moved without painting) of which
  // `visible` shows.
  void DragSelectionOn(vel::DrawContext* surface, const vel::Rect* visible, vel::Point point,
                       bool snap, bool hideLabels);
  // Where the objects with something selected paint (page pixels).
  vel::Rect SelectionPaintArea();
  // DeselectAll on the caller's surface, repainting only graphs there.
  void DeselectAllOnDC(vel::DrawContext* context);
  // Frames the hit part of `object` (a wire itself is only highlighted)
  // and makes it the hovered object.
  void ShowHoverMark(TCSchematicObject* object, const TCHitTestResult& hit);
  // While the selection moves with hidden labels: the labels get their
  // pictures and the objects are drawn with the drag flag, and back.
  void BeginLabelDrag();
  void EndLabelDrag();
  // One object's label and pin-label pictures: made while it follows the
  // mouse with hidden labels, let go once it is dropped or dropped out.
  static void HoldLabelPictures(TCSchematicObject& object, bool hold);
  // The rubber rectangle of rectangle selection, inverted on the caller's
  // surface (drawing the same frame again removes it). Negative points are
  // taken as 0; the rectangle is kept normalised.
  void BeginSelectionRect(vel::DrawContext* context, vel::Point point);
  void StretchSelectionRect(vel::DrawContext* context, vel::Point point);
  void EraseSelectionRect(vel::DrawContext* context);
  const vel::Rect& GetSelectionRect() const { return selectionRect_; }
  bool IsSelectionRectShown() const { return selectionRectShown_; }
  bool GetObjectsMoved() const { return objectsMoved_; }
  void ClearObjectsMoved() { objectsMoved_ = false; }
  bool IsHoverMarkShown() const { return hoverMarkShown_; }
  // Removes the hover frame from the view and forgets the hovered object.
  void ClearHoverMark();
  // Removes the hover frame (and a hovered wire's highlight) from the view;
  // the hovered object stays what the commands under the pointer act on.
  void HideHoverMark();
  // Where the hover was last evaluated (view point).
  void SetLastHoverPoint(vel::Point point) { lastHoverPoint_ = point; }
  const vel::Rect& GetHoverBounds() const { return hoverBounds_; }

  // ---- hover and tool tips (hover.cpp) ----
  // The program-wide status text; setting it also hands it to the status bar.
  static const std::string& GetStatusText();
  static void SetStatusText(const std::string& text);
  vel::Point GetHoverPoint() const { return lastHoverPoint_; }
  // The part hovered last (1 component, 2 wire, 3 label, 4 pin, 5 pin
  // label, 6 text, 8 graph, 9 plot area); 0 when nothing is hovered.
  int32_t GetHoverHitPart() const { return hoveredObject_ != nullptr ? hoverHitPart_ : 0; }
  // The mouse at view point (x, y) without a drag: the object part under it
  // is marked and described in the status text and a floating label. Other
  // objects answer before wires, the first in list order winning.
  void UpdateHover(int32_t x, int32_t y);
  // The indexes of the objects that may answer a hit test at page point
  // `at`, in list order (every other object's hit test answers false).
  std::vector<int32_t> HitCandidatesAt(vel::Point at) {
    return hitIndex_.CandidatesAt(settings_.objects, at);
  }
  // How many times the hit index was made again (it follows the objects).
  size_t GetHitIndexBuildCount() const { return hitIndex_.BuildCount(); }
  // How many join and split passes found their wires through the hit
  // index rather than by walking every object; a measure for tests.
  size_t GetWireScansThroughHitIndexCount() const { return wireScansThroughHitIndex_; }
  // How many times the list of what a drag moves was made again (it
  // follows the object list and every selection change).
  size_t GetDragSetBuildCount() const { return dragSet_.BuildCount(); }
  // The status text for a part of `object`; `readout` says a graph's
  // read-out found a signal.
  void BuildStatusText(const TCSchematicObject& object, const TCHitTestResult& hit, bool readout);
  // The read-out over a graph at page point (x, y): true when a signal lies
  // under it (the status text then reads it out).
  bool UpdateGraphReadout(TCSchematicObject& graph, int32_t x, int32_t y);
  // The text in the view's tip window near `point` when the drawing
  // settings enable floating labels of `kind` (0 schematic, 1 graph) and
  // the window is idle or selecting.
  void ShowFloatingLabel(vel::Point point, const std::string& text, int32_t kind);

  // ---- graphs and probes (graph_probes.cpp) ----
  // Graphs are objects of kind 2; names are their label 3.
  TCSchematicObject* FindGraphByName(const std::string& name) const;
  int32_t IndexOfGraphNamed(const std::string& name) const;
  // The first object whose label 3 equals `name` ignoring case.
  TCSchematicObject* FindObjectByDesignator(const std::string& name) const;
  // The record copied into the probe record at the start of every probe
  // (program-wide test-point settings; the settings record sets it, and
  // until then it holds a new settings record's test point).
  static const TCTestPointData& DefaultProbe();
  static void SetDefaultProbe(const TCTestPointData& probe);
  // Graph `index` becomes the active graph (label 4 "Active", its name the
  // page's active-graph name) and every other graph "Inactive"; an index
  // that is not a graph's leaves every graph inactive and the name as it
  // was. False without a live window.
  bool SetActiveGraph(int32_t index);
  // After a run has finished or a schematic was loaded: every graph bound
  // to the run's record of its plot type (signals and run set), the probe
  // markers applied to the graphs, the operating-point labels written, the
  // AC currents of passives written into the run and the page redrawn.
  // False without a live window; the AC currents are written even then.
  bool AttachRunToGraphsAndLabels(TCOutputWaveformData& run);
  // Graphs whose label 4 is empty or begins with "A" lose their signals.
  void ClearActiveGraphSignals(bool repaint);
  // The probe's signal into every graph whose title does not speak of
  // "noise"; with its replace flag the active graphs are cleared first.
  void ApplyTestPointToGraphs(const TCTestPointData& probe);
  // The names chosen in the signals list into the graphs in list order, up
  // to and including the first noise graph.
  void ShowSignalsOnGraphs(const std::vector<std::string>& names);
  void SelectSignalsInGraphs(const std::vector<TCTestPointData>& probes);
  // Every probe marker's node applied to the graphs.
  void ApplyProbeMarkersToGraphs();
  // A click that probes (flags: 4 Shift, 0x20 the probe bit, 0x40 Alt held)
  // at view point (x, y): the signal name of the pin, body or wire hit goes
  // into the probe record and the graphs. Answers 9 (0 without a window).
  virtual int32_t ProbeNet(uint32_t flags, int32_t x, int32_t y);
  // The signal name a probe on `hit` of `object` gives; empty when the part
  // probes nothing.
  std::string ProbeSignalName(const TCSchematicObject& object, const TCHitTestResult& hit) const;
  // A designed filter's values (designator, value) into the labels 2 of
  // the page's parts; false when a name is missing (that pair skipped).
  bool ApplyFilterValues(const std::vector<std::pair<std::string, double>>& filter);
  // The graph (none: the page's first graph) sized to `rect` at the page
  // zoom; the same rectangle twice does nothing, and a size that is 0 or
  // beyond the record's 16-bit fields keeps the old one.
  void ResizeGraphToRect(TCSchematicObject* graph, const vel::Rect& rect);
  // `graph` moved on the page by `shift` (screen pixels at the page zoom).
  void MoveGraphBy(TCSchematicObject& graph, vel::Point shift);
  // The title row of `graph` begins `x` page units right of its plot's
  // left edge (0 as a new graph has it; less to begin left of it); the
  // graph's labels are laid out again when that changes.
  void SetGraphTitleStart(TCSchematicObject& graph, int32_t x);
  // The plot of `graph` zoomed to `rect` (page coordinates) by the graph
  // code, the graph erased and drawn again; nothing for a rectangle under
  // 2 pixels on a side. The graph's size stays.
  void RedrawGraphAtRect(TCSchematicObject& graph, const vel::Rect& rect);

  // ---- graphs bound to runs (graph_run_binding.cpp) ----
  // The plot of `header` onto the page (its run link becomes the page's
  // runs): a new graph named with the active-graph name when there is none,
  // else that graph replaced in place by one built with the header's
  // settings (a calculator graph keeps its own). False without a live
  // window, without a header or when the graph cannot be built.
  bool AddOrUpdateGraph(TCOutputWaveformDataHeader* header);
  // Every graph bound to the record of its plot type in `run`, then every
  // test point selected into every graph and the page redrawn. False
  // without a live window, a run or the page's runs.
  bool AttachRunsToGraphs(TCOutputWaveformData* run, const std::vector<TCTestPointData>& testPoints);
  // Every graph bound to the record of its plot type in `run` and
  // rescaled, without a live window: a schematic read with its last
  // output shows its graphs' traces. Nothing without a run or page runs.
  void AttachRunsToGraphsByName(TCOutputWaveformData* run);
  // With exactly one run: the graph's trace choice becomes that run's
  // display modes for its plot type.
  void ApplyGraphSignalsToRun(TCSchematicObject& graph);
  // With exactly one run, once per graph in a row: its trace choice and
  // floating-cursor positions into the run, its size into every run.
  void StoreGraphSizeInRuns(TCSchematicObject& graph);
  // The graph whose size went into the runs last; forgotten with it.
  const TCSchematicObject* GetLastSizedGraph() const { return lastSizedGraph_; }
  // The graph's axis labels built again and drawn (runs, a header and a
  // live window needed).
  void RefreshGraphLabels(TCSchematicObject& graph);
  // The active graph rebuilt at its zoom and drawn; auto-scaling first
  // resets its view (automatic axes, no zoom rectangle, in every run).
  void RedrawActiveGraph();
  void AutoScaleActiveGraph();
  // While a run marches: every graph bound to the live runs, and drawn
  // with the run's progress.
  void UpdateGraphData(TCWaveformDataRuns* runs, std::vector<TCSignal>* signalList, int32_t first,
                       int32_t last);
  // The same for a page whose graphs show plots of any kind (a schematic
  // page): only the graphs of `plotType` are bound to the page's runs with
  // `marchingRun` marching; the others keep what they show.
  void BeginMarchingGraphs(int32_t plotType, int32_t marchingRun);
  // `xEnd`: the x axis reaches at least this far (NaN: as the data reach).
  void AdvanceMarchingGraphs(int32_t point, double xEnd = std::numeric_limits<double>::quiet_NaN());
  // The reading has stopped: every marching graph draws the points a
  // tick's limit left waiting, built off the view and shown in one
  // repaint.
  void CatchUpMarchingGraphs();

  // ---- graph commands and the cursor (graph_readout.cpp) ----
  void SetSignalColourInGraphs(const TCTestPointData& probe);
  // "Change Waveform Colour": the signal under view point (x, y) in the
  // hovered graph takes `colour` in every graph.
  void SetSignalColourAtHover(int32_t x, int32_t y, int32_t colour);
  // The hovered graph's mouse value (its header and every run) set to
  // `value`; the page-colour command passes the colour chosen.
  void SetGraphOptionAtHover(int32_t x, int32_t y, int32_t value);
  // "Change Graph Background Colour": the graph under view point (x, y)
  // (its header and every run) takes `colour` as its background and is
  // drawn again; false when no graph lies there.
  bool SetGraphBackgroundAtHover(int32_t x, int32_t y, vel::Color colour);
  // The graph's floating cursor moved to page point (x, y); when a signal
  // lies there the axis labels follow.
  void MoveFloatingCursorTo(TCSchematicObject& graph, int32_t x, int32_t y);

 private:
  // What a command that acts on the object under the pointer (delete,
  // turn, copy, store as defaults) takes: the hovered object, or a
  // selected object of its kind (a part for a part, a wire for a wire,
  // never a graph) the pointer rests on as well when the hovered one is
  // neither selected nor a graph; null without a hover.
  TCSchematicObject* HoverTarget();
  // The topmost selected object (or one with a selected label or pin) of
  // the kind of `hovered` that the page point `at` hits, with its hit,
  // among `candidates` (HitCandidatesAt(at), which the caller has); null
  // when `hovered` is itself selected or a graph, or none is there.
  TCSchematicObject* SelectedObjectOverHover(const TCSchematicObject& hovered, vel::Point at,
                                             const std::vector<int32_t>& candidates,
                                             TCHitTestResult& hit);
  // The binding shared by both run attachments.
  void BindGraphsToRun(TCOutputWaveformData& run, bool runChoosesTraces = false);
  // The graph drawn with its parts at its place on the view.
  void DrawGraphOnView(TCSchematicObject& graph);
  TCSchematicObject* lastSizedGraph_ = nullptr;

 public:
  // The topmost hit at view point (x, y); the viewport origin is taken off
  // first. Index -1 and part 0 without a live view or when nothing is hit.
  TCHitTestResult HitTest(int32_t x, int32_t y, bool exact, bool skipWirePins, bool pinsOnly);
  int32_t FindObjectAt(int32_t x, int32_t y, bool exact);
  TCSchematicObject* FindConnectionAt(const TCSchematicObject* exclude, vel::Point point);

  // A new object from built-in entry `builtinIndex` (or, for 0, from
  // `record`) selected alone and drawn centred on (x, y); false after
  // "Unable to create symbol".
  virtual bool InsertNewObject(int32_t x, int32_t y, int builtinIndex, int32_t subKind,
                               const TCSchematicObjectData* record);
  // First labels of a new object; 0 on failure.
  int InitNewObjectLabels(TCSchematicObject& object, int32_t subKind);
  // Builds the object from the record at the page zoom and appends it;
  // its index, -1 (nothing added) when it cannot be built.
  int32_t AddObjectFromRecord(std::unique_ptr<TCSchematicObject> object,
                              const TCSchematicObjectData& record);
  // std::invalid_argument outside the built-in table.
  int32_t AddObjectFromBuiltin(int builtinIndex);
  int32_t AddObjectCopy(const TCSchematicObjectData& record);
  // Copies of every object to the end of `target`, skipping (with
  // "Cannot add a component to itself") a block whose schematic is
  // `fileName`.
  bool CopyObjectsTo(TCSchematicManager* target, const std::string& fileName) const;
  bool CopySelectionTo(TCSchematicManager* target);
  // Called on the clipboard's page: its objects become `target`'s
  // selection, following the mouse from view point (x, y).
  bool PasteIntoPage(TCSchematicManager* target, int32_t x, int32_t y,
                     const std::string& fileName);
  void DropSelectionAt(int32_t x, int32_t y);
  // The hover code names the object under the mouse; edits then act on it
  // alone.
  void SetHoveredObject(TCSchematicObject* object) { hoveredObject_ = object; }
  TCSchematicObject* GetHoveredObject() const { return hoveredObject_; }
  void DeleteHoveredObject(bool keep);
  // Needs a live view: this page's settings, run data and objects become
  // copies of `source`'s.
  bool CopyPageFrom(const TCSchematicManager& source);
  // Object `index` rebuilt from `record` (which may be its own) and filed
  // again where the page looks up hits and paint; the wire ends its pins
  // left or reached take their dots, and the view repaints where the
  // object and those dots were and are. False for a bad index or a record
  // that cannot be built.
  bool RefreshObjectAt(int32_t index, const TCSchematicObjectData& record);
  // Every object takes the program's colours now; the page is current.
  void ApplyColourSettings();
  // The program's colours changed while the page is not shown: it takes
  // them before it is next drawn anywhere (a view attached, a repaint, a
  // print, a picture of its objects), not now for nobody to see.
  void MarkColoursStale() { coloursStale_ = true; }
  bool ColoursStale() const { return coloursStale_; }
  // ApplyColourSettings when the page was marked stale.
  void RefreshStaleColours();
  // "\nname=value" for every operating-point entry; "" without an object.
  static std::string ParameterListText(const TCSchematicObject* object);
  // Appends a copy of `pair`; its index.
  static int32_t AppendNameValue(std::vector<TCNameValueData>& list,
                                 const TCNameValueData& pair);
  void ClearDeleted();
  size_t GetDeletedCount() const { return deletedObjects_.size(); }
  // Puts the deleted objects back; the restored objects, by address: the
  // wire tidy that follows may move them, so their indexes are looked up
  // afterwards (a restored wire may be gone, joined to another).
  std::vector<const TCSchematicObject*> Undelete();
  // Hands the selection's records to the library as the defaults of their
  // built-in entries.
  void StoreSelectionAsDefaults();

  virtual void DeleteSelection(bool keep);
  // A deleted probe marker leaves its node (pin 0's net name) in the probe
  // record.
  void SetProbeFromPin(const TCSchematicObject& probe);
  // Symbol-editor pins (kinds 8 to 11) give their number (pin 0's label 1,
  // counted from 1) back to the pin number pool; a text that is not such a
  // number gives nothing back.
  void ReleasePinNumber(const TCSchematicObject& pin);
  // What a deleted object hands back once it has left the list: a
  // symbol-editor pin its number to the pool, a probe marker its node to
  // the probe record and the graphs.
  void ReleaseDeletedObject(const TCSchematicObject& object);
  // An undeleted symbol-editor pin takes its number from the pool again;
  // when a pin drawn since has it, the pin takes a new number (its name
  // kept).
  void RetakePinNumber(TCSchematicObject& pin);
  // A symbol-editor pin (kinds 8 to 11) just added takes number n from the
  // pool: its pin 0 shows net name n, number n + 1 (hidden) and the name
  // "Name" followed by n + 1.
  void NumberNewSymbolPin(TCSchematicObject& pin);
  void RotateSelection();
  void MirrorSelection();
  void FlipSelection();
  bool GetSelectedItemPosition(vel::Point& out) const;

 private:
  // `change` alters how `object` looks; then the page is repainted when
  // `repaint` is set, else the area the object painted before and paints
  // after.
  void ChangeLookOf(TCSchematicObject& object, const std::function<void()>& change, bool repaint);
  // Repaints `area` (page pixels) whose looks changed, or adds it to the
  // looks gathered now.
  void RepaintLooks(const vel::Rect& area);
  // While it lives, the looks changed without a whole repaint (and the
  // deselections of DeselectAll(true)) gather into one area, repainted when
  // it ends: a selection rectangle that takes in many objects at once, or a
  // click that moves the selection, repaints once.
  class GatheredLookChanges {
   public:
    explicit GatheredLookChanges(TCSchematicManager& page);
    ~GatheredLookChanges();
    GatheredLookChanges(const GatheredLookChanges&) = delete;
    GatheredLookChanges& operator=(const GatheredLookChanges&) = delete;

   private:
    TCSchematicManager& page_;
    vel::Rect area_;
    vel::Rect* outer_;
  };
  // Removes object `index` from the list and answers it, every reference
  // to it forgotten.
  std::unique_ptr<TCSchematicObject> DetachObject(size_t index);
  // Joins, splits, names and dots the wires again after an edit.
  void CleanUpWires();
  // The dots again after parts left the page or came back to it.
  void ShowWireEndsAfterPartsChanged();
  void TransformSelection(void (TCSchematicObject::*transform)());
  vel::Point selectionAnchor_;
  vel::Rect selectionRect_;
  bool selectionRectShown_ = false;

 public:
  // ==== end of object list, selection, copying and page edits ====

  // ==== graph cursor marks (cursor_marks.cpp) ====
  // Two marks (built-in entry 1, a small box) show where a graph's two
  // measuring cursors stand; the floating cursor moves the active one.
  // Marks are 0 and 1; another number does nothing. Points are page points
  // (screen units, viewport origin taken off) on which a mark is centred.
  // The operations that draw need a live view and do nothing without one.

  // Made at zoom 1, selected, from the built-in table (true when the mark
  // exists); false, and no mark, without the entry.
  bool CreateCursorMark(int32_t mark);
  // A deleted mark stays gone until it is created again.
  void DeleteCursorMark(int32_t mark);
  // A mark is made from the table when first asked for, not with the page:
  // a page reads nothing of the built-in table when made, so it may be
  // made before the table is complete (or while it is being filled).
  const TCSchematicObject* GetCursorMark(int32_t mark) const;
  void EraseCursorMark(int32_t mark);
  void DrawCursorMarkAt(int32_t mark, vel::Point point);
  // The active mark drawn again where it stands.
  void DrawActiveCursorMark();
  // The active mark erased and drawn at `point`; after a full repaint it is
  // first drawn where it stood.
  void MoveCursorMark(vel::Point point);
  // The other mark becomes the active one (the floating cursor then fills
  // that cursor's values) and moves to `point`.
  void ToggleActiveCursorMark(vel::Point point);
  bool AreCursorMarksStale() const { return cursorMarksStale_; }
  // The trace `cursor` lies on (magnitude for trace selectors 0 and 1,
  // phase otherwise) hidden through `graph`'s signal selection; the graph
  // is drawn again when that changed it.
  bool HideSignalAtCursor(TCSchematicObject& graph, const TCFloatingCursorData& cursor);
  // Whether a cursor has put the mark on the page: until then the page's
  // drawing leaves it out (pages without graphs never show one).
  bool IsCursorMarkPlaced(int32_t mark) const {
    return (mark == 0 || mark == 1) && cursorMarks_[mark] != nullptr && cursorMarkPlaced_[mark];
  }

 private:
  bool cursorMarkPlaced_[2] = {false, false};
  // Whether the mark was made, found impossible or deleted: it is not
  // made again unasked.
  mutable bool cursorMarkMade_[2] = {false, false};
  TCSchematicObject* CursorMarkObject(int32_t mark) const;
  // `symbolEditorMark`: the mark takes the symbol editor's grid.
  std::unique_ptr<TCSchematicObject> MakeCursorMark(bool symbolEditorMark) const;

 public:
  // ==== end of graph cursor marks ====

  // ==== editing state machine (schematic_manager_mouse*.cpp) ====
  // The window keeps the editing mode (EditingMode) and hands each mouse
  // event and the place, wire and cancel commands to the handler of its
  // mode; each handler answers the next mode. Points are window points:
  // the viewport origin is taken off for the page point. Flags: 1 left
  // button, 4 Shift, 8 Ctrl, 0x20 probe bit, 0x40 Alt at a button down.
  static constexpr uint32_t kLeftButton = 0x1;
  static constexpr uint32_t kShiftKey = 0x4;
  static constexpr uint32_t kCtrlKey = 0x8;
  static constexpr uint32_t kProbeBit = 0x20;
  static constexpr uint32_t kAltAtDown = 0x40;
  // Status texts 400 to 412; "" for another id.
  static std::string EditingStatusText(int id);
  static void SetEditingStatus(int id) { SetStatusText(EditingStatusText(id)); }

  // The mouse handlers and the cancel operations are virtual, so that a
  // recording page can stand in for one window's copy in tests.
  virtual int32_t OnButtonDownIdle(uint32_t flags, int32_t x, int32_t y);
  virtual int32_t OnButtonUpIdle(uint32_t flags, int32_t x, int32_t y);
  virtual int32_t OnMouseMoveIdle(uint32_t flags, int32_t x, int32_t y);
  virtual int32_t OnButtonDownSelected(uint32_t flags, int32_t x, int32_t y);
  virtual int32_t OnButtonDownMoving(uint32_t flags, int32_t x, int32_t y) {
    return OnButtonDownSelected(flags, x, y);
  }
  virtual int32_t OnButtonUpSelected(uint32_t flags, int32_t x, int32_t y);
  virtual int32_t OnMouseMoveSelected(uint32_t flags, int32_t x, int32_t y);
  virtual int32_t OnMouseMoveMoving(uint32_t flags, int32_t x, int32_t y);
  virtual int32_t EndMove(uint32_t flags, int32_t x, int32_t y);
  virtual int32_t OnButtonDownSelecting(uint32_t flags, int32_t x, int32_t y) {
    return EndSelectionRectangle(flags, x, y);
  }
  virtual int32_t EndSelectionRectangle(uint32_t flags, int32_t x, int32_t y);
  virtual int32_t TrackSelectionRectangle(uint32_t flags, int32_t x, int32_t y);
  virtual int32_t BeginGraphResize(uint32_t flags, int32_t x, int32_t y);
  virtual int32_t TrackGraphResize(uint32_t flags, int32_t x, int32_t y);
  virtual int32_t EndGraphResize(uint32_t flags, int32_t x, int32_t y);
  // The wire command's handlers are virtual: a page kind may answer its own
  // mode.
  virtual int32_t BeginWireMode() { return 7; }
  virtual int32_t BeginWireWhileSelected();
  virtual int32_t CancelToIdle() { return 0; }
  virtual int32_t DeselectAllToIdle();

  // Placing, pasting and wires (schematic_manager_mouse_place.cpp).
  int32_t PlaceObjectWhenIdle(int32_t x, int32_t y, int builtinIndex, int32_t subKind,
                              const TCSchematicObjectData* record) {
    return PlaceObjectServing(0, x, y, builtinIndex, subKind, record);
  }
  int32_t PlaceObjectWhenSelected(int32_t x, int32_t y, int builtinIndex, int32_t subKind,
                                  const TCSchematicObjectData* record) {
    return PlaceObjectServing(1, x, y, builtinIndex, subKind, record);
  }
  int32_t PlaceObjectWhenMoving(int32_t x, int32_t y, int builtinIndex, int32_t subKind,
                                const TCSchematicObjectData* record) {
    return PlaceObjectServing(2, x, y, builtinIndex, subKind, record);
  }
  int32_t PlaceObjectWhenSelecting(int32_t x, int32_t y, int builtinIndex, int32_t subKind,
                                   const TCSchematicObjectData* record) {
    return PlaceObjectServing(3, x, y, builtinIndex, subKind, record);
  }
  int32_t PlaceObjectWhenPlacing(int32_t x, int32_t y, int builtinIndex, int32_t subKind,
                                 const TCSchematicObjectData* record) {
    return PlaceObjectServing(4, x, y, builtinIndex, subKind, record);
  }
  int32_t PlaceObjectWhenPasting(int32_t x, int32_t y, int builtinIndex, int32_t subKind,
                                 const TCSchematicObjectData* record) {
    return PlaceObjectServing(5, x, y, builtinIndex, subKind, record);
  }
  // The wire being drawn goes first (and the selection with it); 4 when
  // placed, else 6.
  int32_t PlaceObjectWhenDrawingWire(int32_t x, int32_t y, int builtinIndex, int32_t subKind,
                                     const TCSchematicObjectData* record);
  // 4 when placed, else 7 (still waiting for a wire).
  int32_t PlaceObjectWhenWaitingForWire(int32_t x, int32_t y, int builtinIndex, int32_t subKind,
                                        const TCSchematicObjectData* record) {
    return PlaceObjectServing(7, x, y, builtinIndex, subKind, record);
  }
  virtual int32_t TrackPlacement(uint32_t flags, int32_t x, int32_t y);
  virtual int32_t OnButtonUpPlacing(uint32_t flags, int32_t x, int32_t y);
  virtual int32_t DropPlacedObject(uint32_t flags, int32_t x, int32_t y);
  virtual int32_t CancelPlacement();
  virtual int32_t BeginWireWhilePlacing();
  virtual int32_t TrackPaste(uint32_t flags, int32_t x, int32_t y);
  virtual int32_t OnButtonUpPasting(uint32_t, int32_t, int32_t) { return 5; }
  virtual int32_t DropPaste(uint32_t flags, int32_t x, int32_t y);
  virtual int32_t CancelPaste();
  // The pasted objects stay where they are, their labels shown again.
  virtual int32_t BeginWireWhilePasting();
  virtual int32_t BeginWireSegment(uint32_t flags, int32_t x, int32_t y);
  virtual int32_t TrackWire(uint32_t flags, int32_t x, int32_t y);
  virtual int32_t EndWireSegment(uint32_t flags, int32_t x, int32_t y);
  virtual int32_t EndWireByDoubleClick(uint32_t flags, int32_t x, int32_t y);
  virtual int32_t DiscardWireInProgress();
  virtual int32_t HoverWhileWaitingForWire(uint32_t flags, int32_t x, int32_t y);
  TCSchematicObject* GetWireInProgress() const { return wireInProgress_; }
  int32_t GetLastInsertedIndex() const { return lastInsertedIndex_; }
  vel::Point GetLastValidDragPoint() const { return lastValidDragPoint_; }
  bool IsRectangleArmed() const { return rectangleArmed_; }
  // The library preview panes register here to show the clicked object;
  // nothing happens without one (and never on symbol-editor pages).
  using PreviewHook = std::function<void(const TCSchematicObject&)>;
  static void SetPreviewHook(PreviewHook hook);
  void ShowInModelSymbolTabs(const TCSchematicObject& object);

 private:
  int32_t PlaceObjectServing(int32_t mode, int32_t x, int32_t y, int builtinIndex,
                             int32_t subKind, const TCSchematicObjectData* record);
  // A probe at the click when Shift or the probe bit asks for one; true
  // when a probe was taken.
  bool ProbeTakenAt(uint32_t flags, int32_t x, int32_t y);
  vel::Point PagePoint(int32_t x, int32_t y) const;
  bool SelectionOffPage();
  bool graphHandleHit_ = false;

 public:
  // ==== end of editing state machine ====

  // ==== page drawing and printing (page_drawing.cpp, page_printing.cpp) ====
  // Surfaces are in device pixels. A surface cannot tell its clip box, so
  // the operations that fill the visible area are given it.

  // The view's painting side (not owned); Redraw and ApplyZoom draw nothing
  // without it.
  void SetPageCanvas(vel::SchematicPageCanvas* canvas) { pageCanvas_ = canvas; }
  vel::SchematicPageCanvas* GetPageCanvas() const { return pageCanvas_; }

  void FillBackground(vel::DrawContext* context, const vel::Rect& clipBox);
  // The dot grid at the grid pitch times the zoom, left out when that is
  // below 4 pixels (2 on symbol-editor pages).
  virtual void DrawGrid(vel::DrawContext* context, const vel::Rect& clipBox);
  // The dots DrawGrid puts for `clipBox`; with `only`, those inside it alone.
  void DrawGridWithin(vel::DrawContext* context, const vel::Rect& clipBox, const vel::Rect* only);
  // Symbol-editor pages: magenta crosses at the schematic grid.
  void DrawSymbolGrid(vel::DrawContext* context, const vel::Rect& clipBox);
  // The outer frame from the printable rectangle, rounded down to whole
  // multiples of ten grid pitches, and the inner frame one pitch inside.
  void ComputePageBorder();
  // The double frame with lettered columns and numbered rows; `shift`
  // moves it by the viewport origin.
  void DrawPageBorder(vel::DrawContext* context, bool shift);
  // Every object at its position minus the scroll position; false without
  // a surface.
  bool DrawObjects(vel::DrawContext* context);
  bool DrawObjectsOffset(vel::DrawContext* context, int32_t dx, int32_t dy);
  // The same for a surface showing only `visible`: objects painting
  // nothing there are skipped (their other drawing changes still made, or
  // already made by an earlier repaint that filed where they paint).
  bool DrawObjectsWithin(vel::DrawContext* context, int32_t dx, int32_t dy,
                         const vel::Rect& visible);
  // How many times the repaint filed where every object paints; a measure
  // for tests and benchmarks.
  size_t GetPaintIndexBuildCount() const { return paintedAreas_.BuildCount(); }
  // Whether the filed areas hold for the page as it is now, and the area
  // filed for the object at `index`: what a check against working every
  // area out again compares.
  bool PaintAreasCurrent() const { return paintedAreas_.Current(settings_.objects); }
  vel::Rect FiledPaintAreaOf(size_t index) const { return paintedAreas_.AreaOf(index); }
  // Where `object` paints in page pixels, as a whole repaint files it;
  // `alwaysAsked` when it lies too far out to be filed.
  vel::Rect PaintedPageAreaOf(TCSchematicObject& object, bool& alwaysAsked);
  // Every object with its parts at its position, then the cursor marks.
  bool DrawAllObjects(vel::DrawContext* context);
  // A new zoom for the page and every object, repainted; mode 6 (a wire
  // being drawn) starts the wire again at the new zoom. Nothing without a
  // live view and canvas, or for a zoom no conversion can use.
  void ApplyZoom(float zoom, int32_t mode);
  // ApplyZoom outside mode 6 less the painting, for a page whose view is
  // drawn whole next anyway (an opened page is drawn once its
  // view has been placed and scrolled, which a drawing now would precede).
  void ApplyZoomUndrawn(float zoom);
  // Background, grid, border and objects through an off-screen bitmap.
  virtual void Redraw();
  // The page at the print scale on `context`, the zoom restored afterwards.
  virtual bool PrintPage(vel::DrawContext* context);
  // The same, `fit` told the outer frame (at the print scale) before
  // anything is drawn: the printer side sizes the page to its paper there.
  using PrintFit = std::function<void(const vel::Rect& outerFrame)>;
  bool PrintPageFitted(vel::DrawContext* context, const PrintFit& fit);
  // First objects of a new schematic page, each left unselected and the
  // page repainted; built-in entries 168 and 22.
  bool PlaceTitleBlock();
  bool PlaceGround();
  // Both, with one repaint after them (a new page); false when either
  // could not be placed.
  bool PlaceFirstObjects();
  // The title block (unless its record's value C says it was placed by
  // hand) centred on the inner border's bottom-right corner, less half its
  // size.
  void MoveTitleBlockToCorner();
  const vel::Rect& GetInnerBorder() const { return innerBorder_; }
  const vel::Rect& GetOuterBorder() const { return settings_.outerBorder; }
  // Where the page frame leaves room to draw, at the page's zoom and not
  // scrolled: inside its inner line, clear of the lettered and numbered
  // strips. Empty on a page that never shows a frame. Whether the frame is
  // shown now is the caller's to ask (graph windows have their own switch).
  vel::Rect PageFrameDrawingArea() const;

 private:
  vel::SchematicPageCanvas* pageCanvas_ = nullptr;  // not owned
  vel::RepaintBuffer repaintBuffer_;
  bool collectingRepaint_ = false;
  vel::Rect repaintArea_;
  vel::Rect* gatheredLooks_ = nullptr;  // while looks changes are gathered
  std::vector<TCSchematicObject*> repaintAfter_;  // areas added when the passes end
  uint64_t repaintCollections_ = 0;  // how many collections began
  std::vector<int32_t> nearPlaces_;  // kept: the passes' questions allocate nothing here
  std::vector<int32_t> nearThirds_;  // the same for the wires met at a shared end
  size_t wireScansThroughHitIndex_ = 0;
  vel::Point TitleBlockCorner() const;
  // Whether a zoom can be applied: a usable zoom, a live view and canvas.
  bool CanZoomShownPage(float zoom) const;
  // The page's state at a new zoom, nothing painted: every object
  // rescaled and the border placed (grid snapping suspended meanwhile on
  // a symbol-editor page); the hover mark counts as gone.
  void RezoomPage(float zoom);
  // Repaints only `pageArea` (page pixels) of the view, as Redraw would
  // paint it there; the rest of the view keeps what it shows.
  void RedrawArea(const vel::Rect& pageArea);
  // While a repaint is collected (a wire end and its passes, an object
  // rebuilt in place): the area every object the edit adds, removes or
  // changes painted before and paints after.
  void NoteRepaintOf(TCSchematicObject& object);
  // While it lives, NoteRepaintOf gathers the area an edit changes, for a
  // repaint of that area only.
  class CollectedRepaint {
   public:
    explicit CollectedRepaint(TCSchematicManager& page);
    ~CollectedRepaint();
    CollectedRepaint(const CollectedRepaint&) = delete;
    CollectedRepaint& operator=(const CollectedRepaint&) = delete;

   private:
    TCSchematicManager& page_;
  };
  // An edit of a few of the page's objects (some perhaps added or taken
  // out) that the hit index and the painted areas follow without asking
  // every object again: while it lives, the page accounts for what
  // changes, and Finish names every object added or changed, each then
  // filed anew. Ended without Finish, both are made again when next asked.
  // Every object appended while it lives is named by itself: an addition
  // missed would let a new object take over what was filed for a freed one
  // at the same address.
  class FollowedEdit {
   public:
    explicit FollowedEdit(TCSchematicManager& page);
    ~FollowedEdit();
    FollowedEdit(const FollowedEdit&) = delete;
    FollowedEdit& operator=(const FollowedEdit&) = delete;
    // `changed` are objects in the page's list.
    void Finish(std::span<TCSchematicObject* const> changed);
    // The page's own notes while the edit lives.
    void NoteAdded(TCSchematicObject* object) { added_.push_back(object); }
    void NoteGone(const TCSchematicObject* object) { std::erase(added_, object); }
    FollowedEdit* Outer() const { return outer_; }
    const std::vector<TCSchematicObject*>& Added() const { return added_; }
    // Whether the hit index held the page as it was when the edit began,
    // while the repaint collected since then names what the edit changed.
    bool IndexKnownAtStart() const {
      return indexKnownAtStart_ && page_.collectingRepaint_ &&
             page_.repaintCollections_ == collectionAtStart_;
    }

   private:
    TCSchematicManager& page_;
    FollowedEdit* outer_ = nullptr;  // an edit begun inside another
    std::optional<vel::AccountedGeometryChange> accounting_;
    std::vector<TCSchematicObject*> added_;
    bool indexKnownAtStart_ = false;
    uint64_t collectionAtStart_ = 0;
  };
  FollowedEdit* liveEdit_ = nullptr;  // the innermost edit still alive
  // Draws `object` on a surface scrolled by (dx, dy) when it paints in
  // `visible`; whether it did.
  bool DrawObjectIfWithin(TCSchematicObject& object, vel::DrawContext* context, int32_t dx,
                          int32_t dy, const vel::Rect& visible);
  // ==== end of page drawing and printing ====

  // The first objects placed, unselected, without the repaint.
  bool InsertTitleBlock();
  bool InsertGround();

 protected:
  // Clears every reference the manager keeps to `object` before it dies.
  void ForgetObject(const TCSchematicObject* object);

  // Members in the order the editing code expects them.
  bool rectangleArmed_ = false;     // a drag may begin the selection rectangle
  vel::Point armedAt_;              // where the button went down that armed it
  vel::Point lastValidDragPoint_;   // last point that kept the selection on the page
  bool hoverMarkShown_ = false;
  bool objectsMoved_ = false;       // read and cleared by the document
  vel::Rect hoverBounds_;
  vel::Rect innerBorder_;           // its bottom-right corner holds the title block
  int32_t wireInProgressIndex_ = kNoIndex;
  TCSchematicObject* wireInProgress_ = nullptr;
  vel::Point wireStart_;            // page units
  int32_t lastInsertedIndex_ = kNoIndex;
  TCWireList wireList_;
  TCSchematicObject* currentObject_ = nullptr;
  // What the labels of this page may keep of pictures between paintings:
  // named while the page loads, takes, places and paints its objects.
  TCPagePictureBudget pictureBudget_;
  TCSchematicManagerData settings_;
  vel::ObjectBoundsIndex hitIndex_;  // where objects can be hit
  vel::DragSet dragSet_;             // what a drag moves
  vel::PaintedAreaIndex paintedAreas_;  // where objects paint
  vel::WireEndState wireEnds_;          // whether the dots are known
  // The title block's index as last found, with the painted-area filing it
  // was found under: while that filing holds, the list is unchanged.
  struct TitleBlockFinding {
    bool known = false;
    size_t filing = 0;
    int32_t index = -1;
  } titleBlockFound_;
  TCWaveformDataRuns* runData_ = nullptr;  // not owned
  std::vector<std::unique_ptr<TCSchematicObject>> deletedObjects_;  // for undelete
  bool repeatPaste_ = true;
  bool symbolEditorPage_ = false;
  bool previewPage_ = false;
  bool coloursStale_ = false;  // see MarkColoursStale
  vel::Point lastHoverPoint_;
  TCSchematicObject* hoveredObject_ = nullptr;
  int32_t hoverHitPart_ = 1;
  int32_t zoomIndex_ = kInitialZoomIndex;
  mutable std::unique_ptr<TCSchematicObject> cursorMarks_[2];
  TCNumberStack pinNumbers_;
  TCTestPointData probe_;
  int32_t activeCursorMark_ = 1;
  bool cursorMarksStale_ = false;
  TCFloatingCursorData floatingCursor_;
  vel::Rect lastFittedRect_;  // the rectangle a graph was last fitted to
};
