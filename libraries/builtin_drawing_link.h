#pragma once
// The built-in drawings are built in code by the symbols library, which
// sits above the library object. BuildBuiltinDrawings stays the library
// object's one call at start-up and reaches that build through this link,
// which the start-up sequence registers before it runs. Until one is
// registered (tests of the library object alone), the drawings are left as
// the definitions and the saved table gave them.

class TCVelmoranthDataBase;

using BuiltinDrawingBuild = void (*)(TCVelmoranthDataBase& library);

// Installs `build` (nullptr removes it) and answers the one it replaces.
// UI thread only.
BuiltinDrawingBuild RegisterBuiltinDrawingBuild(BuiltinDrawingBuild build);
// Null until the symbols library registers itself.
BuiltinDrawingBuild GetBuiltinDrawingBuild();
