// The page's indexes following an edit of a few objects (a wire end, the
// start of a wire, its end dragged): the objects named changed are filed
// anew and the rest keep what was filed for them.

#include <algorithm>
#include <vector>

#include "schematic/edited_object_list.h"
#include "schematic/object_bounds_index.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"

TCSchematicManager::FollowedEdit::FollowedEdit(TCSchematicManager& page)
    : page_(page), outer_(page.liveEdit_) {
  // Asked before anything changes: the passes inside a wire end look
  // wires up in the index only when it held the page at the start.
  if (page.collectingRepaint_) {
    indexKnownAtStart_ = page.hitIndex_.Current(page.settings_.objects);
    collectionAtStart_ = page.repaintCollections_;
  }
  accounting_.emplace();
  page_.liveEdit_ = this;
}

TCSchematicManager::FollowedEdit::~FollowedEdit() {
  page_.liveEdit_ = outer_;
  if (!accounting_) return;
  // What changed is not known: nothing filed may be trusted.
  accounting_.reset();
  page_.hitIndex_.Forget();
  page_.paintedAreas_.Forget();
  page_.wireEnds_.Forget();
}

void TCSchematicManager::FollowedEdit::Finish(std::span<TCSchematicObject* const> changed) {
  if (!accounting_) return;
  std::vector<TCSchematicObject*> objects(changed.begin(), changed.end());
  objects.insert(objects.end(), added_.begin(), added_.end());
  added_.clear();
  std::sort(objects.begin(), objects.end());
  objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
  std::erase(objects, nullptr);
  // Worked out while the accounting lasts: working out where an object
  // paints brings its parts to their places, a change of its own.
  std::vector<vel::EditedObject> bounds, painted;
  bounds.reserve(objects.size());
  painted.reserve(objects.size());
  for (TCSchematicObject* object : objects) {
    bool alwaysAsked = false;
    const vel::Rect area = page_.PaintedPageAreaOf(*object, alwaysAsked);
    painted.push_back({object, area, alwaysAsked});
    bounds.push_back({object, vel::ObjectHitBounds(*object), false});
  }
  accounting_.reset();
  // Where the changed and removed objects were is what the hit index had
  // filed for them; the dots follow only when it knew.
  std::vector<vel::Rect> vacated;
  const bool followed = page_.hitIndex_.Follow(page_.settings_.objects, bounds, &vacated);
  page_.paintedAreas_.Follow(page_.settings_.objects, painted);
  page_.wireEnds_.Follow(page_.settings_.objects, bounds, followed ? &vacated : nullptr);
}
