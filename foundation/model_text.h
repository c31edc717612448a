#pragma once
// Line helpers of the SPICE model text reader and writer. The entry
// operations themselves are members of TCSpiceParameters (ReadEntry,
// ParseModelText, WriteLines ...) and TCSpiceParametersList (LoadFile,
// SaveFile); the stream they read is TCSpiceTextStream.

#include <string>
#include <string_view>

#include "foundation/words.h"

// The "value" keyword of a behavioural source line as written (its case
// kept): the last five characters of the text before the line's first "=",
// trimmed on the right, when they read "value" in any case; else empty.
std::string FindValueKeyword(std::string_view line);

// Whether a subcircuit line goes into the netlist: false for a ".param"
// line (its names are evaluated before the netlist is written). A kept
// line that is not a comment is cut before its first ";" in place.
bool KeepLineForNetlist(std::string& line);

// The line without its inline comment: from a ";" on, or from a "$" that
// stands alone between blanks (the engine's two inline comment forms).
std::string_view StripInlineComment(std::string_view line);
