#pragma once
// What the page-wide join and split passes share: the wires of the page
// as a pass files them, and the wires rubber bands name.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "schematic/rect_buckets.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"

namespace vel {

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

  Rect rect;
  Point firstPoint;
  Point secondPoint;
  int32_t direction = 0;
};

// The live wires of one pass, filed by their rectangles. A wire is known
// by its id: its place among the page's wires when the pass began, new
// wires numbered on after them, so that ids run in list order.
class PassWires {
 public:
  using ObjectList = std::vector<std::unique_ptr<TCSchematicObject>>;

  explicit PassWires(const ObjectList& objects);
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
  // Where they lie: every wire's rectangle holds within it.
  const Rect& Extent() const { return extent_; }
  void Remove(int32_t id) { dead_[size_t(id)] = 1; }
  // Where the wire stands in the page's list (places do not move during a
  // pass: the list only grows at its end).
  size_t PlaceOf(int32_t id) const { return places_[size_t(id)]; }
  bool IsDead(int32_t id) const { return dead_[size_t(id)] != 0; }
  // Null once the wire is removed (it may have been freed).
  TCSchematicObject* WireOf(int32_t id) const { return IsDead(id) ? nullptr : wires_[size_t(id)]; }
  // The wire whether removed or not, for a pass that frees removed wires
  // only at its end.
  TCSchematicObject* ObjectOf(int32_t id) const { return wires_[size_t(id)]; }
  // The geometry a wire had when it was filed (wires do not move during a
  // pass; a wire that changes is removed and a new one filed), without its
  // net name.
  const FiledWire& InfoOf(int32_t id) const { return infos_[size_t(id)]; }
  // The net name of a live wire, as it is now: read from the wire only for
  // the few that are joined or cut.
  std::string NetNameOf(int32_t id) const {
    const TCSchematicObject* wire = WireOf(id);
    return wire != nullptr ? wire->GetLabelText(kWireNetLabel) : std::string();
  }
  // Live wires whose rectangle meets `area`, in list order, into `out`.
  // Threads may ask at once, each for wires only it removes.
  void Near(const Rect& area, std::vector<int32_t>& out) const {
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
  Rect extent_;
  RectBuckets buckets_;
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

}  // namespace vel
