#pragma once
// The grid the page benchmarks lay their parts on, one part to a cell. The
// built resistor and capacitor are 128 x 32 page units with their stubs;
// their left pin meets a wire `kPinDrop` below their position.

#include <cstdint>

namespace vel::bench {

constexpr int32_t kCellWidth = 192;
constexpr int32_t kCellHeight = 96;
constexpr int32_t kPinDrop = 32;
constexpr int32_t kLead = 32;
constexpr int32_t kColumns = 100;

}  // namespace vel::bench
