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
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "schematic/rect_buckets.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"

namespace {

// The live wires of one pass, filed by their rectangles.
class PassWires {
 public:
  explicit PassWires(const std::vector<std::unique_ptr<TCSchematicObject>>& objects) {
    for (const auto& object : objects) {
      if (object->IsWire()) Add(object.get());
    }
  }
  void Add(TCSchematicObject* wire) {
    const int32_t id = int32_t(wires_.size());
    wires_.push_back(wire);
    infos_.push_back(wire->GetWireInfo());
    ids_[wire] = id;
    buckets_.Add(infos_.back().rect, id);
  }
  void Remove(const TCGraphicBitMapVectorObject* wire) { dead_.insert(wire); }
  // A wire's net name changed: later scans read the new one.
  void RenameOf(const TCSchematicObject* wire, const std::string& name) {
    const auto it = ids_.find(wire);
    if (it != ids_.end()) infos_[size_t(it->second)].text = name;
  }
  bool IsDead(const TCGraphicBitMapVectorObject* wire) const { return dead_.count(wire) != 0; }
  const std::unordered_set<const TCGraphicBitMapVectorObject*>& Dead() const { return dead_; }
  // The geometry a wire had when it was filed (wires do not move during a
  // pass; a wire that changes is removed and a new one filed).
  const TCWireInfo& InfoOf(const TCSchematicObject* wire) const {
    return infos_[size_t(ids_.at(wire))];
  }
  // Live wires whose rectangle meets `area`, in list order.
  std::vector<TCSchematicObject*> Near(const vel::Rect& area) const {
    std::vector<int32_t> found;
    buckets_.ForEachMeeting(area, [&](int32_t id) {
      if (!IsDead(wires_[size_t(id)])) found.push_back(id);
    });
    // Ids grow with the list: sorting them gives list order.
    std::sort(found.begin(), found.end());
    std::vector<TCSchematicObject*> out;
    out.reserve(found.size());
    for (int32_t id : found) out.push_back(wires_[size_t(id)]);
    return out;
  }

 private:
  std::vector<TCSchematicObject*> wires_;
  std::vector<TCWireInfo> infos_;
  std::unordered_map<const TCSchematicObject*, int32_t> ids_;
  std::unordered_set<const TCGraphicBitMapVectorObject*> dead_;
  vel::RectBuckets buckets_;
};

bool SharesEnd(const TCWireInfo& a, const TCWireInfo& b, vel::Point& shared) {
  for (vel::Point p : {a.firstPoint, a.secondPoint}) {
    if (p == b.firstPoint || p == b.secondPoint) {
      shared = p;
      return true;
    }
  }
  return false;
}

std::vector<TCSchematicObject*> StraightWires(
    const std::vector<std::unique_ptr<TCSchematicObject>>& objects) {
  std::vector<TCSchematicObject*> straight;
  for (const auto& object : objects) {
    if (object->IsWire() && vel::IsStraightDirection(object->lineDirection)) {
      straight.push_back(object.get());
    }
  }
  return straight;
}

}  // namespace

void TCSchematicManager::RemoveWiresOfPass(
    const std::unordered_set<const TCGraphicBitMapVectorObject*>& dead) {
  wireList_.entries.clear();
  if (dead.empty()) return;
  auto& objects = settings_.objects;
  for (auto& owner : objects) {
    for (TCSchematicPinObject& pin : owner->pinObjects) {
      std::erase_if(pin.rubberBands,
                    [&](const TCRubberBandPinData& band) { return dead.count(band.wire) != 0; });
    }
  }
  TCSchematicObject* inProgress = wireInProgress_;
  if (dead.count(inProgress) != 0) inProgress = nullptr;
  for (auto& owner : objects) {
    if (dead.count(owner.get()) != 0) ForgetObject(owner.get());
  }
  std::erase_if(objects, [&](const std::unique_ptr<TCSchematicObject>& owner) {
    return dead.count(owner.get()) != 0;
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
  for (TCSchematicObject* wire : StraightWires(settings_.objects)) {
    if (wires.IsDead(wire)) continue;
    const TCWireInfo own = wires.InfoOf(wire);
    // The wires of the same direction that overlap this one or continue it
    // at an end where no wire of another direction meets them.
    std::vector<TCSchematicObject*> joined;
    for (TCSchematicObject* other : wires.Near(own.rect)) {
      const TCWireInfo& ri = wires.InfoOf(other);
      if (ri.direction != own.direction || !vel::RectsMeet(ri.rect, own.rect)) continue;
      vel::Point joint;
      bool joins = true;
      if (other != wire && SharesEnd(own, ri, joint)) {
        for (TCSchematicObject* third : wires.Near(vel::Rect(joint.x, joint.y, joint.x + 1,
                                                             joint.y + 1))) {
          if (third == other || third == wire) continue;
          const TCWireInfo& ki = wires.InfoOf(third);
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
    for (const TCSchematicObject* piece : joined) {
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
    for (const TCSchematicObject* old : joined) {
      for (size_t k = 0; k < old->record.LabelCount() && k < created->record.LabelCount(); ++k) {
        if (old->record.LabelAt(k).visible == 0) continue;
        created->record.LabelAt(k).visible = 1;
        if (k < created->labelObjects.size()) created->labelObjects[k].hitTestable = 1;
        break;
      }
      if (old->namedWire != 0) created->namedWire = 1;
    }
    SetLabelText(*created, vel::kWireNetLabel, own.text);
    for (TCSchematicObject* old : joined) wires.Remove(old);
    wires.Add(created);
  }
  RemoveWiresOfPass(wires.Dead());
}

void TCSchematicManager::SplitAllWires() {
  if (symbolEditorPage_) return;
  PassWires wires(settings_.objects);
  for (TCSchematicObject* wire : StraightWires(settings_.objects)) {
    if (wires.IsDead(wire)) continue;
    const TCWireInfo wi = wires.InfoOf(wire);
    // Wire by wire, the points where it is to be cut: where this wire ends
    // on a crossing wire, or where a crossing wire ends on this one.
    struct Cut {
      TCSchematicObject* object;
      TCWireInfo info;
      std::vector<vel::Point> points;
    };
    std::vector<Cut> cuts;
    auto cutAt = [&](TCSchematicObject* object, const TCWireInfo& info, vel::Point point) {
      auto it = std::find_if(cuts.begin(), cuts.end(),
                             [&](const Cut& c) { return c.object == object; });
      if (it == cuts.end()) {
        cuts.push_back({object, info, {}});
        it = cuts.end() - 1;
      }
      it->points.push_back(point);
    };
    for (TCSchematicObject* other : wires.Near(wi.rect)) {
      if (other == wire) continue;
      const TCWireInfo& ri = wires.InfoOf(other);
      if (!vel::IsStraightDirection(ri.direction) || ri.direction == wi.direction) continue;
      vel::Point shared;
      if (!vel::RectsMeet(ri.rect, wi.rect) || SharesEnd(wi, ri, shared)) continue;
      if (ri.rect.PtInRect(wi.firstPoint) || ri.rect.PtInRect(wi.secondPoint)) {
        cutAt(other, ri, ri.rect.PtInRect(wi.firstPoint) ? wi.firstPoint : wi.secondPoint);
      } else if (wi.rect.PtInRect(ri.firstPoint) || wi.rect.PtInRect(ri.secondPoint)) {
        cutAt(wire, wi, wi.rect.PtInRect(ri.firstPoint) ? ri.firstPoint : ri.secondPoint);
      }
    }
    if (cuts.empty()) continue;
    std::string lastName;
    TCSchematicObject* lastNew = nullptr;
    for (Cut& cut : cuts) {
      const uint8_t named = cut.object->namedWire;
      for (TCSchematicObject* piece : CutWire(cut.info, cut.points, named)) {
        wires.Add(piece);
        lastNew = piece;
      }
      lastName = cut.info.text;
      wires.Remove(cut.object);
    }
    SetLabelText(*wire, vel::kWireNetLabel, lastName);
    wires.RenameOf(wire, lastName);
    if (lastNew != nullptr) wireInProgress_ = lastNew;
  }
  RemoveWiresOfPass(wires.Dead());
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
