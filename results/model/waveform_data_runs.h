#pragma once
// Every run of one simulation (one run, or the runs of a sweep, Monte
// Carlo, worst-case or re-run list), with the measurement settings they
// share and the four calculator rows. The run set owns its runs; their
// records link back to it, so a run set stays where it was made (no copy,
// no move).
//
// Stored form: the base name, the output file of each run and the
// calculator rows. Loading reads every run again from its output file
// through the engine output reader, which the reader's library installs.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "results/model/output_waveform_data.h"
#include "results/model/waveform_analysis_data.h"
#include "results/model/waveform_owner.h"

class TCWaveformDataRuns;

// Reads one run from an engine output file; installed by the reader's
// library (tests install a double).
class TCRunReader {
 public:
  virtual ~TCRunReader() = default;
  // Fills `run` from the file at `path`; false when the file is missing or
  // invalid. `settings` are the measurement settings the run starts from
  // and receives back.
  virtual bool ReadRun(TCOutputWaveformData& run, const std::string& path, TCWaveformDataRuns& runs,
                       TCWaveformOwnerLink owner, TCWaveformAnalyisisData& settings) = 0;
};

// The installed reader, or null.
TCRunReader* GetRunReader();
// Installs `reader` (not owned; null removes it) and answers the previous one.
TCRunReader* InstallRunReader(TCRunReader* reader);

class TCWaveformDataRuns : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCWaveformDataRuns)
 public:
  static constexpr size_t kCalculatorRows = 4;

  TCWaveformDataRuns() = default;
  TCWaveformDataRuns(const TCWaveformDataRuns&) = delete;
  TCWaveformDataRuns& operator=(const TCWaveformDataRuns&) = delete;

  void Serialize(vel::Archive& ar) override;

  // Binds the runs to their schematic and sets their number: 1 when the
  // number grew, 0 when not, -1 without an owner or runs.
  int Attach(int runCount, TCWaveformOwnerLink owner);
  // Writes the settings cache of every run: run 0 beside outputPath
  // itself (offset 0), run i beside "<outputPath without extension><i +
  // offset>.out". False when there are no runs or a cache failed.
  bool SaveRunCaches(const std::string& outputPath, int offset);

  // Runs up to `count` are created and surplus ones deleted. The growth
  // step is the framework's sizing hint.
  void SetRunCount(int count, int growthStep = 0);
  // Appends a new run; answers its index.
  int AddRun();
  void DeleteAllRuns() { Runs.clear(); }
  int GetRunCount() const { return int(Runs.size()); }
  // The run at an index; null outside the list.
  TCOutputWaveformData* GetRun(int index) const;
  // Every record of every run gets the colour as its background; false
  // without a header, without runs or without run 0.
  bool SetBackgroundColourAllRuns(const TCOutputWaveformDataHeader* header, vel::Color colour);

  // ---- graph settings over all runs (graph_settings_over_runs.cpp) ----
  // A graph's size (page units) fitted to whole divisions in the header of
  // `plotType` in every run, stopping at a run without that record.
  // Nothing without runs or when run 0 lacks the record.
  void SetGraphSizeAllRuns(int16_t width, int16_t height, int plotType, double zoom);
  // `value` into the header of every record of every run; false without runs.
  bool SetGraphMouseValueAllRuns(int32_t value);

  std::vector<std::unique_ptr<TCOutputWaveformData>> Runs;
  TCWaveformAnalyisisData Analysis;
  std::vector<TCMathFunctionData> MathFunctions = std::vector<TCMathFunctionData>(kCalculatorRows);
  std::string BaseName;
  std::string SelectedRunName;
  TCWaveformOwnerLink Owner;
  int32_t RunCount = 1;
};
