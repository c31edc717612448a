#pragma once
// Engineering values: doubles written in SPICE notation with a scale
// letter (4k7, 2.2u, 1M, 1Meg). The one home of that text form; nothing
// here depends on the process locale.

#include <array>
#include <string>
#include <string_view>

namespace vel { class DataExchange; }

// The scale table: per character, a multiplier, a pass-through mark or
// invalid; and the letters the formatter writes per decade.
class TCValueSuffixTable {
 public:
  enum class CharClass : unsigned char { Invalid, PassThrough, ScaleLetter };

  static const TCValueSuffixTable& Instance();

  CharClass ClassOf(unsigned char c) const { return classes_[c]; }
  double MultiplierOf(unsigned char c) const { return multipliers_[c]; }
  // Letter for magnitudes >= 1 by the integer part of log10 (0..22+), and
  // for magnitudes < 1 by the ceiling of -log10 (0..24+). 'R' is unit scale
  // (no letter written), 'b' is "no letter applies".
  char UpwardLetter(int index) const;
  char DownwardLetter(int index) const;

 private:
  TCValueSuffixTable();
  std::array<CharClass, 512> classes_{};
  std::array<double, 512> multipliers_{};
  std::array<char, 512> upward_{};
  std::array<char, 512> downward_{};
};

// Trims `text` in place, then parses; unreadable or 255+ character text is 0.
double ParseSpiceValue(std::string& text);
inline double ParseSpiceValue(std::string&& text) { return ParseSpiceValue(text); }
// Reads "MEG" in any case as mega first (everything from MEG on is dropped).
double ParseSpiceValueWithMeg(std::string& text);
inline double ParseSpiceValueWithMeg(std::string&& text) { return ParseSpiceValueWithMeg(text); }

// The edit-box form: no trimming, an invalid character answers false and
// leaves `value` untouched; at most 255 characters of the text are read.
bool ParseValueFromWindow(std::string_view windowText, double& value);

// True when `text` (blanks around it allowed) is something a value box
// may hold: a number with at most one scale letter and the letters that
// the reading ignores after it (100pF, 4k7, 2.2Meg, -1e3, 10V), or a
// braced parameter expression ({Rtop*2}), which is evaluated at netlist
// time. False for what the parsers would silently read as 0 or as
// another number: empty text, letters that are no scale letter (1Mohm,
// 10uH, 0.5mil), a comma (1,5), two numbers (5 6), digits after a
// later letter (4k7u, read 4k). The one check of every field that edits
// a component's value.
bool IsEngineeringValueText(std::string_view text);
// Why such a text is refused, for a dialog's message or a netlist error:
// the text in quotes, then what a value looks like.
std::string UnreadableValueText(std::string_view text);

std::string FormatSpiceValue(double value);
// As FormatSpiceValue, mega written "Meg" for text that SPICE reads.
std::string FormatSpiceValueWithMeg(double value);
// The text an edit box shows for `value` (FormatSpiceValue without "eg").
std::string SetWindowValueText(double value);
std::string NormalizeSpiceValueText(std::string_view text);

// Dialog exchange of one edit box. Saving parses `controlText` into `value`
// ("Invalid value" and false on a bad text); loading clamps `value` and
// writes `controlText`.
bool DDX_SpiceValue(bool saveAndValidate, std::string& controlText, double& value);
// The same on control `id` of a page's exchange; a bad text fails the pass
// and keeps the user on that control.
void DDX_SpiceValue(vel::DataExchange& dx, int id, double& value);

// 1 to 12; anything else is ignored. Initially 6.
void SetSignificantDigits(unsigned digits);
unsigned GetSignificantDigits();

char SuffixLetterForValue(double value);

// True when the value was left unchanged.
bool ClampToDoubleRange(double& value);
bool ClampToFloatRange(double& value);
