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
#include <span>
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

// A wire object's geometry as the passes read it.
WireGeometry WireGeometryOf(const TCSchematicObject& wire);

class WireNets {
 public:
  using ObjectList = std::vector<std::unique_ptr<TCSchematicObject>>;

  explicit WireNets(const ObjectList& objects);

  bool IsWire(size_t index) const { return index < geometry_.size() && isWire_[index] != 0; }
  // The wire's name was given by the user (its named-wire flag as the
  // nets were worked out).
  bool IsNamedWire(size_t index) const {
    return index < geometry_.size() && isWire_[index] >= kNamedWire;
  }
  // The wire's named-wire flag as the nets read it when it was 0 or 1,
  // else -1 (another value, or not a wire): a naming pass that compares
  // the flag then leaves the line holding it unread.
  int NamedWireFlag(size_t index) const {
    if (index >= geometry_.size()) return -1;
    switch (isWire_[index]) {
      case kUnnamedWire: return 0;
      case kNamedWire: return 1;
      default: return -1;
    }
  }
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
  // Object indexes of the connectors and grounds (kinds 18 to 22) that
  // have a pin, in list order: the objects that impose net names.
  const std::vector<int32_t>& Connectors() const { return connectors_; }

 private:
  // Values of isWire_: the named-wire flag is read, and asked ahead, with
  // the geometry, so it is kept here rather than read again by a naming
  // pass. A flag other than 0 or 1 (kept from a file) is only known to be
  // set.
  static constexpr uint8_t kUnnamedWire = 1, kNamedWire = 2, kOtherNamedWire = 3;

  std::vector<WireGeometry> geometry_;
  std::vector<uint8_t> isWire_;  // 0 for other objects
  std::vector<int32_t> connectors_;
  RectBuckets buckets_;
};

// The wires of every net, net by net, each net's in list order: one table
// for the page rather than a list per net.
class NetMembers {
 public:
  // `netOf` as NumberNets gives it, `count` its net count.
  NetMembers(const std::vector<int32_t>& netOf, int32_t count);
  std::span<const int32_t> Of(int32_t net) const {
    return {wires_.data() + starts_[size_t(net)], wires_.data() + starts_[size_t(net) + 1]};
  }
  int32_t Count() const { return int32_t(starts_.size()) - 1; }

 private:
  std::vector<int32_t> starts_;  // net n's wires are wires_[starts_[n], starts_[n + 1])
  std::vector<int32_t> wires_;
};

}  // namespace vel
