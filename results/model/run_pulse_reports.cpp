// The transient reports over every run: pulse timing and averages.

#include <array>
#include <string>

#include "results/model/report_text_file.h"
#include "results/model/run_extremes.h"
#include "results/model/waveform_data_runs.h"

namespace {

constexpr int kPulseTransientPlot = 3;


// Looks only at the first signal of run 0. Later runs are judged one at a time by whether their
// measurements succeed.
bool HasTransientData(const TCWaveformDataRuns& runs) {
  const TCOutputWaveformDataRecord* record = runs.GetRunRecord(0, kPulseTransientPlot);
  return record != nullptr && !record->Signals.empty() && !record->Signals[0].Values.IsEmpty();
}

// The pulse measurements in the order the report prints them per run.
enum PulseEntry { kDelay, kRise, kFall, kWidth, kPeriod, kPulseEntries };

}  // namespace

// The record is both input and work space: its signal names say what to measure, and its timing
// fields are overwritten run by run, so the caller gets it back with what the last run left there.
bool TCWaveformDataRuns::WritePulseReport(const std::string& path, TCWaveformAnalyisisData& record) {
  // With no run at all, a file already under this name stays; the check below is the one that
  // removes it.
  if (GetRun(0) == nullptr) return false;
  // Without transient results, or with a pulse signal the first run does
  // not have (a report of nothing but failed measurements), there is no
  // report.
  if (!HasTransientData(*this) || GetRunRecord(0, kPulseTransientPlot)->Header.FindSignal(record.PulseSignal) < 0) {
    WithdrawReport(path);
    return false;
  }
  TCReportTextFile file(path);
  file.Line("Pulse Analysis maximum and minimum from all runs:");
  file.Line();
  file << "ReferanceSignal=" << record.PulseReferenceSignal << ", " << "MeasuredSignal=" << record.PulseSignal;
  std::array<TCRunExtremes, kPulseEntries> extremes;
  for (int i = 0; i < GetRunCount(); ++i) {
    const std::string& name = GetRun(i)->RunName;
    // Each measurement on its own: one that fails is reported as failed and
    // compared with nothing, rather than leaving 0 or the last run's value.
    std::array<bool, kPulseEntries> ok{};
    // The calls follow another order than the report, so each result is stored under its own entry
    // and not by position.
    ok[kRise] = MeasureRiseTime(record, i);
    ok[kFall] = MeasureFallTime(record, i);
    ok[kWidth] = MeasurePulseWidth(record, i);
    ok[kPeriod] = MeasurePulsePeriod(record, i);
    ok[kDelay] = MeasurePulseDelay(record, i);
    // These must stand in the order of PulseEntry, delay first, as must the labels below, since
    // one index reads all three arrays. They are read after all five calls; the value of a failed
    // one may be left from before, which is why its flag is tested first.
    const std::array<double, kPulseEntries> value{record.PulseDelay, record.RiseTime, record.FallTime,
                                                  record.PulseWidth, record.PulsePeriod};
    static constexpr std::array<const char*, kPulseEntries> kLabels{"Delay=", "Rise=", "Fall=", "CWidth=",
                                                                    "CPeriod="};
    file << "\r\n\r\nRun=" << name;
    for (int k = 0; k < kPulseEntries; ++k) {
      file << "\r\n" << kLabels[size_t(k)];
      if (ok[size_t(k)]) {
        // With widths of 3, 5 and 5 in three runs, the maximum is 5 and names the second run,
        // because an equal value does not replace an earlier one.
        extremes[size_t(k)].Take(value[size_t(k)], name);
        file << ReportValue(value[size_t(k)]) << "s";
      } else {
        file << "Failed";
      }
    }
  }
  file << "\r\n";
  struct SummaryRow {
    PulseEntry entry;
    const char* name;
  };
  // The summary starts with the rise time and ends with the delay, unlike the list per run, so
  // each row carries the entry it reads.
  static constexpr std::array<SummaryRow, kPulseEntries> kSummary{{{kRise, "RiseTime"},
                                                                   {kFall, "FallTime"},
                                                                   {kWidth, "PulseWidth"},
                                                                   {kPeriod, "PulsePeriod"},
                                                                   {kDelay, "Delay"}}};
  for (const SummaryRow& row : kSummary) {
    const TCRunExtremes& e = extremes[size_t(row.entry)];
    // An entry is unseeded when its measurement failed in every run. Both values then read as
    // failed, and the run names after them are empty.
    const std::string min = e.seeded ? ReportValue(e.min) + "s" : "Failed";
    const std::string max = e.seeded ? ReportValue(e.max) + "s" : "Failed";
    file << "\r\nMin" << row.name << "=" << min << " Max" << row.name << "=" << max << e.Runs();
  }
  return file.Commit();
}

bool TCWaveformDataRuns::WriteTransAveragesReport(const std::string& path, TCWaveformAnalyisisData& record) {
  if (GetRun(0) == nullptr) return false;
  // Run 0 must be measurable for a report to be made. The loop measures it again, and as it seeds
  // the extremes there, the summary below prints them without asking whether they are seeded.
  if (!HasTransientData(*this) || !MeasureTransientAverages(record, 0)) {
    WithdrawReport(path);
    return false;
  }
  TCReportTextFile file(path);
  enum { kRms, kRipple, kAverage, kPeak, kAverageEntries };
  std::array<TCRunExtremes, kAverageEntries> extremes;
  file.Line("Transient Averages from all runs:");
  file.Line();
  file << "Signal=" << record.AveragesSignal;
  for (int i = 0; i < GetRunCount(); ++i) {
    // A run that cannot be measured is left out entirely.
    if (!MeasureTransientAverages(record, i)) continue;
    const std::string& name = GetRun(i)->RunName;
    // The record holds this run's results only until the next pass, so they are compared and
    // printed before the loop goes on.
    extremes[kRms].Take(record.Rms, name);
    extremes[kRipple].Take(record.RmsRipple, name);
    extremes[kAverage].Take(record.Average, name);
    extremes[kPeak].Take(record.PeakToPeak, name);
    file << "\r\nRun=" << name << "\r\nRMS=" << ReportValue(record.Rms) << "\r\nRMS Ripple="
         << ReportValue(record.RmsRipple) << "\r\nAverage=" << ReportValue(record.Average)
         << "\r\nPk-Pk=" << ReportValue(record.PeakToPeak);
  }
  file << "\r\n";
  struct SummaryRow {
    // Index into the extremes, which keeps a row tied to its quantity whatever the order of the
    // rows.
    int entry;
    const char* min;
    // Begins with a blank, which parts it from the minimum printed just before.
    const char* max;
  };
  static constexpr std::array<SummaryRow, kAverageEntries> kSummary{{{kRms, "MinRMS=", " MaxRMS="},
                                                                     {kRipple, "MinRMSRipple=", " MaxRMSRipple="},
                                                                     {kAverage, "MinAverage=", " MaxAverage="},
                                                                     {kPeak, "Pk-Pk=", " Pk-Pk="}}};
  for (const SummaryRow& row : kSummary) {
    const TCRunExtremes& e = extremes[size_t(row.entry)];
    file << "\r\n" << row.min << ReportValue(e.min) << row.max << ReportValue(e.max) << e.Runs();
  }
  return file.Commit();
}
