/*
 * Runs the simulator, then parses its raw output, reporting failure through the returned error.
 */
#include "tests/netlist/engine_run.h"

#include "tests/support/ngspice_batch.h"

namespace vel::testing {

RawFile RunNetlistInNgspice(const TempFolder& folder, const std::string& netlist) {
  const std::string raw = folder.File("run.raw");
  const NgspiceRun run = RunNgspiceOnFile(folder, netlist, folder.File("run.log"), raw);
  // Stop here, since run.raw could still hold an earlier run's results.
  if (!run.ran) {
    RawFile none;
    none.error = "ngspice could not be started or did not end";
    return none;
  }
  return ReadRawFile(raw);
}

}  // namespace vel::testing
