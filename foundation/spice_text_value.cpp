#include "foundation/spice_text_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "foundation/ascii_text.h"
#include "foundation/number_text.h"
#include "foundation/spice_value.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

struct ScaleWord {
  std::string_view word;  // lower case
  int decade;             // the scale as a power of ten ...
  double factor;          // ... times this
};

// Longest words first: "meg" and "mil" before the "m" of milli.
constexpr ScaleWord kScaleWords[] = {
    {"meg", 6, 1.0}, {"mil", 0, 25.4e-6}, {"t", 12, 1.0}, {"g", 9, 1.0},    {"k", 3, 1.0},
    {"m", -3, 1.0},  {"u", -6, 1.0},    {"n", -9, 1.0}, {"p", -12, 1.0},  {"f", -15, 1.0},
};

// The number text with its exponent moved by `decade`: the scale letter
// goes into the decimal conversion itself, so "4.1n" is the double nearest
// to 4.1e-9 and not 4.1 times the double nearest to 1e-9.
double ScaledNumber(std::string_view number, int decade) {
  long long exponent = decade;
  const size_t e = number.find_first_of("eE");
  std::string_view mantissa = number.substr(0, e);
  if (e != std::string_view::npos) {
    long long written = 0;
    bool negative = false;
    size_t i = e + 1;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) negative = number[i++] == '-';
    for (; i < number.size(); ++i) written = std::min(written * 10 + (number[i] - '0'), 100000LL);
    exponent += negative ? -written : written;
  }
  // Nearly every value is a short plain number: converted in place.
  bool negative = false;
  if (!mantissa.empty() && (mantissa.front() == '+' || mantissa.front() == '-')) {
    negative = mantissa.front() == '-';
    mantissa.remove_prefix(1);
  }
  char text[64];
  if (mantissa.size() + 12 <= sizeof text) {
    std::copy(mantissa.begin(), mantissa.end(), text);
    char* end = text + mantissa.size();
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text, exponent).ptr;
    double value = 0;
    const auto result = std::from_chars(text, end, value);
    if (result.ec == std::errc{} && result.ptr == end) return negative ? -value : value;
  }
  // Overflow, underflow and very long texts as the C reader gives them.
  std::string full(number.substr(0, e));
  full += 'e';
  full += std::to_string(exponent);
  return ParseDoublePrefix(full.c_str());
}

// The length of the number at the start of `text`: sign, digits with an
// optional point, and an exponent in either case when digits follow it.
size_t NumberLength(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) ++j;
      i = j;
    }
  }
  return i;
}

std::string ShortestText(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (result.ec != std::errc{}) return "0";
  return std::string(buffer, result.ptr);
}

// `value` with `digits` significant digits, in fixed notation unless the
// value is tiny ("100" rather than "1e+02" before a scale letter).
std::string DigitsText(double value, int digits) {
  char buffer[128];
  const auto scientific = std::to_chars(buffer, buffer + sizeof buffer, value,
                                        std::chars_format::scientific, digits - 1);
  if (scientific.ec != std::errc{}) return {};
  const std::string_view text(buffer, size_t(scientific.ptr - buffer));
  int exponent = 0;
  const size_t e = text.find('e');
  const char* first = buffer + e + 1;
  if (*first == '+') ++first;
  std::from_chars(first, scientific.ptr, exponent);
  if (exponent < -4) return std::string(text);
  const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
  const auto fixed =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (fixed.ec != std::errc{}) return {};
  std::string result(buffer, fixed.ptr);
  if (result.find('.') != std::string::npos) {
    while (result.back() == '0') result.pop_back();
    if (result.back() == '.') result.pop_back();
  }
  return result;
}

// Significant digits of a shortest text: no fewer can name the value.
int SignificantDigits(std::string_view text) {
  int count = 0;
  bool leading = true;
  for (char c : text) {
    if (c == 'e' || c == 'E') break;
    if (!IsDigit(c)) continue;
    if (leading && c == '0') continue;
    leading = false;
    ++count;
  }
  return count == 0 ? 1 : count;
}

}  // namespace

std::optional<SpiceNumberText> ReadSpiceNumber(std::string_view text) {
  text = TrimAscii(text);
  const size_t length = NumberLength(text);
  if (length == 0) return std::nullopt;
  const std::string_view rest = text.substr(length);
  size_t letters = 0;
  while (letters < rest.size() && IsLetter(rest[letters])) ++letters;
  const std::string_view word = rest.substr(0, letters);
  const ScaleWord* scale = nullptr;
  for (const ScaleWord& candidate : kScaleWords) {
    if (StartsWithNoCase(word, candidate.word)) {
      scale = &candidate;
      break;
    }
  }
  SpiceNumberText read;
  // The locale-free converter knows what overflow and underflow give.
  read.value = ScaledNumber(text.substr(0, length), scale ? scale->decade : 0);
  if (scale != nullptr && scale->factor != 1.0) read.value *= scale->factor;
  const size_t scaleLength = scale ? scale->word.size() : 0;
  read.plain = rest.size() == scaleLength;
  return read;
}

double ParseSpiceTextValue(std::string_view text) {
  const std::optional<SpiceNumberText> read = ReadSpiceNumber(text);
  return read ? read->value : 0.0;
}

std::string FormatShortestNumber(double value) {
  if (value == 0.0) return "0";
  return ShortestText(value);
}

std::string FormatSpiceTextValue(double value) { return FormatSpiceTextValue(value, ParseSpiceTextValue); }

std::string FormatSpiceTextValue(double value, SpiceValueReader read) {
  if (value == 0.0 || !std::isfinite(value)) return FormatShortestNumber(value);
  const char letter = SuffixLetterForValue(value);
  if (letter == 'b' || letter == 'R') return FormatShortestNumber(value);
  const char* suffix = "";
  double multiplier = 1.0;
  switch (letter) {
    case 'T': suffix = "T"; multiplier = 1e12; break;
    case 'G': suffix = "G"; multiplier = 1e9; break;
    case 'M': suffix = "Meg"; multiplier = 1e6; break;
    case 'K': suffix = "k"; multiplier = 1e3; break;
    case 'm': suffix = "m"; multiplier = 1e-3; break;
    case 'u': suffix = "u"; multiplier = 1e-6; break;
    case 'n': suffix = "n"; multiplier = 1e-9; break;
    case 'p': suffix = "p"; multiplier = 1e-12; break;
    case 'f': suffix = "f"; multiplier = 1e-15; break;
    default: return FormatShortestNumber(value);
  }
  const std::string plain = ShortestText(value);
  const double scaled = value / multiplier;
  // The fewest digits that the reader gives back as the value win.
  for (int digits = SignificantDigits(plain); digits <= 17; ++digits) {
    std::string text = DigitsText(scaled, digits);
    if (text.empty()) break;
    text += suffix;
    if (read(text) == value) return text;
  }
  return plain;
}
