#pragma once
// Whether a page's connection dots are known to match its wires and pins,
// and where the edits since then changed what the dots depend on.
//
// A wire end's dot depends only on the pins and wire ends and lines that
// meet the end's rectangle. After an edit the page accounted for itself (a
// wire segment begun, dragged or ended, with its join and split passes)
// only the wires with an end in the areas the edit touched (where the
// objects it added, changed or removed lie, before and after) can need
// other dots, and only they are asked again.
//
// The dots are known while nothing changed that the page did not account
// for, by the rule the hit index keeps: the same objects in the same order,
// and vel::UnaccountedGeometryEpoch unmoved. Anything else (a page loaded,
// objects deleted or brought back, moved, dropped, pasted or turned, a new
// zoom, dots hidden or changed by hand) leaves them unknown, and the next
// dot pass walks the whole page.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/geometry.h"
#include "schematic/edited_object_list.h"

class TCSchematicObject;

namespace vel {

class WireEndState {
 public:
  using ObjectList = std::vector<std::unique_ptr<TCSchematicObject>>;

  // Every wire of `objects` has just been given its dots. Inside an
  // accounted edit the count taken still holds the edit's changes: the
  // dots are known again only when this is called after it.
  void MarkedAll(const ObjectList& objects);
  // The wires with an end in Touched() have just been given their dots.
  void MarkedTouched() { touched_.clear(); }
  void Forget();
  bool Current(const ObjectList& objects) const;
  // Follows an accounted edit: `edited` (sorted by address, as the page's
  // indexes get it) names every object the edit added or changed with its
  // hit bounds now; `vacated` holds the hit bounds that the objects it
  // changed or removed had before (null: not known, so neither are the
  // dots).
  void Follow(const ObjectList& objects, const std::vector<EditedObject>& edited,
              const std::vector<Rect>* vacated);
  // Where the edits since the dots were last given changed something.
  const std::vector<Rect>& Touched() const { return touched_; }

 private:
  // A long drawing session touches one area per pointer move; past this
  // many the next pass may as well walk the page.
  static constexpr size_t kMostTouched = 512;

  void Touch(const Rect& area);

  uint64_t epoch_ = 0;  // 0: not known
  std::vector<const TCSchematicObject*> listed_;
  std::vector<Rect> touched_;
};

}  // namespace vel
