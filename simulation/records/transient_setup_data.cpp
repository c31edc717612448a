/*
 * Stores and loads the transient record, packing six switches into one word through a pointer list
 * that both directions share, so their bit numbers cannot drift apart.
 */
#include "simulation/records/transient_setup_data.h"

#include <array>

#include "simulation/records/load_through_copy.h"

VEL_IMPLEMENT_SERIAL(TCTransientSetupData, TCTransientSetupData::kSchema)

namespace {

constexpr int32_t kPlotFourierMarker = 2;
constexpr int32_t kNoPlotFourierMarker = -2;

// The flags in the order of their bits.
std::array<int32_t*, 6> FlagsInBitOrder(TCTransientSetupData& t) {
  // A position in this list is a bit number in files, so moving or inserting an entry would change
  // what stored words mean.
  return {&t.UseInitialConditions, &t.FlagsValid, &t.LinearizeForFFT,
          &t.MarchingWaveforms,    &t.FullScaleMarching, &t.RealTimeChanges};
}

}  // namespace

void TCTransientSetupData::Serialize(vel::Archive& ar) {
  if (ar.IsStoring()) {
    Sweep.Serialize(ar);
    ar << FourierFrequency << MaxStep << FourierEnabled << FourierOutputIndex << Text1 << Text2
       << PrintTransient << PlotTransient << PrintFourier;
    // A PlotFourier of 3 goes out as -2 and therefore loads as 0.
    ar << (PlotFourier == 1 ? kPlotFourierMarker : kNoPlotFourierMarker);
    int32_t flags = 0;
    int bit = 0;
    for (const int32_t* flag : FlagsInBitOrder(*this)) {
      // By the defaults only FlagsValid (bit 1) and FullScaleMarching (bit 4) are set, which gives
      // 2 + 16 = 18.
      if (*flag != 0) flags |= 1 << bit;
      ++bit;
    }
    ar << flags;
    return;
  }
  LoadThroughCopy(*this, [&ar](TCTransientSetupData& t) {
    t.Sweep.Serialize(ar);
    ar >> t.FourierFrequency >> t.MaxStep >> t.FourierEnabled >> t.FourierOutputIndex >> t.Text1 >>
        t.Text2 >> t.PrintTransient >> t.PlotTransient >> t.PrintFourier;
    int32_t marker = 0;
    ar >> marker;
    // With another marker the load ends here, before a flags word is read, and PlotFourier and the
    // six switches keep the values t already had.
    if (marker != kPlotFourierMarker && marker != kNoPlotFourierMarker) return;
    t.PlotFourier = marker == kPlotFourierMarker ? 1 : 0;
    int32_t flags = 0;
    ar >> flags;
    int bit = 0;
    for (int32_t* flag : FlagsInBitOrder(t)) {
      *flag = (flags >> bit) & 1;
      ++bit;
    }
  });
}

void TCTransientSetupData::CopySettings(const TCTransientSetupData& source) {
  const std::string text1 = Text1;
  const std::string text2 = Text2;
  const int32_t fourierOutputIndex = FourierOutputIndex;
  *this = source;
  Text1 = text1;
  Text2 = text2;
  FourierOutputIndex = fourierOutputIndex;
}
