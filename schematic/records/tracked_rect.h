#pragma once
// The screen rectangle of a drawn object, which counts its own changes.
// A page keeps an index of where its objects can be hit; the index stays
// valid while no object's rectangle has changed, and this count is how it
// knows without asking every object. Every way the rectangle can be given
// a new value (assignment, the rectangle's own changing operations, a copy
// coming into being) moves the count on; a read moves nothing.
//
// A count shared by every drawn object (not per page) is enough: the index
// only rebuilds more often when another page's objects move.

#include <cstdint>

#include "platform/geometry.h"

namespace vel {

// How many times any drawn object's rectangle has changed so far, or
// anything else that places or sizes what an object paints without
// touching a rectangle (a picture or drawing made again, shown flags, label
// offsets, turns, zoom, vector points moved): the code making such a
// change notes it. Code that writes those fields of a page's objects
// straight, outside the objects' own operations, notes it too.
uint64_t DrawnGeometryEpoch() noexcept;
void NoteDrawnGeometryChanged() noexcept;

// The changes counted above less those a page accounted for itself: a page
// that rebuilds one of its objects files that object again in its own
// indexes, so the change need not make every other page's (or view's)
// indexes out of date. Indexes compare against this count.
uint64_t UnaccountedGeometryEpoch() noexcept;

// While one lives, every change counted is the owner's to account for:
// it must file anew, in its own indexes, whatever changed. Pages are
// changed on one thread, so no other change falls in between. A page's
// own change must also tell the page's dot state (wire_end_state.h) where
// pins or wire ends may have moved: its dots stay known across the change,
// so one it is not told of leaves dots away from the next edit wrong.
class AccountedGeometryChange {
 public:
  AccountedGeometryChange() noexcept;
  ~AccountedGeometryChange();
  AccountedGeometryChange(const AccountedGeometryChange&) = delete;
  AccountedGeometryChange& operator=(const AccountedGeometryChange&) = delete;

 private:
  uint64_t start_;
};

// While one lives, the changes its thread notes are counted aside and
// added to the count together when it ends: threads making many objects
// at once (a page-wide pass split among threads) would otherwise take the
// count's memory line from one another at every change. Nothing reads the
// count for the thread's work meanwhile; the total comes out the same.
class BatchedGeometryNotes {
 public:
  BatchedGeometryNotes() noexcept;
  ~BatchedGeometryNotes();
  BatchedGeometryNotes(const BatchedGeometryNotes&) = delete;
  BatchedGeometryNotes& operator=(const BatchedGeometryNotes&) = delete;

 private:
  uint64_t* outer_;
  uint64_t noted_ = 0;
};

class TrackedRect : public Rect {
 public:
  constexpr TrackedRect() = default;
  // All noexcept: objects holding one stay moved, not copied, when a
  // vector of them grows.
  TrackedRect(const Rect& rect) noexcept : Rect(rect) { Note(); }  // NOLINT: a rectangle in place of one
  TrackedRect(const TrackedRect& other) noexcept : Rect(other) { Note(); }
  TrackedRect& operator=(const TrackedRect& other) noexcept { return Assign(other); }
  TrackedRect& operator=(const Rect& rect) noexcept { return Assign(rect); }

  // The rectangle's changing operations, each counted.
  void SetRect(int32_t l, int32_t t, int32_t r, int32_t b) { Assign(Rect(l, t, r, b)); }
  void SetRectEmpty() { Assign(Rect()); }
  void OffsetRect(int32_t dx, int32_t dy) { Changed().OffsetRect(dx, dy); }
  void OffsetRect(const Point& p) { Changed().OffsetRect(p); }
  void InflateRect(int32_t dx, int32_t dy) { Changed().InflateRect(dx, dy); }
  void DeflateRect(int32_t dx, int32_t dy) { Changed().DeflateRect(dx, dy); }
  void NormalizeRect() { Changed().NormalizeRect(); }
  bool IntersectRect(const Rect& a, const Rect& b) { return Changed().IntersectRect(a, b); }
  bool UnionRect(const Rect& a, const Rect& b) { return Changed().UnionRect(a, b); }

  // The plain rectangle, for code that fills one through a reference (a
  // file read): the caller counts the change itself.
  Rect& Untracked() { return *this; }

 private:
  // An empty rectangle meets nothing: an object that never had one
  // cannot have been missed by an index built before.
  void Note() const noexcept {
    if (!IsRectEmpty()) NoteDrawnGeometryChanged();
  }
  TrackedRect& Assign(const Rect& rect) noexcept {
    // Drawing an object where it already is gives it the same rectangle
    // again: that changes nothing an index holds.
    if (static_cast<const Rect&>(*this) == rect) return *this;
    NoteDrawnGeometryChanged();
    Rect::operator=(rect);
    return *this;
  }
  Rect& Changed() {
    NoteDrawnGeometryChanged();
    return *this;
  }
};

}  // namespace vel
