#pragma once
// One run of a simulation: its output file, its name, and sixteen plot
// records indexed by plot type (0 DC sweep, 1 AC, 2 noise spectrum,
// 3 transient, 4 Fourier, 5-7 distortion, 8 sensitivity, 9 pole-zero,
// 10 FFT, 11 inverse FFT, 12 calculator, 13 operating point, 14 integrated
// noise, 15 the plot being read). The engine output reader fills the
// records through the operations here; graphs, measurements and the
// calculator read them.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "results/model/output_waveform_data_record.h"
#include "results/model/waveform_analysis_data.h"
#include "results/model/waveform_owner.h"

class TCWaveformDataRuns;

class TCOutputWaveformData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCOutputWaveformData)
 public:
  static constexpr size_t kRecordSlots = 16;
  static constexpr size_t kExtraTextCount = 46;
  static constexpr int kCurrentPlotSlot = 15;
  static constexpr int kCalculatorSlot = 12;
  static constexpr int kACSlot = 1;
  static constexpr int kTransientSlot = 3;
  static constexpr int kFFTSlot = 10;
  static constexpr int kInverseFFTSlot = 11;
  // A point count that a plot header states is taken up front only this
  // far; beyond it the arrays grow as points arrive.
  static constexpr int kMaxPresizedPoints = 1 << 16;
  // The least a growing array grows to.
  static constexpr size_t kMinimumGrowth = 1024;

  TCOutputWaveformData() = default;
  // Runs are held by their run set and never copied.
  TCOutputWaveformData(const TCOutputWaveformData&) = delete;
  TCOutputWaveformData& operator=(const TCOutputWaveformData&) = delete;

  // OutputFile, RunName, the counted records, the counted extra texts.
  void Serialize(vel::Archive& ar) override;

  // The plot types 0 to 14 that have a record, one after another; 15 when
  // there is none (further). The position is kept in the run.
  int FirstRecordType();
  int NextRecordType();

  // Records by plot type.
  int FindRecord(int plotType) const;
  bool HasRecord(int plotType) const { return FindRecord(plotType) != -1; }
  // Some record of the plot types 0 to 11 or 14.
  bool HasAnalysisRecord() const;
  // A signal of record plotType is shown; also true when there is nothing
  // to ask (no such record, or the records are not linked to runs).
  bool HasSelectedSignals(int plotType) const;
  // The first record with shown signals, skipping 2, 8, 13 and 14; 15
  // when none.
  int FirstSelectedRecord() const;
  // Carries the display modes of one record's signals to another's.
  void TransferSignalSelection(int to, int from);

  // Before a file is read: every record empty with plot type 15 (12 stays
  // the calculator's), names and display settings kept.
  void ClearAllRecords();
  // Owner links and signal links of the sixteen records set again.
  void RebindRecords();
  // Sixteen records, every header linked to the run set.
  void LinkRecordsToRuns(TCWaveformDataRuns* runs);
  // Trace colours for the signals from `first` on, from the named colours.
  void AssignSignalColours(TCOutputWaveformDataRecord& record, int first) const;
  // More room for the plot being read: every value array of its record
  // grows to max(2 x length, 1024). Answers the last new length.
  size_t GrowSignalArrays();
  // Value arrays of the record in `slot` sized for the header's point count
  // (at most pointCap, or kMaxPresizedPoints when none is given), zeroed,
  // with the complex flags of the plot type.
  void PrepareRecordSignals(int slot, int64_t pointCap = -1);
  // Adds "onoise_integrated" and "inoise_integrated" to the noise record.
  void IntegrateNoise();
  // The caption of the DC sweep variable from the owner's setup.
  void SetDCSweepTitles();

  // The run's display settings in its cache file beside the output file
  // (the output path with the extension "qvd"). LoadCache also takes the
  // owner's transient linearize setting and links the records to the
  // runs; a missing cache leaves the run as it was, and so does a damaged
  // one (any check failed, a wrong end marker too): nothing of it is
  // taken, one warning names the file, and the file stays as it is until
  // the run's settings are next saved.
  bool SaveCache(const std::string& outputPath);
  void LoadCache(const std::string& outputPath, TCWaveformDataRuns* runs);
  bool SaveToFile(const std::string& path);
  bool LoadFromFile(const std::string& path);

  // Fills the run from its engine output file through the installed
  // reader (see TCRunReader); false without one or when the read fails.
  bool ReadRun(const std::string& path, TCWaveformDataRuns& runs, TCWaveformOwnerLink owner,
               TCWaveformAnalyisisData& settings);

  // ---- measurements (signal_measurements.cpp) ----
  // Each reads its settings from, and writes its results into, a settings
  // record; false when nothing (or only part) was measured. The transient
  // ones work on the transient record (3) and need more than three
  // records, the loop gain on the AC record (1) and more than one record;
  // fewer raise std::invalid_argument. Times are those of samples.
  // The frequency uses the run's own settings (Analysis).
  bool MeasureTransientFrequency();
  bool MeasureRiseTime(TCWaveformAnalyisisData& data);
  bool MeasureFallTime(TCWaveformAnalyisisData& data);
  bool MeasurePulseWidth(TCWaveformAnalyisisData& data);
  bool MeasurePulsePeriod(TCWaveformAnalyisisData& data);
  bool MeasurePulseDelay(TCWaveformAnalyisisData& data);
  bool MeasureTransientAverages(TCWaveformAnalyisisData& data);
  bool MeasureTransientPower(TCWaveformAnalyisisData& data);
  bool MeasureLoopGain(std::string signalName, TCWaveformAnalyisisData& data);

  // ---- derived AC signals (derived_signals.cpp) ----
  // From the run's own settings (Analysis): the loop gain (kind 0),
  // impedance (1) or power (2) at the source of DerivedSignalA/B and
  // Text1 + "[i]", as a signal after the engine's signals of the AC
  // record; a later computation replaces only that signal. Kind 0 also
  // measures the margins. True when switched off or computed; false, with
  // the record as read, when an input is missing or mismatched. A run
  // without the AC slot raises std::invalid_argument.
  bool AddDerivedSignals();

  // The FFT record (10) from the transient record (3), or the inverse-FFT
  // record (11) from the AC record (1); false when the run lacks either.
  bool ComputeFFT(int targetSlot, int sourceSlot);
  bool CollateTestPoint(int plotType, const std::string& signalName, double x);

  void PostStatus(int titleId, const std::string& text, int value) const;
  void PostStatusIds(int titleId, int bodyId, int value) const;

  std::string OutputFile;
  std::string RunName = "Single Run";
  std::vector<std::string> ExtraTexts = std::vector<std::string>(kExtraTextCount);
  uint8_t BinaryValues = 0;
  TCWaveformOwnerLink Owner;
  int32_t LinearizeForFFT = 0;
  // The waveform window that draws this run while it marches.
  TCWeakLink<TCMarchingDisplay> MarchingDocument;
  uint8_t MarchingStarted = 0;
  int32_t RunIndex = 0;
  int32_t PointsRead = 0;
  int32_t MarchingPlotType = -1;
  std::vector<TCOutputWaveformDataRecord> Records;
  TCWaveformAnalyisisData Analysis;
  int32_t Unused1 = 0;
  int32_t Unused2 = 0;
  int32_t Unused3 = 0;

 private:
  int nextRecordType_ = 0;
  TCOutputWaveformDataRecord& RecordAt(size_t index, const char* why);
};
