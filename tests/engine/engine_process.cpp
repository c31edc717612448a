#include "tests/engine/engine_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "tests/support/temp_folder.h"

extern char** environ;

namespace vel::testing {
namespace {

// The temporary folder the test program started with; a test that sets
// another one means it for the processes it starts.
const std::optional<std::string> g_start_temp = [] {
  const char* value = getenv("TMPDIR");
  return value ? std::optional<std::string>(value) : std::nullopt;
}();

// The engine's scratch folders (its private start folder, the parts of a
// split run) go into a folder of the test program's own, removed with
// everything in it when the program ends.
std::string ProcessTempFolder() {
  static TempFolder folder;
  return folder.Path().string();
}

// The environment for a child: this one, with TMPDIR set to `temp_folder`,
// or when empty to the test program's own folder unless the test chose one.
std::vector<std::string> ChildEnvironment(const std::string& temp_folder) {
  std::string temp = temp_folder;
  if (temp.empty()) {
    const char* now = getenv("TMPDIR");
    const std::optional<std::string> current = now ? std::optional<std::string>(now) : std::nullopt;
    temp = current != g_start_temp ? current.value_or(std::string()) : ProcessTempFolder();
  }
  std::vector<std::string> variables;
  for (char** e = environ; *e != nullptr; ++e)
    if (std::string(*e).rfind("TMPDIR=", 0) != 0) variables.push_back(*e);
  if (!temp.empty()) variables.push_back("TMPDIR=" + temp);
  return variables;
}

// An empty input, and the output nobody reads, in that folder.
std::string EmptyInput() {
  static const std::string path = [] {
    const std::string file = ProcessTempFolder() + "/empty-input";
    WriteFileBytes(file, "");
    return file;
  }();
  return path;
}
std::string UnreadOutput() { return ProcessTempFolder() + "/unread-output"; }

}  // namespace

std::string XspicePath() { return VEL_XSPICE_PATH; }

EngineProcess StartProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::string& folder, const std::string& output_file) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  const std::string input = EmptyInput();
  const std::string output = output_file.empty() ? UnreadOutput() : output_file;
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  std::vector<std::string> words;
  words.push_back(program);
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables = ChildEnvironment({});
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  EngineProcess process;
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) process.pid = pid;
  posix_spawn_file_actions_destroy(&actions);
  return process;
}

EngineProcess StartLimitedProcess(const std::string& program, const std::vector<std::string>& args,
                                  const std::string& folder, long file_size_limit, const std::string& temp_folder) {
  // Everything the child needs is made before the fork: after it, only
  // async-signal-safe calls.
  std::vector<std::string> words;
  words.push_back(program);
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables = ChildEnvironment(temp_folder);
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  const rlimit limit{static_cast<rlim_t>(file_size_limit), static_cast<rlim_t>(file_size_limit)};
  const int input_fd = open(EmptyInput().c_str(), O_RDONLY | O_CLOEXEC);
  const int output_fd = open(UnreadOutput().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  EngineProcess process;
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    dup2(input_fd, STDIN_FILENO);
    dup2(output_fd, STDOUT_FILENO);
    dup2(output_fd, STDERR_FILENO);
    signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  if (input_fd >= 0) close(input_fd);
  if (output_fd >= 0) close(output_fd);
  process.pid = pid;
  return process;
}

bool EngineProcess::Running() {
  if (pid < 0) return false;
  siginfo_t info{};
  if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return false;
  return info.si_pid == 0;
}

int EngineProcess::Wait(int timeout_seconds) {
  if (pid < 0) return -1;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      pid = -1;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  pid = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunXspice(const std::vector<std::string>& args, const std::string& folder) {
  return StartProcess(XspicePath(), args, folder).Wait();
}

int RunNgspice(const std::vector<std::string>& args, const std::string& folder, const std::string& output_file) {
  return StartProcess("/usr/bin/ngspice", args, folder, output_file).Wait();
}

}  // namespace vel::testing
