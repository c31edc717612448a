#pragma once
// The signal analysis sheet: pulse timing, a component's average power and
// a signal's averages, set up and tried on a schematic's loaded runs. The
// sheet holds the settings it was given; OK takes each page's share of
// them back, Cancel leaves them as they were.

#include "platform/property_sheet.h"
#include "results/analysis/analysis_pages.h"
#include "results/model/waveform_analysis_data.h"

class TCVelmoranthDoc;
class TCVelmoranthDocData;
class TCWaveformDataRuns;

class TCAnalysisMainPropPage final : public vel::TCPropertySheet {
 public:
  TCAnalysisMainPropPage();

  // Set by the caller; not owned. Without the settings record nothing is
  // given to the pages or taken back.
  TCVelmoranthDocData* Settings = nullptr;
  TCWaveformDataRuns* Runs = nullptr;
  TCVelmoranthDoc* Document = nullptr;
  TCWaveformAnalyisisData Data;

  int DoModal() override;

  TCAnalysisTranProp& PulsePage() { return pulse_; }
  TCAnalysisTranPowerProp& PowerPage() { return power_; }
  TCAnalysisTranRMSProp& AveragesPage() { return averages_; }

 private:
  TCAnalysisTranProp pulse_;
  TCAnalysisTranPowerProp power_;
  TCAnalysisTranRMSProp averages_;
};

// "Signal Analysis...": the sheet on a copy of the schematic's measurement
// settings as the analysis setup holds them; whatever closed the sheet, the
// sheet's settings are the schematic's again and go back into the setup.
void OnSignalAnalysis(TCVelmoranthDoc& doc);
