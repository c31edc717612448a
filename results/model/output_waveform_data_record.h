#pragma once
// One plot of one run: the plot's settings (the header) and its signal
// vectors; signal 0 is the plot's x axis. The header's signal link always
// points at this record's own signals: every construction, copy and move
// sets it again, so a record can never lend out another record's signals.

#include <vector>

#include "platform/archive.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/signal.h"
#include "results/model/waveform_owner.h"

// A link target: a header's link to the signals reads as absent once the
// record holding them has gone.
class TCOutputWaveformDataRecord : public vel::Serializable, public TCLinkTarget {
  VEL_DECLARE_SERIAL(TCOutputWaveformDataRecord)
 public:
  TCOutputWaveformDataRecord() { BindHeader(); }
  TCOutputWaveformDataRecord(const TCOutputWaveformDataRecord& other);
  TCOutputWaveformDataRecord(TCOutputWaveformDataRecord&& other) noexcept;
  TCOutputWaveformDataRecord& operator=(const TCOutputWaveformDataRecord& other);
  TCOutputWaveformDataRecord& operator=(TCOutputWaveformDataRecord&& other);

  // The header's form, the int32 signal count, then every signal.
  void Serialize(vel::Archive& ar) override;
  // The header by its copy, the owner and every signal with its values.
  void Copy(const TCOutputWaveformDataRecord& other);
  // Turns the record into the calculator's: plot type 12, no traces, every
  // signal emptied and hidden.
  void ResetAsCalculator();
  // Points the header back at this record's signals.
  void BindHeader() { Header.Signals = {&Signals, *this}; }

  // The fewest bytes a stored record takes: a header with empty texts and
  // no names, and a signal count.
  static constexpr size_t kSmallestStoredSize = 263 + 4;

  TCOutputWaveformDataHeader Header;
  std::vector<TCSignal> Signals;
  TCWaveformOwnerLink Owner;
  // The value a parametric collation found in this record (real or
  // magnitude, and imaginary or phase), and whether the signal it came
  // from has a second part; not stored.
  double CollatedValue = 0.0;
  double CollatedValue2 = 0.0;
  bool CollatedComplex = false;
};
