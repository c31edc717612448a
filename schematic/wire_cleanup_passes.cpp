// The page-wide join and split passes. Each does what running the
// single-wire pass (JoinWiresAt, SplitWiresAt) on every straight wire of
// the page in list order does, wires absorbed or cut by one step being
// skipped by the later ones, but without taking a snapshot of the whole
// page for every wire: the wires near each one are found through an area
// index, and the wires a step removes leave the list together at the end
// (the survivors keep their order and the new wires follow in the order
// they were made, as step-by-step removal leaves them).

#include <algorithm>
#include <string>
#include <memory>
#include <vector>

#include "schematic/rect_buckets.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"

namespace {

using ObjectList = std::vector<std::unique_ptr<TCSchematicObject>>;

// The live wires of one pass, filed by their rectangles. A wire is known
// by its id: its place among the page's wires when the pass began, new
// wires numbered on after them, so that ids run in list order.
class PassWires {
 public:
  explicit PassWires(const ObjectList& objects) {
    vel::Rect extent;
    for (const auto& object : objects) {
      if (!object->IsWire()) continue;
      wires_.push_back(object.get());
      infos_.push_back(object->GetWireInfo());
      extent = vel::UnionOfRects(extent, infos_.back().rect);
    }
    // New wires lie inside the extent of those they replace.
    const size_t count = wires_.size();
    buckets_ = vel::RectBuckets(extent, count);
    dead_.assign(count, 0);
    for (size_t id = 0; id < count; ++id) buckets_.Add(infos_[id].rect, int32_t(id));
    initial_ = int32_t(count);
  }
  int32_t Add(TCSchematicObject* wire) {
    const int32_t id = int32_t(wires_.size());
    wires_.push_back(wire);
    infos_.push_back(wire->GetWireInfo());
    dead_.push_back(0);
    buckets_.Add(infos_.back().rect, id);
    return id;
  }
  // The wires there when the pass began.
  int32_t InitialCount() const { return initial_; }
  void Remove(int32_t id) { dead_[size_t(id)] = 1; }
  bool IsDead(int32_t id) const { return dead_[size_t(id)] != 0; }
  TCSchematicObject* WireOf(int32_t id) const { return wires_[size_t(id)]; }
  // The geometry a wire had when it was filed (wires do not move during a
  // pass; a wire that changes is removed and a new one filed).
  const TCWireInfo& InfoOf(int32_t id) const { return infos_[size_t(id)]; }
  // A wire's net name changed: later scans read the new one.
  void Rename(int32_t id, const std::string& name) { infos_[size_t(id)].text = name; }
  // Live wires whose rectangle meets `area`, in list order, into `out`.
  void Near(const vel::Rect& area, std::vector<int32_t>& out) const {
    out.clear();
    buckets_.ForEachMeeting(area, [&](int32_t id) {
      if (!IsDead(id)) out.push_back(id);
    });
    std::sort(out.begin(), out.end());
  }
  // The wires the pass removed, sorted by address for the clean-up.
  std::vector<const TCGraphicBitMapVectorObject*> Removed() const {
    std::vector<const TCGraphicBitMapVectorObject*> removed;
    for (size_t id = 0; id < wires_.size(); ++id) {
      if (dead_[id] != 0) removed.push_back(wires_[id]);
    }
    std::sort(removed.begin(), removed.end());
    return removed;
  }

 private:
  std::vector<TCSchematicObject*> wires_;
  std::vector<TCWireInfo> infos_;
  std::vector<uint8_t> dead_;
  int32_t initial_ = 0;
  vel::RectBuckets buckets_;
};

}  // namespace

void TCSchematicManager::RemoveWiresOfPass(
    const std::vector<const TCGraphicBitMapVectorObject*>& dead) {
  wireList_.entries.clear();
  if (dead.empty()) return;
  auto isDead = [&dead](const TCGraphicBitMapVectorObject* object) {
    return std::binary_search(dead.begin(), dead.end(), object);
  };
  auto& objects = settings_.objects;
  for (auto& owner : objects) {
    for (TCSchematicPinObject& pin : owner->pinObjects) {
      if (pin.rubberBands.empty()) continue;
      std::erase_if(pin.rubberBands,
                    [&](const TCRubberBandPinData& band) { return isDead(band.wire); });
    }
  }
  TCSchematicObject* inProgress = wireInProgress_;
  if (isDead(inProgress)) inProgress = nullptr;
  for (const TCGraphicBitMapVectorObject* object : dead) {
    ForgetObject(static_cast<const TCSchematicObject*>(object));
  }
  // One compaction: the survivors keep their order.
  std::erase_if(objects, [&](const std::unique_ptr<TCSchematicObject>& owner) {
    return isDead(owner.get());
  });
  wireInProgress_ = inProgress;
  wireInProgressIndex_ = kNoIndex;
  for (size_t i = 0; i < objects.size(); ++i) {
    if (objects[i].get() == wireInProgress_) wireInProgressIndex_ = int32_t(i);
  }
}

void TCSchematicManager::JoinAllWires() {
  if (symbolEditorPage_) return;
  PassWires wires(settings_.objects);
  std::vector<int32_t> near, third, joined;
  for (int32_t id = 0; id < wires.InitialCount(); ++id) {
    if (wires.IsDead(id) || !vel::IsStraightDirection(wires.InfoOf(id).direction)) continue;
    const TCWireInfo own = wires.InfoOf(id);
    // The wires of the same direction that overlap this one or continue it
    // at an end where no wire of another direction meets them.
    joined.clear();
    wires.Near(own.rect, near);
    for (int32_t other : near) {
      const TCWireInfo& ri = wires.InfoOf(other);
      if (ri.direction != own.direction || !vel::RectsMeet(ri.rect, own.rect)) continue;
      vel::Point joint;
      bool joins = true;
      if (other != id && SharedWireEnd(own, ri, joint)) {
        wires.Near(vel::Rect(joint.x, joint.y, joint.x + 1, joint.y + 1), third);
        for (int32_t k : third) {
          if (k == other || k == id) continue;
          const TCWireInfo& ki = wires.InfoOf(k);
          if (ki.direction != own.direction && ki.rect.PtInRect(joint)) {
            joins = false;
            break;
          }
        }
      }
      if (joins) joined.push_back(other);
    }
    if (joined.empty()) continue;
    const bool horizontal = own.direction == TCGraphicBitMapVectorObject::kHorizontal;
    auto along = [horizontal](vel::Point p) { return horizontal ? p.x : p.y; };
    int32_t low = along(own.firstPoint);
    int32_t high = low;
    for (int32_t piece : joined) {
      const TCWireInfo& info = wires.InfoOf(piece);
      for (vel::Point p : {info.firstPoint, info.secondPoint}) {
        low = std::min(low, along(p));
        high = std::max(high, along(p));
      }
    }
    for (vel::Point p : {own.firstPoint, own.secondPoint}) {
      low = std::min(low, along(p));
      high = std::max(high, along(p));
    }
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
    SetLabelText(*created, vel::kWireNetLabel, own.text);
    for (int32_t piece : joined) wires.Remove(piece);
    wires.Add(created);
  }
  RemoveWiresOfPass(wires.Removed());
}

void TCSchematicManager::SplitAllWires() {
  if (symbolEditorPage_) return;
  PassWires wires(settings_.objects);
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
    const TCWireInfo wi = wires.InfoOf(id);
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
      const TCWireInfo& ri = wires.InfoOf(other);
      if (!vel::IsStraightDirection(ri.direction) || ri.direction == wi.direction) continue;
      vel::Point shared;
      if (!vel::RectsMeet(ri.rect, wi.rect) || SharedWireEnd(wi, ri, shared)) continue;
      if (ri.rect.PtInRect(wi.firstPoint) || ri.rect.PtInRect(wi.secondPoint)) {
        cutAt(other, ri.rect.PtInRect(wi.firstPoint) ? wi.firstPoint : wi.secondPoint);
      } else if (wi.rect.PtInRect(ri.firstPoint) || wi.rect.PtInRect(ri.secondPoint)) {
        cutAt(id, wi.rect.PtInRect(ri.firstPoint) ? ri.firstPoint : ri.secondPoint);
      }
    }
    if (cuts.empty()) continue;
    std::string lastName;
    TCSchematicObject* lastNew = nullptr;
    for (Cut& cut : cuts) {
      // The cut wire's snapshot, copied: filing the pieces grows the table.
      const TCWireInfo info = wires.InfoOf(cut.id);
      const uint8_t named = wires.WireOf(cut.id)->namedWire;
      for (TCSchematicObject* piece : CutWire(info, std::move(cut.points), named)) {
        wires.Add(piece);
        lastNew = piece;
      }
      lastName = info.text;
      wires.Remove(cut.id);
    }
    SetLabelText(*wires.WireOf(id), vel::kWireNetLabel, lastName);
    wires.Rename(id, lastName);
    if (lastNew != nullptr) wireInProgress_ = lastNew;
  }
  RemoveWiresOfPass(wires.Removed());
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
