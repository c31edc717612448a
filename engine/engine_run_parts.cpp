// An analysis that must run in an engine process of its own
// (analysis_parts.h): its deck and raw output in a private folder, the
// process started from this program's own file, its plots appended.

#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/analysis_parts.h"
#include "engine/engine_run.h"

extern char** environ;

namespace vel::engine {
namespace {

// What a signal handler needs to end the part and remove its files.
struct PartFiles {
  char folder[1024];
  char deck[1100];
  char raw[1100];
};
PartFiles g_part;
std::atomic<bool> g_part_set{false};
std::atomic<pid_t> g_part_child{0};
// An end signal taken on any thread while a part engine starts waits here.
std::atomic<bool> g_part_starting{false};
std::atomic<int> g_pending_end_signal{0};

void RemovePartFiles() {
  unlink(g_part.deck);
  unlink(g_part.raw);
  rmdir(g_part.folder);
}

}  // namespace

void EndPartFromSignal() {
  const pid_t child = g_part_child.load();
  if (child > 0) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  if (g_part_set.load()) RemovePartFiles();
}

bool EndSignalWaitsForPartStart(int signal_number) {
  // The signal is noted before the start is looked at: a starter that
  // finishes meanwhile finds it and raises it again.
  g_pending_end_signal.store(signal_number);
  if (g_part_starting.load()) return true;
  // Taken already by a starter that raises it again: this one ends nothing.
  return g_pending_end_signal.exchange(0) == 0;
}

bool EngineRun::RunPartInOwnEngine(const std::vector<std::string>& lines, const std::vector<std::string>& commands,
                                   bool ascii) {
  std::error_code ignored;
  std::string folder = (std::filesystem::temp_directory_path(ignored) / "xspice-part-XXXXXX").string();
  if (folder.size() >= sizeof(g_part.folder) || mkdtemp(folder.data()) == nullptr) {
    log_.Line("Error: no private folder for an analysis of its own: " + std::string(std::strerror(errno)));
    failed_ = true;
    return false;
  }
  const std::string deck = folder + "/part.cir";
  const std::string raw = folder + "/part.out";
  std::memcpy(g_part.folder, folder.c_str(), folder.size() + 1);
  std::memcpy(g_part.deck, deck.c_str(), deck.size() + 1);
  std::memcpy(g_part.raw, raw.c_str(), raw.size() + 1);
  g_part_set = true;
  bool ok = static_cast<bool>(std::ofstream(deck, std::ios::binary) << PartFileText(lines, commands));

  pid_t child = -1;
  if (ok) {
    std::vector<std::string> words = {"xspice", kAnalysisPartFlag, deck, raw, ascii ? "ascii" : "binary"};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (log_.Descriptor() >= 0) posix_spawn_file_actions_adddup2(&actions, log_.Descriptor(), kPartLogDescriptor);
    // An end signal between the spawn and the child's pid being known
    // would end this process and leave the child running: it waits until
    // the pid is stored, blocked on this thread and held back by the
    // handler on any other. The child starts with the signals as they were.
    g_part_starting = true;
    sigset_t ends, previous;
    sigemptyset(&ends);
    for (int signal_number : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&ends, signal_number);
    pthread_sigmask(SIG_BLOCK, &ends, &previous);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigmask(&attributes, &previous);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    ok = posix_spawn(&child, "/proc/self/exe", &actions, &attributes, argv.data(), environ) == 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (ok) g_part_child = child;
    g_part_starting = false;
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (const int pending = g_pending_end_signal.exchange(0); pending != 0) raise(pending);
  }
  int code = -1;
  while (ok) {
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) {
      code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      break;
    }
    if (done < 0 && errno != EINTR) break;
    // The front end may stop the run meanwhile.
    HandleFrames(20);
    if (stop_requested_) {
      kill(child, SIGTERM);
      waitpid(child, &status, 0);
      break;
    }
  }
  g_part_child = 0;
  if (!ok) log_.Line("Error: an analysis of its own could not be started");

  // Whatever whole plots it wrote join the raw output, a failed run's too.
  if (code >= 0 && !stop_requested_) {
    const std::vector<int> types = RawFilePlotTypes(raw);
    if (!types.empty() && !writer_.AppendRawFile(raw) && !writer_.Failed())
      log_.Line("Error: the plots of an analysis of its own could not be read");
    if (!writer_.Failed())
      for (int type : types)
        if (type >= 0) Send({kReplyRunCode, static_cast<uint32_t>(type)});
  }
  if (code == kExitUsage && ngspice_write_error_.empty())
    ngspice_write_error_ = "Error: cannot write the raw output " + writer_path_ + " (through " + raw + ")";
  g_part_set = false;
  RemovePartFiles();
  // A stop ends the part as it ends the main deck's run: no failure.
  if (stop_requested_) return true;
  if (code != kExitSuccess) failed_ = true;
  return code == kExitSuccess;
}

}  // namespace vel::engine
