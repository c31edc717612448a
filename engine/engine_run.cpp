#include "engine/engine_run.h"

#include <ngspice/sharedspice.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/analysis_parts.h"
#include "engine/ngspice_command.h"
#include "engine/ngspice_raw_reader.h"
#include "engine/private_start_folder.h"
#include "engine/raw_output_file.h"
#include "engine/realtime_change.h"
#include "engine/safe_node_names.h"
#include "engine/status_progress.h"

namespace vel::engine {

namespace {

// How long a front end that listens may take to send its buffered commands.
constexpr int kFirstFramesWaitMs = 2000;
// A run in this thread looks at its channel this often. The clock is read
// about every kCheckPeriod, after as many callbacks as that takes at their
// recent pace, but at most every kMaxCallbacksPerCheck: a pace that drops
// at once (a slow stretch of steps) is noticed within that many.
constexpr auto kLookPeriod = std::chrono::milliseconds(5);
constexpr auto kCheckPeriod = std::chrono::milliseconds(1);
constexpr int kMaxCallbacksPerCheck = 64;
// While marching, the growing plot reaches the file this often.
constexpr auto kMarchingFlushPeriod = std::chrono::milliseconds(20);

using Clock = std::chrono::steady_clock;

int OnSendChar(char* text, int, void* self) {
  static_cast<EngineRun*>(self)->OnText(text);
  return 0;
}
int OnSendStat(char* text, int, void* self) {
  static_cast<EngineRun*>(self)->OnStatus(text);
  return 0;
}
int OnExit(int status, NG_BOOL, NG_BOOL, int, void* self) {
  static_cast<EngineRun*>(self)->OnControlledExit(status);
  return 0;
}
int OnSendData(pvecvaluesall values, int, int, void* self) {
  static_cast<EngineRun*>(self)->OnPoint(values);
  return 0;
}
int OnSendInitData(pvecinfoall info, int, void* self) {
  static_cast<EngineRun*>(self)->OnPlotStart(info);
  return 0;
}
// ngspice passes true when its background thread has ended.
int OnThreadRunning(NG_BOOL finished, int, void* self) {
  static_cast<EngineRun*>(self)->OnThreadState(finished);
  return 0;
}

// The texts of ngspice that mean the circuit or the run failed.
bool IsFailureText(const std::string& line) {
  static const char* const kFailures[] = {"circuit not parsed", "simulation(s) aborted",
                                          "simulation not started", "Timestep too small",
                                          "there aren't any circuits loaded"};
  if (line.rfind("Error", 0) == 0) return true;
  for (const char* failure : kFailures)
    if (line.find(failure) != std::string::npos) return true;
  return false;
}

// ngspice skips a parameter it does not know with a plain line: the user
// must see it as the warning it is.
std::string LoggedForm(const std::string& line) {
  const bool skipped = line.find("unrecognized parameter") != std::string::npos ||
                       line.find("unknown parameter") != std::string::npos;
  return skipped && line.rfind("Warning", 0) != 0 ? "Warning: " + line : line;
}

// ngspice prints the newest reference value to its output four times a
// second, reading the process's CPU clock (a system call) at every point to
// know when: the front end shows the progress itself.
void SkipReferenceValues() { Command("set norefvalue"); }

uint32_t ProgressCode(PlotKind kind) {
  switch (kind) {
    case PlotKind::kDC: return kReplyDCValue;
    case PlotKind::kAC: return kReplyACFrequency;
    case PlotKind::kTransient: return kReplyTranTime;
    case PlotKind::kNoise: return kReplyNoiseValue;
    default: return kReplyOperatingPointValue;
  }
}

}  // namespace

void EngineRun::OnText(const char* text) {
  std::string line = text ? text : "";
  if (line.rfind("stdout ", 0) == 0) line.erase(0, 7);
  else if (line.rfind("stderr ", 0) == 0) line.erase(0, 7);
  if (capture_alter_) {
    std::lock_guard<std::mutex> lock(state_mutex_);
    alter_output_ += line + "\n";
  }
  log_.Line(LoggedForm(line));
  if (IsFailureText(line)) {
    std::lock_guard<std::mutex> lock(state_mutex_);
    if (!capture_alter_ && failure_.empty()) failure_ = line;
    if (!capture_alter_) failed_ = true;
  }
}

void EngineRun::OnControlledExit(int status) {
  if (status != 0) {
    failed_ = true;
    std::lock_guard<std::mutex> lock(state_mutex_);
    if (failure_.empty()) failure_ = "ngspice ended with status " + std::to_string(status);
  }
  exit_requested_ = true;
}

// ngspice reports its progress about ten times a second ("tran: 45.2%");
// while it streams a run in this thread, that is also when the channel is
// looked at.
void EngineRun::OnStatus(const char* text) {
  if (!stream_to_file_ || text == nullptr) return;
  uint32_t code = 0;
  double value = 0;
  if (ProgressFromStatus(text, deck_, &code, &value)) {
    progress_value_ = value;
    progress_code_ = code;
    progress_fresh_ = true;
  }
  HandleFrames(0);
  SendProgress();
  if (stop_requested_) StopStreamedRun();
}

void EngineRun::OnThreadState(bool finished) {
  std::lock_guard<std::mutex> lock(state_mutex_);
  thread_running_ = !finished;
  ++thread_events_;
  state_changed_.notify_all();
}

void EngineRun::OnPlotStart(const vecinfoall* info) {
  if (decade_mode_) {
    if (!decade_started_) StartDecadePlot(info);
    return;
  }
  // A resumed run announces the plot it goes on with once more.
  if (resuming_.exchange(false) && writer_.InPlot() && plot_type_ == (info->type ? info->type : "")) return;
  std::vector<SourceVector> vectors;
  for (int i = 0; i < info->veccount; ++i)
    vectors.push_back({info->vecs[i]->vecname ? info->vecs[i]->vecname : "", info->vecs[i]->is_real});
  BeginPlotFrom(info->type ? info->type : "", info->name ? info->name : "", info->date ? info->date : "", vectors);
}

void EngineRun::BeginPlotFrom(const std::string& type, const std::string& name, const std::string& date,
                              const std::vector<SourceVector>& vectors) {
  FinishPlot();
  transient_time_ = -1.0;
  plot_type_ = type;
  if (KindOfPlot(plot_type_) == PlotKind::kTransient) transient_type_ = plot_type_;
  const RawPlotLayout layout = MapPlot(type, name, vectors);
  real_.assign(vectors.size() + 1, 0.0);
  imag_.assign(vectors.size() + 1, 0.0);
  if (!layout.keep) {
    log_.Line("Plot \"" + name + "\" is not written to the raw output");
    return;
  }
  for (const std::string& dropped : layout.dropped)
    log_.Line("Vector " + dropped + " of plot \"" + layout.plot_name + "\" is not written to the raw output");
  progress_code_ = ProgressCode(layout.kind);
  const long planned = deck_.planned_transient_points > 0 && deck_.planned_transient_points < 2e9
                           ? static_cast<long>(deck_.planned_transient_points)
                           : 1000;
  writer_.BeginPlot(layout, date, planned);
  if (layout.stream) AnnouncePlot();
}

void EngineRun::OnPoint(const vecvaluesall* values) {
  // Written only when set: a store at every point is a fence at every point.
  if (resuming_.load(std::memory_order_relaxed)) resuming_ = false;
  const int wait = wait_time_ms_.load(std::memory_order_relaxed);
  // Also in a plot that is not written: a stop and a pause are heard there.
  if (in_own_run_ && (--callbacks_to_check_ <= 0 || wait > 0)) LookAroundInRun();
  if (!writer_.InPlot()) return;
  const int count = std::min<int>(values->veccount, static_cast<int>(real_.size()));
  for (int i = 0; i < count; ++i) {
    real_[i] = values->vecsa[i]->creal;
    imag_[i] = values->vecsa[i]->cimag;
  }
  AddPointFrom(real_.data(), imag_.data(), count);
  if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait));
}

void EngineRun::AddPointFrom(const double* real, const double* imag, int count) {
  if (!writer_.InPlot()) return;
  if (real != real_.data()) {
    const int n = std::min<int>(count, static_cast<int>(real_.size()));
    std::copy(real, real + n, real_.begin());
    std::copy(imag, imag + n, imag_.begin());
  }
  if (decade_mode_) {
    real_.back() = decade_value_;  // the sweep axis, in the slot after ngspice's vectors
    imag_.back() = 0.0;
  }
  writer_.AddPoint(real_.data(), imag_.data());
  const int scale = writer_.Layout().columns.empty() ? -1 : writer_.Layout().columns[0].source;
  // The readers of these take the newest value whenever they look: no
  // ordering is needed, and none is paid for at every point.
  if (scale >= 0 && scale < static_cast<int>(real_.size()) && writer_.Layout().kind == PlotKind::kTransient)
    transient_time_.store(real_[scale], std::memory_order_relaxed);
  if (scale >= 0 && scale < static_cast<int>(real_.size()) && !stream_to_file_) {
    progress_value_.store(real_[scale], std::memory_order_relaxed);
    progress_fresh_.store(true, std::memory_order_release);
  }
}

void EngineRun::FinishPlot() {
  if (!writer_.InPlot()) return;
  if (writer_.EndPlot()) AnnouncePlot();
}

void EngineRun::AnnouncePlot() {
  Send({kReplyRunCode, static_cast<uint32_t>(writer_.Layout().reader_type)});
}

void EngineRun::Send(const Frame& frame) {
  std::lock_guard<std::mutex> lock(channel_mutex_);
  if (channel_.IsOpen() && !channel_.Send(frame)) log_.Line("The front end's channel closed");
}

void EngineRun::ConnectFrontEnd() {
  std::string error;
  const std::string folder = ChannelFolder(&error);
  if (folder.empty()) {
    log_.Line("No channel to the front end: " + error);
    return;
  }
  const std::string name = ChannelNameForNetlist(args_.netlist_path);
  FrameStream stream = ConnectChannel(ChannelSocketPath(folder, name));
  if (!stream.IsOpen()) return;  // nobody listens: run anyway
  {
    std::lock_guard<std::mutex> lock(channel_mutex_);
    channel_ = std::move(stream);
  }
  Send({kReplyAcknowledge, 0});
}

size_t EngineRun::HandleFrames(int timeout_ms) {
  std::vector<Frame> frames;
  frames.swap(deferred_frames_);
  bool open = true;
  {
    std::lock_guard<std::mutex> lock(channel_mutex_);
    if (channel_.IsOpen()) {
      open = channel_.Receive(&frames, frames.empty() ? timeout_ms : 0);
    } else if (frames.empty()) {
      if (timeout_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
      return 0;
    }
  }
  const long ignored_before = ignored_frames_;
  // What came after the opening's end belongs to the run, not to the
  // choices made from the opening: it waits for the next call.
  size_t handled = 0;
  while (handled < frames.size()) {
    const bool opening_before = opening_ended_;
    HandleFrame(frames[handled++]);
    if (!opening_before && opening_ended_) {
      deferred_frames_.assign(frames.begin() + static_cast<std::ptrdiff_t>(handled), frames.end());
      break;
    }
  }
  // A burst of frames the engine cannot use ends with the first batch
  // that adds none: it gets one line, not one per frame.
  if (ignored_frames_ == ignored_before) ReportIgnoredFrames();
  if (!open) {
    log_.Line("The front end closed the channel: the run stops");
    stop_requested_ = true;
  }
  return handled;
}

void EngineRun::NoteIgnoredFrame(const std::string& why) {
  if (ignored_frames_++ == 0) first_ignored_ = why;
}

void EngineRun::ReportIgnoredFrames() {
  if (ignored_frames_ == 0) return;
  if (ignored_frames_ == 1) {
    log_.Line(first_ignored_);
  } else {
    log_.Line(first_ignored_ + "; " + std::to_string(ignored_frames_) +
              " frames from the front end ignored in all");
  }
  ignored_frames_ = 0;
  first_ignored_.clear();
}

void EngineRun::HandleFrame(const Frame& frame) {
  if (block_.Feed(frame)) {
    if (!block_.Fault().empty()) {
      NoteIgnoredFrame("Parameter change refused: " + block_.Fault());
      block_.Clear();
      return;
    }
    if (!block_.HasBlock()) return;
    const uint32_t header = block_.Header();
    const std::vector<unsigned char> payload = block_.Payload();
    block_.Clear();
    if (header != kBlockParameterChange) {
      NoteIgnoredFrame("Word block with unknown header word " + std::to_string(header) + " ignored");
      return;
    }
    std::string reason;
    const auto change = DecodeParameterChange(payload, &reason);
    if (!change) {
      log_.Line("Parameter change refused: " + reason);
      return;
    }
    ApplyParameterChange(*change);
    return;
  }
  switch (frame.code) {
    case kCommandStart:
      started_by_front_end_ = true;
      Send({kReplyAcknowledge, 0});
      break;
    case kCommandStop: stop_requested_ = true; break;
    case kCommandDCRate:
    case kCommandACRate:
    case kCommandTranRate:
      rates_[frame.code - kCommandDCRate] = frame.value < 1 || frame.value > 100000 ? kDefaultProgressRate : frame.value;
      break;
    case kCommandPause:
      if (!circuit_loaded_) {
        log_.Line("Pause ignored: the run has not started");
      } else if (stream_to_file_) {
        log_.Line("Pause ignored: only a marching run pauses");
      } else if (!paused_ && !pause_pending_) {
        // The output stops growing at once; ngspice is halted only when
        // no continue follows soon, as a front end reading between two
        // steps sends it at once.
        writer_.Flush();
        writer_.SetHeld(true);
        pause_asked_ = Clock::now();
        pause_pending_ = true;
      }
      break;
    case kCommandContinue:
      pause_pending_ = false;
      writer_.SetHeld(false);
      if (paused_) {
        paused_ = false;
        // A run in this thread waits inside its step and goes on by itself.
        if (!own_thread_) Resume();
      }
      break;
    case kCommandMarching:
      if (road_chosen_) {
        NoteIgnoredFrame("Marching command after the start ignored");
      } else {
        marching_ = frame.value != 0;
      }
      break;
    case kCommandOpeningEnd:
      opening_ended_ = true;
      if (!road_chosen_ && (frame.value & kOpeningRealTimeChanges) != 0) realtime_changes_ = true;
      break;
    case kCommandWaitTime:
      wait_time_ms_ = static_cast<int32_t>(frame.value) < 1 ? 0 : static_cast<int>(std::min<uint32_t>(frame.value, 60000));
      break;
    default: NoteIgnoredFrame("Unknown command " + std::to_string(frame.code) + " ignored"); break;
  }
}

// ngspice restarts a transient halted before its first step (a second
// plot, from time 0) and begins the whole analysis anew when one halted
// after its last point is resumed: a pause waits for the first step and
// is dropped once the analysis has reached its end.
void EngineRun::TakePendingPause() {
  if (!pause_pending_ || paused_) return;
  if (!ngSpice_running() || TransientReachedEnd()) {
    pause_pending_ = false;
    writer_.SetHeld(false);
    return;
  }
  if (Clock::now() - pause_asked_ < std::chrono::milliseconds(kPauseHoldMs)) return;
  if (transient_time_.load() <= 0) return;
  pause_pending_ = false;
  const bool halted = HaltAndWait();
  paused_ = halted && !TransientReachedEnd();
  if (!paused_) writer_.SetHeld(false);
}

bool EngineRun::TransientReachedEnd() const {
  const double time = transient_time_.load();
  const double stop = deck_.transient_stop;
  return stop > 0 && time >= stop * (1 - 1e-9);
}

bool EngineRun::HaltAndWait() {
  if (!ngSpice_running()) return false;
  Command("bg_halt");
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  while (ngSpice_running() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return !ngSpice_running();
}

// bg_resume returns before ngspice's thread is up again: wait for it, so
// the main loop does not take the gap for the end of the run.
void EngineRun::Resume() {
  long before = 0;
  {
    std::lock_guard<std::mutex> lock(state_mutex_);
    before = thread_events_;
  }
  resuming_ = true;
  Command("bg_resume");
  std::unique_lock<std::mutex> lock(state_mutex_);
  state_changed_.wait_for(lock, std::chrono::seconds(5), [&] { return thread_events_ > before; });
}

std::string EngineRun::CapturedCommand(const std::string& command) {
  {
    std::lock_guard<std::mutex> lock(state_mutex_);
    alter_output_.clear();
  }
  capture_alter_ = true;
  Command(command);
  capture_alter_ = false;
  std::lock_guard<std::mutex> lock(state_mutex_);
  return alter_output_;
}

void EngineRun::ApplyParameterChange(const ParameterChange& change) {
  // A change the front end buffered before the engine connected comes
  // before ngspice holds a circuit: it waits for the circuit.
  if (!circuit_loaded_) {
    held_changes_.push_back(change);
    return;
  }
  AlterLoadedCircuit(change);
}

void EngineRun::ApplyHeldChanges() {
  std::vector<ParameterChange> held;
  held.swap(held_changes_);
  for (const ParameterChange& change : held) AlterLoadedCircuit(change);
}

std::vector<std::string> EngineRun::CommandsWithChanges(const std::vector<std::string>& commands) const {
  std::vector<std::string> all = commands;
  all.insert(all.end(), change_commands_.begin(), change_commands_.end());
  return all;
}

void EngineRun::AlterLoadedCircuit(const ParameterChange& change) {
  if (in_own_run_) {
    // ngspice runs in this very thread and cannot be halted for it; the
    // front end announces changes in its opening when it may send them.
    log_.Line("Parameter change for " + change.device +
              " not applied: the run was started without real-time changes");
    return;
  }
  if (pause_pending_) {
    // A change continues a paused run; one asked to pause is no different.
    pause_pending_ = false;
    writer_.SetHeld(false);
  }
  if (stream_to_file_) {
    // ngspice is inside its run in this very thread: nothing may be altered.
    log_.Line("Parameter change for " + change.device + " not applied: only a marching run takes changes");
    return;
  }
  // A sub-schematic's part comes as "r3:x1": a flat deck holds that very
  // element, a hierarchical one has ngspice name it "r.x1.r3"; a name
  // outside ASCII is the one the deck gave ngspice.
  const std::string device = ResolveDeviceName(deck_.lines, SafeNodeNames(change.device));
  if (device.empty() || !IsPlainDeviceName(device)) {
    log_.Line("Parameter change refused: the device name is not a SPICE name");
    return;
  }
  const bool literal = device.find(':') != std::string::npos;
  const size_t dot = literal ? std::string::npos : device.rfind('.');
  const std::string designator = device.substr(dot == std::string::npos ? 0 : dot + 1);
  const bool source = device[0] == 'v' || device[0] == 'i';
  // Index -1 is a source's DC value; 0 to n are the arguments of its
  // function; a two-terminal part has its one value at 0.
  std::string function;
  if (source && change.extra >= 0) {
    function = SourceFunctionOf(deck_.lines, designator);
    if (function.empty() || change.extra >= FunctionArgumentCount(function)) {
      log_.Line("Parameter change for " + change.device + " index " + std::to_string(change.extra) +
                " ignored: the source has no such function argument");
      return;
    }
  } else if (!source && change.extra != 0) {
    log_.Line("Parameter change for " + change.device + " index " + std::to_string(change.extra) +
              " ignored: the part has one value only");
    return;
  }
  const bool was_running = ngSpice_running();
  if (was_running && !HaltAndWait()) {
    log_.Line("Parameter change for " + change.device + " refused: the run did not pause");
    return;
  }
  char value[32];
  const auto end = std::to_chars(value, value + sizeof(value), static_cast<double>(change.value)).ptr;
  const std::string number(value, end);
  std::string command;
  std::string what = change.device;
  if (!source) {
    command = "alter " + device + " = " + number;
  } else if (change.extra < 0) {
    command = "alter " + device + " dc = " + number;
  } else {
    // ngspice takes a function's arguments only all at once: the others
    // are kept as the running source has them.
    const std::vector<double> current = PrintedValues(CapturedCommand("print @" + device + "[" + function + "]"));
    command = FunctionArgumentAlter(device, function, current, change.extra, change.value);
    what += " " + function + " argument " + std::to_string(change.extra);
  }
  if (command.empty()) {
    log_.Line("Parameter change for " + change.device + " ignored: it cannot be written as a change");
    if (was_running || paused_) {
      paused_ = false;
      Resume();
    }
    return;
  }
  const std::string output = CapturedCommand(command);
  if (output.find("Error") != std::string::npos || output.find("no such") != std::string::npos ||
      output.find("not found") != std::string::npos) {
    log_.Line("Parameter change for unknown device " + change.device + " ignored");
  } else {
    log_.Line("Parameter change: " + what + " = " + number);
    change_commands_.push_back(command);
  }
  if (was_running || paused_) {
    paused_ = false;
    Resume();
  }
}

void EngineRun::SendProgress() {
  static Clock::time_point last{};
  if (!progress_fresh_) return;
  const uint32_t code = progress_code_;
  const uint32_t rate = code == kReplyTranTime ? rates_[2]
                        : (code == kReplyACFrequency || code == kReplyNoiseValue) ? rates_[1]
                                                                                    : rates_[0];
  const auto period = std::chrono::microseconds(1000000 / std::max<uint32_t>(rate, 1));
  const auto now = Clock::now();
  if (now - last < period) return;
  last = now;
  progress_fresh_ = false;
  const double value = progress_value_;
  Send({code, FloatBits(static_cast<float>(value))});
  if (args_.status_output) log_.Line("Progress: " + std::to_string(value));
}

bool EngineRun::LoadCircuit(std::vector<std::string> text) {
  // ngspice copies the title into a fixed buffer when it writes its own
  // raw file, and a long one overruns it: ngspice gets a short title (the
  // raw output keeps the netlist's own).
  constexpr size_t kNgspiceTitle = 200;
  if (!text.empty() && text.front().size() > kNgspiceTitle) text.front().resize(kNgspiceTitle);
  std::vector<char*> lines;
  for (std::string& line : text) lines.push_back(line.data());
  lines.push_back(nullptr);
  const int rc = ngSpice_Circ(lines.data());
  // ngspice answers 0 also when it could not parse the deck: its messages
  // say so.
  if (rc != 0 || failed_) {
    std::lock_guard<std::mutex> lock(state_mutex_);
    log_.Line("The netlist was refused: " + (failure_.empty() ? std::string("ngspice could not load it") : failure_));
    failed_ = true;
    return false;
  }
  return true;
}

// Runs an ngspice command, false (and a log line) when ngspice refuses it.
bool EngineRun::ApplyCommand(const std::string& command) {
  {
    std::lock_guard<std::mutex> lock(state_mutex_);
    alter_output_.clear();
  }
  capture_alter_ = true;
  Command(command);
  capture_alter_ = false;
  std::lock_guard<std::mutex> lock(state_mutex_);
  const bool refused = alter_output_.find("Error") != std::string::npos ||
                       alter_output_.find("no such") != std::string::npos ||
                       alter_output_.find("not found") != std::string::npos;
  if (refused) log_.Line("Re-run change refused: " + command);
  return !refused;
}

// One run of one deck into one raw file.
bool EngineRun::RunOnce(const std::string& raw_path, const std::vector<std::string>& lines,
                        const std::vector<std::string>& commands, bool ascii) {
  {
    std::lock_guard<std::mutex> lock(state_mutex_);
    failure_.clear();
  }
  failed_ = false;
  transient_type_.clear();
  plot_type_.clear();
  std::string error;
  writer_path_ = raw_path;
  ascii_ = ascii;
  title_ = lines.empty() ? std::string() : lines.front();
  if (!writer_.Open(raw_path, ascii, &error)) {
    log_.Line(error);
    failed_ = true;
    if (raw_path == args_.raw_path) raw_unwritable_ = true;
    return false;
  }
  writer_.SetTitle(title_);
  ngspice_write_error_.clear();
  // Pole-zero and sensitivity analyses leave ngspice's memory unfit for
  // the next analysis: each runs in an engine of its own.
  AnalysisSplit split = SplitIsolatedAnalyses(lines);
  if (!split.main_has_analysis && !split.parts.empty()) {
    split.main = std::move(split.parts.front());
    split.parts.erase(split.parts.begin());
  }
  // ngspice hands the points of a run that is not streamed through its
  // callbacks, which an AC analysis beside device quantities breaks.
  if (!stream_to_file_) SeparateAcFromDeviceSaves(&split);
  // A run handed over point by point is written from the callbacks alone;
  // ngspice would also keep every vector of it in memory, a growing store
  // written once and never read that costs a marching run more than its
  // file does. Only the engine's own sweeps and Fourier analysis read the
  // vectors back. A deck that saves a chosen list keeps its own cards:
  // ngspice takes `.save none` as every vector and the file would grow by
  // the nodes the user left out.
  if (!stream_to_file_ && deck_.fourier.empty() && !deck_.has_decade_sweep && !deck_.has_ac_device_sweep &&
      !split.main.empty() && SavesEveryVector(split.main))
    split.main.insert(split.main.begin() + 1, ".save none");
  // The main deck's circuit is loaded before any analysis runs apart: the
  // changes the front end sent before the start are made on it, which
  // turns each into the command that makes it, and every analysis of the
  // run, apart or not, starts from the parts as they were changed. An
  // analysis run apart takes the changes made before it starts.
  change_commands_.clear();
  bool ok = !writer_.Failed();
  bool loaded = false;
  if (ok && !stop_requested_ && !exit_requested_) {
    ok = loaded = LoadCircuit(split.main);
    // A change ngspice refuses (a device the netlist lacks) would leave
    // the run computing something else than asked.
    if (loaded) {
      for (const std::string& command : commands) ok = ApplyCommand(command) && ok;
      ApplyHeldChanges();
    }
  }
  bool leading_ok = true;
  // A deck ngspice refused fails the analyses apart as well: none is run.
  for (const std::vector<std::string>& part : split.leading) {
    if (!loaded || stop_requested_ || exit_requested_ || writer_.Failed() || !ngspice_write_error_.empty()) break;
    leading_ok = RunPartInOwnEngine(part, CommandsWithChanges(commands), ascii) && leading_ok;
  }
  // The main deck's analyses run whatever became of those before.
  failed_ = false;
  // A stop, or a disk that took no more, during those leaves the main deck
  // unrun.
  const bool go_on = !stop_requested_ && !exit_requested_ && !writer_.Failed();
  ok = ok && !writer_.Failed();
  if (ok && loaded && go_on) {
    circuit_loaded_ = true;
    // Changes that came while the analyses before ran.
    ApplyHeldChanges();
    ok = stream_to_file_ ? RunToFile() : RunSimulation();
  }
  for (const std::vector<std::string>& part : split.parts) {
    if (stop_requested_ || exit_requested_ || writer_.Failed() || !ngspice_write_error_.empty()) break;
    ok = RunPartInOwnEngine(part, CommandsWithChanges(commands), ascii) && ok;
  }
  ok = ok && leading_ok;
  writer_.Close();
  if (!ngspice_write_error_.empty() || writer_.Failed()) {
    log_.Line(ngspice_write_error_.empty() ? writer_.Error() : ngspice_write_error_);
    write_failed_ = true;
    ok = false;
  }
  if (!ok) {
    std::lock_guard<std::mutex> lock(state_mutex_);
    log_.Line("Simulation failed: " + (failure_.empty() ? std::string("see the lines above") : failure_));
  }
  return ok;
}

// The re-runs of the `.ReRuns` file: run k goes to RemoveExtension(raw) + k
// + ".out", announced to the front end by its number before it starts.
bool EngineRun::RunReRuns(bool ascii) {
  if (deck_.rerun_file.empty()) return true;
  std::vector<ReRun> runs;
  std::string error;
  if (!ReadReRunFile(deck_.rerun_file, &runs, &error)) {
    log_.Line("Re-run file refused: " + error);
    if (runs.empty()) return false;
  }
  const std::string folder = std::filesystem::absolute(args_.netlist_path).parent_path().string();
  bool ok = true;
  for (size_t k = 1; k <= runs.size() && !stop_requested_ && !exit_requested_; ++k) {
    const ReRun& run = runs[k - 1];
    Send({kReplyCurrentRun, static_cast<uint32_t>(k)});
    log_.Line("Re-run " + std::to_string(k) + ": " + run.name);
    const std::string raw_path = ReRunRawPath(args_.raw_path, static_cast<int>(k));
    // An earlier simulation's file must never be read as this block's;
    // only a regular file is ours to remove.
    std::error_code ignored;
    const auto remove_output = [&] {
      if (RefusedOutputKind(raw_path, nullptr).empty()) std::filesystem::remove(raw_path, ignored);
    };
    remove_output();
    const ReRunPlan plan = PlanReRun(run);
    // Faults (a missing library, device or model, a row that cannot be
    // carried out) fail the block: its result would be wrong.
    std::vector<std::string> faults = plan.notes;
    std::vector<std::string> notes;
    const std::vector<std::string> deck_lines =
        ReRunDeckLines(deck_, plan.library_paths, folder, plan.has_temperature ? &plan.temperature : nullptr,
                       plan.parameter_cards, &notes, &faults);
    const std::vector<std::string> lines = ApplyWaveformChanges(deck_lines, plan.waveforms, &faults);
    std::vector<std::string> commands = plan.commands;
    ResolveWrappedSources(lines, &commands);
    ResolveModelChanges(plan.model_changes, lines, &commands, &faults, deck_.breakdown_copies);
    for (const std::string& note : notes) log_.Line(note);
    for (const std::string& fault : faults) log_.Line(fault);
    if (!faults.empty()) {
      log_.Line("Re-run " + std::to_string(k) + " failed: no output written");
      ok = false;
      continue;
    }
    if (!RunOnce(raw_path, lines, commands, ascii)) {
      // A file the disk refused keeps its whole points.
      if (!write_failed_) remove_output();
      log_.Line("Re-run " + std::to_string(k) + " failed: no output written");
      ok = false;
    }
  }
  return ok;
}

bool EngineRun::RunSimulation() {
  // A deck whose only analysis is a decade sweep leaves ngspice nothing to run.
  if (deck_.analyses == 0 && (deck_.has_decade_sweep || deck_.has_ac_device_sweep)) {
    bool ok = !deck_.has_decade_sweep || RunDecadeSweep();
    if (ok && !stop_requested_ && deck_.has_ac_device_sweep) ok = RunAcDeviceSweep();
    return ok;
  }
  if (own_thread_) return RunInThisThread();
  long before = 0;
  {
    std::lock_guard<std::mutex> lock(state_mutex_);
    before = thread_events_;
  }
  if (Command("bg_run") != 0) {
    log_.Line("The simulation could not be started");
    failed_ = true;
    return false;
  }
  // bg_run returns before the thread is up; ngspice says when it starts
  // (and a short run may already have ended by then).
  {
    std::unique_lock<std::mutex> lock(state_mutex_);
    state_changed_.wait_for(lock, std::chrono::seconds(5), [&] { return thread_events_ > before; });
  }
  last_flush_ = Clock::now();
  for (;;) {
    const bool running = ngSpice_running();
    if (!running && !paused_) break;
    if (exit_requested_) break;
    if (!LookBetweenPoints(running ? 5 : 20)) {
      // A stop, or a disk that takes no more: the rest of the run would be lost.
      if (ngSpice_running()) HaltAndWait();
      if (!writer_.Failed()) log_.Line("Run stopped by the front end");
      break;
    }
    TakePendingPause();
  }
  return FinishRun();
}

bool EngineRun::FinishRun() {
  writer_.SetHeld(false);
  FinishPlot();
  if (!stop_requested_ && !failed_) RunFourier();
  if (!stop_requested_ && !failed_ && deck_.has_decade_sweep) RunDecadeSweep();
  if (!stop_requested_ && !failed_ && deck_.has_ac_device_sweep) RunAcDeviceSweep();
  return !failed_;
}

// ngspice's run in this thread: control comes back between points, in the
// data callback (LookAroundInRun), and when the run has ended.
bool EngineRun::RunInThisThread() {
  in_own_run_ = true;
  callbacks_to_check_ = callbacks_per_check_ = 1;
  last_check_ = last_look_ = last_flush_ = Clock::now();
  const int started = Command("run");
  in_own_run_ = false;
  pause_pending_ = false;
  paused_ = false;
  if (started != 0) {
    log_.Line("The simulation could not be started");
    failed_ = true;
    return false;
  }
  // What came while the last points were made.
  HandleFrames(0);
  SendProgress();
  return FinishRun();
}

bool EngineRun::LookBetweenPoints(int timeout_ms) {
  HandleFrames(timeout_ms);
  if (stop_requested_ || writer_.Failed()) return false;
  SendProgress();
  if (marching_) {
    const auto now = Clock::now();
    if (now - last_flush_ > kMarchingFlushPeriod) {
      writer_.Flush();
      last_flush_ = now;
    }
  }
  return true;
}

void EngineRun::LookAroundInRun() {
  const auto now = Clock::now();
  // The next check comes after as many callbacks as kCheckPeriod holds at
  // the pace of those since the last one: a fast run reads the clock
  // rarely, a slow one at every callback.
  const auto since_check = std::chrono::duration_cast<std::chrono::nanoseconds>(now - last_check_).count();
  const auto wanted = std::chrono::duration_cast<std::chrono::nanoseconds>(kCheckPeriod).count();
  const long long fitted = since_check > 0 ? callbacks_per_check_ * wanted / since_check : kMaxCallbacksPerCheck;
  callbacks_per_check_ = static_cast<int>(std::clamp<long long>(fitted, 1, kMaxCallbacksPerCheck));
  callbacks_to_check_ = callbacks_per_check_;
  last_check_ = now;
  if (now - last_look_ < kLookPeriod) return;
  last_look_ = now;
  if (!LookBetweenPoints(0)) {
    // A re-run's output the disk refused goes unwritten to the run's end,
    // as ngspice cannot be left here but by ending the process: the re-runs
    // after it are still tried. The main run's output ends the process at
    // once, as it would end the run (nothing after it runs).
    if (stop_requested_ || writer_path_ == args_.raw_path) EndRunInThisThread();
    return;
  }
  // The output stops growing at once; the simulation waits here when no
  // continue follows soon, as a front end reading between two steps sends
  // it at once.
  if (pause_pending_ && now - pause_asked_ >= std::chrono::milliseconds(kPauseHoldMs)) {
    pause_pending_ = false;
    paused_ = true;
    while (paused_) {
      HandleFrames(20);
      if (stop_requested_) EndRunInThisThread();
    }
    last_check_ = last_look_ = Clock::now();
  }
}

// ngspice's run cannot be left from inside it: a stop, or a disk that takes
// no more, ends the raw output here (whole points, true counts) and the
// process as the end of the run would.
void EngineRun::EndRunInThisThread() {
  in_own_run_ = false;
  writer_.SetHeld(false);
  FinishPlot();
  writer_.Close();
  ExitFromInsideRun(writer_.Failed() ? kExitUsage : kExitSuccess);
}

void EngineRun::ExitFromInsideRun(int code) {
  ReportIgnoredFrames();
  if (code == kExitSuccess) {
    log_.Line("Run stopped by the front end");
    log_.Line("Simulation stopped");
  } else {
    log_.Line(writer_.Error());
    log_.Line("Simulation failed: see the lines above");
  }
  Send({kReplyExited, 0});
  // No flush of the C streams: ngspice's own, still open on the raw output
  // when it streams there, holds a part of a point that must not reach the
  // file.
  _exit(code);
}

namespace {

// The scratch file's path where a fault handler can still find it.
char g_scratch[1024];

// ngspice's command line takes a path as one word only when it holds
// nothing its parser reads (blanks, quotes, ';', '$', ...).
bool IsCommandWord(const std::string& path) {
  if (path.empty() || path[0] == '-') return false;
  for (unsigned char c : path)
    if (!std::isalnum(c) && std::strchr("/._+-", c) == nullptr) return false;
  return true;
}

// A private scratch file whose path ngspice's command line takes as one
// word.
std::string MakeScratchPath() {
  std::string folder = std::filesystem::temp_directory_path().string();
  if (!IsCommandWord(folder)) folder = "/tmp";
  std::string path = folder + "/xspice-XXXXXX";
  const int fd = mkstemp(path.data());
  if (fd < 0) return {};
  close(fd);
  return path;
}

}  // namespace

void RemoveScratchFromSignal() {
  if (g_scratch[0] != 0) unlink(g_scratch);
}

// The run streamed by ngspice into its scratch file, in this thread, then
// rewritten into the raw output.
bool EngineRun::RunToFile() {
  // ngspice writes the raw output's own path when it can; its headers are
  // then rewritten in place, which spares copying the points.
  direct_ = !ascii_ && IsCommandWord(args_.raw_path) && args_.raw_path == writer_path_;
  scratch_path_ = direct_ ? std::string() : MakeScratchPath();
  if (!direct_ && scratch_path_.empty()) {
    log_.Line("No scratch file for the run");
    failed_ = true;
    return false;
  }
  if (scratch_path_.size() < sizeof(g_scratch)) std::memcpy(g_scratch, scratch_path_.c_str(), scratch_path_.size() + 1);
  ArmStreamSalvage({direct_, direct_ ? writer_path_ : scratch_path_, writer_path_, ascii_, title_});
  Command("run " + (direct_ ? writer_path_ : scratch_path_));
  DisarmStreamSalvage();
  CheckNgspiceWrites(direct_ ? writer_path_ : scratch_path_);
  const bool finished = FinishStreamedFile();
  return finished && !failed_;
}

namespace {

// Why a block more cannot reach `path` now (the system's reason), empty
// when it can.
std::string WriteProbe(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return std::strerror(errno);
  struct stat st {};
  int err = fstat(fd, &st) == 0 ? 0 : errno;
  if (err == 0) {
    static const char kBlock[4096] = {};
    const ssize_t n = pwrite(fd, kBlock, sizeof(kBlock), st.st_size);
    if (n != static_cast<ssize_t>(sizeof(kBlock))) err = n < 0 ? errno : ENOSPC;
    if (ftruncate(fd, st.st_size) != 0 && err == 0) err = errno;
  }
  close(fd);
  return err == 0 ? std::string() : std::strerror(err);
}

}  // namespace

// ngspice does not say when its writes fail: a file that holds fewer
// points than its counts (or nothing, after a run) tells, and a write of
// our own gives the system's reason.
void EngineRun::CheckNgspiceWrites(const std::string& path) {
  if (stop_requested_) return;
  std::error_code ignored;
  const bool empty = std::filesystem::file_size(path, ignored) == 0;
  const bool lost = empty ? !failed_ && deck_.analyses > 0 : NgspiceFileLostPoints(path);
  if (!lost) return;
  std::string reason = WriteProbe(path);
  // A run that failed leaves its last plot unfinished by itself, and one
  // may write nothing at all: only a refused write tells then.
  if (reason.empty() && (failed_ || empty)) return;
  if (reason.empty()) reason = "fewer points reached the file than the simulator wrote";
  ngspice_write_error_ = "Error: cannot write the raw output " + writer_path_ +
                         (path == writer_path_ ? std::string() : " (through " + path + ")") + ": " + reason;
}

// Turns what ngspice streamed into the raw output: headers in place when
// nothing else changes, else a rewrite of every point.
bool EngineRun::FinishStreamedFile() {
  if (direct_) {
    std::vector<RawPlotLayout> layouts;
    if (RewriteNgspiceHeadersInPlace(writer_path_, writer_.Title(), &layouts)) {
      // An analysis of its own may follow: a stop during it keeps these.
      writer_.AdoptFileEnd();
      for (const RawPlotLayout& layout : layouts) Send({kReplyRunCode, static_cast<uint32_t>(layout.reader_type)});
      return true;
    }
    // Set ngspice's file aside and write the raw output afresh from it.
    scratch_path_ = writer_path_ + ".xspice-part";
    if (scratch_path_.size() < sizeof(g_scratch)) std::memcpy(g_scratch, scratch_path_.c_str(), scratch_path_.size() + 1);
    std::error_code renamed;
    std::filesystem::rename(writer_path_, scratch_path_, renamed);
    writer_.Close();
    std::string error;
    if (renamed) error = "Error: cannot write the raw output " + writer_path_ + ": " + renamed.message();
    if (!renamed && !writer_.Open(writer_path_, ascii_, &error)) {
      // ngspice's own file stays where it was: its points are not lost.
      std::error_code ignored;
      std::filesystem::rename(scratch_path_, writer_path_, ignored);
    }
    if (!error.empty()) {
      log_.Line(error);
      failed_ = true;
      g_scratch[0] = 0;
      scratch_path_.clear();
      return false;
    }
    writer_.SetTitle(title_);
  }
  const bool converted = ConvertScratch();
  unlink(scratch_path_.c_str());
  g_scratch[0] = 0;
  scratch_path_.clear();
  return converted;
}

bool EngineRun::ConvertScratch() {
  NgspiceRawHandlers handlers;
  handlers.plot = [this](const NgspicePlotStart& plot) {
    BeginPlotFrom(plot.type, plot.name, plot.date, plot.vectors);
  };
  handlers.point = [this](const double* real, const double* imag) {
    AddPointFrom(real, imag, static_cast<int>(real_.size()) - 1);
  };
  handlers.takes_bytes = [this] { return writer_.TakesPointBytes(static_cast<int>(real_.size()) - 1); };
  handlers.bytes = [this](int fd, int64_t offset, size_t size, long points) {
    writer_.AddPointBytes(fd, offset, size, points);
  };
  std::string error;
  // ngspice writes nothing for a deck that did not run.
  std::error_code ignored;
  const bool empty = std::filesystem::file_size(scratch_path_, ignored) == 0;
  const bool ok = empty || ReadNgspiceRaw(scratch_path_, handlers, &error);
  FinishPlot();
  if (!ok) {
    log_.Line(error);
    failed_ = true;
  }
  return ok;
}

// A stop while ngspice streams: what reached the scratch file is rewritten
// (whole points only), and the process ends here.
void EngineRun::StopStreamedRun() {
  DisarmStreamSalvage();
  FinishStreamedFile();
  writer_.Close();
  ExitFromInsideRun(kExitSuccess);
}

int EngineRun::SalvageStreamedRun(const SalvageRequest& request) {
  stream_to_file_ = true;
  direct_ = request.direct;
  ascii_ = request.ascii;
  writer_path_ = request.raw_path;
  scratch_path_ = request.direct ? std::string() : request.source;
  title_ = request.title;
  writer_.SetTitle(title_);
  if (!direct_) {
    std::string error;
    if (!writer_.Open(writer_path_, ascii_, &error)) return kExitUsage;
    writer_.SetTitle(title_);
  }
  const bool ok = FinishStreamedFile();
  writer_.Close();
  return ok ? kExitSuccess : kExitSimulationError;
}

int EngineRun::RunAnalysisPart(const std::vector<std::string>& words) {
  if (words.size() != 3 || (words[2] != "ascii" && words[2] != "binary")) return kExitUsage;
  log_.Adopt(kPartLogDescriptor);
  std::vector<std::string> lines, commands;
  if (!ReadPartFile(words[0], &lines, &commands)) {
    log_.Line("Error: the analysis part " + words[0] + " cannot be read");
    return kExitUsage;
  }
  args_.raw_path = std::filesystem::absolute(words[1]).string();
  args_.batch = true;
  deck_.analyses = 1;
  stream_to_file_ = true;
  // Started as the main engine starts ngspice: no start-up script runs.
  std::string error;
  PrivateStart start;
  if (!EnterPrivateStartFolder(&start, &error)) {
    log_.Line(error);
    return kExitUsage;
  }
  ngSpice_Init(OnSendChar, OnSendStat, OnExit, nullptr, nullptr, OnThreadRunning, this);
  SkipReferenceValues();
  if (!LeavePrivateStartFolder(&start)) log_.Line("Cannot return to the working folder: relative data files are not found");
  const bool ok = RunOnce(args_.raw_path, lines, commands, words[2] == "ascii");
  if (raw_unwritable_ || write_failed_) return kExitUsage;
  return ok ? kExitSuccess : kExitSimulationError;
}

int EngineRun::Execute() {
  const std::string stem = DefaultRawPath(args_.netlist_path);
  const std::string log_path = stem.substr(0, stem.size() - 4) + ".log";
  if (!log_.Open(log_path)) {
    std::fprintf(stderr, "xspice: cannot write the log %s\n", log_path.c_str());
    return kExitUsage;
  }
  log_.SetEcho(args_.status_output);
  log_.Line("Running Spice Engine on " + args_.netlist_path);
  for (const std::string& word : args_.ignored) log_.Line("Command-line word ignored: " + word);

  std::string error;
  if (!ReadEngineDeck(args_.netlist_path, &deck_, &error)) {
    log_.Line(error);
    return kExitUsage;
  }
  for (const std::string& note : deck_.notes) log_.Line(note);
  if (!deck_.refused.empty()) {
    log_.Line("The netlist was refused: " + deck_.refused);
    return kExitSimulationError;
  }
  wait_time_ms_ = deck_.wait_time_ms;

  ConnectFrontEnd();
  // What the front end buffered before we connected comes first (marching
  // decides the road and the file form). It sends that when it gets round
  // to accepting, which may be a while on a busy front end: the first
  // frame is waited for up to a generous bound, and then whatever follows
  // on its heels. Only the front end that started this engine has a start
  // buffered for it; another listener on the schematic's channel (the
  // engine started by hand while the schematic is open) is not waited for.
  // The front end closes its opening with an end frame; a quiet spell ends
  // it only for a front end that sends none.
  if (channel_.IsOpen()) {
    const bool started_by_listener = channel_.PeerProcess() == static_cast<int>(getppid());
    if (!started_by_listener) log_.Line("The front end listening did not start this engine: its commands are not waited for");
    if (HandleFrames(started_by_listener ? kFirstFramesWaitMs : 0) > 0) {
      while (!opening_ended_ && HandleFrames(50) > 0) {
      }
    }
  }
  if (stop_requested_) {
    ReportIgnoredFrames();
    log_.Line("Run stopped by the front end before it started");
    Send({kReplyExited, 0});
    return kExitSuccess;
  }

  // Marching needs every point as it comes, and the engine's own sweeps and
  // Fourier analysis need ngspice's vectors in memory; any other run is
  // streamed by ngspice to a file, the way its batch mode runs.
  // A wait time acts between points, which only the callbacks see.
  road_chosen_ = true;
  stream_to_file_ = !marching_ && wait_time_ms_ == 0 && deck_.fourier.empty() && !deck_.has_decade_sweep &&
                    !deck_.has_ac_device_sweep;
  own_thread_ = !stream_to_file_ && !realtime_changes_;
  // ngspice starts in a private folder (no start-up script of the
  // schematic's folder or the user's home runs); the engine's own files are
  // named absolutely all the same.
  args_.raw_path = std::filesystem::absolute(args_.raw_path).string();
  args_.netlist_path = std::filesystem::absolute(args_.netlist_path).string();
  PrivateStart start;
  if (!EnterPrivateStartFolder(&start, &error)) {
    log_.Line(error);
    Send({kReplyExited, 0});
    return kExitUsage;
  }
  // A run handed over point by point takes its progress from the points:
  // ngspice's status reports (a time reading, an allocation and a lock at
  // every step) serve only a run it streams itself.
  if (stream_to_file_)
    ngSpice_Init(OnSendChar, OnSendStat, OnExit, nullptr, nullptr, OnThreadRunning, this);
  else
    ngSpice_Init(OnSendChar, nullptr, OnExit, OnSendData, OnSendInitData, OnThreadRunning, this);
  SkipReferenceValues();
  if (!LeavePrivateStartFolder(&start)) log_.Line("Cannot return to the working folder: relative data files are not found");
  const bool ascii = deck_.ascii && !marching_;
  if (deck_.ascii && marching_) log_.Line("Marching waveforms: the raw output is binary");
  bool ok = RunOnce(args_.raw_path, deck_.lines, {}, ascii);
  // A raw output that cannot be written is a file fault, not a failed
  // simulation: nothing ran, or what ran is not all in the file.
  if (raw_unwritable_ || write_failed_) {
    Send({kReplyExited, 0});
    return kExitUsage;
  }
  if (!stop_requested_ && !exit_requested_) ok = RunReRuns(ascii) && ok;
  if (write_failed_) {
    Send({kReplyExited, 0});
    return kExitUsage;
  }
  // A stopped run wrote what it had when the stop came: not a whole run.
  if (stop_requested_) {
    log_.Line("Simulation stopped");
  } else if (ok) {
    log_.Line("Simulation complete");
  }

  // A debug run waits for the front end's stop.
  if (!args_.batch && !stop_requested_) {
    log_.Line("Debug run: waiting for a stop");
    while (!stop_requested_) {
      bool open = false;
      {
        std::lock_guard<std::mutex> lock(channel_mutex_);
        open = channel_.IsOpen();
      }
      if (!open) break;
      HandleFrames(50);
    }
  }
  ReportIgnoredFrames();
  Send({kReplyExited, 0});
  return ok ? kExitSuccess : kExitSimulationError;
}

}  // namespace vel::engine
