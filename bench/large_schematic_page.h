#pragma once
// One page of the large schematic that the save and open benchmark and the
// start-up benchmark's end both use: 400 objects, components (resistors and
// capacitors by turns, every fourth turned upright) and wires by turns, laid
// out in cells as the hit-test benchmark lays them out.

#include <cstdint>
#include <memory>

#include "bench/page_grid.h"
#include "platform/geometry.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/builtin_fixture.h"

namespace vel::bench {

constexpr int kLargeSchematicPages = 50;
constexpr int kLargeSchematicObjectsPerPage = 400;  // 20,000 in all
constexpr int32_t kLargeSchematicColumns = 20;

inline void FillLargeSchematicPage(TCSchematicManager& page) {
  const TCSchematicObjectData resistor = vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1");
  const TCSchematicObjectData capacitor = vel::testing::PlacedRecord(vel::testing::kCapacitorEntry, "C1");
  for (int i = 0; i < kLargeSchematicObjectsPerPage / 2; ++i) {
    const int32_t x = (i % kLargeSchematicColumns) * kCellWidth + 32;
    const int32_t y = (i / kLargeSchematicColumns) * kCellHeight + 32;
    auto part = std::make_unique<TCSchematicObject>();
    part->CreateFromRecord(nullptr, i % 2 == 0 ? resistor : capacitor, 1.0f);
    if (i % 4 == 3) part->Rotate();
    part->DrawWithParts(nullptr, x, y, false);
    page.AppendObject(std::move(part));
    auto wire = std::make_unique<TCSchematicObject>();
    wire->BeginWire(nullptr, vel::Point(x - 32, y + 32), 1.0f);
    wire->EndWire(nullptr, vel::Point(x, y + 32), false);
    wire->Deselect();
    page.AppendObject(std::move(wire));
  }
}

}  // namespace vel::bench
