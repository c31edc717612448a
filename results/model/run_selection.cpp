// What is shown of a plot, made the same in every run: a graph draws the
// same plot of all runs at once, so a signal shown, hidden or coloured on
// one run's record is shown, hidden or coloured on all of them.

#include <algorithm>
#include <vector>

#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/signal.h"
#include "results/model/waveform_data_runs.h"

namespace {

constexpr int32_t kHidden = -1;

std::vector<TCSignal>* SignalsOf(TCOutputWaveformDataHeader& header) { return header.Signals.Get(); }

bool SetColour(TCOutputWaveformDataHeader& header, const TCSignalColourCommand& command) {
  std::vector<TCSignal>* signals = SignalsOf(header);
  if (signals == nullptr) return false;
  const int index = header.FindSignal(command.SignalName);
  if (index < 0 || size_t(index) >= signals->size()) return false;
  TCSignal& signal = (*signals)[size_t(index)];
  if (command.Axis == 0 || command.Axis == 1) signal.MagnitudeColour = command.Colour;
  else signal.PhaseColour = command.Colour;
  return true;
}

// The kinds each show code gives (magnitude, phase; -1 leaves that axis as
// it is) and the axis signals it takes over.
struct ShowRow {
  int32_t magnitude;
  int32_t phase;
  bool y1;
  bool y2;
};
constexpr ShowRow kShowCodes[8] = {
    {0, kHidden, true, false},  // 0: value or magnitude
    {1, kHidden, true, false},  // 1: decibels
    {kHidden, 0, false, true},  // 2: phase in degrees
    {kHidden, 1, false, true},  // 3: phase as stored
    {0, 0, true, true},         // 4
    {1, 0, true, true},         // 5
    {0, 1, true, true},         // 6
    {1, 1, true, true},         // 7
};

bool ValidCode(int code) { return code >= 0 && code < 8; }

// One record's part of a selection command with indices already resolved.
void Select(TCOutputWaveformDataHeader& header, const TCSignalSelectCommand& command) {
  std::vector<TCSignal>* signals = SignalsOf(header);
  if (signals == nullptr) return;
  const int count = int(signals->size());
  if (command.HideIndex >= 0 && command.HideIndex < count && ValidCode(command.HideCode)) {
    TCSignal& hidden = (*signals)[size_t(command.HideIndex)];
    if (command.HideCode <= 1 || command.HideCode >= 4) hidden.MagnitudeDisplay = kHidden;
    if (command.HideCode >= 2) hidden.PhaseDisplay = kHidden;
  }
  if (command.ShowIndex < 0 || command.ShowIndex >= count || !ValidCode(command.ShowCode)) return;
  TCSignal& shown = (*signals)[size_t(command.ShowIndex)];
  const ShowRow& row = kShowCodes[command.ShowCode];
  const bool defaults = header.IntelligentDefault != 0;
  if (row.magnitude != kHidden) {
    shown.MagnitudeDisplay = defaults ? header.DefaultMagnitudeDisplay : row.magnitude;
  }
  // Only a complex signal has a phase to show; a real one takes the
  // magnitude part of the request alone.
  const bool phases = shown.IsComplex != 0;
  if (row.phase != kHidden && phases) {
    shown.PhaseDisplay = defaults ? header.DefaultPhaseDisplay : row.phase;
  }
  if (row.y1) header.MagnitudeAxisSignal = command.ShowIndex;
  if (row.y2 && phases) header.PhaseAxisSignal = command.ShowIndex;
}

}  // namespace

void TCWaveformDataRuns::Copy(const TCWaveformDataRuns& other) {
  SetRunCount(other.GetRunCount());
  for (int i = 0; i < other.GetRunCount(); ++i) {
    TCOutputWaveformData* run = GetRun(i);
    const TCOutputWaveformData* source = other.GetRun(i);
    if (run == nullptr || source == nullptr) return;
    run->Records.resize(source->Records.size());
    run->RunName = source->RunName;
    // A sub-schematic's graphs and probes draw from its copy: the values
    // come along with the headers.
    for (size_t j = 0; j < source->Records.size(); ++j) {
      run->Records[j].Copy(source->Records[j]);
      run->Records[j].Header.RunsLink = this;
    }
  }
}

int TCWaveformDataRuns::PostProcessRuns(int grew) {
  if (grew != 0) CopySelectionToAllRuns();
  return ComputeCommonRanges() ? 1 : 0;
}

bool TCWaveformDataRuns::CopySelectionToAllRuns() {
  const TCOutputWaveformData* first = GetRun(0);
  if (first == nullptr) return false;
  for (int i = 1; i < GetRunCount(); ++i) {
    TCOutputWaveformData* run = GetRun(i);
    if (run == nullptr) continue;
    const size_t slots = std::min(run->Records.size(), first->Records.size());
    for (size_t j = 0; j < slots; ++j) {
      const std::vector<TCSignal>& from = first->Records[j].Signals;
      std::vector<TCSignal>& to = run->Records[j].Signals;
      // A run that failed part-way holds a different list: its indices do
      // not name the same signals.
      if (from.size() != to.size()) continue;
      for (size_t k = 0; k < to.size(); ++k) {
        to[k].MagnitudeDisplay = from[k].MagnitudeDisplay;
        to[k].PhaseDisplay = from[k].PhaseDisplay;
      }
    }
  }
  return true;
}

void TCWaveformDataRuns::SelectDefaultSignals(int targetPlotType, int sourcePlotType) {
  if (targetPlotType < 0 || sourcePlotType < 0) return;
  for (int i = 0; i < GetRunCount(); ++i) {
    TCOutputWaveformData* run = GetRun(i);
    // The runs after one without both records are not the same circuit's
    // lists: they are left as they are.
    if (run == nullptr || size_t(targetPlotType) >= run->Records.size() ||
        size_t(sourcePlotType) >= run->Records.size()) {
      return;
    }
    run->TransferSignalSelection(targetPlotType, sourcePlotType);
  }
}

void TCWaveformDataRuns::RebuildShownLists() {
  for (const auto& run : Runs) {
    if (run == nullptr) continue;
    for (TCOutputWaveformDataRecord& record : run->Records) {
      if (record.Header.HasMagnitudeTrace() || record.Header.HasPhaseTrace()) {
        record.Header.RebuildDisplayedSignals();
      }
    }
  }
}

bool TCWaveformDataRuns::SetSignalColourAllRuns(TCOutputWaveformDataHeader* header,
                                                const TCSignalColourCommand& command) {
  if (Runs.empty() || header == nullptr) return false;
  if (!SetColour(*header, command)) return false;
  // Every record that holds the signal: a graph's colour follows the
  // signal into the other plots it appears in.
  for (const auto& run : Runs) {
    if (run == nullptr) continue;
    for (TCOutputWaveformDataRecord& record : run->Records) {
      if (&record.Header != header) SetColour(record.Header, command);
    }
  }
  return true;
}

bool TCWaveformDataRuns::SelectSignalAllRuns(TCOutputWaveformDataHeader* header,
                                             TCSignalSelectCommand& command) {
  if (Runs.empty() || header == nullptr || header->Signals == nullptr) return false;
  if (command.HideIndex < 0 && !command.HideName.empty()) command.HideIndex = header->FindSignal(command.HideName);
  if (command.ShowIndex < 0 && !command.ShowName.empty()) command.ShowIndex = header->FindSignal(command.ShowName);
  Select(*header, command);
  for (int i = 0; i < GetRunCount(); ++i) {
    TCOutputWaveformDataHeader* run = GetRunRecordHeader(header, i);
    if (run != nullptr && run != header) Select(*run, command);
  }
  return true;
}

void TCWaveformDataRuns::CopyRecordToCalculator(const TCOutputWaveformDataHeader& graph,
                                                const TCOutputWaveformDataHeader& source) {
  if (graph.PlotType != TCOutputWaveformData::kCalculatorSlot) return;
  const int from = source.PlotType;
  for (const auto& run : Runs) {
    if (run == nullptr) return;
    const int count = int(run->Records.size());
    if (from < 0 || from >= count || count <= TCOutputWaveformData::kCalculatorSlot) return;
    if (from == TCOutputWaveformData::kCalculatorSlot) continue;
    TCOutputWaveformDataRecord& calculator = run->Records[TCOutputWaveformData::kCalculatorSlot];
    calculator.Copy(run->Records[size_t(from)]);
    calculator.Header.PlotType = TCOutputWaveformData::kCalculatorSlot;
    calculator.Header.SlotIndex = TCOutputWaveformData::kCalculatorSlot;
  }
}
