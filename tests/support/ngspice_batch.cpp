/*
 * Starts the engine as a child process, waits for it and turns its printed results into a map. A
 * run goes from finding the executable, through writing the deck and spawning, to reading the
 * output file back and picking out its values. The child prints into a file rather than a pipe, so
 * the waiting loop has nothing to drain.
 */
#include "tests/support/ngspice_batch.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <chrono>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace vel::testing {
namespace {

// The engine as the shell would find it: the first executable "ngspice"
// on PATH; empty when there is none.
std::string EnginePath() {
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  // The test is <= so that a list ending in a colon still gives its last, empty entry, which
  // stands for the current folder: for "/a:" start is 3 on the second round, equal to the size.
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = folders.substr(start, end - start);
    const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/ngspice";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

std::map<std::string, double> PrintedValues(const std::string& output) {
  std::map<std::string, double> values;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t equals = line.find(" = ");
    // The first blank must be the one before the equals sign, so only one-word names pass: "v(out)
    // = 1.5" is kept, "a b = 1" is skipped.
    if (equals == std::string::npos || line.find(' ') != equals) continue;
    const char* first = line.c_str() + equals + 3;
    while (*first == ' ' || *first == '\t') ++first;
    double value = 0;
    // from_chars expects a decimal point whatever the locale, but takes no leading blanks, hence
    // the skipping above.
    if (std::from_chars(first, line.c_str() + line.size(), value).ec == std::errc()) {
      values[line.substr(0, equals)] = value;
    }
  }
  return values;
}

}  // namespace

bool NgspiceAvailable() { return !EnginePath().empty(); }

NgspiceRun RunNgspiceBatch(const TempFolder& folder, const std::string& stem,
                           const std::string& deck) {
  const std::string input = folder.File(stem + ".cir");
  WriteFileBytes(input, deck);
  return RunNgspiceOnFile(folder, input, folder.File(stem + ".out"));
}

NgspiceRun RunNgspiceOnFile(const TempFolder& folder, const std::string& input,
                            const std::string& output, const std::string& raw) {
  NgspiceRun run;
  const std::string engine = EnginePath();
  if (engine.empty()) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The folder change comes first, so relative paths in the later actions and in the arguments are
  // resolved inside the folder.
  posix_spawn_file_actions_addchdir_np(&actions, folder.Path().c_str());
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  std::vector<std::string> args = {"ngspice", "-b"};
  if (!raw.empty()) args.insert(args.end(), {"-r", raw});
  args.push_back(input);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, engine.c_str(), &actions, nullptr, argv.data(), environ);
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
  // A run killed at the deadline ended by a signal and counts as not run, though its output so far
  // is still read. The exit code itself is not looked at.
  run.ran = WIFEXITED(status);
  run.output = ReadFileBytes(output);
  run.printed = PrintedValues(run.output);
  return run;
}

}  // namespace vel::testing
