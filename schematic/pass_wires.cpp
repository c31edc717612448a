#include "schematic/pass_wires.h"

#include <algorithm>

#include "platform/split_work.h"
#include "schematic/page_read_ahead.h"

namespace vel {

PassWires::PassWires(const ObjectList& objects) : objects_(objects) {
  // Read in pieces of the list on a few threads (a large page's wires
  // are far from every cache), each piece gathering its own wires; taken
  // in piece order they are in list order.
  struct Found {
    TCSchematicObject* wire;
    size_t place;
    FiledWire info;
  };
  const WorkSplit split(objects.size());
  PieceLists<Found> found(split);
  const WireReadAhead readAhead(objects);
  split.Run([&](size_t piece, size_t begin, size_t end) {
    found.Of(piece).reserve(end - begin);
    const WireReadAhead pieceAhead = readAhead.Until(end);
    for (size_t place = begin; place < end; ++place) {
      pieceAhead.GeometryBefore(place);
      const auto& object = objects[place];
      if (!object->IsWire()) continue;
      // Read, not written: writing a snapshot into every wire of a large
      // page and copying its net name cost more than the rest of the scan.
      found.Of(piece).push_back({object.get(), place, FiledWire(*object)});
    }
  });
  size_t count = 0;
  for (size_t piece = 0; piece < split.Pieces(); ++piece) count += found.Of(piece).size();
  wires_.reserve(count);
  places_.reserve(count);
  infos_.reserve(count);
  for (size_t piece = 0; piece < split.Pieces(); ++piece) {
    for (const Found& wire : found.Of(piece)) {
      wires_.push_back(wire.wire);
      places_.push_back(wire.place);
      infos_.push_back(wire.info);
      extent_ = UnionOfRects(extent_, wire.info.rect);
    }
  }
  // The join's new wires lie inside the extent of those they replace.
  buckets_ = RectBuckets(extent_, count);
  dead_.assign(count, 0);
  for (size_t id = 0; id < count; ++id) buckets_.Add(infos_[id].rect, int32_t(id));
  initial_ = int32_t(count);
}

}  // namespace vel
