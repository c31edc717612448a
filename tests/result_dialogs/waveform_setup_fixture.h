/*
 * Runs the waveform setup sheet without a window, with a script playing the user. The constructor
 * fills the runs and the graph, Edit queues the script and calls EditGraphSettings, and the script
 * works the page's controls through Click and the sheet's commands. Tests then read the graph
 * header and, through Record, the run's own records, because edits can land in either. Page
 * choice, waveform options and digit count live in global state, so a test sets them before Edit.
 */
#pragma once
// One run whose AC and transient records are built here, and a graph on
// its AC record: what the "Waveform Setup" sheet is opened on.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>

#include "foundation/spice_value.h"
#include "platform/property_sheet.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/waveform_data_runs.h"
#include "schematic/records/schematic_object_data.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/support/scripted_ui_services.h"
#include "waveforms/setup/waveform_prop_sheet.h"

namespace vel::testing {

inline constexpr int kAcPlot = 1;
inline constexpr int kTransientPlot = 3;

class WaveformSetupSheetTest : public ::testing::Test {
 protected:
  // The options are copied before the body touches global data, so the destructor can put them
  // back for the next test.
  WaveformSetupSheetTest() : savedWaveform(GetVelmoranthGlobalData().Waveform) {
    runs.SetRunCount(1);
    TCOutputWaveformData& run = *runs.GetRun(0);
    run.RunName = "Nominal Run";
    run.Records.resize(TCOutputWaveformData::kRecordSlots);
    for (auto& record : run.Records) record.Header.PlotType = 15;
    for (int type : {kAcPlot, kTransientPlot}) {
      TCOutputWaveformDataRecord& record = run.Records[size_t(type)];
      record.Header.PlotType = type;
      record.Header.PlotName = type == kAcPlot ? "AC Analysis" : "Transient Analysis";
      record.Header.GraphHint = "Mon Dec 14 2026";
      TCSignal x, a, b;
      x.Name = type == kAcPlot ? "frequency" : "time";
      a.Name = "in";
      b.Name = "out";
      for (int i = 1; i <= 8; ++i) {
        x.Values.values.push_back(i);
        a.Values.values.push_back(0.5 * i);
        b.Values.values.push_back(0.25 * i);
        // The second values give "out" a phase under AC. "in" has none, and tests of the phase
        // controls depend on that difference.
        if (type == kAcPlot) b.Values2.values.push_back(-0.1 * i);
      }
      record.Signals = {x, a, b};
    }
    run.RebindRecords();
    run.LinkRecordsToRuns(&runs);
    graph.objectKind = TCSchematicObjectData::kGraphObject;
    graph.waveformHeader = std::make_unique<TCOutputWaveformDataHeader>();
    // The graph starts with the AC record's header, so its plot type finds that record when the
    // sheet opens.
    graph.waveformHeader->Copy(run.Records[kAcPlot].Header);
    GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastWaveformSheetPage] = 1;
  }
  ~WaveformSetupSheetTest() override {
    GetVelmoranthGlobalData().Waveform = savedWaveform;
    SetSignificantDigits(6);
  }

  TCOutputWaveformDataRecord& Record(int type) { return runs.GetRun(0)->Records[size_t(type)]; }
  // The sheet run by EditGraphSettings, `script` driving it.
  bool Edit(std::function<int(TCPropertySheet&, InMemorySheetRun&)> script) {
    ui.QueueSheet([script](TCPropertySheet& sheet) {
      InMemorySheetRun run(sheet);
      if (!run.Open()) return kIdCancel;
      return script(sheet, run);
    });
    return EditGraphSettings(graph, runs);
  }
  // One radio of a group checked, the others cleared, and its click.
  static void Click(TCPropertySheet& sheet, InMemoryControls& c, std::initializer_list<int> group, int id) {
    // The whole group is set before the command goes out, so the page's handler sees exactly one
    // radio checked.
    for (int other : group) c.SetCheck(other, other == id);
    sheet.Command(id);
  }

  TCWaveformData savedWaveform;
  ScriptedUiServices ui;
  TCWaveformDataRuns runs;
  TCSchematicObjectData graph;
};

}  // namespace vel::testing
