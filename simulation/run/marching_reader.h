#pragma once
// Reads the output file of the engine run that is executing while the
// engine still writes it, so that the transient graph grows during the
// run ("marching").
//
// States: 0 idle, 1 opening the output file, 2 reading a plot header
// (once the engine has announced the plot), 3 reading plot values. The
// run road calls PollMarching on every timer tick while the engine lives;
// each step makes one attempt, and a step that moved the reader on is
// followed by the next state's step in the same tick; one that cannot go
// on returns, and the next tick resumes there. Nothing here waits or runs
// queued events: a command, a second run, a stop or the schematic closing
// can only come between two ticks, never inside one.
//
// Every launch of the engine starts marching afresh, for the file that
// launch writes, as the road hands it over.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "results/reader/raw_stream.h"
#include "schematic/records/test_point_data.h"
#include "simulation/run/document_read_services.h"

class TCOutputWaveformData;
class TCRawOutputReader;
class TCVelmoranthDoc;

namespace vel {

// What the marching reader needs of the run road that follows the engine.
class TCMarchingRun {
 public:
  virtual ~TCMarchingRun() = default;
  // One past the run of the list that is executing; 0 before a launch.
  virtual int RunIndex() const = 0;
  // The user paused the engine (F6).
  virtual bool IsPaused() const = 0;
  virtual void PostEngineCommand(uint32_t code, uint32_t value) = 0;
  // Run codes (reply 263) the engines of the run list sent, in order of
  // arrival: one list, kept by the road.
  virtual const std::vector<int32_t>& RunCodes() const = 0;
  // The test markers the launch's netlisting found: the live graphs show
  // their nodes.
  virtual const std::vector<TCTestPointData>& TestPoints() const = 0;
  // The engine log in the log pane after a failed read.
  virtual void ShowEngineLogAfterFailure() = 0;
};

class TCMarchingReader {
 public:
  static constexpr int32_t kIdle = 0;
  static constexpr int32_t kOpening = 1;
  static constexpr int32_t kReadingHeader = 2;
  static constexpr int32_t kReadingData = 3;
  static constexpr int32_t kTransientPlot = 3;
  // The transient's room reserved up front is never more than this many
  // points, whatever the settings expect.
  static constexpr int64_t kMostReservedPoints = int64_t(1) << 22;

  TCMarchingReader(TCVelmoranthDoc& doc, TCMarchingRun& run);
  ~TCMarchingReader();
  TCMarchingReader(const TCMarchingReader&) = delete;
  TCMarchingReader& operator=(const TCMarchingReader&) = delete;

  // After a launch: starts reading `outputPath`, the file that launch
  // writes, when the transient analysis is on with marching set, and asks
  // the engine to march (kept by the channel until the engine connects).
  // False when not marching.
  bool StartMarchingWaveforms(bool start, const std::string& outputPath);
  // A read error: the reader closes, the error and the engine log go to
  // the log pane, and with `stopRequested` the engine is told to stop.
  // Answers false.
  bool StopMarchingWaveforms(bool stopRequested);
  // The user stopped or ended the engine (F7, F9): the reader closes
  // quietly; the run it was reading keeps its whole points.
  void EndMarching();
  // The engine has ended and every run is loaded whole: nothing is left to
  // march.
  void FinishMarching();
  void CloseMarchingFile();
  // One step; true when a step ran.
  bool PollMarching(bool poll);
  bool OpenMarchingFile(bool open);
  bool ReadMarchingHeader(bool read);
  bool ReadMarchingData(bool read);
  // The engine's run code for the next header, -1 when it has sent none.
  int32_t GetCurrentRunCode() const;

  bool IsMarching() const { return marching_; }
  int32_t MarchingState() const { return state_; }
  bool ReadingData() const { return marching_ && state_ == kReadingData; }
  int32_t MarchingPlotType() const { return plotType_; }
  int32_t MarchingPointCount() const { return pointCount_; }
  // Headers read since this launch started marching.
  int32_t RunCodeIndex() const { return runCodeIndex_; }
  // The file the reader opened or tries to open.
  const std::string& MarchingPath() const { return path_; }

 private:
  // The run read now (run RunIndex - 1), null when there is none.
  TCOutputWaveformData* ExecutingRun() const;
  void Report(const char* title, const char* text);
  void PostEngine(uint32_t code);
  // Once per tick: the steps of one tick read between one pause and the
  // continue after them.
  void PauseEngine();
  // The run's arrays cut to the points read whole.
  void KeepWholePoints();
  // The reader leaves the transient it was reading (plot end, pause, stop,
  // close): the live display draws what a full build of the graphs draws.
  void CatchUpDisplay();

  // The paused engine continues as soon as the values are read, before
  // they are drawn.
  class ReadServices final : public TCDocumentReadServices {
   public:
    ReadServices(TCVelmoranthDoc& doc, TCMarchingRun& run)
        : TCDocumentReadServices(doc), document_(doc), run_(run) {}
    void ContinueEngine() override;
    // The transient's points the settings expect: the marched arrays are
    // reserved for them once, not grown step after step.
    int GetAnalysisAxisSpan(int plotType) override;

   private:
    TCVelmoranthDoc& document_;
    TCMarchingRun& run_;
  };

  TCVelmoranthDoc& doc_;
  TCMarchingRun& run_;
  ReadServices services_;
  TCRawStream stream_;
  std::unique_ptr<TCRawOutputReader> reader_;
  std::string path_;
  bool marching_ = false;
  int32_t state_ = kIdle;
  bool openBusy_ = false;
  bool headerBusy_ = false;
  bool dataBusy_ = false;
  int64_t fileLength_ = 0;
  int32_t pointCount_ = 0;
  int32_t plotType_ = -1;
  int32_t runCodeIndex_ = 0;
  // The road's run codes before this launch's engine spoke.
  size_t runCodeBase_ = 0;
  std::string launchPath_;  // the file the executing launch writes
  int readRun_ = -1;  // the run the reader was made for
  bool caughtUpInPause_ = false;  // the display caught up since the engine paused
  bool pauseAsked_ = false;  // the engine was told to pause and not yet to go on
};

}  // namespace vel
