#pragma once
// Locale-independent number formatting in the forms our files and reports
// have always used: the C library's gcvt general form and printf's "%e",
// both with a three-digit exponent (1.5e+030).

#include <string>

// gcvt: `digits` significant digits, fixed notation for moderate exponents,
// else mantissa and exponent; the fixed form keeps trailing zeros and the
// point (callers strip them), the exponent form drops them.
std::string FormatGeneralDigits(double value, int digits);

// "%.<decimals>e" with a three-digit exponent.
std::string FormatExponent(double value, int decimals = 6);

// Locale-independent strtod: converts the longest prefix that forms a
// number, answers 0 when none; `consumed` (when given) receives its length.
double ParseDoublePrefix(const char* text, size_t* consumed = nullptr);

// As ParseDoublePrefix, the number taken times ten to `decade` in the one
// conversion, so "4.1" at decade -9 is the double nearest to 4.1e-9 (not
// 4.1 times the double nearest to 1e-9, or 4.1 over 1e9).
double ParseDoublePrefixInDecade(const char* text, int decade);
