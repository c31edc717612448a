// The range and expected point count of each analysis as the schematic's
// settings give them: the live display's axis and the reader's sizing of
// a run still being written.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "simulation/records/analysis_setup.h"
#include "tests/document/document_fixture.h"

namespace vel::testing {
namespace {

// The tests write sweeps straight into the document's own analysis setup, through the reference
// Analysis returns, and then ask the document for a span or for limits by plot type. Type 0 is
// expected to follow the DC sweep, types 1, 2 and 14 the AC sweep, and type 3 the transient one.
// The span turns a sweep into a point count, while the limits give its ends and depend on the
// full-scale setting as well.
class DocumentAxisRangeTest : public DocumentTest {
 protected:
  DocumentAxisRangeTest() : doc(NewDocument()) {}
  TCAnalysisSetup& Analysis() { return *doc->GetAnalysisSetup(); }
  TCVelmoranthDoc* doc;
};

TEST_F(DocumentAxisRangeTest, TheSpanCountsThePointsEachAnalysisMakes) {
  struct Case {
    const char* why;
    int plotType;
    std::function<void(TCAnalysisSetup&)> set;
    int span;
  };
  // How the spans come about: 1 ms by 10 us is 100 steps, doubled to 200; with no step the span of
  // 7 is doubled to 14; 5 V by 10 mV is 500 either way; 10 Hz to 1 MHz is 5 decades of 50, so 250;
  // 1 kHz to 16 kHz is 4 octaves of 10, so 40. The linear AC sweep holds its total directly. A
  // start of 0 Hz has no finite number of decades, hence 0.
  const Case cases[] = {
      {"transient 0 to 1 ms by 10 us: two points a step", 3,
       [](TCAnalysisSetup& s) { s.Transient.Sweep = TCSweepData{0.0, 1e-3, 10e-6, TCSweepData::kLinear, 1}; }, 200},
      {"transient without a step: the span itself", 3,
       [](TCAnalysisSetup& s) { s.Transient.Sweep = TCSweepData{0.0, 7.0, 0.0, TCSweepData::kLinear, 1}; }, 14},
      {"DC sweep 0 to 5 V by 10 mV", 0,
       [](TCAnalysisSetup& s) { s.DC.Sweep1 = TCSweepData{0.0, 5.0, 0.01, TCSweepData::kLinear, 1}; }, 500},
      {"DC sweep downwards counts the same", 0,
       [](TCAnalysisSetup& s) { s.DC.Sweep1 = TCSweepData{5.0, 0.0, 0.01, TCSweepData::kLinear, 1}; }, 500},
      {"AC 10 Hz to 1 MHz, 50 a decade", 1,
       [](TCAnalysisSetup& s) { s.AC.Sweep = TCSweepData{10.0, 1e6, 50.0, TCSweepData::kDecade, 1}; }, 250},
      {"noise over 1 kHz to 16 kHz, 10 an octave", 2,
       [](TCAnalysisSetup& s) { s.AC.Sweep = TCSweepData{1e3, 16e3, 10.0, TCSweepData::kOctave, 1}; }, 40},
      {"AC sensitivity, 101 points in all", 14,
       [](TCAnalysisSetup& s) { s.AC.Sweep = TCSweepData{1.0, 1e3, 101.0, TCSweepData::kLinear, 1}; }, 101},
      {"AC from 0 Hz has no count", 1,
       [](TCAnalysisSetup& s) { s.AC.Sweep = TCSweepData{0.0, 1e3, 10.0, TCSweepData::kDecade, 1}; }, 0},
      {"a damaged stop gives none", 3,
       [](TCAnalysisSetup& s) {
         // Not-a-number must come out as 0. The case after it asks for about 1e30 steps, far more
         // than an int can hold, and must stop at the int maximum.
         s.Transient.Sweep = TCSweepData{0.0, std::nan(""), 1e-6, TCSweepData::kLinear, 1};
       },
       0},
      {"a huge one stops at the largest count", 3,
       [](TCAnalysisSetup& s) { s.Transient.Sweep = TCSweepData{0.0, 1.0, 1e-30, TCSweepData::kLinear, 1}; },
       std::numeric_limits<int>::max()},
      {"operating point: no span", 13, [](TCAnalysisSetup&) {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Starts each case from default settings, so a sweep set by an earlier case cannot supply the
    // answer; the operating point case sets nothing and depends on this.
    Analysis().CopyAnalysisSettings(TCAnalysisSetup());
    c.set(Analysis());
    EXPECT_EQ(doc->GetAnalysisAxisSpan(c.plotType), c.span);
  }
}

TEST_F(DocumentAxisRangeTest, TheLimitsAreTheAnalysisEndsOnlyOnAFullScaleAxis) {
  // The three sweeps have different ends, so limits taken from the wrong one would show.
  Analysis().DC.Sweep1 = TCSweepData{-1.0, 2.0, 0.1, TCSweepData::kLinear, 1};
  Analysis().AC.Sweep = TCSweepData{10.0, 1e5, 10.0, TCSweepData::kDecade, 1};
  Analysis().Transient.Sweep = TCSweepData{1e-3, 5e-3, 1e-6, TCSweepData::kLinear, 1};
  struct Case {
    int plotType;
    bool known;
    double upper;
    double lower;
  };
  // The upper limit stands before the lower: the DC sweep from -1 to 2 is listed as 2.0, -1.0.
  // Types 4 and 13 return false and must leave the caller's 0.5 and 0.25 in place.
  const Case cases[] = {{0, true, 2.0, -1.0},   {1, true, 1e5, 10.0},  {2, true, 1e5, 10.0},
                        {14, true, 1e5, 10.0},  {3, true, 5e-3, 1e-3}, {4, false, 0.5, 0.25},
                        {13, false, 0.5, 0.25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plotType);
    // The flag is stored with the transient settings but governs the limits of the DC and AC types
    // here too.
    Analysis().Transient.FullScaleMarching = 1;
    // These values match no sweep end, so an untouched limit can be told from one that was
    // written.
    double upper = 0.5;
    double lower = 0.25;
    EXPECT_EQ(doc->GetAnalysisAxisLimits(c.plotType, upper, lower), c.known);
    EXPECT_EQ(upper, c.upper);
    EXPECT_EQ(lower, c.lower);
    // Without a full-scale axis the caller's values stand.
    Analysis().Transient.FullScaleMarching = 0;
    upper = 0.5;
    lower = 0.25;
    // With the flag off the call returns true for every type listed, even for 4 and 13, which
    // returned false above.
    EXPECT_TRUE(doc->GetAnalysisAxisLimits(c.plotType, upper, lower));
    EXPECT_EQ(upper, 0.5);
    EXPECT_EQ(lower, 0.25);
  }
}

}  // namespace
}  // namespace vel::testing
