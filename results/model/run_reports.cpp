// The reports that compare every run of a sweep, Monte Carlo or worst-case
// simulation: operating point, DC sweep, AC sweep with loop gain, and
// component noise. Extremes are strict, so a tie names the earlier run.

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "foundation/spice_value.h"
#include "foundation/tolerance_random.h"
#include "foundation/words.h"
#include "results/model/loop_margins.h"
#include "results/model/report_text_file.h"
#include "results/model/run_extremes.h"
#include "results/model/waveform_data_runs.h"

namespace {

constexpr int kDCSweepPlot = 0;
constexpr int kACPlot = 1;
constexpr int kNoisePlot = 2;
constexpr int kOpPointPlot = 13;
// 180 divided by pi. Phases are kept in radians and printed in degrees, so 1.5708 becomes about
// 90.
constexpr double kRadiansToDegrees = 57.29577951;



// Null means that the run or its record is missing; a record with no signals gives an empty list
// instead, so callers have to test for both.
const std::vector<TCSignal>* RecordSignals(const TCWaveformDataRuns& runs, int run, int plotType) {
  const TCOutputWaveformDataRecord* record = runs.GetRunRecord(run, plotType);
  return record == nullptr ? nullptr : &record->Signals;
}

bool AnySignalHasValues(const std::vector<TCSignal>& signals) {
  return std::any_of(signals.begin(), signals.end(), [](const TCSignal& s) { return !s.Values.IsEmpty(); });
}

// Both need at least one value, since the end iterator of an empty vector must not be
// dereferenced. The callers test IsEmpty first.
double LargestOf(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }
double SmallestOf(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// The frame of the operating-point and DC sweep reports: per signal of the
// first run's record, the extremes of `low`/`high` over every run.
bool WriteSignalExtremesReport(const TCWaveformDataRuns& runs, const std::string& path, int plotType,
                               std::string_view heading, std::string_view columns,
                               const std::function<double(const std::vector<double>&)>& low,
                               const std::function<double(const std::vector<double>&)>& high) {
  // Without a first run nothing is touched, not even an earlier file of this name.
  if (runs.GetRun(0) == nullptr) return false;
  const std::vector<TCSignal>* first = RecordSignals(runs, 0, plotType);
  // A report of headings alone would read as a run without signals.
  if (first == nullptr || !AnySignalHasValues(*first)) {
    WithdrawReport(path);
    return false;
  }
  TCReportTextFile file(path);
  file.Line(heading);
  file.Line();
  file.Line(columns);
  file.Line();
  bool ok = true;
  // Run 0 sets the list of signals, and its names label the rows.
  for (size_t s = 0; ok && s < first->size(); ++s) {
    TCRunExtremes e;
    for (int j = 0; ok && j < runs.GetRunCount(); ++j) {
      const std::vector<TCSignal>* signals = RecordSignals(runs, j, plotType);
      // Signals are matched between runs by position, not by name, so a run with another number of
      // signals cannot be compared. One such run, or one empty signal, ends the report.
      if (signals == nullptr || signals->size() != first->size() || (*signals)[s].Values.IsEmpty()) {
        ok = false;
        break;
      }
      const std::vector<double>& v = (*signals)[s].Values.values;
      const std::string& name = runs.GetRun(j)->RunName;
      // The lowest and highest value of one run are compared separately, so they can name
      // different runs: with 1 to 4 in run A and 0 to 3 in run B, the minimum is 0 from B and the
      // maximum 4 from A.
      if (!e.seeded || low(v) < e.min) e.min = low(v), e.minRun = name;
      if (!e.seeded || high(v) > e.max) e.max = high(v), e.maxRun = name;
      e.seeded = true;
    }
    // The signal at which the data ran out gets no row, because its extremes would cover only some
    // of the runs.
    if (!ok) break;
    file.Line((*first)[s].Name + "\t" + ReportValue(e.min) + "\t" + ReportValue(e.max) + "\tMin At=" + e.minRun +
              "\tMax At=" + e.maxRun);
  }
  // What was written stays, also when the data ran out.
  return file.Commit() && ok;
}

// Magnitude in dB as every measurement has it: a zero magnitude is the
// -400 dB floor, not 0 dB.
double ReportDB(double magnitude) {
  return TCXArray::MagnitudeDB(magnitude, TCXArray::kMeasuredMagnitudeFloor, TCXArray::kMeasuredFloorDB);
}

}  // namespace

bool TCWaveformDataRuns::WriteOpPointReport(const std::string& path) {
  // Only the first value of a signal counts here, so it serves as both low and high, and the
  // extremes arise purely from the differences between runs.
  auto firstValue = [](const std::vector<double>& v) { return v.front(); };
  return WriteSignalExtremesReport(*this, path, kOpPointPlot, "DC operating point maximums and minimums from all runs:",
                                   "Signal_Name\tMin\tMax", firstValue, firstValue);
}

bool TCWaveformDataRuns::WriteDCSweepReport(const std::string& path) {
  return WriteSignalExtremesReport(*this, path, kDCSweepPlot, "DC Sweep maximums and minimums from all runs:",
                                   "Signal Name\tMin\tMax", SmallestOf, LargestOf);
}

namespace {

// The phase and gain margins' extremes over the runs; a run whose own
// margin is undefined has none to compare.
void TakeMarginExtremes(const TCWaveformDataRuns& runs, TCRunExtremes& phase, TCRunExtremes& gain) {
  for (int j = 0; j < runs.GetRunCount(); ++j) {
    const TCOutputWaveformData* run = runs.GetRun(j);
    if (run == nullptr) continue;
    // Undefined margins are marked by a fixed value that would otherwise win or lose the
    // comparison like a real one. With margins of 60, undefined and 45, the result is 45 to 60.
    if (run->Analysis.PhaseMargin != kUndefinedPhaseMargin) phase.Take(run->Analysis.PhaseMargin, run->RunName);
    if (run->Analysis.GainMargin != kUndefinedGainMargin) gain.Take(run->Analysis.GainMargin, run->RunName);
  }
}

}  // namespace

// Nothing is measured here: the margins are those already held in each run's Analysis, so the runs
// must have been measured beforehand. On false, the result is left unchanged.
bool TCWaveformDataRuns::CollectLoopGainExtremes(TCGainPhaseMargin& result) {
  const std::vector<TCSignal>* first = RecordSignals(*this, 0, kACPlot);
  if (first == nullptr || first->empty() || (*first)[0].Values.IsEmpty()) return false;
  TCRunExtremes phase, gain;
  TakeMarginExtremes(*this, phase, gain);
  // If no run has a defined margin, the undefined marker is passed on in place of the initial 0,
  // and the run names come out empty.
  result.MaxPhaseMargin = phase.seeded ? phase.max : kUndefinedPhaseMargin;
  result.MinPhaseMargin = phase.seeded ? phase.min : kUndefinedPhaseMargin;
  result.MaxGainMargin = gain.seeded ? gain.max : kUndefinedGainMargin;
  result.MinGainMargin = gain.seeded ? gain.min : kUndefinedGainMargin;
  result.MaxPhaseMarginRun = phase.maxRun;
  result.MinPhaseMarginRun = phase.minRun;
  result.MaxGainMarginRun = gain.maxRun;
  result.MinGainMarginRun = gain.minRun;
  return true;
}

namespace {

void WriteLoopGainSection(const TCWaveformDataRuns& runs, TCReportTextFile& file) {
  TCRunExtremes gain, phase, unity, zero, low;
  // The helper takes phase before gain. Both have the same type, so swapped arguments would
  // compile and mix up the two margins.
  TakeMarginExtremes(runs, phase, gain);
  for (int j = 0; j < runs.GetRunCount(); ++j) {
    const TCOutputWaveformData* run = runs.GetRun(j);
    if (run == nullptr) continue;
    const TCWaveformAnalyisisData& a = run->Analysis;
    unity.Take(a.UnityGainFrequency, run->RunName);
    zero.Take(a.ZeroPhaseFrequency, run->RunName);
    low.Take(a.LowFrequencyGain, run->RunName);
  }
  auto margin = [](const TCRunExtremes& e, const char* unit, std::string& min, std::string& max) {
    // With no defined margin the minimum stays blank and the word stands after the maximum, as in
    // "MinGainMargin= MaxGainMargin=Undefined".
    if (!e.seeded) {
      min.clear();
      max = "Undefined";
      return;
    }
    min = ReportValue(e.min) + unit;
    max = ReportValue(e.max) + unit;
  };
  std::string min, max;
  file.Line("Loop Gain maximum and minimum from all runs:");
  file.Line();
  margin(gain, "dB", min, max);
  file.Line("MinGainMargin=" + min + " MaxGainMargin=" + max + gain.Runs());
  margin(phase, " Degs.", min, max);
  file.Line("MinPhaseMargin=" + min + " MaxPhaseMargin=" + max + phase.Runs());
  // Prints without a test for seeded extremes: WriteACSweepReport has made sure of run 0, which
  // seeds all three.
  auto plain = [&](const char* name, const TCRunExtremes& e, const char* unit) {
    file.Line(std::string("Min") + name + "=" + ReportValue(e.min) + unit + " Max" + name + "=" + ReportValue(e.max) +
              unit + e.Runs());
  };
  plain("UnityGainFrequency", unity, "Hz");
  plain("ZeroPhaseFrequency", zero, "Hz");
  plain("LowFrequencyGain", low, "dB");
  file.Line();
}

}  // namespace

bool TCWaveformDataRuns::WriteACSweepReport(const std::string& path) {
  if (GetRun(0) == nullptr) return false;
  const std::vector<TCSignal>* first = RecordSignals(*this, 0, kACPlot);
  if (first == nullptr || !AnySignalHasValues(*first)) {
    WithdrawReport(path);
    return false;
  }
  TCReportTextFile file(path);
  // The setting of run 0 decides for the whole report whether the loop gain section comes first.
  if (GetRun(0)->Analysis.DerivedSignalsEnabled != 0) WriteLoopGainSection(*this, file);
  file.Line("AC Sweep maximums and minimums from all runs:");
  file.Line();
  file.Line("Signal_Name\tMagMin\tMagMax\tPhaseMin\tPhaseMax");
  file.Line();
  bool ok = true;
  for (size_t r = 0; ok && r < first->size(); ++r) {
    TCRunExtremes mag, phase;
    for (int j = 0; j < GetRunCount(); ++j) {
      const std::vector<TCSignal>* signals = RecordSignals(*this, j, kACPlot);
      // The same demand as in the other sweep reports: every run needs the signal count of run 0
      // and values at this position.
      if (signals == nullptr || signals->size() != first->size() || (*signals)[r].Values.IsEmpty()) {
        ok = false;
        break;
      }
      const TCSignal& s = (*signals)[r];
      const std::string& name = GetRun(j)->RunName;
      double high = LargestOf(s.Values.values), low = SmallestOf(s.Values.values);
      // Signal 0 is the axis and keeps its plain numbers. For the others, converting just the two
      // extremes is enough, since decibels rise with the magnitude: 0.1 to 10 becomes -20 to 20
      // dB.
      if (r > 0) high = ReportDB(high), low = ReportDB(low);
      if (!mag.seeded || high > mag.max) mag.max = high, mag.maxRun = name;
      if (!mag.seeded || low < mag.min) mag.min = low, mag.minRun = name;
      mag.seeded = true;
      // Phases are optional, so they have a seeded flag of their own, and a run without them does
      // not disturb the magnitudes.
      if (r > 0 && !s.Values2.IsEmpty()) {
        const double pHigh = LargestOf(s.Values2.values), pLow = SmallestOf(s.Values2.values);
        if (!phase.seeded || pHigh > phase.max) phase.max = pHigh, phase.maxRun = name;
        if (!phase.seeded || pLow < phase.min) phase.min = pLow, phase.minRun = name;
        phase.seeded = true;
      }
    }
    if (!ok) break;
    // The frequency axis, and a signal without phases, has no phase extremes.
    if (!phase.seeded) phase.minRun = phase.maxRun = GetRun(0)->RunName;
    // Where no phase was taken, both phase columns come from the initial 0. The conversion to
    // degrees waits until here, so the comparisons above are in radians.
    file.Line((*first)[r].Name + "\t" + ReportValue(mag.min) + "\t" + ReportValue(mag.max) + "\t" +
              ReportValue(phase.min * kRadiansToDegrees) + "\t" + ReportValue(phase.max * kRadiansToDegrees) +
              "\tMinMagAtParam=" + mag.minRun + "\tMaxMagAtParam=" + mag.maxRun + "\tMinPhaseAtParam=" +
              phase.minRun + "\tMaxPhaseAtParam=" + phase.maxRun);
  }
  return file.Commit() && ok;
}

namespace {

// A noise source's name without the engine's seven-letter prefix
// ("onoise_"); a name that short or shorter is all name.
std::string NoiseSourceName(const std::string& name) {
  // For example, "onoise_q1_1overf" becomes "q1_1f", while "onoise_" alone, exactly seven letters,
  // stays whole.
  std::string cut = name.size() > 7 ? name.substr(7) : name;
  const size_t at = cut.find("1overf");
  if (at != std::string::npos) cut.replace(at, 6, "1f");
  return cut;
}

}  // namespace

bool TCWaveformDataRuns::WriteNoiseReport(const std::string& path, const TCWaveformAnalyisisData& record) {
  if (GetRun(0) == nullptr) return false;
  const std::vector<TCSignal>* signals = RecordSignals(*this, 0, kNoisePlot);
  if (signals == nullptr || signals->size() < 2 || (*signals)[0].Values.IsEmpty()) {
    WithdrawReport(path);
    return false;
  }
  TCReportTextFile file(path);
  const size_t n = signals->size();
  // The setting lists the wanted frequencies as words, each giving a section of its own. For "100
  // 1k" the first pass has the word "100" and the rest "1k", the second has "1k" and nothing left,
  // and the empty word then ends the loop.
  std::string word = GetFirstWord(record.ExtraSetting);
  std::string rest = GetRestAfterFirstWord(record.ExtraSetting);
  while (!word.empty()) {
    // Parsing works on a copy, so the heading shows the frequency as it was typed.
    std::string typed = word;
    const double frequency = ParseSpiceValue(typed);
    file.Line("Component Noise Report at Frequency = " + word + "Hz");
    file.Line();
    file.Line("\"Rank\"\t\t\"Ref Des\"\t\"Noise (V/sqrtHz)\"\t\"Contribution\"");
    file.Line();
    // The positions below are counted back from the end in unsigned numbers, so fewer than five
    // signals would wrap around to huge indexes. The headings written so far are still saved, but
    // the result is false.
    if (n < 5) {
      (void)file.Commit();
      return false;
    }
    const int at = (*signals)[0].Values.FindCrossing(frequency, -1, 1);
    // A negative position means that the frequency was not found on the axis; the section then
    // consists of its headings, and the loop goes on to the next word.
    if (at >= 0) {
      auto valueAt = [&](size_t s) {
        const std::vector<double>& v = (*signals)[s].Values.values;
        // A signal shorter than the axis counts as 0 at this point and is not read past its end.
        return size_t(at) < v.size() ? v[size_t(at)] : 0.0;
      };
      // The total is the fourth signal from the end, and the sources lie between the axis and it.
      // With nine signals, the sources are 1 to 4, the total is 5, and 6 to 8 are not used.
      const double total = valueAt(n - 4);
      std::vector<size_t> order(n - 5);
      std::iota(order.begin(), order.end(), size_t(1));
      // Sorts signal numbers, not the signals, with the largest noise first. Equal sources keep
      // their order in the record, so the ranking is repeatable.
      std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return valueAt(x) > valueAt(y); });
      int rank = 1;
      for (size_t s : order) {
        const double v = valueAt(s);
        file.Line(std::to_string(rank++) + "\t\t" + NoiseSourceName((*signals)[s].Name) + "\t\t" + ReportValue(v) +
                  "\t\t" + ReportValue(NoiseContributionPercent(v, total)) + " %\t\t");
      }
      file.Line();
      file.Line("Total Output Noise\t\t" + ReportValue(total) + "\t\t");
      file.Line();
    }
    word = GetFirstWord(rest);
    rest = GetRestAfterFirstWord(rest);
  }
  return file.Commit();
}
