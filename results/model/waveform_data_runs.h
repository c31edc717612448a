#pragma once
// Every run of one simulation (one run, or the runs of a sweep, Monte
// Carlo, worst-case or re-run list), with the measurement settings they
// share and the four calculator rows. The run set owns its runs; their
// records link back to it, so a run set stays where it was made (no copy,
// no move).
//
// Stored form: the base name, the output file of each run and the
// calculator rows. Loading reads every run again from its output file
// through the engine output reader, which the reader's library installs.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "results/model/output_waveform_data.h"
#include "results/model/signal_commands.h"
#include "results/model/waveform_analysis_data.h"
#include "results/model/waveform_owner.h"
#include "results/model/x_axis_window.h"

class TCWaveformDataRuns;
class TCFloatingCursorData;

// Reads one run from an engine output file; installed by the reader's
// library (tests install a double).
class TCRunReader {
 public:
  virtual ~TCRunReader() = default;
  // Fills `run` from the file at `path`; false when the file is missing or
  // invalid. `settings` are the measurement settings the run starts from
  // and receives back.
  virtual bool ReadRun(TCOutputWaveformData& run, const std::string& path, TCWaveformDataRuns& runs,
                       TCWaveformOwnerLink owner, TCWaveformAnalyisisData& settings) = 0;
};

// The installed reader, or null.
TCRunReader* GetRunReader();
// Installs `reader` (not owned; null removes it) and answers the previous one.
TCRunReader* InstallRunReader(TCRunReader* reader);

// A link target: a header's link to its runs reads as absent once the runs
// have gone.
class TCWaveformDataRuns : public vel::Serializable, public TCLinkTarget {
  VEL_DECLARE_SERIAL(TCWaveformDataRuns)
 public:
  static constexpr size_t kCalculatorRows = 4;

  TCWaveformDataRuns() = default;
  TCWaveformDataRuns(const TCWaveformDataRuns&) = delete;
  TCWaveformDataRuns& operator=(const TCWaveformDataRuns&) = delete;

  void Serialize(vel::Archive& ar) override;

  // Binds the runs to their schematic and sets their number: 1 when the
  // number grew, 0 when not, -1 without an owner or runs.
  int Attach(int runCount, TCWaveformOwnerLink owner);
  // Writes the settings cache of every run: run 0 beside outputPath
  // itself (offset 0), run i beside "<outputPath without extension><i +
  // offset>.out". False when there are no runs or a cache failed.
  bool SaveRunCaches(const std::string& outputPath, int offset);

  // Runs up to `count` are created and surplus ones deleted. The growth
  // step is the framework's sizing hint.
  void SetRunCount(int count, int growthStep = 0);
  // Appends a new run; answers its index.
  int AddRun();
  void DeleteAllRuns() { Runs.clear(); }
  int GetRunCount() const { return int(Runs.size()); }
  // The runs have been taken out to be read away from the window's thread
  // and come back with the read; the set is empty meanwhile.
  bool ReadElsewhere() const { return readElsewhere_; }
  void SetReadElsewhere(bool away) { readElsewhere_ = away; }
  // The run at an index; null outside the list.
  TCOutputWaveformData* GetRun(int index) const;
  // Every record of every run gets the colour as its background; false
  // without a header, without runs or without run 0.
  bool SetBackgroundColourAllRuns(const TCOutputWaveformDataHeader* header, vel::Color colour);

  // ---- graph settings over all runs (graph_settings_over_runs.cpp) ----
  // A graph's size (page units) fitted to whole divisions in run 0's
  // header of `plotType`, its traces mapped onto the size times `scale`
  // (the page zoom) over the range of every run, and that mapping taken
  // over by the same plot of every other run. Nothing without runs, when
  // run 0 lacks the record, or when no run shows a signal on its y1 axis.
  // `xWindow`, when given, is the span run 0's automatic x axis is fitted to.
  void SetGraphSizeAllRuns(int16_t width, int16_t height, int plotType, double scale,
                           vel::OptionalXWindow xWindow = std::nullopt);
  // The widest y1 (y2) range of `plotType` over every run, starting from
  // the two headers given, which end as the headers holding each end.
  // False without runs, when run 0 lacks the record, without a header, or
  // when no run shows a signal on that axis.
  bool Y1RangeOverRuns(const TCOutputWaveformDataHeader*& maxHeader,
                       const TCOutputWaveformDataHeader*& minHeader, int plotType, double& max,
                       double& min) const;
  bool Y2RangeOverRuns(const TCOutputWaveformDataHeader*& maxHeader,
                       const TCOutputWaveformDataHeader*& minHeader, int plotType, double& max,
                       double& min) const;
  // `value` into the header of every record of every run; false without runs.
  bool SetGraphMouseValueAllRuns(int32_t value);

  // ---- rows that graphs use (graph_rows.cpp) ----
  // The header of `header`'s plot type in run `run` (by run 0's slot);
  // null when absent.
  TCOutputWaveformDataHeader* GetRunRecordHeader(const TCOutputWaveformDataHeader* header,
                                                 int run) const;
  // Some run's record of the plot type shows a signal on that axis.
  bool AnyRunShowsMagnitude(int plotType) const;
  bool AnyRunShowsPhase(int plotType) const;
  // The trace lists of `header` and of its plot type in every run rebuilt;
  // stops at a run without that record.
  void RebuildDisplayedSignalsAllRuns(TCOutputWaveformDataHeader& header);
  // The header's signals hidden, then those of every record of every run;
  // false without runs or run 0, or when the header's own clearing fails.
  bool ClearSignalSelectionAllRuns(TCOutputWaveformDataHeader& header);
  void CopyRecordToCalculator(const TCOutputWaveformDataHeader& graph,
                              const TCOutputWaveformDataHeader& source);

  void Copy(const TCWaveformDataRuns& other);
  int PostProcessRuns(int grew);
  bool CopySelectionToAllRuns();
  void SelectDefaultSignals(int targetPlotType, int sourcePlotType);
  void RebuildShownLists();
  bool SetSignalColourAllRuns(TCOutputWaveformDataHeader* header, const TCSignalColourCommand& command);
  bool SelectSignalAllRuns(TCOutputWaveformDataHeader* header, TCSignalSelectCommand& command);
  bool ComputeCommonRanges();
  bool CollateTestPoints(const TCWaveformOwner* document);
  bool GetFloatingCursorReadout(TCFloatingCursorData& cursor) const;
  bool GetCursorPhase(TCFloatingCursorData& cursor) const;

  // ---- spectra over the runs (fft_records.cpp) ----
  // Every run's FFT record from its transient record and inverse-FFT
  // record from its AC record, each when run 0 has the source record.
  // Nothing without runs; a run 0 with too few records raises
  // std::invalid_argument.
  void CalculateFFT();
  // The FFT operation from each run's record `sourceSlot` into its record
  // `targetSlot`, stopping at the first run that lacks either (a source
  // slot that holds no plot of its type is lacking); nothing for a
  // negative slot or without run 0.
  void ComputeFFTAllRuns(int targetSlot, int sourceSlot);
  // The same from the record of the source header's plot type into the
  // slot that holds the target header.
  void ComputeFFTAllRuns(const TCOutputWaveformDataHeader& target, const TCOutputWaveformDataHeader& source);
  // The owner's "Auto Calculate FFT" setting: the analysis setup's spare
  // value 38, 0 without an owner or setup or with 38 spare values or fewer.
  int IsAutoFFTEnabled() const;

  // ---- the calculator (waveform_calculator.cpp) ----
  // Every run's calculator record (12) cleared and filled again from the
  // rows. False without runs or run 0, when row 0's source flag is off (the
  // records then keep what they held), or at the first run that has no
  // record of row 0's source plot type (later runs untouched). No rows, or
  // a run with 12 records or fewer, raise std::invalid_argument.
  bool ApplyMathFunctions();
  // Each row shown on some axis, in order, on the source record of run
  // `run`; a later row with the same signal A overwrites an earlier one.
  bool ApplyMathFunction(TCOutputWaveformDataHeader& source, int run);
  // The dispatchers: the operation for the source's plot type (real 0 and
  // 3, AC 1 and 4, noise 2 and 14); false for any other plot type.
  bool ApplyAdd(TCOutputWaveformDataHeader& source, int run, int row);
  bool ApplySubtract(TCOutputWaveformDataHeader& source, int run, int row);
  bool ApplyMultiply(TCOutputWaveformDataHeader& source, int run, int row);
  bool ApplyDivide(TCOutputWaveformDataHeader& source, int run, int row);
  bool ApplyPower(TCOutputWaveformDataHeader& source, int run, int row);
  bool ApplyFunction(TCOutputWaveformDataHeader& source, int run, int row);

  // What a row works on once resolved: source signals A and B and the
  // calculator signal that receives the result.
  struct MathOperands {
    const TCMathFunctionData* row = nullptr;
    const TCSignal* a = nullptr;
    const TCSignal* b = nullptr;
    TCSignal* result = nullptr;
  };
  // Prepares run `run`'s calculator record for row `row` (header copied
  // from the source, signals sized alike, the x axis copied, the result's
  // display kinds set). False for a row hidden on both axes, a missing row
  // or run, or a signal index beyond the source's signals (negative ones
  // count as 1). A run with 12 records or fewer raises std::invalid_argument.
  bool ResolveOperands(TCOutputWaveformDataHeader& source, int run, int row, MathOperands& out);
  // The operations; each resolves its operands first and answers false
  // when that fails.
  bool AddReal(TCOutputWaveformDataHeader& source, int run, int row);
  bool SubtractReal(TCOutputWaveformDataHeader& source, int run, int row);
  bool MultiplyReal(TCOutputWaveformDataHeader& source, int run, int row);
  bool DivideReal(TCOutputWaveformDataHeader& source, int run, int row);
  bool PowerReal(TCOutputWaveformDataHeader& source, int run, int row);
  bool AddAC(TCOutputWaveformDataHeader& source, int run, int row);
  bool SubtractAC(TCOutputWaveformDataHeader& source, int run, int row);
  bool MultiplyAC(TCOutputWaveformDataHeader& source, int run, int row);
  bool DivideAC(TCOutputWaveformDataHeader& source, int run, int row);
  bool PowerAC(TCOutputWaveformDataHeader& source, int run, int row);
  bool AddNoise(TCOutputWaveformDataHeader& source, int run, int row);
  bool SubtractNoise(TCOutputWaveformDataHeader& source, int run, int row);
  bool MultiplyNoise(TCOutputWaveformDataHeader& source, int run, int row);
  bool DivideNoise(TCOutputWaveformDataHeader& source, int run, int row);
  // Signal A alone on an AC plot: a copy, its magnitude in decibels or
  // halved, or its derivative and group delay. An x-axis index outside
  // the source's signals raises std::invalid_argument.
  bool FunctionAC(TCOutputWaveformDataHeader& source, int run, int row);

  // ---- text files over the runs (run_text_exports.cpp) ----
  // Every record of every run but the scratch one as "<base>R<run>T<plot
  // type>.txt"; true when every record was written.
  bool ExportTextFiles(const std::string& base);
  // The node-set cards of each run's transient record as "<base><run>.tns";
  // false when a record had no signals linked or a file failed.
  bool WriteNodesetFiles(const std::string& base);

  // ---- reports comparing the runs (run_reports.cpp, run_pulse_reports.cpp) ----
  // Each creates or replaces the file at `path`; false for missing or
  // mismatched data, the file then holding what was written so far.
  bool WriteOpPointReport(const std::string& path);
  bool WriteDCSweepReport(const std::string& path);
  bool WriteACSweepReport(const std::string& path);
  // One section per frequency of record.ExtraSetting (blank-separated).
  bool WriteNoiseReport(const std::string& path, const TCWaveformAnalyisisData& record);
  // A measurement that fails in a run reads "Failed" and takes no part in
  // the extremes.
  bool WritePulseReport(const std::string& path, TCWaveformAnalyisisData& record);
  bool WriteTransAveragesReport(const std::string& path, TCWaveformAnalyisisData& record);
  // The largest and smallest margins over the runs whose own margin is
  // defined; a margin no run defines keeps -1000 degrees or -100 dB.
  bool CollectLoopGainExtremes(TCGainPhaseMargin& result);

  // ---- one measurement on one run (run_measurements.cpp) ----
  // False without measuring for a run index outside the runs or a run
  // without the record the measurement needs (transient, or AC for the
  // loop gain). The frequency and the loop gain work on a copy in the run's
  // own settings and hand the results back; the others use `record`.
  bool MeasureTransientFrequency(TCWaveformAnalyisisData& record, int run);
  bool MeasureLoopGain(TCWaveformAnalyisisData& record, int run);
  bool MeasureRiseTime(TCWaveformAnalyisisData& record, int run);
  bool MeasureFallTime(TCWaveformAnalyisisData& record, int run);
  bool MeasurePulseWidth(TCWaveformAnalyisisData& record, int run);
  bool MeasurePulsePeriod(TCWaveformAnalyisisData& record, int run);
  bool MeasurePulseDelay(TCWaveformAnalyisisData& record, int run);
  // All five, always; true when all five succeeded.
  bool MeasurePulse(TCWaveformAnalyisisData& record, int run);
  bool MeasureTransientAverages(TCWaveformAnalyisisData& record, int run);
  bool MeasureTransientPower(TCWaveformAnalyisisData& record, int run);
  // The run, when it has a record of the plot type; else null.
  TCOutputWaveformDataRecord* GetRunRecord(int run, int plotType) const;

  std::vector<std::unique_ptr<TCOutputWaveformData>> Runs;
  TCWaveformAnalyisisData Analysis;
  std::vector<TCMathFunctionData> MathFunctions = std::vector<TCMathFunctionData>(kCalculatorRows);
  std::string BaseName;
  std::string SelectedRunName;
  TCWaveformOwnerLink Owner;
  int32_t RunCount = 1;

 private:
  bool readElsewhere_ = false;
};
