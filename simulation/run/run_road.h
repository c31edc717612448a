#pragma once
// The run road of one root schematic: F5 writes the netlist, starts the
// engine as a separate process on it, follows it with a 100 ms timer and
// its channel's replies, and at its end loads every run's output into the
// document's runs and shows the operating point on the pages. Stop,
// terminate, pause and continue, the debug run and "Create Netlist" are
// here too. Every step runs from a command, a timer tick or a channel
// notification and returns: nothing waits on the engine.
//
// Whatever ends a run (finish, stop, terminate, a failed netlist or load,
// a refused start) puts back what the run changed for itself: the
// loop-gain source's AC text, TEMP and the designer-run switch.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/document_links.h"
#include "engine/protocol/engine_frame.h"
#include "platform/child_process.h"
#include "schematic/records/test_point_data.h"
#include "simulation/run/engine_link.h"
#include "simulation/run/xspice_progress_dialog.h"
#include "simulation/run/marching_reader.h"
#include "simulation/run/staged_run_load.h"
#include "simulation/run/xspice_progress_data.h"

class TCVelmoranthDoc;
class TCVelmoranthViewPort;

namespace vel {

class TCRunRoad final : public TCDocumentRunner, private TCMarchingRun {
 public:
  static constexpr int kTimerPeriodMs = 100;
  // Ticks an engine told to stop is given before it is asked to end
  // (SIGTERM), and then before it is ended for good (SIGKILL).
  static constexpr int kGraceTicks = 30;
  static constexpr int kKillTicks = 20;
  // The designer-run switch among the re-run record's spare values.
  static constexpr size_t kDesignerSwitch = 32;
  // The designer's device selection.
  static constexpr size_t kDesignerDevices = 33;

  TCRunRoad(TCVelmoranthDoc& doc, RunPlatform& platform);
  ~TCRunRoad() override;
  TCRunRoad(const TCRunRoad&) = delete;
  TCRunRoad& operator=(const TCRunRoad&) = delete;

  // ---- commands ----------------------------------------------------------------
  void Run(TCVelmoranthViewPort* view, bool regenerate) override;
  void RunDebugMode(TCVelmoranthViewPort* view, bool regenerate) override;
  void OnRunDeviceDesigner() override;
  void OnStopSimulation() override;
  void TerminateEngine() override;
  void OnPauseContinueSimulation() override;
  void OnCreateNetlist() override;
  bool IsLoading() const override { return loading_; }
  void FinishRunLoadNow() override;
  // Called on the reading thread at every progress step of the reads of a
  // finished list's output started from now on; each read keeps the one
  // it started with, so a change never reaches a read under way.
  void SetReadStepHook(StagedReadStepHook hook) { readStepHook_ = std::move(hook); }
  // run_road_pcb.cpp
  void CreateOtherNetlist(int code) override;
  void LoadResults() override;
  void OnEngineProgressRate() override;
  bool IsRunActive() const override;
  bool HasLiveEngine() override;
  bool IsPaused() const override { return paused_; }
  // The reader of the engine's growing output (live waveforms).
  const TCMarchingReader& Marching() const { return marching_; }
  TCMarchingReader& Marching() { return marching_; }

  // ---- steps -------------------------------------------------------------------
  // Every tick of the timer.
  void PollEngine();
  bool RunNetlister(int pcbFormat = 0);
  int RunIndex() const override { return runIndex_; }
  int TickCount() const { return tickCount_; }
  // The engine channel: what was sent, and the replies' handling.
  const EngineLink& Link() const { return link_; }
  void OnEngineReply(const engine::Frame& frame);
  // The progress-report rates and wait time, to the engine of this
  // schematic (kept until it connects).
  void PostProgressRates(const TCXSpiceProgressData& rates);
  void PostParameterChange(const std::string& device, float value, int32_t extra) override;
  void ClearLogPane() override;
  // Run codes (reply 263) of the current run, in order of arrival.
  const std::vector<int32_t>& RunCodes() const override { return runCodes_; }
  // The re-run the engine last said it starts (reply 267).
  int32_t CurrentRun() const { return currentRun_; }
  // The test markers gathered by the last netlisting, for the graphs.
  const std::vector<TCTestPointData>& TestPoints() const override { return testPoints_; }
  // The last program and arguments the engine was started with.
  const std::vector<std::string>& LastArguments() const { return lastArguments_; }
  const std::string& LastProgram() const { return lastProgram_; }

 private:
  struct SavedRunState {
    std::optional<double> temperature;
    std::string loopGainSource;  // the designator whose AC text was set
  };

  TCVelmoranthDoc* Root();
  void Report(const char* title, const std::string& text);
  // Run's graph steps: refit graphs dragged about, or drop the layout
  // when graphs always start from their defaults.
  void PrepareResultGraphs();
  bool BuildRunList();
  // Every launch marches its own output file when the setup asks for it.
  void StartMarchingAfterLaunch(const std::string& outputPath);
  bool LaunchEngine(TCVelmoranthViewPort* view, const std::string& outputPath, bool regenerate);
  void ForgetEarlierTrialNames(const std::string& outputPath);
  // The numbered outputs of the list's runs go before a launch.
  void ForgetEarlierNumberedOutputs();
  bool LaunchEngineProcess(const std::string& enginePath, const std::vector<std::string>& arguments);
  void StartRunTimer();
  void KillRunTimer();
  // The engine has ended: how, into the log.
  void ReportEngineEnd();
  // Launches the next run of a list the front end runs one engine run at
  // a time. False when the list has run to its end and is to be finished;
  // true also when a failed launch ended it without results.
  bool StartNextRun();
  void FinishRunList();
  // The list's output read on a thread of the platform's, the window's
  // loop turning meanwhile; false when there is nothing to read.
  bool StartRunLoad();
  // The read runs taken back and shown, then the list's last steps.
  void CompleteRunLoad();
  bool ShowLoadedRuns(bool read);
  void EndRunList(bool loaded);
  void ShowOperatingPoint();
  void ReleaseEngineProcess();
  // An engine told to stop is ended after its grace period.
  void EndStoppedEngine();
  void PostCommand(uint32_t code, uint32_t value = 0);
  void PostEngineCommand(uint32_t code, uint32_t value) override { PostCommand(code, value); }
  void ShowEngineLogAfterFailure() override;
  // What a run changes for itself, kept and put back.
  void SaveRunState();
  void RestoreRunState();
  void SetLoopGainSource();
  void SetLoopGainText(const std::string& designator, const char* text);
  void ClearDesignerSwitch();

  TCVelmoranthDoc& doc_;
  RunPlatform& platform_;
  EngineLink link_;
  std::unique_ptr<RepeatingTimer> timer_;
  std::unique_ptr<ChildProcess> process_;
  // A process let go by stop or a debug run, followed until it has ended.
  std::unique_ptr<ChildProcess> ending_;
  int endingTicks_ = 0;
  std::unique_ptr<RepeatingTimer> endingTimer_;
  TCVelmoranthViewPort* runView_ = nullptr;
  bool timerActive_ = false;
  bool regenerate_ = true;
  bool debugRun_ = false;
  bool paused_ = false;
  bool stopped_ = false;
  bool failed_ = false;
  engine::WordBlockReceiver reports_{engine::kReplyBlockStart};
  int32_t currentRun_ = 0;
  int runIndex_ = 0;
  int tickCount_ = 0;
  int terminateTicks_ = -1;
  std::vector<int32_t> runCodes_;
  std::string lastEngineStatus_;
  std::vector<std::string> lastArguments_;
  std::string lastProgram_;
  SavedRunState saved_;
  bool stateSaved_ = false;
  // The schematic's progress settings, kept from one opening to the next.
  TCXSpiceProgressDlg progressDialog_;
  std::vector<TCTestPointData> testPoints_;
  TCMarchingReader marching_{doc_, *this};
  // The read of a finished list's output while it goes on; the runs are
  // in it, not in the document, until it is taken back.
  bool loading_ = false;
  bool beepAtEnd_ = false;
  std::unique_ptr<StagedRunLoad> stagedLoad_;
  StagedReadStepHook readStepHook_;
  // Destroyed first: waits for the read before the runs it fills go.
  std::unique_ptr<BackgroundWork> loadWork_;
};

// Makes a run road for every root schematic on `platform` (not owned;
// null removes the maker).
void InstallRunRoad(RunPlatform* platform);

}  // namespace vel
