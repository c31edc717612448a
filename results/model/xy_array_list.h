#pragma once
// One x,y pair of doubles and an ordered list of them: the corner points
// of a piecewise-linear source (time, value) in the order they were
// entered. Nothing sorts them.

#include <cstddef>
#include <vector>

#include "platform/archive.h"

class TCXYArray : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCXYArray)
 public:
  TCXYArray() = default;
  TCXYArray(double xValue, double yValue) : x(xValue), y(yValue) {}

  // x, then y: 16 bytes.
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCXYArray& other) { *this = other; }
  friend bool operator==(const TCXYArray&, const TCXYArray&) = default;

  double x = 0.0;
  double y = 0.0;
};

class TCXYArrayList : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCXYArrayList)
 public:
  static constexpr size_t kStoredPairSize = 16;

  // int32 count, then each pair.
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCXYArrayList& other) { pairs = other.pairs; }
  friend bool operator==(const TCXYArrayList&, const TCXYArrayList&) = default;

  size_t Size() const { return pairs.size(); }
  // std::invalid_argument for an index outside the list.
  TCXYArray& At(size_t index);
  const TCXYArray& At(size_t index) const;

  std::vector<TCXYArray> pairs;
};
