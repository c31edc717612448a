// The page-wide join and split passes. Each does what running the
// single-wire pass (JoinWiresAt, SplitWiresAt) on every straight wire of
// the page in list order does, wires absorbed or cut by one step being
// skipped by the later ones, but without taking a snapshot of the whole
// page for every wire: the wires near each one are found through an area
// index, and the wires a step removes leave the list together at the end
// (the survivors keep their order and the new wires follow in the order
// they were made, as step-by-step removal leaves them). A removed wire is
// freed at once, its place in the list left empty until the end: the
// wires made next reuse its memory, so a pass over a large page neither
// doubles the page's memory nor walks fresh pages. What it owns is asked
// for ahead of the freeing (AskToFree), while the wires that replace it
// are made.

#include <algorithm>
#include <string>
#include <memory>
#include <optional>
#include <vector>

#include "platform/split_work.h"
#include "schematic/memory_draw_context.h"
#include "schematic/page_read_ahead.h"
#include "schematic/rect_buckets.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"

namespace {

using ObjectList = std::vector<std::unique_ptr<TCSchematicObject>>;

// What the passes read of a wire as it was filed. A plain record rather
// than the wire summary (which carries a text and more): the table of a
// large page stays a third the size, and freeing it walks none of it.
struct FiledWire {
  explicit FiledWire(const TCSchematicObject& wire) { wire.ReadWireGeometry(*this); }
  // The summary the wire helpers take, without a net name.
  TCWireInfo Info() const {
    TCWireInfo info;
    info.rect = rect;
    info.firstPoint = firstPoint;
    info.secondPoint = secondPoint;
    info.direction = direction;
    return info;
  }

  vel::Rect rect;
  vel::Point firstPoint;
  vel::Point secondPoint;
  int32_t direction = 0;
};

// The live wires of one pass, filed by their rectangles. A wire is known
// by its id: its place among the page's wires when the pass began, new
// wires numbered on after them, so that ids run in list order.
class PassWires {
 public:
  explicit PassWires(const ObjectList& objects) : objects_(objects) {
    // Read in pieces of the list on a few threads (a large page's wires
    // are far from every cache), each piece gathering its own wires; taken
    // in piece order they are in list order.
    struct Found {
      TCSchematicObject* wire;
      size_t place;
      FiledWire info;
    };
    const vel::WorkSplit split(objects.size());
    vel::PieceLists<Found> found(split);
    const vel::WireReadAhead readAhead(objects);
    split.Run([&](size_t piece, size_t begin, size_t end) {
      const vel::WireReadAhead pieceAhead = readAhead.Until(end);
      for (size_t place = begin; place < end; ++place) {
        pieceAhead.GeometryBefore(place);
        const auto& object = objects[place];
        if (!object->IsWire()) continue;
        // Read, not written: writing a snapshot into every wire of a large
        // page and copying its net name cost more than the rest of the scan.
        found.Of(piece).push_back({object.get(), place, FiledWire(*object)});
      }
    });
    vel::Rect extent;
    for (size_t piece = 0; piece < split.Pieces(); ++piece) {
      for (const Found& wire : found.Of(piece)) {
        wires_.push_back(wire.wire);
        places_.push_back(wire.place);
        infos_.push_back(wire.info);
        extent = vel::UnionOfRects(extent, wire.info.rect);
      }
    }
    // New wires lie inside the extent of those they replace.
    const size_t count = wires_.size();
    buckets_ = vel::RectBuckets(extent, count);
    dead_.assign(count, 0);
    for (size_t id = 0; id < count; ++id) buckets_.Add(infos_[id].rect, int32_t(id));
    initial_ = int32_t(count);
  }
  // `wire` was appended to the list lately (a cut appends its pieces
  // together before they are filed).
  int32_t Add(TCSchematicObject* wire) {
    const int32_t id = int32_t(wires_.size());
    size_t place = objects_.size();
    while (place > 0 && objects_[place - 1].get() != wire) --place;
    wires_.push_back(wire);
    places_.push_back(place - 1);
    infos_.emplace_back(*wire);
    dead_.push_back(0);
    buckets_.Add(infos_.back().rect, id);
    return id;
  }
  // The wires there when the pass began.
  int32_t InitialCount() const { return initial_; }
  void Remove(int32_t id) { dead_[size_t(id)] = 1; }
  // Where the wire stands in the page's list (places do not move during a
  // pass: the list only grows at its end).
  size_t PlaceOf(int32_t id) const { return places_[size_t(id)]; }
  bool IsDead(int32_t id) const { return dead_[size_t(id)] != 0; }
  // Null once the wire is removed (it may have been freed).
  TCSchematicObject* WireOf(int32_t id) const { return IsDead(id) ? nullptr : wires_[size_t(id)]; }
  // The geometry a wire had when it was filed (wires do not move during a
  // pass; a wire that changes is removed and a new one filed), without its
  // net name.
  const FiledWire& InfoOf(int32_t id) const { return infos_[size_t(id)]; }
  // The net name of a live wire, as it is now: read from the wire only for
  // the few that are joined or cut.
  std::string NetNameOf(int32_t id) const {
    const TCSchematicObject* wire = WireOf(id);
    return wire != nullptr ? wire->GetLabelText(vel::kWireNetLabel) : std::string();
  }
  // Live wires whose rectangle meets `area`, in list order, into `out`.
  void Near(const vel::Rect& area, std::vector<int32_t>& out) const {
    out.clear();
    buckets_.ForEachMeeting(area, [&](int32_t id) {
      if (!IsDead(id)) out.push_back(id);
    });
    std::sort(out.begin(), out.end());
  }
 private:
  const ObjectList& objects_;
  std::vector<TCSchematicObject*> wires_;
  std::vector<size_t> places_;
  std::vector<FiledWire> infos_;
  std::vector<uint8_t> dead_;
  int32_t initial_ = 0;
  vel::RectBuckets buckets_;
};

// The wires rubber bands name, listed when a pass first drops a wire: a
// pass that drops none (most joins) never walks every pin of the page.
class BandedWireList {
 public:
  explicit BandedWireList(const TCSchematicManager& page) : page_(page) {}
  const std::vector<const TCGraphicBitMapVectorObject*>& Get() {
    if (!list_) list_ = page_.BandedWires();
    return *list_;
  }

 private:
  const TCSchematicManager& page_;
  std::optional<std::vector<const TCGraphicBitMapVectorObject*>> list_;
};

}  // namespace

std::vector<const TCGraphicBitMapVectorObject*> TCSchematicManager::BandedWires() const {
  std::vector<const TCGraphicBitMapVectorObject*> banded;
  for (const auto& owner : settings_.objects) {
    for (const TCSchematicPinObject& pin : owner->pinObjects) {
      for (const TCRubberBandPinData& band : pin.rubberBands) {
        if (band.wire != nullptr) banded.push_back(band.wire);
      }
    }
  }
  std::sort(banded.begin(), banded.end());
  return banded;
}

void TCSchematicManager::DropWireOfPass(size_t place,
                                        const std::vector<const TCGraphicBitMapVectorObject*>& banded,
                                        std::vector<const TCGraphicBitMapVectorObject*>& kept) {
  auto& objects = settings_.objects;
  if (place >= objects.size() || !objects[place]) return;
  const TCSchematicObject* wire = objects[place].get();
  if (std::binary_search(banded.begin(), banded.end(), wire)) {
    // The band's pin still points at it: it leaves with the band.
    kept.push_back(wire);
    return;
  }
  ForgetObject(wire);
  objects[place].reset();
}

void TCSchematicManager::RemoveWiresOfPass(
    const std::vector<const TCGraphicBitMapVectorObject*>& dead) {
  wireList_.entries.clear();
  auto& objects = settings_.objects;
  const bool emptied = std::any_of(objects.begin(), objects.end(),
                                   [](const std::unique_ptr<TCSchematicObject>& o) { return !o; });
  if (dead.empty() && !emptied) return;
  auto isDead = [&dead](const TCGraphicBitMapVectorObject* object) {
    return std::binary_search(dead.begin(), dead.end(), object);
  };
  // Only bands naming a dead wire go: with none dead (a pass that freed
  // its wires at once) no pin of the page need be read.
  if (!dead.empty()) {
    for (auto& owner : objects) {
      if (!owner) continue;
      for (TCSchematicPinObject& pin : owner->pinObjects) pin.ForgetWiresWhere(isDead);
    }
  }
  TCSchematicObject* inProgress = wireInProgress_;
  if (isDead(inProgress)) inProgress = nullptr;
  for (const TCGraphicBitMapVectorObject* object : dead) {
    ForgetObject(static_cast<const TCSchematicObject*>(object));
  }
  // One compaction: the survivors keep their order.
  std::erase_if(objects, [&](const std::unique_ptr<TCSchematicObject>& owner) {
    return !owner || isDead(owner.get());
  });
  wireInProgress_ = inProgress;
  wireInProgressIndex_ = kNoIndex;
  for (size_t i = 0; i < objects.size(); ++i) {
    if (objects[i].get() == wireInProgress_) wireInProgressIndex_ = int32_t(i);
  }
}

void TCSchematicManager::JoinAllWires() {
  if (symbolEditorPage_) return;
  // Every picture the pass makes (a wire's shown label) measures on one surface.
  const vel::SharedMemorySurface surface;
  wireList_.entries.clear();  // would name the wires the pass frees
  PassWires wires(settings_.objects);
  BandedWireList banded(*this);
  std::vector<const TCGraphicBitMapVectorObject*> kept;
  std::vector<int32_t> near, third, joined;
  for (int32_t id = 0; id < wires.InitialCount(); ++id) {
    if (wires.IsDead(id) || !vel::IsStraightDirection(wires.InfoOf(id).direction)) continue;
    // A copy: filing the wire the join makes grows the table.
    const FiledWire own = wires.InfoOf(id);
    // The wires of the same direction that overlap this one or continue it
    // at an end where no wire of another direction meets them.
    joined.clear();
    wires.Near(own.rect, near);
    for (int32_t other : near) {
      const FiledWire& ri = wires.InfoOf(other);
      if (ri.direction != own.direction || !vel::RectsMeet(ri.rect, own.rect)) continue;
      vel::Point joint;
      bool joins = true;
      if (other != id &&
          SharedWireEnd(own.firstPoint, own.secondPoint, ri.firstPoint, ri.secondPoint, joint)) {
        wires.Near(vel::Rect(joint.x, joint.y, joint.x + 1, joint.y + 1), third);
        for (int32_t k : third) {
          if (k == other || k == id) continue;
          const FiledWire& ki = wires.InfoOf(k);
          if (ki.direction != own.direction && ki.rect.PtInRect(joint)) {
            joins = false;
            break;
          }
        }
      }
      if (joins) joined.push_back(other);
    }
    // A wire that continues or overlaps no other (it is only among its own
    // neighbours) stays itself: making a new wire over the same line cost
    // more than half of the pass on a large page.
    if (joined.size() <= 1) continue;
    const bool horizontal = own.direction == TCGraphicBitMapVectorObject::kHorizontal;
    auto along = [horizontal](vel::Point p) { return horizontal ? p.x : p.y; };
    int32_t low = along(own.firstPoint);
    int32_t high = low;
    for (int32_t piece : joined) {
      const FiledWire& info = wires.InfoOf(piece);
      for (vel::Point p : {info.firstPoint, info.secondPoint}) {
        low = std::min(low, along(p));
        high = std::max(high, along(p));
      }
    }
    for (vel::Point p : {own.firstPoint, own.secondPoint}) {
      low = std::min(low, along(p));
      high = std::max(high, along(p));
    }
    for (int32_t piece : joined) vel::AskToFree(*wires.WireOf(piece));
    const std::string ownName = wires.NetNameOf(id);
    TCSchematicObject* created =
        horizontal ? AddWire(nullptr, low, own.firstPoint.y, high, own.firstPoint.y)
                   : AddWire(nullptr, own.firstPoint.x, low, own.firstPoint.x, high);
    if (created == nullptr) continue;
    for (int32_t piece : joined) {
      const TCSchematicObject* old = wires.WireOf(piece);
      for (size_t k = 0; k < old->record.LabelCount() && k < created->record.LabelCount(); ++k) {
        if (old->record.LabelAt(k).visible == 0) continue;
        created->record.LabelAt(k).visible = 1;
        if (k < created->labelObjects.size()) created->labelObjects[k].hitTestable = 1;
        break;
      }
      if (old->namedWire != 0) created->namedWire = 1;
    }
    SetLabelText(*created, vel::kWireNetLabel, ownName);
    for (int32_t piece : joined) vel::AskNestedToFree(*wires.WireOf(piece));
    for (int32_t piece : joined) {
      wires.Remove(piece);
      DropWireOfPass(wires.PlaceOf(piece), banded.Get(), kept);
    }
    wires.Add(created);
  }
  std::sort(kept.begin(), kept.end());
  RemoveWiresOfPass(kept);
}

void TCSchematicManager::SplitAllWires() {
  if (symbolEditorPage_) return;
  // Every picture the pass makes (a wire's shown label) measures on one surface.
  const vel::SharedMemorySurface surface;
  wireList_.entries.clear();  // would name the wires the pass frees
  PassWires wires(settings_.objects);
  BandedWireList banded(*this);
  std::vector<const TCGraphicBitMapVectorObject*> kept;
  // Wire by wire, the points where it is to be cut: where this wire ends
  // on a crossing wire, or where a crossing wire ends on this one.
  struct Cut {
    int32_t id;
    std::vector<vel::Point> points;
  };
  std::vector<Cut> cuts;
  std::vector<int32_t> near;
  for (int32_t id = 0; id < wires.InitialCount(); ++id) {
    if (wires.IsDead(id) || !vel::IsStraightDirection(wires.InfoOf(id).direction)) continue;
    // A copy: filing the pieces of a cut grows the table.
    const FiledWire wi = wires.InfoOf(id);
    cuts.clear();
    auto cutAt = [&](int32_t wire, vel::Point point) {
      auto it = std::find_if(cuts.begin(), cuts.end(), [&](const Cut& c) { return c.id == wire; });
      if (it == cuts.end()) {
        cuts.push_back({wire, {}});
        it = cuts.end() - 1;
      }
      it->points.push_back(point);
    };
    wires.Near(wi.rect, near);
    for (int32_t other : near) {
      if (other == id) continue;
      const FiledWire& ri = wires.InfoOf(other);
      if (!vel::IsStraightDirection(ri.direction) || ri.direction == wi.direction) continue;
      vel::Point shared;
      if (!vel::RectsMeet(ri.rect, wi.rect) ||
          SharedWireEnd(wi.firstPoint, wi.secondPoint, ri.firstPoint, ri.secondPoint, shared)) {
        continue;
      }
      if (ri.rect.PtInRect(wi.firstPoint) || ri.rect.PtInRect(wi.secondPoint)) {
        cutAt(other, ri.rect.PtInRect(wi.firstPoint) ? wi.firstPoint : wi.secondPoint);
      } else if (wi.rect.PtInRect(ri.firstPoint) || wi.rect.PtInRect(ri.secondPoint)) {
        cutAt(id, wi.rect.PtInRect(ri.firstPoint) ? ri.firstPoint : ri.secondPoint);
      }
    }
    if (cuts.empty()) continue;
    std::string lastName;
    TCSchematicObject* lastNew = nullptr;
    for (const Cut& cut : cuts) vel::AskToFree(*wires.WireOf(cut.id));
    for (Cut& cut : cuts) {
      // The cut wire's snapshot, copied: filing the pieces grows the table.
      TCWireInfo info = wires.InfoOf(cut.id).Info();
      info.text = wires.NetNameOf(cut.id);
      const uint8_t named = wires.WireOf(cut.id)->namedWire;
      for (TCSchematicObject* piece : CutWire(info, std::move(cut.points), named)) {
        wires.Add(piece);
        lastNew = piece;
      }
      lastName = info.text;
      vel::AskNestedToFree(*wires.WireOf(cut.id));
      wires.Remove(cut.id);
      DropWireOfPass(wires.PlaceOf(cut.id), banded.Get(), kept);
    }
    // A wire that was itself cut is gone: its pieces carry the name.
    if (TCSchematicObject* own = wires.WireOf(id)) SetLabelText(*own, vel::kWireNetLabel, lastName);
    if (lastNew != nullptr) wireInProgress_ = lastNew;
  }
  std::sort(kept.begin(), kept.end());
  RemoveWiresOfPass(kept);
  MarkWireEnds();
}

std::vector<TCSchematicObject*> TCSchematicManager::CutWire(const TCWireInfo& info,
                                                           std::vector<vel::Point> points,
                                                           uint8_t named) {
  const bool horizontal = info.direction == TCGraphicBitMapVectorObject::kHorizontal;
  auto along = [horizontal](vel::Point p) { return horizontal ? p.x : p.y; };
  std::vector<vel::Point> stops{info.firstPoint};
  std::sort(points.begin(), points.end(),
            [&](vel::Point a, vel::Point b) { return along(a) < along(b); });
  for (vel::Point p : points) {
    // The cut lies on the wire's line even where the end that cuts it is
    // a pixel off to the side.
    const vel::Point onLine =
        horizontal ? vel::Point(p.x, info.firstPoint.y) : vel::Point(info.firstPoint.x, p.y);
    if (along(onLine) > along(stops.back()) && along(onLine) < along(info.secondPoint)) {
      stops.push_back(onLine);
    }
  }
  stops.push_back(info.secondPoint);
  std::vector<TCSchematicObject*> pieces;
  for (size_t s = 0; s + 1 < stops.size(); ++s) {
    TCSchematicObject* piece =
        AddWire(nullptr, stops[s].x, stops[s].y, stops[s + 1].x, stops[s + 1].y);
    if (piece == nullptr) continue;
    SetLabelText(*piece, vel::kWireNetLabel, info.text);
    piece->namedWire = named;
    pieces.push_back(piece);
  }
  return pieces;
}
