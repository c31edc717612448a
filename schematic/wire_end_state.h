#pragma once
// Whether a page's connection dots are known to match its wires and pins,
// and where the edits since then changed what the dots depend on.
//
// A wire end's dot depends only on the pins and wire ends and lines that
// meet the end's rectangle. After a change the page accounted for itself
// only the wires with an end in the areas the change touched (where the
// objects it added, changed or removed lie, before and after) can need
// other dots, and only they are asked again.
//
// Every change the page accounts for itself (vel::AccountedGeometryChange)
// tells this state where it happened:
// - an edit the page follows (a wire segment begun, dragged or ended, with
//   its join and split passes): FollowedEdit::Finish gives the new hit
//   bounds of what it added or changed and those the hit index had filed
//   for what it changed or removed;
// - an object rebuilt in place (RefreshObjectAt, after a part's or pin's
//   properties changed, which may move, add or take away pins): its hit
//   bounds before and after;
// - the dots a pass near the touched areas changes: no dot depends on
//   another, so they touch nothing.
//
// The dots are known while nothing else changed, by the rule the hit index
// keeps: the same objects in the same order, and
// vel::UnaccountedGeometryEpoch unmoved. Anything else (a page loaded,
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
  bool Current(const ObjectList& objects) const { return listed_.Current(objects); }
  // Follows an accounted edit: `edited` (sorted by address, as the page's
  // indexes get it) names every object the edit added or changed with its
  // hit bounds now; `vacated` holds the hit bounds that the objects it
  // changed or removed had before (null: not known, so neither are the
  // dots).
  void Follow(const ObjectList& objects, const std::vector<EditedObject>& edited,
              const std::vector<Rect>* vacated);
  // An accounted change outside a followed edit (the list unchanged)
  // changed what meets `area`.
  void Touch(const Rect& area);
  // Where the changes since the dots were last given happened.
  const std::vector<Rect>& Touched() const { return touched_; }

 private:
  // A long drawing session touches one area per pointer move; past this
  // many the next pass may as well walk the page.
  static constexpr size_t kMostTouched = 512;

  void Add(const Rect& area);

  ListedObjects listed_;  // not taken: the dots are not known
  std::vector<Rect> touched_;
};

}  // namespace vel
