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

// Whether a subcircuit line goes into the netlist: every line does. A
// ".param" line goes too: the netlist preparation has made it a "*" when
// its values were put into the body, and left in it what only the engine
// can evaluate; an entry not prepared keeps its header's parameters, which
// its .param lines may use. A line that is not a comment is cut before its
// first ";" in place.
bool KeepLineForNetlist(std::string& line);

// The line without its inline comment: from a ";" on, or from a "$" that
// stands alone between blanks (the engine's two inline comment forms).
std::string_view StripInlineComment(std::string_view line);

// A ".LIB" line names a block of this file when one plain word follows the
// keyword (".LIB TT"); ".lib <file> <section>", a quoted name and a name
// that reads as a file (".lib models/nom.lib") refer to another file and
// neither open nor deepen a block. Blanks at the end change nothing.
bool IsLibraryReference(std::string_view line);

// A line that begins with the keyword closes the block, whatever follows
// it: ".ENDS*****" and ".ENDS;" end a subcircuit as ".ENDS name" does.
bool IsBlockEnd(std::string_view trimmed, std::string_view keyword);

// A line indented with blanks or tabs whose first word is ".MODEL",
// ".SUBCKT" or ".ENDS" (any case): the engine takes it for a header or an
// end, never for a continuation of the statement before.
bool IsIndentedStatementBoundary(std::string_view line);
