// The connection dots of a page: the end markers (labels 0 and 1) a wire
// shows where its end meets a pin, lands on another wire away from that
// wire's ends, meets a junction of three or more ends, or meets nothing.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/split_work.h"
#include "schematic/memory_draw_context.h"
#include "schematic/page_read_ahead.h"
#include "schematic/records/tracked_rect.h"
#include "schematic/rect_buckets.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "schematic/wire_nets.h"

void TCSchematicManager::ClearConnectionDots() {
  for (auto& object : settings_.objects) {
    if (!object->IsWire()) continue;
    const bool changes = collectingRepaint_ && !object->EndMarkersUpToDate(false, false);
    if (changes) NoteRepaintOf(*object);
    object->SetEndMarkers(false, false);
    // Its new area is added with the others' when the passes end.
    if (changes) repaintAfter_.push_back(object.get());
  }
  // Hidden, the dots no longer say where wires meet.
  wireEnds_.Forget();
}

void TCSchematicManager::ClearConnectionDots(vel::DrawContext* context) {
  if (context != nullptr) {
    // Wipe the dots still shown before they are hidden, so the surface
    // does not keep dots the wires no longer have.
    for (auto& object : settings_.objects) {
      if (!object->IsWire()) continue;
      for (size_t end = 0; end < 2 && end < object->labelObjects.size(); ++end) {
        if (end < object->record.LabelCount() && object->record.LabelAt(end).visible != 0) {
          object->labelObjects[end].Erase(context);
        }
      }
    }
  }
  ClearConnectionDots();
}

namespace {

// The one rule for a wire end's dot, with `endRect` the end's rectangle:
// shown where a pin meets the end, where it lies on another wire away from
// that wire's ends (a T-junction), and wherever other than exactly one
// other wire end meets it (a free end, or three or more ends together).
// `pinMeets()` tells whether a pin meets the end; `forEachOtherWire(visit)`
// offers (at least) every other wire near it.
template <class PinMeets, class OtherWires>
bool EndTakesDot(const vel::Rect& endRect, PinMeets&& pinMeets, OtherWires&& forEachOtherWire) {
  bool dot = pinMeets();
  int otherEnds = 0;
  forEachOtherWire([&](const vel::WireGeometry& other) {
    const bool atEnd0 = vel::RectsShareAPixel(endRect, other.ends[0]);
    const bool atEnd1 = vel::RectsShareAPixel(endRect, other.ends[1]);
    otherEnds += int(atEnd0) + int(atEnd1);
    if (!atEnd0 && !atEnd1 && vel::RectsShareAPixel(endRect, other.rect)) dot = true;
  });
  return dot || otherEnds != 1;
}

}  // namespace

void TCSchematicManager::MarkWireEnds() {
  if (displayConnectionDots_ && !symbolEditorPage_ && wireEnds_.Current(settings_.objects)) {
    const std::vector<vel::Rect> touched = wireEnds_.Touched();
    if (!touched.empty()) MarkWireEndsNear(touched);
    wireEnds_.MarkedTouched();
    return;
  }
  MarkAllWireEnds();
}

void TCSchematicManager::ShowWireEndsAfterEdit() {
  if (wireEnds_.Current(settings_.objects)) {
    MarkWireEnds();  // files what it changes itself
    return;
  }
  // Not known: the whole page, its changed wires (collected for the
  // repaint) filed anew as the segment's own changes were.
  FollowedEdit dots(*this);
  const size_t before = repaintAfter_.size();
  MarkAllWireEnds();
  const std::vector<TCSchematicObject*> changed(repaintAfter_.begin() + std::ptrdiff_t(before),
                                                repaintAfter_.end());
  for (TCSchematicObject* wire : changed) NoteRepaintOf(*wire);
  dots.Finish(changed);
  // Taken again now that the edit's changes are counted as accounted: the
  // count taken inside it still held them.
  wireEnds_.MarkedAll(settings_.objects);
}

void TCSchematicManager::MarkAllWireEnds() {
  auto& objects = settings_.objects;
  ++wholePageDotPasses_;
  if (!displayConnectionDots_ || symbolEditorPage_) {
    ClearConnectionDots();
    wireEnds_.MarkedAll(objects);
    return;
  }
  const vel::WireNets wires(objects);
  std::vector<std::pair<vel::Rect, int32_t>> pinRects;
  vel::Rect extent;
  for (size_t i = 0; i < objects.size(); ++i) {
    if (wires.IsWire(i)) continue;  // known without reading the wire again
    for (size_t p = 0; p < objects[i]->GetPinCount(); ++p) {
      pinRects.push_back({objects[i]->GetPinRect(p), int32_t(i)});
      extent = vel::UnionOfRects(extent, pinRects.back().first);
    }
  }
  vel::RectBuckets pins(extent, pinRects.size());
  for (const auto& [rect, owner] : pinRects) pins.Add(rect, owner);
  // The dots each wire's ends take, and whether its markers show them
  // already, are read in pieces of the list on a few threads (a large
  // page's wires are far from every cache); the wires whose markers
  // change are then rebuilt here, in list order, where the surface that
  // measures their pictures lives.
  struct ChangedEnds {
    int32_t index;
    bool dots[2];
  };
  const vel::WorkSplit split(objects.size());
  vel::PieceLists<ChangedEnds> changedInPiece(split);
  const vel::WireReadAhead readAhead(objects, wires);
  split.Run([&](size_t piece, size_t begin, size_t end) {
    const vel::WireReadAhead pieceAhead = readAhead.Until(end);
    for (size_t w = begin; w < end; ++w) {
      pieceAhead.LabelsBefore(w, 0, 1);
      if (!wires.IsWire(w)) continue;
      bool dots[2] = {false, false};
      for (size_t side = 0; side < 2; ++side) {
        const vel::Rect endRect = wires.GeometryOf(w).ends[side];
        dots[side] = EndTakesDot(
            endRect,
            [&] {
              bool met = false;
              pins.ForEachMeeting(endRect, [&](int32_t) { met = true; });
              return met;
            },
            [&](auto&& visit) {
              wires.ForEachWireNear(endRect, [&](int32_t r) {
                if (size_t(r) != w) visit(wires.GeometryOf(size_t(r)));
              });
            });
      }
      if (!objects[w]->EndMarkersUpToDate(dots[0], dots[1])) {
        changedInPiece.Of(piece).push_back({int32_t(w), {dots[0], dots[1]}});
      }
    }
  });
  const std::vector<ChangedEnds> changed = changedInPiece.Joined();
  std::vector<int32_t> order;
  order.reserve(changed.size());
  for (const ChangedEnds& wire : changed) order.push_back(wire.index);
  // A dot whose picture changes measures on a surface: one for the pass.
  const vel::SharedMemorySurface surface;
  // A marker that changes is built again, which reads and writes all of
  // its label object, so both are asked whole: where every wire's markers
  // change (a page of 20,000 segments after its wires were cut) the
  // rebuilding took half the time it took with only the flags asked.
  const vel::WireReadAhead rebuildAhead(objects, order);
  constexpr unsigned kMarkerReads = vel::WireReadAhead::kGeometry | vel::WireReadAhead::kDrawnTexts |
                                    vel::WireReadAhead::kDrawnFlags | vel::WireReadAhead::kWholeLabels;
  for (size_t k = 0; k < changed.size(); ++k) {
    rebuildAhead.LabelsBefore(k, 0, 1, kMarkerReads);
    TCSchematicObject& wire = *objects[size_t(changed[k].index)];
    if (collectingRepaint_) NoteRepaintOf(wire);
    wire.SetEndMarkers(changed[k].dots[0], changed[k].dots[1]);
    if (collectingRepaint_) repaintAfter_.push_back(&wire);  // its new area is added at the end
  }
  wireEnds_.MarkedAll(objects);
}

void TCSchematicManager::MarkWireEndsNear(const std::vector<vel::Rect>& areas) {
  auto& objects = settings_.objects;
  // The wires with an end in a touched area: every other wire's ends meet
  // nothing that changed. A wire's end rectangles lie within its wire
  // rectangle's reach, which its filed bounds need not hold. (A built
  // wire's first two pins sit on its end squares, so its filed bounds do
  // hold them; the widening keeps a wire whose pins were left elsewhere,
  // one whose rebuild from a damaged table failed, from being missed.)
  std::vector<int32_t> asked;
  for (const vel::Rect& area : areas) {
    for (const int32_t i : hitIndex_.WireCandidatesIn(objects, area)) {
      const TCSchematicObject& object = *objects[size_t(i)];
      if (!object.IsWire()) continue;
      if (vel::RectsShareAPixel(vel::WireEndRect(object, 0), area) ||
          vel::RectsShareAPixel(vel::WireEndRect(object, 1), area)) {
        asked.push_back(i);
      }
    }
  }
  std::sort(asked.begin(), asked.end());
  asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
  struct Dots {
    int32_t index;
    bool shown[2];
  };
  std::vector<Dots> changed;
  for (const int32_t w : asked) {
    const vel::WireGeometry own = vel::WireGeometryOf(*objects[size_t(w)]);
    Dots dots{w, {false, false}};
    for (size_t end = 0; end < 2; ++end) {
      const vel::Rect& endRect = own.ends[end];
      // The hit index files every object under bounds that hold its pins;
      // the area asked is widened to meet every wire rectangle too.
      const std::vector<int32_t> near = hitIndex_.WireCandidatesIn(objects, endRect);
      dots.shown[end] = EndTakesDot(
          endRect,
          [&] {
            for (const int32_t k : near) {
              const TCSchematicObject& object = *objects[size_t(k)];
              if (object.IsWire()) continue;
              for (size_t p = 0; p < object.GetPinCount(); ++p) {
                if (vel::RectsShareAPixel(object.GetPinRect(p), endRect)) return true;
              }
            }
            return false;
          },
          [&](auto&& visit) {
            for (const int32_t k : near) {
              if (k != w && objects[size_t(k)]->IsWire()) visit(vel::WireGeometryOf(*objects[size_t(k)]));
            }
          });
    }
    if (!objects[size_t(w)]->EndMarkersUpToDate(dots.shown[0], dots.shown[1])) changed.push_back(dots);
  }
  for (const Dots& dots : changed) {
    TCSchematicObject& wire = *objects[size_t(dots.index)];
    vel::Rect painted;
    bool alwaysAsked = false;
    {
      // Only this wire's dots change: it is filed again in this page's
      // indexes, as a rebuilt object is. No dot depends on another, so
      // the dot state has nothing to be told.
      const vel::AccountedGeometryChange ownChange;
      NoteRepaintOf(wire);
      wire.SetEndMarkers(dots.shown[0], dots.shown[1]);
      NoteRepaintOf(wire);
      painted = PaintedPageAreaOf(wire, alwaysAsked);
    }
    hitIndex_.Refile(objects, size_t(dots.index));
    paintedAreas_.Refile(objects, size_t(dots.index), painted, alwaysAsked);
  }
}
