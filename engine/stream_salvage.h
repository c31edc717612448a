#pragma once
// A fault inside ngspice while it streams a run to a file: the points it
// wrote are whole on disk, but turning its file into the raw output needs
// far more than a fault handler may do. So the handler starts this program
// afresh in its salvage mode (fork and exec are safe there), which rewrites
// the whole points into the raw output with their true count, and waits
// for it. The command line is built before the run starts.

#include <string>
#include <vector>

namespace vel::engine {

// The first word of the salvage mode's command line; the front end never
// passes it.
inline constexpr const char kSalvageFlag[] = "--salvage-stream";

// What the salvage mode takes after the flag.
struct SalvageRequest {
  bool direct = false;  // ngspice writes the raw output's own path
  std::string source;   // the file ngspice writes
  std::string raw_path;
  bool ascii = false;
  std::string title;
};

// Arms the handler for the streamed run about to start; `Disarm` after it.
void ArmStreamSalvage(const SalvageRequest& request);
void DisarmStreamSalvage();

// Async-signal-safe: runs the salvage and waits for it (bounded). True when
// armed, so that nothing else touches the raw output.
bool SalvageStreamFromSignal();

// The salvage mode's arguments (the words after the flag), false when
// they are not what `ArmStreamSalvage` writes.
bool ParseSalvageRequest(const std::vector<std::string>& words, SalvageRequest* request);

}  // namespace vel::engine
