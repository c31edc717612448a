/*
 * Sorts a page's wires into nets by spreading from wire to wire over a grid. The constructor reads
 * the page once, in parallel pieces, and files each wire's reach; NetOf and NumberNets then work
 * from that copy alone, so wires changed afterwards need a new WireNets. The grid only narrows the
 * candidates, and WiresJoin decides. NetMembers turns the numbers NumberNets gives into one table
 * read net by net.
 */
#include "schematic/wire_nets.h"

#include <algorithm>

#include "platform/split_work.h"
#include "schematic/page_read_ahead.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"

namespace vel {


bool WiresJoin(const WireGeometry& w, const WireGeometry& r) {
  bool endToEnd = false;
  for (const Rect& a : w.ends) {
    for (const Rect& b : r.ends) endToEnd = endToEnd || RectsShareAPixel(a, b);
  }
  if (endToEnd) return true;
  // Two straight wires that merely cross, and two slanted ones, stop here, so below exactly one
  // wire is slanted. Its ends are the ones tested whichever argument it is, which keeps the answer
  // the same with w and r swapped.
  if (!RectsShareAPixel(w.rect, r.rect) || w.straight == r.straight) return false;
  if (!w.straight) return RectsShareAPixel(w.ends[0], r.rect) || RectsShareAPixel(w.ends[1], r.rect);
  return RectsShareAPixel(r.ends[0], w.rect) || RectsShareAPixel(r.ends[1], w.rect);
}

WireGeometry WireGeometryOf(const TCSchematicObject& wire) {
  WireGeometry g;
  g.rect = wire.WireRect();
  g.ends[0] = WireEndRect(wire, 0);
  g.ends[1] = WireEndRect(wire, 1);
  g.straight = IsStraightDirection(wire.lineDirection);
  // Whatever WiresJoin tests lies inside the reach, so a grid question with one wire's reach
  // cannot miss a wire it would join.
  g.reach = UnionOfRects(UnionOfRects(g.rect, g.ends[0]), g.ends[1]);
  return g;
}

WireNets::WireNets(const ObjectList& objects) : geometry_(objects.size()), isWire_(objects.size(), 0) {
  // Each piece of the list gathers its own extent, count and connectors;
  // put together in piece order they are those of the whole list.
  struct alignas(kCacheLine) Share {
    Rect extent;
    size_t wires = 0;
  };
  const WorkSplit split(objects.size());
  std::vector<Share> shares(split.Pieces());
  PieceLists<int32_t> connectors(split);
  const WireReadAhead readAhead(objects);
  split.Run([&](size_t piece, size_t begin, size_t end) {
    Share& share = shares[piece];
    for (size_t i = begin; i < end; ++i) {
      readAhead.NetFieldsBefore(i);
      const TCSchematicObject* object = objects[i].get();
      if (object == nullptr) continue;
      if (!object->IsWire()) {
        if (IsConnectorKind(object->GetKind()) && object->GetPinCount() > 0) {
          connectors.Of(piece).push_back(int32_t(i));
        }
        continue;
      }
      // Pieces need no lock here: each writes only its own indexes, and the bytes of isWire_,
      // unlike the bits of a vector<bool>, are separate memory.
      WireGeometry& g = geometry_[i];
      g = WireGeometryOf(*object);
      const uint8_t named = object->namedWire;
      isWire_[i] = named == 0 ? kUnnamedWire : named == 1 ? kNamedWire : kOtherNamedWire;
      share.extent = UnionOfRects(share.extent, g.reach);
      ++share.wires;
    }
  });
  connectors_ = connectors.Joined();
  Rect extent;
  size_t wires = 0;
  for (const Share& share : shares) {
    extent = UnionOfRects(extent, share.extent);
    wires += share.wires;
  }
  // The grid is laid over the wires once their extent is known.
  buckets_ = RectBuckets(extent, wires);
  for (size_t i = 0; i < objects.size(); ++i) {
    if (isWire_[i] != 0) buckets_.Add(geometry_[i].reach, int32_t(i));
  }
}

std::vector<int32_t> WireNets::NetOf(int32_t index) const {
  std::vector<int32_t> net;
  if (index < 0 || !IsWire(size_t(index))) return net;
  std::vector<uint8_t> reached(geometry_.size(), 0);
  reached[size_t(index)] = 1;
  net.push_back(index);
  // The net list doubles as the queue: every wire in it is asked once.
  for (size_t next = 0; next < net.size(); ++next) {
    const WireGeometry& w = geometry_[size_t(net[next])];
    buckets_.ForEachMeeting(w.reach, [&](int32_t r) {
      if (reached[size_t(r)] != 0 || !WiresJoin(w, geometry_[size_t(r)])) return;
      reached[size_t(r)] = 1;
      net.push_back(r);
    });
  }
  return net;
}

std::vector<int32_t> WireNets::NumberNets(int32_t& netCount) const {
  std::vector<int32_t> number(geometry_.size(), -1);
  netCount = 0;
  std::vector<int32_t> queue;
  // With wires at 0, 2 and 5 of six objects, 0 and 5 joined, the numbers come out 0, -1, 1, -1,
  // -1, 0 and netCount 2.
  for (size_t i = 0; i < geometry_.size(); ++i) {
    if (!isWire_[i] || number[i] >= 0) continue;
    const int32_t net = netCount++;
    number[i] = net;
    queue.assign(1, int32_t(i));
    while (!queue.empty()) {
      const WireGeometry& w = geometry_[size_t(queue.back())];
      queue.pop_back();
      buckets_.ForEachMeeting(w.reach, [&](int32_t r) {
        if (number[size_t(r)] >= 0 || !WiresJoin(w, geometry_[size_t(r)])) return;
        number[size_t(r)] = net;
        queue.push_back(r);
      });
    }
  }
  return number;
}

// A counting sort: for netOf {0, -1, 1, 0} and count 2, starts_ goes from {0, 2, 1} to {0, 2, 3}
// and wires_ becomes {0, 3, 2}. Each net number must be below count.
NetMembers::NetMembers(const std::vector<int32_t>& netOf, int32_t count)
    : starts_(size_t(std::max(0, count)) + 1, 0) {
  for (int32_t net : netOf) {
    if (net >= 0) ++starts_[size_t(net) + 1];
  }
  for (size_t n = 1; n < starts_.size(); ++n) starts_[n] += starts_[n - 1];
  wires_.resize(size_t(starts_.back()));
  std::vector<int32_t> next(starts_.begin(), starts_.end() - 1);
  for (size_t i = 0; i < netOf.size(); ++i) {
    if (netOf[i] >= 0) wires_[size_t(next[size_t(netOf[i])]++)] = int32_t(i);
  }
}

}  // namespace vel
