#pragma once
// Runs the real ngspice in batch mode on a deck, as an independent oracle
// for the SPICE text we write. No shell: the engine is started with an
// argument list, in the test's own folder (it writes check logs into its
// working folder), and stopped if it has not ended after two minutes. The
// engine is the first "ngspice" on PATH.

#include <map>
#include <string>

#include "tests/support/temp_folder.h"

namespace vel::testing {

struct NgspiceRun {
  bool ran = false;
  std::string output;                    // everything the engine printed
  std::map<std::string, double> printed;  // "name = value" lines of print
};

bool NgspiceAvailable();

// Writes `deck` to <stem>.cir in `folder` and runs `ngspice -b` on it.
NgspiceRun RunNgspiceBatch(const TempFolder& folder, const std::string& stem,
                           const std::string& deck);
// Runs `ngspice -b [-r raw] input` in `folder`, its output into `output`.
NgspiceRun RunNgspiceOnFile(const TempFolder& folder, const std::string& input,
                            const std::string& output, const std::string& raw = {});

}  // namespace vel::testing
