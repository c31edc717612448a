/*
 * Pins down how formula text becomes a number: operators, scale letters, functions, constants,
 * variables and random draws. Evaluation is forgiving: text that cannot be read counts as 0 and
 * ends the expression, while the call still reports success, so the tests check values more than
 * return codes. Assignments go into one shared variable table of fixed size that later expressions
 * read, which is why the fixture empties it around each test. Assignment lists fill the same table
 * but read plain SPICE numbers instead of expressions. Random draws share a second piece of global
 * state, the RandomSource sequence.
 */
#include "foundation/expression_evaluator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/random_source.h"

namespace {

struct ValueCase {
  std::string text;
  double expected;
  const char* reason;
};

// Expressions, lookups and assignment lists reach the same variables through free functions, so a
// name left by one test would be visible in the next. Clearing before and after makes the tests
// independent of their order.
class ExpressionEvaluatorTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearVariables(); }
  void TearDown() override { ClearVariables(); }

  static double Eval(const std::string& text) {
    // An odd starting value exposes a call that reports success without writing its result; a
    // start of 0 would pass for the common answer 0.
    double value = -12345;
    EXPECT_TRUE(EvaluateExpression(text, value)) << text;
    return value;
  }

  // The cases of one table run in order without clearing in between, so a variable assigned in one
  // row is still set in the rows below it.
  static void ExpectCases(const std::vector<ValueCase>& cases) {
    for (const ValueCase& c : cases) {
      // The tolerance grows with the expected value, about 3e-4 for the speed of light, and never
      // falls below 1e-12, so an expected 0 does not demand a bit-exact result.
      const double tolerance = 1e-12 * std::max(1.0, std::fabs(c.expected));
      EXPECT_NEAR(Eval(c.text), c.expected, tolerance) << '"' << c.text << "\": " << c.reason;
    }
  }

  static bool Has(const std::string& name, double& value) { return LookupVariable(name, value); }
};

// A second ^ stops the whole evaluation and not just the power: 2^3^2 gives 2^3 = 8, and the stop
// passes out through parentheses, so (2^3^2)*2 is 8 as well. The sign belongs to the operand,
// which makes -2^2 equal (-2)^2 = 4. A zero divisor is replaced by 1, so 5.5%0 is fmod(5.5, 1) =
// 0.5.
TEST_F(ExpressionEvaluatorTest, PrecedenceAndAssociativity) {
  ExpectCases({
      {"1+2*3", 7, "* binds tighter than +"},
      {"(1+2)*3", 9, "parentheses override precedence"},
      {"10-4-3", 3, "- is left-associative"},
      {"64/4/2", 8, "/ is left-associative"},
      {"2*3^2", 18, "^ binds tighter than *"},
      {"2^3^2", 8, "a second ^ is not taken: the expression ends at it"},
      {"2^3^2+100", 8, "... and nothing after it counts"},
      {"(2^3^2)*2", 8, "... not even outside the parentheses"},
      {"-2^2", 4, "the sign binds tighter than ^"},
      {"2^-1", 0.5, "a signed exponent"},
      {"2*-3", -6, "a sign after an operator"},
      {"+5", 5, "a plus sign is accepted"},
      {"7%3", 1, "% is the remainder"},
      {"-7%3", -1, "the remainder keeps the dividend's sign (fmod)"},
      {"7.5%2", 1.5, "the remainder of non-integers"},
      {"5/0", 5, "a zero divisor counts as 1"},
      {"5%0", 0, "... for % too"},
      {"5.5%0", 0.5, "... so x%0 is the fraction of x"},
      {"()+3", 3, "empty parentheses are 0 and the expression goes on"},
      {"2*(3+4)", 14, "nested sum"},
      {"((((1+1))))*2", 4, "deep but reasonable nesting"},
      {"  1 +\t2  ", 3, "blanks and tabs anywhere"},
  });
}

// In expressions the case of m matters, 1m being 1e-3 and 1M being 1e6, while k works in both
// cases. A scale letter may stand for the decimal point: 4k7 is 4700, and half of it 2350. The
// exponent is applied before the scale letter, so 2E+3k is 2000 times 1000. Letters behind the
// scale letter must be consumed with the number, or the expression would end there and lose the +1
// of 1kohm+1.
TEST_F(ExpressionEvaluatorTest, NumbersReadAsEngineeringValues) {
  ExpectCases({
      {"4k7/2", 2350, "a scale letter in place of the decimal point"},
      {"1.5k", 1500, "kilo"},
      {"1K", 1000, "kilo in upper case"},
      {"1m", 1e-3, "lower-case m is milli"},
      {"1M", 1e6, "upper-case M is mega"},
      {"2meg", 2e6, "meg is mega in any case, as SPICE reads it"},
      {"2MEG*3", 6e6, "... and the expression goes on after it"},
      {"3mil", 76.2e-6, "mil is a thousandth of an inch"},
      {"10uF*2", 20e-6, "unit letters after the scale letter belong to the number"},
      {"1kohm+1", 1001, "... so the expression goes on after them"},
      {"10p", 1e-11, "pico"},
      {"3n", 3e-9, "nano"},
      {"2u", 2e-6, "micro"},
      {"1f", 1e-15, "femto"},
      {"2G", 2e9, "giga"},
      {"1T", 1e12, "tera"},
      {"1e3-2", 998, "lower-case e is an exponent"},
      {"2.5e+6", 2.5e6, "exponent with a sign"},
      {"1e-3*2", 2e-3, "negative exponent, then an operator"},
      {"1E3", 1000, "an exponent in upper case"},
      {"1.5E-12*2", 3e-12, "... with its sign, inside an expression"},
      {"2E+3k", 2e6, "an exponent before a scale letter"},
      {"2E", 2, "an E without digits is a name, which ends the expression"},
      {".5+.25", 0.75, "a number may start with a point"},
  });
}

// Some arguments outside a function's domain give 0, as with acosh below 1, atanh at or beyond 1
// in size, and db(0). The argument is evaluated, and its assignment stored, before the rest of the
// expression is read: sqrt(x=4)+x is 2 + 4 = 6.
TEST_F(ExpressionEvaluatorTest, EveryFunction) {
  ExpectCases({
      {"sin(0.5)", std::sin(0.5), "sin"},
      {"cos(0.5)", std::cos(0.5), "cos"},
      {"tan(0.5)", std::tan(0.5), "tan"},
      {"asin(0.5)", std::asin(0.5), "asin"},
      {"acos(0.5)", std::acos(0.5), "acos"},
      {"atan(0.5)", std::atan(0.5), "atan"},
      {"sinh(0.5)", std::sinh(0.5), "sinh"},
      {"cosh(0.5)", std::cosh(0.5), "cosh"},
      {"tanh(0.5)", std::tanh(0.5), "tanh"},
      {"asinh(1)", std::asinh(1.0), "asinh"},
      {"asinh(-2)", std::asinh(-2.0), "asinh of a negative value"},
      {"acosh(2)", std::acosh(2.0), "acosh"},
      {"acosh(0.5)", 0, "acosh below 1 is 0"},
      {"atanh(0.5)", std::atanh(0.5), "atanh"},
      {"atanh(2)", 0, "atanh outside (-1, 1) is 0"},
      {"atanh(-1)", 0, "... including its edge"},
      {"exp(1)", std::exp(1.0), "exp"},
      {"log(1000)", 3, "log is base 10"},
      {"ln(10)", std::log(10.0), "ln is natural"},
      {"sqrt(2)", std::sqrt(2.0), "sqrt"},
      {"floor(-1.5)", -2, "floor rounds down"},
      {"ceil(-1.5)", -1, "ceil rounds up"},
      {"abs(-3)", 3, "abs"},
      {"deg(pi)", 180, "radians to degrees"},
      {"rad(180)", 3.141592653589793, "degrees to radians"},
      {"db(10)", 20, "20 log10"},
      {"db(0)", 0, "db of 0 is 0, not minus infinity"},
      {"sin (0.5)*2", 2 * std::sin(0.5), "a blank before the parenthesis"},
      {"sqrt(x=4)+x", 6, "an argument may be an assignment"},
  });
  // Textbook values, independent of the library used above.
  EXPECT_NEAR(Eval("asinh(1)"), 0.881374, 1e-6);
  EXPECT_NEAR(Eval("atanh(0.5)"), 0.549306, 1e-6);
  // A negative argument to db or sqrt gives NaN and not 0. NaN equals nothing, itself included, so
  // these two cannot be rows of the table above.
  EXPECT_TRUE(std::isnan(Eval("db(-1)")));
  EXPECT_TRUE(std::isnan(Eval("sqrt(-1)")));
}

// Constants can be followed by operators like any operand, and their names must match in case: PI
// is an unknown name, counts as 0 and ends the expression before its +1.
TEST_F(ExpressionEvaluatorTest, EveryConstant) {
  ExpectCases({
      {"pi*2", 6.283185307179586, "pi in full precision"},
      {"2pi", 2e-12, "in an expression this is the number 2p and the name i"},
      {"radian", 57.29577951, "radian"},
      {"k_boltzmann", 1.3806488e-23, "Boltzmann"},
      {"q_electron", 1.602176565e-19, "electron charge"},
      {"c_light", 299792458, "speed of light"},
      {"h_plank", 6.62606957e-34, "Planck"},
      {"mu_0", 1.2566370614e-06, "permeability"},
      {"e_0", 8.85418781e-12, "permittivity"},
      {"PI+1", 0, "names are case-sensitive"},
  });
  double value = 0;
  // Looked up directly, 2pi is one name with its own stored value of ten digits. The expression
  // parser never gets to that name because a leading digit starts a number.
  ASSERT_TRUE(LookupVariable("2pi", value));
  EXPECT_DOUBLE_EQ(value, 6.283185307);
}

// Two effects combine here: the unreadable operand counts as 0, and nothing after it is evaluated.
// So q+2 is 0 and not 2, and 3+q is 3. A missing operand behaves the same way: 3* is 3 times 0,
// while 3/ meets the zero-divisor rule and stays 3. The NUL case passes its length explicitly,
// since a string built from the literal alone would already stop at the NUL.
TEST_F(ExpressionEvaluatorTest, UnreadableTextCountsAsZeroAndEndsTheExpression) {
  ExpectCases({
      {"3+q", 3, "an unknown name is 0"},
      {"q*2", 0, "... at the start too"},
      {"q+2", 0, "... and the rest of the text is ignored"},
      {"SIN(0)+1", 0, "function names are case-sensitive"},
      {"sin(0,1)+1", 0, "a wrong argument count"},
      {"sin(1,2,3,4,5)", 0, "more arguments than the parser reads"},
      {"sin()+1", 0, "an empty argument list"},
      {"nosuch(1)+1", 0, "an unknown function"},
      {"1+cos(q)", 2, "an unknown argument is 0 inside the function"},
      {"(1+2", 3, "a missing ) is forgiven"},
      {"3+", 3, "a trailing operator adds 0"},
      {"3*", 0, "... or multiplies by 0"},
      {"3/", 3, "... or divides by a zero divisor, which counts as 1"},
      {"1 2", 1, "text after a complete expression is ignored"},
      {"2)+3", 2, "a stray ) ends the expression"},
      {"3 $ 4", 3, "a character that starts no token"},
      {"3+$4", 3, "... where an operand was expected"},
      {"--5", 0, "only one sign"},
      {"*5", 0, "an operator where an operand was expected"},
      {"=5", 0, "an assignment without a name"},
      {"", 0, "empty text"},
      {"   ", 0, "blank text"},
      {"1+2\n+3", 3, "a line end is not a blank"},
      {std::string("1+2\0+3", 6), 3, "a NUL ends the text"},
      {"\xC3\xA9+1", 0, "non-ASCII bytes are not letters"},
  });
}

TEST_F(ExpressionEvaluatorTest, AssignmentStoresAndReports) {
  double value = 0;
  // Starting at 7 shows that the call writes the flag itself; both 0 and 1 are real answers.
  int assigned = 7;
  EXPECT_EQ(EvaluateText("x = 5", value, assigned), 0);
  EXPECT_EQ(assigned, 1);
  EXPECT_DOUBLE_EQ(value, 5);
  EXPECT_DOUBLE_EQ(Eval("x*2"), 10);

  // The flag is reset on each call, so the 1 left by the assignment above does not survive.
  EvaluateText("x*2", value, assigned);
  EXPECT_EQ(assigned, 0) << "an expression assigns nothing";

  EXPECT_DOUBLE_EQ(Eval("(y=3)*2"), 6) << "assignment inside parentheses";
  ASSERT_TRUE(Has("y", value));
  EXPECT_DOUBLE_EQ(value, 3);

  // The unknown q counts as 0 and ends the sum before +1, so z is stored as 0. The assignment
  // still takes place with what was reached.
  EXPECT_DOUBLE_EQ(Eval("z=q+1"), 0) << "the stored value is what the sum reached";
  ASSERT_TRUE(Has("z", value));
  EXPECT_DOUBLE_EQ(value, 0);

  // Variables are searched before constants. Deleting the variable uncovers the constant again,
  // which shows that it was hidden and not overwritten.
  EXPECT_DOUBLE_EQ(Eval("pi=3"), 3);
  EXPECT_DOUBLE_EQ(Eval("pi"), 3) << "a variable hides a constant of the same name";
  ASSERT_TRUE(DeleteVariable("pi"));
  EXPECT_DOUBLE_EQ(Eval("pi"), 3.141592653589793);

  EXPECT_TRUE(EvaluateNameValue("a", "2*3"));
  ASSERT_TRUE(Has("a", value));
  EXPECT_DOUBLE_EQ(value, 6) << "the value is an expression";
}

// Assigning nothing removes the variable. This differs from assigning 0, which stores a value.
TEST_F(ExpressionEvaluatorTest, EmptyValueDeletes) {
  ASSERT_TRUE(SetVariable("x", 1));
  double value = 0;
  int assigned = 0;
  EvaluateText("x=", value, assigned);
  // The deletion is reported as an assignment, so a caller that watches the flag also learns of
  // removals.
  EXPECT_EQ(assigned, 1);
  EXPECT_FALSE(Has("x", value));

  ASSERT_TRUE(SetVariable("y", 1));
  EvaluateText("y =  \t", value, assigned);
  EXPECT_FALSE(Has("y", value)) << "blanks after = are nothing";

  ASSERT_TRUE(SetVariable("w", 1));
  EXPECT_TRUE(EvaluateNameValue("w", ""));
  EXPECT_FALSE(Has("w", value));

  EXPECT_FALSE(DeleteVariable("w")) << "nothing left to delete";
}

TEST_F(ExpressionEvaluatorTest, VariableTableOperations) {
  // The 42 must survive the failed lookup, so callers can preset a default before they ask.
  double value = 42;
  EXPECT_FALSE(LookupVariable("nothing", value));
  EXPECT_DOUBLE_EQ(value, 42) << "a failed lookup leaves the value untouched";

  ASSERT_TRUE(SetVariable("v", 1));
  ASSERT_TRUE(SetVariable("v", 2));
  // Setting v twice must reuse its slot; a second entry would use up the fixed table and leave it
  // unclear which value a lookup finds.
  EXPECT_EQ(TheExpressionEvaluator().Variables().UsedCount(), 1) << "setting again replaces";
  ASSERT_TRUE(LookupVariable("v", value));
  EXPECT_DOUBLE_EQ(value, 2);
  EXPECT_FALSE(LookupVariable("V", value)) << "case-sensitive";

  // An empty name marks a free slot; it is never a variable.
  EXPECT_FALSE(SetVariable("", 1));
  // The value is preset again because the successful lookup of v has overwritten it with 2.
  value = 42;
  EXPECT_FALSE(LookupVariable("", value));
  EXPECT_DOUBLE_EQ(value, 42);
  EXPECT_FALSE(DeleteVariable(""));

  ClearVariables();
  EXPECT_FALSE(LookupVariable("v", value));
  EXPECT_EQ(TheExpressionEvaluator().Variables().UsedCount(), 0);
}

// Names are cut to 32 characters on storing, lookup and deletion alike. The same cut everywhere is
// what lets a 40-character name find what was stored under its first 32.
TEST_F(ExpressionEvaluatorTest, NamesCountTo32Characters) {
  const std::string name32(32, 'n');
  const std::string name40 = name32 + "abcdefgh";
  const std::string other40 = name32 + "zzzzzzzz";

  EXPECT_DOUBLE_EQ(Eval(name40 + "=7"), 7);
  double value = 0;
  ASSERT_TRUE(LookupVariable(name32, value));
  EXPECT_DOUBLE_EQ(value, 7);
  ASSERT_TRUE(LookupVariable(other40, value)) << "names agreeing in 32 characters are one variable";
  // The parser must consume all 40 characters although it keeps 32. If the tail were left over it
  // would become a new token and end the expression before +1; the result 8 is 7 + 1.
  EXPECT_DOUBLE_EQ(Eval(other40 + "+1"), 8);

  const std::string longName(1000, 'q');
  ASSERT_TRUE(SetVariable(longName, 3));
  ASSERT_TRUE(LookupVariable(std::string(32, 'q'), value));
  EXPECT_DOUBLE_EQ(value, 3);
  // 33 characters are cut to the same 32 as the stored name, so this removes the variable set
  // under 1000 characters.
  EXPECT_TRUE(DeleteVariable(std::string(33, 'q')));
  EXPECT_FALSE(LookupVariable(longName, value));
}

// The table holds kVariableSlotCount distinct names, 512. A full table refuses new names without
// failing the evaluation, so the assigned flag is the way to notice that a value was not kept.
TEST_F(ExpressionEvaluatorTest, FullTableStoresNothingMore) {
  for (int i = 0; i < kVariableSlotCount; ++i) {
    double value = 0;
    int assigned = 0;
    // The first round stores v0=0, which takes a slot like any other value: zero is not treated as
    // an empty value that deletes.
    EvaluateText("v" + std::to_string(i) + "=" + std::to_string(i), value, assigned);
    ASSERT_EQ(assigned, 1) << i;
  }
  double value = 0;
  // The flag starts at 1 so that the refusal has to write the 0.
  int assigned = 1;
  EvaluateText("extra=2+3", value, assigned);
  EXPECT_EQ(assigned, 0) << "the 513th distinct name is not stored";
  EXPECT_DOUBLE_EQ(value, 5) << "but its value is still computed";
  EXPECT_FALSE(LookupVariable("extra", value));
  EXPECT_FALSE(SetVariable("extra", 1));

  // Reassigning needs no free slot, because the existing name is found first.
  EvaluateText("v10=99", value, assigned);
  EXPECT_EQ(assigned, 1) << "an existing name can still be reassigned";
  ASSERT_TRUE(LookupVariable("v10", value));
  EXPECT_DOUBLE_EQ(value, 99);

  ASSERT_TRUE(DeleteVariable("v0"));
  EXPECT_TRUE(SetVariable("extra", 1)) << "a freed slot is used again";
  // One slot freed and one filled brings the count back to 512, so deleting really releases room
  // and nothing is stored twice.
  EXPECT_EQ(TheExpressionEvaluator().Variables().UsedCount(), kVariableSlotCount);
}

// Lists use the SPICE number reader, which differs from the expression parser in ways that matter:
// 4k7 is 4000 here but 4700 in an expression, 1M is 1e-3 here but 1e6 there, and 2*3 yields only
// the 2. Moving text from one entry point to the other can therefore change its value without an
// error.
TEST_F(ExpressionEvaluatorTest, AssignmentListTakesEngineeringValues) {
  struct ListCase {
    const char* text;
    std::vector<std::pair<const char*, double>> expected;
    const char* reason;
  };
  const std::vector<ListCase> cases = {
      {"a=1k b=2", {{"a", 1000}, {"b", 2}}, "pairs separated by blanks"},
      {"a=1, b=2", {{"a", 1}, {"b", 2}}, "SPICE reads the number and ignores what follows"},
      {"w=1u (l=2u)", {{"w", 1e-6}, {"l", 2e-6}}, "parentheses separate fields"},
      {"a = 4k7\tb = 1meg", {{"a", 4000}, {"b", 1e6}}, "SPICE values: digits after the letter are no fraction, meg is mega"},
      {"a=1M b=1m c=1MEG d=1Meg", {{"a", 1e-3}, {"b", 1e-3}, {"c", 1e6}, {"d", 1e6}}, "M is milli in SPICE text"},
      {"a=2mil b=1kohm c=0.5uA d=2.5E-3", {{"a", 50.8e-6}, {"b", 1e3}, {"c", 0.5e-6}, {"d", 2.5e-3}},
       "mil, unit letters ignored, exponents in either case"},
      {"a=2*3", {{"a", 2}}, "values are not expressions: the number is read, the rest ignored"},
      {"a=1.23456789", {{"a", 1.23456789}}, "stored values keep every digit"},
      {"a=1.2345678901234567e-14", {{"a", 1.2345678901234567e-14}}, "to the last bit"},
      {"a=-2.5m", {{"a", -2.5e-3}}, "negative values"},
  };
  for (const ListCase& c : cases) {
    // The cases reuse the names a to d, so without clearing, a pair that was not stored could pass
    // on the value left by an earlier case.
    ClearVariables();
    EXPECT_TRUE(EvaluateAssignmentList(c.text)) << c.text;
    for (const auto& [name, expected] : c.expected) {
      double value = -1;
      ASSERT_TRUE(LookupVariable(name, value)) << c.text << ": " << name << ": " << c.reason;
      EXPECT_DOUBLE_EQ(value, expected) << c.text << ": " << name << ": " << c.reason;
    }
  }

  ClearVariables();
  // Text without a pair is no failure: the call returns true and leaves the table empty.
  EXPECT_TRUE(EvaluateAssignmentList("no pairs here"));
  EXPECT_TRUE(EvaluateAssignmentList(""));
  EXPECT_EQ(TheExpressionEvaluator().Variables().UsedCount(), 0);

  ASSERT_TRUE(SetVariable("keep", 1));
  // Here an empty value leaves the variable alone, whereas "x=" given to EvaluateText deletes it.
  EXPECT_TRUE(EvaluateAssignmentList("keep="));
  double value = 0;
  EXPECT_TRUE(LookupVariable("keep", value)) << "a pair with an empty value is skipped";
}

TEST_F(ExpressionEvaluatorTest, RandDrawsFromTheSharedSequence) {
  // The expected draws are taken straight from the generator, then the same seed rewinds it so
  // that rand(0) must produce the same two numbers in the same order. Dividing by kRandMax scales
  // a draw to the range 0 to 1, both ends included.
  RandomSource::Seed(1234);
  const double first = double(RandomSource::Next()) / RandomSource::kRandMax;
  const double second = double(RandomSource::Next()) / RandomSource::kRandMax;
  RandomSource::Seed(1234);
  EXPECT_DOUBLE_EQ(Eval("rand(0)"), first);
  EXPECT_DOUBLE_EQ(Eval("rand(0)"), second) << "rand(0) continues the sequence";

  // rand(1) reseeds from the clock in seconds: the draw is the first of the
  // sequence of a second between before and after.
  const auto Seconds = [] {
    // Whole seconds are needed because the seed has that resolution.
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  const auto before = Seconds();
  const double drawn = Eval("rand(1)");
  const auto after = Seconds();
  bool matched = false;
  // The clock may tick between the two readings, so each second in that range is tried as a seed.
  // The loop reseeds the shared generator and so has to come after the draw being tested.
  for (auto s = before; s <= after; ++s) {
    RandomSource::Seed(static_cast<unsigned>(s));
    // Exact comparison works here because the same seed and the same division give the same
    // double.
    if (double(RandomSource::Next()) / RandomSource::kRandMax == drawn) matched = true;
  }
  EXPECT_TRUE(matched);
  EXPECT_GE(drawn, 0);
  EXPECT_LE(drawn, 1);
}

TEST_F(ExpressionEvaluatorTest, OverLongInputIsBounded) {
  // A number longer than the token limit is consumed whole; its kept text is
  // too long to be a value, so it reads 0, and its tail is no new token (a
  // number token there would end the expression before the +1).
  const std::string longNumber(600, '1');
  // The 600 digits count as 0 and the +1 is still reached, giving 1.
  EXPECT_DOUBLE_EQ(Eval(longNumber + "+1"), 1);
  // The limit must hold in the exponent too: its 600 digits are swallowed as part of the same
  // number, so the result is again 0 + 1.
  EXPECT_DOUBLE_EQ(Eval(longNumber + "e" + std::string(600, '9') + "+1"), 1);

  // Nesting beyond the limit ends the expression instead of exhausting the
  // stack; within it, evaluation is exact.
  const int depth = ExpressionEvaluator::kMaxNesting;
  // Exactly kMaxNesting parentheses still work: the inner 1 comes back out and the +1 after them
  // makes 2. One level more, in the next check, gives up inside, so only the leading 1 counts.
  EXPECT_DOUBLE_EQ(Eval(std::string(depth, '(') + "1" + std::string(depth, ')') + "+1"), 2);
  EXPECT_DOUBLE_EQ(Eval("1+" + std::string(depth + 1, '(') + "1"), 1);
  EXPECT_DOUBLE_EQ(Eval(std::string(200000, '(')), 0);
  std::string nestedCalls;
  // Function calls nest through their arguments and must count against the limit as parentheses
  // do; otherwise this text would recurse 100000 levels deep.
  for (int i = 0; i < 100000; ++i) nestedCalls += "sin(";
  EXPECT_DOUBLE_EQ(Eval(nestedCalls + "1"), 0);

  // Long but flat text is evaluated to its end.
  std::string sum = "0";
  // Terms at one level must not add to the nesting depth, or a long sum would be cut off at the
  // limit. The 100000 ones make the expected total.
  for (int i = 0; i < 100000; ++i) sum += "+1";
  EXPECT_DOUBLE_EQ(Eval(sum), 100000);

  std::string list;
  // With 2000 distinct names for 512 slots, the table ends exactly full and the call still returns
  // true, so success does not mean that every pair was stored.
  for (int i = 0; i < 2000; ++i) list += "p" + std::to_string(i) + "=" + std::to_string(i) + " ";
  EXPECT_TRUE(EvaluateAssignmentList(list));
  EXPECT_EQ(TheExpressionEvaluator().Variables().UsedCount(), kVariableSlotCount);
  // Text made only of equals signs has no name in front of any of them; the reader must get
  // through it and return normally.
  EXPECT_TRUE(EvaluateAssignmentList(std::string(100000, '=')));
}

}  // namespace
