#include "foundation/spice_value.h"

#include "platform/dialog_exchange.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <optional>

#include "foundation/ascii_text.h"
#include "foundation/number_text.h"
#include "platform/ui_services.h"

namespace {

// Texts this long are not values; the same limit as an edit box's read.
constexpr size_t kMaxValueText = 255;

std::atomic<unsigned> gSignificantDigits{6};

struct ScaleLetter {
  char letter;
  double multiplier;
};

// Upper-case M is mega and only lower-case m is milli; R and V are unit
// letters that merely end the number (10V, 4R7).
constexpr ScaleLetter kScaleLetters[] = {
    {'f', 1e-15}, {'F', 1e-15}, {'p', 1e-12}, {'P', 1e-12}, {'n', 1e-9}, {'N', 1e-9},
    {'u', 1e-6},  {'U', 1e-6},  {'m', 1e-3},  {'R', 1.0},   {'r', 1.0},  {'V', 1.0},
    {'v', 1.0},   {'K', 1e3},   {'k', 1e3},   {'M', 1e6},   {'G', 1e9},  {'g', 1e9},
    {'T', 1e12},  {'t', 1e12},
};

// The power of ten a scale letter stands for. The letter goes into the
// decimal conversion itself, so "4.1n" reads as the same double as the
// literal 4.1e-9 and "4k7" as 4.7e3: scaling the digits afterwards (4.1 /
// 1e9, 4.7 * 1e3) may land one unit of the last place beside it, and the
// value then no longer writes back as the digits it was typed with.
int ScaleDecade(double multiplier) { return int(std::lround(std::log10(multiplier))); }

constexpr const char kPassThrough[] = "0123456789eE \t.+-";

// Decades from the integer part of log10 of magnitudes >= 1 ...
struct LetterRange {
  int first;
  int last;
  char letter;
};
constexpr LetterRange kUpwardLetters[] = {
    {0, 2, 'R'}, {3, 5, 'K'}, {6, 8, 'M'}, {9, 11, 'G'}, {12, 21, 'T'},
};
// ... and from the ceiling of -log10 of magnitudes below 1.
constexpr LetterRange kDownwardLetters[] = {
    {0, 0, 'R'}, {1, 3, 'm'}, {4, 6, 'u'}, {7, 9, 'n'}, {10, 12, 'p'}, {13, 23, 'f'},
};

// The scan shared by the text and edit-box parsers. A scale letter ends the
// integer part and may stand for the point (4k7); the first one found sets
// the multiplier, the digits after the last one are the fraction. A byte of
// 128 or above ends the scan like the end of the text; the C-string
// conversion then stops there as well. Answers nothing for a character that
// cannot be part of a value.
std::optional<double> ScanValue(std::string_view text) {
  const TCValueSuffixTable& table = TCValueSuffixTable::Instance();
  // An embedded NUL ends the text, as it does for every C-string reader.
  text = text.substr(0, std::min({text.find('\0'), text.size(), kMaxValueText}));

  char buffer[kMaxValueText + 1];
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';

  int decade = 0;
  bool letterSeen = false;
  size_t fraction = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(buffer[i]);
    if (c >= 128) break;
    switch (table.ClassOf(c)) {
      case TCValueSuffixTable::CharClass::Invalid:
        return std::nullopt;
      case TCValueSuffixTable::CharClass::PassThrough:
        break;
      case TCValueSuffixTable::CharClass::ScaleLetter:
        if (!letterSeen) {
          decade = ScaleDecade(table.MultiplierOf(c));
        }
        letterSeen = true;
        buffer[i] = '\0';
        fraction = i + 1;
        break;
    }
  }

  // Head, then point and fraction: "4k7" reads as "4.7", "10kV" as "10.",
  // "1.5k3" as "1.5.3" of which only 1.5 is a number.
  char number[2 * kMaxValueText + 2];
  const size_t headLength = std::strlen(buffer);
  std::memcpy(number, buffer, headLength);
  size_t length = headLength;
  if (letterSeen) {
    number[length++] = '.';
    const size_t fractionLength = std::strlen(buffer + fraction);
    std::memcpy(number + length, buffer + fraction, fractionLength);
    length += fractionLength;
  }
  number[length] = '\0';
  return ParseDoublePrefixInDecade(number, decade);
}

// Steps shared by every formatter: the letter chosen from the unrounded
// value, the scaled number in the general form, fixed-form zeros removed.
std::string FormatScaled(double value) {
  if (value == 0.0) return "0";
  const char letter = SuffixLetterForValue(value);
  double scaled = value;
  if (letter != 'b') {
    const auto code = static_cast<unsigned char>(letter);
    scaled = value / TCValueSuffixTable::Instance().MultiplierOf(code);
  }

  std::string text = FormatGeneralDigits(scaled, int(GetSignificantDigits()));
  if (text.find('.') != std::string::npos && text.find_first_of("eE") == std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  if (letter != 'b' && letter != 'R') text += letter;
  return text;
}

}  // namespace

const TCValueSuffixTable& TCValueSuffixTable::Instance() {
  static const TCValueSuffixTable table;
  return table;
}

TCValueSuffixTable::TCValueSuffixTable() {
  classes_.fill(CharClass::Invalid);
  multipliers_.fill(0.0);
  for (const ScaleLetter& entry : kScaleLetters) {
    const auto code = static_cast<unsigned char>(entry.letter);
    classes_[code] = CharClass::ScaleLetter;
    multipliers_[code] = entry.multiplier;
  }
  for (const char* p = kPassThrough; *p; ++p)
    classes_[static_cast<unsigned char>(*p)] = CharClass::PassThrough;

  upward_.fill('b');
  for (const LetterRange& range : kUpwardLetters)
    std::fill(upward_.begin() + range.first, upward_.begin() + range.last + 1, range.letter);
  downward_.fill('b');
  for (const LetterRange& range : kDownwardLetters)
    std::fill(downward_.begin() + range.first, downward_.begin() + range.last + 1, range.letter);
}

char TCValueSuffixTable::UpwardLetter(int index) const {
  return upward_[size_t(std::clamp(index, 0, int(upward_.size()) - 1))];
}

char TCValueSuffixTable::DownwardLetter(int index) const {
  return downward_[size_t(std::clamp(index, 0, int(downward_.size()) - 1))];
}

double ParseSpiceValue(std::string& text) {
  text = std::string(TrimAscii(text));
  if (text.empty() || text.size() >= kMaxValueText) return 0.0;
  return ScanValue(text).value_or(0.0);
}

double ParseSpiceValueWithMeg(std::string& text) {
  // SPICE's mega is MEG in any case; everything from it on is dropped, so
  // the plain parser sees the M it reads as mega.
  std::string upper = text;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  const size_t position = upper.find("MEG");
  if (position == std::string::npos) return ParseSpiceValue(text);
  std::string mega = text.substr(0, position) + "M";
  return ParseSpiceValue(mega);
}

bool ParseValueFromWindow(std::string_view windowText, double& value) {
  const std::optional<double> parsed =
      ScanValue(windowText.substr(0, std::min(windowText.size(), kMaxValueText)));
  if (!parsed) return false;
  value = *parsed;
  return true;
}

bool IsEngineeringValueText(std::string_view text) {
  text = TrimAscii(text);
  if (text.empty() || text.size() >= kMaxValueText) return false;
  if (text.front() == '{') return text.size() > 2 && text.back() == '}' && text.find('}') == text.size() - 1;
  // SPICE's mega: "MEG" in any case reads as M, and nothing may follow it.
  std::string body(text);
  for (size_t i = 0; i + 3 <= body.size(); ++i) {
    const auto upper = [&](size_t k) { return char(body[k] >= 'a' && body[k] <= 'z' ? body[k] - 32 : body[k]); };
    if (upper(i) == 'M' && upper(i + 1) == 'E' && upper(i + 2) == 'G') {
      if (i + 3 != body.size()) return false;
      body = body.substr(0, i) + "M";
      break;
    }
  }
  const TCValueSuffixTable& table = TCValueSuffixTable::Instance();
  size_t firstLetter = body.size();
  for (size_t i = 0; i < body.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(body[i]);
    if (c == 0 || c >= 128) return false;
    const TCValueSuffixTable::CharClass kind = table.ClassOf(c);
    if (kind == TCValueSuffixTable::CharClass::Invalid) return false;
    if (kind == TCValueSuffixTable::CharClass::ScaleLetter && firstLetter == body.size()) firstLetter = i;
  }
  // The head is one whole number.
  const std::string head = body.substr(0, firstLetter);
  if (head.empty() || head.find_first_of(" \t") != std::string::npos) return false;
  size_t consumed = 0;
  ParseDoublePrefix(head.c_str(), &consumed);
  if (consumed != head.size()) return false;
  // After the scale letter: digits standing for the fraction (4k7), then
  // nothing; or letters alone (10uF, 10kV).
  size_t i = firstLetter + 1;
  size_t digits = 0;
  while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++digits;
  if (digits > 0) return i == body.size() && head.find_first_of(".eE") == std::string::npos;
  for (; i < body.size(); ++i) {
    if (table.ClassOf(static_cast<unsigned char>(body[i])) != TCValueSuffixTable::CharClass::ScaleLetter) return false;
  }
  return true;
}

std::string UnreadableValueText(std::string_view text) {
  return "\"" + std::string(text) + "\" is not a number with a scale letter (such as 4k7, 100p or 2.2Meg)";
}

std::string FormatSpiceValue(double value) { return FormatScaled(value); }

std::string FormatSpiceValueWithMeg(double value) {
  std::string text = FormatScaled(value);
  if (!text.empty() && text.back() == 'M') text += "eg";
  return text;
}

std::string SetWindowValueText(double value) { return FormatScaled(value); }

std::string NormalizeSpiceValueText(std::string_view text) {
  // The normalised text is written where SPICE reads it, so "100meg" must
  // stay mega rather than turn into milli.
  std::string copy(text);
  return FormatSpiceValueWithMeg(ParseSpiceValueWithMeg(copy));
}

bool DDX_SpiceValue(bool saveAndValidate, std::string& controlText, double& value) {
  if (saveAndValidate) {
    double parsed = 0.0;
    if (!ParseValueFromWindow(controlText, parsed)) {
      vel::Ui().ShowMessage("Invalid value", vel::MessageButtons::Ok, vel::MessageIcon::Warning);
      return false;
    }
    ClampToDoubleRange(parsed);
    value = parsed;
    return true;
  }
  ClampToDoubleRange(value);
  controlText = SetWindowValueText(value);
  return true;
}

void DDX_SpiceValue(vel::DataExchange& dx, int id, double& value) {
  if (dx.Failed()) return;
  std::string text = dx.IsSaving() ? dx.Controls().GetText(id) : std::string();
  if (!DDX_SpiceValue(dx.IsSaving(), text, value)) {
    dx.Fail(id);
    return;
  }
  if (!dx.IsSaving()) dx.Controls().SetText(id, text);
}

void SetSignificantDigits(unsigned digits) {
  if (digits >= 1 && digits <= 12) gSignificantDigits.store(digits, std::memory_order_relaxed);
}

unsigned GetSignificantDigits() { return gSignificantDigits.load(std::memory_order_relaxed); }

char SuffixLetterForValue(double value) {
  const double magnitude = std::fabs(value);
  if (magnitude == 0.0) return 'R';
  if (std::isnan(magnitude)) return 'b';
  const double l = std::log10(magnitude);
  if (l > 256.0 || l < -256.0) return 'b';
  const TCValueSuffixTable& table = TCValueSuffixTable::Instance();
  if (l >= 0.0) return table.UpwardLetter(int(l));
  return table.DownwardLetter(int(std::ceil(-l)));
}

bool ClampToDoubleRange(double& value) {
  if (std::isnan(value)) {
    value = 0.0;
    return false;
  }
  if (std::isinf(value)) {
    value = value < 0 ? -1e307 : 1e308;
    return false;
  }
  if (value == 0.0) return true;
  int exponent = 0;
  std::frexp(value, &exponent);
  if (exponent < -1021) {
    value = std::copysign(1e-307, value);
    return false;
  }
  return true;
}

bool ClampToFloatRange(double& value) {
  if (std::isnan(value)) {
    value = 0.0;
    return false;
  }
  if (value == 0.0) return true;
  int exponent = 0;
  if (!std::isinf(value)) std::frexp(value, &exponent);
  if (std::isinf(value) || exponent >= 129) {
    value = std::copysign(1e37, value);
    return false;
  }
  if (exponent < -125) {
    value = std::copysign(1e-37, value);
    return false;
  }
  return true;
}
