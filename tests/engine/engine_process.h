#pragma once
// Starts the built engine (or ngspice) the way the front end does: an
// argument list, no shell, in a given folder; waits with a deadline. Its
// temporary folder (TMPDIR) is one of the test program's own, removed when
// the program ends, unless the test set TMPDIR itself. Its input is an
// empty file and its output, unless `output_file` names a file, a file of
// that folder: no device is opened.

#include <string>
#include <vector>

namespace vel::testing {

struct EngineProcess {
  int pid = -1;
  int Wait(int timeout_seconds = 120);  // exit code; -1 when killed or not started
  bool Running();
};

std::string XspicePath();
EngineProcess StartProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::string& folder, const std::string& output_file = {});
// As StartProcess, with every file the process writes held to
// `file_size_limit` bytes (a write past it fails; SIGXFSZ is ignored) and
// its temporary folder (TMPDIR) set to `temp_folder` when not empty.
EngineProcess StartLimitedProcess(const std::string& program, const std::vector<std::string>& args,
                                  const std::string& folder, long file_size_limit, const std::string& temp_folder);
// Runs to the end and returns the exit code.
int RunXspice(const std::vector<std::string>& args, const std::string& folder);
int RunNgspice(const std::vector<std::string>& args, const std::string& folder, const std::string& output_file);

}  // namespace vel::testing
