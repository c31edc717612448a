#pragma once
// Reading ahead for the netlister's walks over its parts. A schematic of
// many parts is far larger than the cache, and each part's fields sit
// some allocations deep (the part, its pin and label arrays, each pin's
// texts): a walk that reads them waits on every level of every part in
// turn. Asked for a few parts ahead, one level a step (a level's address
// is read only once the step before has asked for it), they are cached
// when the walk gets there. A hint changes no result.

#include <cstddef>
#include <span>

class TCSchematicObject;

namespace vel {

class PartReadAhead {
 public:
  // What the walk reads of each part beside its own record.
  enum class Reads {
    kMark,        // the record's own fields alone
    kRecord,      // the record's fields and every label's texts
    kPinPlaces,   // each pin's place on the page
    kLine,        // every label's texts, and each pin's node and voltage
                  // texts in every copy
  };

  PartReadAhead(std::span<TCSchematicObject* const> parts, Reads reads)
      : parts_(parts), reads_(reads) {}

  // To be called as the walk begins part `index`.
  void Before(size_t index) const;

 private:
  // Parts between the stages: a part's work takes longer than one memory
  // round trip.
  static constexpr size_t kStep = 4;

  std::span<TCSchematicObject* const> parts_;
  Reads reads_;
};

}  // namespace vel
