#pragma once
// Waveform documents without windows: an owner schematic from the document
// tests' fixture, the headless waveform template, the graph operations and
// runs holding the plot records a test names.

#include <initializer_list>
#include <string>
#include <vector>

#include "document/records/velmoranth_view_data.h"
#include "results/model/output_waveform_data.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/document/document_fixture.h"
#include "tests/support/temp_folder.h"
#include "waveforms/document/headless_waveform_view.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/waveform_graphics_manager.h"
#include "waveforms/waveform_graph_hooks.h"

namespace vel::testing {

// Program options a test changes, put back afterwards.
class ScopedGraphOptions {
 public:
  ScopedGraphOptions() : saved_(General()) {}
  ~ScopedGraphOptions() { General() = saved_; }
  ScopedGraphOptions(const ScopedGraphOptions&) = delete;
  ScopedGraphOptions& operator=(const ScopedGraphOptions&) = delete;
  static TCProgramOptionsGeneral& General() { return GetVelmoranthGlobalData().ProgramOptions.General; }

 private:
  TCProgramOptionsGeneral saved_;
};

class WaveformDocumentTest : public DocumentTest {
 protected:
  WaveformDocumentTest() {
    InstallWaveformGraphs();
  }

  // Run 0 of `doc` holds one record of each plot type named, each with an
  // x vector and one signal, as a read leaves them.
  static void GiveRuns(TCVelmoranthDoc& doc, std::initializer_list<int> plotTypes) {
    TCWaveformDataRuns& runs = doc.Data().m_runs;
    runs.SetRunCount(1);
    TCOutputWaveformData& run = *runs.GetRun(0);
    run.Records.resize(TCOutputWaveformData::kRecordSlots);
    for (auto& record : run.Records) record.Header.PlotType = 15;
    for (int type : plotTypes) {
      TCOutputWaveformDataRecord& record = run.Records[size_t(type)];
      record.Header.PlotType = type;
      TCSignal x, y;
      x.Name = type == 3 ? "time" : "frequency";
      y.Name = "out";
      for (int i = 1; i <= 16; ++i) {
        x.Values.values.push_back(1e-3 * i);
        y.Values.values.push_back(0.5 * i);
      }
      record.Signals = {x, y};
    }
    run.RebindRecords();
    run.LinkRecordsToRuns(&runs);
  }

  // A waveform document owned by `owner` (none for null) with one view.
  TCOutputWaveformDoc* NewGraphDoc(TCVelmoranthDoc* owner) {
    TCOutputWaveformDoc* doc = waveformTemplate.MakeDocument();
    EXPECT_NE(doc, nullptr);
    if (doc != nullptr) {
      doc->OnNewDocument();
      doc->SetOwner(owner);
    }
    return doc;
  }

  static std::vector<int32_t> PlotTypesOf(const TCOutputWaveformDoc& doc) {
    std::vector<int32_t> types;
    for (const TCOutputWaveformViewPort* view : doc.GetViews()) types.push_back(view->GetPlotType());
    return types;
  }

  ScopedGraphOptions options;
  HeadlessWaveformTemplate waveformTemplate;
  TempFolder folder;
};

}  // namespace vel::testing
