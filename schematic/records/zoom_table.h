#pragma once
// The zoom steps a schematic view offers and the lookup of a zoom's step:
// the one table of the program, which the settings record answers from
// too (TCVelmoranthGlobalData::FindZoomIndex).
//
// Pages keep any zoom they are given: symbol-editor pages use zooms from
// 0.0625 to 4.0, outside this table, and keep them across a save and load.
// Only a zoom that would break the conversions between page units and
// screen pixels (IsUsableZoom false) is replaced, by kFallbackZoom.

#include <array>

inline constexpr std::array<float, 12> kSchematicZoomTable = {
    0.125f, 0.15625f, 0.1875f, 0.25f, 0.28125f, 0.375f, 0.5f, 0.625f, 0.75f, 1.0f, 1.5f, 2.0f};

// The index FindZoomIndex answers for a zoom above every step.
inline constexpr int kZoomIndexBeyondTable = 8;

// Index of the first step that is not below the zoom; kZoomIndexBeyondTable
// when every step is (and for a zoom that compares with nothing).
int FindZoomIndex(float zoom);

// A zoom outside these bounds makes page-unit and pixel conversions
// overflow or collapse to nothing; the smallest and largest zooms any page
// uses lie far inside them.
inline constexpr float kSmallestUsableZoom = 1.0f / 256.0f;
inline constexpr float kLargestUsableZoom = 256.0f;
inline constexpr float kFallbackZoom = 1.0f;

// Finite and within the usable bounds.
bool IsUsableZoom(float zoom);

// The largest zoom any view shows (the symbol editor's last step; schematic
// views stop at the table's end). An object's pictures are made at its own
// zoom, so a stored object zoom above this is held to it: nothing larger is
// ever seen, and each step up multiplies the pictures' memory.
inline constexpr float kLargestViewZoom = 4.0f;

// An object's zoom as read from a file: kFallbackZoom when unusable, at most
// kLargestViewZoom.
float StoredObjectZoom(float zoom);
