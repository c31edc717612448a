// The entries the page and the symbol editor draw with rather than place
// as parts: the box cursor, the pin stubs, the symbol editor's pins and
// curves, the connection dot and the text label; and the graph box, which
// is sized at run time in page units.

#include <span>

#include "builtin/symbols/drawing_build.h"
#include "builtin/symbols/builtin_drawings.h"
#include "builtin/symbols/drawing_steps.h"
#include "builtin/symbols/symbol_rows.h"
#include "libraries/velmoranth_data_base.h"

namespace vel::builtin {

namespace {

constexpr int kGraphBox = 2;
constexpr int kTextLabel = 15;
constexpr int kEditorArc = 154;
// The graph box's hidden resize handle sits this far in from its right.
constexpr int32_t kGraphHandleInset = 16;

// clang-format off
constexpr SymbolLine kBoxCursor[] = {
  Segment(0, 0, 0, 2), Segment(0, 2, 2, 2), Segment(2, 2, 2, 0), Segment(2, 0, 0, 0),
};
constexpr SymbolLine kStubUp[] = {Segment(0, 0, 0, -16)};
constexpr SymbolLine kStubDown[] = {Segment(0, 0, 0, 16)};
constexpr SymbolLine kStubLeft[] = {Segment(0, 0, -16, 0)};
constexpr SymbolLine kStubRight[] = {Segment(0, 0, 16, 0)};
constexpr SymbolLine kCurve[] = {ArcAbout(0, 0, 4, 0, 360)};
// A zero-length line first: the dot's reference point is its centre.
constexpr SymbolLine kDot[] = {Segment(0, 0, 0, 0), ArcAbout(0, 0, 2, 0, 360)};
constexpr SymbolLine kHalfCircle[] = {ArcAbout(0, 0, 8, -180, 0)};

constexpr PinPlace kPinUpAtOrigin[] = {{kPinUp, {0, 0}}};
constexpr PinPlace kPinDownAtOrigin[] = {{kPinDown, {0, 0}}};
constexpr PinPlace kPinLeftAtOrigin[] = {{kPinLeft, {0, 0}}};
constexpr PinPlace kPinRightAtOrigin[] = {{kPinRight, {0, 0}}};

constexpr SymbolRow kRows[] = {
  // entry width height placed anchor      frame offset  pins               lines
  {1,    2,   2,   true,  {-1, -1},  {0, 0},     {},                 kBoxCursor},
  {3,    1,   16,  false, {},        {},         {},                 kStubUp},
  {4,    1,   16,  false, {},        {},         {},                 kStubDown},
  {5,    16,  1,   false, {},        {},         {},                 kStubLeft},
  {6,    16,  1,   false, {},        {},         {},                 kStubRight},
  {8,    2,   16,  true,  {0, 0},    {-1, -16},  kPinUpAtOrigin,     kStubUp},
  {9,    2,   16,  true,  {0, 0},    {-1, 0},    kPinDownAtOrigin,   kStubDown},
  {10,   16,  2,   true,  {0, 0},    {-16, -1},  kPinLeftAtOrigin,   kStubLeft},
  {11,   16,  2,   true,  {0, 0},    {0, -1},    kPinRightAtOrigin,  kStubRight},
  {12,   8,   8,   true,  {4, 0},    {-4, -4},   {},                 kCurve},
  {14,   4,   4,   true,  {0, 0},    {-2, -2},   {},                 kDot},
  {138,  16,  8,   true,  {-8, 0},   {-8, -8},   {},                 kHalfCircle},
};
// clang-format on

}  // namespace

std::span<const SymbolRow> StructuralSymbolRows() { return kRows; }

void DrawPinArrow(DrawingBuild& build, int entry) {
  DrawSymbolRow(build, *FindSymbolRow(entry));
  build.Entry(entry).visible = 1;
}

void DrawTextLabel(DrawingBuild& build, int) {
  TCSchematicObjectData& label = build.BeginEntry(kTextLabel);
  // A text object: its picture is its text.
  label.vectorSymbol = 0;
  label.visible = 1;
}

void DrawGraphBox(DrawingBuild& build, int) {
  TCSchematicObjectData& graph = build.Entry(kGraphBox);
  const float factor = build.Library().drawingScale;
  // Kept in page units for SizeWaveformEntry; halved here so that the
  // scale pass gives the size back.
  graph.Scale(1.0f / factor);
  build.MarkWhole(kGraphBox);
  graph.objectKind = kGraphBox;
  graph.pins.resize(1);
  TCSchematicPinData& handle = graph.pins[0];
  handle.objectKind = kPinRight;
  handle.firstPoint = {graph.width - kGraphHandleInset, graph.height};
  handle.secondPoint = {0, 0};
  handle.visible = 0;
  graph.vectorSymbol = 1;
}

bool SetEditorLineEntry(TCVelmoranthDataBase& library, const TCLineData& line) {
  TCSchematicObjectData& entry = library.BuiltinEntryAt(kEditorArc);
  entry.objectKind = kEditorArc;
  entry.symbol.lines.resize(1);
  entry.symbol.lines[0] = line;
  const auto radius = static_cast<uint16_t>(line.radius);
  entry.width = static_cast<int16_t>(2 * radius);
  entry.height = static_cast<int16_t>(2 * radius);
  entry.drawingOffset = {-line.radius, -(line.radius / 2)};
  entry.vectorSymbol = 1;
  return true;
}

}  // namespace vel::builtin
