#pragma once
// A waveform view taking the focus: its document looks at the view's plot
// type, and the signals pane lists that plot of the owner's root runs.

#include <cstdint>

class TCOutputWaveformDoc;

void OnWaveformViewFocus(TCOutputWaveformDoc& doc, int32_t plotType);
