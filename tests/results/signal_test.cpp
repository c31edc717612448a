/*
 * Exercises one waveform signal through its working stages: stored bytes, names taken from engine
 * text, points in rectangular or polar form, pixel mapping, cursor lookup and copying. SignalOf
 * builds most of the signals, and a second list of values makes a signal complex. Values and
 * Values2 hold real and imaginary parts until a conversion turns them into magnitude and phase in
 * place, so the order of conversion, unwrapping and display matters. Pixel tests set the scales
 * and origins by hand or let autoscaling derive them, then check the mapping against the same
 * formula. The integer kinds 0 to 3 select value, dB, phase in degrees and phase in radians.
 */
#include "results/model/signal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "foundation/axis_steps.h"
#include "results/model/output_waveform_data_header.h"
#include "tests/results/waveform_record_bytes.h"
#include "tests/support/record_bytes.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/results/linked_signals.h"

namespace {

using vel::testing::ByteBuilder;
using vel::testing::Bytes;
using vel::testing::Load;
using vel::testing::Store;

// Deliberately short of full double precision. A full pi is about 3e-15 larger, so 2 pi would
// shift by 6e-15, more than the four units in the last place that EXPECT_DOUBLE_EQ allows near
// 3.28. The unwrapping expectations below therefore depend on these exact digits.
constexpr double kPi = 3.14159265358979;

// A new signal as stored, without its marker.
ByteBuilder DefaultSignalBytesWithoutMarker() {
  ByteBuilder b;
  vel::testing::AppendDefaultSignal(b);
  Bytes bytes = b.bytes();
  // The marker is the last four bytes, one I32. Cutting it off lets each test append a right
  // marker, a wrong one or none.
  bytes.resize(bytes.size() - 4);
  ByteBuilder withoutMarker;
  for (uint8_t byte : bytes) withoutMarker.U8(byte);
  return withoutMarker;
}

TCSignal SignalOf(std::vector<double> values, std::vector<double> values2 = {}) {
  TCSignal s;
  s.Values.values = std::move(values);
  s.Values2.values = std::move(values2);
  // The flag follows from the second list: {0, 3} with {0, 4} is complex, {-2, 7} alone is real.
  // The two lists may differ in length, which the display test uses.
  s.IsComplex = s.Values2.IsEmpty() ? 0 : 1;
  return s;
}

TEST(SignalStoredFormTest, NewSignalIsStoredInTheFixedFieldOrder) {
  TCSignal s;
  ByteBuilder b = DefaultSignalBytesWithoutMarker();
  b.I32(12345678);
  EXPECT_EQ(Store(s), b.bytes());
  // The four marker bytes are counted in this size, so a stored field added to the signal must
  // raise kSmallestStoredSize by its own width.
  EXPECT_EQ(b.bytes().size(), TCSignal::kSmallestStoredSize) << "the count check's size is exact";
}

TEST(SignalStoredFormTest, RoundTripKeepsSettingsAndNoValues) {
  TCSignal s = SignalOf({1, 2, 3}, {4, 5, 6});
  s.Name = "v(out)";
  s.Text2 = "t2";
  s.Text3 = "t3";
  // Every field gets a different number, so two fields swapped in the stored order change the
  // bytes. The doubles run from 0.25 to 7.25, the integers from 100 to 111 and the colours from 1
  // to 6.
  double d = 0.25;
  for (double* v : {&s.Gain2, &s.MagnitudeGain, &s.Offset2, &s.MagnitudeOffset, &s.PhaseGain,
                    &s.PhaseOffset, &s.MagnitudePixelScale, &s.PhasePixelScale})
    *v = d++;
  int32_t i = 100;
  for (int32_t* v : {&s.LineStyle, &s.Marker, &s.MagnitudeDisplay, &s.PhaseDisplay,
                     &s.MagnitudePixelOrigin, &s.MagnitudePixelEnd, &s.PhasePixelOrigin,
                     &s.PhasePixelEnd, &s.XFromImaginary, &s.PolarForm, &s.RectangularView,
                     &s.DefaultsPending})
    *v = i++;
  uint32_t c = 1;
  for (vel::Color* v : {&s.MagnitudeColour, &s.MagnitudeColour2, &s.MagnitudeColour3, &s.PhaseColour,
                        &s.PhaseColour2, &s.PhaseColour3})
    v->ref = c++;
  // The label and the point table are set but have no place in the expected bytes below, which
  // shows that storing passes over them.
  s.MagnitudeLabel = "not stored";
  s.PointIndex = {1, 2};

  ByteBuilder b;
  b.Str("v(out)").Str("t2").Str("t3");
  for (double v : {0.25, 1.25, 2.25, 3.25, 4.25, 5.25}) b.F64(v);
  for (uint32_t v : {1u, 2u, 3u, 4u, 5u, 6u}) b.U32(v);
  b.I32(100).I32(101).I32(102).I32(103);
  // The stored order differs from the order of the loops above: each pixel scale stands directly
  // before its own origin and end, so 6.25 comes with 104 and 105, and 7.25 with 106 and 107.
  b.F64(6.25).I32(104).I32(105);
  b.F64(7.25).I32(106).I32(107);
  // The plain 1 breaks the count from 108 to 111. It matches IsComplex, which SignalOf set because
  // the second list is not empty.
  b.I32(108).I32(109).I32(110).I32(1).I32(111);
  b.I32(12345678);
  const Bytes bytes = Store(s);
  EXPECT_EQ(bytes, b.bytes());

  TCSignal loaded;
  EXPECT_EQ(Load(loaded, bytes), 0u);
  // Storing the loaded signal again compares every stored field at once, so the checks after it
  // concentrate on what is not stored.
  EXPECT_EQ(Store(loaded), bytes);
  EXPECT_EQ(loaded.Name, "v(out)");
  EXPECT_TRUE(loaded.Values.IsEmpty()) << "values always come from the engine output";
  EXPECT_TRUE(loaded.Values2.IsEmpty());
  EXPECT_TRUE(loaded.MagnitudeLabel.empty());
}

TEST(SignalStoredFormTest, WrongMarkerIsReportedOnceAndKeepsWhatWasRead) {
  vel::testing::ScriptedUiServices ui;
  ByteBuilder b = DefaultSignalBytesWithoutMarker();
  b.I32(87654321);
  TCSignal loaded;
  // Values unlike the stored ones are put in first, so 15 and the empty name afterwards can only
  // come from the bytes. The closing marker is compared after the fields have been overwritten,
  // and a mismatch does not roll them back. The field called Marker is a different thing from that
  // closing marker.
  loaded.Marker = 3;
  loaded.Name = "before";
  Load(loaded, b.bytes());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Invalid waveform signal data file");
  EXPECT_EQ(loaded.Marker, 15) << "the fields read stay";
  EXPECT_EQ(loaded.Name, "");
  EXPECT_EQ(loaded.MagnitudeDisplay, -1);
}

TEST(SignalStoredFormTest, ShortSignalRaisesTheArchiveException) {
  // The bytes end exactly where the marker should begin. Running out of data throws, while a
  // marker that is present but wrong gives a message.
  ByteBuilder b = DefaultSignalBytesWithoutMarker();
  TCSignal loaded;
  EXPECT_THROW(Load(loaded, b.bytes()), vel::ArchiveException);
}

TEST(SignalNameTest, VariableTextsBecomeSignalNames) {
  struct Case {
    const char* text;
    const char* name;
    const char* why;
  };
  // In the rows with '%', the part before it first loses its last character: r1q becomes r1, mq1k
  // becomes mq1 and ar1k becomes ar1. The name then starts at the first 'r' and gets [i], or, with
  // no 'r', starts at the 'm' and gets [id]. That is why ar1 ends as r1[i].
  const Case cases[] = {
      {"@r1[i]", "r1[i]", "a device quantity loses its '@'"},
      {"v1#branch", "v1[i]", "a branch current is the source's current"},
      {"l1#branch\tcurrent", "l1[i]", "only the first word counts"},
      {"q1#collector", "q1[vc]", "a terminal takes its first letter"},
      {"q1#base", "q1[vb]", "the same for the base"},
      {"out", "out", "a node keeps its name"},
      {"  out voltage", "out", "leading blanks are no part of the name"},
      {"r1q%x#branch", "r1[i]", "a branch inside a model: the character before '%' goes"},
      {"mq1k%x#branch", "mq1[id]", "without an 'r' it is a drain current from the 'm' on"},
      {"ar1k%x#branch", "r1[i]", "from the first 'r' on"},
  };
  for (const Case& c : cases) {
    TCSignal s;
    EXPECT_TRUE(s.ParseVariableName(c.text));
    EXPECT_EQ(s.Name, c.name) << c.why;
  }
}

TEST(SignalNameTest, ComplexFlagFollowsThePlotTypeAndDeviceQuantities) {
  for (int type = -1; type <= 15; ++type) {
    TCSignal s;
    s.SetComplexFlag(type, "out");
    const bool real = type == 0 || type == 2 || type == 3 || type == 13 || type == 14;
    EXPECT_EQ(s.IsComplex, real ? 0 : 1) << "plot type " << type;
    // Called on the same signal, so for a type such as 1 the flag has to go back from 1 to 0 and
    // not merely stay at its first value. The text still has the '@' that ParseVariableName would
    // remove.
    s.SetComplexFlag(type, "@q1[ic]");
    EXPECT_EQ(s.IsComplex, 0) << "device quantities are real in every plot";
  }
}

TEST(SignalValueFormTest, PolarAndRectangularPoints) {
  TCSignal s = SignalOf({0, 3}, {0, 4});
  s.ToPolar(0);
  s.ToPolar(1);
  EXPECT_EQ(s.Values.values, (std::vector<double>{0, 5}));
  EXPECT_EQ(s.Values2.values[0], 0.0) << "(0, 0) stays (0, 0)";
  EXPECT_DOUBLE_EQ(s.Values2.values[1], std::atan2(4.0, 3.0));
  // Turns (5, 0.927) back into (3, 4). The sine and cosine round, hence a tolerance here where the
  // magnitude 5 was compared exactly.
  s.ToRectangular(1);
  EXPECT_NEAR(s.Values.values[1], 3.0, 1e-12);
  EXPECT_NEAR(s.Values2.values[1], 4.0, 1e-12);
  // With two points, index 2 is the first one outside the arrays.
  EXPECT_THROW(s.ToPolar(2), std::invalid_argument);

  TCSignal real = SignalOf({-2, 7});
  // ToPolarAll does nothing when PolarForm is already set, so the flag is cleared first to make
  // the call do its work. A real signal gets the flag too, although its values stay.
  real.PolarForm = 0;
  real.ToPolarAll();
  EXPECT_EQ(real.PolarForm, 1);
  EXPECT_EQ(real.Values.values, (std::vector<double>{-2, 7})) << "a real signal keeps its values";

  TCSignal both = SignalOf({1, 0}, {0, 2});
  both.PolarForm = 0;
  both.ToPolarAll();
  EXPECT_EQ(both.Values.values, (std::vector<double>{1, 2}));
  EXPECT_DOUBLE_EQ(both.Values2.values[1], std::atan2(2.0, 0.0));
  // Without the check of PolarForm, the point (2, pi/2) would be read as rectangular and its
  // magnitude would become about 2.54.
  both.ToPolarAll();
  EXPECT_EQ(both.Values.values, (std::vector<double>{1, 2})) << "already polar: nothing changes";
  both.ToRectangularAll();
  EXPECT_EQ(both.PolarForm, 0);
  EXPECT_NEAR(both.Values2.values[1], 2.0, 1e-12);
}

TEST(SignalValueFormTest, PhaseUnwrapping) {
  struct Case {
    std::vector<double> phases;
    std::vector<double> unwrapped;
    const char* why;
  };
  // First row: 3.0 to -3.0 is a step of -6, beyond -3.456, so a turn is added and gives 3.283. The
  // next step, -3.0 to 3.1 as read, is +6.1 and takes the turn off again. Measured from the
  // unwrapped 3.283 it would be just -0.18, the turn would stay and the result would be 9.383.
  const Case cases[] = {
      {{3.0, -3.0, 3.1}, {3.0, -3.0 + 2 * kPi, 3.1},
       "a jump down adds a turn; the jump back, measured on the values as read, removes it"},
      {{0.0, -1.0, -2.0, -3.0}, {0.0, -1.0, -2.0, -3.0}, "steps below 1.1 pi stay"},
      {{-3.0, 3.0, 2.9}, {-3.0, 3.0 - 2 * kPi, 2.9 - 2 * kPi}, "a jump up takes a turn off what follows"},
      {{}, {}, "nothing to unwrap"},
  };
  for (const Case& c : cases) {
    TCSignal s = SignalOf(std::vector<double>(c.phases.size(), 1.0), c.phases);
    s.UnwrapPhase();
    ASSERT_EQ(s.Values2.values.size(), c.unwrapped.size()) << c.why;
    for (size_t i = 0; i < c.unwrapped.size(); ++i)
      EXPECT_DOUBLE_EQ(s.Values2.values[i], c.unwrapped[i]) << c.why << " at " << i;
  }
  // The threshold is 1.1 pi: a step of exactly 3.4557519189487693 is no wrap.
  TCSignal edge = SignalOf({1, 1}, {0.0, -TCSignal::kUnwrapThreshold});
  // The comparison is strict, so a step equal to the threshold adds no turn and the value stays
  // exactly as it was.
  edge.UnwrapPhase();
  EXPECT_EQ(edge.Values2.values[1], -TCSignal::kUnwrapThreshold);
}

TEST(SignalValueFormTest, ThirdOrderLowPassPhaseIsContinuousAfterUnwrapping) {
  // H(jw) = 1 / (1 + jw)^3: magnitude (1 + w^2)^-3/2, phase -3 atan(w),
  // which passes -180 degrees near w = 1.73 where atan2 wraps.
  constexpr int kPoints = 200;
  // Both arrays get their full length beforehand, because StoreBinaryPoint throws for an index
  // past the end and does not grow them.
  TCSignal s = SignalOf(std::vector<double>(kPoints), std::vector<double>(kPoints));
  std::vector<double> w(kPoints);
  for (int i = 0; i < kPoints; ++i) {
    // Four decades from 0.01 to 100 in 199 equal ratios of about 1.047. The phase then moves by
    // less than 0.07 between neighbours, so the wrap itself is the one step large enough to be
    // unwrapped.
    w[i] = std::pow(10.0, -2.0 + 4.0 * i / (kPoints - 1));
    const std::complex<double> h = 1.0 / std::pow(std::complex<double>(1.0, w[i]), 3);
    // Plot type 1 converts to magnitude and phase while storing, so UnwrapPhase finds phases in
    // Values2.
    s.StoreBinaryPoint(h.real(), h.imag(), size_t(i), 1);
  }
  s.UnwrapPhase();
  for (int i = 0; i < kPoints; ++i) {
    EXPECT_NEAR(s.Values.values[i], std::pow(1.0 + w[i] * w[i], -1.5), 1e-12) << "w = " << w[i];
    EXPECT_NEAR(s.Values2.values[i], -3.0 * std::atan(w[i]), 1e-9) << "w = " << w[i];
  }
}

TEST(SignalDisplayTest, DisplayValuesByKind) {
  // One phase for two magnitudes, so that point 1 exists for kinds 0 and 1 but is past the end for
  // kind 2.
  TCSignal s = SignalOf({-10.0, 0.0}, {1.0});
  EXPECT_EQ(s.GetDisplayValue(0, 0), -10.0);
  EXPECT_DOUBLE_EQ(s.GetDisplayValue(0, 1), 20.0);
  EXPECT_EQ(s.GetDisplayValue(1, 1), 0.0) << "dB of 0 is 0 here";
  // Compared exactly: 180 / pi is about 2.3e-12 larger, so a more precise factor would not match.
  EXPECT_EQ(s.GetDisplayValue(0, 2), 57.29577951308) << "the program's own degree factor";
  EXPECT_EQ(s.GetDisplayValue(0, 3), 1.0);
  EXPECT_EQ(s.GetDisplayValue(1, 2), 0.0) << "past the end of the phases";
  EXPECT_EQ(s.GetDisplayValue(2, 0), 0.0);
  EXPECT_EQ(s.GetDisplayValue(-1, 0), 0.0);
  EXPECT_EQ(s.GetDisplayValue(0, 4), 0.0);
}

TEST(SignalPixelTest, LinearMappingTruncatesAfterAddingAHalf) {
  // Adding a half and cutting toward zero gives 10.9 to 10, 11.0 to 11 and -9.9 to -9. Rounding to
  // nearest would give -10 for the last, so negative pixels differ by one from that.
  TCSignal s = SignalOf({10.4, 10.5, -10.4}, {10.4, 10.5, -10.4});
  s.MagnitudePixelScale = 1.0;
  s.PhasePixelScale = 1.0;
  const double one = 1.0;
  const double zero = 0.0;
  // These two kinds use the number as it stands, one from each list. Kinds 1 and 2 would first
  // convert to dB or degrees.
  for (int kind : {0, 3}) {
    EXPECT_EQ(s.ToPixelLinearOwnScale(0, kind), 10) << kind;
    EXPECT_EQ(s.ToPixelLinearOwnScale(1, kind), 11) << kind;
    EXPECT_EQ(s.ToPixelLinearOwnScale(2, kind), -9) << "truncation toward zero, kind " << kind;
    EXPECT_EQ(s.ToPixelLinear(2, kind, &one, &zero), -9) << kind;
  }
  EXPECT_EQ(s.ToPixelLinear(-1, 0, &one, &zero), 0);
  EXPECT_EQ(s.ToPixelLinear(0, 7, &one, &zero), 0);

  // Own scale with a gain, an offset, a pixel scale and an origin.
  TCSignal t = SignalOf({2.0}, {0.5});
  t.MagnitudeGain = 3.0;
  t.MagnitudeOffset = 1.0;
  t.MagnitudePixelScale = 10.0;
  t.MagnitudePixelOrigin = -5;
  // 65.5, cut to 65: gain first, then offset, pixel scale, origin and the half.
  EXPECT_EQ(t.ToPixelLinearOwnScale(0, 0), int((2.0 * 3 + 1) * 10 - 5 + 0.5));
  // In dB the offset is added before the gain: (6.0206 + 1) * 3 * 10 - 5 + 0.5 is 206.1, so 206.
  // The linear order of gain first would give 186.
  EXPECT_EQ(t.ToPixelLinearOwnScale(0, 1), int((20 * std::log10(2.0) + 1) * 3 * 10 - 5 + 0.5));
  t.PhasePixelScale = 2.0;
  EXPECT_EQ(t.ToPixelLinearOwnScale(0, 2), int(0.5 * 57.29577951308 * 2 + 0.5));
  const double g = 4.0;
  const double o = 1.0;
  // The own-scale mapping turns kind 2 into degrees, this one does not: both kinds give (0.5 * 4 +
  // 1) * 2 + 0.5 = 6.5, so 6. With degrees, kind 2 would give 231.
  EXPECT_EQ(t.ToPixelLinear(0, 2, &g, &o), t.ToPixelLinear(0, 3, &g, &o))
      << "with given gain and offset the two phase kinds agree";
  EXPECT_EQ(t.ToPixelLinear(0, 3, &g, &o), int((0.5 * 4 + 1) * 2 + 0.5));

  // Far off the axis a pixel stays an int.
  TCSignal far = SignalOf({1e300});
  // Converting a double outside the range of int is undefined in C++, so the value has to be
  // limited before the cast.
  EXPECT_EQ(far.ToPixelLinearOwnScale(0, 0), INT32_MAX);
}

TEST(SignalPixelTest, LogarithmicMappingAndItsInverse) {
  TCSignal s = SignalOf({-5.0, 1000.0, 0.0}, {-1.0, 10.0, 0.0});
  s.MagnitudePixelScale = 50.0;
  s.MagnitudePixelOrigin = 7;
  const double one = 1.0;
  const double zero = 0.0;
  // The result is 0 itself, without the origin of 7, unlike the value 0 two lines below, which
  // lands on the origin.
  EXPECT_EQ(s.ToPixelLog(0, 0, &one, &zero), 0) << "a negative scaled value gives 0";
  EXPECT_EQ(s.ToPixelLog(1, 0, &one, &zero), 3 * 50 + 7) << "no half added";
  EXPECT_EQ(s.ToPixelLog(2, 0, &one, &zero), 7) << "log of 0 counts as 0";
  EXPECT_EQ(s.ToPixelLogOwnScale(1, 0), 157);
  EXPECT_EQ(s.ToPixelLog(0, 3, &one, &zero), 0);
  s.PhasePixelScale = 10.0;
  EXPECT_EQ(s.ToPixelLog(1, 3, &one, &zero), 10);
  EXPECT_EQ(s.ToPixelLogOwnScale(0, 3), 0) << "own scale takes the absolute value: log10(1) = 0";

  // Undoes the mapping above: (157 - 7) / 50 = 3, and 10 to the power 3 is 1000.
  EXPECT_DOUBLE_EQ(s.FromPixelLog(157, 0), 1000.0);
  EXPECT_DOUBLE_EQ(s.FromPixelLinear(57, 0), 1.0);
  // The position is 1.0 as in the line before; then the offset is removed and the gain divided
  // out: (1.0 - 0.5) / 2.0 = 0.25.
  EXPECT_DOUBLE_EQ(s.FromPixelLinearScaled(57, 0, 2.0, 0.5), 0.25);
  // The power of ten comes before the offset: (107 - 7) / 50 = 2 gives 100, and 100 - 1 is 99.
  EXPECT_DOUBLE_EQ(s.FromPixelLogScaled(107, 0, 1.0, 1.0), 99.0);
  EXPECT_DOUBLE_EQ(s.FromPixelLinear(20, 2), 2.0) << "the phase mapping, no degrees on the way back";
}

TEST(SignalPixelTest, AutoscaleMagnitudeOfEqualValues) {
  struct Case {
    int display;
    double value;
    double upper;
    const char* why;
  };
  // Equal values span no range, and the scale divides by the span, so the upper limit is raised
  // first: by 1 for linear values, by 20 in dB.
  const Case cases[] = {
      {0, 3.0, 4.0, "linear values widen to [v, v + 1] before fitting"},
      {1, 10.0, 40.0, "dB values widen to [v, v + 20]: 20 dB of 10 is 20"},
  };
  for (const Case& c : cases) {
    TCSignal s = SignalOf({c.value, c.value, c.value});
    s.MagnitudeDisplay = c.display;
    ASSERT_TRUE(s.AutoScaleMagnitude(400, 1, 0, 0, 0, 4)) << c.why;
    double upper = c.upper;
    double lower = c.display == 1 ? 20.0 : c.value;
    // The fit changes both limits in place, and its last count matches the one given to
    // AutoScaleMagnitude. Expected values go through the same fit, so this test checks the
    // widening and the mapping, not the fit's own choice of limits.
    FitAxisRangeRetry(upper, lower, 4, true);
    EXPECT_DOUBLE_EQ(s.MagnitudePixelScale, 400 / (upper - lower)) << c.why;
    // The origin cancels the lower limit: lower * scale + origin is 0 to within rounding, which
    // puts the lower limit at the start of the axis.
    EXPECT_EQ(s.MagnitudePixelOrigin, -int(std::round(lower * s.MagnitudePixelScale))) << c.why;
    EXPECT_EQ(s.MagnitudePixelEnd, 400 + s.MagnitudePixelOrigin) << c.why;
  }
  TCSignal s = SignalOf({1.0});
  // A value unlike the default, so that 100 below shows a reset even though the call returns
  // false.
  s.MagnitudePixelScale = 3.0;
  EXPECT_FALSE(s.AutoScaleMagnitude(0, 1, 0, 0, 0, 4));
  EXPECT_EQ(s.MagnitudePixelScale, 100.0) << "the scales are reset before the length is checked";
}

// A NaN anywhere, the first place included, takes no part in the linear
// range; a signal without a number keeps the limits it was handed.
TEST(SignalPixelTest, AutoscaleMagnitudeSkipsNoNumber) {
  const double nan = std::nan("");
  struct Case {
    std::vector<double> values;
    double max, min;  // handed in
    double upper, lower;  // before fitting
    const char* why;
  };
  // Every comparison with NaN is false, so a range seeded from a leading NaN would never take in 1
  // or 3. The first two rows are handed 0 and 0, which the values found replace; in the last row 9
  // and 5 remain.
  const Case cases[] = {
      {{nan, 1, 3}, 0, 0, 3, 1, "NaN first"},
      {{1, nan, 3}, 0, 0, 3, 1, "NaN between"},
      {{nan, nan}, 9, 5, 9, 5, "no number at all"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TCSignal s = SignalOf(c.values);
    s.MagnitudeDisplay = 0;
    ASSERT_TRUE(s.AutoScaleMagnitude(400, 1, c.max, c.min, 0, 4));
    double upper = c.upper;
    double lower = c.lower;
    FitAxisRangeRetry(upper, lower, 4, true);
    EXPECT_DOUBLE_EQ(s.MagnitudePixelScale, 400 / (upper - lower));
    EXPECT_EQ(s.MagnitudePixelOrigin, -int(std::round(lower * s.MagnitudePixelScale)));
  }
}

// In dB the axis spans the decibels of the magnitudes, whatever the signs:
// every point lands on the axis, the lowest at its bottom.
TEST(SignalPixelTest, AutoscaleInDecibelsKeepsEveryPointOnTheAxis) {
  struct Case {
    std::vector<double> values;
    double lowestDB;
    const char* why;
  };
  // The zero counts as 0 dB, not as minus infinity. The second row is therefore 0, -60 and -40 dB,
  // with the zero as its highest point, and the third is -60, 0 and about 6 dB, with the NaN left
  // out.
  const Case cases[] = {
      {{-10, 0.1, 1}, -20.0, "-10 is +20 dB, 0.1 is -20 dB"},
      {{0, 1e-3, 1e-2}, -60.0, "a 0 takes the floor for 0, 1e-3 is the lowest"},
      {{-1e-3, 0, 2, std::nan("")}, -60.0, "mixed signs, a zero and no number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TCSignal s = SignalOf(c.values);
    s.MagnitudeDisplay = 1;
    ASSERT_TRUE(s.AutoScaleMagnitude(400, 1, 0, 0, 0, 4));
    int lowest = 400;
    for (int i = 0; i < int(c.values.size()); ++i) {
      if (std::isnan(c.values[size_t(i)])) continue;
      const int pixel = s.ToPixelLinearOwnScale(i, TCSignal::kDB);
      EXPECT_GE(pixel, 0) << i;
      EXPECT_LE(pixel, 400) << i;
      lowest = std::min(lowest, pixel);
    }
    // Works down from point 0, so the check holds however far the fit widened the axis. In the
    // first row point 0 is at +20 dB and the lowest at -20, so the lowest must lie 40 times the
    // scale below it.
    const int bottom = s.ToPixelLinearOwnScale(0, TCSignal::kDB) -
                       int(std::lround((s.Values.ValueDB(0) - c.lowestDB) * s.MagnitudePixelScale));
    EXPECT_EQ(lowest, bottom) << "the lowest dB value is the lowest point";
  }
}

TEST(SignalPixelTest, ManualAndLogarithmicAxes) {
  TCSignal s = SignalOf({5.0});
  // With the second argument 0 the given limits are used and the value 5 has no say. On the
  // logarithmic axis the span is log10(1000) - log10(1) = 3, so 300 / 3 = 100, and log10(1) = 0
  // leaves the origin at 0.
  ASSERT_TRUE(s.AutoScaleMagnitude(300, 0, 1000.0, 1.0, 1, 3));
  EXPECT_DOUBLE_EQ(s.MagnitudePixelScale, 100.0) << "three decades over 300 pixels";
  EXPECT_EQ(s.MagnitudePixelOrigin, 0);
  EXPECT_EQ(s.ToPixelLogOwnScale(0, 0), int(std::log10(5.0) * 100));

  TCSignal p = SignalOf({1.0, 1.0}, {-kPi / 2, kPi / 2});
  p.PhaseDisplay = 0;
  ASSERT_TRUE(p.AutoScalePhase(180, 1, 0, 0, 0));
  EXPECT_NEAR(p.PhasePixelScale, 1.0, 1e-9) << "180 pixels over 180 degrees";
  // The lower limit is -90 degrees at one pixel per degree, so an origin of 90 brings it to pixel
  // 0.
  EXPECT_EQ(p.PhasePixelOrigin, 90);
  EXPECT_FALSE(p.AutoScalePhase(0, 1, 0, 0, 0));
}

TEST(SignalPixelTest, PointIndexTableFillsGapsWithThePrecedingPoint) {
  TCSignal s;
  s.MagnitudePixelOrigin = 0;
  // Both ends count, so the table needs end - origin + 1 entries.
  s.MagnitudePixelEnd = 5;  // six columns
  s.PointIndex = std::vector<int32_t>(6, 9);
  s.ResetPointIndexTable();
  EXPECT_EQ(s.PointIndex, std::vector<int32_t>(6, -1));
  s.PointIndex = {-1, 4, -1, -1, 7, -1};
  // Here 0, 0 covers the whole table. The gap before the first point has nothing preceding it and
  // gets index 0.
  s.FillPointIndexTable(0, 0);
  EXPECT_EQ(s.PointIndex, (std::vector<int32_t>{0, 4, 4, 4, 7, 7}));
  s.PointIndex = {-1, 4, -1, -1, 7, -1};
  // The end is exclusive, and the fill starts afresh at its first column: column 2 gets 0 although
  // column 1 holds point 4.
  s.FillPointIndexTable(2, 4);
  EXPECT_EQ(s.PointIndex, (std::vector<int32_t>{-1, 4, 0, 0, 7, -1})) << "only columns 2 and 3";
  s.PointIndex = {-1, -1};
  s.FillPointIndexTable(0, 0);
  EXPECT_EQ(s.PointIndex, (std::vector<int32_t>{-1, -1})) << "a table of the wrong size is left alone";
}

TEST(SignalLookupTest, FindSignalIgnoresCaseAndTheQuerysDashes) {
  std::vector<TCSignal> signals(3);
  signals[0].Name = "time";
  signals[1].Name = "vout";
  signals[2].Name = "V(In)";
  TCOutputWaveformDataHeader h;
  EXPECT_EQ(h.FindSignal("vout"), -1) << "no signal array";
  vel::testing::LinkSignals(h, signals);
  // Dashes are dropped from the query and case is ignored, so V-OUT finds vout. Parentheses still
  // count, which is why vin below does not find V(In).
  EXPECT_EQ(h.FindSignal("V-OUT"), 1);
  EXPECT_EQ(h.FindSignal("v(in)"), 2);
  EXPECT_EQ(h.FindSignal("vin"), -1);
  EXPECT_FALSE(TCOutputWaveformDataHeader::HasHierarchicalNames(signals));
  // A ':' in a single name is enough.
  signals[1].Name = "x1:out";
  EXPECT_TRUE(TCOutputWaveformDataHeader::HasHierarchicalNames(signals));
}

TEST(SignalInterpolationTest, LinearInterpolationWithACursor) {
  const std::vector<double> x = {0.0, 1.0, 2.0, 4.0};
  const std::vector<double> y = {0.0, 10.0, 20.0, 0.0};
  // Passed by reference and kept from call to call, so the x values asked for must rise, as they
  // do here. At 3.0, halfway between 2 and 4, the result is 20 + (0 - 20) / 2 = 10.
  int cursor = 0;
  EXPECT_DOUBLE_EQ(TCSignal::InterpolateAt(4, cursor, 0.0, y, x), 0.0);
  EXPECT_DOUBLE_EQ(TCSignal::InterpolateAt(4, cursor, 0.5, y, x), 5.0);
  EXPECT_DOUBLE_EQ(TCSignal::InterpolateAt(4, cursor, 1.5, y, x), 15.0);
  EXPECT_DOUBLE_EQ(TCSignal::InterpolateAt(4, cursor, 3.0, y, x), 10.0);
  EXPECT_DOUBLE_EQ(TCSignal::InterpolateAt(4, cursor, 9.0, y, x), 0.0) << "past the end: the last value";
  // The search does not start over: from the beginning, 0.5 would give 5, but a cursor past the
  // end gives the last value, 0.
  cursor = 7;
  EXPECT_DOUBLE_EQ(TCSignal::InterpolateAt(4, cursor, 0.5, y, x), 0.0) << "a cursor past the end";
  cursor = 0;
  const std::vector<double> none;
  EXPECT_EQ(TCSignal::InterpolateAt(0, cursor, 1.0, none, none), 0.0) << "no points: 0, nothing read";
  EXPECT_EQ(TCSignal::InterpolateAt(9, cursor, 9.0, y, x), 0.0) << "a count beyond the arrays is cut";
}

TEST(SignalStoringTest, BinaryPoints) {
  TCSignal noise = SignalOf({0.0});
  // Types 2 and 14 store the square root of the absolute value: the root of 4e-16 is 2e-8, and the
  // sign in the next call makes no difference.
  noise.StoreBinaryPoint(4e-16, 0.0, 0, 2);
  EXPECT_DOUBLE_EQ(noise.Values.values[0], 2e-8) << "noise densities keep their roots";
  noise.StoreBinaryPoint(-4e-16, 0.0, 0, 14);
  EXPECT_DOUBLE_EQ(noise.Values.values[0], 2e-8);
  noise.StoreBinaryPoint(4e-16, 0.0, 0, -1);
  EXPECT_EQ(noise.Values.values[0], 4e-16) << "the x axis is stored unchanged";

  TCSignal ac = SignalOf({0.0}, {0.0});
  ac.StoreBinaryPoint(3.0, 4.0, 0, 1);
  EXPECT_EQ(ac.Values.values[0], 5.0);
  EXPECT_DOUBLE_EQ(ac.Values2.values[0], std::atan2(4.0, 3.0));
  ac.StoreBinaryPoint(3.0, 4.0, 0, 9);
  EXPECT_EQ(ac.Values.values[0], 3.0) << "pole-zero values stay rectangular";
  // Cleared so that the 1 below must come from this call. Unlike type 1, type 8 keeps 3 and 4 as
  // given and sets just the flag.
  ac.PolarForm = 0;
  ac.StoreBinaryPoint(3.0, 4.0, 0, 8);
  EXPECT_EQ(ac.PolarForm, 1) << "sensitivity marks polar without converting";
  EXPECT_EQ(ac.Values2.values[0], 4.0);
  EXPECT_THROW(ac.StoreBinaryPoint(1.0, 1.0, 1, 1), std::invalid_argument) << "no room: the reader grows first";
}

TEST(SignalStoringTest, AcDeviceCurrentsAndPowersKeepTheirValuesInBothForms) {
  // The names differ in their suffix on purpose: (3, 4) becomes magnitude 5 for each of them, so
  // the suffix must not influence the conversion.
  for (const char* name : {"v1[i]", "out", "r1[i]", "q1[p]"}) {
    TCSignal binary = SignalOf({0.0}, {0.0});
    binary.Name = name;
    binary.StoreBinaryPoint(3.0, 4.0, 0, 1);
    TCSignal text = SignalOf({0.0}, {0.0});
    text.Name = name;
    text.ParseAsciiValue("3.0,4.0", 0, 1);
    EXPECT_EQ(binary.Values.values[0], 5.0) << name;
    // Compared exactly, so both readers have to do the same arithmetic; a magnitude rounded
    // differently in one of them would show.
    EXPECT_EQ(binary.Values, text.Values) << name << ": binary and text files agree";
    EXPECT_EQ(binary.Values2, text.Values2) << name;
  }
}

TEST(SignalStoringTest, TextValues) {
  struct Case {
    const char* text;
    double value;
    const char* why;
  };
  // The case of the exponent letter decides: e+307 is taken as a mark and stored as 0, while E+307
  // is read as a number and cut to 1e37.
  const Case cases[] = {
      {"1.0e+307", 0.0, "a lower-case exponent above 306 is the engine's overflow mark"},
      {"1.0e-307", 0.0, "and below -306 its underflow mark"},
      {"2.5e+003", 2500.0, "an ordinary exponent"},
      {"-1.5e-006", -1.5e-6, "a negative value"},
      {"  42", 42.0, "leading blanks"},
      {"1.0E+307", 1e37, "an upper-case exponent reads and is limited to the float range"},
      {"junk", 0.0, "nothing readable"},
      {"", 0.0, "nothing at all"},
  };
  for (const Case& c : cases) {
    // Starts at 9, so the rows expecting 0 prove that a 0 was written and not that the text was
    // ignored.
    TCSignal s = SignalOf({9.0});
    s.ParseAsciiValue(c.text, 0, 3);
    EXPECT_DOUBLE_EQ(s.Values.values[0], c.value) << c.why;
  }
  TCSignal noise = SignalOf({0.0});
  noise.ParseAsciiValue("4e-16", 0, 2);
  EXPECT_DOUBLE_EQ(noise.Values.values[0], 2e-8);

  TCSignal pz = SignalOf({0.0}, {0.0});
  pz.ParseAsciiValue("1.0e+307, 2.0e-400", 0, 9);
  EXPECT_EQ(pz.Values.values[0], 0.0) << "the exponent rule applies to each part by itself";
  EXPECT_EQ(pz.Values2.values[0], 0.0);
  // The comma separates the two parts, and the blank after it is skipped.
  pz.ParseAsciiValue("-3.0, 2.0e+001", 0, 9);
  EXPECT_EQ(pz.Values.values[0], -3.0);
  EXPECT_EQ(pz.Values2.values[0], 20.0) << "no square root, no polar form in pole-zero plots";
}

TEST(SignalCopyTest, CopyTakesEveryFieldAndThePixelMappingAlone) {
  TCSignal s = SignalOf({1, 2}, {3, 4});
  s.Name = "a";
  s.Spare2 = 5;
  s.PointIndex = {1, 2, 3};
  s.MagnitudeLabel = "m";
  TCSignal copy;
  copy.Copy(s);
  EXPECT_EQ(copy, s);
  TCSignal constructed(s);
  EXPECT_EQ(constructed, s);

  TCSignal target;
  // Changed after the copies were made, so the target can get these numbers from CopyPixelMapping
  // alone. Its name stays empty although the source is named a.
  s.MagnitudePixelScale = 2.0;
  s.PhasePixelEnd = 9;
  target.CopyPixelMapping(s);
  EXPECT_EQ(target.MagnitudePixelScale, 2.0);
  EXPECT_EQ(target.PhasePixelEnd, 9);
  EXPECT_TRUE(target.Name.empty());
}

}  // namespace
