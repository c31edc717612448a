#include "builtin/symbols/builtin_drawings.h"

#include <array>

#include "builtin/symbols/drawing_build.h"
#include "builtin/symbols/drawing_steps.h"
#include "builtin/symbols/symbol_rows.h"
#include "libraries/builtin_drawing_link.h"
#include "libraries/velmoranth_data_base.h"

namespace vel::builtin {

namespace {

// Not an entry: the AC display-format names are filled at this point.
constexpr int kDisplayFormats = -1;

void FillDisplayFormats(DrawingBuild& build, int) { build.Library().SetACDisplayFormats(); }

struct Step {
  int entry;
  DrawStep draw;
};

// The builders in their fixed order. A copy comes after its source; every
// builder comes before the two passes, so each entry is scaled once and
// copies are taken in half units. Builders of further families go in at
// their own places.
// clang-format off
constexpr Step kSteps[] = {
  {3, DrawPinArrow}, {5, DrawPinArrow}, {4, DrawPinArrow}, {6, DrawPinArrow},
  {kDisplayFormats, FillDisplayFormats},
  {15, DrawTextLabel}, {1, DrawTabled}, {2, DrawGraphBox}, {14, DrawTabled},
  {43, DrawTabled}, {44, DrawTabled}, {51, DrawTabled}, {52, DrawTabled},
  {35, DrawTabled}, {81, DrawTabled}, {36, DrawTabled}, {37, DrawTabled}, {38, DrawTabled},
  {39, DrawTabled}, {47, DrawTabled}, {48, DrawTabled}, {40, DrawTabled}, {68, DrawTabled},
  {23, DrawTabled}, {24, DrawTabled}, {25, DrawTabled}, {26, DrawTabled}, {27, DrawTabled},
  {28, DrawTabled}, {29, DrawTabled}, {30, DrawTabled}, {31, DrawTabled}, {32, DrawTabled},
  {33, DrawTabled}, {34, DrawTabled},
  {41, DrawTabled}, {16, DrawTabled},
  {59, DrawTabled}, {61, DrawTabled}, {60, DrawTabled}, {62, DrawTabled}, {95, DrawTabled},
  {22, DrawTabled}, {18, DrawTabled}, {19, DrawTabled},
  {20, DrawTabled}, {21, DrawTabled}, {42, DrawTabled}, {89, DrawTabled}, {96, DrawTabled},
  {64, DrawTabled}, {97, DrawTabled}, {65, DrawTabled}, {66, DrawTabled}, {90, DrawTabled},
  {91, DrawTabled}, {93, DrawTabled}, {94, DrawTabled}, {87, DrawTabled}, {72, DrawTabled},
  {92, DrawTabled}, {45, DrawTabled}, {46, DrawTabled}, {49, DrawTabled}, {50, DrawTabled},
  {53, DrawTabled}, {54, DrawTabled}, {55, DrawTabled}, {56, DrawTabled}, {57, DrawTabled},
  {58, DrawTabled}, {86, DrawTabled}, {88, DrawTabled}, {85, DrawTabled},
  {119, DrawPinBlock}, {120, DrawPinBlock}, {121, DrawPinBlock}, {122, DrawPinBlock}, {123, DrawPinBlock},
  {124, DrawPinBlock}, {125, DrawPinBlock}, {126, DrawPinBlock}, {127, DrawPinBlock}, {128, DrawPinBlock},
  {129, DrawPinBlock}, {130, DrawPinBlock}, {131, DrawPinBlock}, {132, DrawPinBlock}, {133, DrawPinBlock},
  {10, DrawTabled}, {11, DrawTabled}, {8, DrawTabled}, {9, DrawTabled}, {12, DrawTabled},
  {138, DrawTabled},
  {153, DrawTabled}, {152, DrawTabled}, {151, DrawTabled}, {116, DrawTabled}, {155, DrawTabled},
  {165, DrawMotor}, {166, DrawMotorWithTacho}, {167, DrawLamp}, {168, DrawTabled},
};
// clang-format on

constexpr size_t CountEntries() {
  size_t count = 0;
  for (const Step& step : kSteps) count += step.entry >= 0 ? 1 : 0;
  return count;
}

constexpr std::array<int, CountEntries()> kBuiltEntries = [] {
  std::array<int, CountEntries()> entries{};
  size_t at = 0;
  for (const Step& step : kSteps) {
    if (step.entry >= 0) entries[at++] = step.entry;
  }
  return entries;
}();

// Entries that never get a drawing builder; they keep the object kind the
// definitions or the saved table gave them. The Laplace block has a
// builder that leaves its kind alone.
constexpr int kWithoutBuilder[] = {0,   7,   13,  17,  69,  70,  71,  80,  84,  112,
                                   113, 114, 115, 117, 134, 135, 136, 137, 154, 182};

template <size_t N>
constexpr bool Holds(const int (&list)[N], int entry) {
  for (int held : list) {
    if (held == entry) return true;
  }
  return false;
}

constexpr bool IsBuilt(int entry) {
  for (int built : kBuiltEntries) {
    if (built == entry) return true;
  }
  return false;
}

// The families whose builders are still to come draw with what they were
// defined or loaded with, but their object kind must name the entry
// whatever a saved table stored, or placing one would make a part of
// another kind.
void GiveUnbuiltEntriesTheirKind(DrawingBuild& build) {
  for (int index = 0; index < TCVelmoranthDataBase::kBuiltinEntryCount; ++index) {
    if (!IsBuilt(index) && !Holds(kWithoutBuilder, index)) build.BeginEntry(index);
  }
}

}  // namespace

void DrawTabled(DrawingBuild& build, int entry) { DrawSymbolRow(build, *FindSymbolRow(entry)); }

void RegisterBuiltinDrawingBuild() { RegisterBuiltinDrawingBuild(&BuildDrawings); }

void BuildDrawings(TCVelmoranthDataBase& library) {
  DrawingBuild build(library);
  for (const Step& step : kSteps) step.draw(build, step.entry);
  GiveUnbuiltEntriesTheirKind(build);
  build.ResetPinProbeLabelOffsets();
  build.ScaleBuiltinEntries(library.drawingScale);
}

std::span<const int> BuiltDrawingEntries() { return kBuiltEntries; }

}  // namespace vel::builtin
