#pragma once
// The objects a drag moves: every object that is selected or has a label,
// pin or pin label selected, in list order. A move of a drag asks this
// list instead of every object of the page, which on a large page with a
// few selected objects is most of a move's work.
//
// The list is made again, when next asked, once the page's list holds
// other objects or in another order, or once any object's selection has
// changed (vel::SelectionEpoch): then nothing can have joined or left it.
// An object that lost its selection some other way only stays listed,
// and a drag asks each listed object whether it moves, so answers are
// those of asking every object.

#include <cstdint>
#include <memory>
#include <vector>

class TCSchematicObject;

namespace vel {

// True when a label, pin or pin label of `object` is selected (the object
// itself not counted).
bool AnyPartSelected(const TCSchematicObject& object);

class DragSet {
 public:
  using ObjectList = std::vector<std::unique_ptr<TCSchematicObject>>;

  // The objects of `objects` that are selected or have a selected part,
  // in list order.
  const std::vector<TCSchematicObject*>& Of(const ObjectList& objects);
  // Drops the list (its objects may be about to go).
  void Forget();
  // How many times the list was made; a measure for tests and benchmarks.
  size_t BuildCount() const { return builds_; }

 private:
  bool Current(const ObjectList& objects) const;
  void Build(const ObjectList& objects);

  uint64_t epoch_ = 0;  // 0: not made
  std::vector<const TCSchematicObject*> listed_;
  std::vector<TCSchematicObject*> dragged_;
  size_t builds_ = 0;
};

}  // namespace vel
