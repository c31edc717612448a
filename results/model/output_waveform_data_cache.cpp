// The per-run settings cache and the binding of a run set to its
// schematic.

#include <utility>

#include "foundation/object_file.h"
#include "foundation/paths.h"
#include "results/model/output_waveform_data.h"
#include "results/model/waveform_data_runs.h"
#include "simulation/records/analysis_setup.h"

bool TCOutputWaveformData::SaveToFile(const std::string& path) { return SaveObjectToFile(*this, path); }

bool TCOutputWaveformData::LoadFromFile(const std::string& path) { return LoadObjectFromFile(*this, path); }

bool TCOutputWaveformData::SaveCache(const std::string& outputPath) {
  // A run list writes one cache per run before its first launch: a cache
  // lost to a crash costs display settings only, so the list does not wait
  // for the disk once per run.
  return SaveObjectToFile(*this, ReplaceExtension(outputPath, "qvd"),
                          vel::FileOutStream::Durability::kReplaceable);
}

void TCOutputWaveformData::LoadCache(const std::string& outputPath, TCWaveformDataRuns* runs) {
  MarchingDocument = nullptr;
  MarchingStarted = 0;
  if (TCWaveformOwner* owner = Owner.Get()) {
    if (const TCAnalysisSetup* setup = owner->GetAnalysisSetup()) LinearizeForFFT = setup->Transient.LinearizeForFFT;
  }
  const std::string cache = ReplaceExtension(outputPath, "qvd");
  // Read aside and taken only whole: a damaged cache costs the display
  // settings it held, never the run's own or its results. The file stays
  // as it is until the run's settings are next saved over it.
  TCOutputWaveformData stored;
  switch (LoadWholeObjectFromFile(stored, cache)) {
    case WholeObjectLoad::Loaded:
      OutputFile = std::move(stored.OutputFile);
      RunName = std::move(stored.RunName);
      Records = std::move(stored.Records);
      ExtraTexts = std::move(stored.ExtraTexts);
      break;
    case WholeObjectLoad::Damaged:
      if (TCWaveformOwner* owner = Owner.Get())
        owner->ReportMessage("Warning", "Damaged display settings file " + cache + " ignored");
      break;
    case WholeObjectLoad::Unreadable:
      if (TCWaveformOwner* owner = Owner.Get())
        owner->ReportMessage("Warning", "Display settings file " + cache + " cannot be read; ignored");
      break;
    case WholeObjectLoad::Missing:
      break;
  }
  LinkRecordsToRuns(runs);
}

int TCWaveformDataRuns::Attach(int runCount, TCWaveformOwnerLink owner) {
  if (!owner || runCount <= 0) return -1;
  Owner = owner;
  const int before = GetRunCount();
  SetRunCount(runCount, 1);
  if (Runs.empty()) return -1;
  for (const auto& run : Runs) run->Owner = owner;
  RunCount = runCount;
  return runCount > before ? 1 : 0;
}

bool TCWaveformDataRuns::SaveRunCaches(const std::string& outputPath, int offset) {
  if (Runs.empty()) return false;
  bool result = true;
  if (offset == 0 && !Runs[0]->SaveCache(outputPath)) result = false;
  const std::string base = RemoveExtension(outputPath);
  for (size_t i = offset == 0 ? 1 : 0; i < Runs.size(); ++i) {
    const std::string name = base + std::to_string(int(i) + offset) + ".out";
    if (Runs[i] && !Runs[i]->SaveCache(name)) result = false;
  }
  return result;
}
