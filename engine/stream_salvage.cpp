#include "engine/stream_salvage.h"

#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace vel::engine {
namespace {

// Built before the run: a handler may not allocate.
std::vector<std::string> g_words;
std::vector<char*> g_argv;
std::atomic<bool> g_armed{false};

// A salvage that takes longer than this is given up: the process must end.
constexpr int kSalvageLimitMs = 60000;

}  // namespace

void ArmStreamSalvage(const SalvageRequest& request) {
  g_armed = false;
  g_words = {"xspice", kSalvageFlag, request.direct ? "direct" : "scratch", request.source, request.raw_path,
             request.ascii ? "ascii" : "binary", request.title};
  g_argv.clear();
  for (std::string& word : g_words) g_argv.push_back(word.data());
  g_argv.push_back(nullptr);
  g_armed = true;
}

void DisarmStreamSalvage() { g_armed = false; }

bool SalvageStreamFromSignal() {
  if (!g_armed.exchange(false)) return false;
  // The kernel's own fork: library wrappers may take locks that the
  // interrupted thread holds, and the child only runs exec.
  const pid_t child = static_cast<pid_t>(syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0));
  if (child < 0) return true;
  if (child == 0) {
    execve("/proc/self/exe", g_argv.data(), environ);
    _exit(127);
  }
  const timespec tick{0, 10 * 1000 * 1000};
  for (int waited = 0; waited < kSalvageLimitMs; waited += 10) {
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child || (done < 0 && errno != EINTR)) return true;
    nanosleep(&tick, nullptr);
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return true;
}

bool ParseSalvageRequest(const std::vector<std::string>& words, SalvageRequest* request) {
  if (words.size() != 5) return false;
  if (words[0] != "direct" && words[0] != "scratch") return false;
  if (words[3] != "ascii" && words[3] != "binary") return false;
  request->direct = words[0] == "direct";
  request->source = words[1];
  request->raw_path = words[2];
  request->ascii = words[3] == "ascii";
  request->title = words[4];
  return !request->source.empty() && !request->raw_path.empty();
}

}  // namespace vel::engine
