// Wires of a page: adding them, rubber bands, the snapshots of the join and
// split passes and net marking (the connection dots are wire_end_dots.cpp).
// A page keeps no connection graph; everything here is worked out from
// rectangles.

#include "schematic/wire_connectivity.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "schematic/records/point_helpers.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_join_pins.h"
#include "schematic/wire_nets.h"
#include "schematic/wire_scan_candidates.h"

namespace vel {

bool RectsMeet(const Rect& a, const Rect& b) {
  Rect overlap;
  return overlap.IntersectRect(a, b);
}

bool LineMeetsRect(Point from, Point to, const Rect& rect) {
  if (rect.IsRectEmpty()) return false;
  // The line clipped to the rectangle's pixels (from left to right - 1 and
  // top to bottom - 1): what remains of the line's parameter range.
  const double x0 = from.x;
  const double y0 = from.y;
  const double dx = double(to.x) - from.x;
  const double dy = double(to.y) - from.y;
  double low = 0.0;
  double high = 1.0;
  auto clip = [&](double delta, double near, double far) {
    // near <= start + t * delta <= far
    if (delta == 0.0) return near <= 0.0 && 0.0 <= far;
    double a = near / delta;
    double b = far / delta;
    if (a > b) std::swap(a, b);
    low = std::max(low, a);
    high = std::min(high, b);
    return low <= high;
  };
  return clip(dx, rect.left - x0, double(rect.right) - 1 - x0) &&
         clip(dy, rect.top - y0, double(rect.bottom) - 1 - y0);
}

bool IsStraightDirection(int32_t direction) {
  return direction == TCGraphicBitMapVectorObject::kHorizontal ||
         direction == TCGraphicBitMapVectorObject::kVertical;
}

bool IsConnectorKind(int16_t kind) { return kind >= kFirstConnectorKind && kind <= kLastConnectorKind; }

Point RectCentre(const Rect& rect) {
  return Point(int32_t((int64_t(rect.left) + rect.right) / 2),
               int32_t((int64_t(rect.top) + rect.bottom) / 2));
}

int32_t WireEndRectReach(int32_t wireRectReach) {
  // Half the grab margin, at least two pixels, to the last pixel; the far
  // edges lie one further.
  return std::max(2, wireRectReach) + 1;
}

// The one rule for a wire-end rectangle: a square around the end, as wide
// as the grab margin at the wire's zoom.
Rect WireEndSquare(const TCSchematicObject& wire, Point p) {
  const int64_t reach = WireEndRectReach(ScaleCoordinate(wire.GrabDistance(), wire.zoom) / 2);
  return Rect(SaturateToInt32(int64_t(p.x) - reach + 1), SaturateToInt32(int64_t(p.y) - reach + 1),
              SaturateToInt32(int64_t(p.x) + reach), SaturateToInt32(int64_t(p.y) + reach));
}

Rect WireEndRect(const TCSchematicObject& wire, size_t end) {
  // Worked out from the line rather than read from the end pin, which
  // PlaceWireEndPins sets by the same rule: the page-wide passes then read
  // the wire object alone.
  if (end > 1 || wire.pinObjects.size() < 2) return wire.GetPinRect(end);
  return WireEndSquare(wire, end == 0 ? wire.lineStart : wire.lineEnd);
}

void PlaceWireEndPins(TCSchematicObject& wire) {
  // A slanted line gets its rectangle only here; a straight one again.
  wire.CalcRect(wire.screenPosition.x, wire.screenPosition.y);
  const Point ends[2] = {wire.lineStart, wire.lineEnd};
  for (size_t i = 0; i < 2 && i < wire.pinObjects.size(); ++i) {
    wire.pinObjects[i].screenPosition = ends[i];
    wire.pinObjects[i].screenRect = WireEndSquare(wire, ends[i]);
  }
}

}  // namespace vel

namespace {

bool IsWireAt(const std::vector<std::unique_ptr<TCSchematicObject>>& objects, size_t i) {
  return i < objects.size() && objects[i] && objects[i]->IsWire();
}

bool IsComponentKind(int16_t kind) { return kind == 0 || kind >= 23; }

// Makes `wire`'s line again from `from` to `to`, keeping everything else.
bool RemakeLine(TCSchematicObject& wire, vel::Point from, vel::Point to) {
  if (!wire.CreateLine(from.x, from.y, to.x, to.y, wire.lineCount, wire.normalColor,
                       wire.selectedColor, wire.highlightColor, wire.grabDistance)) {
    return false;
  }
  vel::PlaceWireEndPins(wire);
  return true;
}

}  // namespace

TCSchematicObject* TCSchematicManager::AddWire(vel::DrawContext* context, int32_t x1, int32_t y1,
                                               int32_t x2, int32_t y2) {
  std::unique_ptr<TCSchematicObject> wire = MakeWire(context, x1, y1, x2, y2);
  return wire ? &AdoptWire(std::move(wire)) : nullptr;
}

std::unique_ptr<TCSchematicObject> TCSchematicManager::MakeWire(vel::DrawContext* context, int32_t x1,
                                                                int32_t y1, int32_t x2,
                                                                int32_t y2) const {
  auto wire = std::make_unique<TCSchematicObject>();
  wire->symbolEditor = symbolEditorPage_ ? 1 : 0;
  if (!wire->BeginWire(context, vel::Point(x1, y1), GetZoom()) ||
      !wire->EndWire(context, vel::Point(x2, y2), /*axisLockOff=*/true)) {
    return nullptr;
  }
  FinishWireRecord(context, *wire);
  wire->Deselect();
  wire->SetPageNumber(GetPageNumber());
  return wire;
}

TCSchematicObject& TCSchematicManager::AdoptWire(std::unique_ptr<TCSchematicObject> wire) {
  TCSchematicObject& added = AppendObject(std::move(wire));
  wireInProgress_ = &added;
  wireInProgressIndex_ = int32_t(settings_.objects.size() - 1);
  return added;
}

void TCSchematicManager::FinishWireRecord(vel::DrawContext*, TCSchematicObject& wire) {
  vel::PlaceWireEndPins(wire);
  // Where a reopened page's first drawing puts them: saved right away,
  // a new wire makes the same file as that wire opened again.
  wire.PlaceLabelObjects();
}

// ---- rubber bands ---------------------------------------------------------------

void TCSchematicManager::BindRubberBands() {
  for (auto& owner : settings_.objects) {
    TCSchematicObject& object = *owner;
    if (!object.IsSelected() || object.GetKind() == vel::kProbeObjectKind) continue;
    for (size_t j = 0; j < object.pinObjects.size(); ++j) {
      TCSchematicPinObject& pin = object.pinObjects[j];
      pin.rubberBands.clear();
      const vel::Rect pinRect = object.GetPinRect(j);
      for (auto& other : settings_.objects) {
        TCSchematicObject& wire = *other;
        if (&wire == &object || !wire.IsWire() || wire.IsSelected()) continue;
        for (int32_t end = 0; end < 2; ++end) {
          if (!vel::RectsMeet(vel::WireEndRect(wire, size_t(end)), pinRect)) continue;
          // The band remembers which end moves; the other end stays put.
          TCRubberBandPinData band;
          band.wire = &wire;
          band.end = end;
          pin.rubberBands.push_back(band);
          wire.Deselect();
          break;
        }
      }
    }
  }
}

void TCSchematicManager::DragRubberBands() {
  // Bands hang on selected objects only: the drag's own list has them all.
  for (TCSchematicObject* moving : dragSet_.Of(settings_.objects)) {
    TCSchematicObject& object = *moving;
    if (!object.IsSelected() || object.GetKind() == vel::kProbeObjectKind) continue;
    for (size_t j = 0; j < object.pinObjects.size(); ++j) {
      const vel::Point centre = vel::RectCentre(object.GetPinRect(j));
      for (TCRubberBandPinData& band : object.pinObjects[j].rubberBands) {
        if (band.wire == nullptr) continue;
        TCSchematicObject& wire = *band.wire;
        const vel::Point fixed = band.end == 0 ? wire.lineEnd : wire.lineStart;
        if (band.end == 0) {
          RemakeLine(wire, centre, fixed);
        } else {
          RemakeLine(wire, fixed, centre);
        }
        // A straight line may have been turned to run left to right or down.
        band.end = wire.lineStart == centre ? 0 : 1;
      }
    }
  }
}

void TCSchematicManager::EndRubberBands() {
  for (auto& owner : settings_.objects) {
    TCSchematicObject& object = *owner;
    if (!object.IsSelected()) continue;
    for (size_t j = 0; j < object.pinObjects.size(); ++j) {
      const vel::Point centre = vel::RectCentre(object.GetPinRect(j));
      for (TCRubberBandPinData& band : object.pinObjects[j].rubberBands) {
        if (band.wire == nullptr) continue;
        TCSchematicObject& wire = *band.wire;
        const vel::Point moving = band.end == 0 ? wire.lineStart : wire.lineEnd;
        if (moving != centre) {
          if (band.end == 0) {
            RemakeLine(wire, centre, wire.lineEnd);
          } else {
            RemakeLine(wire, wire.lineStart, centre);
          }
        }
        wire.Deselect();
        band.wire = nullptr;
      }
    }
  }
}

bool TCSchematicManager::SplitWireAtPart(TCSchematicObject* object) {
  if (object == nullptr || !IsComponentKind(object->GetKind()) || object->GetPinCount() != 2) {
    return false;
  }
  const vel::Rect pin0 = object->GetPinRect(0);
  const vel::Rect pin1 = object->GetPinRect(1);
  for (auto& owner : settings_.objects) {
    TCSchematicObject& wire = *owner;
    if (&wire == object || !wire.IsWire()) continue;
    const vel::Rect rect = wire.GetWireInfo().rect;
    if (!vel::RectsMeet(rect, pin0) || !vel::RectsMeet(rect, pin1)) continue;
    // A slanted wire's rectangle is mostly empty paper: only a part whose
    // pins both lie on its line is dropped on it.
    if (!vel::IsStraightDirection(wire.lineDirection) &&
        (!vel::LineMeetsRect(wire.lineStart, wire.lineEnd, pin0) ||
         !vel::LineMeetsRect(wire.lineStart, wire.lineEnd, pin1))) {
      continue;
    }
    // The wire keeps its start up to the pin that comes first along it,
    // whichever way it was drawn; the other pin starts the new piece.
    const vel::Point p0 = vel::RectCentre(pin0);
    const vel::Point p1 = vel::RectCentre(pin1);
    const vel::Point start = wire.lineStart;
    const auto alongFromStart = [&](vel::Point p) {
      return (int64_t(p.x) - start.x) * (int64_t(wire.lineEnd.x) - start.x) +
             (int64_t(p.y) - start.y) * (int64_t(wire.lineEnd.y) - start.y);
    };
    const bool p0Near = alongFromStart(p0) <= alongFromStart(p1);
    const vel::Point nearPin = p0Near ? p0 : p1;
    const vel::Point farPin = p0Near ? p1 : p0;
    const vel::Point end = wire.lineEnd;
    // A pin on one of the wire's own ends is joined to it there already: the
    // piece on that side would be a wire of no length, so it is not made.
    // The wire itself stays as the piece that is left (with its name, its
    // labels and its look); only a part as long as the wire replaces it.
    if (nearPin != start) {
      if (!RemakeLine(wire, start, nearPin)) return false;
      if (farPin != end) AddWire(nullptr, farPin.x, farPin.y, end.x, end.y);
    } else if (farPin != end) {
      if (!RemakeLine(wire, farPin, end)) return false;
    } else {
      DetachObject(size_t(&owner - settings_.objects.data()));
    }
    return true;
  }
  return false;
}

// ---- snapshots ---------------------------------------------------------------------

void TCSchematicManager::SnapshotWires() {
  // Every object's place, read from the list alone: a pass that finds its
  // wires through the hit index asks only those it looks at whether they
  // are wires, not every object of a large page.
  wireList_.entries.assign(settings_.objects.size(), TCWireTags());
  for (size_t i = 0; i < settings_.objects.size(); ++i) {
    wireList_.entries[i].wire = settings_.objects[i].get();
  }
}

// The snapshot's object at place `r` when it is a wire, else null.
TCSchematicObject* TCSchematicManager::SnapshotWireAt(size_t r) const {
  TCSchematicObject* object = r < wireList_.entries.size() ? wireList_.entries[r].wire : nullptr;
  return object != nullptr && object->IsWire() ? object : nullptr;
}

int32_t TCSchematicManager::WireListIndexOf(const TCSchematicObject* wire) const {
  if (wire == nullptr || !wire->IsWire()) return -1;
  for (size_t i = 0; i < wireList_.entries.size(); ++i) {
    if (wireList_.entries[i].wire == wire) return int32_t(i);
  }
  return -1;
}

// The snapshot entry of a straight wire with its link list cleared for a
// new scan; null for an index outside the snapshot or a slanted wire.
TCWireTags* TCSchematicManager::BeginWireScan(int32_t index, TCWireInfo& info) {
  if (index < 0 || size_t(index) >= wireList_.entries.size()) return nullptr;
  TCWireTags& tags = wireList_.entries[size_t(index)];
  if (SnapshotWireAt(size_t(index)) == nullptr) return nullptr;
  // Only the wires found: a page of many wires finds a handful.
  tags.infos.clear();
  info = tags.wire->GetWireInfo();
  return vel::IsStraightDirection(info.direction) ? &tags : nullptr;
}

vel::WireScanCandidates TCSchematicManager::WireScanCandidatesNow() const {
  const auto& objects = settings_.objects;
  // The candidates are places in the list: the snapshot must be of it.
  if (wireList_.entries.size() != objects.size()) return {};
  for (size_t i = 0; i < objects.size(); ++i) {
    const TCSchematicObject* object = wireList_.entries[i].wire;
    if (object != nullptr && object != objects[i].get()) return {};
  }
  if (liveEdit_ == nullptr) {
    // Nothing changed since the index was filed, or it is not used.
    if (!hitIndex_.Current(objects)) return {};
    return vel::WireScanCandidates(hitIndex_, objects, {});
  }
  // Inside a wire end: the index held every object when the edit began,
  // and what the edit added or changed since is collected for the repaint.
  if (liveEdit_->Outer() != nullptr || !liveEdit_->IndexKnownAtStart() || !collectingRepaint_ ||
      !hitIndex_.Taken()) {
    return {};
  }
  std::vector<const TCSchematicObject*> changed(repaintAfter_.begin(), repaintAfter_.end());
  changed.insert(changed.end(), liveEdit_->Added().begin(), liveEdit_->Added().end());
  std::sort(changed.begin(), changed.end());
  changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
  return vel::WireScanCandidates(hitIndex_, objects, changed);
}

template <class Visit>
bool TCSchematicManager::ForEachWireEntryNear(const vel::WireScanCandidates& near,
                                              const vel::Rect& area, std::vector<int32_t>& places,
                                              Visit&& visit) {
  if (!near.Known()) {
    for (size_t r = 0; r < wireList_.entries.size(); ++r) {
      if (!visit(r)) return false;
    }
    return true;
  }
  near.Near(area, places);
  for (const int32_t r : places) {
    if (size_t(r) < wireList_.entries.size() && !visit(size_t(r))) return false;
  }
  return true;
}

bool TCSchematicManager::FindWireJoins(int32_t index) {
  TCWireInfo wi;
  TCWireTags* scanned = BeginWireScan(index, wi);
  if (scanned == nullptr) return false;
  TCWireTags& tags = *scanned;
  const vel::WireScanCandidates near = WireScanCandidatesNow();
  if (near.Known()) ++wireScansThroughHitIndex_;
  bool found = false;
  const bool horizontal = wi.direction == TCGraphicBitMapVectorObject::kHorizontal;
  std::vector<int32_t> pinPlaces;
  const auto pinAt = [&](vel::Point p) {
    const vel::Rect square = vel::WireEndSquare(*tags.wire, p);
    return !ForEachWireEntryNear(near, square, pinPlaces, [&](size_t k) {
      const TCSchematicObject* part = k < settings_.objects.size() ? settings_.objects[k].get() : nullptr;
      if (part == nullptr || !vel::IsPinCarrier(*part)) return true;
      for (size_t pin = 0; pin < part->GetPinCount(); ++pin) {
        if (vel::RectsMeet(part->GetPinRect(pin), square)) return false;
      }
      return true;
    });
  };
  ForEachWireEntryNear(near, wi.rect, nearPlaces_, [&](size_t r) {
    TCSchematicObject* other = SnapshotWireAt(r);
    // Direction and rectangle first: the whole snapshot (the net name
    // copied) only for the few wires that meet this one.
    if (other == nullptr || other->lineDirection != wi.direction ||
        !vel::RectsMeet(other->WireRect(), wi.rect)) {
      return true;
    }
    const TCWireInfo ri = other->GetWireInfo();
    vel::Point joint;
    bool joins = true;
    if (other != tags.wire && SharedWireEnd(wi, ri, joint) &&
        joint.x != std::numeric_limits<int32_t>::max() &&
        joint.y != std::numeric_limits<int32_t>::max()) {
      // Two wires that continue each other stay apart where a wire of
      // another direction meets their common end: that is a junction. (No
      // rectangle holds a point on the largest coordinate.)
      const vel::Rect at(joint.x, joint.y, joint.x + 1, joint.y + 1);
      joins = ForEachWireEntryNear(near, at, nearThirds_, [&](size_t k) {
        TCSchematicObject* third = SnapshotWireAt(k);
        return third == nullptr || third == other || third == tags.wire ||
               third->lineDirection == wi.direction || !third->WireRect().PtInRect(joint);
      });
    }
    if (joins && other != tags.wire) {
      vel::JoinSpan span(horizontal);
      for (vel::Point p : {wi.firstPoint, wi.secondPoint, ri.firstPoint, ri.secondPoint}) span.Add(p);
      for (vel::Point p : {wi.firstPoint, wi.secondPoint, ri.firstPoint, ri.secondPoint}) {
        if (span.Buries(p) && pinAt(p)) {
          joins = false;
          break;
        }
      }
    }
    TCWireInfo entry = ri;
    entry.linkIndex = int32_t(r);
    entry.flagA = joins ? 1 : 0;
    entry.flagB = joins ? 0 : 1;
    entry.object = other;
    tags.infos.push_back(std::move(entry));
    found = true;
    return true;
  });
  // Several wires joined at once reach further than any pair: an end on a
  // pin that the whole joined wire would pass over keeps its wire apart.
  vel::JoinSpan whole(horizontal);
  whole.Add(wi.firstPoint);
  whole.Add(wi.secondPoint);
  for (const TCWireInfo& info : tags.infos) {
    if (info.flagA == 0 || info.flagB != 0) continue;
    whole.Add(info.firstPoint);
    whole.Add(info.secondPoint);
  }
  for (TCWireInfo& info : tags.infos) {
    if (info.flagA == 0 || info.flagB != 0 || info.object == tags.wire) continue;
    if ((whole.Buries(info.firstPoint) && pinAt(info.firstPoint)) ||
        (whole.Buries(info.secondPoint) && pinAt(info.secondPoint))) {
      info.flagA = 0;
      info.flagB = 1;
    }
  }
  return found;
}

bool TCSchematicManager::FindWireSplits(int32_t index) {
  TCWireInfo wi;
  TCWireTags* scanned = BeginWireScan(index, wi);
  if (scanned == nullptr) return false;
  TCWireTags& tags = *scanned;
  const vel::WireScanCandidates near = WireScanCandidatesNow();
  if (near.Known()) ++wireScansThroughHitIndex_;
  bool found = false;
  ForEachWireEntryNear(near, wi.rect, nearPlaces_, [&](size_t r) {
    TCSchematicObject* other = SnapshotWireAt(r);
    if (other == nullptr || other == tags.wire) return true;
    if (!vel::IsStraightDirection(other->lineDirection) || other->lineDirection == wi.direction ||
        !vel::RectsMeet(other->WireRect(), wi.rect)) {
      return true;
    }
    const TCWireInfo ri = other->GetWireInfo();
    vel::Point shared;
    if (SharedWireEnd(wi, ri, shared)) return true;
    TCWireInfo entry;
    if (ri.rect.PtInRect(wi.firstPoint) || ri.rect.PtInRect(wi.secondPoint)) {
      entry = ri;  // the other wire is cut where this wire ends on it
      entry.thirdPoint = ri.rect.PtInRect(wi.firstPoint) ? wi.firstPoint : wi.secondPoint;
      entry.object = other;
    } else if (wi.rect.PtInRect(ri.firstPoint) || wi.rect.PtInRect(ri.secondPoint)) {
      entry = wi;  // this wire is cut where the other one ends on it
      entry.thirdPoint = wi.rect.PtInRect(ri.firstPoint) ? ri.firstPoint : ri.secondPoint;
      entry.object = tags.wire;
    } else {
      return true;
    }
    entry.linkIndex = int32_t(r);
    entry.flagA = 1;
    entry.flagB = 1;
    tags.infos.push_back(std::move(entry));
    found = true;
    return true;
  });
  return found;
}

void TCSchematicManager::DeleteJoinedWires() {
  std::vector<const TCGraphicBitMapVectorObject*> doomed;
  for (const TCWireTags& tags : wireList_.entries) {
    for (const TCWireInfo& info : tags.infos) {
      if (info.flagA != 0 && info.object != nullptr) doomed.push_back(info.object);
    }
  }
  if (doomed.empty()) return;
  std::sort(doomed.begin(), doomed.end());
  doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
  for (auto& owner : settings_.objects) {
    // The view still shows it.
    if (std::binary_search(doomed.begin(), doomed.end(), owner.get())) NoteRepaintOf(*owner);
  }
  RemoveWiresOfPass(doomed);
}

// ---- net marking ---------------------------------------------------------------------

void TCSchematicManager::ClearVisitedMarks() {
  // Written only where set: a page of many objects keeps its memory clean.
  for (auto& object : settings_.objects) {
    if (object->wireMark != 0) object->wireMark = 0;
  }
}

void TCSchematicManager::MarkNet(int32_t index) {
  if (index < 0 || !IsWireAt(settings_.objects, size_t(index))) return;
  const vel::WireNets nets(settings_.objects);
  for (int32_t w : nets.NetOf(index)) settings_.objects[size_t(w)]->wireMark = 1;
}

// ---- join and split passes ---------------------------------------------------------------

TCSchematicObject* TCSchematicManager::JoinWiresAt(int32_t index) {
  if (symbolEditorPage_) return nullptr;
  SnapshotWires();
  ClearVisitedMarks();
  if (!FindWireJoins(index)) return nullptr;
  // A wire that continues or overlaps no other stays itself, as the
  // page-wide pass leaves it.
  const TCWireTags& tags = wireList_.entries[size_t(index)];
  const bool alone = std::none_of(tags.infos.begin(), tags.infos.end(), [&](const TCWireInfo& info) {
    return info.flagA != 0 && info.flagB == 0 && info.object != nullptr && info.object != tags.wire;
  });
  if (alone) return tags.wire;
  TCSchematicObject* result = JoinWires(index);
  DeleteJoinedWires();
  return result;
}

TCSchematicObject* TCSchematicManager::JoinWires(int32_t index) {
  if (index < 0 || size_t(index) >= wireList_.entries.size()) return nullptr;
  TCWireTags& tags = wireList_.entries[size_t(index)];
  if (SnapshotWireAt(size_t(index)) == nullptr) return nullptr;
  std::vector<TCWireInfo> joined;
  for (const TCWireInfo& info : tags.infos) {
    if (info.flagA != 0 && info.flagB == 0 && info.object != nullptr) joined.push_back(info);
  }
  if (joined.empty()) return tags.wire;

  const TCWireInfo own = tags.wire->GetWireInfo();
  const bool horizontal = own.direction == TCGraphicBitMapVectorObject::kHorizontal;
  int32_t low = horizontal ? own.firstPoint.x : own.firstPoint.y;
  int32_t high = low;
  for (const TCWireInfo& info : joined) {
    for (vel::Point p : {info.firstPoint, info.secondPoint}) {
      low = std::min(low, horizontal ? p.x : p.y);
      high = std::max(high, horizontal ? p.x : p.y);
    }
  }
  for (vel::Point p : {own.firstPoint, own.secondPoint}) {
    low = std::min(low, horizontal ? p.x : p.y);
    high = std::max(high, horizontal ? p.x : p.y);
  }
  const std::string netName = own.text;
  TCSchematicObject* created =
      horizontal ? AddWire(nullptr, low, own.firstPoint.y, high, own.firstPoint.y)
                 : AddWire(nullptr, own.firstPoint.x, low, own.firstPoint.x, high);
  if (created == nullptr) return nullptr;
  for (const TCWireInfo& info : joined) {
    const auto* old = static_cast<const TCSchematicObject*>(info.object);
    for (size_t k = 0; k < old->record.LabelCount() && k < created->record.LabelCount(); ++k) {
      if (old->record.LabelAt(k).visible == 0) continue;
      created->record.LabelAt(k).visible = 1;
      if (k < created->labelObjects.size()) created->labelObjects[k].hitTestable = 1;
      break;
    }
    if (old->namedWire != 0) created->namedWire = 1;
  }
  SetLabelText(*created, vel::kWireNetLabel, netName);
  return created;
}

void TCSchematicManager::SplitWiresAt(int32_t index) {
  if (symbolEditorPage_) return;
  SnapshotWires();
  ClearVisitedMarks();
  if (!FindWireSplits(index)) return;
  SplitWire(index);
  DeleteJoinedWires();
}

void TCSchematicManager::SplitWire(int32_t index) {
  if (index < 0 || size_t(index) >= wireList_.entries.size()) return;
  TCWireTags& tags = wireList_.entries[size_t(index)];
  if (SnapshotWireAt(size_t(index)) == nullptr) return;
  TCSchematicObject* const own = tags.wire;
  // One wire may be cut at several points (two wires ending on it): it is
  // cut once at all of them, so that no two new pieces overlap.
  struct Cut {
    TCGraphicBitMapVectorObject* object;
    TCWireInfo info;
    std::vector<vel::Point> points;
  };
  std::vector<Cut> cuts;
  for (const TCWireInfo& info : tags.infos) {
    if (info.flagA == 0 || info.flagB == 0 || info.object == nullptr) continue;
    auto it = std::find_if(cuts.begin(), cuts.end(),
                           [&](const Cut& c) { return c.object == info.object; });
    if (it == cuts.end()) {
      cuts.push_back({info.object, info, {}});
      it = cuts.end() - 1;
    }
    it->points.push_back(info.thirdPoint);
  }
  std::string lastName;
  TCSchematicObject* lastNew = nullptr;
  for (Cut& cut : cuts) {
    for (std::unique_ptr<TCSchematicObject>& made : CutWire(cut.info, std::move(cut.points))) {
      TCSchematicObject& piece = AdoptWire(std::move(made));
      SetLabelText(piece, vel::kWireNetLabel, cut.info.text);
      piece.namedWire = static_cast<TCSchematicObject*>(cut.object)->namedWire;
      lastNew = &piece;
    }
    lastName = cut.info.text;
  }
  if (cuts.empty()) return;
  NoteRepaintOf(*own);
  if (collectingRepaint_) repaintAfter_.push_back(own);
  SetLabelText(*own, vel::kWireNetLabel, lastName);
  if (lastNew != nullptr) wireInProgress_ = lastNew;
}
