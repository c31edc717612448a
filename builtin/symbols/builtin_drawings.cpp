/*
 * Builds the symbols by walking one constexpr table of steps, each pairing an entry number with
 * the function that draws it. Every step works on the same DrawingBuild, which writes into the
 * library's table and remembers which parts are still in half units. Once the table is done, the
 * probe label offsets are cleared and the remembered parts are scaled by the library's drawing
 * scale. The list of drawn entries is derived from the same table at compile time, so the two
 * cannot drift apart.
 */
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

// The unused int gives this the signature of a drawing step, so the fill can hold a fixed place in
// the table between the builders.
void FillDisplayFormats(DrawingBuild& build, int) { build.Library().SetACDisplayFormats(); }

struct Step {
  // Handed to draw as its second argument, which lets one function serve many entries. A negative
  // value marks a step that draws no entry.
  int entry;
  DrawStep draw;
};

// The builders in their fixed order. A copy comes after its source; every
// builder comes before the two passes, so each entry is scaled once and
// copies are taken in half units.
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
  {67, DrawTabled}, {139, AppendTransformer}, {140, AppendTransformer}, {141, AppendTransformer},
  {142, DrawCenterTapedTransformer}, {172, DrawOneCenterTapedTransformer}, {143, AppendTransformer},
  {173, DrawDualOneCenterTapedTransformer}, {144, AppendTransformer}, {145, AppendTransformer},
  {147, DrawFlybackTransformer}, {146, DrawTubeOutputTransformer},
  {64, DrawTabled}, {97, DrawTabled}, {65, DrawTabled}, {66, DrawTabled}, {90, DrawTabled},
  {91, DrawTabled}, {93, DrawTabled}, {94, DrawTabled}, {87, DrawTabled}, {72, DrawTabled},
  {63, DrawTabled},
  {92, DrawTabled}, {45, DrawTabled}, {46, DrawTabled}, {49, DrawTabled}, {50, DrawTabled},
  {53, DrawTabled}, {54, DrawTabled}, {55, DrawTabled}, {56, DrawTabled}, {57, DrawTabled},
  {58, DrawTabled}, {86, DrawTabled}, {88, DrawTabled}, {85, DrawTabled},
  {119, DrawPinBlock}, {120, DrawPinBlock}, {121, DrawPinBlock}, {122, DrawPinBlock}, {123, DrawPinBlock},
  {124, DrawPinBlock}, {125, DrawPinBlock}, {126, DrawPinBlock}, {127, DrawPinBlock}, {128, DrawPinBlock},
  {129, DrawPinBlock}, {130, DrawPinBlock}, {131, DrawPinBlock}, {132, DrawPinBlock}, {133, DrawPinBlock},
  {109, DrawTabled}, {111, DrawTabled}, {110, DrawTabled},
  {100, DrawTabled}, {98, DrawTabled}, {101, DrawTabled}, {99, DrawTabled}, {102, DrawTabled},
  {103, DrawTabled}, {106, DrawUnplacedBlock}, {107, DrawUnplacedBlock}, {105, DrawTabled},
  {104, DrawTabled}, {108, DrawUnplacedBlock}, {118, DrawTabled},
  {10, DrawTabled}, {11, DrawTabled}, {8, DrawTabled}, {9, DrawTabled}, {12, DrawTabled},
  {138, DrawTabled},
  {73, DrawTabled}, {74, DrawTabled}, {75, DrawTabled}, {76, DrawTabled}, {77, DrawTabled},
  {78, DrawTabled}, {79, DrawTabled}, {82, DrawTabled}, {83, DrawTabled}, {84, DrawLaplace},
  {153, DrawTabled}, {152, DrawTabled}, {151, DrawTabled}, {116, DrawTabled},
  {148, DrawTabled}, {149, DrawTabled}, {150, DrawTabled}, {155, DrawTabled},
  {159, DrawTubeVariant}, {161, DrawTubeVariant}, {160, DrawTubeVariant}, {162, DrawTubeVariant},
  {163, DrawTubeVariant}, {164, DrawTubeVariant}, {157, DrawDualTriode}, {158, DrawTubeVariant},
  {156, DrawTubeVariant}, {169, DrawTubeVariant}, {170, DrawTubeVariant}, {171, DrawTubeVariant},
  {165, DrawMotor}, {166, DrawMotorWithTacho}, {167, DrawLamp}, {168, DrawTabled},
  {174, BuildFourInputGateSymbols}, {175, BuildFourInputGateSymbols}, {176, BuildFourInputGateSymbols},
  {177, BuildFourInputGateSymbols}, {178, BuildFourInputGateSymbols}, {179, BuildFourInputGateSymbols},
  {180, BuildFourInputGateSymbols}, {181, BuildFourInputGateSymbols},
};
// clang-format on

constexpr size_t CountEntries() {
  size_t count = 0;
  // The display-format step has entry -1 and adds nothing, so 165 steps count as 164 entries.
  // Adding or removing a drawn entry means changing the number in the assertion below.
  for (const Step& step : kSteps) count += step.entry >= 0 ? 1 : 0;
  return count;
}

// Every drawn entry has its one builder; the graph box's builder halves it
// and must not run twice.
static_assert(CountEntries() == 164);

// Evaluated at compile time, keeping the order of the steps. The array is sized by the same test
// on step.entry that guards each store, so the index ends exactly at the array's size.
constexpr std::array<int, CountEntries()> kBuiltEntries = [] {
  std::array<int, CountEntries()> entries{};
  size_t at = 0;
  for (const Step& step : kSteps) {
    if (step.entry >= 0) entries[at++] = step.entry;
  }
  return entries;
}();

}  // namespace

// Requires a symbol row for the entry, because the result of the lookup is dereferenced directly.
// Entry 68, for example, takes the op-amp row with its 128 by 96 frame.
void DrawTabled(DrawingBuild& build, int entry) { DrawSymbolRow(build, *FindSymbolRow(entry)); }

// The inner call passes an argument and so picks another overload; it does not recurse.
void RegisterBuiltinDrawingBuild() { RegisterBuiltinDrawingBuild(&BuildDrawings); }

// The DrawingBuild must exist before the first step, since its constructor records which entries
// came from the saved table. Scaling comes last because the builders write and copy in half units.
// A second run on the same library would start with fresh marks and scale the entries that were
// not loaded once more, including parts no builder rewrites.
void BuildDrawings(TCVelmoranthDataBase& library) {
  DrawingBuild build(library);
  for (const Step& step : kSteps) step.draw(build, step.entry);
  build.ResetPinProbeLabelOffsets();
  build.ScaleBuiltinEntries(library.drawingScale);
}

// The span views a constant with static storage, so callers may keep it.
std::span<const int> BuiltDrawingEntries() { return kBuiltEntries; }

}  // namespace vel::builtin
