#pragma once
// The settings of one plot of a run, and of a graph on a page: plot type,
// texts of the raw-file header, graph texts and colours, the three axes
// (x, magnitude or real, phase or imaginary) and the trace selection.
// Graphs keep their own copy in their component record.
//
// Stored form: the settings only, never sample values or links, closed by
// the marker 12345678. A wrong marker is reported once and what was read
// stays.

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/archive.h"
#include "platform/color.h"
#include "platform/geometry.h"
#include "results/model/displayed_signals.h"
#include "results/model/waveform_owner.h"
#include "results/model/x_axis_window.h"

class TCFFT;
class TCSignal;
class TCXArray;
class TCWaveformDataRuns;

// The waveform option "Enable axis scale quantisation": fixed axis ranges
// are rounded to whole divisions too. On, as a new settings record has it,
// until the program settings say otherwise.
void SetAxisScaleQuantisation(bool on);
bool IsAxisScaleQuantisationOn();
class TCOutputWaveformData;

// Everything that a copy of a header carries (the copy leaves out only the
// four fields that the header itself declares).
struct TCOutputWaveformDataHeaderSettings {
  static constexpr int kRawTextCount = 5;

  std::string GraphTitle =
      "Enter your graph title by double-clicking here. Click on graph area to select/activate it";
  std::string GraphHint = "From the Waveforms Menu bar above, or double-click below on the graph area below";
  std::string PlotName = "To view signals, first select a Waveform Plot Type (AC, DC, TRAN, NOISE etc.)";
  // Further raw-file header texts; the third is the number-of-points text.
  std::array<std::string, kRawTextCount> RawTexts;
  std::vector<std::string> VariableNames;
  std::string SectionLine;  // the line that opened the value section
  int32_t PlotType = 15;
  std::string FileName = "(File name not set)";
  std::string XAxisName;
  std::string PlotTitle;  // not stored

  vel::Color Colour1{0xFF0000};
  vel::Color Colour2{0x0000FF};
  vel::Color Colour3{0xFFFF00};
  vel::Color GridColour{0xFFFFFF};
  vel::Color BackgroundColour{0x000000};

  int32_t DefaultsPending = 1;

  // X axis.
  int32_t XPixelsPerDivision = 100;
  int32_t XReserved = 10;
  int32_t XDivisions = 10;
  int32_t XMinorDivisions = 10;
  int32_t XLogarithmic = 0;  // 0 linear, 1 decades
  int32_t XManualScale = 0;  // 1: the limits are used as set
  double XUnitsPerDivision = 1.0;
  double XMax = 1.0;
  double XMin = 0.0;

  // Magnitude (or real) axis.
  int32_t MagnitudePixelsPerDivision = 100;
  int32_t MagnitudeReserved = 10;
  int32_t MagnitudeDivisions = 4;
  int32_t MagnitudeMinorDivisions = 10;
  int32_t MagnitudeLogarithmic = 0;
  int32_t MagnitudeManualScale = 0;
  double MagnitudeUnitsPerDivision = 1.0;
  double MagnitudeMax = 1.0;
  double MagnitudeMin = 0.0;

  // Phase (or imaginary) axis: minimum before maximum, unlike the others.
  int32_t PhasePixelsPerDivision = 100;
  int32_t PhaseReserved = 25;
  int32_t PhaseDivisions = 5;
  int32_t PhaseMinorDivisions = 1;
  int32_t PhaseLogarithmic = 0;
  int32_t PhaseManualScale = 0;
  double PhaseUnitsPerDivision = 30.0;
  double PhaseMin = -180.0;
  double PhaseMax = 180.0;

  int32_t XDivisionsSetting = 10;
  int32_t MagnitudeDivisionsSetting = 4;
  int32_t PhaseDivisionsSetting = 5;
  int32_t XMinorSetting = 10;
  int32_t MagnitudeMinorSetting = 10;
  int32_t PhaseMinorSetting = 1;
  int32_t SelectedSignal = 0;
  int32_t XAxisSignal = 0;
  int32_t MultipleMagnitudes = 0;
  int32_t MultiplePhases = 0;
  int32_t MagnitudeAxisSignal = -1;
  int32_t PhaseAxisSignal = -1;

  int32_t IntelligentDefault = 1;
  int32_t DefaultMagnitudeDisplay = 0;
  int32_t DefaultPhaseDisplay = 0;  // -1: none
  int32_t DisplayThisRun = 1;
  int32_t SelectedRun = 0;

  // Ranges over all runs, filled after loading; not stored.
  double CommonMagnitudeMax = 1.0;
  double CommonMagnitudeMin = 0.0;
  double CommonPhaseMax = 1.0;
  double CommonPhaseMin = 0.0;

  // Traces rebuilt from the signals' display modes; not stored.
  std::vector<TCDisplayedSignals> DisplayedSignals;
  std::vector<TCSignalEnables> SignalEnables;

  vel::Rect PlotRect;  // pixel rectangle of a graph's plot area; not stored

  // What a graph on a page hands its runs; none of it is stored. The mouse
  // value is the graph option its page's commands set (a colour among
  // them); the two points are where the graph's floating cursors stand.
  int32_t MouseValue = 0;
  std::array<vel::Point, 2> FloatingCursorPositions{};

  // Links, never owned and never stored. A record's header points at its
  // own record's signals and at the runs that hold the record, both set
  // again by the record and the runs whenever they move. All three are
  // weak: a header copied away (a graph's) that outlives the record, the
  // runs or the owner finds the link absent, never a freed object.
  TCWeakPartLink<std::vector<TCSignal>> Signals;
  TCWeakPartLink<TCWaveformDataRuns> RunsLink;
  TCWaveformOwnerLink Owner;

  friend bool operator==(const TCOutputWaveformDataHeaderSettings&,
                         const TCOutputWaveformDataHeaderSettings&) = default;
};

class TCOutputWaveformDataHeader : public vel::Serializable,
                                   public TCOutputWaveformDataHeaderSettings {
  VEL_DECLARE_SERIAL(TCOutputWaveformDataHeader)
 public:
  static constexpr int32_t kEndMarker = 12345678;

  TCOutputWaveformDataHeader() = default;
  // Construction duplicates a header whole, so that containers may move
  // headers about; assignment is the copy below, which keeps the target's
  // slot and per-slot state.
  TCOutputWaveformDataHeader(const TCOutputWaveformDataHeader&) = default;
  TCOutputWaveformDataHeader(TCOutputWaveformDataHeader&&) = default;
  TCOutputWaveformDataHeader& operator=(const TCOutputWaveformDataHeader& other) {
    Copy(other);
    return *this;
  }

  void Serialize(vel::Archive& ar) override;
  // Every setting, link and trace list; not SlotIndex, DefaultsState,
  // Spare4 or Spare5.
  void Copy(const TCOutputWaveformDataHeader& other) {
    TCOutputWaveformDataHeaderSettings::operator=(other);
  }
  friend bool operator==(const TCOutputWaveformDataHeader&, const TCOutputWaveformDataHeader&) = default;

  // Plot type, titles, display defaults and (the first time) axis defaults
  // from PlotName; false, with an "Error" line to the owner, for a plot
  // name the program does not know.
  bool ParsePlotName();
  // The value section that SectionLine opens is binary (not "Values:").
  bool IsBinaryValueSection() const;
  // After the header of a transient or AC plot: sets up the FFT (10) or
  // inverse-FFT (11) record of the run with this plot's names.
  void PrepareFFTRecord(TCOutputWaveformData& run) const;
  // The spectrum of every signal of `source` (a transient record) into
  // `destination` (its FFT record), or the time signal of every signal of
  // an AC record into its inverse-FFT record; signal 0 becomes the axis.
  static void ComputeFFT(TCOutputWaveformDataHeader& destination, const TCOutputWaveformDataHeader& source);
  // The same through the given transform, which gets its buffers here.
  static void ComputeFFT(TCOutputWaveformDataHeader& destination, const TCOutputWaveformDataHeader& source,
                         TCFFT& fft);
  // A signal of the linked array by name, without regard to case or to the
  // query's dashes; -1 when absent.
  int FindSignal(std::string_view name) const;
  static bool HasHierarchicalNames(const std::vector<TCSignal>& signalList);
  // The display settings (not the magnitude and phase limits) into the
  // record of this plot type in every linked run, stopping at the first
  // run without one; nothing without linked runs or run 0.
  void CopySettingsToAllRuns() const;

  // ---- a graph's settings carried to its runs (graph_settings_over_runs.cpp) ----
  // The display modes of this header's signals set from `source`'s trace
  // list: every signal hidden first, then each entry, matched by signal
  // index in signal order, shows its signal on its axis. Nothing without a
  // signal list.
  void ApplyDisplayedSignals(const TCOutputWaveformDataHeader& source);

  // ---- axis ranges and divisions (graph_axis_autoscale.cpp) ----
  // The size (pixels, in and out) fitted to whole divisions: each side at
  // least 16; the x and y1 axes scaled for it, their pitches and the size
  // made whole divisions; then the y2 axis scaled for the new height.
  // `xWindow`, when given, is the span an automatic x axis is fitted to.
  void SetGraphSize(int16_t& width, int16_t& height, vel::OptionalXWindow xWindow = std::nullopt);
  // The x axis for a plot `width` pixels wide: unless fixed, the range of
  // the x-axis signal (its phases when it serves through its phase), or
  // `xWindow` when given; then
  // decades on a logarithmic axis, else the requested divisions on a range
  // rounded to readable steps (a fixed one only with quantisation on), a
  // fixed linear range keeping at least 10 pixels a division.
  void AutoScaleX(int16_t width, vel::OptionalXWindow xWindow = std::nullopt);
  // The same for y1 from the y1 signal (decibels when it shows them) or,
  // when asked, over every run; y2 from the phases of the y2 signal, in
  // degrees when it shows degrees. Nothing without that signal.
  void AutoScaleY1(int16_t height);
  void AutoScaleY2(int16_t height);
  // The requested divisions on the y1 (y2) range rounded to readable steps
  // (a fixed range only with quantisation on), and the units a division.
  void FitY1Divisions();
  void FitY2Divisions();

  // ---- axis scaling over runs (graph_axis_scaling.cpp) ----
  // The y1 (y2) range of this header's plot over every linked run (this
  // header's own without runs), kept as the common range; false when no
  // signal with values is shown on that axis.
  bool Y1RangeOverRuns(double& max, double& min);
  bool Y2RangeOverRuns(double& max, double& min);
  // Each signal takes the pixel mapping of the signal with the same index
  // in `other` (over the smaller count).
  void CopyPixelMapping(const TCOutputWaveformDataHeader& other);
  // The pixel mappings of the x-axis signal and of every trace for a plot
  // of width x height pixels: fixed ranges as set, others over every run,
  // linear ranges rounded to whole divisions. An x axis fitted to a
  // window (`xWindow`, as SetGraphSize was given it) keeps the limits that
  // fit gave. False without signals linked.
  bool RebuildTraces(int16_t width, int16_t height, vel::OptionalXWindow xWindow = std::nullopt);

  // ---- what graphs read and set (graph_rows.cpp) ----
  // The trace list from the signals' display modes: one entry per shown
  // axis of a signal, magnitude first; the axis signals kept valid.
  void RebuildDisplayedSignals();
  void SetXAxisScale();
  void SetMagnitudeAxisScale();
  void SetPhaseAxisScale();
  // Unless fixed, the x range from the x-axis signal, or `xWindow` when
  // given; then its divisions for a plot `width` pixels wide.
  void SetXAxisFromSignal(uint16_t width, vel::OptionalXWindow xWindow = std::nullopt);
  bool ClearSignalSelection();
  void ResetSignalSelection();
  bool HasMagnitudeTrace() const;
  bool HasPhaseTrace() const;
  bool HasBadSignalArray() const;
  bool IsSignalValid(const TCSignal* signal) const;
  bool GetMagnitudeRange(double& max, double& min) const;
  bool GetPhaseRange(double& max, double& min) const;
  double XValueAtPixel(int pixel) const;
  double YValueAtPixel(int pixel, int axis) const;
  int PointIndexOfX(double x) const;
  void PostStatus(int titleId, const std::string& text, int value) const;
  void PostStatusIds(int titleId, int bodyId, int value) const;
  // An autoscaled axis spans the finite values of its signal; the log says
  // once per signal how many it left out, not on every rescale.
  void ReportNonFiniteOnce(const TCSignal& signal, const TCXArray& values) const;
  // Text of the x value at a pixel column, snapped to the grid; "(NULL)"
  // without data.
  std::string FormatXAxisLabel(int pixel) const;
  // Text of the y value at a pixel row of the magnitude (axis 0) or phase
  // axis with its unit; "(NULL)" without data.
  std::string FormatYAxisLabel(int pixel, int axis) const;
  // Zoom to a pixel rectangle (rows counted from the bottom): every axis
  // fixed to the values under it. A rectangle under 3 pixels either way (a
  // click) changes nothing; false then.
  bool SetGraphRect(int left, int top, int right, int bottom);
  // The same on the header of this plot type in every linked run.
  void SetGraphRectAllRuns(int left, int top, int right, int bottom);

  // ---- text files of the record (record_text_export.cpp) ----
  // A tab-separated data file of every signal at path + ".txt", titled
  // PlotTitle " - " suffix; a node-set file of ".NODESET V(name)=last
  // value" cards at path. A signal without points is left out (the file
  // stays); a "[" name is skipped in node sets and ends a pole-zero
  // export. Each sends "<PlotName> data saved in <file>" to the owner.
  // False without linked signals or when the file cannot be written;
  // true without a file for fewer than two signals.
  bool ExportRecordText(const std::string& path, const std::string& suffix) const;
  bool WriteNodesetFile(const std::string& path) const;
  int32_t SlotIndex = 0;       // the record slot holding this header
  int32_t DefaultsState = -1;  // neither stored nor copied
  int32_t Spare4 = 1;          // neither stored nor copied
  int32_t Spare5 = 0;          // neither stored nor copied

 private:
  // The signals whose left-out values the log has been told of: log
  // bookkeeping, no part of the header's value, so two headers compare
  // alike whatever each has reported.
  struct ReportedSignals {
    std::set<std::string> names;
    friend bool operator==(const ReportedSignals&, const ReportedSignals&) { return true; }
  };
  mutable ReportedSignals nonFiniteReported_;
};
