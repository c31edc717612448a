/*
 * Checks the text form of engineering values from both sides: tables of texts go through the
 * readers, tables of numbers through the writers, and a sweep over the decades tests that written
 * text reads back to the digits it shows. The plain and the Meg variants share their rows, so a
 * row with two different expected columns marks where they part. The writers take their digit
 * count from a program-wide setting, which the fixture resets after each test. Clamping, dialog
 * exchange and a comma locale are checked on top of that.
 */
#include "foundation/spice_value.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "foundation/number_text.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/test_numbers.h"

namespace {

using vel::testing::kInf;
using vel::testing::kNaN;

// Every test leaves the program-wide digit count as it found it.
class SpiceValueTest : public ::testing::Test {
 protected:
  void TearDown() override { SetSignificantDigits(6); }
};

// Values are products of a decimal and a power of ten, so compare with a
// relative tolerance of a few ulps.
void ExpectNear(double actual, double expected, const std::string& why) {
  // Infinity needs plain equality: the difference of two infinities is NaN, and a tolerance scaled
  // from infinity is itself infinite.
  if (std::isinf(expected)) {
    EXPECT_EQ(actual, expected) << why;
    return;
  }
  // The tolerance scales with the expected number: 4700 allows 4.7e-12, about five steps of a
  // double there. An expected 0 allows nothing but 0.
  EXPECT_NEAR(actual, expected, std::fabs(expected) * 1e-15) << why;
}

TEST_F(SpiceValueTest, ParseTable) {
  struct Case {
    std::string text;
    double plain;  // ParseSpiceValue
    double meg;    // ParseSpiceValueWithMeg
    const char* why;
  };
  const Case cases[] = {
      {"4k7", 4700, 4700, "a scale letter stands for the point"},
      {"10k", 1e4, 1e4, "plain scale letter"},
      {"1.5k", 1500, 1500, "decimal point and letter"},
      {"1e3", 1000, 1000, "e is an exponent, not a letter"},
      {"-4k7", -4700, -4700, "sign"},
      {"2u2", 2.2e-6, 2.2e-6, "small letter as point"},
      {"10V", 10, 10, "unit letter only ends the number"},
      {"10kV", 1e4, 1e4, "the first letter sets the scale, a trailing unit is dropped"},
      {"10uF", 1e-5, 1e-5, "F after u is not a second scale"},
      {"4k7u", 4000, 4000, "text between the first and the last letter is lost"},
      {"1.5k3", 1500, 1500, "a head that holds a point ignores the fraction"},
      {"k5", 500, 500, "letter first: the head is empty"},
      {"1 k", 1000, 1000, "a blank before the letter is passed over"},
      {"  5  ", 5, 5, "blank padding is trimmed"},
      {"\t7\n", 7, 7, "tabs and line ends are trimmed"},
      {"5 6", 5, 5, "the conversion stops at the blank"},
      {"1,5", 0, 0, "a comma is no decimal separator"},
      {"abc", 0, 0, "a is not part of any value"},
      {"", 0, 0, "empty"},
      {"e5", 0, 0, "only pass-through characters but no number"},
      {"1M", 1e6, 1e6, "upper-case M is mega"},
      {"1m", 1e-3, 1e-3, "lower-case m is milli"},
      {"1meg", 1e-3, 1e6, "only the SPICE reader knows meg"},
      {"1MEG", 1e6, 1e6, "M, pass-through E, G: still mega"},
      {"2.2Meg", 2.2e6, 2.2e6, "mixed case"},
      {"100meg", 0.1, 1e8, "SPICE mega in lower case"},
      {"1meg5", 1.5e-3, 1e6, "the meg reader drops everything from meg on"},
      {"10\xC3" "F", 10, 10, "a byte of 128 or above ends the scan and the number"},
      {"1\x80" "abc", 1, 1, "nothing after such a byte is looked at"},
      {"\xC2\xB5" "5", 0, 0, "such a byte first leaves no number"},
      {std::string("5\0k", 3), 5, 5, "an embedded NUL ends the text"},
      {"1" + std::string(253, '0'), 1e253, 1e253, "254 characters are read"},
      {"1" + std::string(254, '0'), 0, 0, "255 characters are too long"},
      {"  5" + std::string(300, ' '), 5, 5, "the length counts after trimming"},
      {"1e999", kInf, kInf, "overflow follows the C conversion"},
  };
  for (const Case& c : cases) {
    // The plain reader trims the string it is given, so each reader gets its own copy with the
    // table's padding.
    std::string plain = c.text;
    ExpectNear(ParseSpiceValue(plain), c.plain, std::string("plain: ") + c.why);
    std::string meg = c.text;
    ExpectNear(ParseSpiceValueWithMeg(meg), c.meg, std::string("meg: ") + c.why);
  }
}

// A sub-unit value typed with its letter is the very double the same decimal
// written as a C++ literal gives; the compiler's rounding is the oracle.
TEST_F(SpiceValueTest, SubUnitLettersReadAsTheTypedDecimal) {
  // Equality is exact here, unlike in ExpectNear. 1e-6 has no exact double, so multiplying by it
  // rounds on top of a rounded factor and can miss the literal by a step; these rows leave no room
  // for that.
  struct Case {
    const char* text;
    double literal;
  };
  const Case cases[] = {
      {"10u", 1e-5},   {"4.7n", 4.7e-9}, {"33p", 33e-12}, {"1.5m", 1.5e-3},
      {"100f", 100e-15}, {"2u2", 2.2e-6}, {"3m", 3e-3},    {"47P", 47e-12},
      {"220N", 220e-9}, {"1U", 1e-6},   {"-10u", -1e-5}, {"0.5u", 0.5e-6},
  };
  for (const Case& c : cases) {
    std::string plain = c.text;
    EXPECT_EQ(ParseSpiceValue(plain), c.literal) << c.text;
    double windowValue = 0;
    EXPECT_TRUE(ParseValueFromWindow(c.text, windowValue)) << c.text;
    EXPECT_EQ(windowValue, c.literal) << c.text;
  }
  // A head that is itself inexact (0.1) may land one step beside the
  // literal, never further.
  for (const auto& [text, literal] : {std::pair{"0.1u", 0.1e-6}, std::pair{"0.3n", 0.3e-9}, std::pair{"0.7p", 0.7e-12}}) {
    std::string plain = text;
    const double value = ParseSpiceValue(plain);
    // The three literals lie between 0 and 1, so nextafter toward 0.0 gives the double just below
    // and toward 1.0 the one just above.
    EXPECT_GE(value, std::nextafter(literal, 0.0)) << text;
    EXPECT_LE(value, std::nextafter(literal, 1.0)) << text;
  }
}

TEST_F(SpiceValueTest, PlainParseTrimsTheCallersText) {
  std::string text = "  4k7\t";
  EXPECT_EQ(ParseSpiceValue(text), 4700);
  EXPECT_EQ(text, "4k7");
}

TEST_F(SpiceValueTest, WindowParse) {
  struct Case {
    std::string text;
    bool ok;
    double value;
    const char* why;
  };
  // The limit of 255 characters cuts the text here instead of refusing it: 1 with 299 zeros is
  // read as 1 with 254 zeros, 1e254, while ParseSpiceValue gives 0 for a text that long. In the
  // next row 5 and 254 blanks fill the 255 places, so the x is not reached.
  const Case cases[] = {
      {"4k7", true, 4700, "same scan as the text parser"},
      {"", true, 0, "an empty box is 0"},
      {"  5  ", true, 5, "blanks pass through without trimming"},
      {"abc", false, 0, "invalid character"},
      {"1,5", false, 0, "comma"},
      {"1" + std::string(299, '0'), true, 1e254, "only the first 255 characters are read"},
      {"5" + std::string(254, ' ') + "x", true, 5, "an invalid character beyond 255 is not read"},
      {"10\xC3" "F", true, 10, "a byte of 128 or above ends the scan"},
  };
  for (const Case& c : cases) {
    // A start value that no row expects shows whether a failed read wrote to the output.
    double value = -123.0;
    EXPECT_EQ(ParseValueFromWindow(c.text, value), c.ok) << c.why;
    if (c.ok) ExpectNear(value, c.value, c.why);
    else EXPECT_EQ(value, -123.0) << c.why << ": a failed read leaves the output";
  }
}

// What a value box may hold: every text the parsers read as the number
// it shows, and braced parameter expressions. The refused ones are texts
// the parsers turn into 0 or into some other number without a word.
TEST_F(SpiceValueTest, ValueTextCheck) {
  // The check is stricter than the readers. By the rules in ParseTable 5 6 reads as 5, 4k7u as
  // 4000 and 1.5k3 as 1500, so accepting such a text would store a number other than the one
  // typed. {Rtop} passes although no such name is defined here.
  const std::pair<const char*, bool> cases[] = {
      {"100pF", true}, {"1M", true}, {"2k2", true}, {"4k7", true}, {"10uF", true},
      {"10kV", true}, {"1.5k", true}, {"-4k7", true}, {"1e3", true}, {"+5", true},
      {" 10k ", true}, {"2.2Meg", true}, {"1MEG", true}, {"0.5", true}, {".5u", true},
      {"{Rtop}", true}, {"{Rtop*2}", true},
      // read as 0
      {"1Mohm", false}, {"10uH", false}, {"0.5mil", false}, {"1,5", false}, {"abc", false},
      {"", false}, {"   ", false}, {"k", false}, {"e3", false}, {"1e", false},
      // read as some other number
      {"5 6", false}, {"4k7u", false}, {"1.5k3", false}, {"1meg5", false}, {"10 k", false},
      {"{Rtop", false}, {"{a}{b}", false}, {"{}", false}, {"10\xb5F", false},
  };
  for (const auto& [text, readable] : cases) {
    EXPECT_EQ(IsEngineeringValueText(text), readable) << "'" << text << "'";
  }
}

TEST_F(SpiceValueTest, FormatTable) {
  struct Case {
    double value;
    const char* plain;
    const char* meg;
    const char* why;
  };
  // The letter is picked from the unrounded value. 999.9999 is below 1000 and gets none, then six
  // digits round it to 1000; 999999.5 gets K and shows as 1000K, not 1M. Near the outer ends the
  // letter stays while the scaled number turns to exponent form: 9.99e21 over 1e12 is 9.99e9,
  // written 9.99e+009T.
  const Case cases[] = {
      {0.0, "0", "0", "zero"},
      {-0.0, "0", "0", "negative zero"},
      {1.0, "1", "1", "unit scale writes no letter"},
      {150, "150", "150", "no trailing zeros in fixed form"},
      {100, "100", "100", "zeros before the point stay"},
      {999.9999, "1000", "1000", "letter chosen before rounding"},
      {999999.5, "1000K", "1000K", "the same at the kilo boundary"},
      {4700, "4.7K", "4.7K", "kilo is upper-case K"},
      {-4700, "-4.7K", "-4.7K", "sign"},
      {1234.5678, "1.23457K", "1.23457K", "six significant digits"},
      {1e6, "1M", "1Meg", "mega"},
      {12345678, "12.3457M", "12.3457Meg", "mega with digits"},
      {1e9, "1G", "1G", "giga"},
      {1.5e12, "1.5T", "1.5T", "tera"},
      {9.99e21, "9.99e+009T", "9.99e+009T",
       "T reaches up to 1e22: the scaled number needs an exponent"},
      {1e22, "1e+022", "1e+022", "from 1e22 no letter"},
      {1.5e30, "1.5e+030", "1.5e+030", "exponent kept intact"},
      {0.5, "500m", "500m", "milli"},
      {1e-3, "1m", "1m", "milli boundary"},
      {2.2e-6, "2.2u", "2.2u", "micro"},
      {-1e-9, "-1n", "-1n", "nano"},
      {1e-12, "1p", "1p", "pico boundary"},
      {2.5e-13, "250f", "250f", "femto"},
      {1e-20, "1e-005f", "1e-005f", "f reaches down to 1e-23"},
      {1e-24, "1e-024", "1e-024", "below 1e-23 no letter"},
      {1e308, "1e+308", "1e+308", "largest decade"},
      {kInf, "inf", "inf", "no garbage for infinity"},
      {kNaN, "nan", "nan", "no garbage for NaN"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatSpiceValue(c.value), c.plain) << c.why;
    EXPECT_EQ(SetWindowValueText(c.value), c.plain) << c.why;
    EXPECT_EQ(FormatSpiceValueWithMeg(c.value), c.meg) << c.why;
  }
}

TEST_F(SpiceValueTest, FormattedTextParsesBack) {
  // The written text and its reader must agree across every decade,
  // including the unscaled ones, to the digits written.
  for (unsigned digits : {6u, 12u}) {
    SetSignificantDigits(digits);
    // Rounding to a number of digits errs by at most half a unit in the last one, relative to a
    // mantissa of at least 1: 5e-6 for 6 digits. The factor 1.0001 leaves room for the rounding of
    // the doubles. Writing 1.0 keeps the subtraction out of unsigned arithmetic, where 1 - 6 would
    // wrap.
    const double tolerance = 0.5 * std::pow(10.0, 1.0 - digits) * 1.0001;
    // The range runs past both ends of the lettered scales, below 1e-23 and from 1e22.
    // 9.99999999999 rounds up into the next decade at 6 digits and keeps its own at 12.
    for (int exponent = -30; exponent <= 30; ++exponent)
      for (double mantissa : {1.0, 1.234567890123, 4.7, 9.99999999999}) {
        const double magnitude = mantissa * std::pow(10.0, exponent);
        for (double value : {magnitude, -magnitude}) {
          std::string meg = FormatSpiceValueWithMeg(value);
          const double back = ParseSpiceValueWithMeg(meg);
          EXPECT_NEAR(back, value, std::fabs(value) * tolerance) << meg;
          double window = 0;
          ASSERT_TRUE(ParseValueFromWindow(SetWindowValueText(value), window));
          EXPECT_NEAR(window, value, std::fabs(value) * tolerance) << SetWindowValueText(value);
        }
      }
  }
}

// One digit turns 4700 into 5K, while 470 has no letter to shorten it and falls to 5e+002. Counts
// of 0 and 13 are ignored: after 0 the getter still gives the 12 set before.
TEST_F(SpiceValueTest, SignificantDigits) {
  EXPECT_EQ(GetSignificantDigits(), 6u);
  SetSignificantDigits(1);
  EXPECT_EQ(FormatSpiceValue(4700), "5K");
  EXPECT_EQ(FormatSpiceValue(470), "5e+002") << "more integer digits than digits";
  SetSignificantDigits(12);
  EXPECT_EQ(FormatSpiceValue(1.0 / 3.0), "333.333333333m");
  EXPECT_EQ(FormatSpiceValue(4700), "4.7K");
  SetSignificantDigits(0);
  EXPECT_EQ(GetSignificantDigits(), 12u);
  SetSignificantDigits(13);
  EXPECT_EQ(GetSignificantDigits(), 12u);
}

// R stands for the unit scale, zero included, and b for values that get no letter: infinity, NaN
// and other magnitudes below 1e-23 or from 1e22 up. Each scale includes its lower bound, so 1000
// is K and 999 is R. The sign plays no part: -1e6 gives M.
TEST_F(SpiceValueTest, SuffixLetters) {
  struct Case {
    double value;
    char letter;
  };
  const Case cases[] = {
      {0, 'R'},     {1, 'R'},     {999, 'R'},  {1000, 'K'},   {-1e6, 'M'},   {1e21, 'T'},
      {1e22, 'b'},  {0.999, 'm'}, {1e-3, 'm'}, {9.99e-4, 'u'}, {1e-23, 'f'}, {9e-24, 'b'},
      {1e300, 'b'}, {1e-300, 'b'}, {kInf, 'b'}, {kNaN, 'b'},
  };
  for (const Case& c : cases) EXPECT_EQ(SuffixLetterForValue(c.value), c.letter) << c.value;
}

// The clamps change the variable in place and return true when they left it alone. NaN becomes 0;
// other values out of range get a fixed round number with their sign, not the limit itself. For
// doubles the two signs differ: 1e308 above, but -1e307 below.
TEST_F(SpiceValueTest, Clamps) {
  struct Case {
    double value;
    double expected;
    bool unchanged;
  };
  // min() is the smallest positive normal number, not the most negative one. Half of it is
  // subnormal and counts as out of range, while 0.0 is let through.
  const double dblMin = std::numeric_limits<double>::min();
  const double dblMax = std::numeric_limits<double>::max();
  const Case toDouble[] = {
      {kNaN, 0, false},          {-kInf, -1e307, false},        {kInf, 1e308, false},
      {1.0, 1.0, true},          {0.0, 0.0, true},              {dblMin, dblMin, true},
      {dblMax, dblMax, true},    {dblMin / 2, 1e-307, false},   {-dblMin / 4, -1e-307, false},
  };
  for (const Case& c : toDouble) {
    double value = c.value;
    EXPECT_EQ(ClampToDoubleRange(value), c.unchanged) << c.value;
    EXPECT_EQ(value, c.expected) << c.value;
  }
  const double fltMax = std::numeric_limits<float>::max();
  const double fltMin = std::numeric_limits<float>::min();
  const Case toFloat[] = {
      {kNaN, 0, false},         {kInf, 1e37, false},        {-kInf, -1e37, false},
      {fltMax, fltMax, true},   {std::ldexp(1.0, 128), 1e37, false}, {-1e300, -1e37, false},
      {fltMin, fltMin, true},   {fltMin / 2, 1e-37, false}, {-1e-300, -1e-37, false},
      {0.0, 0.0, true},         {1.0, 1.0, true},
  };
  for (const Case& c : toFloat) {
    double value = c.value;
    EXPECT_EQ(ClampToFloatRange(value), c.unchanged) << c.value;
    EXPECT_EQ(value, c.expected) << c.value;
  }
}

TEST_F(SpiceValueTest, NormalizeText) {
  EXPECT_EQ(NormalizeSpiceValueText("100Meg"), "100Meg");
  EXPECT_EQ(NormalizeSpiceValueText("5V"), "5");
  EXPECT_EQ(NormalizeSpiceValueText("  4k7 "), "4.7K");
  EXPECT_EQ(NormalizeSpiceValueText("abc"), "0");
  // The text goes to SPICE, which reads meg in any case as mega.
  EXPECT_EQ(NormalizeSpiceValueText("100meg"), "100Meg");
  EXPECT_EQ(NormalizeSpiceValueText("1m"), "1m");
}

// The first argument gives the direction: true moves the box text into the variable, false writes
// the variable into the box.
TEST_F(SpiceValueTest, DialogExchange) {
  vel::testing::ScriptedUiServices ui;

  std::string box = "4k7";
  double value = 0;
  EXPECT_TRUE(DDX_SpiceValue(true, box, value));
  EXPECT_EQ(value, 4700);

  box = "1e999";
  EXPECT_TRUE(DDX_SpiceValue(true, box, value));
  EXPECT_EQ(value, 1e308) << "saved values are clamped into the double range";
  EXPECT_TRUE(ui.messages.empty());

  box = "12abc";
  value = 3;
  EXPECT_FALSE(DDX_SpiceValue(true, box, value));
  EXPECT_EQ(value, 3) << "a failed exchange keeps the variable";
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Invalid value");
  EXPECT_EQ(ui.messages[0].buttons, vel::MessageButtons::Ok);

  value = 2.2e-6;
  EXPECT_TRUE(DDX_SpiceValue(false, box, value));
  EXPECT_EQ(box, "2.2u");

  value = -kInf;
  EXPECT_TRUE(DDX_SpiceValue(false, box, value));
  EXPECT_EQ(value, -1e307) << "loading clamps the variable itself";
  EXPECT_EQ(box, "-1e+307");
}

// A program that sets its locale from the environment may have a comma as
// decimal separator; values read and write the same regardless.
TEST_F(SpiceValueTest, IndependentOfCommaLocale) {
  // setlocale with a null name only asks for the current one. The string it returns may be
  // overwritten by the next call, so it is copied first.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  bool found = false;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "ru_RU.UTF-8"})
    if (std::setlocale(LC_NUMERIC, name)) {
      found = true;
      break;
    }
  char probe[32];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  if (!found || std::string(probe) != "1,5") {
    std::setlocale(LC_NUMERIC, saved.c_str());
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }

  std::string text = "4.7k";
  const double parsed = ParseSpiceValue(text);
  std::string comma = "1,5";
  const double commaParsed = ParseSpiceValue(comma);
  const std::string formatted = FormatSpiceValue(1234.5678);
  const std::string exponent = FormatExponent(1.5, 2);
  const std::string general = FormatGeneralDigits(0.5, 3);
  size_t consumed = 0;
  // A conversion tied to the locale would stop at the point, with 2 as the value and one character
  // consumed.
  const double prefix = ParseDoublePrefix("2.5", &consumed);
  // The results are collected first and the locale goes back here, so the checks and their
  // messages run in the saved one.
  std::setlocale(LC_NUMERIC, saved.c_str());

  EXPECT_EQ(parsed, 4700);
  EXPECT_EQ(commaParsed, 0);
  EXPECT_EQ(formatted, "1.23457K");
  EXPECT_EQ(exponent, "1.50e+000");
  EXPECT_EQ(general, "0.500");
  EXPECT_EQ(prefix, 2.5);
  EXPECT_EQ(consumed, 3u);
}

}  // namespace
