/*
 * Transfers the waveform-window settings, ints first.
 */
#include "simulation/records/waveform_data.h"

VEL_IMPLEMENT_SERIAL(TCWaveformData, 100)

void TCWaveformData::Serialize(vel::Archive& ar) {
  Reserved.Serialize(ar);
  // The files' order starts with IntD, so this list must not be sorted by name.
  for (int32_t* value : {&IntD, &IntA, &IntC, &IntE, &IntF, &IntG}) ar.Transfer(*value);
  if (ar.IsStoring()) {
    ar.WriteBytes(Block.data(), Block.size());
  } else {
    ar.ReadBytes(Block.data(), Block.size());
  }
}
