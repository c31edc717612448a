/*
 * Keeps the plot records of one run: storing them, finding them by plot type, carrying trace
 * choices between them and making room for incoming points. Two ways of addressing a record meet
 * here: FindRecord searches the headers for a plot type, while the selection methods take a
 * position in Records. Before a read, LinkRecordsToRuns provides the sixteen slots that
 * RebindRecords insists on, and ClearAllRecords empties them. Slot 15 then names the plot being
 * read, which tells GrowSignalArrays which record to enlarge.
 */
#include "results/model/output_waveform_data.h"

#include <algorithm>
#include <stdexcept>

#include "platform/ui_services.h"
#include "foundation/named_colour_table.h"
#include "results/model/waveform_data_runs.h"

VEL_IMPLEMENT_SERIAL(TCOutputWaveformData, 100)

namespace {

constexpr size_t kSmallestStoredText = 1;

bool IsComplexPlot(int plotType) {
  switch (plotType) {
    case 1: case 5: case 6: case 7: case 9: case 10: return true;
    default: return false;
  }
}

}  // namespace

TCOutputWaveformDataRecord& TCOutputWaveformData::RecordAt(size_t index, const char* why) {
  if (index >= Records.size()) throw std::invalid_argument(why);
  return Records[index];
}

// Reading must follow the order of writing exactly, as each count precedes its items. The first
// two transfers serve both directions.
void TCOutputWaveformData::Serialize(vel::Archive& ar) {
  ar.Transfer(OutputFile);
  ar.Transfer(RunName);
  if (ar.IsStoring()) {
    ar.WriteCount(Records.size());
    for (TCOutputWaveformDataRecord& record : Records) record.Serialize(ar);
    ar.WriteCount(ExtraTexts.size());
    for (const std::string& text : ExtraTexts) ar << text;
    return;
  }
  Records.resize(ar.ReadCount(TCOutputWaveformDataRecord::kSmallestStoredSize));
  for (TCOutputWaveformDataRecord& record : Records) record.Serialize(ar);
  ExtraTexts.resize(ar.ReadCount(kSmallestStoredText));
  for (std::string& text : ExtraTexts) ar >> text;
}

int TCOutputWaveformData::FirstRecordType() {
  nextRecordType_ = 0;
  return NextRecordType();
}

// The search resumes after the last type returned, so two interleaved walks over one run would
// disturb each other. Once it has answered 15 it keeps doing so until FirstRecordType starts
// again.
int TCOutputWaveformData::NextRecordType() {
  while (nextRecordType_ < kCurrentPlotSlot) {
    const int type = nextRecordType_++;
    if (HasRecord(type)) return type;
  }
  return kCurrentPlotSlot;
}

int TCOutputWaveformData::FindRecord(int plotType) const {
  // Type 15 is not searched for: it stands for the first record, whatever type that one has.
  // HasRecord(15) is therefore true for any run with records.
  if (plotType == kCurrentPlotSlot) return Records.empty() ? -1 : 0;
  for (size_t i = 0; i < Records.size(); ++i) {
    if (Records[i].Header.PlotType == plotType) return int(i);
  }
  return -1;
}

bool TCOutputWaveformData::HasAnalysisRecord() const {
  for (int type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14}) {
    if (HasRecord(type)) return true;
  }
  return false;
}

// Here plotType is used as a position in Records, not looked up through FindRecord. Because
// unlinked records answer true, FirstSelectedRecord returns 0 for them.
bool TCOutputWaveformData::HasSelectedSignals(int plotType) const {
  if (plotType < 0 || size_t(plotType) >= Records.size()) return true;
  if (Records[0].Header.RunsLink == nullptr) return true;
  for (const TCSignal& signal : Records[plotType].Signals) {
    if (signal.MagnitudeDisplay >= 0 || signal.PhaseDisplay >= 0) return true;
  }
  return false;
}

int TCOutputWaveformData::FirstSelectedRecord() const {
  for (size_t k = 0; k < Records.size(); ++k) {
    if (k == 2 || k == 8 || k == 13 || k == 14) continue;
    if (HasSelectedSignals(int(k))) return int(k);
  }
  return kCurrentPlotSlot;
}

// Signals are paired by position, so records with different signal counts are left alone. Both
// arguments are positions in Records.
void TCOutputWaveformData::TransferSignalSelection(int to, int from) {
  const int count = int(Records.size());
  if (to < 0 || from < 0 || to >= count || from >= count || to == from) return;
  if (to == 2 || to == 13 || to == 14 || to == 15) return;
  // These slots offer no choice to copy, so the first record with shown signals takes their place
  // as the source.
  if (from == 2 || from == 13 || from == 14 || from == 15) {
    from = FirstSelectedRecord();
    if (from == kCurrentPlotSlot || from >= count) return;
  }
  std::vector<TCSignal>& target = Records[to].Signals;
  const std::vector<TCSignal>& source = Records[from].Signals;
  if (target.size() != source.size()) return;
  const bool fromComplex = IsComplexPlot(from);
  const bool toComplex = IsComplexPlot(to);
  for (size_t i = 0; i < target.size(); ++i) {
    const TCSignal& s = source[i];
    TCSignal& t = target[i];
    if (fromComplex && toComplex) {
      t.MagnitudeDisplay = s.MagnitudeDisplay;
      t.PhaseDisplay = s.PhaseDisplay;
      continue;
    }
    // Between two real plots the magnitude mode is copied as it is, hidden included. Between a
    // real and a complex plot only a shown trace is carried over: mode 1 on slot 1 becomes 0 on
    // slot 3, while a hidden one leaves the target's magnitude mode alone.
    if (!fromComplex && !toComplex) {
      t.MagnitudeDisplay = s.MagnitudeDisplay;
    } else if (s.MagnitudeDisplay >= 0) {
      // A real trace shown on a complex plot shows its magnitude in dB.
      t.MagnitudeDisplay = toComplex ? 1 : 0;
    }
    t.PhaseDisplay = -1;
  }
}

// The signals themselves stay in their records with their names and modes; only their points go.
void TCOutputWaveformData::ClearAllRecords() {
  for (size_t k = 0; k < Records.size(); ++k) {
    TCOutputWaveformDataRecord& record = Records[k];
    record.Header.PlotType = k == size_t(kCalculatorSlot) ? kCalculatorSlot : kCurrentPlotSlot;
    record.Header.SlotIndex = int32_t(k);
    record.Header.DisplayedSignals.clear();
    for (TCSignal& signal : record.Signals) {
      signal.Values.values.clear();
      signal.Values2.values.clear();
    }
  }
}

void TCOutputWaveformData::RebindRecords() {
  // The count is checked before the first link is set, so a failure leaves the links as they were.
  if (Records.size() < kRecordSlots) throw std::invalid_argument("a run has sixteen record slots");
  for (size_t k = 0; k < kRecordSlots; ++k) {
    TCOutputWaveformDataRecord& record = Records[k];
    record.Owner = Owner;
    record.Header.Owner = Owner;
    record.BindHeader();
  }
}

void TCOutputWaveformData::LinkRecordsToRuns(TCWaveformDataRuns* runs) {
  // Resizing can move the records in memory, so pointers to them taken earlier must not be used
  // afterwards.
  Records.resize(kRecordSlots);
  for (TCOutputWaveformDataRecord& record : Records) record.Header.RunsLink = runs;
}

void TCOutputWaveformData::AssignSignalColours(TCOutputWaveformDataRecord& record, int first) const {
  const auto& table = NamedColourTable();
  if (table.size() < 2) return;
  // Magnitudes start at entry 3 and phases at 64, both past the marker rows.
  const size_t wrap = table.size() - 2;
  size_t j = 3;
  size_t k = 64;
  for (size_t s = size_t(std::max(first, 0)); s < record.Signals.size(); ++s) {
    record.Signals[s].MagnitudeColour = vel::Color(table[j]);
    record.Signals[s].PhaseColour = vel::Color(table[k]);
    if (++j >= wrap) j = 3;
    // After the wrap phases go on from entry 3, not from 64.
    if (++k >= wrap) k = 3;
  }
}

size_t TCOutputWaveformData::GrowSignalArrays() {
  if (Records.empty()) return 0;
  // Slot 15 holds the type of the plot being read, and that type is used as the record's position.
  const int current = RecordAt(kCurrentPlotSlot, "a run has sixteen record slots").Header.PlotType;
  if (current < 0) return 0;
  TCOutputWaveformDataRecord& record = RecordAt(size_t(current), "no record for the current plot");
  size_t last = 0;
  for (TCSignal& signal : record.Signals) {
    // A header may have said 0 points (a file still being written): grow
    // from nothing too.
    last = std::max(2 * signal.Values.Size(), kMinimumGrowth);
    // Existing points are kept and the new room is filled with zeros. Lengths of 0 and 400 both
    // grow to 1024, a length of 1500 grows to 3000.
    signal.Values.values.resize(last, 0.0);
    if (signal.IsComplex) signal.Values2.values.resize(std::max(2 * signal.Values2.Size(), kMinimumGrowth), 0.0);
  }
  return last;
}
