#pragma once
// The built-in drawings: the symbols of the built-in table's entries, built
// in code at every start after the library load, so a saved table never
// changes a drawing. The library object's BuildBuiltinDrawings runs this
// build once it is registered; the start-up sequence registers it.

#include <span>

class TCLineData;
class TCVelmoranthDataBase;

namespace vel::builtin {

// Makes the library object's BuildBuiltinDrawings run BuildDrawings.
void RegisterBuiltinDrawingBuild();

// Every drawing builder in its fixed order with the AC display formats on
// the way, then the probe-label offsets reset and the scale pass from half
// units into page units. std::invalid_argument when the table lacks an
// entry a builder needs.
void BuildDrawings(TCVelmoranthDataBase& library);

// The entries the build draws, in the order it draws them.
std::span<const int> BuiltDrawingEntries();

// The symbol editor's arc holder (entry 154) takes `line` as its one line,
// in whatever units the caller uses: never scaled after start-up. A frame
// of twice the radius each way. Always true.
bool SetEditorLineEntry(TCVelmoranthDataBase& library, const TCLineData& line);

}  // namespace vel::builtin
