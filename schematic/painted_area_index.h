#pragma once
// Where a page's objects paint: the area each object painted at the last
// full repaint, in page pixels (scroll position 0), filed by a grid. A
// repaint of a view then asks only the objects filed near it, instead of
// working out the area of every object on the page.
//
// The areas stay right while nothing they come from has changed. That is
// checked the way the hit index checks it: the same objects in the same
// order, and no drawn geometry changed anywhere since the areas were taken
// (vel::UnaccountedGeometryEpoch, which the objects move on for their
// rectangles, and for what else places or sizes what they paint: shown
// flags, label offsets, turns, zoom, vector points). Otherwise the next
// repaint asks every object again and files the areas anew.
//
// Skipping an object this way also skips the little bookkeeping working
// out its area does (vector points brought to its place, pin places). That
// bookkeeping was done when the area was taken and changes nothing while
// the object stays unchanged, so nothing is lost.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/geometry.h"
#include "schematic/edited_object_list.h"
#include "schematic/filed_rects.h"

class TCSchematicObject;

namespace vel {

class PaintedAreaIndex {
 public:
  using ObjectList = std::vector<std::unique_ptr<TCSchematicObject>>;

  // Whether the filed areas still hold for `objects`.
  bool Current(const ObjectList& objects) const;
  // Files anew: call Begin before working out any area, File for every
  // object in list order, then End.
  void Begin(const ObjectList& objects);
  void File(size_t index, const Rect& pageArea);
  // An object whose area cannot be filed exactly (held at the edge of the
  // coordinates): asked at every repaint.
  void FileAlwaysAsked(size_t index);
  void End();
  // Files the object at `index` again after its owner rebuilt it (inside
  // an AccountedGeometryChange), when the areas are current; the other
  // objects keep theirs.
  void Refile(const ObjectList& objects, size_t index, const Rect& pageArea, bool alwaysAsked);
  // Follows an edit the page accounted for (see edited_object_list.h):
  // `edited` (sorted) holds where every object it added or changed paints
  // now; the others keep their areas. When the areas were not current
  // before the edit, or the list changed otherwise, the next repaint files
  // them anew.
  void Follow(const ObjectList& objects, const std::vector<EditedObject>& edited);
  // Something painted changed while the areas were being used: the next
  // repaint files again.
  void Forget() {
    listed_.Forget();
    takingList_.Forget();
  }

  // The filed area of the object at `index` (empty when none).
  Rect AreaOf(size_t index) const { return areas_.RectOf(index); }
  // The indexes, ascending (list order), of the objects whose filed area
  // meets `pageArea`, with those always asked. Valid until the next call.
  const std::vector<int32_t>& Meeting(const Rect& pageArea);

  // How many times the areas were filed; a measure for tests and benchmarks.
  size_t BuildCount() const { return builds_; }

 private:
  ListedObjects listed_;  // not taken: nothing filed, or forgotten
  // Between Begin and End, the list with its change count as Begin found
  // them (filed only by End: a drawing that throws between them leaves
  // nothing that claims the emptied areas), and the areas and marks being
  // taken.
  ListedObjects takingList_;
  std::vector<Rect> taking_;
  std::vector<uint8_t> takingAlways_;
  FiledRects areas_;  // per object, the area filed; those always asked
  std::vector<int32_t> meeting_;  // kept: a repaint allocates nothing here
  size_t builds_ = 0;
};

}  // namespace vel
