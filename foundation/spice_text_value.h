#pragma once
// Numbers as SPICE itself reads and writes them in its text: library
// files, model cards, subcircuit bodies, ".param" lines and netlists.
//
// SPICE's reading differs from the program's own fields (spice_value.h):
// "m" and "M" are both milli, "meg" in any case is mega, "mil" is a
// thousandth of an inch, exponents are read in either case, and whatever
// follows the scale letter (unit letters, "ohm", even digits: 4k7 is 4k)
// is ignored. Every writer of SPICE text writes mega as "Meg" and enough
// digits to read back the very same double.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct SpiceNumberText {
  double value = 0.0;
  // Whether the text is nothing but the number and at most one scale
  // word (a letter, "meg" or "mil"): such a text is rewritten from the
  // value without loss of anything a reader could see.
  bool plain = false;
};

// The number at the start of `text` (blanks around it are passed over);
// nothing when the text does not begin with a number.
std::optional<SpiceNumberText> ReadSpiceNumber(std::string_view text);

// The value of a SPICE text; 0 when it does not begin with a number.
double ParseSpiceTextValue(std::string_view text);

// The shortest text with an engineering scale letter (f p n u m k Meg G
// T) that ParseSpiceTextValue reads back to exactly `value`.
std::string FormatSpiceTextValue(double value);

// The same for a text another reader takes in: the fewest digits before
// the scale letter that `read` gives back as exactly `value`, else the
// shortest plain decimal (which every correctly rounding reader takes in
// exactly). Readers differ in how a scale letter meets the digits, so a
// text written for one reader is checked with that reader.
using SpiceValueReader = double (*)(std::string_view text);
std::string FormatSpiceTextValue(double value, SpiceValueReader read);

// The shortest plain decimal text (no scale letter) that reads back to
// exactly `value`, in SPICE text and in the expression evaluator alike.
std::string FormatShortestNumber(double value);
