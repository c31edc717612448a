#pragma once
// The drawable parts of a component record: one TCGraphicObjectData for the
// symbol and for each label and pin, with the anchor points of a label per
// placement (TCLableLocations), and the drawn parts of a pin
// (TCGraphicPinObjectData).
//
// The files count label-location lists and their points in one byte, so
// neither list ever holds more than 255 elements: adding a 256th is refused
// instead of letting the stored count wrap and the file lose its tail.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/geometry.h"

// The anchor points of one label.
class TCLableLocations : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCLableLocations)
 public:
  // The most points a one-byte count can describe.
  static constexpr size_t kMaxPoints = 255;

  void Serialize(vel::Archive& ar) override;
  void Copy(const TCLableLocations& other) { *this = other; }
  // The points alone: what a shorter list left in place does not count.
  friend bool operator==(const TCLableLocations& a, const TCLableLocations& b);

  std::span<const vel::Point> Points() const { return {Data(), size_}; }
  size_t GetSize() const { return size_; }
  // std::invalid_argument for an index outside the list.
  vel::Point& At(size_t index);
  const vel::Point& At(size_t index) const;
  // False (and nothing added) when the list is full.
  bool Add(const vel::Point& point);
  // New points are (0, 0). False (and nothing changed) beyond kMaxPoints.
  bool SetSize(size_t count);
  void RemoveAll() { SetSize(0); }

 private:
  // A label holds one anchor per rotation step, and a page holds several
  // such lists for every object: four points are kept in place rather
  // than in an allocation of their own; a longer list lives on the heap.
  static constexpr size_t kInlinePoints = 4;
  bool Spilled() const { return size_ > kInlinePoints; }
  vel::Point* Data() { return Spilled() ? spilled_.data() : inline_.data(); }
  const vel::Point* Data() const { return Spilled() ? spilled_.data() : inline_.data(); }

  std::array<vel::Point, kInlinePoints> inline_{};
  std::vector<vel::Point> spilled_;  // every point, while there are more than kInlinePoints
  uint8_t size_ = 0;
};

class TCGraphicObjectData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCGraphicObjectData)
 public:
  // The most label-location lists a one-byte count can describe.
  static constexpr size_t kMaxLocationLists = 255;

  void Serialize(vel::Archive& ar) override;
  void Copy(const TCGraphicObjectData& other) { *this = other; }
  friend bool operator==(const TCGraphicObjectData&, const TCGraphicObjectData&) = default;

  const std::vector<TCLableLocations>& LabelLocations() const { return labelLocations_; }
  size_t LabelLocationCount() const { return labelLocations_.size(); }
  // std::invalid_argument for an index outside the lists.
  TCLableLocations& LabelLocationsAt(size_t index);
  const TCLableLocations& LabelLocationsAt(size_t index) const;
  // False (and nothing added) when 255 lists are held.
  bool AddLabelLocations(const TCLableLocations& locations);
  // New lists are empty. False (and nothing changed) beyond 255.
  bool SetLabelLocationCount(size_t count);
  void RemoveAllLabelLocations() { labelLocations_.clear(); }

  uint8_t visible = 0;       // the label or pin is shown on the page
  uint8_t flagA = 0;         // meaning given by the component record's users
  uint8_t namedWire = 0;     // becomes the object's named-wire flag
  uint8_t vectorSymbol = 0;  // the symbol is drawn from vector lines
  uint8_t mirrored = 0;
  uint8_t rotation = 1;      // quarter turns, 1 upright
  int16_t width = 0;         // symbol size in page units
  int16_t height = 0;
  int16_t objectKind = 0;    // built-in table index
  // The subtype of a component record: a page object's sub-kind (a title
  // block's: unlocked from its corner); labels and pins leave it 0.
  int16_t valueC = 0;
  vel::Point firstPoint;     // for pins the offset from the object's origin
  vel::Point secondPoint;    // the record's position on its page
  std::string text;
  std::string name;
  std::string value;

 private:
  std::vector<TCLableLocations> labelLocations_;
};

// One drawn part of a pin.
class TCGraphicPinObjectData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCGraphicPinObjectData)
 public:
  void Serialize(vel::Archive& ar) override;
  friend bool operator==(const TCGraphicPinObjectData&, const TCGraphicPinObjectData&) = default;

  uint8_t visible = 0;
  uint8_t flagB = 0;  // B, C and the values A, B: meaning given by the pin's users
  uint8_t flagC = 0;
  int16_t valueA = 0;
  int16_t valueB = 0;
  int16_t kind = 0;
  vel::Point firstPoint;
  vel::Point secondPoint;
  std::string text;
};
