/*
 * Keeps the geometry and state of a drawable object in step: its colour and picture choice, its
 * screen rectangle, and the hit tests that read that rectangle. CalcRect turns page offsets and
 * zoom into screenRect, and for slanted lines also sets the slope and intercept that HitTestLine
 * needs, so a rectangle must be worked out before hits are tested. Selection and highlight exclude
 * each other, and each change sets the current colour, both flags and the picture choice together.
 * Loading and copying end by deriving the current colour or picture choice from the flags.
 */
#include "schematic/records/graphic_bitmap_vector_object.h"
#include "schematic/records/tracked_rect.h"

#include <algorithm>
#include <cstdlib>

#include "schematic/records/graphic_settings.h"
#include "schematic/records/point_helpers.h"

VEL_IMPLEMENT_SERIAL(TCGraphicBitMapVectorObject, 100)

namespace {

// Rectangles are worked out in 64 bits: positions and offsets come from
// files and must not overflow on the way.
vel::Rect MakeRect(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  // Values beyond the 32-bit range stop at its limits instead of wrapping to the other side.
  return vel::Rect(vel::SaturateToInt32(left), vel::SaturateToInt32(top), vel::SaturateToInt32(right),
                   vel::SaturateToInt32(bottom));
}

vel::Rect Moved(const vel::Rect& r, int64_t dx, int64_t dy) {
  return MakeRect(r.left + dx, r.top + dy, r.right + dx, r.bottom + dy);
}

}  // namespace

TCGraphicBitMapVectorObject::TCGraphicBitMapVectorObject() { currentColor = normalColor; }

void TCGraphicBitMapVectorObject::Serialize(vel::Archive& ar) {
  TCGraphicObject::Serialize(ar);
  if (ar.IsStoring()) return;
  if (drawingType == kLineOrWire) {
    // The owner rebuilds the line from this count: one rasterised line per unit.
    lineCount = std::clamp<int16_t>(lineCount, 1, kMaxLineCount);
  }
  // A vector drawing gets only its colours back here; its rectangle is not worked out on loading.
  if (IsVectorDrawing()) {
    RestoreColours(ar);
    return;
  }
  CalcRect(screenPosition.x, screenPosition.y);
  // Set before the colours, because ReapplyColours changes the picture choice only for a selected
  // or highlighted object.
  currentImage = ImageChoice::kImage;
  ReapplyColours();
}

// ---- settings ------------------------------------------------------------

int32_t TCGraphicBitMapVectorObject::GridSize() const {
  const vel::GraphicDrawSettings& draw = vel::GetGraphicSettings().draw;
  return symbolEditor != 0 ? draw.symbolEditorGridSize : draw.gridSize;
}

int32_t TCGraphicBitMapVectorObject::GrabDistance() const {
  const vel::GraphicDrawSettings& draw = vel::GetGraphicSettings().draw;
  // Doubled in 64 bits and then limited, so a huge setting cannot overflow.
  return symbolEditor != 0 ? vel::SaturateToInt32(2 * int64_t(draw.symbolEditorGrabDistance))
                           : draw.wireGrabDistance;
}

bool TCGraphicBitMapVectorObject::SnapEnabled() const {
  const vel::GraphicDrawSettings& draw = vel::GetGraphicSettings().draw;
  return draw.placeOnGrid != 0 && draw.snappingSuspended == 0;
}

// ---- colours -------------------------------------------------------------

void TCGraphicBitMapVectorObject::Select() {
  currentColor = selectedColor;
  selected = 1;
  highlighted = 0;
  currentImage = ImageChoice::kSelectedImage;
}

void TCGraphicBitMapVectorObject::Deselect() {
  currentColor = normalColor;
  selected = 0;
  highlighted = 0;
  currentImage = ImageChoice::kImage;
}

// Clears the selection in both directions, so switching the highlight off leaves the same state as
// Deselect.
void TCGraphicBitMapVectorObject::SetHighlight(bool on) {
  selected = 0;
  highlighted = 0;
  if (on) {
    currentColor = highlightColor;
    highlighted = 1;
  } else {
    currentColor = normalColor;
  }
  currentImage = ImageChoice::kImage;
}

void TCGraphicBitMapVectorObject::RestoreColours(vel::Archive&) { ReapplyColours(); }

void TCGraphicBitMapVectorObject::ReapplyColours() {
  currentColor = normalColor;
  // Selection wins if a file has both flags set, and Select then clears the highlight.
  if (selected != 0) {
    Select();
  } else if (highlighted != 0) {
    SetHighlight(true);
  }
}

// ---- rectangles ----------------------------------------------------------

void TCGraphicBitMapVectorObject::CalcRect(int32_t x, int32_t y) {
  grabDistance = GrabDistance();
  const int64_t w = width;
  const int64_t h = height;
  // The margin never falls below two pixels: a grab distance of 12 at zoom 0.1 scales to about 1
  // and is raised to 2, so small views can still be hit.
  const int64_t e = std::max<int64_t>(2, vel::ScaleCoordinate(grabDistance, zoom));
  if (drawingType == kLineOrWire) {
    CalcLineRect(x, y, e);
    // Connectivity code reads a line's rectangle from its summary, so the copy is refreshed with
    // each new rectangle; the summary is made here if there was none.
    wireInfo_.Make().rect = screenRect;
    return;
  }

  const int64_t l = vel::ScaleCoordinate(recordPosition.x, zoom);
  const int64_t b = vel::ScaleCoordinate(recordPosition.y, zoom);
  const int64_t ax = x + l;
  const int64_t ay = y + b;
  // Pin stubs: a band around the stub's free end, as wide as the grab margin.
  switch (objectKind) {
    case kPointingUpPin:
      // With ax 100, ay 50, w 1, h 20 and e 4 the free end is at y 30 and the band runs from (95,
      // 25) to (106, 34).
      screenRect = MakeRect(ax - e - 1, ay - h - e - 1, ax + w + e + 1, ay - h + e);
      return;
    case kPointingDownPin:
      screenRect = MakeRect(ax - e - 1, ay + h - e - 1, ax + w + e + 1, ay + h + e);
      return;
    case kPointingLeftPin:
      screenRect = MakeRect(ax - w - e - 1, ay - e - 1, ax - w + e + 1, ay + h + e);
      return;
    case kPointingRightPin:
      screenRect = MakeRect(ax + w - e - 1, ay - e - 1, ax + w + e + 1, ay + h + e);
      return;
    default:
      break;
  }

  const int64_t c = vel::ScaleCoordinate(drawingOffset.x, zoom);
  const int64_t d = vel::ScaleCoordinate(drawingOffset.y, zoom);
  if (drawingType == kGraph) {
    // Only a band along the top edge: the plot area is left to the graph.
    const int64_t t = vel::ScaleCoordinate(GrabDistance(), zoom);
    screenRect = MakeRect(x + c, y + d - t, x + c + w + 1, y + d + t);
    return;
  }

  const vel::Rect image = MakeRect(0, 0, w, h);
  const bool upright = rotation == 1 && mirrored == 0;
  // Only component symbols turn or mirror; other pictures are placed by their offset whatever
  // their rotation says.
  if (drawingType != kComponentSymbol || upright) {
    screenRect = Moved(image, x + c + 1, y + d + 1);
    return;
  }
  // A turned or mirrored component: its image's corner moves with the turn
  // about the record position.
  int64_t ox = c;
  int64_t oy = d;
  const bool mirror = mirrored != 0;
  switch (rotation) {
    case 1:
      ox = 2 * l - w + c;
      oy = d;
      break;
    // Quarter turns swap the offset's axes: the left edge comes from d and the top from c, while w
    // and h are used as the size of the image as drawn. With l 10, b 6, c 4, d 2, w 8 and no
    // mirror the corner is at (6, 0).
    case 2:
      ox = mirror ? d - b + l : b - w - d + l;
      oy = c - l + b;
      break;
    case 3:
      ox = mirror ? c : 2 * l - w + c;
      oy = 2 * b - h - d;
      break;
    case 4:
      ox = mirror ? b - w - d + l : d - b + l;
      oy = b - h - c + l;
      break;
    default:
      break;  // a rotation outside 1 to 4 (a damaged file) is drawn unturned
  }
  // Object kind 0 goes without the one-pixel shift when turned or mirrored; the upright case above
  // shifts every kind.
  const int64_t nudge = objectKind == 0 ? 0 : 1;
  screenRect = Moved(image, ox + x + nudge, oy + y + nudge);
}

void TCGraphicBitMapVectorObject::CalcLineRect(int32_t x, int32_t y, int64_t margin) {
  const int64_t w = width;
  const int64_t h = height;
  // Straight lines get the margin only across their run, and their ends stay exact. At (10, 20)
  // with w 50, h 1 and margin 4 the rectangle is (10, 16) to (60, 25).
  if (lineDirection == kHorizontal) {
    screenRect = MakeRect(x, y - margin, int64_t(x) + w, y + h + margin);
    return;
  }
  if (lineDirection == kVertical) {
    screenRect = MakeRect(x - margin, y, x + w + margin, int64_t(y) + h);
    return;
  }
  // A slanted line's image lies in the quadrant its end points to. Both
  // end points are inked pixels, so the rectangle holds the far column and
  // row too: two slanted wires that share an end then share a pixel.
  vel::Rect image;
  switch (lineDirection) {
    // Right and up: with w 30 and h 10 the image spans (0, -10) to (31, 1), the extra column and
    // row holding both end pixels.
    case 1:
      image = MakeRect(0, -h, w + 1, 1);
      break;
    case 2:
      image = MakeRect(-w, -h, 1, 1);
      break;
    case 3:
      image = MakeRect(-w, 0, 1, h + 1);
      break;
    default:
      image = MakeRect(0, 0, w + 1, h + 1);
      break;
  }
  screenRect = Moved(image, x, y);
  if (lineEnd.x != lineStart.x) {
    // Ends (10, 25) and (30, 65) give slope 2 and intercept 5. The differences are taken in 64
    // bits so that far ends cannot overflow.
    slope = float(int64_t(lineEnd.y) - lineStart.y) / float(int64_t(lineEnd.x) - lineStart.x);
    if (slope != 0.0f) {
      intercept = float(lineEnd.y) - slope * float(lineEnd.x);
    } else {
      // HitTestLine divides by the slope, so it must not stay zero.
      slope = 1.0f;
    }
  }
}

void TCGraphicBitMapVectorObject::LineRectAt(int32_t x, int32_t y) {
  // Uses the same margin as CalcRect but touches neither the stored grab distance nor the wire
  // summary.
  CalcLineRect(x, y, std::max<int64_t>(2, vel::ScaleCoordinate(GrabDistance(), zoom)));
}

bool TCGraphicBitMapVectorObject::IsInRect(vel::Rect rect, bool whole) {
  if (drawingType == kGraph) return false;
  if (whole) return RectContainsRect(rect, screenRect);
  vel::Rect overlap;
  return overlap.IntersectRect(rect, screenRect);
}

// ---- hit tests -----------------------------------------------------------

bool TCGraphicBitMapVectorObject::HitTest(int32_t x, int32_t y, bool exact) {
  if (imageReady == 0) return false;
  // Vector drawings are decided by their line or rectangle alone; the hit-testable flag and the
  // exact request play no part.
  if (IsVectorDrawing()) return HitTestLine(x, y);
  if (hitTestable == 0 || !screenRect.PtInRect({x, y})) return false;
  if (!exact) return true;
  // The mask is laid at the screen position, which the rectangle is not
  // (it is nudged by a pixel): the offset is taken from the position.
  return MaskHasInkAt(vel::SaturateToInt32(int64_t(x) - screenPosition.x),
                      vel::SaturateToInt32(int64_t(y) - screenPosition.y));
}

bool TCGraphicBitMapVectorObject::HitTestLine(int32_t x, int32_t y) const {
  const bool inside = screenRect.PtInRect({x, y});
  const bool slantedWire =
      objectKind == kWire && lineDirection != kHorizontal && lineDirection != kVertical;
  // For anything but a slanted wire the rectangle is the whole answer, as it already includes any
  // margin.
  if (!slantedWire || !inside) return inside;
  const int64_t t = vel::ScaleCoordinate(GrabDistance(), zoom);
  const int64_t yOnLine = vel::TruncToInt32(double(float(x) * slope + intercept));
  if (std::llabs(int64_t(y) - yOnLine) <= t) return true;
  // A steep line is far off vertically even when the point is close beside it, so the horizontal
  // distance counts too. With slope 10, intercept 0 and t 4, the point (5, 90) is 40 away in y but
  // only 4 in x, a hit.
  const int64_t xOnLine = vel::TruncToInt32(double((float(y) - intercept) / slope));
  return std::llabs(int64_t(x) - xOnLine) <= t;
}

// ---- copying -------------------------------------------------------------

void TCGraphicBitMapVectorObject::CopyFrom(const TCGraphicBitMapVectorObject& other) {
  vel::NoteDrawnGeometryChanged();  // what it paints, or where, changes
  if (&other == this) return;
  TCGraphicObject::CopyFrom(other);
  if (other.IsVectorDrawing()) {
    // The runs are shared by pointer with the source object, not duplicated; the plot settings are
    // not handed over here.
    SetWaveformRuns(other.WaveformRuns());
    SetPlotIndex(other.PlotIndex());
    firstTraceLine = other.firstTraceLine;
    // When the source has no ready picture, its lines are not taken over.
    if (other.imageReady != 0) {
      imageReady = 1;
      vectorLines = other.vectorLines;
      straightLines = other.straightLines;
      lineDirection = other.lineDirection;
      grabDistance = other.grabDistance;
    }
    currentColor = selected != 0      ? selectedColor
                   : highlighted != 0 ? highlightColor
                                      : normalColor;
    return;
  }
  // The object's own pictures go first, so a failed copy does not leave the old ones showing.
  FreeImages();
  CopyImage(other);
  currentImage = selected != 0 ? ImageChoice::kSelectedImage : ImageChoice::kImage;
  // Comes last so that the highlight look overrides the selected one if both flags are set.
  if (highlighted != 0) currentImage = ImageChoice::kHighlightImage;
}
