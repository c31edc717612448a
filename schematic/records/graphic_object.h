#pragma once
// The base of everything drawn on a page, in the symbol editor, in a
// clipboard or a preview: components, wires, texts, labels, pin stubs,
// connection dots, test markers, connectors and graphs. It holds the state
// shared by all of them (flags, colours, rectangles and positions in screen
// and page units) and the operations every kind answers; the defaults here
// are those of an object with no picture.

#include <cstdint>
#include <string>

#include "platform/archive.h"
#include "platform/color.h"
#include "platform/geometry.h"
#include "schematic/records/selection_flag.h"
#include "schematic/records/tracked_rect.h"

namespace vel {
class DrawContext;
}

class TCGraphicObject : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCGraphicObject)
 public:
  // Values of `drawingType`.
  enum DrawingType : uint8_t {
    kNoDrawing = 0,
    kComponentSymbol = 1,
    kLineOrWire = 2,
    kComponentLabel = 3,
    kPin = 4,
    kPinLabel = 5,
    kFreeText = 6,
    kGraph = 8,
  };
  // Values of `imageKind`.
  enum ImageKind : uint8_t { kTextImage = 0, kVectorDrawing = 1, kBitmapResource = 2 };

  TCGraphicObject() = default;

  void Serialize(vel::Archive& ar) override;
  friend bool operator==(const TCGraphicObject&, const TCGraphicObject&) = default;

  // Computes the screen rectangle for an image drawn at screen (x, y).
  virtual void CalcRect(int32_t x, int32_t y);
  // Four spare operations with fixed answers in every class; nothing calls them.
  virtual bool ReservedCheckA(int32_t a);
  virtual int32_t ReservedQueryB(int32_t a, int32_t b, int32_t c, int32_t d);
  virtual bool HitTest(int32_t x, int32_t y, bool exact);
  virtual bool ReservedCheckC(int32_t a, int32_t b, int32_t c, int32_t d);
  virtual bool ReservedCheckD(int32_t a, int32_t b, int32_t c, int32_t d);
  // Paints the object at (x, y) without touching the page's saved pixels
  // (printing and bitmaps).
  virtual bool DrawText(vel::DrawContext* context, int32_t x, int32_t y);
  // Toggles the object at its screen position.
  virtual bool Draw(vel::DrawContext* context);
  virtual void Mirror();
  virtual void Rotate();
  virtual void Flip();
  virtual void Select();
  virtual void Deselect();
  virtual void GetRect(vel::Rect& rect) const;
  virtual void SetHighlight(bool on);
  virtual void SetPosition(vel::Point point);
  virtual void SetEndPosition(vel::Point point);
  virtual vel::Point SetOffset(int32_t x, int32_t y);

  int16_t GetKind() const { return objectKind; }
  vel::Point GetScreenPosition() const { return screenPosition; }
  vel::Point GetOffset() const { return grabOffset; }
  // Every field of `other`, both strings included, except the spare byte
  // and the line direction.
  void CopyFrom(const TCGraphicObject& other);

  // The fields of its own the page-wide wire passes read of every wire
  // (its kind, zoom, rectangle, ends, direction, editor flag and named
  // flag) come first, within 64 bytes: one or two cache lines as the
  // object falls, where they were spread over four or five. A page larger
  // than the caches waits for each line.
  vel::SelectionFlag selected;
  uint8_t highlighted = 0;
  uint8_t wireMark = 0;     // scratch mark of the page's wire walks
  uint8_t hitTestable = 1;  // 0: the bitmap hit test never hits
  uint8_t textImage = 0;    // the image was rendered from `text`
  uint8_t imageKind = kTextImage;
  uint8_t mirrored = 0;
  uint8_t rotation = 1;     // quarter turns 1 to 4, 1 upright
  uint8_t drawingType = kNoDrawing;
  uint8_t namedWire = 0;     // wires: the net name was given by the user
  int16_t objectKind = 1;       // built-in table index; 666 a connection-dot label
  float zoom = 1.0f;
  vel::TrackedRect screenRect;  // hit and redraw rectangle, screen pixels
  vel::Point lineStart;  // screen end points of a line or wire
  vel::Point lineEnd;
  // Of a line: 1 to 4 slanted quadrant, 5 horizontal, 6 vertical, -1 while
  // it is drawn. Not stored, nor copied by CopyFrom: the drawn object
  // copies it with the picture it describes.
  int32_t lineDirection = 0;
  int32_t symbolEditor = 0;    // lives on the symbol editor's page
  // Parallel one-pixel lines of a line object (its thickness), or the
  // vector lines a drawing starts with.
  int16_t lineCount = 1;
  uint16_t width = 0;  // image size in screen pixels at the current zoom
  uint16_t height = 0;
  int16_t textFontChoice = -1;  // free texts: 0 to 2 pick the graph-title font
  int16_t spareShort = 0;  // stored and copied only
  vel::Color normalColor{0x808080};
  vel::Color highlightColor{0xFFFF00};
  vel::Color selectedColor{0x0000FF};
  vel::Color currentColor;  // the colour the next drawing uses
  vel::Size halfSize;       // half the image's width and height
  vel::Point grabOffset;    // mouse to object while dragged
  vel::Point logicalPosition;
  vel::Point logicalEndPoint;
  vel::Point screenPosition;  // top-left of the last drawing
  // Page units from the record's second point; added (times the zoom) to
  // screen positions by the rectangle and move computations.
  vel::Point recordPosition;
  std::string text;
  vel::Point drawingOffset;  // page units, from the component record
  uint8_t spareByte = 0;     // neither copied nor stored
  int32_t pageNumber = 0;
  std::string pageName;      // "Page%d" of the page number
};
