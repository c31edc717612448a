#pragma once
// One engine process: the netlist through ngspice's shared library into the
// raw file and the log, driven by the front end's channel when it listens.
//
// Three roads, one file form:
// - marching (and the engine's own sweeps and Fourier analysis): ngspice
//   hands every point to the data callbacks, which the raw writer puts into
//   the file as it comes. It runs in this thread, so that the process
//   stays single-threaded: once a second thread exists, every one of the
//   allocations ngspice makes at each step takes atomic locks (the C
//   library's and ngspice's own), about a third more time for the run.
//   The channel is looked at between points; a pause holds the output and
//   then the simulation inside its step; a stop ends the process there.
//   ngspice cannot be halted and resumed in this thread, so only a front
//   end that announces parameter changes in its opening gets the road
//   below;
// - the same with real-time parameter changes announced: ngspice runs in
//   its background thread; pause, continue and changes halt and resume
//   that thread;
// - any other run: ngspice runs in this thread and streams the points to a
//   file itself, as its batch mode does (nothing kept in memory); its
//   headers are then rewritten in place, or the whole file rewritten when
//   values change (noise squares, vectors left out). Progress (transient,
//   DC and AC, which ngspice reports in percent) and a stop are served
//   from ngspice's status reports; pause and parameter changes are refused
//   with a log line (the front end sends them while marching). A fault
//   inside ngspice keeps the whole points it wrote (stream_salvage.h).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/engine_deck.h"
#include "engine/engine_log.h"
#include "engine/protocol/engine_arguments.h"
#include "engine/protocol/engine_channel.h"
#include "engine/raw_file_writer.h"
#include "engine/rerun_file.h"
#include "engine/stream_salvage.h"

struct vecvaluesall;
struct vecinfoall;

namespace vel::engine {

// Async-signal-safe: removes the scratch file of a streamed run, if any.
void RemoveScratchFromSignal();

enum ExitCode { kExitSuccess = 0, kExitSimulationError = 1, kExitUsage = 2 };

class EngineRun {
 public:
  explicit EngineRun(EngineArguments arguments) : args_(std::move(arguments)) {}
  EngineRun(const EngineRun&) = delete;
  EngineRun& operator=(const EngineRun&) = delete;

  int Execute();
  // The salvage mode: the whole points of a streamed run that ended in a
  // fault, rewritten into the raw output.
  int SalvageStreamedRun(const SalvageRequest& request);
  // The part mode: one analysis of a deck that must run in an engine of
  // its own (analysis_parts.h), into its own raw file.
  int RunAnalysisPart(const std::vector<std::string>& words);

  // ngspice's callbacks land here (any thread).
  void OnText(const char* text);
  void OnPlotStart(const vecinfoall* info);
  void OnPoint(const vecvaluesall* values);
  void OnThreadState(bool finished);
  void OnStatus(const char* text);
  void OnControlledExit(int status);

 private:
  bool LoadCircuit(std::vector<std::string> lines);
  bool RunOnce(const std::string& raw_path, const std::vector<std::string>& lines,
               const std::vector<std::string>& commands, bool ascii);
  // Runs a part deck in a fresh engine process and appends its plots.
  bool RunPartInOwnEngine(const std::vector<std::string>& lines, const std::vector<std::string>& commands,
                          bool ascii);
  // After ngspice streamed its run to `path`: whether its writes failed.
  void CheckNgspiceWrites(const std::string& path);
  bool RunReRuns(bool ascii);
  bool ApplyCommand(const std::string& command);
  bool RunSimulation();
  bool RunInThisThread();
  // After ngspice's run: the last plot, Fourier results, the engine's own sweeps.
  bool FinishRun();
  void ConnectFrontEnd();
  size_t HandleFrames(int timeout_ms);
  void HandleFrame(const Frame& frame);
  void NoteIgnoredFrame(const std::string& why);
  void ReportIgnoredFrames();
  // A change before the run's circuit is loaded is held for it.
  void ApplyParameterChange(const ParameterChange& change);
  // The change made on the loaded circuit, its command kept for the
  // analyses of the run that start after it in engines of their own.
  void AlterLoadedCircuit(const ParameterChange& change);
  // Held changes on the loaded circuit, oldest first.
  void ApplyHeldChanges();
  // The run's commands followed by the changes made so far.
  std::vector<std::string> CommandsWithChanges(const std::vector<std::string>& commands) const;
  // Runs an ngspice command and returns what it printed.
  std::string CapturedCommand(const std::string& command);
  bool HaltAndWait();
  // Between points of a run handed over point by point, on either road:
  // the front end's frames, then progress and the growing marching file.
  // False when the run must end: a stop, or a disk that takes no more.
  bool LookBetweenPoints(int timeout_ms);
  // At a callback of a run in this thread: a look now and then (by the
  // points' pace), a pause (which waits here) and a stop (which ends the
  // process).
  void LookAroundInRun();
  // A run in this thread left from inside ngspice: the raw output ended
  // whole, then the process.
  [[noreturn]] void EndRunInThisThread();
  // The process's end from inside a run that cannot be returned to: the
  // log says how it ended and the front end hears the exit.
  [[noreturn]] void ExitFromInsideRun(int code);
  void TakePendingPause();
  bool TransientReachedEnd() const;
  void Resume();
  void SendProgress();
  void Send(const Frame& frame);
  void AnnouncePlot();
  void FinishPlot();
  void BeginPlotFrom(const std::string& type, const std::string& name, const std::string& date,
                     const std::vector<SourceVector>& vectors);
  void AddPointFrom(const double* real, const double* imag, int count);
  bool RunToFile();
  bool ConvertScratch();
  bool FinishStreamedFile();
  [[noreturn]] void StopStreamedRun();
  void RunFourier();
  bool RunDecadeSweep();
  bool RunAcDeviceSweep();
  bool SetSweepValue(const std::string& source, double value);
  void StartDecadePlot(const vecinfoall* info);

  EngineArguments args_;
  EngineDeck deck_;
  EngineLog log_;
  RawFileWriter writer_;
  FrameStream channel_;
  std::mutex channel_mutex_;
  WordBlockReceiver block_{kCommandBlockStart};

  // State shared with ngspice's thread.
  std::mutex state_mutex_;
  std::condition_variable state_changed_;
  bool thread_running_ = false;
  long thread_events_ = 0;  // one per start and end of ngspice's thread
  std::atomic<bool> failed_{false};
  bool raw_unwritable_ = false;  // the main run's raw output could not be opened
  bool write_failed_ = false;    // a raw output could not be written whole
  std::string ngspice_write_error_;  // ngspice's own writes to its file failed
  std::atomic<bool> exit_requested_{false};
  std::string failure_;
  std::atomic<bool> capture_alter_{false};
  std::string alter_output_;

  // Progress: the newest scale value and which reply carries it.
  std::atomic<double> progress_value_{0};
  std::atomic<uint32_t> progress_code_{0};
  std::atomic<bool> progress_fresh_{false};
  uint32_t rates_[3] = {kDefaultProgressRate, kDefaultProgressRate, kDefaultProgressRate};
  std::atomic<int> wait_time_ms_{0};

  // Frames of the current burst that could not be used: counted, and
  // logged once with the first one's reason.
  long ignored_frames_ = 0;
  std::string first_ignored_;
  // Parameter changes that came before ngspice held a circuit.
  bool circuit_loaded_ = false;
  std::vector<ParameterChange> held_changes_;
  // The commands of the changes made on the current deck's circuit.
  std::vector<std::string> change_commands_;

  bool marching_ = false;
  // The front end may change parts while the run goes (opening flag).
  bool realtime_changes_ = false;
  // ngspice runs in this thread and hands points to the callbacks.
  bool own_thread_ = false;
  bool in_own_run_ = false;  // inside that run (in its callbacks)
  // The clock is read when a countdown of callbacks runs out; its length
  // follows the callbacks' pace.
  int callbacks_to_check_ = 1;
  int callbacks_per_check_ = 1;
  std::chrono::steady_clock::time_point last_check_{};
  std::chrono::steady_clock::time_point last_look_{};
  std::chrono::steady_clock::time_point last_flush_{};
  // Without marching, ngspice streams the run to a scratch file of its own
  // (it keeps nothing in memory) and the engine rewrites it afterwards.
  bool stream_to_file_ = false;
  std::string scratch_path_;
  bool direct_ = false;  // ngspice writes the raw output's own path
  bool ascii_ = false;
  std::string writer_path_;  // the raw output of the run under way
  std::string title_;
  bool paused_ = false;
  bool pause_pending_ = false;  // asked for, taken once the transient has made its first step
  std::chrono::steady_clock::time_point pause_asked_{};
  static constexpr int kPauseHoldMs = 50;
  // The time of the streamed transient's newest point; -1 outside one.
  std::atomic<double> transient_time_{-1.0};
  std::atomic<bool> resuming_{false};
  std::string plot_type_;  // ngspice's type name of the plot being written
  std::string transient_type_;  // ngspice's name of the transient plot
  bool stop_requested_ = false;
  bool started_by_front_end_ = false;
  bool road_chosen_ = false;  // streaming or marching is settled
  bool opening_ended_ = false;  // the front end has sent all it held for the start
  std::vector<Frame> deferred_frames_;  // received after the opening's end, not yet handled
  // A decade DC sweep gathers its operating points into one DC plot.
  std::atomic<bool> decade_mode_{false};
  PlotKind gather_kind_ = PlotKind::kDC;  // the plot the gathered points form
  bool decade_started_ = false;
  double decade_value_ = 0;
  std::vector<double> real_;
  std::vector<double> imag_;
};

}  // namespace vel::engine
