/*
 * Tests a sweep, the series of values a simulation parameter runs through, in linear, decade,
 * octave and list form. First starts the iteration and may mend the limits, Next hands out the
 * following values, CountPoints gives their number without iterating, and MakeListText writes them
 * as words that a list sweep can read back. Most tests check that these four agree, above all at
 * rounding edges and for sweeps without points. The rest cover the stored block, loads cut short
 * and the question asked before very long lists.
 */
#include "simulation/records/sweep_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundation/words.h"
#include "tests/support/record_bytes.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/test_numbers.h"

namespace {

using vel::testing::ByteBuilder;
using vel::testing::Bytes;
using vel::testing::Load;
using vel::testing::Store;

using vel::testing::kInf;
using vel::testing::kNaN;

// Every value a sweep hands out after First, up to `limit` calls of Next.
std::vector<double> Walk(TCSweepData& sweep, int limit) {
  // An empty result means that First refused the sweep.
  std::vector<double> values;
  double value = 0.0;
  if (!sweep.First(value)) return values;
  values.push_back(value);
  // A list sweep goes on answering with 0 after its last word, so the walk needs a limit. The
  // value from First is not counted: a limit of n can give n + 1 values.
  for (int i = 0; i < limit && sweep.Next(value); ++i) values.push_back(value);
  return values;
}

TEST(SweepDataTest, BlockHasFixedFieldsThenTheListText) {
  // The initializer gives enabled (1) before target (3), whereas the file stores the target first.
  TCSweepData sweep{-1.5, 2.0, 0.25, TCSweepData::kList, 1, 3};
  sweep.ListText = "1 2k";
  sweep.Index = 7.0;
  const Bytes expected = ByteBuilder()
                             .F64(-1.5)
                             .F64(2.0)
                             .F64(0.25)
                             .U8(4)   // kind
                             .U8(2)   // format
                             .I16(3)  // target
                             .I32(1)  // enabled
                             .Str("1 2k")
                             .bytes();
  EXPECT_EQ(Store(sweep), expected) << "the iteration index is not stored";
  TCSweepData loaded;
  EXPECT_EQ(Load(loaded, expected), 0u);
  // Index is not stored, so it is cleared here to match the freshly loaded sweep.
  sweep.Index = 0.0;
  EXPECT_EQ(loaded, sweep);
}

TEST(SweepDataTest, FormatByteDecidesWhetherTheListTextFollows) {
  struct Case {
    uint8_t format;
    bool textFollows;
  };
  // The format byte counts as signed: 127 is positive and text follows, while 128 reads as -128
  // and, like 0, means no text.
  for (const Case c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{127, true},
                       Case{128, false}, Case{255, false}}) {
    ByteBuilder bytes;
    bytes.F64(0).F64(1).F64(1).U8(255).U8(c.format).U16(0xFFFE).I32(0);
    if (c.textFollows) bytes.Str("5 6");
    bytes.I32(99);  // whatever the caller reads next
    TCSweepData sweep;
    sweep.ListText = "kept";
    // Exactly the four trailing bytes must be left. Reading a text that is not there, or skipping
    // one that is, would change this number.
    EXPECT_EQ(Load(sweep, bytes.bytes()), 4u) << int(c.format);
    EXPECT_EQ(sweep.Kind, -1) << "kind byte 255 is sign-extended";
    EXPECT_EQ(sweep.SweepTarget, -2) << "the target's 16 bits are sign-extended";
    EXPECT_EQ(sweep.ListText, c.textFollows ? "5 6" : "kept") << int(c.format);
  }
}

TEST(SweepDataTest, ShortBlockLeavesTheSweepAsItWas) {
  TCSweepData stored{1, 2, 3, TCSweepData::kLinear, 1};
  stored.ListText = "1 2 3";
  const Bytes full = Store(stored);
  // The fixed part is 32 bytes: three doubles, two single bytes, a 16-bit target and a 32-bit
  // flag. The cuts fall before everything, inside the first double, after the three doubles, one
  // byte before the text, and inside the text.
  for (size_t length : {size_t(0), size_t(7), size_t(24), size_t(31), full.size() - 1}) {
    // Differs from the stored sweep in its numbers, kind, flag, target and text, so that a partly
    // applied load would be seen.
    TCSweepData sweep{9, 8, 7, TCSweepData::kOctave, 0, 4};
    sweep.ListText = "before";
    const TCSweepData before = sweep;
    EXPECT_THROW(Load(sweep, Bytes(full.begin(), full.begin() + long(length))),
                 vel::ArchiveException)
        << length;
    EXPECT_EQ(sweep, before) << length;
  }
}

TEST(SweepDataTest, LinearSweepEndsByItself) {
  TCSweepData sweep{0.0, 5.0, 0.01, TCSweepData::kLinear, 1};
  // 5 / 0.01 gives 500 steps, and the start adds one more point.
  EXPECT_EQ(sweep.CountPoints(), 501);
  double value = 0.0;
  ASSERT_TRUE(sweep.First(value));
  EXPECT_EQ(value, 0.0);
  for (int i = 1; i <= 500; ++i) {
    ASSERT_TRUE(sweep.Next(value)) << i;
    // The small tolerance allows for rounding, since 0.01 has no exact binary form.
    EXPECT_NEAR(value, i * 0.01, 1e-12);
  }
  EXPECT_DOUBLE_EQ(value, 5.0);
  EXPECT_FALSE(sweep.Next(value)) << "the 501st Next goes past the stop value";
}

TEST(SweepDataTest, DecadeSweepEndsOnItsStopValue) {
  TCSweepData sweep{10.0, 100000000.0, 50.0, TCSweepData::kDecade, 1};
  EXPECT_EQ(sweep.CountPoints(), 351) << "seven decades of 50 steps and the end point";
  // 400 is more than the 350 calls needed, so the end has to come from Next and not from the
  // limit.
  const std::vector<double> values = Walk(sweep, 400);
  ASSERT_EQ(values.size(), 351u) << "Next stops after the stop value";
  // Point n is 10 * 10^(n/50).
  EXPECT_DOUBLE_EQ(values[50], 100.0);
  // Compared exactly: the last point must be the stop value itself, not a power that comes out
  // close to it.
  EXPECT_EQ(values[350], 1e8);
}

// Each sweep's points worked by hand: First and Next hand out exactly
// these, CountPoints counts them and MakeListText writes them.
TEST(SweepDataTest, FirstNextCountAndListTextAgree) {
  struct Case {
    TCSweepData sweep;
    std::vector<double> points;
    const char* why;
  };
  // In doubles 0.3 / 0.1 is slightly less than 3, and plain truncation would lose the point 0.3.
  // The allowance for this must stay small, because 0.35 / 0.1 = 3.5 still has to count as 3
  // steps.
  const std::vector<Case> cases = {
      {{0, 4, 1, TCSweepData::kLinear, 1}, {0, 1, 2, 3, 4}, "integer steps"},
      {{0, 0.3, 0.1, TCSweepData::kLinear, 1}, {0, 0.1, 0.2, 0.3}, "0.3 / 0.1 is just below 3"},
      {{0.1, 0.7, 0.2, TCSweepData::kLinear, 1}, {0.1, 0.3, 0.5, 0.7}, "decimal start and step"},
      {{0, 1, 0.1, TCSweepData::kLinear, 1},
       {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0},
       "ten decimal steps"},
      {{0, 0.35, 0.1, TCSweepData::kLinear, 1}, {0, 0.1, 0.2, 0.3}, "a stop between two steps"},
      {{1, 0.4, -0.2, TCSweepData::kLinear, 1}, {1, 0.8, 0.6, 0.4}, "falling"},
      {{-0.3, 0.3, 0.3, TCSweepData::kLinear, 1}, {-0.3, 0, 0.3}, "across zero"},
      {{-1, -0.4, 0.2, TCSweepData::kLinear, 1}, {-1, -0.8, -0.6, -0.4}, "a negative range"},
      {{-0.4, -1, -0.2, TCSweepData::kLinear, 1}, {-0.4, -0.6, -0.8, -1}, "negative and falling"},
      {{2, 2, 0.1, TCSweepData::kLinear, 1}, {2}, "one point"},
      {{0, 3, 0, TCSweepData::kLinear, 1}, {0, 1, 2, 3}, "a step of 0 becomes 1"},
      {{1, 1000, 1, TCSweepData::kDecade, 1}, {1, 10, 100, 1000}, "decades"},
      {{1, 1000, 0, TCSweepData::kDecade, 1}, {1, 10, 100, 1000}, "a decade step of 0"},
      {{0.001, 0.1, 2, TCSweepData::kDecade, 1},
       {0.001, 0.001 * std::sqrt(10.0), 0.01, 0.01 * std::sqrt(10.0), 0.1},
       "two points a decade"},
      {{1, 8, 1, TCSweepData::kOctave, 1}, {1, 2, 4, 8}, "octaves"},
      {{1, 10, 1, TCSweepData::kOctave, 1}, {1, 2, 4, 8}, "a stop between two octaves"},
      {{0.5, 0.125, -1, TCSweepData::kLinear, 1}, {0.5}, "stop below a single step"},
      {{1000, 1, -10, TCSweepData::kDecade, 1}, {}, "a falling decade sweep has no points"},
      {{-1000, -1, 10, TCSweepData::kDecade, 1}, {}, "negative decade limits have no points"},
      {{8, 1, -1, TCSweepData::kOctave, 1}, {}, "a falling octave sweep has no points"},
  };
  for (Case c : cases) {
    SCOPED_TRACE(c.why);
    // Copied before the walk, since First may change Start and Step and the iteration moves the
    // sweep on.
    TCSweepData forList = c.sweep;
    EXPECT_EQ(c.sweep.CountPoints(), int(c.points.size()));
    // Five calls more than needed let a sweep that does not stop in time show up as too many
    // values.
    const std::vector<double> walked = Walk(c.sweep, int(c.points.size()) + 5);
    ASSERT_EQ(walked.size(), c.points.size());
    for (size_t i = 0; i < walked.size(); ++i) {
      // The tolerance is 1e-12 for small points and grows with points above 1.
      EXPECT_NEAR(walked[i], c.points[i], 1e-12 * std::max(1.0, std::fabs(c.points[i]))) << i;
    }
    if (c.points.empty()) {
      forList.ListText = "old";
      EXPECT_FALSE(forList.MakeListText());
      EXPECT_EQ(forList.ListText, "old");
      continue;
    }
    // Skipped for sweeps such as 0 to 0.35 by 0.1, where the last point, 0.3, lies short of the
    // stop.
    if (c.points.back() == forList.Stop) {
      EXPECT_EQ(walked.back(), forList.Stop) << "an end point on a step is the stop value itself";
    }
    ASSERT_TRUE(forList.MakeListText());
    EXPECT_EQ(CountWords(forList.ListText), int(c.points.size())) << forList.ListText;
  }
}

TEST(SweepDataTest, SweepWithoutPointsYieldsNone) {
  vel::testing::ScriptedUiServices ui;
  TCSweepData emptyList{0, 1, 1, TCSweepData::kList, 1};
  // The reasons differ: a stop of 0, a negative start, a count too large for an int, and a list
  // without words.
  for (TCSweepData sweep : {TCSweepData{0, 0, 10, TCSweepData::kDecade, 1},
                            TCSweepData{-1, 100, 10, TCSweepData::kDecade, 1},
                            TCSweepData{0, 1, 1e-300, TCSweepData::kLinear, 1}, emptyList}) {
    SCOPED_TRACE(std::to_string(sweep.Start) + " " + std::to_string(sweep.Kind));
    ASSERT_EQ(sweep.CountPoints(), 0);
    double value = 0.0;
    EXPECT_FALSE(sweep.First(value));
    sweep.ListText = "old";
    if (sweep.Kind != TCSweepData::kList) {
      EXPECT_FALSE(sweep.MakeListText());
      EXPECT_EQ(sweep.ListText, "old");
    }
  }
}

TEST(SweepDataTest, CountPointsTable) {
  struct Case {
    TCSweepData sweep;
    int points;
    const char* why;
  };
  // Two blanks in a row do not create an extra word, so this text counts as 4.
  TCSweepData list{0, 1, 1, TCSweepData::kList, 1};
  list.ListText = "1 2  3k 4";
  TCSweepData otherKind{0, 1, 1, 9, 1};
  otherKind.ListText = "a b";
  // The linear count is the truncated number of steps plus one: 5 / 2 gives 2 and so 3 points.
  // Logarithmic kinds multiply the decades or octaves by the step: 1 to 8 is three octaves, 3 * 4
  // + 1 = 13. The last two rows sit on either side of the int limit: 2147483646 steps plus one
  // just fits, one step more gives 0.
  const std::vector<Case> cases = {
      {{0, 10, 2, TCSweepData::kLinear, 1}, 6, "0 2 4 6 8 10"},
      {{10, 0, -2, TCSweepData::kLinear, 1}, 6, "a falling sweep with a falling step"},
      {{0, 10, -2, TCSweepData::kLinear, 1}, 0, "a negative step with Start below Stop"},
      {{10, 0, 2, TCSweepData::kLinear, 1}, 0, "a rising step with Stop below Start"},
      {{0, 10, 0, TCSweepData::kLinear, 1}, 11, "a step of 0 becomes 1"},
      {{0, 5, 2, TCSweepData::kLinear, 1}, 3, "truncated, not rounded"},
      {{1, 1000, 10, TCSweepData::kDecade, 1}, 31, "three decades at 10 and the end"},
      {{0, 1000, 10, TCSweepData::kDecade, 1}, 31, "a start of 0 counts from 1"},
      {{1, 8, 4, TCSweepData::kOctave, 1}, 13, "three octaves at 4 and the end"},
      {{-1, 100, 10, TCSweepData::kDecade, 1}, 0, "a ratio that is not positive"},
      {{0, 0, 10, TCSweepData::kDecade, 1}, 0, "Stop 0: no logarithm"},
      {{0, 1, 1, TCSweepData::kFile, 1}, 0, "a file sweep has no count of its own"},
      {list, 4, "a list counts its words"},
      {otherKind, 2, "any other kind counts words too"},
      {{0, kInf, 1, TCSweepData::kLinear, 1}, 0, "an infinite stop"},
      {{kNaN, 1, 1, TCSweepData::kLinear, 1}, 0, "a start that is no number"},
      {{0, 1, kNaN, TCSweepData::kLinear, 1}, 0, "a step that is no number"},
      {{0, 1, 1e-300, TCSweepData::kLinear, 1}, 0, "a count beyond the int range"},
      {{1e-300, 1e300, 1e10, TCSweepData::kDecade, 1}, 0, "a decade count beyond the int range"},
      {{1, 1e300, kInf, TCSweepData::kDecade, 1}, 0, "infinitely many points per decade"},
      {{0, 2147483646, 1, TCSweepData::kLinear, 1}, 2147483647, "the largest count"},
      {{0, 2147483647, 1, TCSweepData::kLinear, 1}, 0, "one more does not fit an int"},
  };
  // The loop works on a copy of each case, because the table is const and the call is made on a
  // non-const sweep.
  for (Case c : cases) EXPECT_EQ(c.sweep.CountPoints(), c.points) << c.why;
}

TEST(SweepDataTest, FirstRefusesSweepsWithoutPoints) {
  struct Case {
    TCSweepData sweep;
    const char* why;
  };
  // A step pointing away from the stop, an infinite limit and a NaN step are all refused by First,
  // in line with the count of 0 such sweeps get.
  const std::vector<Case> cases = {
      {{0, 10, -1, TCSweepData::kLinear, 1}, "negative step, rising limits"},
      {{10, 0, 1, TCSweepData::kLinear, 1}, "positive step, falling limits"},
      {{0, kInf, 1, TCSweepData::kLinear, 1}, "infinite stop"},
      {{0, 1, kNaN, TCSweepData::kDecade, 1}, "step that is no number"},
  };
  for (Case c : cases) {
    double value = 0.0;
    EXPECT_FALSE(c.sweep.First(value)) << c.why;
    // Only the linear kind ends by itself; its Next refuses too.
    if (c.sweep.Kind == TCSweepData::kLinear) {
      EXPECT_FALSE(c.sweep.Next(value)) << c.why;
    }
  }
}

TEST(SweepDataTest, LogarithmicFirstMendsLimitsThatAreNotPositive) {
  // Negative zero compares equal to zero, so this step is replaced by 1 like an ordinary 0.
  TCSweepData sweep{0.0, 100.0, -0.0, TCSweepData::kDecade, 1};
  double value = -1.0;
  ASSERT_TRUE(sweep.First(value));
  // First hands out the old start and then sets Start to 1, since a logarithmic series cannot
  // begin at 0. The next value is therefore 1 * 10 = 10, and the points are 0, 10 and 100.
  EXPECT_EQ(value, 0.0) << "the first value is the old start";
  EXPECT_EQ(sweep.Start, 1.0);
  EXPECT_EQ(sweep.Step, 1.0);
  ASSERT_TRUE(sweep.Next(value));
  EXPECT_DOUBLE_EQ(value, 10.0);
  ASSERT_TRUE(sweep.Next(value));
  EXPECT_DOUBLE_EQ(value, 100.0);
}

TEST(SweepDataTest, OctaveSweepDoublesPerStepPoints) {
  // Step is the number of points per octave, so point n is 2^(n/2): point 2 is 2 and point 8 is
  // 16. Four octaves of 2 and the start make 9 points.
  TCSweepData sweep{1.0, 16.0, 2.0, TCSweepData::kOctave, 1};
  const std::vector<double> values = Walk(sweep, sweep.CountPoints());
  ASSERT_EQ(values.size(), 9u);
  EXPECT_DOUBLE_EQ(values[2], 2.0);
  EXPECT_DOUBLE_EQ(values[8], 16.0);
}

TEST(SweepDataTest, ListSweepReadsItsWordsAsEngineeringValues) {
  TCSweepData sweep{0, 1, 1, TCSweepData::kList, 1};
  sweep.ListText = "1k 4k7 2.2u";
  // CountPoints gives 3 as the limit, so the walk takes First and three more values, one past the
  // last word.
  const std::vector<double> values = Walk(sweep, sweep.CountPoints());
  ASSERT_EQ(values.size(), 4u) << "callers stop after CountPoints values";
  EXPECT_EQ(values[0], 1000.0);
  // In 4k7 the suffix stands where the decimal point would be, giving 4.7 thousand.
  EXPECT_EQ(values[1], 4700.0);
  EXPECT_DOUBLE_EQ(values[2], 2.2e-6);
  EXPECT_EQ(values[3], 0.0) << "a word beyond the end is 0";
}

TEST(SweepDataTest, MakeListTextWritesEverySweepValue) {
  vel::testing::ScriptedUiServices ui;
  TCSweepData sweep{1.0, 3.0, 0.5, TCSweepData::kLinear, 1};
  ASSERT_TRUE(sweep.MakeListText());
  EXPECT_EQ(sweep.ListText, "1 1.5 2 2.5 3");
  TCSweepData decade{1.0, 1000.0, 1.0, TCSweepData::kDecade, 1};
  ASSERT_TRUE(decade.MakeListText());
  // The values are written in engineering notation, so 1000 becomes 1K.
  EXPECT_EQ(decade.ListText, "1 10 100 1K");
  EXPECT_TRUE(ui.messages.empty());

  // The text reads back as a list sweep with the same values.
  TCSweepData list = sweep;
  list.Kind = TCSweepData::kList;
  // One less than the count, because First already supplies a value; a larger limit would add a 0
  // from beyond the last word.
  EXPECT_EQ(Walk(list, list.CountPoints() - 1),
            (std::vector<double>{1.0, 1.5, 2.0, 2.5, 3.0}));
}

TEST(SweepDataTest, MakeListTextRefusesOtherKindsAndEmptySweeps) {
  vel::testing::ScriptedUiServices ui;
  // The first three are refused for their kind. The last is linear but has a rising step with the
  // stop below the start, so it has no points.
  for (TCSweepData sweep : {TCSweepData{0, 1, 1, TCSweepData::kFile, 1},
                            TCSweepData{0, 1, 1, TCSweepData::kList, 1},
                            TCSweepData{0, 1, 1, -1, 1},
                            TCSweepData{5, 1, 1, TCSweepData::kLinear, 1}}) {
    sweep.ListText = "old";
    EXPECT_FALSE(sweep.MakeListText()) << sweep.Kind;
    EXPECT_EQ(sweep.ListText, "old");
  }
  // The refusal comes without a question to the user.
  EXPECT_TRUE(ui.messages.empty());
}

TEST(SweepDataTest, MakeListTextAsksAboveTenThousandPoints) {
  struct Case {
    double stop;
    bool asks;
    vel::MessageAnswer answer;
    bool made;
  };
  // From 0 in steps of 1, a stop of 9999 makes 10,000 points, which is still allowed without
  // asking.
  const std::vector<Case> cases = {
      {9999, false, vel::MessageAnswer::No, true},    // 10,000 points: no question
      {10000, true, vel::MessageAnswer::No, false},   // 10,001 points, declined
      {10000, true, vel::MessageAnswer::Yes, true},   // 10,001 points, accepted
  };
  for (const Case& c : cases) {
    vel::testing::ScriptedUiServices ui;
    // The answer is queued even where no question is expected. In that case it is No, so an
    // unwanted question would also make the result wrong.
    ui.QueueAnswer(c.answer);
    TCSweepData sweep{0, c.stop, 1, TCSweepData::kLinear, 1};
    sweep.ListText = "old";
    EXPECT_EQ(sweep.MakeListText(), c.made) << c.stop;
    if (c.asks) {
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0].text, "Do you wish to perform over 10,000 runs?");
      EXPECT_EQ(ui.messages[0].buttons, vel::MessageButtons::YesNo);
    } else {
      EXPECT_TRUE(ui.messages.empty());
    }
    if (c.made) {
      EXPECT_EQ(CountWords(sweep.ListText), sweep.CountPoints());
    } else {
      EXPECT_EQ(sweep.ListText, "old") << "a declined sweep keeps its text";
    }
  }
}

TEST(SweepDataTest, MakeListTextRefusesSweepsTooLongForMemory) {
  vel::testing::ScriptedUiServices ui;
  // 2,000,000,001 points still fit an int and lie far above the 10,000 mark. Yes is queued so that
  // the refusal cannot come from a declined question.
  ui.QueueAnswer(vel::MessageAnswer::Yes);
  TCSweepData sweep{0, 2e9, 1, TCSweepData::kLinear, 1};
  EXPECT_FALSE(sweep.MakeListText());
  // No partial list may be left behind after the refusal.
  EXPECT_TRUE(sweep.ListText.empty());
}

}  // namespace
