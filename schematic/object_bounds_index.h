#pragma once
// Where a page's objects can be hit: each object's hit bounds (the object
// with all its labels, pins and pin labels) filed by a grid, so that a
// question about one point looks at the few objects near it instead of
// asking every object on the page.
//
// The index gives candidates only; the caller still asks each candidate's
// own hit test, in list order, so answers and their order are those of
// asking every object. It is made again, when next asked, once the list
// holds other objects or in another order, or once any drawn object's
// rectangle has changed (vel::UnaccountedGeometryEpoch): then nothing can have
// moved under it. Objects that only shrink or lose parts leave bounds too
// large, which costs a candidate but never an answer.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/geometry.h"
#include "schematic/edited_object_list.h"
#include "schematic/filed_rects.h"

class TCSchematicObject;

namespace vel {

class ObjectBoundsIndex {
 public:
  using ObjectList = std::vector<std::unique_ptr<TCSchematicObject>>;

  // The indexes into `objects` of every object whose own hit test can
  // answer at screen point `at`, ascending (list order). Graphs, whose
  // plot area reaches past their rectangles, are always among them.
  std::vector<int32_t> CandidatesAt(const ObjectList& objects, Point at);
  // The same for every object whose hit bounds meet `area`.
  std::vector<int32_t> CandidatesIn(const ObjectList& objects, const Rect& area);
  // The same for every object whose hit bounds, wire rectangle or wire
  // end rectangles meet `area`.
  std::vector<int32_t> WireCandidatesIn(const ObjectList& objects, const Rect& area);
  // Files the object at `index` again after its owner rebuilt it (inside
  // an AccountedGeometryChange), when the index is current; the other
  // objects keep their bounds.
  void Refile(const ObjectList& objects, size_t index);
  // Follows an edit the page accounted for (see edited_object_list.h):
  // `edited` (sorted) holds the new bounds of every object it added or
  // changed; the others keep theirs. When the index was not current
  // before the edit, or the list changed otherwise, it is made again when
  // next asked, and the answer is false. Otherwise `vacated`, when given,
  // receives the bounds that were filed for every object the edit changed
  // or removed: where they could be hit before it.
  bool Follow(const ObjectList& objects, const std::vector<EditedObject>& edited,
              std::vector<Rect>* vacated = nullptr);
  void Forget() { listed_.Forget(); }
  // How many times the index was made; a measure for tests and benchmarks.
  size_t BuildCount() const { return builds_; }
  // At least the largest zoom (in size) of any object filed since the
  // index was last made: what a wire reaches past its filed bounds grows
  // with its zoom.
  float LargestFiledZoom() const { return largestZoom_; }
  // `area` widened by the furthest a filed wire's wire rectangle or end
  // rectangles reach past the bounds it is filed under (empty stays
  // empty). Not every wire has end pins covering the strip those reach
  // past its ends: a stored page may hold a wire with fewer pins, or pins
  // away from its ends.
  Rect WidenedForWireRects(const Rect& area) const;

  // Whether the index holds the objects of `objects` as they are.
  bool Current(const ObjectList& objects) const { return listed_.Current(objects); }
  // Filed and not forgotten since (changes may have followed).
  bool Taken() const { return listed_.Taken(); }
  // The objects as last filed (whatever became of them since), and the
  // places among them of every object filed under bounds meeting `area`
  // with every graph, ascending; nothing is made again.
  const std::vector<const TCSchematicObject*>& Filed() const { return listed_.Objects(); }
  void FiledMeeting(const Rect& area, std::vector<int32_t>& places) const {
    bounds_.Meeting(area, places);
  }

 private:
  void Build(const ObjectList& objects);
  void NoteZoomOf(const TCSchematicObject& object);

  ListedObjects listed_;  // not taken: never built
  // Per object, the bounds it is filed under; graphs, whose plot area
  // reaches past their rectangles, are asked at every question.
  FiledRects bounds_;
  size_t builds_ = 0;
  float largestZoom_ = 0.0f;
};

// An object's hit bounds: its rectangle with those of every label, pin and
// pin label, shown or not; a wire of no length adds its wire rectangle and
// its point.
Rect ObjectHitBounds(const TCSchematicObject& object);

}  // namespace vel
