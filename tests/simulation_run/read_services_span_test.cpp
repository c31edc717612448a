// The reader asks the schematic that ran the engine how many points a
// plot will bring: the document-backed services answer with the
// schematic's own analysis settings.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vel::testing
