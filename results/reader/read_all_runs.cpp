#include "results/reader/read_all_runs.h"

#include <sys/stat.h>

#include "foundation/paths.h"
#include "results/reader/raw_output_reader.h"
#include "results/reader/raw_read_services.h"
#include "simulation/records/analysis_setup.h"

namespace {

// The owner's parametric settings enable the plot of a test point against
// the swept parameter, and the runs read are that sweep's: the flag alone
// may be left over from an earlier sweep.
bool AsksForCollatedPlot(const TCWaveformDataRuns& runs) {
  const TCWaveformOwner* owner = runs.Owner.Get();
  const TCAnalysisSetup* setup = owner == nullptr ? nullptr : owner->GetAnalysisSetup();
  return setup != nullptr && setup->Parametric.CollatedEnable != 0 && setup->Parametric.Sweep.Enabled != 0 &&
         runs.GetRunCount() > 1;
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A run read from its own stored file name: a missing file leaves it empty
// without failing the others.
bool ReadOwnFile(TCOutputWaveformData& run, TCWaveformDataRuns& runs, TCRawReadServices* services, int& read) {
  const std::string path = run.OutputFile;
  if (!FileExists(path)) return true;
  ++read;
  TCRawOutputReader reader(run, services);
  return reader.ReadRun(path, runs, &runs.Analysis);
}

// `stream` is the list's one stream: its buffer, taken from the system for
// the first file, serves every file after it.
bool ReadNamedFile(TCOutputWaveformData& run, int index, const std::string& path, TCWaveformDataRuns& runs,
                   TCRawReadServices* services, TCRawStream& stream, int& read) {
  TCRawOutputReader reader(run, services);
  const int64_t length = reader.OpenRawFile(stream, path, &runs, index);
  if (length == 0) return true;
  ++read;
  return reader.ReadOpenRun(stream, &runs.Analysis, length);
}

}  // namespace

bool ReadRunFiles(TCWaveformDataRuns& runs, const std::string& basePath, int runCount, TCWaveformOwnerLink owner,
                  TCRawReadServices* services, TCWaveformAnalyisisData* settings, int firstNumber, int& grew) {
  grew = 0;
  if (TCRawOutputReader::ReadUnderWay()) return false;
  grew = runs.Attach(runCount, owner);
  if (grew < 0) return false;
  if (settings != nullptr) runs.Analysis = *settings;

  bool failed = false;
  int read = 0;
  TCRawStream stream;
  if (firstNumber == 0) {
    TCOutputWaveformData& run0 = *runs.Runs[0];
    failed |= basePath.empty() ? !ReadOwnFile(run0, runs, services, read)
                               : !ReadNamedFile(run0, 0, basePath, runs, services, stream, read);
  }
  const std::string base = RemoveExtension(basePath);
  for (int i = firstNumber == 0 ? 1 : 0; i < runCount; ++i) {
    TCOutputWaveformData* run = runs.GetRun(i);
    if (run == nullptr) continue;
    if (!base.empty()) {
      const std::string name = base + std::to_string(i + firstNumber) + ".out";
      failed |= !ReadNamedFile(*run, i, name, runs, services, stream, read);
    } else {
      failed |= !ReadOwnFile(*run, runs, services, read);
    }
  }
  // Nothing at all to read is a failure too.
  if (failed || read == 0) return false;
  if (settings != nullptr) *settings = runs.Analysis;
  return true;
}

bool FinishRunFilesRead(TCWaveformDataRuns& runs, const std::string& basePath, TCRawReadServices* services,
                        int grew) {
  int result = 1;
  if (services != nullptr) {
    result = services->PostProcessRuns(runs, grew);
    if (services->WantsNodesetFiles()) services->WriteNodesetFiles(runs, basePath);
    if (services->WantsCollatedTestPoints() || AsksForCollatedPlot(runs)) services->CollateTestPoints(runs);
  }
  return result != 0;
}

bool ReadAllRuns(TCWaveformDataRuns& runs, const std::string& basePath, int runCount, TCWaveformOwnerLink owner,
                 TCRawReadServices* services, TCWaveformAnalyisisData* settings, int firstNumber) {
  int grew = 0;
  if (!ReadRunFiles(runs, basePath, runCount, owner, services, settings, firstNumber, grew)) return false;
  return FinishRunFilesRead(runs, basePath, services, grew);
}

bool TCRawRunReader::ReadRun(TCOutputWaveformData& run, const std::string& path, TCWaveformDataRuns& runs,
                             TCWaveformOwnerLink owner, TCWaveformAnalyisisData& settings) {
  run.Owner = owner;
  TCRawOutputReader reader(run, services_);
  return reader.ReadRun(path, runs, &settings);
}

void InstallRawRunReader() {
  static TCRawRunReader reader;
  InstallRunReader(&reader);
}
