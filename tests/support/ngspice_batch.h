#pragma once
// Runs the real ngspice in batch mode on a deck, as an independent oracle
// for the SPICE text we write. No shell: the engine is started with an
// argument list, in the test's own folder (it writes check logs into its
// working folder), and stopped if it has not ended after two minutes.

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

}  // namespace vel::testing
