#pragma once
// The selected flag of a drawn object, which counts its own changes.
// A drag keeps the list of the objects it moves; the list stays valid
// while no object (or label, pin or pin label) has been selected or
// deselected, and this count is how the page knows without asking every
// object. Every way the flag can become something else (assignment, a
// copy of a selected object coming into being) moves the count on; a
// read or setting the value it already has moves nothing.
//
// One count shared by every drawn object, as for the rectangles: another
// page's selection only makes the list be worked out once more.

#include <cstdint>

namespace vel {

// How many times any drawn object's selected flag has changed so far.
uint64_t SelectionEpoch() noexcept;
void NoteSelectionChanged() noexcept;

class SelectionFlag {
 public:
  constexpr SelectionFlag() = default;
  explicit SelectionFlag(uint8_t value) noexcept : value_(value) { Note(); }
  // All noexcept: objects holding one stay moved, not copied, when a
  // vector of them grows.
  SelectionFlag(const SelectionFlag& other) noexcept : value_(other.value_) { Note(); }
  SelectionFlag& operator=(const SelectionFlag& other) noexcept { return Assign(other.value_); }
  SelectionFlag& operator=(uint8_t value) noexcept { return Assign(value); }

  operator uint8_t() const noexcept { return value_; }  // NOLINT: read as the byte it is
  friend bool operator==(const SelectionFlag&, const SelectionFlag&) = default;

  // The plain byte, for code that fills it through a reference (a file
  // read): the caller counts the change itself.
  uint8_t& Untracked() noexcept { return value_; }

 private:
  // A clear flag selects nothing: an object coming into being unselected
  // cannot have been missed by a list made before.
  void Note() const noexcept {
    if (value_ != 0) NoteSelectionChanged();
  }
  SelectionFlag& Assign(uint8_t value) noexcept {
    if (value_ == value) return *this;
    NoteSelectionChanged();
    value_ = value;
    return *this;
  }

  uint8_t value_ = 0;
};

}  // namespace vel
