#pragma once
// The nets of a page's wires, worked out once for a pass: which wires
// touch (the marking rule below), filed by area so that each wire asks
// only its neighbours. A pass that names or dots every wire builds one of
// these and reads every net from it, instead of marking the page again
// from each wire.
//
// The rule, for two wires whose rectangles meet: wires that meet end to
// end (an end rectangle of one meets one of the other) are joined whatever
// their directions; a slanted wire is also joined to a straight wire when
// an end of the slanted one meets the straight one's rectangle, and a
// straight wire to a slanted one likewise. A wire end on the middle of a
// straight wire does not join it: the split pass cuts that wire first.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/geometry.h"
#include "schematic/rect_buckets.h"

class TCSchematicObject;

namespace vel {

struct WireGeometry {
  Rect rect;      // the wire's rectangle (a straight wire's stretched along it)
  Rect ends[2];   // its end rectangles
  Rect reach;     // all three together
  bool straight = false;
};

bool WiresJoin(const WireGeometry& a, const WireGeometry& b);

class WireNets {
 public:
  using ObjectList = std::vector<std::unique_ptr<TCSchematicObject>>;

  explicit WireNets(const ObjectList& objects);

  bool IsWire(size_t index) const { return index < geometry_.size() && isWire_[index]; }
  const WireGeometry& GeometryOf(size_t index) const { return geometry_[index]; }
  // Wires (object indexes) whose rectangle or end rectangles meet `area`.
  template <class Visit>
  void ForEachWireNear(const Rect& area, Visit&& visit) const {
    buckets_.ForEachMeeting(area, visit);
  }
  // The object indexes of the wires in wire `index`'s net, `index` first;
  // empty for an index that is not a wire.
  std::vector<int32_t> NetOf(int32_t index) const;
  // Every net at once: the net number of each object (-1 for other
  // objects), nets numbered in the list order of their first wire.
  std::vector<int32_t> NumberNets(int32_t& netCount) const;

 private:
  std::vector<WireGeometry> geometry_;
  std::vector<uint8_t> isWire_;
  RectBuckets buckets_;
};

}  // namespace vel
