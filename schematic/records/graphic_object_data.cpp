/*
 * Stores the records that describe drawn objects and pins, together with the label positions an
 * object carries. An object record owns a list of location lists, and each of those holds its
 * points inline while they are few and wholly in a vector once they are more. Every count is
 * written as one byte ahead of its elements, so loading sizes a list first and then fills it.
 * Adding and resizing refuse to pass the limits by returning false, while indexed access outside a
 * list throws.
 */
#include "schematic/records/graphic_object_data.h"

#include <algorithm>
#include <stdexcept>

VEL_IMPLEMENT_SERIAL(TCLableLocations, 100)
VEL_IMPLEMENT_SERIAL(TCGraphicObjectData, 100)
VEL_IMPLEMENT_SERIAL(TCGraphicPinObjectData, 100)

namespace {

// Index 7 outside a point list gives "no label location at index 7".
[[noreturn]] void ThrowOutside(const char* what, size_t index) {
  throw std::invalid_argument(std::string("no ") + what + " at index " + std::to_string(index));
}

// The deduced reference is const for a const vector, so one body serves both overloads of
// LabelLocationsAt.
template <class Vector>
auto& CheckedAt(Vector& items, size_t index, const char* what) {
  if (index >= items.size()) ThrowOutside(what, index);
  return items[index];
}

// A one-byte count: the lists are kept at 255 elements or fewer, and if one
// got longer anyway only as many elements are written as the byte says.
uint8_t StoredByteCount(size_t count) { return uint8_t(count > 255 ? 255 : count); }

}  // namespace

// ---- TCLableLocations ----------------------------------------------------

void TCLableLocations::Serialize(vel::Archive& ar) {
  if (ar.IsStoring()) {
    // The loop must run to this clamped count, not to size_, or the reader would take surplus
    // points for the next field.
    const uint8_t count = StoredByteCount(size_);
    ar << count;
    const vel::Point* points = Data();
    for (size_t i = 0; i < count; ++i) ar << points[i];
    return;
  }
  uint8_t count = 0;
  ar >> count;
  // Emptying first makes the second call produce blank points instead of keeping old ones.
  SetSize(0);
  SetSize(count);
  vel::Point* points = Data();
  for (size_t i = 0; i < count; ++i) ar >> points[i];
}

bool operator==(const TCLableLocations& a, const TCLableLocations& b) {
  const std::span<const vel::Point> left = a.Points();
  const std::span<const vel::Point> right = b.Points();
  // The form with both end iterators also makes lists of different lengths unequal.
  return std::equal(left.begin(), left.end(), right.begin(), right.end());
}

// Use the reference before the next Add or SetSize, since either may move the points to other
// storage.
vel::Point& TCLableLocations::At(size_t index) {
  if (index >= size_) ThrowOutside("label location", index);
  return Data()[index];
}

const vel::Point& TCLableLocations::At(size_t index) const {
  if (index >= size_) ThrowOutside("label location", index);
  return Data()[index];
}

bool TCLableLocations::Add(const vel::Point& point) {
  if (size_ >= kMaxPoints) return false;
  if (size_ < kInlinePoints) {
    inline_[size_] = point;
  } else {
    // The point that no longer fits inline takes all earlier ones with it, because the vector must
    // hold the whole list, not just the overflow.
    if (size_ == kInlinePoints) spilled_.assign(inline_.begin(), inline_.end());
    spilled_.push_back(point);
  }
  ++size_;
  return true;
}

// A refused count leaves the list untouched. Otherwise the points that fit are kept and new ones
// are blank.
bool TCLableLocations::SetSize(size_t count) {
  if (count > kMaxPoints) return false;
  const size_t old = size_;
  if (count <= kInlinePoints) {
    if (old > kInlinePoints) std::copy_n(spilled_.begin(), count, inline_.begin());
    // Inline slots past the end may hold points from before a shrink, so growth blanks them: going
    // from 1 to 2 clears slot 1. When shrinking, the loop starts at count and does nothing.
    for (size_t i = std::min(old, count); i < count; ++i) inline_[i] = vel::Point();
    spilled_.clear();
  } else {
    if (old <= kInlinePoints) spilled_.assign(inline_.begin(), inline_.begin() + std::ptrdiff_t(old));
    spilled_.resize(count);
  }
  size_ = uint8_t(count);
  return true;
}

// ---- TCGraphicObjectData -------------------------------------------------

void TCGraphicObjectData::Serialize(vel::Archive& ar) {
  ar.Transfer(valueC);
  ar.Transfer(objectKind);
  ar.Transfer(text);
  ar.Transfer(name);
  ar.Transfer(value);
  ar.Transfer(firstPoint);
  ar.Transfer(secondPoint);
  ar.Transfer(visible);
  ar.Transfer(vectorSymbol);
  ar.Transfer(width);
  ar.Transfer(height);
  ar.Transfer(mirrored);
  ar.Transfer(rotation);
  ar.Transfer(namedWire);
  ar.Transfer(flagA);
  if (ar.IsStoring()) {
    const uint8_t count = StoredByteCount(labelLocations_.size());
    ar << count;
    for (size_t i = 0; i < count; ++i) labelLocations_[i].Serialize(ar);
    return;
  }
  uint8_t count = 0;
  ar >> count;
  // Replaces all former lists with empty ones, each of which then reads its own count and points.
  labelLocations_.assign(count, TCLableLocations());
  for (TCLableLocations& locations : labelLocations_) locations.Serialize(ar);
}

TCLableLocations& TCGraphicObjectData::LabelLocationsAt(size_t index) {
  return CheckedAt(labelLocations_, index, "label location list");
}

const TCLableLocations& TCGraphicObjectData::LabelLocationsAt(size_t index) const {
  return CheckedAt(labelLocations_, index, "label location list");
}

// Appending may reallocate the vector, which ends references obtained from LabelLocationsAt.
bool TCGraphicObjectData::AddLabelLocations(const TCLableLocations& locations) {
  if (labelLocations_.size() >= kMaxLocationLists) return false;
  labelLocations_.push_back(locations);
  return true;
}

bool TCGraphicObjectData::SetLabelLocationCount(size_t count) {
  if (count > kMaxLocationLists) return false;
  // Shrinking drops lists from the end; growing appends empty ones.
  labelLocations_.resize(count);
  return true;
}

// ---- TCGraphicPinObjectData ----------------------------------------------

void TCGraphicPinObjectData::Serialize(vel::Archive& ar) {
  // Both directions share this order, which differs from the object record's, so the two layouts
  // are not interchangeable.
  ar.Transfer(kind);
  ar.Transfer(text);
  ar.Transfer(firstPoint);
  ar.Transfer(secondPoint);
  ar.Transfer(visible);
  ar.Transfer(valueA);
  ar.Transfer(valueB);
  ar.Transfer(flagB);
  ar.Transfer(flagC);
}
