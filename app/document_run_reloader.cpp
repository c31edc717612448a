/*
 * Counts the run output files that exist without a gap from run 0 and has the engine output reader
 * read that many into the document's runs.
 */
#include "app/document_run_reloader.h"

#include <filesystem>
#include <system_error>

#include "document/velmoranth_doc.h"
#include "foundation/paths.h"
#include "results/reader/read_all_runs.h"
#include "simulation/run/document_read_services.h"

namespace {

std::string RunOutputPath(const std::string& baseOutputPath, int run) {
  // With the base "amp.out", run 0 is "amp.out" itself and run 2 is "amp2.out".
  if (run == 0) return baseOutputPath;
  return RemoveExtension(baseOutputPath) + std::to_string(run) + ".out";
}

}  // namespace

int CountRunFilesPresent(const std::string& baseOutputPath, int runCount) {
  int present = 0;
  for (int run = 0; run < runCount; ++run) {
    // With an error_code the check gives false instead of throwing, so a path that cannot be
    // examined ends the count like a missing file.
    std::error_code error;
    if (!std::filesystem::is_regular_file(RunOutputPath(baseOutputPath, run), error)) break;
    ++present;
  }
  return present;
}

bool TCDocumentRunReloader::ReloadRuns(TCVelmoranthDoc& doc, const std::string& baseOutputPath, int runCount) {
  const int present = CountRunFilesPresent(baseOutputPath, runCount);
  // Without run 0 the reader is not called and m_runs stays untouched; a runCount of zero ends
  // here too.
  if (present == 0) return false;
  // The measurement settings were read with the schematic itself; the
  // reload must not put the output files' defaults over them.
  TCDocumentReadServices services(doc);
  return ReadAllRuns(doc.Data().m_runs, baseOutputPath, present, &doc, &services, nullptr, 0);
}
