/*
 * Copies, moves, stores and resets one plot's header together with its signals. The header holds a
 * link to a signal vector, and copying or moving a header carries that link along, so each copy,
 * move and load rebinds it to the record's own vector afterwards.
 */
#include "results/model/output_waveform_data_record.h"

VEL_IMPLEMENT_SERIAL(TCOutputWaveformDataRecord, 100)

TCOutputWaveformDataRecord::TCOutputWaveformDataRecord(const TCOutputWaveformDataRecord& other)
    : vel::Serializable(other),
      TCLinkTarget(),
      Header(other.Header),
      Signals(other.Signals),
      Owner(other.Owner) {
  BindHeader();
}

TCOutputWaveformDataRecord::TCOutputWaveformDataRecord(TCOutputWaveformDataRecord&& other) noexcept
    : vel::Serializable(other),
      TCLinkTarget(),
      Header(std::move(other.Header)),
      Signals(std::move(other.Signals)),
      Owner(std::move(other.Owner)) {
  BindHeader();
  // The emptied source can still be used, so its header must link to its own vector again.
  other.BindHeader();
}

TCOutputWaveformDataRecord& TCOutputWaveformDataRecord::operator=(
    const TCOutputWaveformDataRecord& other) {
  if (this != &other) Copy(other);
  return *this;
}

TCOutputWaveformDataRecord& TCOutputWaveformDataRecord::operator=(TCOutputWaveformDataRecord&& other) {
  if (this == &other) return *this;
  // Keeps the target's SlotIndex: a record in slot 3 assigned from slot 5 stays 3, whereas move
  // construction takes the 5 over.
  Header = other.Header;  // the header's assignment is its copy
  Signals = std::move(other.Signals);
  Owner = other.Owner;
  BindHeader();
  other.BindHeader();
  return *this;
}

void TCOutputWaveformDataRecord::Copy(const TCOutputWaveformDataRecord& other) {
  Header.Copy(other.Header);
  Owner = other.Owner;
  Signals = other.Signals;
  // The copied header pointed at the other record's signals.
  BindHeader();
}

void TCOutputWaveformDataRecord::Serialize(vel::Archive& ar) {
  Header.Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount(Signals.size());
    for (TCSignal& signal : Signals) signal.Serialize(ar);
    return;
  }
  Signals.resize(ar.ReadCount(TCSignal::kSmallestStoredSize));
  for (TCSignal& signal : Signals) signal.Serialize(ar);
  BindHeader();
}

void TCOutputWaveformDataRecord::ResetAsCalculator() {
  Header.PlotType = 12;
  BindHeader();
  Header.DisplayedSignals.clear();
  for (TCSignal& signal : Signals) {
    // Only the values go; the signals stay in the list, so their count and indices hold.
    signal.Values.values.clear();
    signal.Values2.values.clear();
    signal.MagnitudeDisplay = -1;
    signal.PhaseDisplay = -1;
  }
}
