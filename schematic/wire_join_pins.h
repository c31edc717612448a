#pragma once
// Where two straight wires may not become one. A wire meets a part only
// at its ends: a join that left the end of one of its wires inside the
// joined wire, where a pin sits, would cut that pin off the circuit while
// the page still showed it wired. Such a pin is a junction, as the end of
// a wire of the other direction is.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/geometry.h"
#include "schematic/rect_buckets.h"

class TCSchematicObject;

namespace vel {

// The extent of the wires a join gathers, along their direction.
class JoinSpan {
 public:
  explicit JoinSpan(bool horizontal) : horizontal_(horizontal) {}
  void Add(Point p) {
    low_ = std::min(low_, Along(p));
    high_ = std::max(high_, Along(p));
  }
  // `p` (a wire end on the line) would lie inside the joined wire, away
  // from both its ends.
  bool Buries(Point p) const { return low_ < Along(p) && Along(p) < high_; }

 private:
  int32_t Along(Point p) const { return horizontal_ ? p.x : p.y; }
  bool horizontal_;
  int32_t low_ = std::numeric_limits<int32_t>::max();
  int32_t high_ = std::numeric_limits<int32_t>::min();
};

// A wire end meets a part's pin: every object but wires and probe markers
// (which read a net and connect nothing) counts.
bool IsPinCarrier(const TCSchematicObject& object);

// The pins of a page's parts, filed by their rectangles the first time
// one is asked for: a pass that joins nothing never reads a part.
class PagePins {
 public:
  using ObjectList = std::vector<std::unique_ptr<TCSchematicObject>>;
  explicit PagePins(const ObjectList& objects) : objects_(objects) {}
  // A pin of a part meets `area`.
  bool Meet(const Rect& area);

 private:
  const ObjectList& objects_;
  std::optional<RectBuckets> pins_;
};

}  // namespace vel
