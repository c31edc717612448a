// The parts of a page object on the screen: where each label, pin and pin
// label goes, drawing them with the object, what a click or a rectangle
// hits, selecting a part, editing a label or pin text in place, and
// storing dragged parts back into the component record.

#include <algorithm>
#include <cmath>
#include <optional>
#include <cstdlib>
#include <limits>
#include <vector>

#include "schematic/memory_draw_context.h"
#include "schematic/records/tracked_rect.h"
#include "schematic/rect_buckets.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/records/point_helpers.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"

namespace {

// Maps a page offset to the screen: the offset is scaled by the zoom and added to an origin that
// is already in pixels. With origin x 100, offset x 20 and zoom 2 the result is 140. The sum is
// taken in 64 bits and then held to int32, so a part far off the page stops at the limit and does
// not wrap to the other side.
vel::Point Offset(vel::Point origin, vel::Point pageOffset, float zoom) {
  return vel::Point(
      vel::SaturateToInt32(int64_t(origin.x) + vel::ScaleCoordinate(pageOffset.x, zoom)),
      vel::SaturateToInt32(int64_t(origin.y) + vel::ScaleCoordinate(pageOffset.y, zoom)));
}

// A screen distance back in page units, truncated toward zero; 0 where the
// zoom cannot divide.
int32_t PageUnits(int64_t screen, float zoom) {
  // The comparison is written negated so that a NaN zoom is refused along with zero and negative
  // ones; `zoom <= 0` would let NaN through to the division.
  if (!(zoom > 0.0f) || !std::isfinite(zoom)) return 0;
  const double value = double(screen) / double(zoom);
  if (!std::isfinite(value)) return 0;
  return vel::TruncToInt32(value);
}


// A part counts as shown only with both flags set. BuildLabelObject clears hitTestable for a label
// that is hidden in the record or whose picture could not be made, so this one flag serves both
// clicks and painting.
bool Shown(const TCGraphicBitMapVectorObject& part) {
  return part.hitTestable != 0 && part.imageReady != 0;
}

// A pin drawn at `at`, its labels only with `labels`.
bool DrawPin(TCSchematicPinObject& pin, vel::DrawContext* context, vel::Point at, bool labels) {
  // The pin's own DrawAt brings its labels along. The call at the end names the base class
  // instead, which paints the pin's picture alone. A pin with nothing to paint returns true,
  // because callers combine the results and a hidden pin is not a failure.
  if (labels) return pin.DrawAt(context, at.x, at.y);
  if (pin.imageReady == 0 || pin.hitTestable == 0) return true;
  pin.AlignVectorPointsToPosition();
  return pin.TCGraphicBitMapVectorObject::DrawAt(context, at.x, at.y);
}

// Moves a part to `at` (drawing it there when `draw` and there is a
// surface) and leaves its rectangle computed for that place.
void PlacePart(TCGraphicBitMapVectorObject& part, vel::DrawContext* context, vel::Point at,
               bool draw) {
  // Painting needs the caller's wish, a surface and a ready picture. If one is missing the part is
  // still moved, with a null context, so its position stays right for hit tests and later
  // repaints.
  const bool paint = draw && context != nullptr && part.imageReady != 0;
  part.MoveTo(paint ? context : nullptr, at.x, at.y, part.zoom, paint);
  // Set after MoveTo, so that the part lies at exactly `at` whatever the move itself stored.
  // PrepareDrawAt, StorePartOffsets and the hit tests depend on this position.
  part.screenPosition = at;
  if (!paint && !part.IsVectorDrawing()) part.CalcRect(at.x, at.y);
}

// PlacePart for a surface of which only `visible` shows (null: all of
// it): a part that would paint nothing there moves without painting.
void PlacePartWithin(TCGraphicBitMapVectorObject& part, vel::DrawContext* context, vel::Point at,
                     bool draw, const vel::Rect* visible) {
  // Without a visible area to compare with, or with nothing to paint, clipping has no meaning and
  // the plain placing does the whole job.
  if (visible == nullptr || !draw || context == nullptr || part.imageReady == 0) {
    PlacePart(part, context, at, draw);
    return;
  }
  // Moved first without a surface: PaintedRect has to describe the new place before it can be
  // compared with the visible area. Testing before the move would judge the part by where it used
  // to be.
  PlacePart(part, nullptr, at, false);
  // Painting where it now lies is what placing with a surface paints.
  if (vel::RectsShareAPixel(part.PaintedRect(), *visible)) {
    part.DrawAt(context, at.x, at.y);
  } else {
    // Painting would have held each line's shown count to its number of points. A part that is
    // skipped gets the same treatment here, so its state does not depend on whether it was in
    // view.
    for (TCLineData& line : part.vectorLines) {
      line.shownCount = std::min<int32_t>(line.shownCount, int32_t(line.points.size()));
    }
  }
}

// Erase for a surface of which only `visible` shows (null: all of it).
void EraseWithin(TCGraphicBitMapVectorObject& part, vel::DrawContext* context,
                 const vel::Rect* visible) {
  // A part wholly outside the visible area has left nothing there to erase. The test uses the
  // place where the part still lies, so erasing must come before moving.
  if (visible != nullptr && !vel::RectsShareAPixel(part.PaintedRect(), *visible)) return;
  part.Erase(context);
}

// Smallest rectangle around both. An empty one is ignored instead of merged, which lets callers
// start from an empty area: otherwise its corner would stretch every result. (0,0,10,10) with
// (5,-5,20,8) gives (0,-5,20,10).
vel::Rect Union(const vel::Rect& a, const vel::Rect& b) {
  if (a.right <= a.left || a.bottom <= a.top) return b;
  if (b.right <= b.left || b.bottom <= b.top) return a;
  return vel::Rect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                   std::max(a.bottom, b.bottom));
}

// The area `part` paints when drawn at `at`: its picture's size there, or
// its vector points moved from its screen position to `at`. Drawing first
// holds every line's shown count to its points; so does this.
vel::Rect PaintAreaAt(TCGraphicBitMapVectorObject& part, vel::Point at) {
  // A picture covers its width and height from `at`, with right and bottom exclusive. Without a
  // ready picture the area is empty, which Union then leaves out.
  if (!part.IsVectorDrawing()) {
    if (part.imageReady == 0) return {};
    return vel::Rect(at.x, at.y, vel::SaturateToInt32(int64_t(at.x) + part.width),
                     vel::SaturateToInt32(int64_t(at.y) + part.height));
  }
  // The bounds start inside out, so the first point taken sets all four sides. If no line has a
  // point they stay that way, and left > right below recognises it.
  int32_t left = std::numeric_limits<int32_t>::max(), top = left;
  int32_t right = std::numeric_limits<int32_t>::min(), bottom = right;
  // A wire's lines, as drawn or rebuilt, are straight rasters stepping one
  // way along each axis: their ends bound them. A long wire then costs two
  // points, not thousands, at every repaint that asks where it paints.
  // Lines got any other way (a damaged file's) are walked point by point.
  const bool straightLines =
      part.drawingType == TCGraphicObject::kLineOrWire && part.straightLines != 0;
  // All of a line's points are measured, not just the first shownCount of them, so the area can be
  // larger than what is painted at the moment but does not miss a point.
  for (TCLineData& line : part.vectorLines) {
    line.shownCount = std::min<int32_t>(line.shownCount, int32_t(line.points.size()));
    auto take = [&](const TCDrawLineData& point) {
      left = std::min(left, point.x);
      right = std::max(right, point.x);
      top = std::min(top, point.y);
      bottom = std::max(bottom, point.y);
    };
    if (straightLines && !line.points.empty()) {
      take(line.points.front());
      take(line.points.back());
      continue;
    }
    for (const TCDrawLineData& point : line.points) take(point);
  }
  if (left > right) return {};  // no points
  // Each point is painted at its place moved by (dx, dy) and held inside
  // int32; that holding keeps order, so the corners move the same way.
  const int64_t dx = int64_t(at.x) - part.screenPosition.x;
  const int64_t dy = int64_t(at.y) - part.screenPosition.y;
  // The bounds so far name the last pixel itself, while a rectangle ends one past it. The last
  // pixel is held to int32 first and then stepped by one. Points from x 10 to 14 on a part at 10,
  // drawn at 30, move by 20 to 30 and 34, which gives left 30 and right 35.
  const int64_t lastX = vel::SaturateToInt32(right + dx);
  const int64_t lastY = vel::SaturateToInt32(bottom + dy);
  return vel::Rect(vel::SaturateToInt32(left + dx), vel::SaturateToInt32(top + dy),
                   vel::SaturateToInt32(lastX + 1), vel::SaturateToInt32(lastY + 1));
}

}  // namespace

// ---- places ------------------------------------------------------------------

vel::Point TCSchematicObject::PinPlace(vel::Point origin, size_t pin) const {
  // An index past the record's pins yields the origin, so a pin without a stored offset lands on
  // the object itself.
  if (pin >= record.pins.size()) return origin;
  return Offset(origin, record.pins[pin].firstPoint, zoom);
}

// Two steps: the pin's place from the object's origin, then the label's place from the pin. A pin
// label is therefore stored relative to its pin, and moving the pin carries its labels along.
// StorePartOffsets reverses the same two steps.
vel::Point TCSchematicObject::PinLabelPlace(vel::Point origin, size_t pin, size_t part) const {
  if (pin >= pinObjects.size()) return origin;
  return pinObjects[pin].PartPlace(PinPlace(origin, pin), part);
}

// Remakes one label of one pin and puts it back where the record places it. The position is
// assigned before CalcRect so that the label's rectangle and its position agree, as hit tests
// need.
void TCSchematicObject::RebuildPinLabel(size_t pin, size_t part) {
  if (pin >= pinObjects.size() || part >= pinObjects[pin].pinLabels.size()) return;
  TCSchematicPinObject& drawn = pinObjects[pin];
  drawn.BuildPinLabel(part);
  TCGraphicBitMapVectorObject& label = drawn.pinLabels[part];
  const vel::Point at = PinLabelPlace(screenPosition, pin, part);
  label.screenPosition = at;
  label.CalcRect(at.x, at.y);
}

vel::Point TCSchematicObject::LabelPlace(vel::Point origin, size_t label) const {
  if (label >= record.LabelCount()) return origin;
  const TCGraphicObjectData& data = record.LabelAt(label);
  vel::Point offset = data.firstPoint;
  // A wire's end markers sit on the ends they mark, whatever anchors the
  // wire's built-in entry gives its first labels.
  if (IsWire() && label < 2) return Offset(origin, offset, zoom);
  // A label with a location table has an anchor per orientation.
  const size_t table = mirrored != 0 ? 1 : 0;
  // Rotations run from 1 to 4 and the table from 0, so rotation 3 reads entry 2; a rotation of 0
  // is taken as unturned and reads entry 0 as well. A mirrored object uses the second table. When
  // the table or the entry does not exist, the label's plain firstPoint stands.
  const size_t turn = size_t(rotation >= 1 ? rotation - 1 : 0);
  if (table < data.LabelLocationCount() && turn < data.LabelLocationsAt(table).GetSize()) {
    offset = data.LabelLocationsAt(table).At(turn);
  }
  return Offset(origin, offset, zoom);
}

// ---- drawing -----------------------------------------------------------------

vel::Point TCSchematicObject::DrawnPlaceFor(vel::Point at) const {
  // A wire keeps its own ends.
  if (IsWire()) return at;
  const int32_t grid = GridSize();
  // With snapping off, no grid or an unusable zoom there is nothing to round to, and the zoom test
  // also guards the divisions that follow.
  if (!SnapEnabled() || grid == 0 || zoom <= 0.0f) return at;
  // The page position a move to `at` stores (as MoveTo takes it), shown
  // where a reopened page shows it.
  vel::Point page(vel::TruncToInt32(double(float(at.x) / zoom)),
                  vel::TruncToInt32(double(float(at.y) / zoom)));
  // Snapping is done in page units and the result scaled back, not snapped on the screen. At zoom
  // 2 with a grid of 10, x 47 is 23 in page units after truncation, snaps to 20 and is shown at
  // 40.
  SnapToGrid(page, page.x, page.y, grid);
  return {vel::ScaleCoordinate(page.x, zoom), vel::ScaleCoordinate(page.y, zoom)};
}

// Moves the object to (x, y) and then every part to the place the record gives it from there,
// painting on the way. Hidden parts are moved as well, so they are in place when shown later. With
// a null context nothing is painted and the call only repositions, which is how ApplyColours uses
// it.
bool TCSchematicObject::DrawWithParts(vel::DrawContext* context, int32_t x, int32_t y,
                                      bool hideParts) {
  hideParts = hideParts || labelsHidden_;
  const vel::Point origin(x, y);
  bool drawn = true;
  DrawGraphBackground(context, x, y);
  if (imageReady != 0 && context != nullptr) {
    drawn = MoveTo(context, x, y, zoom, true);
  } else {
    // Without a picture or a surface the object is moved unpainted, and its rectangle is worked
    // out here explicitly.
    MoveTo(nullptr, x, y, zoom, false);
    CalcRect(x, y);
  }
  screenPosition = origin;
  if (IsWire()) {
    // A wire's end pins are hidden; one rule puts them on its ends.
    vel::PlaceWireEndPins(*this);
  } else if (PinsMatchRecord()) {
    // Pin objects and record pins are paired by index, so this runs only while the two lists
    // match; a stale list would be placed by another pin's offset.
    for (size_t i = 0; i < pinObjects.size(); ++i) {
      TCSchematicPinObject& pin = pinObjects[i];
      const vel::Point at = PinPlace(origin, i);
      // The pin goes first and its labels follow from the same `at`. `hideParts` affects the
      // labels only: a visible pin is still painted.
      PlacePart(pin, context, at, pin.hitTestable != 0);
      for (size_t j = 0; j < pin.pinLabels.size(); ++j) {
        TCGraphicBitMapVectorObject& part = pin.pinLabels[j];
        PlacePart(part, context, pin.PartPlace(at, j), Shown(part) && !hideParts);
      }
    }
  }
  if (LabelsMatchRecord()) {
    for (size_t i = 0; i < labelObjects.size(); ++i) {
      TCGraphicBitMapVectorObject& label = labelObjects[i];
      PlacePart(label, context, LabelPlace(origin, i), Shown(label) && !hideParts);
    }
  }
  // For kind 0 with a symbol that has no arcs, CalcRect measures the ends of the lines themselves.
  // It is taken again here, after the move, so that the rectangle belongs to the new place.
  if (objectKind == 0) CalcRect(x, y);
  return drawn;
}

// Puts every label back to its place from the record relative to the object's present position,
// without painting. Labels that do not match the record are left alone, as there is no offset to
// pair them with.
void TCSchematicObject::PlaceLabelObjects() {
  if (!LabelsMatchRecord()) return;
  for (size_t i = 0; i < labelObjects.size(); ++i) {
    PlacePart(labelObjects[i], nullptr, LabelPlace(screenPosition, i), false);
  }
}

// Erases from the top down: labels, then each pin's labels and the pin, then the object, the
// reverse of the order in which DrawAt paints them. The parts must still lie where they were
// painted, so this has to run before they are moved.
void TCSchematicObject::EraseWithParts(vel::DrawContext* context, bool partsOnly) {
  if (context == nullptr) return;
  bool partSelected = false;
  for (const TCGraphicBitMapVectorObject& label : labelObjects) partSelected |= label.selected != 0;
  for (const TCSchematicPinObject& pin : pinObjects) {
    partSelected |= pin.selected != 0;
    for (const TCGraphicBitMapVectorObject& part : pin.pinLabels) partSelected |= part.selected != 0;
  }
  // With `partsOnly` the labels are normally left standing. They are still erased when the object
  // itself is not selected but one of its parts is, since that part may be the one about to
  // change.
  const bool labelsToo = !partsOnly || (selected == 0 && partSelected);
  if (labelsToo && LabelsMatchRecord()) {
    // Counts down with an unsigned index: the test reads i before the decrement, so the body sees
    // size - 1 down to 0 and an empty list is never entered.
    for (size_t i = labelObjects.size(); i-- > 0;) {
      if (Shown(labelObjects[i])) labelObjects[i].Erase(context);
    }
  }
  if (PinsMatchRecord()) {
    for (TCSchematicPinObject& pin : pinObjects) {
      if (pin.hitTestable == 0) continue;
      if (labelsToo) {
        for (TCGraphicBitMapVectorObject& part : pin.pinLabels) {
          if (Shown(part)) part.Erase(context);
        }
      }
      pin.Erase(context);
    }
  }
  Erase(context);
}

// Paints the object as if it lay at (x, y) without moving it: screenPosition keeps its value, and
// only the places passed to the drawing calls differ. This suits a scrolled or offset surface,
// whereas DrawWithParts really moves the object. PrepareDrawAt follows the same steps, so a change
// to one belongs in the other.
bool TCSchematicObject::DrawAt(vel::DrawContext* context, int32_t x, int32_t y) {
  if (context == nullptr) return false;
  bool drawn = true;
  DrawGraphBackground(context, x, y);
  if (imageReady != 0) {
    // A rebuilt drawing's points start at its origin: bring them to the
    // object's place, as drawing at (x, y) paints relative to it.
    AlignVectorPointsToPosition();
    drawn = TCGraphicBitMapVectorObject::DrawAt(context, x, y);
  }
  const vel::Point origin(x, y);
  if (PinsMatchRecord()) {
    for (size_t i = 0; i < pinObjects.size(); ++i) {
      TCSchematicPinObject& pin = pinObjects[i];
      // A hidden pin is skipped only if it has no labels, because the labels have their own
      // visibility and may be shown without their pin.
      if (pin.hitTestable == 0 && pin.pinLabels.empty()) continue;
      const vel::Point at = PinPlace(origin, i);
      // The pin's own position comes from the object's real place, not from the drawing origin.
      // Vector points are painted shifted by the difference between the two, so storing `at` here
      // would lose that shift.
      pin.screenPosition = PinPlace(screenPosition, i);
      // The drawing call stands before `&& drawn` on purpose: the other way round, one failed part
      // would stop all later parts from being painted.
      drawn = DrawPin(pin, context, at, !labelsHidden_) && drawn;
    }
  }
  if (LabelsMatchRecord() && !labelsHidden_) {
    for (size_t i = 0; i < labelObjects.size(); ++i) {
      if (!Shown(labelObjects[i])) continue;
      const vel::Point at = LabelPlace(origin, i);
      drawn = labelObjects[i].DrawAt(context, at.x, at.y) && drawn;
    }
  }
  return drawn;
}

void TCSchematicObject::SetLabelsHidden(bool hidden) {
  // Leaving early when nothing changes avoids reporting a geometry change, which would tell others
  // that this object has to be looked at again.
  if (labelsHidden_ == hidden) return;
  vel::NoteDrawnGeometryChanged();  // what it paints changes
  labelsHidden_ = hidden;
}

// Returns the rectangle DrawAt would paint for this object and its parts, so a caller can decide
// whether a repaint touches it. It also aligns vector points, sets pin positions and limits shown
// counts, so it is not a pure query. The result is empty when no part would be painted.
vel::Rect TCSchematicObject::PrepareDrawAt(int32_t x, int32_t y) {
  // The steps and conditions of DrawAt, one by one, without the painting.
  vel::Rect area;
  if (imageReady != 0) {
    AlignVectorPointsToPosition();
    area = PaintAreaAt(*this, vel::Point(x, y));
  }
  const vel::Point origin(x, y);
  if (PinsMatchRecord()) {
    for (size_t i = 0; i < pinObjects.size(); ++i) {
      TCSchematicPinObject& pin = pinObjects[i];
      if (pin.hitTestable == 0 && pin.pinLabels.empty()) continue;
      const vel::Point at = PinPlace(origin, i);
      pin.screenPosition = PinPlace(screenPosition, i);
      if (pin.imageReady != 0 && pin.hitTestable != 0) {
        pin.AlignVectorPointsToPosition();
        area = Union(area, PaintAreaAt(pin, at));
      }
      for (size_t j = 0; j < pin.pinLabels.size() && !labelsHidden_; ++j) {
        TCGraphicBitMapVectorObject& label = pin.pinLabels[j];
        if (label.hitTestable == 0 || label.imageReady == 0) continue;
        area = Union(area, PaintAreaAt(label, pin.PartPlace(at, j)));
      }
    }
  }
  if (LabelsMatchRecord() && !labelsHidden_) {
    for (size_t i = 0; i < labelObjects.size(); ++i) {
      if (!Shown(labelObjects[i])) continue;
      area = Union(area, PaintAreaAt(labelObjects[i], LabelPlace(origin, i)));
    }
  }
  return area;
}

// Walks the object, its pins and its labels like DrawAt, but through DrawText. Each pin is asked
// whether or not it is hidden, and labelsHidden_ is not consulted.
bool TCSchematicObject::DrawText(vel::DrawContext* context, int32_t x, int32_t y) {
  if (context == nullptr) return false;
  bool drawn = true;
  if (imageReady != 0) {
    AlignVectorPointsToPosition();
    drawn = TCGraphicBitMapVectorObject::DrawText(context, x, y);
  }
  const vel::Point origin(x, y);
  if (PinsMatchRecord()) {
    for (size_t i = 0; i < pinObjects.size(); ++i) {
      TCSchematicPinObject& pin = pinObjects[i];
      const vel::Point at = PinPlace(origin, i);
      pin.screenPosition = PinPlace(screenPosition, i);
      drawn = pin.DrawText(context, at.x, at.y) && drawn;
    }
  }
  if (LabelsMatchRecord()) {
    for (size_t i = 0; i < labelObjects.size(); ++i) {
      if (!Shown(labelObjects[i])) continue;
      const vel::Point at = LabelPlace(origin, i);
      drawn = labelObjects[i].DrawText(context, at.x, at.y) && drawn;
    }
  }
  return drawn;
}

// ---- hit tests ---------------------------------------------------------------

bool TCSchematicObject::HitTest(TCHitTestResult* result, int32_t x, int32_t y, bool exact) {
  // The first hit wins, from the smallest target to the largest: labels, then pin by pin its
  // labels before the pin itself, then the object's own drawing, then a graph's box. Testing the
  // body first would hide parts that lie on it. hitPart is 3 for a label, 5 for a pin label, 4 for
  // a pin, 9 for the graph box and the drawing type for the body. On a miss the result is left
  // untouched.
  if (result == nullptr) return false;
  if (LabelsMatchRecord()) {
    // A wire's first two labels are its end markers, never label hits.
    for (size_t i = IsWire() ? 2 : 0; i < labelObjects.size(); ++i) {
      if (!labelObjects[i].HitTest(x, y, exact)) continue;
      result->hitPart = 3;
      result->labelIndex = int(i);
      result->text = record.LabelAt(i).text;
      return true;
    }
  }
  if (PinsMatchRecord()) {
    for (size_t i = 0; i < pinObjects.size(); ++i) {
      TCSchematicPinObject& pin = pinObjects[i];
      for (size_t j = 0; j < pin.pinLabels.size(); ++j) {
        if (!pin.pinLabels[j].HitTest(x, y, exact)) continue;
        result->hitPart = 5;
        result->pinIndex = int(i);
        result->labelIndex = int(j);
        result->text = GetPinLabelText(i, j);
        return true;
      }
      if (pin.HitTest(x, y, exact)) {
        result->hitPart = 4;
        result->pinIndex = int(i);
        return true;
      }
    }
  }
  if (TCGraphicBitMapVectorObject::HitTest(x, y, exact)) {
    result->hitPart = drawingType;
    return true;
  }
  if (drawingType == kGraph) {
    const int64_t left = int64_t(screenPosition.x) + vel::ScaleCoordinate(drawingOffset.x, zoom);
    const int64_t top = int64_t(screenPosition.y) + vel::ScaleCoordinate(drawingOffset.y, zoom);
    // All four edges belong to the graph: with left 100 and width 50, x from 100 to 150 hits. The
    // corner is kept in 64 bits so that the offset and the size cannot overflow near the int32
    // limits.
    if (x >= left && y >= top && x <= left + width && y <= top + height) {
      result->hitPart = 9;
      return true;
    }
  }
  return false;
}

// Here the order is the opposite of HitTest: the object's own drawing is tried first, so a
// rectangle that takes in the object selects it and not one of its labels. Pins themselves are not
// tested, only their labels, and `skipPins` leaves those out too.
bool TCSchematicObject::HitTestRect(TCHitTestResult* result, const vel::Rect& rect, bool whole,
                                    bool skipPins) {
  if (result == nullptr) return false;
  if (IsInRect(rect, whole)) {
    result->hitPart = drawingType;
    return true;
  }
  if (LabelsMatchRecord()) {
    for (size_t i = 0; i < labelObjects.size(); ++i) {
      if (!Shown(labelObjects[i]) || !labelObjects[i].IsInRect(rect, whole)) continue;
      result->hitPart = 3;
      result->labelIndex = int(i);
      result->text = record.LabelAt(i).text;
      return true;
    }
  }
  if (skipPins || !PinsMatchRecord()) return false;
  for (size_t i = 0; i < pinObjects.size(); ++i) {
    TCSchematicPinObject& pin = pinObjects[i];
    for (size_t j = 0; j < pin.pinLabels.size(); ++j) {
      if (!Shown(pin.pinLabels[j]) || !pin.pinLabels[j].IsInRect(rect, whole)) continue;
      result->hitPart = 5;
      result->pinIndex = int(i);
      result->labelIndex = int(j);
      result->text = GetPinLabelText(i, j);
      return true;
    }
  }
  return false;
}

// The object's rectangle grown by the shown labels and shown pin labels. Hidden parts are left out
// because their rectangles cover nothing visible. The pins' own rectangles are not added.
vel::Rect TCSchematicObject::GetRectWithParts() const {
  vel::Rect all = screenRect;
  for (const TCGraphicBitMapVectorObject& label : labelObjects) {
    if (Shown(label)) all = Union(all, label.screenRect);
  }
  for (const TCSchematicPinObject& pin : pinObjects) {
    for (const TCGraphicBitMapVectorObject& part : pin.pinLabels) {
      if (Shown(part)) all = Union(all, part.screenRect);
    }
  }
  return all;
}

vel::Rect TCSchematicObject::GetDrawnRectWithParts() const {
  const vel::Rect parts = GetRectWithParts();
  if (drawingType != kGraph) return parts;
  // The plot is laid from the screen position, as wide and as high as the
  // record at the zoom; its right and bottom edges are pixels of it.
  const float z = zoom > 0.0f ? zoom : 1.0f;
  // A record width of 200 at zoom 1.5 gives 300 pixels. With the object at x 10 the right side
  // becomes 10 + 300 + 1 = 311, which includes the edge pixel at 310.
  const int64_t w = int64_t(float(record.width) * z);
  const int64_t h = int64_t(float(record.height) * z);
  const vel::Rect box(screenPosition.x, screenPosition.y,
                      vel::SaturateToInt32(int64_t(screenPosition.x) + w + 1),
                      vel::SaturateToInt32(int64_t(screenPosition.y) + h + 1));
  return Union(parts, box);
}

// Turns a hit result back into the rectangle of the part it names. Indexes are checked for being
// negative before they are cast to size_t, and one out of range gives an empty rectangle. Any
// hitPart other than 3, 4 or 5 means the object itself.
vel::Rect TCSchematicObject::GetPartRect(const TCHitTestResult& hit) const {
  switch (hit.hitPart) {
    case 3:
      if (hit.labelIndex < 0 || size_t(hit.labelIndex) >= labelObjects.size()) return {};
      return labelObjects[size_t(hit.labelIndex)].screenRect;
    case 4:
      if (hit.pinIndex < 0 || size_t(hit.pinIndex) >= pinObjects.size()) return {};
      return pinObjects[size_t(hit.pinIndex)].screenRect;
    case 5: {
      if (hit.pinIndex < 0 || size_t(hit.pinIndex) >= pinObjects.size()) return {};
      const TCSchematicPinObject& pin = pinObjects[size_t(hit.pinIndex)];
      if (hit.labelIndex < 0 || size_t(hit.labelIndex) >= pin.pinLabels.size()) return {};
      return pin.pinLabels[size_t(hit.labelIndex)].screenRect;
    }
    default:
      return screenRect;
  }
}

// ---- selecting and editing parts -----------------------------------------------

bool TCSchematicObject::GetSelectedPartPosition(vel::Point& out) const {
  // The first selected part found decides, in the order labels, pin labels, pins. `out` is written
  // only when the function returns true.
  for (const TCGraphicBitMapVectorObject& label : labelObjects) {
    if (label.selected != 0) {
      out = label.screenPosition;
      return true;
    }
  }
  for (const TCSchematicPinObject& pin : pinObjects) {
    for (const TCGraphicBitMapVectorObject& part : pin.pinLabels) {
      if (part.selected != 0) {
        out = part.screenPosition;
        return true;
      }
    }
  }
  for (const TCSchematicPinObject& pin : pinObjects) {
    if (pin.selected != 0) {
      out = pin.screenPosition;
      return true;
    }
  }
  return false;
}

namespace {

template <class Part>
void SelectPart(TCSchematicObject& object, Part& part, bool select) {
  // Selecting a part only highlights the object that owns it and leaves the object unselected.
  // Dragging and erasing rely on this: an unselected object with a selected part means that the
  // part alone is moving. Deselecting the part takes the highlight away again.
  object.TCGraphicBitMapVectorObject::SetHighlight(select);
  if (select) part.Select();
  else part.Deselect();
}

}  // namespace

void TCSchematicObject::SelectLabel(size_t label, bool select) {
  if (label >= labelObjects.size()) return;
  SelectPart(*this, labelObjects[label], select);
}

void TCSchematicObject::SelectPin(size_t pin, bool select) {
  if (pin >= pinObjects.size()) return;
  SelectPart(*this, pinObjects[pin], select);
}

void TCSchematicObject::SelectPinLabel(size_t pin, size_t part, bool select) {
  if (pin >= pinObjects.size() || part >= pinObjects[pin].pinLabels.size()) return;
  SelectPart(*this, pinObjects[pin].pinLabels[part], select);
}

bool TCSchematicObject::SetLabelText(vel::DrawContext* context, int label,
                                     const std::string& newText, bool redraw) {
  // Empty text is refused, so a label cannot be edited away to nothing. A free text has no label
  // list, and for it any index from 0 up means the text itself.
  if (newText.empty() || label < 0) return false;
  vel::MemoryDrawContext memory;
  if (drawingType == kFreeText) {
    text = newText;
    // The record is what a file keeps: the edit must reach it.
    record.text = newText;
    return RebuildText(memory.Or(context));
  }
  const size_t index = size_t(label);
  if (index >= labelObjects.size() || index >= record.LabelCount()) return false;
  TCGraphicObjectData& data = record.LabelAt(index);
  data.text = newText;
  TCGraphicBitMapVectorObject& object = labelObjects[index];
  object.text = newText;
  object.drawingType = kComponentLabel;
  const vel::ColorTriple& c = vel::GetGraphicSettings().colors.label;
  // The look is read before the picture is made and put back after it, so an edited label stays
  // selected or highlighted. Selection takes precedence over highlight when both were set.
  const bool wasSelected = object.selected != 0;
  const bool wasHighlighted = object.highlighted != 0;
  vel::DrawContext* surface = memory.Or(context);
  // The new text is already stored in the record and the object at this point. A picture that
  // cannot be made therefore does not fail the edit, and the function still returns true.
  if (surface != nullptr &&
      object.CreateText(surface, newText, zoom, c.normal, c.selected, c.highlight)) {
    if (wasSelected) object.Select();
    else if (wasHighlighted) object.SetHighlight(true);
    object.CalcRect(object.screenPosition.x, object.screenPosition.y);
  }
  if (redraw && context != nullptr) DrawWithParts(context, screenPosition.x, screenPosition.y, false);
  return true;
}

bool TCSchematicObject::SetPinLabelText(vel::DrawContext* context, size_t pin, size_t part,
                                        const std::string& newText) {
  if (newText.empty() || pin >= pinObjects.size() || pin >= record.pins.size()) return false;
  TCSchematicPinObject& pinObject = pinObjects[pin];
  // The text lives in the object's record, in the pin's own copy of its record and in the label
  // object. All three indexes are checked before anything is written, so a mismatch cannot leave
  // the copies with different texts.
  if (part >= record.pins[pin].parts.size() || part >= pinObject.pinRecord.parts.size() ||
      part >= pinObject.pinLabels.size()) {
    return false;
  }
  record.pins[pin].parts[part].text = newText;
  pinObject.pinRecord.parts[part].text = newText;
  TCGraphicBitMapVectorObject& label = pinObject.pinLabels[part];
  label.text = newText;
  // A hidden label needs no picture; its text alone is updated, and no surface is made for it.
  if (label.hitTestable != 0) {
    vel::MemoryDrawContext memory;
    vel::DrawContext* surface = memory.Or(context);
    const vel::ColorTriple& c = vel::GetGraphicSettings().colors.pinLabel;
    label.drawingType = kPinLabel;
    if (surface != nullptr) label.CreateText(surface, newText, zoom, c.normal, c.selected, c.highlight);
  }
  if (context != nullptr) {
    const vel::Point at = PinPlace(screenPosition, pin);
    pinObject.DrawAt(context, at.x, at.y);
  }
  return true;
}

// The reverse of PinPlace, PinLabelPlace and LabelPlace: reads where the parts now lie on the
// screen and stores their offsets in page units. Without it, the next placing from the record
// would put dragged parts back. Distances truncate toward zero, so at zoom 2 a pin 47 pixels from
// the object is stored as 23.
void TCSchematicObject::StorePartOffsets() {
  vel::NoteDrawnGeometryChanged();  // what it paints, or where, changes
  const size_t pins = std::min(pinObjects.size(), record.pins.size());
  for (size_t i = 0; i < pins; ++i) {
    TCSchematicPinObject& pin = pinObjects[i];
    TCSchematicPinData& data = record.pins[i];
    data.firstPoint =
        vel::Point(PageUnits(int64_t(pin.screenPosition.x) - screenPosition.x, zoom),
                   PageUnits(int64_t(pin.screenPosition.y) - screenPosition.y, zoom));
    // The pin object holds its own copy of the record, from which its labels are worked out, so
    // both copies take the new offset.
    pin.pinRecord.firstPoint = data.firstPoint;
    const size_t parts = std::min({pin.pinLabels.size(), data.parts.size(),
                                   pin.pinRecord.parts.size()});
    for (size_t j = 0; j < parts; ++j) {
      const vel::Point at = pin.pinLabels[j].screenPosition;
      const vel::Point offset(PageUnits(int64_t(at.x) - pin.screenPosition.x, zoom),
                              PageUnits(int64_t(at.y) - pin.screenPosition.y, zoom));
      data.parts[j].firstPoint = offset;
      pin.pinRecord.parts[j].firstPoint = offset;
    }
  }
  const size_t labels = std::min(labelObjects.size(), record.LabelCount());
  for (size_t i = 0; i < labels; ++i) {
    const vel::Point at = labelObjects[i].screenPosition;
    const vel::Point offset(PageUnits(int64_t(at.x) - screenPosition.x, zoom),
                            PageUnits(int64_t(at.y) - screenPosition.y, zoom));
    TCGraphicObjectData& data = record.LabelAt(i);
    data.firstPoint = offset;
    const size_t table = mirrored != 0 ? 1 : 0;
    const size_t turn = size_t(rotation >= 1 ? rotation - 1 : 0);
    // LabelPlace prefers the entry for the present orientation over firstPoint. Storing firstPoint
    // alone would have no effect on a label with a table, so the same entry is updated here;
    // entries for other orientations keep their values.
    if (table < data.LabelLocationCount() && turn < data.LabelLocationsAt(table).GetSize()) {
      data.LabelLocationsAt(table).At(turn) = offset;
    }
  }
}

// ---- dragging ------------------------------------------------------------------

bool TCSchematicObject::DragWithParts(vel::DrawContext* context, int32_t x, int32_t y, bool snap,
                                      bool partsOnly) {
  return DragWithPartsWithin(context, x, y, snap, partsOnly, nullptr);
}

// Moves a selected object with all its parts, or only the selected parts of an unselected one, and
// returns false when neither is selected. Everything is first erased at its old place, then the
// object is placed, then pins and labels. With `visible` given, parts outside that area move
// without being painted.
bool TCSchematicObject::DragWithPartsWithin(vel::DrawContext* context, int32_t x, int32_t y,
                                            bool snap, bool partsOnly, const vel::Rect* visible) {
  bool partSelected = false;
  for (const TCGraphicBitMapVectorObject& label : labelObjects) partSelected |= label.selected != 0;
  for (const TCSchematicPinObject& pin : pinObjects) {
    partSelected |= pin.selected != 0;
    for (const TCGraphicBitMapVectorObject& part : pin.pinLabels) partSelected |= part.selected != 0;
  }
  const bool whole = selected != 0;
  if (!whole && !partSelected) return false;

  if (context != nullptr) {
    for (size_t i = labelObjects.size(); i-- > 0;) {
      TCGraphicBitMapVectorObject& label = labelObjects[i];
      const bool moving = whole || (label.selected != 0 && !partsOnly);
      if (Shown(label) && moving) EraseWithin(label, context, visible);
    }
    for (TCSchematicPinObject& pin : pinObjects) {
      // A hidden pin's labels are skipped together with the pin when erasing.
      if (pin.hitTestable == 0) continue;
      for (TCGraphicBitMapVectorObject& part : pin.pinLabels) {
        if (Shown(part)) EraseWithin(part, context, visible);
      }
      EraseWithin(pin, context, visible);
    }
    if (whole) EraseWithin(*this, context, visible);
  }

  vel::Point target(x, y);
  if (snap) target = SnapScreenPoint(target);
  // The caller has taken the grab offset off the mouse point already, so
  // the object goes at the target itself.
  if (whole) {
    // The object goes first, because the pins and labels below take their places from
    // screenPosition. Placed in the other order they would lag one step behind.
    PlacePartWithin(*this, context, target, imageReady != 0, visible);
    if (objectKind == 0) CalcRect(target.x, target.y);
  }
  // For a part dragged by itself, the target is shifted by the offset the part holds, so it stays
  // under the mouse the way it was grabbed and does not jump there with its corner.
  auto withOffset = [&](const TCGraphicObject& part) {
    return vel::Point(vel::SaturateToInt32(int64_t(target.x) + part.GetOffset().x),
                      vel::SaturateToInt32(int64_t(target.y) + part.GetOffset().y));
  };
  if (PinsMatchRecord()) {
    for (size_t i = 0; i < pinObjects.size(); ++i) {
      TCSchematicPinObject& pin = pinObjects[i];
      bool labelSelected = false;
      for (const TCGraphicBitMapVectorObject& part : pin.pinLabels) labelSelected |= part.selected != 0;
      vel::Point at = PinPlace(screenPosition, i);
      // A pin dragged alone is snapped after its offset is added, so the pin itself lands on the
      // grid and not just the mouse point. The labels below build on `at` and follow it.
      if (!whole && pin.selected != 0) at = SnapScreenPoint(withOffset(pin));
      PlacePartWithin(pin, context, at, pin.hitTestable != 0, visible);
      for (size_t j = 0; j < pin.pinLabels.size(); ++j) {
        TCGraphicBitMapVectorObject& part = pin.pinLabels[j];
        const bool follows = !whole && part.selected != 0;
        // A selected pin label follows the mouse on its own; the others stay at their stored
        // distance from the pin.
        PlacePartWithin(part, context, follows ? withOffset(part) : pin.PartPlace(at, j), Shown(part),
                        visible);
      }
    }
  }
  if (LabelsMatchRecord()) {
    for (size_t i = 0; i < labelObjects.size(); ++i) {
      TCGraphicBitMapVectorObject& label = labelObjects[i];
      const bool follows = !whole && label.selected != 0;
      // With `partsOnly`, labels that are neither dragged themselves nor part of a wholly dragged
      // object are put in place but not painted.
      const bool show = Shown(label) && (follows || whole || !partsOnly);
      PlacePartWithin(label, context, follows ? withOffset(label) : LabelPlace(screenPosition, i),
                      show, visible);
    }
  }
  return true;
}

bool TCSchematicObject::DragWireEnd(vel::DrawContext* context, int32_t x, int32_t y, bool snap) {
  const vel::Point end = snap ? SnapScreenPoint(vel::Point(x, y)) : vel::Point(x, y);
  return DragLineEnd(context, end.x, end.y);
}

// ---- colours -------------------------------------------------------------------

bool TCSchematicObject::TakeOwnColoursOnly() {
  // Tries the cheap way to change colours: swapping the values without making any picture again.
  // That works only for vector drawings of symbols and wires whose labels and pins already have
  // the right colours, since label pictures contain theirs. If the grab distance has changed the
  // full rebuild is needed as well. Nothing is altered before all checks pass, so returning false
  // leaves the object as it was.
  if (imageKind != kVectorDrawing || grabDistance != GrabDistance()) return false;
  const vel::GraphicColorSettings& colours = vel::GetGraphicSettings().colors;
  const vel::ColorTriple* own = drawingType == kComponentSymbol ? &colours.component
                                : drawingType == kLineOrWire    ? &colours.wire
                                                                : nullptr;
  if (own == nullptr) return false;
  const auto shows = [](const TCGraphicBitMapVectorObject& part, const vel::ColorTriple& c) {
    return part.normalColor == c.normal && part.selectedColor == c.selected &&
           part.highlightColor == c.highlight;
  };
  for (const TCGraphicBitMapVectorObject& label : labelObjects) {
    if (!shows(label, colours.label)) return false;
  }
  for (const TCSchematicPinObject& pin : pinObjects) {
    if (pin.normalColor != colours.pin) return false;
    for (const TCGraphicBitMapVectorObject& part : pin.pinLabels) {
      if (!shows(part, colours.pinLabel)) return false;
    }
  }
  // The symbol's and the wire's lines are painted in the current colour
  // when drawn: no picture holds the old one.
  normalColor = own->normal;
  selectedColor = own->selected;
  highlightColor = own->highlight;
  // Selected wins over highlighted, and highlighted over normal. The current colour must be
  // derived again here, or the object would go on being painted in the old one.
  currentColor = selected != 0 ? selectedColor : highlighted != 0 ? highlightColor : normalColor;
  return true;
}

void TCSchematicObject::ApplyColours() {
  if (TakeOwnColoursOnly()) return;
  grabDistance = GrabDistance();
  const vel::GraphicColorSettings& colours = vel::GetGraphicSettings().colors;
  const vel::ColorTriple* own = drawingType == kComponentSymbol ? &colours.component
                                : drawingType == kLineOrWire    ? &colours.wire
                                : drawingType == kFreeText      ? &colours.text
                                                                : nullptr;
  if (own != nullptr) {
    normalColor = own->normal;
    selectedColor = own->selected;
    highlightColor = own->highlight;
  }
  struct Look {
    uint8_t selected;
    uint8_t highlighted;
  };
  // The rebuild below gives each label a fresh picture in its normal colour, so the selected and
  // highlighted state of labels and pin labels is noted first and restored afterwards.
  std::vector<Look> labels;
  for (const TCGraphicBitMapVectorObject& label : labelObjects) {
    labels.push_back({label.selected, label.highlighted});
  }
  std::vector<std::vector<Look>> pinParts;
  for (const TCSchematicPinObject& pin : pinObjects) {
    pinParts.emplace_back();
    for (const TCGraphicBitMapVectorObject& part : pin.pinLabels) {
      pinParts.back().push_back({part.selected, part.highlighted});
    }
  }
  const bool wasSelected = selected != 0;
  const bool wasHighlighted = highlighted != 0;
  // Called with the zoom unchanged: it is used here for making all pictures and parts again from
  // the record, now with the new colours.
  RescaleToZoom(zoom);
  auto restore = [](TCGraphicBitMapVectorObject& part, const Look& look) {
    if (look.selected != 0) part.Select();
    else if (look.highlighted != 0) part.SetHighlight(true);
    else part.Deselect();
  };
  // Both lengths are checked in these loops because the rebuild makes the lists from the record,
  // and they need not be as long as the saved ones.
  for (size_t i = 0; i < labels.size() && i < labelObjects.size(); ++i) restore(labelObjects[i], labels[i]);
  for (size_t i = 0; i < pinParts.size() && i < pinObjects.size(); ++i) {
    for (size_t j = 0; j < pinParts[i].size() && j < pinObjects[i].pinLabels.size(); ++j) {
      restore(pinObjects[i].pinLabels[j], pinParts[i][j]);
    }
  }
  if (wasSelected) TCGraphicBitMapVectorObject::Select();
  else if (wasHighlighted) TCGraphicBitMapVectorObject::SetHighlight(true);
  else TCGraphicBitMapVectorObject::Deselect();
  // Parts brought to their places only: the pictures are made in the new
  // colour when a repaint paints them, and only those it paints.
  DrawWithParts(nullptr, screenPosition.x, screenPosition.y, false);
}

// ---- wire end markers ------------------------------------------------------------

void TCSchematicObject::HideEndMarkers() { SetEndMarkers(false, false); }

// SetEndMarkers sets both ends at once, so the other end is passed in as the record has it now.
// Showing one marker thus neither hides nor reveals the other.
void TCSchematicObject::ShowStartMarker() {
  SetEndMarkers(true, record.LabelCount() > 1 && record.LabelAt(1).visible != 0);
}

void TCSchematicObject::ShowEndMarker() {
  SetEndMarkers(record.LabelCount() > 0 && record.LabelAt(0).visible != 0, true);
}

vel::Point TCSchematicObject::EndMarkerOffset(size_t end) const {
  // Integer halving: a dot size of 6 or 7 gives 3. The half is taken off after the distance has
  // been turned into page units. An end 40 pixels right of the wire's place at zoom 2 is 20 page
  // units away, so the corner is stored at 17.
  const int32_t half = vel::GetGraphicSettings().draw.connectionDotSize / 2;
  const vel::Point at = end == 0 ? lineStart : lineEnd;
  // The square is centred on the end: its corner lies half a square up and
  // left of the end's offset from the wire's place, in page units.
  return vel::Point(
      vel::SaturateToInt32(int64_t(PageUnits(int64_t(at.x) - screenPosition.x, zoom)) - half),
      vel::SaturateToInt32(int64_t(PageUnits(int64_t(at.y) - screenPosition.y, zoom)) - half));
}

// Tells whether a marker can be left alone. A hidden one must be hidden in both the record and its
// label object. A shown one must also have the dot text, a picture, and the place the wire's end
// calls for now, so moving an end makes its marker out of date.
bool TCSchematicObject::EndMarkerUpToDate(size_t end, bool show) const {
  if (end >= record.LabelCount()) return true;  // no marker to change
  if (labelObjects.size() != record.LabelCount()) return false;
  const TCGraphicObjectData& marker = record.LabelAt(end);
  if (!show) return marker.visible == 0 && labelObjects[end].hitTestable == 0;
  return marker.visible != 0 && marker.text == "." && marker.firstPoint == EndMarkerOffset(end) &&
         labelObjects[end].imageReady != 0;
}

bool TCSchematicObject::EndMarkersUpToDate(bool start, bool end) const {
  // Label objects that do not match the record are built again by
  // SetEndMarkers, whatever the markers show.
  return labelObjects.size() == record.LabelCount() && EndMarkerUpToDate(0, start) &&
         EndMarkerUpToDate(1, end);
}

// Brings both end markers to the wanted state, remaking only those that differ unless `remake`
// forces it. The record is changed first and the label object built from it, so the two agree
// afterwards.
void TCSchematicObject::SetEndMarkers(bool start, bool end, bool remake) {
  const bool show[2] = {start, end};
  // A surface is made only for a marker whose picture changes: a page
  // pass asks every wire, and most keep their dots.
  std::optional<vel::MemoryDrawContext> memory;
  // The surface is made on first use and then shared by both markers. When neither needs a
  // picture, none is made.
  auto surface = [&memory]() {
    if (!memory) memory.emplace();
    return memory->Get();
  };
  if (labelObjects.size() != record.LabelCount()) BuildLabelObjects(surface());
  for (size_t i = 0; i < 2 && i < record.LabelCount(); ++i) {
    if (!remake && EndMarkerUpToDate(i, show[i])) continue;
    TCGraphicObjectData& marker = record.LabelAt(i);
    if (!show[i]) {
      // A hidden marker keeps its place; only its picture goes.
      marker.visible = 0;
      BuildLabelObject(nullptr, i);  // a hidden label needs no picture
      continue;
    }
    marker.visible = 1;
    marker.text = ".";
    marker.firstPoint = EndMarkerOffset(i);
    // Placed before it is built: building works out its rectangle where it lies.
    if (i < labelObjects.size()) labelObjects[i].screenPosition = LabelPlace(screenPosition, i);
    BuildLabelObject(surface(), i);
  }
}

// Brings pins and their labels to the places given by the record, from the object's present
// position and zoom, without painting. RebuildPins calls it right after making new pin objects,
// which do not yet lie where the object does.
void TCSchematicObject::PlacePins() {
  if (IsWire()) {
    vel::PlaceWireEndPins(*this);
    return;
  }
  if (!PinsMatchRecord()) return;
  for (size_t i = 0; i < pinObjects.size(); ++i) {
    TCSchematicPinObject& pin = pinObjects[i];
    // Each pin's labels are placed from this fresh position, not from wherever the pin was before.
    const vel::Point at = PinPlace(screenPosition, i);
    PlacePart(pin, nullptr, at, false);
    for (size_t j = 0; j < pin.pinLabels.size(); ++j) {
      PlacePart(pin.pinLabels[j], nullptr, pin.PartPlace(at, j), false);
    }
  }
}
