#pragma once
// The program's table of named colours (0x00BBGGRR): the rows of the colour
// list boxes, and the palette that new traces take their colours from.
// Entries 0 and 157 are the marker FB2F0B that frames the real choices.

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr size_t kNamedColourCount = 158;
inline constexpr uint32_t kNamedColourMarker = 0xFB2F0B;

const std::array<uint32_t, kNamedColourCount>& NamedColourTable();
