#pragma once
// A colour as the stored records keep it: one 32-bit value laid out as
// 0x00BBGGRR (red in the low byte). Records write `ref` as four bytes, so a
// colour survives a round trip bit for bit, including a non-zero top byte.

#include <cstdint>

namespace vel {

struct Color {
  uint32_t ref = 0;

  constexpr Color() = default;
  constexpr explicit Color(uint32_t colorRef) : ref(colorRef) {}

  static constexpr Color Rgb(uint8_t red, uint8_t green, uint8_t blue) {
    return Color(uint32_t(red) | (uint32_t(green) << 8) | (uint32_t(blue) << 16));
  }

  constexpr uint8_t Red() const { return uint8_t(ref & 0xFF); }
  constexpr uint8_t Green() const { return uint8_t((ref >> 8) & 0xFF); }
  constexpr uint8_t Blue() const { return uint8_t((ref >> 16) & 0xFF); }

  friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace vel
