/*
 * Checks double-to-text and text-to-double conversion against the C library. The fixture's oracles
 * reshape snprintf output to a three-digit exponent and judge the two formatters, while strtod
 * judges the prefix parser. Tables of written-out cases pin the edge forms, and one shared list of
 * sample values feeds the sweeps over precisions. The last test joins both directions by parsing
 * back what was formatted. The fixture sets the numeric locale before a test body runs and
 * restores it afterwards, so the oracles belong inside its tests.
 */
#include "foundation/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// The C library serves as the oracle, so it must run in the "C" locale
// whatever the test program's environment chose.
class NumberTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A null locale only queries. The returned text may be overwritten by the next setlocale call,
    // so it is copied into a string before the switch.
    saved_ = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "C");
  }
  void TearDown() override { std::setlocale(LC_NUMERIC, saved_.c_str()); }

  // printf's exponent has two digits at least; our files have three.
  static std::string WidenExponent(std::string text) {
    // Fixed forms, "inf" and "nan" contain no 'e' and pass through unchanged.
    const size_t e = text.find('e');
    if (e == std::string::npos) return text;
    // e + 2 skips the 'e' and the sign, which printf always writes. "1e+30" has e = 1 and two
    // digits, so one zero goes in at index 3 and gives "1e+030"; "1e-300" already has three and
    // stays.
    const size_t digits = text.size() - (e + 2);
    if (digits < 3) text.insert(e + 2, 3 - digits, '0');
    return text;
  }

  // gcvt through printf: "%#g" keeps the point and the zeros of the fixed
  // form; the mantissa of the exponent form drops its trailing zeros.
  static std::string GcvtOracle(double value, int digits) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%#.*g", digits, value);
    std::string text = buffer;
    const size_t e = text.find('e');
    if (e != std::string::npos) {
      // Walks back from the 'e' over zeros: in "1.50000e+30" end moves from 7 to 3, and the erase
      // below leaves "1.5e+30". The point that "%#g" guarantees stops the loop at the latest.
      size_t end = e;
      while (text[end - 1] == '0') --end;
      // A mantissa of zeros only, as in "1.00000e+30", has now shrunk to "1." and loses the point
      // as well.
      if (text[end - 1] == '.') --end;
      text.erase(end, e - end);
    }
    return WidenExponent(text);
  }

  static std::string ExponentOracle(double value, int decimals) {
    // The longest text asked for here has 20 decimals: sign, digit, point, decimals, 'e', sign and
    // three exponent digits make 28 characters, far below the buffer size.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*e", decimals, value);
    return WidenExponent(buffer);
  }

 private:
  std::string saved_;
};

// The list mixes values that round up to a power of ten (9.9999996), exact binary ties (0.125 at
// two digits lies midway between 0.12 and 0.13) and the ends of the double range. It is built
// once, on the first call, and shared by reference.
const std::vector<double>& SampleValues() {
  static const std::vector<double> values = {
      0.0, -0.0, 1.0, -1.0, 0.5, 4.7, 999.9999, 999.99999999, 1000.0, 123456.0, 1234567.0,
      0.1, 0.0001, 0.00001, 0.000123456789, 9.9999996, 99999.95, 1.5e30, -2.5e-13, 1e22,
      1e-23, 1.0 / 3.0, 2.0 / 3.0, 12345678901234567.0, 1e300, 1e-300,
      std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
      std::numeric_limits<double>::denorm_min(), 0.125, 2.5, 3.5, 1e15, 1e16, 1e17};
  return values;
}

TEST_F(NumberTextTest, GeneralDigitsKnownForms) {
  struct Case {
    double value;
    int digits;
    const char* expected;
    const char* why;
  };
  // The form depends on the exponent after rounding: fixed from -4 up to one below the digit
  // count. 999.9999 at 6 digits rounds to exponent 3 and stays fixed; 9.6 at 1 digit rounds to 10,
  // whose exponent 1 is no longer below 1, so it switches.
  const Case cases[] = {
      {1.5e30, 6, "1.5e+030", "three-digit exponent, mantissa zeros dropped"},
      {1e30, 6, "1e+030", "a bare mantissa loses its point too"},
      {1000.0, 6, "1000.00", "fixed form keeps its zeros for the caller to strip"},
      {999.9999, 6, "1000.00", "the form follows the rounded exponent"},
      {123456789012.0, 12, "123456789012.", "point kept when no decimals remain"},
      {1234567890123.0, 12, "1.23456789012e+012", "more integer digits than digits asked"},
      {0.0001, 6, "0.000100000", "exponent -4 is still fixed"},
      {0.00001, 6, "1e-005", "exponent -5 switches"},
      {-2.5, 3, "-2.50", "sign"},
      {9.6, 1, "1e+001", "one digit: rounding lifts the exponent to the limit"},
      {1e-300, 6, "1e-300", "exponents beyond two digits"},
      {4.9406564584124654e-324, 6, "4.94066e-324", "denormal"},
      {std::numeric_limits<double>::quiet_NaN(), 6, "nan", "no garbage for NaN"},
      {-std::numeric_limits<double>::infinity(), 6, "-inf", "no garbage for infinity"},
      {2.5, 0, "2.", "digits below 1 count as 1"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatGeneralDigits(c.value, c.digits), c.expected) << c.why;
}

TEST_F(NumberTextTest, GeneralDigitsAgreeWithPrintf) {
  for (double value : SampleValues())
    for (int digits = 1; digits <= 17; ++digits) {
      EXPECT_EQ(FormatGeneralDigits(value, digits), GcvtOracle(value, digits))
          << value << " at " << digits << " digits";
      // Negating the samples also swaps the two zeros; compared as text, "-0" and "0" differ,
      // which a numeric comparison would not show.
      EXPECT_EQ(FormatGeneralDigits(-value, digits), GcvtOracle(-value, digits));
    }
}

TEST_F(NumberTextTest, ExponentForm) {
  EXPECT_EQ(FormatExponent(1000.0), "1.000000e+003");
  EXPECT_EQ(FormatExponent(-1.5e-7, 2), "-1.50e-007");
  EXPECT_EQ(FormatExponent(0.0), "0.000000e+000");
  EXPECT_EQ(FormatExponent(1e300, 3), "1.000e+300");
  EXPECT_EQ(FormatExponent(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(FormatExponent(1.25, -1), "1.250000e+000") << "negative precision means the default";
  // Twenty decimals go past the 17 digits that identify a double, so the exact binary value must
  // be expanded: 0.1 gives 1.00000000000000005551e-001.
  for (double value : SampleValues())
    for (int decimals : {0, 1, 6, 12, 20}) {
      EXPECT_EQ(FormatExponent(value, decimals), ExponentOracle(value, decimals))
          << value << " with " << decimals << " decimals";
    }
}

TEST_F(NumberTextTest, ParsePrefixMatchesStrtod) {
  struct Case {
    const char* text;
    size_t consumed;
    const char* why;
  };
  // The 1 stands at the 401st decimal, so 1e-401 times 1e401 is exactly 1. A parser that scaled
  // the fraction before adding the exponent would underflow to zero.
  const std::string manyZeros = "0." + std::string(400, '0') + "1e401";
  // 400 nines are beyond the largest double, yet the ".5" still has to be consumed.
  const std::string longDigits = std::string(400, '9') + ".5";
  const Case cases[] = {
      {"1.5", 3, "plain"},
      {"  -2.5e3xyz", 8, "leading blanks, sign, exponent, stops at junk"},
      {"\t\n7", 3, "every C-locale space is skipped"},
      {"+.5", 3, "plus sign and no integer digits"},
      {"1.", 2, "the point alone after digits belongs to the number"},
      {"1.e2", 4, "point then exponent"},
      {"1e", 1, "exponent without digits is not part of it"},
      {"1e+", 1, "signed exponent without digits"},
      {"1 2", 1, "stops at the blank"},
      {".", 0, "no digits"},
      {"-", 0, "sign alone"},
      {"", 0, "empty"},
      {"abc", 0, "no number"},
      {"  ", 0, "blanks only: nothing consumed"},
      {"-0", 2, "negative zero"},
      {"1e999", 5, "overflow is infinity"},
      {"-1e999", 6, "negative overflow"},
      {"1e-999", 6, "underflow is zero"},
      {"0e99999999999999999999", 22, "zero with a huge exponent"},
      {"1000e-330", 9, "denormal result"},
      {"2.5e-320", 8, "denormal result"},
      {"0.001e310", 9, "overflow decided by the leading digit's place"},
      {"10e-325", 7, "underflow decided by the leading digit's place"},
      {"1.7976931348623157e308", 22, "largest double"},
      {"1.7976931348623159e308", 22, "just past the largest double"},
      {manyZeros.c_str(), manyZeros.size(), "long fraction"},
      {longDigits.c_str(), longDigits.size(), "long integer part overflows"},
  };
  for (const Case& c : cases) {
    // No row expects 99, so a parser that leaves the count unwritten fails, even where nothing is
    // consumed.
    size_t consumed = 99;
    const double value = ParseDoublePrefix(c.text, &consumed);
    char* end = nullptr;
    const double expected = std::strtod(c.text, &end);
    EXPECT_EQ(consumed, c.consumed) << c.why;
    EXPECT_EQ(consumed, size_t(end - c.text)) << c.why;
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(value)) << c.why;
    } else {
      EXPECT_EQ(value, expected) << c.why << ": " << c.text;
      // -0.0 equals 0.0 in the comparison above, so the sign is checked separately.
      EXPECT_EQ(std::signbit(value), std::signbit(expected)) << c.why;
    }
  }
}

TEST_F(NumberTextTest, ParsePrefixReadsDecimalNumbersOnly) {
  // Hex, "inf" and "nan" are not number forms of our texts; a parser that
  // took them would read component names such as "nand" as NaN.
  struct Case {
    const char* text;
    double value;
    size_t consumed;
  };
  // strtod accepts hex, "inf" and "nan", so it cannot judge these rows and the values are written
  // out. Of "0x10" only the leading zero is read.
  const Case cases[] = {{"0x10", 0.0, 1}, {"inf", 0.0, 0}, {"-infinity", 0.0, 0}, {"nand", 0.0, 0}};
  for (const Case& c : cases) {
    size_t consumed = 99;
    EXPECT_EQ(ParseDoublePrefix(c.text, &consumed), c.value) << c.text;
    EXPECT_EQ(consumed, c.consumed) << c.text;
  }
  // A null text reads as zero, and the count pointer may be omitted.
  EXPECT_EQ(ParseDoublePrefix(nullptr), 0.0);
}

TEST_F(NumberTextTest, RoundTripAtSeventeenDigits) {
  for (double value : SampleValues()) {
    const std::string text = FormatGeneralDigits(value, 17);
    EXPECT_EQ(ParseDoublePrefix(text.c_str()), value) << text;
    // Sixteen decimals plus the leading digit are the same 17 significant digits as above, enough
    // to identify any double.
    const std::string exponent = FormatExponent(value, 16);
    EXPECT_EQ(ParseDoublePrefix(exponent.c_str()), value) << exponent;
  }
}

}  // namespace
