#pragma once
// Runs ngspice in batch mode on a written netlist, as the independent
// oracle of the netlister's tests, and reads its raw output.

#include <string>

#include "tests/engine/raw_test_reader.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {

// `ngspice -b -r <folder>/run.raw <netlist>` in the folder, with the log
// in run.log; the raw file as read (its error set when there is none).
RawFile RunNetlistInNgspice(const TempFolder& folder, const std::string& netlist);

}  // namespace vel::testing
