#pragma once
// A page object: one component, wire, text, graph, probe, connector,
// ground or title block on a page. It embeds its component record and owns
// the drawn objects of its labels and pins; after a rebuild these follow
// the record one to one (pin objects to pins, label objects to labels).
//
// File form: the component record, the base object, then the pin section
// (an int32 pin object count and each pin object, a ONE-byte label object
// count and each label object). On load the object is rebuilt from what
// was read; an object that cannot be rebuilt still reads its pin section so
// that the objects after it load from the right place.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/geometry.h"
#include "results/model/x_axis_window.h"
#include "schematic/records/graphic_bitmap_vector_object.h"
#include "schematic/records/hit_test_result.h"
#include "schematic/records/schematic_object_data.h"
#include "schematic/schematic_pin_object.h"

class TCFloatingCursorData;
class TCSignal;
class TCTestPointData;
class TCWaveformDataRuns;

class TCSchematicObject : public TCGraphicBitMapVectorObject {
  VEL_DECLARE_SERIAL(TCSchematicObject)
 public:
  // The label object count is one byte in the file.
  static constexpr size_t kMaxLabelObjects = 255;
  static constexpr int32_t kUnsetGraphState = -1;
  static constexpr size_t kGraphStateCount = 5;
  // The built-in entry whose width is the pin stub of a wire end.
  static constexpr int kWireEndStubEntry = 5;

  TCSchematicObject();
  // An empty object given CopyFrom.
  TCSchematicObject(const TCSchematicObject& other);
  TCSchematicObject& operator=(const TCSchematicObject& other);
  ~TCSchematicObject() override;

  // Graph state, node scratch, the full component record, the base object,
  // the label objects and the pin objects. The spare ints stay.
  void CopyFrom(const TCSchematicObject& other);

  // See the file form above. Storing first puts the drawn pin parts back
  // into the component record (SyncPinDataFromPins).
  void Serialize(vel::Archive& ar) override;
  // The pin section alone. Storing more than kMaxLabelObjects label
  // objects throws std::length_error before anything is written.
  void SerializePins(vel::Archive& ar);

  // Overrides of the drawn-object base.
  void CalcRect(int32_t x, int32_t y) override;
  bool DrawText(vel::DrawContext* context, int32_t x, int32_t y) override;
  void Mirror() override;
  void Rotate() override;
  void Flip() override;
  // Selected look for the object, highlighted look for every label and pin
  // label object, normal look for every pin object.
  void Select() override;
  // Everything back to the normal look.
  void Deselect() override;
  void SetPosition(vel::Point point) override;
  bool DrawAt(vel::DrawContext* context, int32_t x, int32_t y) override;
  // Makes the changes DrawAt(x, y) makes besides painting (points brought
  // to their places, pin places) and answers the area it would paint there:
  // a repaint skips an object whose area misses the surface.
  vel::Rect PrepareDrawAt(int32_t x, int32_t y);
  // The same where the object stands.
  vel::Rect PrepareDrawInPlace() { return PrepareDrawAt(screenPosition.x, screenPosition.y); }
  // A floating part under "Hide labels on component move" is drawn without
  // its labels and pin labels by every drawing of its page (DrawAt,
  // PrepareDrawAt, DrawWithParts) until its drop shows them again. Neither
  // copied nor stored.
  void SetLabelsHidden(bool hidden);
  bool LabelsHidden() const { return labelsHidden_; }
  // The base answer named with label 3's shown text (the net name); the
  // name stays as it was when there is no label 3.
  TCWireInfo& GetWireInfo() override;

  // Queries; out-of-range indexes give "", an empty rectangle or false.
  const std::string& GetText() const { return text; }
  size_t GetPinCount() const { return pinObjects.size(); }
  size_t GetLabelObjectCount() const { return labelObjects.size(); }
  vel::Rect GetPinRect(size_t pin) const;
  std::string GetLabelText(size_t label) const;
  std::string GetPinLabelText(size_t pin, size_t part) const;
  bool IsSelected() const { return selected != 0; }
  bool IsLabelSelected(size_t label) const;
  bool IsPinPartSelected(size_t pin, size_t part) const;
  bool IsPinSelected(size_t pin) const;

  // Adds a label object; false (nothing added) once kMaxLabelObjects are held.
  bool AddLabelObject(const TCGraphicBitMapVectorObject& label);
  // Resizes the label objects; false (nothing changed) beyond kMaxLabelObjects.
  bool SetLabelObjectCount(size_t count);

  // Page name "Page<n>" and number n on the object, its labels, its pins
  // and their labels.
  void SetPageNumber(int32_t number);
  // The pictures kept between paintings by the object, its labels, its
  // pins and their labels: counted in the budget of the page at work (a
  // page that takes the object), or let go (a page the object leaves).
  void FollowPictureBudgetWithParts();
  void ForgetKeptPicturesWithParts();
  // Every part of every pin object's pin record back into the matching pin
  // of the component record; counts are the record's, a pin or part the
  // objects lack is left as it is.
  void SyncPinDataFromPins();
  // Drops rubber bands naming `deadWire` from every pin.
  void ForgetRubberBandWire(const TCSchematicObject* deadWire);

  bool IsWire() const { return objectKind == TCSchematicObjectData::kWireObject; }
  // A number no other object of this process had before: it tells an object
  // from one made later at the address of a deleted one. A copy gets its own.
  uint64_t Serial() const { return serial_; }
  // The sub-kind: a test marker's display format, a source's kind, else
  // what the object was placed with (usually 0). It lives in the record's
  // 16-bit subtype field, so files, copies and the clipboard carry it and
  // only its low 16 bits are kept.
  int32_t GetSubKind() const { return record.valueC; }
  void SetSubKind(int32_t subKind) { record.valueC = static_cast<int16_t>(subKind); }
  // False when the last load could not rebuild the object: it keeps what it
  // read but has no picture, so it is neither drawn nor hit.
  bool RebuiltOnLoad() const { return rebuiltOnLoad_; }

  // Building from records (schematic_object_build.cpp).
  // False when the object cannot be built (object kind outside the
  // built-in table, a picture that cannot be made).
  bool CreateFromRecord(vel::DrawContext* context, const TCSchematicObjectData& source,
                        float newZoom);
  bool RebuildFromData(vel::DrawContext* context, const TCSchematicObjectData& source);
  // Wires get their two end pins, other objects one pin object per pin record.
  bool RebuildPins(vel::DrawContext* context);
  // Pin objects from the component record's pins (not for wires).
  bool BuildPinObjects();
  // A wire's two hidden end pins, kinds 5 and 6, placed on its ends, and
  // labels 0 and 1 showing ".". False (nothing changed) unless the
  // built-in table holds the pin stub entry.
  bool MakeWireEndPins();
  // One label object per label record (texts at the object's zoom).
  bool BuildLabelObjects(vel::DrawContext* context);
  // Label object `index` made again from its record (`surface` not null
  // for a visible label to get its picture).
  void BuildLabelObject(vel::DrawContext* surface, size_t index);
  // The object's text picture made again from its text.
  bool RebuildText(vel::DrawContext* context);
  // Label list of the record refreshed and its value and model labels kept
  // in step; with source data the label objects are built again.
  void RebuildLabels();

  // ---- orientation and zoom (schematic_object_build.cpp) ----
  // Turns the object's lines (copies of the record's library-orientation
  // lines) to the object's rotation, a quarter turn further first when
  // `step`; the record's pin offsets follow the reference symbol's pins.
  void RotateDrawing(bool step);
  // Mirrors the object's lines and the record's pin offsets about x = 0,
  // inverting the mirror flag first when `toggle`.
  void MirrorDrawing(bool toggle);
  // Every object line scaled by the object's zoom; false (and no lines)
  // when the scaled drawing would pass TCSymbolData::kMaxObjectPoints.
  bool ScaleSymbolLines();
  // Rebuilds picture, labels and pins for zoom `newZoom`; the screen
  // position follows the page position.
  bool RescaleToZoom(float newZoom);
  bool Rescale() { return RescaleToZoom(zoom); }
  // A graph at zoom `newZoom`: its plot, labels and pins; an automatic x
  // axis spans `xWindow` when one is given.
  bool RescaleGraph(float newZoom, bool keep, vel::OptionalXWindow xWindow = std::nullopt);
  // Interactive wires: a wire object started at screen `point` (snapped
  // when placing on the grid is on) and ended at `point`. The wire is kept
  // horizontal or vertical when "Draw only orthogonal wires" is on, unless
  // the caller sets `axisLockOff` (symbol-editor pages draw free lines).
  bool BeginWire(vel::DrawContext* context, vel::Point point, float newZoom);
  bool EndWire(vel::DrawContext* context, vel::Point point, bool axisLockOff);
  // A screen point snapped to the grid pitch times the zoom, when snapping
  // is on; else the point itself.
  vel::Point SnapScreenPoint(vel::Point point) const;

  // ---- graph members (graph_object_members.cpp) ----
  // They call the waveform code's registered hooks (graph_waveform_hooks.h),
  // which leave objects that are not graphs alone; without hooks they do
  // nothing and answer false.
  void BuildGraphTraces(bool keep);
  void BuildGraphLabels();
  bool ResizeGraph(vel::OptionalXWindow xWindow = std::nullopt);
  void SetGraphRect(const vel::Rect& rect);
  void AttachGraphRuns(TCWaveformDataRuns* runs, std::vector<TCSignal>* signalList, int32_t first,
                       int32_t last);
  bool DrawGraph(vel::DrawContext* context, int32_t point,
                 double xEnd = std::numeric_limits<double>::quiet_NaN());
  bool SelectGraphSignal(const TCTestPointData& probe);
  bool SetGraphSignalColour(const TCTestPointData& probe);
  void ClearGraphSignals();
  // True when a signal lies under page point (x, y); `cursor` then holds
  // its read-out.
  bool UpdateFloatingCursors(TCFloatingCursorData& cursor, int32_t x, int32_t y, bool select);

  // ---- parts (schematic_object_parts.cpp) ----
  // Parts take part in drawing and hit tests only while the drawn counts
  // equal the record's.
  bool PinsMatchRecord() const { return pinObjects.size() == record.pins.size(); }
  bool LabelsMatchRecord() const { return labelObjects.size() == record.LabelCount(); }
  // Where a part goes for the object drawn at screen `origin`; the origin
  // itself for an index outside.
  vel::Point PinPlace(vel::Point origin, size_t pin) const;
  vel::Point PinLabelPlace(vel::Point origin, size_t pin, size_t part) const;
  // A pin label's picture made again from the pin's record and put at its
  // place, after its text or visibility changed; else the page would go on
  // showing what it showed before. Nothing for a label the pin lacks.
  void RebuildPinLabel(size_t pin, size_t part);
  // A pin drawn in the symbol editor (object kinds 8 to 11).
  bool IsSymbolEditorPin() const { return GetKind() >= 8 && GetKind() <= 11; }
  vel::Point LabelPlace(vel::Point origin, size_t label) const;
  // Moves the object to (x, y) and draws it (`context` may be null: only
  // the geometry moves), then every pin, pin label and label at its place;
  // with `hideParts` the labels and pin labels move without being drawn.
  bool DrawWithParts(vel::DrawContext* context, int32_t x, int32_t y, bool hideParts);
  // Where an object put at screen `at` shows once its page position is
  // stored: a move off the grid (snapping on) stores the snapped page
  // position, and a reopened page draws it there. `at` itself for a wire
  // and with snapping off.
  vel::Point DrawnPlaceFor(vel::Point at) const;
  // Puts the labels where DrawWithParts at the object's own place puts
  // them, without drawing: their places are saved with the page.
  void PlaceLabelObjects();
  // Repaints the areas of the object and its visible parts; with
  // `partsOnly` the labels only when parts alone are selected.
  void EraseWithParts(vel::DrawContext* context, bool partsOnly);
  // Labels, then each pin's labels and the pin, then the object itself,
  // then a graph's plot area. False when nothing is hit or `result` is null.
  using TCGraphicBitMapVectorObject::HitTest;
  bool HitTest(TCHitTestResult* result, int32_t x, int32_t y, bool exact);
  // The object, the labels, then (unless `skipPins`) the pin labels.
  bool HitTestRect(TCHitTestResult* result, const vel::Rect& rect, bool whole, bool skipPins);
  vel::Rect GetRectWithParts() const;
  // Everything the object paints: its parts' rectangles and, for a graph,
  // its whole plot box (its own rectangle is only the band it is moved by).
  vel::Rect GetDrawnRectWithParts() const;
  vel::Rect GetPartRect(const TCHitTestResult& hit) const;
  bool GetSelectedPartPosition(vel::Point& out) const;
  // A part's look selected or not; the page repaints it (the object drawn
  // again alone would wipe what lies under it).
  void SelectLabel(size_t label, bool select);
  void SelectPin(size_t pin, bool select);
  void SelectPinLabel(size_t pin, size_t part, bool select);
  // Replaces a label's shown text (a text object's own text) and makes its
  // picture again; an empty text or an index outside does nothing (false).
  bool SetLabelText(vel::DrawContext* context, int label, const std::string& newText,
                    bool redraw);
  bool SetPinLabelText(vel::DrawContext* context, size_t pin, size_t part,
                       const std::string& newText);
  // After parts were dragged: their places back into the record as page
  // offsets from the object (and the pins), truncated toward zero.
  void StorePartOffsets();
  // Drags the object and its selected parts to screen (x, y) plus each
  // one's grab offset; parts not selected stay with the object. With
  // `partsOnly` unselected labels are not shown while parts alone move.
  // False when neither the object nor a part is selected.
  bool DragWithParts(vel::DrawContext* context, int32_t x, int32_t y, bool snap, bool partsOnly);
  // The same on a surface of which only `visible` shows (null: all of it):
  // parts leaving or reaching only hidden places are not painted.
  bool DragWithPartsWithin(vel::DrawContext* context, int32_t x, int32_t y, bool snap,
                           bool partsOnly, const vel::Rect* visible);
  // Drags a wire's second end to (x, y), snapped when `snap` and snapping is on.
  bool DragWireEnd(vel::DrawContext* context, int32_t x, int32_t y, bool snap);
  // Colours from the settings by drawing type, the object rebuilt at its
  // zoom with the selection of every part kept.
  void ApplyColours();
  // A symbol or wire whose parts already show the program's colours (the
  // usual case: one colour of one kind changed) takes its own three
  // colours and nothing is rebuilt; false, nothing changed, otherwise.
  bool TakeOwnColoursOnly();
  // A wire's end markers (labels 0 and 1): both hidden, or one shown as a
  // square of the end-marker size centred on its end of the wire.
  void HideEndMarkers();
  void ShowStartMarker();
  void ShowEndMarker();
  // Both markers at once, each picture made again only when it changes
  // (always with `remake`); the markers are placed at the wire's ends as
  // it lies now.
  void SetEndMarkers(bool start, bool end, bool remake = false);
  // Whether SetEndMarkers(start, end) would leave both markers as they are.
  bool EndMarkersUpToDate(bool start, bool end) const;
  // Puts the two end pins on the wire's ends (a wire) or every pin and pin
  // label at its place for the object's screen position, without drawing.
  void PlacePins();

  // ---- graph objects (graph_object_operations.cpp) ----
  // A graph with a waveform header fills its rectangle at screen (x, y)
  // with the header's background colour and dots the division corners in
  // its grid colour (columns from the left edge, rows up from the bottom).
  void DrawGraphBackground(vel::DrawContext* context, int32_t x, int32_t y) const;
  // Every axis back to automatic scaling over the whole plot, in the
  // header and in the runs it is linked to; false without a header or runs.
  bool ResetGraphView();
  // The axis labels were built for other axis signals than the header now
  // names (the floating cursor picked another signal): the labels need
  // building again. False without a header or its signal list.
  bool GraphNeedsRedraw() const;
  // The mouse value the page's graph option command hands over, kept in
  // the header and in every record of every linked run. False for an
  // object that is not a graph or has no header.
  bool SetGraphMouseValue(int32_t value);
  // The plot background, in the header and in every record of every
  // linked run; false as for the mouse value.
  bool SetGraphBackgroundColour(vel::Color colour);

  int16_t graphWidth = 0;   // plot size of a graph, set by the graph code
  int16_t graphHeight = 0;
  // After the graph size, both arrays lie within 48 bytes (one or two
  // cache lines as the object falls, where they straddled a line more
  // often): the wire passes read both of every wire.
  std::vector<TCSchematicPinObject> pinObjects;
  std::vector<TCGraphicBitMapVectorObject> labelObjects;
  TCSchematicObjectData record;
  std::array<int32_t, kGraphStateCount> graphState{kUnsetGraphState, kUnsetGraphState,
                                                   kUnsetGraphState, kUnsetGraphState,
                                                   kUnsetGraphState};
  int32_t spareIntA = 0;  // neither copied nor stored
  int32_t spareIntB = 0;
  int32_t nodeScratch = 0;  // the netlister's node naming

 private:
  // The object itself, its labels, its pins and their labels.
  template <typename Visit>
  void ForEachPicturedPart(Visit&& visit);

  static uint64_t NextSerial();
  uint64_t serial_ = NextSerial();  // neither copied nor stored

  // A wire end marker's place in page units, and whether it already shows
  // (or hides) as asked.
  vel::Point EndMarkerOffset(size_t end) const;
  bool EndMarkerUpToDate(size_t end, bool show) const;
  // The vector picture from the object's lines at the record's size times
  // the zoom, sides exchanged for a quarter or three-quarter turn.
  void MakeSymbolPicture();
  // Rebuilds the object after its record and base object were read.
  // False when it cannot be rebuilt; the caller still reads the pin section.
  bool RebuildAfterLoad();
  // Every pin already at its place for the object's screen position.
  bool PinsWherePlaced() const;
  // Label 0 shows the symbol name, except for wires and graphs and for an
  // object without labels.
  void ShowSymbolNameLabel();

  bool rebuiltOnLoad_ = true;
  bool labelsHidden_ = false;
};
