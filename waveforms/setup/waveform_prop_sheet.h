#pragma once
// The "Waveform Setup" sheet of one graph: its labels, the plot type and
// axes, one signal of one run at a time, the calculator rows and the
// program's waveform options, edited on a copy of the graph's record. OK takes the copy back
// and carries the graph's settings into the runs.

#include "dialogs/sheets/generic_labels_pages.h"
#include "platform/property_sheet.h"
#include "schematic/records/schematic_object_data.h"
#include "waveforms/setup/waveform_calculator_page.h"
#include "waveforms/setup/waveform_graph_page.h"
#include "waveforms/setup/waveform_options_page.h"
#include "waveforms/setup/waveform_signal_page.h"

class TCOutputWaveformData;
class TCWaveformDataRuns;

class TCMasterWaveformPropPages final : public vel::TCPropertySheet {
 public:
  TCMasterWaveformPropPages();

  // The record copy the pages edit.
  TCSchematicObjectData RecordCopy;
  // Every page works on `runData` (may be null) and the `runs` it is part of.
  void SetRunData(TCOutputWaveformData* runData, TCWaveformDataRuns* runs);

  TCWaveformPropGraphSetup& GraphPage() { return graph_; }
  TCWaveformPropSignalSetup& SignalPage() { return signals_; }
  TCWaveformCalculatorPropPage& CalculatorPage() { return calculator_; }
  TCWaveformOptionsPropPage& OptionsPage() { return options_; }

 private:
  vel::TCWaveformLabelsDlg labels_;
  TCWaveformPropGraphSetup graph_;
  TCWaveformPropSignalSetup signals_;
  TCWaveformCalculatorPropPage calculator_;
  TCWaveformOptionsPropPage options_;
};

// The sheet on a copy of `record` over `runs` (their first run given to
// the pages). False, `record` untouched, unless the user pressed OK; then
// `record` holds the edit and the runs' records of its plot type took the
// graph's settings. A graph whose plot type the single run has no slot for
// reports "No waveform data, run a simulation first." and opens nothing.
bool EditGraphSettings(TCSchematicObjectData& record, TCWaveformDataRuns& runs);
