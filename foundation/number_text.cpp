#include "foundation/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// Enough for any precision we allow: sign, the digits asked for, up to four
// leading zeros of the fixed form, point and exponent.
constexpr int kMaxPrecision = 400;
constexpr size_t kBufferSize = kMaxPrecision + 340;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Words the C library writes for values without digits; our parsers do not
// read them back, but a formatter must not produce garbage either.
std::string NonFiniteText(double value) {
  if (std::isnan(value)) return "nan";
  return value < 0 ? "-inf" : "inf";
}

// Rewrites the exponent of a to_chars scientific text ("e+05", "e-123") with
// at least three digits, as every number file we read and write has it.
std::string WidenExponent(const char* first, const char* last) {
  const char* e = std::find(first, last, 'e');
  std::string text(first, e);
  if (e == last) return text;
  text += 'e';
  const char* p = e + 1;
  if (p != last && (*p == '+' || *p == '-')) text += *p++;
  else text += '+';
  const std::ptrdiff_t digits = last - p;
  if (digits < 3) text.append(size_t(3 - digits), '0');
  text.append(p, last);
  return text;
}

// The decimal exponent of a to_chars scientific text.
int ExponentOf(const char* first, const char* last) {
  const char* e = std::find(first, last, 'e');
  if (e == last) return 0;
  const char* p = e + 1;
  if (p != last && *p == '+') ++p;
  int exponent = 0;
  std::from_chars(p, last, exponent);
  return exponent;
}

}  // namespace

std::string FormatExponent(double value, int decimals) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  // printf reads a negative precision as if none were given.
  if (decimals < 0) decimals = 6;
  decimals = std::min(decimals, kMaxPrecision);
  char buffer[kBufferSize];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, decimals);
  if (result.ec != std::errc{}) return {};
  return WidenExponent(buffer, result.ptr);
}

std::string FormatGeneralDigits(double value, int digits) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  const int precision = std::clamp(digits, 1, kMaxPrecision);
  char buffer[kBufferSize];

  // The exponent decides the form only after rounding to `precision` digits:
  // 999.9999 at six digits is 1000, not 999.999.
  const auto scientific = std::to_chars(buffer, buffer + sizeof buffer, value,
                                        std::chars_format::scientific, precision - 1);
  if (scientific.ec != std::errc{}) return {};
  const int exponent = ExponentOf(buffer, scientific.ptr);

  if (exponent < -4 || exponent >= precision) {
    // Mantissa trailing zeros carry nothing once an exponent follows.
    const char* first = buffer;
    const char* e = std::find(first, static_cast<const char*>(scientific.ptr), 'e');
    const char* mantissaEnd = e;
    if (std::find(first, e, '.') != e) {
      while (mantissaEnd[-1] == '0') --mantissaEnd;
      if (mantissaEnd[-1] == '.') --mantissaEnd;
    }
    std::string text(first, mantissaEnd);
    return text + WidenExponent(e, scientific.ptr);
  }

  // Fixed form keeps every digit asked for and always shows the point.
  const auto fixed = std::to_chars(buffer, buffer + sizeof buffer, value,
                                   std::chars_format::fixed, precision - 1 - exponent);
  if (fixed.ec != std::errc{}) return {};
  std::string text(buffer, fixed.ptr);
  if (text.find('.') == std::string::npos) text += '.';
  return text;
}

double ParseDoublePrefix(const char* text, size_t* consumed) {
  if (consumed) *consumed = 0;
  if (!text) return 0.0;

  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r') ++p;

  bool negative = false;
  if (*p == '+' || *p == '-') negative = (*p++ == '-');
  const char* start = p;  // from_chars takes no plus sign

  const char* digitsStart = p;
  while (IsDigit(*p)) ++p;
  const size_t integerDigits = size_t(p - digitsStart);
  size_t fractionDigits = 0;
  if (*p == '.') {
    const char* fractionStart = p + 1;
    const char* q = fractionStart;
    while (IsDigit(*q)) ++q;
    fractionDigits = size_t(q - fractionStart);
    if (integerDigits + fractionDigits > 0) p = q;
  }
  if (integerDigits + fractionDigits == 0) return 0.0;

  // An exponent counts only with at least one digit ("1e" and "1e+" are 1).
  const char* mantissaEnd = p;
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1;
    if (*q == '+' || *q == '-') ++q;
    if (IsDigit(*q)) {
      while (IsDigit(*q)) ++q;
      p = q;
    }
  }
  const char* end = p;
  if (consumed) *consumed = size_t(end - text);

  double value = 0.0;
  const auto result = std::from_chars(start, end, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // strtod answers infinity on overflow and zero on underflow. Which one
    // it is follows from where the first significant digit sits.
    bool significant = false;
    long long decimalExponent = (long long)integerDigits - 1;  // power of the digit at hand
    for (const char* q = start; q < mantissaEnd; ++q) {
      if (*q == '.') continue;
      if (*q != '0') {
        significant = true;
        break;
      }
      --decimalExponent;
    }
    if (significant && mantissaEnd != end) {
      const char* q = mantissaEnd + 1;
      bool exponentNegative = false;
      if (*q == '+' || *q == '-') exponentNegative = (*q++ == '-');
      long long exponent = 0;
      for (; q < end; ++q) exponent = std::min(exponent * 10 + (*q - '0'), 100000LL);
      decimalExponent += exponentNegative ? -exponent : exponent;
    }
    value = (significant && decimalExponent > 0) ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (result.ec != std::errc{}) {
    value = 0.0;
  }
  return negative ? -value : value;
}

double ParseDoublePrefixInDecade(const char* text, int decade) {
  size_t consumed = 0;
  const double plain = ParseDoublePrefix(text, &consumed);
  if (consumed == 0 || decade == 0) return plain;
  std::string_view number(text, consumed);
  while (!number.empty() && (number.front() == ' ' || number.front() == '\t' || number.front() == '\n' ||
                             number.front() == '\v' || number.front() == '\f' || number.front() == '\r')) {
    number.remove_prefix(1);
  }
  long long exponent = decade;
  const size_t e = number.find_first_of("eE");
  if (e != std::string_view::npos) {
    bool negative = false;
    size_t i = e + 1;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) negative = number[i++] == '-';
    long long written = 0;
    for (; i < number.size(); ++i) written = std::min(written * 10 + (number[i] - '0'), 100000LL);
    exponent += negative ? -written : written;
  }
  std::string moved(number.substr(0, e));
  moved += 'e';
  moved += std::to_string(exponent);
  return ParseDoublePrefix(moved.c_str());
}
