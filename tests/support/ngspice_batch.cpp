#include "tests/support/ngspice_batch.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <sstream>
#include <thread>

extern char** environ;

namespace vel::testing {
namespace {

constexpr const char* kEngine = "/usr/bin/ngspice";

std::map<std::string, double> PrintedValues(const std::string& output) {
  std::map<std::string, double> values;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t equals = line.find(" = ");
    if (equals == std::string::npos || line.find(' ') != equals) continue;
    const char* first = line.c_str() + equals + 3;
    while (*first == ' ' || *first == '\t') ++first;
    double value = 0;
    if (std::from_chars(first, line.c_str() + line.size(), value).ec == std::errc()) {
      values[line.substr(0, equals)] = value;
    }
  }
  return values;
}

}  // namespace

bool NgspiceAvailable() { return access(kEngine, X_OK) == 0; }

NgspiceRun RunNgspiceBatch(const TempFolder& folder, const std::string& stem,
                           const std::string& deck) {
  const std::string input = folder.File(stem + ".cir");
  const std::string output = folder.File(stem + ".out");
  WriteFileBytes(input, deck);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.Path().c_str());
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  std::string arg0 = "ngspice", arg1 = "-b", arg2 = input;
  char* argv[] = {arg0.data(), arg1.data(), arg2.data(), nullptr};
  pid_t pid = 0;
  NgspiceRun run;
  const int spawned = posix_spawn(&pid, kEngine, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;

  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  run.ran = WIFEXITED(status);
  run.output = ReadFileBytes(output);
  run.printed = PrintedValues(run.output);
  return run;
}

}  // namespace vel::testing
