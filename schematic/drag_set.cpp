/*
 * Caches which objects a drag moves. Of compares the stored selection epoch and object addresses
 * with the present ones and rebuilds on a difference; the reference it returns changes content
 * with the next rebuild or Forget.
 */
#include "schematic/drag_set.h"

#include "schematic/records/selection_flag.h"
#include "schematic/schematic_object.h"

namespace vel {

bool AnyPartSelected(const TCSchematicObject& object) {
  for (const TCGraphicBitMapVectorObject& label : object.labelObjects) {
    if (label.selected != 0) return true;
  }
  for (const TCSchematicPinObject& pin : object.pinObjects) {
    if (pin.selected != 0) return true;
    for (const TCGraphicBitMapVectorObject& part : pin.pinLabels) {
      if (part.selected != 0) return true;
    }
  }
  return false;
}

const std::vector<TCSchematicObject*>& DragSet::Of(const ObjectList& objects) {
  if (!Current(objects)) Build(objects);
  return dragged_;
}

void DragSet::Forget() {
  // Zero marks the list as not made, so the next Of rebuilds even when the epoch and the objects
  // are unchanged.
  epoch_ = 0;
  listed_.clear();
  dragged_.clear();
}

bool DragSet::Current(const ObjectList& objects) const {
  if (epoch_ == 0 || epoch_ != SelectionEpoch() || listed_.size() != objects.size()) return false;
  // The sizes matched above, so one index fits both lists; two objects that swapped places are
  // enough to force a rebuild.
  for (size_t i = 0; i < objects.size(); ++i) {
    if (listed_[i] != objects[i].get()) return false;
  }
  return true;
}

void DragSet::Build(const ObjectList& objects) {
  // Taken before the flags are read: a change while reading them leaves
  // the list out of date, not wrongly current.
  epoch_ = SelectionEpoch();
  ++builds_;
  listed_.resize(objects.size());
  dragged_.clear();
  for (size_t i = 0; i < objects.size(); ++i) {
    TCSchematicObject& object = *objects[i];
    listed_[i] = &object;
    if (object.selected != 0 || AnyPartSelected(object)) dragged_.push_back(&object);
  }
}

}  // namespace vel
