// The page-wide split pass: what running the single-wire split
// (SplitWiresAt) on every straight wire of the page in list order does,
// in one pass (wire_cleanup_passes.cpp says how the page-wide passes go).
//
// A step asks only for the wires whose rectangles meet that of a wire of
// the page as the pass found it, and the wires it makes lie within the
// rectangle of the wire they replace, widened by the move of their ends
// to the grid (SnapReach). So the wires of a page fall into groups no step
// reaches out of, and a large page's groups are split among a few
// threads: each takes whole groups and runs their steps in list order,
// making the new wires but putting nothing on the page. Making wires is
// almost half of the pass, and on a page larger than the caches it waits on
// memory; threads wait side by side. Then the changes are put on the
// page on the calling thread in the order the steps come in the list, as
// one thread running them in turn would make them: the new wires
// appended, the cut ones dropped and freed, the pictures of shown labels
// made on the pass's one surface. Split so, every new wire is made before
// any cut wire is freed: the pass holds the page and its new wires at
// once. A page in one piece (under 12,000 wires, or wherever one thread
// only may be used) puts each step's changes on the page as the step ends, so that the
// wires made next reuse the freed wires' memory, as the join's do.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "libraries/velmoranth_data_base.h"
#include "platform/split_work.h"
#include "schematic/memory_draw_context.h"
#include "schematic/page_read_ahead.h"
#include "schematic/pass_wires.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/records/point_helpers.h"
#include "schematic/records/tracked_rect.h"
#include "schematic/rect_buckets.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"

namespace {

using vel::FiledWire;
using vel::PassWires;

// The wires of a pass as one piece of the split sees them: the page's
// wires, of which it removes only those of its own groups, and the wires
// it made itself (about `expected`), numbered on after the page's. On a
// memory line of its own: each piece grows its lists as it goes.
class alignas(vel::kCacheLine) PieceWires {
 public:
  // A snapped new wire may lie beyond the page's wires' extent: the grid
  // files it in its border cells, where the answers stay right.
  PieceWires(PassWires& page, size_t expected) : page_(page), made_(page.Extent(), expected) {}

  int32_t Add(std::unique_ptr<TCSchematicObject> wire) {
    const int32_t id = page_.InitialCount() + int32_t(wires_.size());
    infos_.emplace_back(*wire);
    made_.Add(infos_.back().rect, id);
    objects_.push_back(wire.get());
    wires_.push_back(std::move(wire));
    dead_.push_back(0);
    return id;
  }
  void Remove(int32_t id) {
    if (IsMade(id)) {
      dead_[Own(id)] = 1;
    } else {
      page_.Remove(id);
    }
  }
  bool IsDead(int32_t id) const { return IsMade(id) ? dead_[Own(id)] != 0 : page_.IsDead(id); }
  // The wire whether removed or not: a removed wire lives until its
  // step's changes are put on the page.
  TCSchematicObject* ObjectOf(int32_t id) const {
    return IsMade(id) ? objects_[Own(id)] : page_.ObjectOf(id);
  }
  // The wire, once, to be put on the page.
  std::unique_ptr<TCSchematicObject> Take(int32_t id) { return std::move(wires_[Own(id)]); }
  const FiledWire& InfoOf(int32_t id) const {
    return IsMade(id) ? infos_[Own(id)] : page_.InfoOf(id);
  }
  std::string NetNameOf(int32_t id) const {
    return ObjectOf(id)->GetLabelText(vel::kWireNetLabel);
  }
  uint8_t NamedOf(int32_t id) const { return ObjectOf(id)->namedWire; }
  // Live wires whose rectangle meets `area`, in list order.
  void Near(const vel::Rect& area, std::vector<int32_t>& out) const {
    page_.Near(area, out);
    const size_t pageWires = out.size();
    made_.ForEachMeeting(area, [&](int32_t id) {
      if (!IsDead(id)) out.push_back(id);
    });
    std::sort(out.begin() + std::ptrdiff_t(pageWires), out.end());
  }
  bool IsMade(int32_t id) const { return id >= page_.InitialCount(); }
  size_t MadeCount() const { return objects_.size(); }

 private:
  size_t Own(int32_t id) const { return size_t(id - page_.InitialCount()); }

  PassWires& page_;
  vel::RectBuckets made_;
  std::vector<std::unique_ptr<TCSchematicObject>> wires_;  // until taken
  std::vector<TCSchematicObject*> objects_;
  std::vector<FiledWire> infos_;
  std::vector<uint8_t> dead_;
};

// What a step changes on the page, in the order it changes it.
struct StepChange {
  enum Kind : uint8_t {
    kMade,          // a new wire, appended
    kDropped,       // a wire cut, dropped from the page
    kLabelPicture,  // the net name label of a wire, shown, drawn again
  };
  Kind kind;
  int32_t step;  // the id of the wire whose step it is
  int32_t wire;
};

struct Cut {
  int32_t id;
  std::vector<vel::Point> points;
};

// One wire's step: the wires it cuts or is cut by are cut into new wires
// carrying their names, and the wire takes the name of the last one cut.
void SplitStep(const TCSchematicManager& page, int32_t id, PieceWires& wires,
               std::vector<Cut>& cuts, std::vector<int32_t>& near,
               std::vector<StepChange>& changes) {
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
  if (cuts.empty()) return;
  std::string lastName;
  for (Cut& cut : cuts) {
    // The cut wire's snapshot, copied: filing the pieces grows the table.
    TCWireInfo info = wires.InfoOf(cut.id).Info();
    info.text = wires.NetNameOf(cut.id);
    const uint8_t named = wires.NamedOf(cut.id);
    for (std::unique_ptr<TCSchematicObject>& piece : page.CutWire(info, std::move(cut.points))) {
      const bool picture =
          TCSchematicManager::SetLabelTextUndrawn(*piece, vel::kWireNetLabel, info.text);
      piece->namedWire = named;
      const int32_t made = wires.Add(std::move(piece));
      changes.push_back({StepChange::kMade, id, made});
      if (picture) changes.push_back({StepChange::kLabelPicture, id, made});
    }
    lastName = info.text;
    wires.Remove(cut.id);
    changes.push_back({StepChange::kDropped, id, cut.id});
  }
  // A wire that was itself cut is gone: its pieces carry the name.
  if (!wires.IsDead(id) &&
      TCSchematicManager::SetLabelTextUndrawn(*wires.ObjectOf(id), vel::kWireNetLabel, lastName)) {
    changes.push_back({StepChange::kLabelPicture, id, id});
  }
}

// How far a wire made by a cut may reach past the wire it replaces: its
// ends are snapped to the grid, which moves them by less than a cell (a
// wire made from such a wire's ends, already on the grid, moves no
// further). Past that the two rectangles reach alike: both are worked out
// now, from the same settings and the page's zoom.
int32_t SnapReach(const TCSchematicManager& page) {
  const int64_t cell = vel::ScaleCoordinate(vel::GetGraphicSettings().draw.gridSize, page.GetZoom());
  return int32_t(std::clamp<int64_t>(std::abs(cell), 0, int64_t(1) << 24)) + 1;
}

vel::Rect Widened(const vel::Rect& rect, int32_t by) {
  auto clamp = [](int64_t v) {
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
  };
  return vel::Rect(clamp(int64_t(rect.left) - by), clamp(int64_t(rect.top) - by),
                   clamp(int64_t(rect.right) + by), clamp(int64_t(rect.bottom) + by));
}

// The piece of the split that runs each wire's step (-1: a wire no step
// is run for). A wire whose rectangle, widened by what a cut may add,
// meets another's is in its group (a step asks with its own wire's
// rectangle as found, and what the other's group makes reaches no further
// than that widening), and a group goes to the piece its first wire falls
// in.
std::vector<int32_t> StepPieces(const PassWires& wires, const vel::WorkSplit& split,
                                int32_t reach) {
  const int32_t count = wires.InitialCount();
  auto straight = [&](int32_t id) { return vel::IsStraightDirection(wires.InfoOf(id).direction); };
  std::vector<int32_t> pieceOf(size_t(count), -1);
  if (split.Pieces() == 1) {
    for (int32_t id = 0; id < count; ++id) {
      if (straight(id)) pieceOf[size_t(id)] = 0;
    }
    return pieceOf;
  }
  // Each wire meets its neighbours of lower ids, found in pieces.
  vel::PieceLists<std::pair<int32_t, int32_t>> meetings(split);
  split.Run([&](size_t piece, size_t begin, size_t end) {
    std::vector<int32_t> near;
    for (size_t id = begin; id < end; ++id) {
      if (!straight(int32_t(id))) continue;
      wires.Near(Widened(wires.InfoOf(int32_t(id)).rect, reach), near);
      for (const int32_t other : near) {
        if (size_t(other) >= id) break;  // ascending
        if (straight(other)) meetings.Of(piece).push_back({int32_t(id), other});
      }
    }
  });
  std::vector<int32_t> group(static_cast<size_t>(count));
  std::iota(group.begin(), group.end(), 0);
  auto root = [&](int32_t id) {
    while (group[size_t(id)] != id) {
      group[size_t(id)] = group[size_t(group[size_t(id)])];
      id = group[size_t(id)];
    }
    return id;
  };
  for (size_t piece = 0; piece < split.Pieces(); ++piece) {
    for (const auto& [a, b] : meetings.Of(piece)) {
      // The lower root stays: a group's root is its first wire.
      const int32_t ra = root(a), rb = root(b);
      if (ra != rb) group[size_t(std::max(ra, rb))] = std::min(ra, rb);
    }
  }
  for (int32_t id = 0; id < count; ++id) {
    if (straight(id)) pieceOf[size_t(id)] = int32_t(split.PieceOf(size_t(root(id))));
  }
  return pieceOf;
}

}  // namespace

std::vector<std::unique_ptr<TCSchematicObject>> TCSchematicManager::CutWire(
    const TCWireInfo& info, std::vector<vel::Point> points) const {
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
  std::vector<std::unique_ptr<TCSchematicObject>> pieces;
  for (size_t s = 0; s + 1 < stops.size(); ++s) {
    std::unique_ptr<TCSchematicObject> piece =
        MakeWire(nullptr, stops[s].x, stops[s].y, stops[s + 1].x, stops[s + 1].y);
    if (piece) pieces.push_back(std::move(piece));
  }
  return pieces;
}

void TCSchematicManager::SplitAllWires() {
  if (symbolEditorPage_) return;
  // Every picture the pass makes (a wire's shown label) measures on one surface.
  const vel::SharedMemorySurface surface;
  wireList_.entries.clear();  // would name the wires the pass frees
  PassWires wires(settings_.objects);
  const int32_t count = wires.InitialCount();
  const vel::WorkSplit split{size_t(count)};
  const std::vector<int32_t> pieceOf = StepPieces(wires, split, SnapReach(*this));
  // The steps of each piece, in list order.
  vel::PieceLists<int32_t> steps(split);
  for (int32_t id = 0; id < count; ++id) {
    if (pieceOf[size_t(id)] >= 0) steps.Of(size_t(pieceOf[size_t(id)])).push_back(id);
  }
  // What making a wire reads or sets of the program's state is settled
  // before the threads start: the built-in table is made, and the format
  // versions every new record sets are set (a page opened from an older
  // file leaves others), so that the threads only read them.
  GetVelmoranthDataBase();
  { const TCSchematicObjectData settled; }
  std::vector<PieceWires> pieceWires;
  pieceWires.reserve(split.Pieces());
  for (size_t piece = 0; piece < split.Pieces(); ++piece) {
    // A step makes a wire or two where it cuts at all.
    pieceWires.emplace_back(wires, steps.Of(piece).size());
  }
  vel::PieceLists<StepChange> changes(split);
  vel::BandedWireList banded(*this);
  std::vector<const TCGraphicBitMapVectorObject*> kept;
  // Where each piece's new wires were put in the list.
  std::vector<std::vector<size_t>> placeOfMade(split.Pieces());
  auto placeOf = [&](size_t piece, int32_t id) {
    return pieceWires[piece].IsMade(id) ? placeOfMade[piece][size_t(id - count)] : wires.PlaceOf(id);
  };
  // One change put on the page, as the step that made it would have.
  auto apply = [&](size_t piece, const StepChange& change) {
    switch (change.kind) {
      case StepChange::kMade: {
        std::vector<size_t>& places = placeOfMade[piece];
        places.resize(std::max(places.size(), size_t(change.wire - count) + 1));
        AdoptWire(pieceWires[piece].Take(change.wire));
        places[size_t(change.wire - count)] = settings_.objects.size() - 1;
        break;
      }
      case StepChange::kDropped:
        DropWireOfPass(placeOf(piece, change.wire), banded.Get(), kept);
        break;
      case StepChange::kLabelPicture:
        DrawLabelPicture(*pieceWires[piece].ObjectOf(change.wire), vel::kWireNetLabel);
        break;
    }
  };
  auto runSteps = [&](size_t piece, auto&& afterStep) {
    std::vector<Cut> cuts;
    std::vector<int32_t> near;
    for (const int32_t id : steps.Of(piece)) {
      // A wire an earlier step cut is gone, its pieces stepped by no one.
      if (pieceWires[piece].IsDead(id)) continue;
      const size_t first = changes.Of(piece).size();
      SplitStep(*this, id, pieceWires[piece], cuts, near, changes.Of(piece));
      afterStep(first);
    }
  };

  // The places drops emptied leave the list whatever happens: a pass
  // that fails part way (out of memory) leaves no empty place behind.
  auto removeDropped = [&] {
    std::sort(kept.begin(), kept.end());
    RemoveWiresOfPass(kept);
  };
  try {
    if (split.Pieces() == 1) {
      // One piece, on this thread: each step's changes go on the page as it
      // ends, so that the wires the next steps make reuse the memory of the
      // wires it freed, as the join's do.
      runSteps(0, [&](size_t first) {
        const std::vector<StepChange>& list = changes.Of(0);
        for (size_t k = first; k < list.size(); ++k) apply(0, list[k]);
      });
    } else {
      split.Run([&](size_t piece, size_t, size_t) {
        const vel::BatchedGeometryNotes notes;
        runSteps(piece, [](size_t) {});
      });
      // The changes in list order of their steps: each piece's are in that
      // order already, and a step's are all of one piece.
      std::vector<std::pair<size_t, const StepChange*>> order;
      std::vector<size_t> next(split.Pieces(), 0);
      for (int32_t id = 0; id < count; ++id) {
        if (pieceOf[size_t(id)] < 0) continue;
        const size_t piece = size_t(pieceOf[size_t(id)]);
        const std::vector<StepChange>& list = changes.Of(piece);
        for (size_t& k = next[piece]; k < list.size() && list[k].step == id; ++k) {
          order.push_back({piece, &list[k]});
        }
      }
      // The list grows by the new wires: room for them first, so that the
      // list's growth cannot fail once drops have emptied places in it.
      size_t made = 0;
      for (size_t piece = 0; piece < split.Pieces(); ++piece) {
        placeOfMade[piece].reserve(pieceWires[piece].MadeCount());
        made += pieceWires[piece].MadeCount();
      }
      settings_.objects.reserve(settings_.objects.size() + made);
      // A dropped wire is freed at once: what it owns is asked for a few
      // changes ahead, so that the freeing finds it in the cache.
      constexpr size_t kAskAhead = 8;
      for (size_t k = 0; k < order.size(); ++k) {
        if (k + kAskAhead < order.size()) {
          const auto& [aheadPiece, ahead] = order[k + kAskAhead];
          if (ahead->kind == StepChange::kDropped) {
            vel::AskToFree(*pieceWires[aheadPiece].ObjectOf(ahead->wire));
          }
        }
        if (k + kAskAhead / 2 < order.size()) {
          const auto& [aheadPiece, ahead] = order[k + kAskAhead / 2];
          if (ahead->kind == StepChange::kDropped) {
            vel::AskNestedToFree(*pieceWires[aheadPiece].ObjectOf(ahead->wire));
          }
        }
        apply(order[k].first, *order[k].second);
      }
    }
  } catch (...) {
    removeDropped();
    throw;
  }
  removeDropped();
  MarkWireEnds();
}
