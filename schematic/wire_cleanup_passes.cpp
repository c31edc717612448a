// The page-wide join pass, and what it and the split pass
// (wire_split_pass.cpp) share. Each does what running the single-wire
// pass (JoinWiresAt, SplitWiresAt) on every straight wire of the page in
// list order does, wires absorbed or cut by one step being skipped by the
// later ones, but without taking a snapshot of the whole page for every
// wire: the wires near each one are found through an area index, and the
// wires a step removes leave the list together at the end (the survivors
// keep their order and the new wires follow in the order they were made,
// as step-by-step removal leaves them). A wire the join removes is freed
// at once, its place in the list left empty until the end: the wires made
// next reuse its memory, so a pass over a large page neither doubles the
// page's memory nor walks fresh pages. What it owns is asked for ahead of
// the freeing (AskToFree), while the wire that replaces it is made.

#include <algorithm>
#include <string>
#include <memory>
#include <optional>
#include <vector>

#include "schematic/memory_draw_context.h"
#include "schematic/page_read_ahead.h"
#include "schematic/pass_wires.h"
#include "schematic/rect_buckets.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "schematic/wire_join_pins.h"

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
  vel::PassWires wires(settings_.objects);
  vel::BandedWireList banded(*this);
  std::vector<const TCGraphicBitMapVectorObject*> kept;
  std::vector<int32_t> near, third, joined;
  vel::PagePins pins(settings_.objects);
  for (int32_t id = 0; id < wires.InitialCount(); ++id) {
    if (wires.IsDead(id) || !vel::IsStraightDirection(wires.InfoOf(id).direction)) continue;
    // A copy: filing the wire the join makes grows the table.
    const vel::FiledWire own = wires.InfoOf(id);
    const bool horizontal = own.direction == TCGraphicBitMapVectorObject::kHorizontal;
    const TCSchematicObject& ownWire = *wires.WireOf(id);
    const auto pinAt = [&](vel::Point p) { return pins.Meet(vel::WireEndSquare(ownWire, p)); };
    // The wires of the same direction that overlap this one or continue it
    // at an end where no wire of another direction meets them.
    joined.clear();
    wires.Near(own.rect, near);
    for (int32_t other : near) {
      const vel::FiledWire& ri = wires.InfoOf(other);
      if (ri.direction != own.direction || !vel::RectsMeet(ri.rect, own.rect)) continue;
      vel::Point joint;
      bool joins = true;
      if (other != id &&
          SharedWireEnd(own.firstPoint, own.secondPoint, ri.firstPoint, ri.secondPoint, joint)) {
        wires.Near(vel::Rect(joint.x, joint.y, joint.x + 1, joint.y + 1), third);
        for (int32_t k : third) {
          if (k == other || k == id) continue;
          const vel::FiledWire& ki = wires.InfoOf(k);
          if (ki.direction != own.direction && ki.rect.PtInRect(joint)) {
            joins = false;
            break;
          }
        }
      }
      if (joins && other != id) {
        vel::JoinSpan span(horizontal);
        for (vel::Point p : {own.firstPoint, own.secondPoint, ri.firstPoint, ri.secondPoint}) span.Add(p);
        for (vel::Point p : {own.firstPoint, own.secondPoint, ri.firstPoint, ri.secondPoint}) {
          if (span.Buries(p) && pinAt(p)) {
            joins = false;
            break;
          }
        }
      }
      if (joins) joined.push_back(other);
    }
    if (joined.size() > 2) {
      // Several wires joined at once reach further than any pair: an end
      // on a pin that the whole joined wire would pass over keeps its wire
      // apart.
      vel::JoinSpan whole(horizontal);
      for (int32_t piece : joined) {
        whole.Add(wires.InfoOf(piece).firstPoint);
        whole.Add(wires.InfoOf(piece).secondPoint);
      }
      std::erase_if(joined, [&](int32_t piece) {
        const vel::FiledWire& info = wires.InfoOf(piece);
        return piece != id && ((whole.Buries(info.firstPoint) && pinAt(info.firstPoint)) ||
                               (whole.Buries(info.secondPoint) && pinAt(info.secondPoint)));
      });
    }
    // A wire that continues or overlaps no other (it is only among its own
    // neighbours) stays itself: making a new wire over the same line cost
    // more than half of the pass on a large page.
    if (joined.size() <= 1) continue;
    auto along = [horizontal](vel::Point p) { return horizontal ? p.x : p.y; };
    int32_t low = along(own.firstPoint);
    int32_t high = low;
    for (int32_t piece : joined) {
      const vel::FiledWire& info = wires.InfoOf(piece);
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
