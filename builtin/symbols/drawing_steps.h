#pragma once
// The builders the drawing build calls that are more than one table row:
// the stubs and the text label, the graph box, the copies made from the DC
// voltage source, the generic blocks, and the copies and special cases of
// the gate, transformer and tube families. Each takes the build and its entry index.

namespace vel::builtin {

class DrawingBuild;

using DrawStep = void (*)(DrawingBuild& build, int entry);

// One row of the family tables (symbol_rows.h).
void DrawTabled(DrawingBuild& build, int entry);
// A pin-arrow entry: its row, and shown set.
void DrawPinArrow(DrawingBuild& build, int entry);
void DrawTextLabel(DrawingBuild& build, int entry);
void DrawGraphBox(DrawingBuild& build, int entry);
void DrawMotor(DrawingBuild& build, int entry);
void DrawMotorWithTacho(DrawingBuild& build, int entry);
void DrawLamp(DrawingBuild& build, int entry);
// The generic block of entry 117 + N, for N from 2 to 16.
void BuildPinBlockSymbols(DrawingBuild& build, int pinCount);
// The drawing of the generic block with `pinCount` pins (2 to 16) given to
// entry `index`: its first pinCount pins placed as that block places them.
void DrawAsPinBlock(DrawingBuild& build, int index, int pinCount);
// BuildPinBlockSymbols for the block that `entry` is.
void DrawPinBlock(DrawingBuild& build, int entry);

// Gates and function blocks.
void DrawLaplace(DrawingBuild& build, int entry);
// The analog flip-flops and counter: see gate_symbols.cpp.
void DrawUnplacedBlock(DrawingBuild& build, int entry);
void BuildFourInputGateSymbols(DrawingBuild& build, int entry);

// Transformers: the centre-tapped one with its texts, and the copies.
void DrawCenterTapedTransformer(DrawingBuild& build, int entry);
// One more transformer appended to the right of the source's.
void AppendTransformer(DrawingBuild& build, int entry);
void DrawOneCenterTapedTransformer(DrawingBuild& build, int entry);
void DrawDualOneCenterTapedTransformer(DrawingBuild& build, int entry);
void DrawFlybackTransformer(DrawingBuild& build, int entry);
void DrawTubeOutputTransformer(DrawingBuild& build, int entry);

// Tubes made as copies of a built tube.
void DrawTubeVariant(DrawingBuild& build, int entry);
void DrawDualTriode(DrawingBuild& build, int entry);

}  // namespace vel::builtin
