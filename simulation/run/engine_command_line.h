#pragma once
// The engine's program and argument list for one run, composed from the
// engine options. Every path is one word of the list: nothing is ever
// handed to a shell, so blanks, quotes, "$" and ";" in paths mean nothing.

#include <string>
#include <vector>

class TCSpiceEngineOptions;

namespace vel {

struct EngineCommandLine {
  std::string program;
  std::vector<std::string> arguments;
};

// Default form: -r <output> -b <netlist> (the debug run leaves out -b).
// Custom form: the engine path repeated, the netlist, then the user's
// words split by the engine's own rule; -r <output> is added when those
// words name no output, so the run's results land where they are read.
// "-d" leads every form when the status window option is on.
EngineCommandLine ComposeEngineCommandLine(const TCSpiceEngineOptions& options,
                                           const std::string& enginePath,
                                           const std::string& outputPath,
                                           const std::string& netlistPath, bool debugRun);

// The engine the options name, or the engine beside the program when they
// name none.
std::string EngineProgramPath(const TCSpiceEngineOptions& options);

}  // namespace vel
