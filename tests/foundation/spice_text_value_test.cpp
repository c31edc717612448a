#include "foundation/spice_text_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "foundation/spice_value.h"

namespace {

// How SPICE reads a number in its own text. The engine is the reference:
// "R1 a 0 1M" is one milliohm there, so it must be here.
TEST(SpiceTextValueTest, ReadsNumbersAsTheEngineDoes) {
  struct Case {
    const char* text;
    double value;
    bool plain;
    const char* why;
  };
  const Case cases[] = {
      {"1M", 1e-3, true, "M is milli"},
      {"1m", 1e-3, true, "m is milli"},
      {"1meg", 1e6, true, "meg is mega"},
      {"1MEG", 1e6, true, "... in any case"},
      {"2.2Meg", 2.2e6, true, "... as this program writes it"},
      {"1mil", 25.4e-6, true, "mil is a thousandth of an inch"},
      {"1kohm", 1e3, false, "letters after the scale letter are ignored"},
      {"0.5uA", 0.5e-6, false, "... a unit"},
      {".1ns", 1e-10, false, "... after a number that starts with a point"},
      {"10V", 10, false, "V is no scale letter: only a unit"},
      {"4k7", 4e3, false, "digits after the letter are no fraction"},
      {"2.5E-3", 2.5e-3, true, "an exponent in upper case"},
      {"2.5e+3k", 2.5e6, true, "an exponent and a scale letter"},
      {"1e", 1, false, "an e without digits is a letter"},
      {"-4.7u", -4.7e-6, true, "a sign"},
      {"+5", 5, true, "a plus sign"},
      {"  7p  ", 7e-12, true, "blanks around"},
      {"1T", 1e12, true, "tera"},
      {"3G", 3e9, true, "giga"},
      {"5f", 5e-15, true, "femto"},
      {"4.1n", 4.1e-9, true, "the scale goes into the conversion: the nearest double to 4.1e-9"},
      {"12.3456789f", 1.23456789e-14, true, "... every digit of it"},
      {"1e999", std::numeric_limits<double>::infinity(), true, "overflow as the C reader gives it"},
  };
  for (const Case& c : cases) {
    const std::optional<SpiceNumberText> read = ReadSpiceNumber(c.text);
    ASSERT_TRUE(read.has_value()) << c.text << ": " << c.why;
    EXPECT_EQ(read->value, c.value) << c.text << ": " << c.why;
    EXPECT_EQ(read->plain, c.plain) << c.text << ": " << c.why;
    EXPECT_EQ(ParseSpiceTextValue(c.text), c.value) << c.text;
  }
  for (const char* text : {"", "abc", "k1", ".", "-", "e5", "OnSemi"}) {
    EXPECT_FALSE(ReadSpiceNumber(text).has_value()) << '"' << text << '"';
    EXPECT_EQ(ParseSpiceTextValue(text), 0.0) << '"' << text << '"';
  }
}

// The program's own fields keep their rule: M is mega there.
TEST(SpiceTextValueTest, TheProgramsOwnFieldsKeepMegaForM) {
  EXPECT_EQ(ParseSpiceValue("1M"), 1e6);
  EXPECT_EQ(ParseSpiceTextValue("1M"), 1e-3);
}

TEST(SpiceTextValueTest, WritesTheShortestTextThatReadsBackTheSameDouble) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {1e6, "1Meg"},
      {2.2e6, "2.2Meg"},
      {4700, "4.7k"},
      {1e-3, "1m"},
      {1.23456789e-14, "12.3456789f"},
      {1.0000001, "1.0000001"},
      {4.1e-9, "4.1n"},
      {0.568, "568m"},
      {-4700, "-4.7k"},
      {150, "150"},
      {1e-14, "10f"},
      {1.5e30, "1.5e+30"},
      {1e-30, "1e-30"},
      {0.1 + 0.2, "300.00000000000006m"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatSpiceTextValue(c.value), c.text) << c.value;
  }
}

TEST(SpiceTextValueTest, DisplayDigitsNeverReachSpiceText) {
  const unsigned before = GetSignificantDigits();
  SetSignificantDigits(3);
  EXPECT_EQ(FormatSpiceTextValue(1.23456789e-14), "12.3456789f");
  EXPECT_EQ(FormatSpiceValue(1.23456789e-14), "12.3f") << "the display keeps its digits";
  SetSignificantDigits(before);
}

// Every double goes through the SPICE text and comes back bit for bit, and
// mega is never written as a bare M, which SPICE reads as milli.
TEST(SpiceTextValueTest, EveryDoubleSurvivesTheRoundTrip) {
  std::mt19937_64 random(16);
  std::vector<double> values = {1e-23, 9.99999999999999e-24, 1e22, 999.9999999999999, 1e6 - 1e-9,
                                std::numeric_limits<double>::min(), std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::denorm_min()};
  std::uniform_real_distribution<double> exponent(-30, 30);
  for (int i = 0; i < 20000; ++i) {
    values.push_back(std::pow(10.0, exponent(random)) * (random() % 2 ? 1 : -1));
    uint64_t bits = random();
    double any = 0;
    std::memcpy(&any, &bits, sizeof any);
    if (std::isfinite(any)) values.push_back(any);
  }
  // A text written for the program's own reader (which takes "M" as mega
  // and scales the digits before a letter by multiplying or dividing)
  // comes back exactly through that reader too.
  const SpiceValueReader ownReader = [](std::string_view text) { return ParseSpiceValueWithMeg(std::string(text)); };
  for (double value : values) {
    const std::string text = FormatSpiceTextValue(value);
    EXPECT_EQ(ParseSpiceTextValue(text), value) << text;
    EXPECT_TRUE(text.find('M') == std::string::npos || text.find("Meg") != std::string::npos) << text;
    const std::string plain = FormatShortestNumber(value);
    EXPECT_EQ(ParseSpiceTextValue(plain), value) << plain;
    const std::string own = FormatSpiceTextValue(value, ownReader);
    EXPECT_EQ(ownReader(own), value) << own;
  }
}

// A value read from a field or label ("6.0906n", typed or written there
// by a design) goes into SPICE text as those digits: the field's reading
// is the double of the same number written with its exponent, which SPICE
// reads back exactly, so no seventeen digits of a last-place difference
// reach the netlist.
TEST(SpiceTextValueTest, AFieldsValueIsWrittenAsItsOwnDigits) {
  struct Case {
    const char* field;
    double literal;
    const char* spice;
  };
  const Case cases[] = {
      {"6.0906n", 6.0906e-9, "6.0906n"},   {"17.2268n", 17.2268e-9, "17.2268n"}, {"4.1n", 4.1e-9, "4.1n"},
      {"159.155m", 159.155e-3, "159.155m"}, {"4k7", 4.7e3, "4.7k"},               {"2.2M", 2.2e6, "2.2Meg"},
      {"2.2Meg", 2.2e6, "2.2Meg"},         {"0.33u", 0.33e-6, "330n"},           {"1.5e3k", 1.5e6, "1.5Meg"},
      {"-68.1p", -68.1e-12, "-68.1p"},     {"12.3456f", 12.3456e-15, "12.3456f"}, {"10u", 1e-5, "10u"},
      {"3.3T", 3.3e12, "3.3T"},            {"100", 100, "100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const double read = ParseSpiceValueWithMeg(std::string(c.field));
    EXPECT_EQ(read, c.literal);
    EXPECT_EQ(FormatSpiceTextValue(read), c.spice);
    EXPECT_EQ(ParseSpiceTextValue(c.spice), read);
  }
}

// The scale letter moves the exponent before the digits are converted, so
// digits that alone would fall below or beyond the doubles still read as
// the value they stand for with their letter.
TEST(SpiceTextValueTest, TheScaleLetterCountsBeforeTheDigitsOverflowOrVanish) {
  for (const auto& [text, value] : {std::pair{"1e-330T", 1e-318}, std::pair{"1e310m", 1e307},
                                    std::pair{"-1e-310k", -1e-307}, std::pair{"1e-3k", 1.0}}) {
    SCOPED_TRACE(text);
    std::string field = text;
    EXPECT_EQ(ParseSpiceValueWithMeg(field), value);
  }
  std::string beyond = "1e400k";
  EXPECT_EQ(ParseSpiceValueWithMeg(beyond), std::numeric_limits<double>::infinity());
  std::string below = "1e-400f";
  EXPECT_EQ(ParseSpiceValueWithMeg(below), 0.0);
}

}  // namespace
