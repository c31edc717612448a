// xspice: the engine program the front end starts for every simulation.

#include <signal.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/analysis_parts.h"
#include "engine/engine_log.h"
#include "engine/engine_run.h"
#include "engine/protocol/engine_arguments.h"
#include "engine/raw_file_writer.h"
#include "engine/raw_output_file.h"
#include "engine/stream_salvage.h"

namespace {

// The raw file keeps its whole points with their true count, no temporary
// file stays, and the process ends. Only async-signal-safe calls here.
[[noreturn]] void EndFromSignal(const char* log_line) {
  vel::engine::WriteLogLineFromSignal(log_line);
  vel::engine::EndPartFromSignal();
  // While ngspice streams, the raw output is its file (or the scratch
  // file's rewrite): the salvage keeps its whole points.
  if (!vel::engine::SalvageStreamFromSignal()) vel::engine::RawFileWriter::FinishFromSignal();
  vel::engine::RemoveScratchFromSignal();
  vel::engine::RemoveOutputTempFromSignal();
  _exit(vel::engine::kExitSimulationError);
}

// A fault inside ngspice.
void OnFatalSignal(int) { EndFromSignal("Engine fault: the simulator stopped with a fatal signal"); }

// Ended from outside (a terminal closed, the session ending, kill).
void OnEndSignal(int signal_number) {
  if (vel::engine::EndSignalWaitsForPartStart(signal_number)) return;
  EndFromSignal("Engine ended by a signal: the raw output keeps its whole points");
}

void InstallFaultHandlers() {
  struct sigaction action{};
  action.sa_handler = OnFatalSignal;
  sigemptyset(&action.sa_mask);
  // One handler at a time: an end signal during a fault's salvage waits.
  for (int signal_number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTERM, SIGHUP, SIGINT})
    sigaddset(&action.sa_mask, signal_number);
  for (int signal_number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(signal_number, &action, nullptr);
  action.sa_handler = OnEndSignal;
  for (int signal_number : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal_number, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
  // A file size limit makes a write fail (and say so) instead of ending
  // the process without a word.
  signal(SIGXFSZ, SIG_IGN);
}

}  // namespace

int main(int argc, char** argv) {
  // ngspice reads and writes numbers with the C library.
  std::setlocale(LC_ALL, "C");
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == vel::engine::kSalvageFlag) {
    vel::engine::SalvageRequest request;
    if (!vel::engine::ParseSalvageRequest({args.begin() + 1, args.end()}, &request)) return vel::engine::kExitUsage;
    vel::engine::EngineRun salvage{vel::engine::EngineArguments{}};
    const int code = salvage.SalvageStreamedRun(request);
    _exit(code);
  }
  if (!args.empty() && args[0] == vel::engine::kAnalysisPartFlag) {
    vel::engine::EngineRun part{vel::engine::EngineArguments{}};
    InstallFaultHandlers();
    const int code = part.RunAnalysisPart({args.begin() + 1, args.end()});
    _exit(code);
  }
  vel::engine::EngineArguments arguments =
      vel::engine::ParseEngineArguments(args, argc > 0 ? argv[0] : "");
  if (!arguments.error.empty()) {
    std::fprintf(stderr,
                 "xspice: %s\nusage: xspice [-d] -r <raw output> [-b] <netlist>\n"
                 "       xspice [-d] <xspice path> <netlist> [words...]\n",
                 arguments.error.c_str());
    return vel::engine::kExitUsage;
  }
  if (access(arguments.netlist_path.c_str(), R_OK) != 0) {
    std::fprintf(stderr, "xspice: cannot read the netlist %s\n", arguments.netlist_path.c_str());
    return vel::engine::kExitUsage;
  }
  vel::engine::EngineRun run(std::move(arguments));
  InstallFaultHandlers();
  const int code = run.Execute();
  std::fflush(nullptr);
  // ngspice keeps threads and state that it cannot take down cleanly.
  _exit(code);
}
