/*
 * Keeps a set of runs at a requested length and moves it to and from an archive. Loading builds
 * the runs afresh and hands each stored path to one process-wide reader pointer, which is shared
 * by all run sets and has no lock. A reader must therefore be installed before a load, or the runs
 * keep their paths but get no records.
 */
#include "results/model/waveform_data_runs.h"

#include <exception>

#include "platform/ui_services.h"

VEL_IMPLEMENT_SERIAL(TCWaveformDataRuns, 100)

namespace {

TCRunReader* gRunReader = nullptr;

// Lower bound in bytes for one stored path, letting ReadCount check a run count against the bytes
// left.
constexpr size_t kSmallestStoredPath = 1;

}  // namespace

TCRunReader* GetRunReader() { return gRunReader; }

TCRunReader* InstallRunReader(TCRunReader* reader) {
  TCRunReader* previous = gRunReader;
  gRunReader = reader;
  return previous;
}

bool TCOutputWaveformData::ReadRun(const std::string& path, TCWaveformDataRuns& runs,
                                   TCWaveformOwnerLink owner, TCWaveformAnalyisisData& settings) {
  TCRunReader* reader = GetRunReader();
  return reader != nullptr && reader->ReadRun(*this, path, runs, owner, settings);
}

// Trims and grows at the end, so surviving runs keep their index and data: going from 5 to 3
// deletes runs 4 and 3. A negative count empties the set.
void TCWaveformDataRuns::SetRunCount(int count, int growthStep) {
  if (count < 0) count = 0;
  if (growthStep > 0) Runs.reserve(size_t(count));
  while (Runs.size() > size_t(count)) Runs.pop_back();
  while (Runs.size() < size_t(count)) Runs.push_back(std::make_unique<TCOutputWaveformData>());
}

int TCWaveformDataRuns::AddRun() {
  Runs.push_back(std::make_unique<TCOutputWaveformData>());
  return int(Runs.size()) - 1;
}

TCOutputWaveformData* TCWaveformDataRuns::GetRun(int index) const {
  if (index < 0 || size_t(index) >= Runs.size()) return nullptr;
  return Runs[index].get();
}

void TCWaveformDataRuns::Serialize(vel::Archive& ar) {
  if (ar.IsStoring()) {
    // The load branch below reads these fields in this same order, so change both together.
    ar << BaseName;
    ar.WriteCount(Runs.size());
    for (const auto& run : Runs) ar << run->OutputFile;
    ar.WriteCount(MathFunctions.size());
    for (TCMathFunctionData& row : MathFunctions) row.Serialize(ar);
    return;
  }
  ar >> BaseName;
  const uint32_t count = ar.ReadCount(kSmallestStoredPath);
  // Starting from an empty list makes each index from AddRun equal i.
  DeleteAllRuns();
  for (uint32_t i = 0; i < count; ++i) {
    if (AddRun() != int(i)) {
      vel::Ui().ShowMessage("Out of memory", vel::MessageButtons::Ok, vel::MessageIcon::Error);
      return;
    }
    TCOutputWaveformData& run = *Runs[i];
    ar >> run.OutputFile;
    // A run whose file is missing or damaged stays empty, whatever the
    // reader stored before it failed; the others and the calculator rows
    // still load.
    try {
      // All runs share Analysis, so settings left by one run are where the next starts.
      run.ReadRun(run.OutputFile, *this, Owner, Analysis);
    } catch (const std::exception&) {
      run.ClearAllRecords();
    }
  }
  MathFunctions.resize(ar.ReadCount(TCMathFunctionData::kStoredSize));
  for (TCMathFunctionData& row : MathFunctions) row.Serialize(ar);
}
