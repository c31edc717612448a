#include "simulation/run/staged_run_load.h"

#include <exception>
#include <utility>

#include "results/reader/read_all_runs.h"

namespace vel {

StagedRunLoad::StandInOwner::StandInOwner(const TCAnalysisSetup* setup)
    : hasSetup_(setup != nullptr) {
  if (setup != nullptr) setup_.Copy(*setup);
}

namespace {

// Thrown through the reader to end a cancelled read: the reader keeps its
// state in objects that clean up after themselves, and the runs it leaves
// behind are dropped.
struct ReadCancelled {};

// What the read computes into the measurement record; everything else in
// it is the user's settings.
void CopyMeasurementResults(const TCWaveformAnalyisisData& from, TCWaveformAnalyisisData& to) {
  to.PhaseMargin = from.PhaseMargin;
  to.GainMargin = from.GainMargin;
  to.UnityGainFrequency = from.UnityGainFrequency;
  to.ZeroPhaseFrequency = from.ZeroPhaseFrequency;
  to.LowFrequencyGain = from.LowFrequencyGain;
  to.Frequency = from.Frequency;
  to.FirstCrossingTime = from.FirstCrossingTime;
  to.LastCrossingTime = from.LastCrossingTime;
}

}  // namespace

void StagedRunLoad::SpanServices::ReportReadProgress(int point, int total, bool /*marching*/) {
  if (onStep_) onStep_(point, total);
  if (cancelled_.load()) throw ReadCancelled{};
}

int StagedRunLoad::SpanServices::GetAnalysisAxisSpan(int plotType) {
  if (plotType < 0 || size_t(plotType) >= spans.size()) return 0;
  return spans[size_t(plotType)];
}

StagedRunLoad::StagedRunLoad(TCWaveformDataRuns& runs, TCWaveformOwner& owner, TCRawReadServices& services,
                             Request request)
    : request_(std::move(request)), standIn_(owner.GetAnalysisSetup()) {
  for (size_t plotType = 0; plotType < spans_.spans.size(); ++plotType) {
    spans_.spans[plotType] = services.GetAnalysisAxisSpan(int(plotType));
  }
  staged_.Runs = std::move(runs.Runs);
  runs.Runs.clear();
  runs.SetReadElsewhere(true);
}

void StagedRunLoad::Read() {
  if (cancelled_.load()) return;
  try {
    read_ = ReadRunFiles(staged_, request_.basePath, request_.runCount, &standIn_, &spans_, &request_.settings,
                         request_.firstNumber, grew_);
  } catch (const ReadCancelled&) {
    read_ = false;
  } catch (const std::exception& fault) {
    standIn_.ReportMessage("System error", fault.what());
    read_ = false;
  } catch (...) {
    standIn_.ReportMessage("System error", "The output could not be read");
    read_ = false;
  }
}

bool StagedRunLoad::TakeBack(TCWaveformDataRuns& runs, TCWaveformOwner& owner, TCWaveformAnalyisisData& settings,
                             int& grew) {
  const TCWaveformOwnerLink link(&owner);
  for (const auto& run : staged_.Runs) {
    if (!run) continue;
    run->Owner = link;
    run->LinkRecordsToRuns(&runs);
    run->RebindRecords();
    for (TCOutputWaveformDataRecord& record : run->Records) {
      for (TCSignal& signal : record.Signals) signal.Owner = link;
    }
  }
  runs.Runs = std::move(staged_.Runs);
  staged_.Runs.clear();
  runs.SetReadElsewhere(false);
  // As a read in place leaves them: the set attached once the read began,
  // the settings handed out only when it succeeded.
  if (staged_.Owner) {
    runs.Owner = link;
    runs.RunCount = staged_.RunCount;
    runs.Analysis = staged_.Analysis;
  }
  if (read_) CopyMeasurementResults(request_.settings, settings);
  for (const auto& [title, text] : standIn_.messages) owner.ReportMessage(title, text);
  standIn_.messages.clear();
  grew = grew_;
  return read_;
}

}  // namespace vel
