// Design as a whole: the sanitising of the settings, the dispatch, what a
// failed design leaves, the template name, and the faults a box or a
// damaged file can bring.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "design_tools/records/glorvanic_filter.h"
#include "tests/support/scripted_ui_services.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

// The literals are compared exactly because the constructor must hold these very values.
// 0.159154943 is 1/(2 pi) to nine digits, so the default angular frequency is about 1. Ripple
// index 3 and the text "1.0" name the same entry of the ripple tables.
TEST(GlorvanicFilterDesign, DefaultsAndNames) {
  const TCGlorvanicFilter filter;
  EXPECT_EQ(filter.Frequency, 0.159154943);
  EXPECT_EQ(filter.PassiveRippleIndex, 3);
  EXPECT_EQ(filter.RippleText, "1.0");
  EXPECT_EQ(filter.TypeNames, (std::array<std::string, 5>{"LP", "BP", "BR", "HP", ""}));
  EXPECT_EQ(filter.MethodNames[1], "OpAmpERC_");
  EXPECT_EQ(filter.MethodNames[7], "NegResistor_");
  EXPECT_EQ(filter.ApproximationNames[3], "Eliptic");
  EXPECT_EQ(filter.ApproximationNames[4], "Gausian");
  EXPECT_EQ(filter.ApproximationNames[6], "");
  EXPECT_EQ(filter.RippleTexts, (std::vector<std::string>{"0.01", "0.1", "0.5", "1.0", "3.0"}));
  EXPECT_EQ(filter.RippleValues, (std::array<double, 5>{0.01, 0.1, 0.5, 1.0, 3.0}));
}

// The name is the method's prefix, the type's short name, the order and the extension: "OpAmp_" +
// "LP" + "4" + ".jcl". The call also stores its result in TemplateName, which the second check
// reads.
TEST(GlorvanicFilterDesign, TemplateFileNames) {
  TCGlorvanicFilter filter;
  filter.Order = 4;
  EXPECT_EQ(filter.MakeTemplateFileName(), "OpAmp_LP4.jcl");
  EXPECT_EQ(filter.TemplateName, "OpAmp_LP4.jcl");
  filter.Method = TCGlorvanicFilter::kLadderLCL;
  filter.Type = TCGlorvanicFilter::kHighPass;
  filter.Order = 7;
  EXPECT_EQ(filter.MakeTemplateFileName(), "LCRb_HP7.jcl");
}

// Each setting given to the source differs from its default, so a field that Copy forgets shows
// up. The ripple texts travel with the copy, while the method names and ripple values do not.
TEST(GlorvanicFilterDesign, CopyLeavesTheConstantTables) {
  TCGlorvanicFilter source;
  source.Type = 3;
  source.Method = 2;
  source.Approximation = 4;
  source.Bandwidth = 2;
  source.Frequency = 3;
  source.ScalingCapacitance = 4;
  source.ScalingResistance = 5;
  source.ActiveRipple = 6;
  source.Order = 7;
  source.PassiveRippleIndex = 1;
  source.TemplateName = "x.jcl";
  source.RippleText = "0.1";
  source.Parts = {{"R1", 2}};
  source.Poles = {{-1, 2}};
  source.ElementTable = {1, 2};
  source.RippleTexts = {"a"};
  source.MethodNames[0] = "changed";
  source.RippleValues[0] = 9;
  TCGlorvanicFilter copy;
  copy.Copy(source);
  EXPECT_EQ(copy.Type, 3);
  EXPECT_EQ(copy.Method, 2);
  EXPECT_EQ(copy.Approximation, 4);
  EXPECT_EQ(copy.Bandwidth, 2);
  EXPECT_EQ(copy.Frequency, 3);
  EXPECT_EQ(copy.ScalingCapacitance, 4);
  EXPECT_EQ(copy.ScalingResistance, 5);
  EXPECT_EQ(copy.ActiveRipple, 6);
  EXPECT_EQ(copy.Order, 7);
  EXPECT_EQ(copy.PassiveRippleIndex, 1);
  EXPECT_EQ(copy.TemplateName, "x.jcl");
  EXPECT_EQ(copy.RippleText, "0.1");
  EXPECT_EQ(copy.Parts, source.Parts);
  EXPECT_EQ(copy.Poles, source.Poles);
  EXPECT_EQ(copy.ElementTable, source.ElementTable);
  EXPECT_EQ(copy.RippleTexts, source.RippleTexts);
  // The source's entries were changed to "changed" and 9 above, so these are the copy's own.
  EXPECT_EQ(copy.MethodNames[0], "OpAmp_");
  EXPECT_EQ(copy.RippleValues[0], 0.01);
}

// An earlier design the failures below must leave in place.
TCGlorvanicFilter AfterADesign() {
  TCGlorvanicFilter filter;
  // Order 2 yields four parts, two poles and the name OpAmp_LP2.jcl, which the failing cases
  // expect to find again.
  filter.Order = 2;
  filter.Frequency = 1000;
  filter.ScalingResistance = 10000;
  // ASSERT_TRUE cannot stand in a function that returns a value, so a failure here is reported and
  // the test goes on.
  EXPECT_TRUE(filter.Design());
  return filter;
}

// Each case starts from the order 2 design, changes one to three settings and designs again. A
// success brings a new name and two parts per order, so order 17 has 34. A failure must leave the
// earlier name and all four parts, whether or not it shows a message.
TEST(GlorvanicFilterDesign, DesignTable) {
  vel::testing::ScriptedUiServices ui;
  const struct {
    const char* why;
    void (*set)(TCGlorvanicFilter&);
    bool succeeds;
    const char* templateName;  // after the design
    size_t parts;
    int messages;
  } cases[] = {
      {"order 0 designs as 1", [](TCGlorvanicFilter& f) { f.Order = 0; }, true, "OpAmp_LP1.jcl", 2, 0},
      {"order -3 designs as 1", [](TCGlorvanicFilter& f) { f.Order = -3; }, true, "OpAmp_LP1.jcl", 2, 0},
      {"band-pass keeps the earlier design", [](TCGlorvanicFilter& f) { f.Type = TCGlorvanicFilter::kBandPass; },
       false, "OpAmp_LP2.jcl", 4, 0},
      {"band-pass ladder too",
       [](TCGlorvanicFilter& f) {
         f.Type = TCGlorvanicFilter::kBandReject;
         f.Method = TCGlorvanicFilter::kLadderCLC;
       },
       false, "OpAmp_LP2.jcl", 4, 0},
      {"no synthesis for state variable", [](TCGlorvanicFilter& f) { f.Method = TCGlorvanicFilter::kStateVariable; },
       false, "OpAmp_LP2.jcl", 4, 0},
      {"elliptic", [](TCGlorvanicFilter& f) { f.Approximation = TCGlorvanicFilter::kElliptic; }, false,
       "OpAmp_LP2.jcl", 4, 0},
      {"an unknown approximation", [](TCGlorvanicFilter& f) { f.Approximation = 9; }, false, "OpAmp_LP2.jcl", 4, 0},
      {"Chebyshev 18 fails silently",
       [](TCGlorvanicFilter& f) {
         // This case and the next pin the limit from both sides: 17 is the last Chebyshev order
         // that designs.
         f.Approximation = TCGlorvanicFilter::kChebyshev;
         f.Order = 18;
       },
       false, "OpAmp_LP2.jcl", 4, 0},
      {"Chebyshev 17", [](TCGlorvanicFilter& f) {
         f.Approximation = TCGlorvanicFilter::kChebyshev;
         f.Order = 17;
       },
       true, "OpAmp_LP17.jcl", 34, 0},
      {"Bessel 19 says so once",
       [](TCGlorvanicFilter& f) {
         f.Approximation = TCGlorvanicFilter::kBessel;
         f.Order = 19;
       },
       false, "OpAmp_LP2.jcl", 4, 1},
      {"Gaussian 18 says so once",
       [](TCGlorvanicFilter& f) {
         f.Approximation = TCGlorvanicFilter::kGaussian;
         f.Order = 18;
       },
       false, "OpAmp_LP2.jcl", 4, 1},
      {"a billion Butterworth poles are refused", [](TCGlorvanicFilter& f) { f.Order = 1000000000; }, false,
       "OpAmp_LP2.jcl", 4, 1},
      {"a billion Chebyshev poles are refused, silently as beyond its table",
       [](TCGlorvanicFilter& f) {
         f.Approximation = TCGlorvanicFilter::kChebyshev;
         f.Order = 1000000000;
       },
       false, "OpAmp_LP2.jcl", 4, 0},
      {"a ripple of thousands of dB makes no filter",
       [](TCGlorvanicFilter& f) {
         // The standard ripple formula raises 10 to a tenth of the decibels. Here that is 10^500,
         // beyond the largest double of about 1.8e308.
         f.Approximation = TCGlorvanicFilter::kChebyshev;
         f.ActiveRipple = 5000;
       },
       false, "OpAmp_LP2.jcl", 4, 0},
      {"a ladder ripple index past the table (a damaged file)",
       [](TCGlorvanicFilter& f) {
         // The ripple tables have five entries, so the last valid index is 4. Only the ladder is
         // refused for it: the next case keeps index 7 with an op-amp method, whose ripple is
         // ActiveRipple, and succeeds.
         f.Approximation = TCGlorvanicFilter::kChebyshev;
         f.Method = TCGlorvanicFilter::kLadderLCL;
         f.PassiveRippleIndex = 7;
       },
       false, "OpAmp_LP2.jcl", 4, 0},
      {"an op-amp design does not read the index",
       [](TCGlorvanicFilter& f) {
         f.Approximation = TCGlorvanicFilter::kChebyshev;
         f.PassiveRippleIndex = 7;
       },
       true, "OpAmp_LP2.jcl", 4, 0},
      {"a scaling near the bottom of the double range gives infinite parts",
       [](TCGlorvanicFilter& f) { f.ScalingResistance = 1e-320; }, false, "OpAmp_LP2.jcl", 4, 0},
      {"a frequency near the top of the double range gives parts of 0",
       [](TCGlorvanicFilter& f) { f.Frequency = 1e308; }, false, "OpAmp_LP2.jcl", 4, 0},
  };
  for (const auto& c : cases) {
    ui.messages.clear();
    TCGlorvanicFilter filter = AfterADesign();
    // A copy, since Design works on the filter's own list.
    const std::vector<TCGlorvanicFilterData> earlier = filter.Parts;
    c.set(filter);
    EXPECT_EQ(filter.Design(), c.succeeds) << c.why;
    EXPECT_EQ(filter.TemplateName, c.templateName) << c.why;
    EXPECT_EQ(filter.Parts.size(), c.parts) << c.why;
    if (!c.succeeds) {
      EXPECT_EQ(filter.Parts, earlier) << c.why;
    }
    for (const TCGlorvanicFilterData& part : filter.Parts) {
      // The last two cases aim at this rule. With R = 1e-320 at 1 kHz, 1/(w R) is about 1.6e316
      // and overflows to infinity; at 1e308 Hz, 2 pi f overflows and 1/(w R) becomes 0. Neither
      // may reach the parts list.
      EXPECT_TRUE(std::isfinite(part.Value) && part.Value > 0) << c.why << ": " << part.Name;
    }
    // This must stop the test, because messages[0] is read next. The cases after a wrong count are
    // then not run.
    ASSERT_EQ(int(ui.messages.size()), c.messages) << c.why;
    if (c.messages > 0) {
      EXPECT_EQ(ui.messages[0].text, "Feature not currently supported") << c.why;
    }
  }
}

// With R1 = 1, C1 is 1/(2 pi 0.159154943). The default frequency is cut after nine digits, which
// leaves C1 about 6e-10 above 1, and the tolerance of 1e-10 is tight enough to see that.
TEST(GlorvanicFilterDesign, TheDefaultRecordDesignsAFirstOrderStage) {
  TCGlorvanicFilter filter;
  ASSERT_TRUE(filter.Design());
  ASSERT_EQ(filter.Parts.size(), 2u);
  EXPECT_EQ(filter.Parts[0].Name, "R1");
  EXPECT_EQ(filter.Parts[0].Value, 1.0);
  EXPECT_EQ(filter.Parts[1].Name, "C1");
  EXPECT_NEAR(filter.Parts[1].Value, 1.0000000006, 1e-10);
  EXPECT_EQ(filter.TemplateName, "OpAmp_LP1.jcl");
}

// Zero, negative, infinite and NaN settings are replaced in the record itself, so the caller sees
// the 1 that was used. NaN needs its own case because it fails each ordered comparison, and a
// plain test for "not above 0" written as x <= 0 would let it pass.
TEST(GlorvanicFilterDesign, UnusableSettingsBecomeOne) {
  for (const double bad : {0.0, -5.0, kInf, -kInf, kNaN}) {
    TCGlorvanicFilter filter;
    filter.Frequency = bad;
    filter.Bandwidth = bad;
    filter.ScalingResistance = bad;
    filter.ScalingCapacitance = bad;
    ASSERT_TRUE(filter.Design()) << bad;
    EXPECT_EQ(filter.Frequency, 1.0);
    EXPECT_EQ(filter.Bandwidth, 1.0);
    EXPECT_EQ(filter.ScalingResistance, 1.0);
    EXPECT_EQ(filter.ScalingCapacitance, 1.0);
  }
}

// These approximations fail before any pole is computed. The two poles of the earlier design
// therefore stay, although the order now asks for five.
TEST(GlorvanicFilterDesign, EllipticKeepsThePoles) {
  TCGlorvanicFilter filter = AfterADesign();
  const std::vector<TCComplexPoleZero> poles = filter.Poles;
  for (const int approximation : {TCGlorvanicFilter::kElliptic, TCGlorvanicFilter::kInverseChebyshev}) {
    filter.Approximation = approximation;
    filter.Order = 5;
    EXPECT_FALSE(filter.Design());
    EXPECT_EQ(filter.Poles, poles);
  }
}

// Here the approximation is known and only the type has no synthesis, so the design fails one step
// later. The three new poles are already stored, while the four parts still belong to the order 2
// design.
TEST(GlorvanicFilterDesign, FailedChebyshevReplacesThePolesOnly) {
  TCGlorvanicFilter filter = AfterADesign();
  filter.Approximation = TCGlorvanicFilter::kChebyshev;
  filter.Type = TCGlorvanicFilter::kNotch;
  filter.Order = 3;
  EXPECT_FALSE(filter.Design());
  EXPECT_EQ(filter.Poles.size(), 3u);
  EXPECT_TRUE(filter.ElementTable.empty());
  EXPECT_EQ(filter.Parts.size(), 4u);
}

}  // namespace
