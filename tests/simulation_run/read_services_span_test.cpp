// The reader asks the schematic that ran the engine how many points a
// plot will bring: the document-backed services answer with the
// schematic's own analysis settings.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "results/model/output_waveform_data.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/run/document_read_services.h"
#include "tests/document/document_fixture.h"

namespace vel::testing {
namespace {

class ReadServicesSpanTest : public DocumentTest {};

TEST_F(ReadServicesSpanTest, TheServicesAnswerTheSchematicsExpectedPointCounts) {
  TCVelmoranthDoc* doc = NewDocument();
  TCAnalysisSetup& setup = *doc->GetAnalysisSetup();
  setup.Transient.Sweep = TCSweepData{0.0, 2e-3, 10e-6, TCSweepData::kLinear, 1};
  setup.DC.Sweep1 = TCSweepData{0.0, 1.0, 0.1, TCSweepData::kLinear, 1};
  TCDocumentReadServices services(*doc);
  EXPECT_EQ(services.GetAnalysisAxisSpan(3), 400);
  EXPECT_EQ(services.GetAnalysisAxisSpan(0), 10);
  EXPECT_EQ(services.GetAnalysisAxisSpan(13), 0);
}

// What a live window is told, call by call.
class SpanTestDisplay final : public TCMarchingDisplay {
 public:
  void BeginMarchingWaveforms(int, int) override {}
  void AdvanceMarchingWaveforms(int, int plotType, double xEnd) override { ends.emplace_back(plotType, xEnd); }
  std::vector<std::pair<int, double>> ends;
};

// A full-scale axis belongs to the transient alone: the other plots of a
// marching run keep growing with their newest point.
TEST_F(ReadServicesSpanTest, OnlyTheTransientAxisEndsAtTheAnalysisStop) {
  TCVelmoranthDoc* doc = NewDocument();
  TCAnalysisSetup& setup = *doc->GetAnalysisSetup();
  setup.Transient.Sweep = TCSweepData{0.0, 5e-3, 10e-6, TCSweepData::kLinear, 1};
  setup.DC.Sweep1 = TCSweepData{0.0, 9.0, 1.0, TCSweepData::kLinear, 1};
  setup.AC.Sweep = TCSweepData{10.0, 1e6, 10.0, TCSweepData::kDecade, 1};
  SpanTestDisplay display;
  TCOutputWaveformData run;
  run.Records.resize(16);
  const std::vector<double> xs = {0.25, 0.5, 0.75};
  for (int plotType : {0, 1, 3, 13}) {
    run.Records[size_t(plotType)].Signals.resize(1);
    run.Records[size_t(plotType)].Signals[0].Values.values = xs;
  }
  run.Owner = TCWaveformOwnerLink(doc);
  run.MarchingDocument = &display;
  run.MarchingStarted = 1;
  TCDocumentReadServices services(*doc);
  struct Case {
    int fullScale;
    int plotType;
    double expected;
  };
  const Case cases[] = {{1, 3, 5e-3}, {1, 0, 0.5}, {1, 1, 0.5}, {1, 13, 0.5},
                        {0, 3, 0.5},  {0, 0, 0.5}, {0, 1, 0.5}, {0, 13, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "full scale " << c.fullScale << ", plot " << c.plotType);
    setup.Transient.FullScaleMarching = c.fullScale;
    display.ends.clear();
    services.UpdateMarchingDisplay(run, c.plotType, 1);
    ASSERT_EQ(display.ends.size(), 1u);
    EXPECT_EQ(display.ends[0].first, c.plotType);
    EXPECT_DOUBLE_EQ(display.ends[0].second, c.expected);
  }
}

}  // namespace
}  // namespace vel::testing
