// A schematic holding a graph, saved and opened again with "load last
// output" on: the graph shows the reloaded run's trace without any command.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "document/schematic_file.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/waveform_data_runs.h"
#include "schematic/graph_waveform_hooks.h"
#include "schematic/records/graph_trace_source.h"
#include "schematic/schematic_object.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/document/document_fixture.h"
#include "tests/support/temp_folder.h"
#include "waveforms/waveform_graph_hooks.h"

namespace vel::testing {
namespace {

// FillStepRun uses this value both as the index of the record it fills and as that record's
// PlotType, and the test requests its graph by the same value, so all three must change together.
constexpr int kReloadTransient = 3;

// One transient run, as reading the schematic's output file leaves it:
// time 0 to 1 ms and an RC step "out".
void FillStepRun(TCWaveformDataRuns& runs) {
  runs.SetRunCount(1);
  TCOutputWaveformData& run = *runs.GetRun(0);
  run.LinkRecordsToRuns(&runs);
  TCOutputWaveformDataRecord& record = run.Records.at(size_t(kReloadTransient));
  record.Header.PlotType = kReloadTransient;
  record.Header.PlotName = "Transient Analysis";
  TCSignal time, out;
  time.Name = "time";
  out.Name = "out";
  out.MagnitudeDisplay = 0;  // the file shows "out"
  // The 401 samples are 2.5 us apart: i = 400 gives t = 1 ms, ten time constants of 100 us, where
  // "out" has reached 1 - e^-10, about 0.99995.
  for (int i = 0; i <= 400; ++i) {
    const double t = 2.5e-6 * i;
    time.Values.values.push_back(t);
    out.Values.values.push_back(1.0 - std::exp(-t / 1e-4));
  }
  // The signals are copied into the record here, so both must be complete by now.
  record.Signals = {time, out};
  record.BindHeader();
}

// Stands in for the output reader: the run the file beside the schematic holds.
class StepRunReloader final : public TCRunReloader {
 public:
  StepRunReloader() : previous_(InstallRunReloader(this)) {}
  ~StepRunReloader() override { InstallRunReloader(previous_); }
  StepRunReloader(const StepRunReloader&) = delete;
  StepRunReloader& operator=(const StepRunReloader&) = delete;
  bool ReloadRuns(TCVelmoranthDoc& doc, const std::string& base, int) override {
    // Only the presence of bytes counts, their content is not parsed. An empty result leaves the
    // document's runs untouched and reports failure.
    if (ReadFileBytes(base).empty()) return false;
    FillStepRun(doc.Data().m_runs);
    return true;
  }

 private:
  TCRunReloader* previous_;
};

class DocumentGraphReloadTest : public DocumentTest {
 protected:
  // The base fixture has already installed its scripted file steps, so the real schematic file
  // goes on top of them and the save and open below work on a real file.
  DocumentGraphReloadTest()
      : previousFile_(InstallSchematicFileSteps(&file_)),
        previousHooks_(InstallGraphWaveformHooks(&hooks_)),
        previousSource_(InstallGraphTraceSource(&source_)) {
    saved_ = GetVelmoranthGlobalData().ProgramOptions.General.LoadLastOutputData;
  }
  // This body runs before the members and the base are destroyed, so the hooks are withdrawn while
  // their objects still exist, and the scripted steps are back in place before the base removes
  // them.
  ~DocumentGraphReloadTest() override {
    GetVelmoranthGlobalData().ProgramOptions.General.LoadLastOutputData = saved_;
    InstallGraphTraceSource(previousSource_);
    InstallGraphWaveformHooks(previousHooks_);
    InstallSchematicFileSteps(previousFile_);
  }

  TempFolder folder;

 private:
  // Members are initialised in declaration order: these three objects must stay above the pointers
  // whose initialisers install them.
  TCSchematicFile file_;
  WaveformGraphHooks hooks_;
  WaveformTraceSource source_;
  TCSchematicFileSteps* previousFile_;
  const GraphWaveformHooks* previousHooks_;
  const GraphTraceSource* previousSource_;
  int32_t saved_ = 0;
};

TEST_F(DocumentGraphReloadTest, AReopenedSchematicsGraphShowsItsLastOutput) {
  StepRunReloader reloader;
  TCVelmoranthDoc* doc = NewDocument();
  ASSERT_NE(doc, nullptr);
  FillStepRun(doc->Data().m_runs);
  TCSchematicManager& page = *doc->GetManagers().front();
  page.SetRunData(&doc->Data().m_runs);
  TCOutputWaveformDataHeader plot;
  plot.PlotType = kReloadTransient;
  ASSERT_TRUE(page.AddOrUpdateGraph(&plot));
  TCSchematicObject* graph = page.FindGraphByName(page.GetActiveGraphName());
  ASSERT_NE(graph, nullptr);
  const std::string path = folder.File("step.qvs");
  ASSERT_TRUE(doc->DoSave(path));
  // StepRunReloader needs a non-empty file here; the text itself is arbitrary.
  WriteFileBytes(folder.File("step.out"), "output");

  GetVelmoranthGlobalData().ProgramOptions.General.LoadLastOutputData = 1;
  TCVelmoranthDoc* opened = schematicTemplate.MakeDocument();
  ASSERT_TRUE(opened->OnOpenDocument(path));
  ASSERT_FALSE(opened->GetManagers().empty());
  TCSchematicManager& reread = *opened->GetManagers().front();
  TCSchematicObject* again = nullptr;
  for (size_t i = 0; i < reread.GetObjectCount() && again == nullptr; ++i) {
    TCSchematicObject& object = reread.GetObjectAt(i);
    if (object.record.waveformHeader) again = &object;
  }
  ASSERT_NE(again, nullptr) << "the graph was saved with its page";
  ASSERT_GT(again->firstTraceLine, 0);
  // With firstTraceLine at 5, say, at least 6 lines are required, so back() below is a trace line
  // and not one of those drawn before the traces.
  ASSERT_GT(again->vectorLines.size(), size_t(again->firstTraceLine));
  EXPECT_FALSE(again->vectorLines.back().points.empty()) << "the reloaded run is drawn";
}

}  // namespace
}  // namespace vel::testing
