/*
 * Runs the sheet on copies of the measurement settings and merges the results. Values go from the
 * analysis setup to the document's measurements, to the sheet's Data and then to each page's Data;
 * OK brings them back along the same path. Each page edits a full copy, so the merge has to pick
 * out the fields that belong to each page.
 */
#include "results/analysis/signal_analysis_sheet.h"

#include <stdexcept>

#include "document/velmoranth_doc.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/settings/velmoranth_global_data.h"

TCAnalysisMainPropPage::TCAnalysisMainPropPage() : vel::TCPropertySheet("Velmoranth") {
  AddPage(pulse_);
  AddPage(power_);
  AddPage(averages_);
}

int TCAnalysisMainPropPage::DoModal() {
  if (Settings != nullptr) {
    // The casts give the list one element type.
    for (TCAnalysisPage* page : {static_cast<TCAnalysisPage*>(&pulse_), static_cast<TCAnalysisPage*>(&power_),
                                 static_cast<TCAnalysisPage*>(&averages_)}) {
      page->Data.Copy(Data);
      page->Runs = Runs;
    }
    power_.Document = Document;
    averages_.Document = Document;
  }
  SetStartPage(GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastSignalAnalysisPage]);
  const int result = vel::TCPropertySheet::DoModal();
  if (result != vel::kIdOk || Settings == nullptr) return result;
  // The pulse page's copy is taken whole, along with its own untouched power and averages values,
  // so the lines that put in the other pages' values must come after it. A field added to either
  // of those pages has to be added there too, or OK loses its change.
  Data.Copy(pulse_.Data);
  const TCWaveformAnalyisisData& p = power_.Data;
  Data.PowerComponent = p.PowerComponent;
  Data.PowerRun = p.PowerRun;
  Data.AveragePower = p.AveragePower;
  Data.ScaledPower = p.ScaledPower;
  Data.PowerScale = p.PowerScale;
  Data.PowerStartTime = p.PowerStartTime;
  Data.PowerEndTime = p.PowerEndTime;
  Data.PowerMouseProbing = p.PowerMouseProbing;
  const TCWaveformAnalyisisData& a = averages_.Data;
  Data.AveragesSignal = a.AveragesSignal;
  Data.AveragesRun = a.AveragesRun;
  Data.Rms = a.Rms;
  Data.PeakToPeak = a.PeakToPeak;
  Data.Average = a.Average;
  Data.RmsRipple = a.RmsRipple;
  Data.AveragesStartTime = a.AveragesStartTime;
  Data.AveragesEndTime = a.AveragesEndTime;
  Data.ShowAverages = a.ShowAverages;
  return result;
}

void OnSignalAnalysis(TCVelmoranthDoc& doc) {
  // The sheet edits the settings a read of the runs hands its results to:
  // such a read ends before the sheet copies them.
  doc.FinishRunLoadNow();
  TCAnalysisMainPropPage sheet;
  sheet.Settings = &doc.Data();
  sheet.Runs = &doc.Data().m_runs;
  sheet.Document = &doc;
  TCAnalysisSetup* setup = doc.GetAnalysisSetup();
  // A damaged setup (short spare lists) leaves the settings as they stand.
  if (setup != nullptr) {
    try {
      doc.Measurements().LoadFromSetupValues(setup->ReRun);
    } catch (const std::invalid_argument&) {
    }
  }
  sheet.Data.Copy(doc.Measurements());
  sheet.DoModal();
  // Needs no look at the result: after Cancel the sheet's Data is still what was copied in.
  doc.Measurements().Copy(sheet.Data);
  if (setup != nullptr) {
    try {
      setup->ReRun.StoreSignalAnalysisSettings(doc.Measurements().MakeSignalAnalysisSlots());
    } catch (const std::invalid_argument&) {
    }
  }
}
