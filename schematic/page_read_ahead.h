#pragma once
// Reading ahead for a pass that walks the whole page object by object and
// reads or writes a few texts of each: the operating-point labels pass.
//
// Those texts sit three allocations deep: the object, its pin arrays (the
// drawn pins and the record's pins), and each pin's part array. On a page
// larger than the cache every level is a miss, and the loop cannot ask for
// the next level before the previous one has arrived, so it waits for
// them one after the other on every object. The read-ahead asks the
// memory for each level some objects before the loop gets there, one
// level per step: the object itself first, its pin arrays a step later
// (their addresses are in the object, by then cached), the pins' parts a
// step after that. Each stage reads only pointers an earlier stage has
// asked for, so the read-ahead seldom waits itself, and the loop finds
// what it needs already cached.
//
// Nothing is read that the pass would not read, and a hint changes no
// result: without it the pass only runs slower on large pages.

#include <cstddef>
#include <memory>
#include <vector>

class TCSchematicObject;

namespace vel {

class PageReadAhead {
 public:
  explicit PageReadAhead(const std::vector<std::unique_ptr<TCSchematicObject>>& objects)
      : objects_(objects) {}

  // To be called as the loop begins object `index`.
  void Before(size_t index) const;

 private:
  // Objects between the stages. Ample: an object's labels take far longer
  // than one memory round trip.
  static constexpr size_t kStep = 2;

  const std::vector<std::unique_ptr<TCSchematicObject>>& objects_;
};

}  // namespace vel
