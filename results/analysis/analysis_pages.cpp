/*
 * Fills the pages, moves values between their controls and their own Data, and runs the
 * measurements. Opening a page fills its lists before it loads the values; Calculate saves the
 * controls into Data, measures the selected run, records what failed and loads Data back to show
 * the outcome. The name vectors must match the rows shown, since saving looks names up by row.
 * Filling, loading, saving and calculating do nothing while a page has no controls.
 */
#include "results/analysis/analysis_pages.h"

#include "document/velmoranth_doc.h"
#include "foundation/spice_value.h"
#include "results/analysis/analysis_page_lists.h"
#include "results/model/waveform_data_runs.h"
#include "simulation/settings/velmoranth_global_data.h"

using namespace analysis_page;

// ---- shared --------------------------------------------------------------------------------

bool TCAnalysisPage::OnInitDialog() {
  const bool result = TCPropertyPage::OnInitDialog();
  FillLists();
  LoadFromSettings();
  return result;
}

// The sheet reads this index for its start page the next time it opens.
bool TCAnalysisPage::OnSetActive() {
  GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastSignalAnalysisPage] = index_;
  return true;
}

void TCAnalysisPage::OnCommand(int id) {
  if (id == kCalculate) OnCalculate();
}

// ---- pulse ---------------------------------------------------------------------------------

void TCAnalysisTranProp::DoDataExchange(vel::DataExchange& dx) {
  // One list serves both directions: UpdateData(false) shows Data, while UpdateData(true) reads
  // the controls back and answers false when that fails.
  DDX_SpiceValue(dx, kMaxLevel, Data.PulseMaxLevel);
  DDX_SpiceValue(dx, kMidLevel, Data.PulseMidLevel);
  DDX_SpiceValue(dx, kMinLevel, Data.PulseMinLevel);
  vel::DDX_Int(dx, kPulseCount, Data.PulseCount);
  vel::DDX_Int(dx, kReferenceCount, Data.ReferencePulseCount);
  vel::DDX_Check(dx, kShowData, Data.ShowPulseData);
}

void TCAnalysisTranProp::FillLists() {
  vel::PageControls* c = Controls();
  if (c == nullptr || FirstTransientRecord(Runs) == nullptr) return;
  signals_ = TransientSignalNames(Runs);
  FillList(*c, kSignalList, signals_, Data.PulseSignal);
  FillList(*c, kReferenceList, signals_, Data.PulseReferenceSignal);
  // This name stands only until a save finds a selected run row; with no row it is the fallback.
  Data.PulseRun = Runs->BaseName;
  runs_ = RunNames(*Runs);
  FillList(*c, kRunList, runs_, runs_.empty() ? std::string() : runs_.front());
}

// Needs controls, which LoadFromSettings has checked. A failed row shows the word in both its
// fields, so an old number can't be taken for a result. The flags start false, so a newly opened
// page shows the stored values.
void TCAnalysisTranProp::ShowResults() {
  vel::PageControls& c = *Controls();
  struct Row {
    int value;
    int at;
    double result;
    double time;
  };
  // The delay row shows the period's start time.
  const Row rows[5] = {{kRise, kRiseAt, Data.RiseTime, Data.RiseMidTime},
                       {kFall, kFallAt, Data.FallTime, Data.FallMidTime},
                       {kWidth, kWidthAt, Data.PulseWidth, Data.PulseCentreTime},
                       {kPeriod, kPeriodAt, Data.PulsePeriod, Data.PeriodStartTime},
                       {kDelay, kDelayAt, Data.PulseDelay, Data.PeriodStartTime}};
  for (size_t i = 0; i < 5; ++i) {
    if (failed_[i]) {
      c.SetText(rows[i].value, kFailed);
      c.SetText(rows[i].at, kFailed);
    } else {
      ShowValue(c, rows[i].value, rows[i].result);
      ShowValue(c, rows[i].at, rows[i].time);
    }
    c.SetReadOnly(rows[i].value, true);
    c.SetReadOnly(rows[i].at, true);
  }
}

void TCAnalysisTranProp::LoadFromSettings() {
  vel::PageControls* c = Controls();
  if (c == nullptr) return;
  UpdateData(false);
  // "Neg." is the falling-first direction -1 and "Pos." the rising 1; a
  // stored 0 (either direction) checks neither.
  c->SetCheck(kNegative, Data.PulsePolarity < 0);
  c->SetCheck(kPositive, Data.PulsePolarity > 0);
  ShowResults();
}

bool TCAnalysisTranProp::SaveToSettings() {
  vel::PageControls* c = Controls();
  if (c == nullptr) return true;
  // Has to come before the polarity and the list choices are stored: a failed read ends the save
  // here and those stay as they were.
  if (!UpdateData(true)) return false;
  // With neither box checked the stored direction stays, so a 0 shown as two clear boxes survives
  // a save. With both checked the positive one, tested last, wins.
  if (c->GetCheck(kNegative)) Data.PulsePolarity = -1;
  if (c->GetCheck(kPositive)) Data.PulsePolarity = 1;
  Data.PulseSignal = SelectedText(*c, kSignalList, signals_, Data.PulseSignal);
  Data.PulseReferenceSignal = SelectedText(*c, kReferenceList, signals_, Data.PulseReferenceSignal);
  Data.PulseRun = SelectedText(*c, kRunList, runs_, Data.PulseRun);
  return true;
}

void TCAnalysisTranProp::OnCalculate() {
  vel::PageControls* c = Controls();
  // Without loaded transient results there is nothing to measure.
  if (c == nullptr || FirstTransientRecord(Runs) == nullptr || !SaveToSettings()) return;
  const int run = SelectedRun(*c, kRunList);
  // Each measurement runs even when an earlier one failed. The order of the flags has to match the
  // rows in ShowResults: failed_[2] belongs to the width.
  failed_[0] = !Runs->MeasureRiseTime(Data, run);
  failed_[1] = !Runs->MeasureFallTime(Data, run);
  failed_[2] = !Runs->MeasurePulseWidth(Data, run);
  failed_[3] = !Runs->MeasurePulsePeriod(Data, run);
  failed_[4] = !Runs->MeasurePulseDelay(Data, run);
  LoadFromSettings();
}

// ---- power ---------------------------------------------------------------------------------

void TCAnalysisTranPowerProp::DoDataExchange(vel::DataExchange& dx) {
  DDX_SpiceValue(dx, kStart, Data.PowerStartTime);
  DDX_SpiceValue(dx, kEnd, Data.PowerEndTime);
  vel::DDX_Check(dx, kProbing, Data.PowerMouseProbing);
}

void TCAnalysisTranPowerProp::FillLists() {
  vel::PageControls* c = Controls();
  if (c == nullptr || Document == nullptr || Runs == nullptr) return;
  components_ = Document->CollectComponentNames();
  FillList(*c, kComponentList, components_, Data.PowerComponent);
  // Components come from the document, so they are listed even when no run is loaded; the run list
  // needs at least one run.
  if (Runs->Runs.empty()) return;
  Data.PowerRun = Runs->BaseName;
  runs_ = RunNames(*Runs);
  FillList(*c, kRunList, runs_, runs_.empty() ? std::string() : runs_.front());
}

void TCAnalysisTranPowerProp::LoadFromSettings() {
  vel::PageControls* c = Controls();
  if (c == nullptr) return;
  UpdateData(false);
  if (failed_) {
    c->SetText(kPower, kNotMeasured);
  } else {
    ShowValue(*c, kPower, Data.AveragePower);
  }
  c->SetReadOnly(kPower, true);
  // Shows the range the data covers; the start and end times to measure between are separate
  // fields and aren't changed by it.
  ShowDataTimes(*c, Runs);
}

bool TCAnalysisTranPowerProp::SaveToSettings() {
  vel::PageControls* c = Controls();
  if (c == nullptr) return true;
  if (!UpdateData(true)) return false;
  Data.PowerComponent = SelectedText(*c, kComponentList, components_, Data.PowerComponent);
  Data.PowerRun = SelectedText(*c, kRunList, runs_, Data.PowerRun);
  return true;
}

void TCAnalysisTranPowerProp::OnCalculate() {
  vel::PageControls* c = Controls();
  if (c == nullptr || Document == nullptr || FirstTransientRecord(Runs) == nullptr) return;
  if (!SaveToSettings()) return;
  // The run goes by row number, not by the name just saved: with no selection run 0 is measured
  // while PowerRun keeps its earlier name.
  failed_ = !Document->CalculateDevicePower(Data.PowerComponent, Data, SelectedRun(*c, kRunList));
  LoadFromSettings();
}

// ---- averages ------------------------------------------------------------------------------

void TCAnalysisTranRMSProp::DoDataExchange(vel::DataExchange& dx) {
  DDX_SpiceValue(dx, kStart, Data.AveragesStartTime);
  DDX_SpiceValue(dx, kEnd, Data.AveragesEndTime);
  vel::DDX_Check(dx, kShowAverages, Data.ShowAverages);
}

// Unlike the component list of the power page, the signal list needs the first run's transient
// record, so without one both lists stay as they are.
void TCAnalysisTranRMSProp::FillLists() {
  vel::PageControls* c = Controls();
  if (c == nullptr || FirstTransientRecord(Runs) == nullptr) return;
  signals_ = TransientSignalNames(Runs);
  FillList(*c, kSignalList, signals_, Data.AveragesSignal);
  Data.AveragesRun = Runs->BaseName;
  runs_ = RunNames(*Runs);
  FillList(*c, kRunList, runs_, runs_.empty() ? std::string() : runs_.front());
}

void TCAnalysisTranRMSProp::LoadFromSettings() {
  vel::PageControls* c = Controls();
  if (c == nullptr) return;
  UpdateData(false);
  // One flag covers all four fields, so they show values or the failure word together.
  for (const auto& [id, value] : {std::pair{kRms, Data.Rms}, std::pair{kPeakToPeak, Data.PeakToPeak},
                                  std::pair{kAverage, Data.Average}, std::pair{kRipple, Data.RmsRipple}}) {
    if (failed_) {
      c->SetText(id, kFailed);
    } else {
      ShowValue(*c, id, value);
    }
    c->SetReadOnly(id, true);
  }
  ShowDataTimes(*c, Runs);
}

bool TCAnalysisTranRMSProp::SaveToSettings() {
  vel::PageControls* c = Controls();
  if (c == nullptr) return true;
  if (!UpdateData(true)) return false;
  Data.AveragesSignal = SelectedText(*c, kSignalList, signals_, Data.AveragesSignal);
  Data.AveragesRun = SelectedText(*c, kRunList, runs_, Data.AveragesRun);
  return true;
}

void TCAnalysisTranRMSProp::OnCalculate() {
  vel::PageControls* c = Controls();
  if (c == nullptr || Document == nullptr || FirstTransientRecord(Runs) == nullptr) return;
  if (!SaveToSettings()) return;
  // Saving first makes this call use the signal and time range on screen.
  failed_ = !Document->CanMeasureRun(Data, SelectedRun(*c, kRunList));
  LoadFromSettings();
}
