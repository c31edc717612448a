#include "platform/posix_child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstring>

extern char** environ;

namespace vel {
namespace {

// The spawn's file actions and attributes, released on every path.
class SpawnSetup {
 public:
  SpawnSetup() {
    actionsReady_ = posix_spawn_file_actions_init(&actions_) == 0;
    attributesReady_ = posix_spawnattr_init(&attributes_) == 0;
  }
  ~SpawnSetup() {
    if (actionsReady_) posix_spawn_file_actions_destroy(&actions_);
    if (attributesReady_) posix_spawnattr_destroy(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  // Streams to /dev/null; the signals a window program blocks or ignores
  // (SIGPIPE above all) back to their defaults in the child.
  int Prepare() {
    if (!actionsReady_ || !attributesReady_) return ENOMEM;
    int failed = posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
    if (failed == 0) failed = posix_spawn_file_actions_addopen(&actions_, 1, "/dev/null", O_WRONLY, 0);
    if (failed == 0) failed = posix_spawn_file_actions_addopen(&actions_, 2, "/dev/null", O_WRONLY, 0);
    if (failed != 0) return failed;
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGPIPE, SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGCHLD, SIGUSR1, SIGUSR2, SIGALRM}) {
      sigaddset(&defaults, signal);
    }
    failed = posix_spawnattr_setsigmask(&attributes_, &none);
    if (failed == 0) failed = posix_spawnattr_setsigdefault(&attributes_, &defaults);
    if (failed == 0) {
      failed = posix_spawnattr_setpgroup(&attributes_, 0);
    }
    if (failed == 0) {
      failed = posix_spawnattr_setflags(
          &attributes_, short(POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP));
    }
    return failed;
  }
  const posix_spawn_file_actions_t* Actions() const { return &actions_; }
  const posix_spawnattr_t* Attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_{};
  posix_spawnattr_t attributes_{};
  bool actionsReady_ = false;
  bool attributesReady_ = false;
};

}  // namespace

PosixChildProcess::~PosixChildProcess() {
  if (pid_ <= 0 || reaped_) return;
  // Until the leader is reaped its number cannot name another group, even
  // when it has already ended and left children behind.
  ::kill(-pid_, SIGKILL);
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
}

bool PosixChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments,
                              std::string* error) {
  const auto fail = [error](const std::string& why) {
    if (error != nullptr) *error = why;
    return false;
  };
  if (pid_ > 0) return fail("a process was already started");
  if (program.empty()) return fail("no program named");
  std::vector<std::string> words;
  words.reserve(arguments.size() + 1);
  words.push_back(program);
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  SpawnSetup setup;
  if (const int failed = setup.Prepare(); failed != 0) return fail(std::strerror(failed));
  pid_t pid = -1;
  const bool onPath = program.find('/') == std::string::npos;
  const int failed = onPath ? posix_spawnp(&pid, program.c_str(), setup.Actions(), setup.Attributes(), argv.data(), environ)
                            : posix_spawn(&pid, program.c_str(), setup.Actions(), setup.Attributes(), argv.data(), environ);
  if (failed != 0) return fail(std::strerror(failed));
  pid_ = pid;
  reaped_ = false;
  statusKnown_ = false;
  return true;
}

bool PosixChildProcess::Running() {
  if (pid_ <= 0 || reaped_) return false;
  int status = 0;
  pid_t answer = -1;
  do {
    answer = ::waitpid(pid_, &status, WNOHANG);
  } while (answer < 0 && errno == EINTR);
  if (answer == 0) return true;
  reaped_ = true;
  // ECHILD: reaped elsewhere; how it ended is then not known.
  statusKnown_ = answer == pid_;
  status_ = status;
  return false;
}

ProcessEnd PosixChildProcess::End() {
  ProcessEnd end;
  if (!statusKnown_) {
    end.known = false;
    return end;
  }
  if (WIFSIGNALED(status_)) {
    end.crashed = true;
    end.signal = WTERMSIG(status_);
  } else if (WIFEXITED(status_)) {
    end.exitCode = WEXITSTATUS(status_);
  }
  return end;
}

void PosixChildProcess::Signal(int signal) {
  // A reaped child's number may already belong to another process; one
  // not yet reaped still names its group, children it left included.
  if (pid_ > 0 && !reaped_) ::kill(-pid_, signal);
}

void PosixChildProcess::Terminate() { Signal(SIGTERM); }
void PosixChildProcess::Kill() { Signal(SIGKILL); }

}  // namespace vel
