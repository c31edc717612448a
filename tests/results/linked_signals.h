#pragma once
// Links a header to a signal list that a test keeps alive for as long as it
// uses the header: the link's holder lives for the whole test program.

#include <vector>

#include "results/model/output_waveform_data_header.h"
#include "results/model/signal.h"
#include "results/model/waveform_owner.h"

namespace vel::testing {

inline void LinkSignals(TCOutputWaveformDataHeader& header, std::vector<TCSignal>& signals) {
  static const TCLinkTarget kTestLifetime;
  header.Signals = {&signals, kTestLifetime};
}

}  // namespace vel::testing
