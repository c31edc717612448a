#pragma once
// Reading the engine output of every run of a simulation, and the reader
// that the run set uses when it loads its runs again.

#include <string>

#include "results/model/waveform_data_runs.h"

class TCRawReadServices;

// Reads run 0 from basePath and run i from "<basePath without extension>
// <i + firstNumber>.out" (firstNumber 1: run 0 from "...1.out"); with an
// empty base path every run reads its own OutputFile. A run whose file is
// missing stays empty; an invalid one fails the whole read, and so does
// finding no file at all. On success the
// runs are post-processed and `settings` (may be null) receives the runs'
// measurement settings.
bool ReadAllRuns(TCWaveformDataRuns& runs, const std::string& basePath, int runCount, TCWaveformOwnerLink owner,
                 TCRawReadServices* services, TCWaveformAnalyisisData* settings, int firstNumber);

// ReadAllRuns in its two halves. The first reads the files into the runs
// and touches nothing else (so it may run away from the window's thread
// on runs nothing else sees); `grew` receives whether the run count grew.
// The second does the after-read steps over all runs through `services`.
bool ReadRunFiles(TCWaveformDataRuns& runs, const std::string& basePath, int runCount, TCWaveformOwnerLink owner,
                  TCRawReadServices* services, TCWaveformAnalyisisData* settings, int firstNumber, int& grew);
bool FinishRunFilesRead(TCWaveformDataRuns& runs, const std::string& basePath, TCRawReadServices* services,
                        int grew);

// The engine output reader as the run set's TCRunReader.
class TCRawRunReader : public TCRunReader {
 public:
  explicit TCRawRunReader(TCRawReadServices* services = nullptr) : services_(services) {}
  bool ReadRun(TCOutputWaveformData& run, const std::string& path, TCWaveformDataRuns& runs,
               TCWaveformOwnerLink owner, TCWaveformAnalyisisData& settings) override;

 private:
  TCRawReadServices* services_;
};

// Installs a process-wide TCRawRunReader without services for the run
// set's load (idempotent).
void InstallRawRunReader();
