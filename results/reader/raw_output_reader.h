#pragma once
// Reads engine output files (SPICE raw form, binary or text values, plots
// one after another) into one run of the waveform data model.
//
// A reader serves one run. A whole read is ReadRun; the schematic's
// marching display drives the lower steps itself on a file the engine is
// still writing: OpenRawFile once, ReadRawHeader until it answers a plot,
// ReadRawValues again and again (each call resumes where the last one
// stopped), FinishRecordRead(0) when the engine has ended.
//
// Counts written in a file never size memory by themselves: a count is
// checked against what the file can hold, and the value arrays grow as
// points arrive.

#include <cstdint>
#include <string>

#include "results/reader/raw_stream.h"

class TCOutputWaveformData;
class TCOutputWaveformDataRecord;
class TCRawReadServices;
class TCWaveformDataRuns;
class TCWaveformAnalyisisData;

// Marks a read as under way for as long as it lives; the marching reader
// holds one around each of its passes.
class TCRawReadScope {
 public:
  TCRawReadScope();
  ~TCRawReadScope();
  TCRawReadScope(const TCRawReadScope&) = delete;
  TCRawReadScope& operator=(const TCRawReadScope&) = delete;
};

class TCRawOutputReader {
 public:
  // The most variables and points a plot may state. Each variable becomes
  // a signal of one to two kilobytes with its settings, while its line in
  // the file takes a few dozen bytes. A run saves about three vectors a
  // part (every node voltage, each part's current and power), so the bound
  // reads the results of schematics of 40,000 parts while holding a read
  // to a few hundred megabytes; a file past it is refused with its own
  // message.
  static constexpr int64_t kMaxVariables = 1 << 17;
  static constexpr int64_t kMaxPoints = int64_t(1) << 31;

  TCRawOutputReader(TCOutputWaveformData& run, TCRawReadServices* services)
      : run_(run), services_(services) {}

  // The file's length (1 for an empty file), 0 when it cannot be opened.
  // With runs, the run's settings cache is loaded first and the records
  // are reset after the open.
  int64_t OpenRawFile(TCRawStream& stream, const std::string& path, TCWaveformDataRuns* runs,
                      int runIndex);
  // Plot type + 1 after a whole header, 0 when no further plot is there
  // (yet), -1 for an invalid header.
  int ReadRawHeader(TCRawStream& stream, int64_t fileLength);
  // -1 on invalid data; else the text or binary reader's answer.
  int ReadRawValues(TCRawStream& stream);
  int ReadAsciiValues(TCRawStream& stream, int plotType);
  int ReadBinaryValues(TCRawStream& stream, int plotType);
  // Cuts the arrays of the plot last read to its complete points and runs
  // the plot's after-read step. Mode 0 and 1: the marching reader's end
  // and short data; 2: a whole plot.
  void FinishRecordRead(int mode);
  // The transient record resampled onto 2^k equally spaced times.
  void LinearizeTransient();

  // Reads every plot of the file, with messages on errors.
  bool ReadRun(const std::string& path, TCWaveformDataRuns& runs, TCWaveformAnalyisisData* settings);
  // Reads every plot of an opened stream, without messages.
  bool ReadOpenRun(TCRawStream& stream, TCWaveformAnalyisisData* settings, int64_t fileLength);

  int VariablePosition() const { return variablePosition_; }
  int PointPosition() const { return pointPosition_; }
  // The points of the current plot stored whole.
  int64_t CompletePoints() const { return completePoints_; }
  // A plot read while it was written has met the next plot's header.
  bool MarchedPlotEnded() const { return marchedPlotEnded_; }

  // Some read is under way: loading, running and closing must wait.
  static bool ReadUnderWay();

 private:
  bool ReadPlots(TCRawStream& stream, int64_t fileLength, bool withMessages);
  void Post(int titleId, const std::string& text) const;
  void PostIds(int titleId, int textId) const;
  void ReportProgress(int point, int total);
  // Skips the values of a plot the program does not take.
  bool SkipPlot(TCRawStream& stream, bool binary, int64_t points, int64_t variables, int width,
                bool complexValues);
  bool Marching(int plotType) const;
  void TrimRecord(TCOutputWaveformDataRecord& record, int64_t points);

  TCOutputWaveformData& run_;
  TCRawReadServices* services_;
  int variablePosition_ = 0;
  int pointPosition_ = 0;
  int64_t completePoints_ = 0;
  int64_t pointCount_ = 0;  // points the current plot holds or may hold
  int64_t mappedPoints_ = 0;  // points whose pages are mapped ahead
  bool marchedPlotEnded_ = false;
  int valueWidth_ = 8;
  int64_t fileLength_ = 0;
  bool inProgress_ = false;
  bool dataEnded_ = false;
};
