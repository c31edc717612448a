#pragma once
// A waveform view taking the focus: its document looks at the view's plot
// type, and the signals pane lists that plot of the owner's root runs.

#include <cstdint>

class TCOutputWaveformDoc;
class TCVelmoranthDoc;

void OnWaveformViewFocus(TCOutputWaveformDoc& doc, int32_t plotType);

// Another document window became the active one: the signals pane lists
// the runs of its schematic's root (a waveform window's at the plot it
// looks at), or nothing when that schematic has none or the window
// belongs to no schematic.
void FollowActiveDocument(TCVelmoranthDoc* schematic, TCOutputWaveformDoc* waveform);
