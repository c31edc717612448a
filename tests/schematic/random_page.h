#pragma once
// Random pages for the tests that hold an index against a plain scan:
// resistors and capacitors (some turned, some with a label far from the
// part, so the part can be out of view while its label is in) and
// straight and slanted wires, at places from -100 to `span`.

#include <gtest/gtest.h>

#include <random>

#include "platform/geometry.h"
#include "schematic/schematic_manager.h"
#include "tests/schematic/builtin_fixture.h"

namespace vel::testing {

class RandomPage {
 public:
  RandomPage(TCSchematicManager& page, std::mt19937& random, int32_t span)
      : page_(page), random_(random), span_(span) {}

  Point RandomPoint() {
    std::uniform_int_distribution<int32_t> place(-100, span_);
    return Point(place(random_), place(random_));
  }
  void AddPart(Point at) {
    std::uniform_int_distribution<int> pick(0, 3);
    const int kind = pick(random_);
    TCSchematicObjectData record =
        PlacedRecord(kind % 2 == 0 ? kResistorEntry : kCapacitorEntry, "R1");
    if (kind == 3 && record.LabelCount() > 3) record.LabelAt(3).firstPoint = Point(-250, 140);
    const int32_t index = page_.AddObjectCopy(record);
    ASSERT_GE(index, 0);
    if (kind == 1) page_.GetObjectAt(size_t(index)).Rotate();
    page_.GetObjectAt(size_t(index)).DrawWithParts(nullptr, at.x, at.y, false);
  }
  void AddWire(Point at) {
    std::uniform_int_distribution<int> pick(0, 2);
    const int kind = pick(random_);
    const Point to = kind == 0   ? Point(at.x + 96, at.y)
                     : kind == 1 ? Point(at.x, at.y + 80)
                                 : Point(at.x + 40, at.y + 70);  // slanted
    page_.AddWire(nullptr, at.x, at.y, to.x, to.y);
  }
  // Edits 0 to 4, as the editor makes them: `object` moved, turned or
  // deleted, or a part or a wire added at `at`. False for any other kind.
  bool CommonEdit(int kind, TCSchematicObject& object, Point at) {
    switch (kind) {
      case 0:
        object.DrawWithParts(nullptr, at.x, at.y, false);
        return true;
      case 1:
        page_.DeselectAll(false);
        object.Select();
        page_.RotateSelection();
        page_.DeselectAll(false);
        return true;
      case 2:
        page_.DeselectAll(false);
        object.Select();
        page_.DeleteSelection(false);
        return true;
      case 3:
        AddPart(at);
        return true;
      case 4:
        AddWire(at);
        return true;
      default:
        return false;
    }
  }
  // `count` objects, every third a wire.
  void Build(unsigned seed, int count) {
    random_.seed(seed);
    for (int i = 0; i < count; ++i) {
      if (i % 3 == 0) {
        AddWire(RandomPoint());
      } else {
        AddPart(RandomPoint());
      }
    }
  }

 private:
  TCSchematicManager& page_;
  std::mt19937& random_;
  int32_t span_;
};

}  // namespace vel::testing
