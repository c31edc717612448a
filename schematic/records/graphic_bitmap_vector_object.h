#pragma once
// The drawable object that carries a picture: a vector drawing of lines and
// arcs (component symbols, wires, graphs) or a small bitmap (text images of
// labels, pin labels, free texts and connection dots; bitmap resources).
//
// This holds the object's data side: the fields, the file form, copying,
// selection colours, the settings it reads, its screen rectangle, rectangle
// selection, and the position bookkeeping of moves. Pictures are not made
// here yet: the operations that render text or bitmaps, build vector lines
// or put pixels on a surface answer "nothing made" (false) or do only their
// bookkeeping, as each one's comment says, until the drawing surface exists.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/color.h"
#include "platform/geometry.h"
#include "schematic/records/graphic_object.h"
#include "schematic/records/line_data.h"
#include "schematic/records/wire_info.h"

// Waveform records of the results model; a graph only points at them.
class TCWaveformDataRuns;
class TCOutputWaveformDataHeader;

class TCGraphicBitMapVectorObject : public TCGraphicObject {
  VEL_DECLARE_SERIAL(TCGraphicBitMapVectorObject)
 public:
  // Which of the object's pictures the next drawing uses.
  enum class ImageChoice : uint8_t { kNone, kImage, kSelectedImage, kHighlightImage };

  // Object kinds with their own rectangles.
  static constexpr int16_t kPointingUpPin = 3;
  static constexpr int16_t kPointingDownPin = 4;
  static constexpr int16_t kPointingLeftPin = 5;
  static constexpr int16_t kPointingRightPin = 6;
  static constexpr int16_t kWire = 13;
  static constexpr int16_t kConnectionDotLabel = 666;

  // Line directions of line objects.
  static constexpr int32_t kHorizontal = 5;
  static constexpr int32_t kVertical = 6;

  TCGraphicBitMapVectorObject();

  // Stores the base object only; pictures, lines and pointers never go to
  // a file. After loading, the colour and picture choice follow the flags.
  void Serialize(vel::Archive& ar) override;
  friend bool operator==(const TCGraphicBitMapVectorObject&,
                         const TCGraphicBitMapVectorObject&) = default;

  void CalcRect(int32_t x, int32_t y) override;
  // False without a picture or outside the rectangle. A slanted wire is hit
  // near its line. The exact test will consult the picture's mask; until
  // pictures exist it answers by the rectangle.
  bool HitTest(int32_t x, int32_t y, bool exact) override;
  // Painting: not drawn yet; true as a successful paint would answer.
  bool DrawText(vel::DrawContext* context, int32_t x, int32_t y) override;
  // Toggling at the screen position: false without a picture; otherwise
  // nothing is painted yet and the answer is true.
  bool Draw(vel::DrawContext* context) override;
  void Select() override;
  void Deselect() override;
  void SetHighlight(bool on) override;

  // Current colour = normal, then selection or highlight re-applied.
  virtual void RestoreColours(vel::Archive& ar);
  // Bitmap copy: not made yet; clears image ready and answers false.
  virtual bool CopyImage(const TCGraphicBitMapVectorObject& source);
  // Vector and line building, text rendering and bitmap loading: not made
  // yet; they change nothing and answer false.
  virtual bool CreateVector(const std::vector<TCLineData>& lines, int32_t imageWidth,
                            int32_t imageHeight, vel::Color normal, vel::Color selectedColour,
                            vel::Color highlight);
  virtual bool CreateText(vel::DrawContext* context, const std::string& imageText,
                          float imageZoom, vel::Color normal, vel::Color selectedColour,
                          vel::Color highlight);
  virtual bool LoadBitmap(int32_t imageId, int32_t maskId, int32_t selectedId,
                          int32_t highlightId);
  virtual bool CreateLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t lines,
                          vel::Color normal, vel::Color selectedColour, vel::Color highlight,
                          int32_t grab);
  virtual bool SetLineAt(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t index);
  // Rectangle selection: never a graph; with `whole` the object's rectangle
  // must lie inside `rect`, else the two must overlap.
  virtual bool IsInRect(vel::Rect rect, bool whole);
  // Places the object at screen (x, y): the page position is the screen
  // position over the zoom, snapped to the grid when snapping is on. The
  // sprite is not painted yet; the answers are those of a successful move.
  virtual bool MoveTo(vel::DrawContext* context, int32_t x, int32_t y, float newZoom, bool draw);
  // Drags without changing the page position (a vector drawing moves).
  virtual bool DragTo(vel::DrawContext* context, int32_t x, int32_t y, float newZoom, bool draw);
  // Paints at (x, y) without moving: not painted yet; false without a picture.
  virtual bool DrawAt(vel::DrawContext* context, int32_t x, int32_t y);
  // The geometry summary for the connectivity code: handed out as held
  // until the line objects fill it.
  virtual TCWireInfo& GetWireInfo();
  // Interactive line drawing: not made yet; they change nothing and answer false.
  virtual bool BeginLine(vel::DrawContext* context, int32_t x, int32_t y, vel::Color normal,
                         vel::Color selectedColour, vel::Color highlight, int32_t lines,
                         int32_t grab);
  virtual bool DragLineEnd(vel::DrawContext* context, int32_t x, int32_t y);
  virtual bool EndLine(vel::DrawContext* context, int32_t x, int32_t y, bool orthogonal);

  // Copies another object: the base fields, and for a vector drawing its
  // lines and trace links when its picture is ready.
  void CopyFrom(const TCGraphicBitMapVectorObject& other);

  // Grid pitch in page units: the symbol editor's or the page's.
  int32_t GridSize() const;
  // Grab distance in page units: the symbol editor's doubled, or the wire
  // grabbing distance.
  int32_t GrabDistance() const;
  // "Place components on the grid" on and snapping not suspended.
  bool SnapEnabled() const;

  bool IsVectorDrawing() const { return imageKind == kVectorDrawing; }
  // The hit test of a vector drawing: near the line for a slanted wire,
  // inside the rectangle for anything else.
  bool HitTestLine(int32_t x, int32_t y) const;
  // Moves the rasterised points (not the line records) so that the
  // drawing's origin comes to screen (x, y).
  void MoveVectorPoints(int32_t x, int32_t y);
  // The vector branch of MoveTo: false without lines.
  bool MoveVector(vel::DrawContext* context, int32_t x, int32_t y, bool draw);

  uint8_t imageReady = 0;     // the picture exists and may be drawn or hit
  int32_t lineDirection = 0;  // 1 to 4 slanted quadrant, 5 horizontal, 6 vertical, -1 building
  TCWireInfo wireInfo;
  TCWaveformDataRuns* waveformRuns = nullptr;  // not owned
  int32_t firstTraceLine = 0;  // first vector line that is a waveform trace
  int32_t traceCounter = 0;
  int32_t plotIndex = 0;       // the run's plot entry a graph shows
  ImageChoice currentImage = ImageChoice::kNone;
  int32_t grabDistance = 12;   // as taken from the settings at the last rectangle
  int32_t symbolEditor = 0;    // lives on the symbol editor's page
  float slope = 1.0f;          // y = slope x + intercept of a slanted line, screen pixels
  float intercept = 0.0f;
  std::vector<TCLineData> vectorLines;
  std::vector<TCWaveFormDrawData> waveformTraces;
  TCOutputWaveformDataHeader* plotSettings = nullptr;  // not owned

 private:
  void CalcLineRect(int32_t x, int32_t y, int64_t margin);
  void ReapplyColours();
  void FreeImages();
};
