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
// belongs to no schematic. `frontPlotType` is the plot of the waveform
// view whose frame came to the front (-1: none): a frame brought forward
// by its tab or the Window menu need not take the focus, and the pane
// lists what it shows all the same. The cursor read-out, which showed the
// window before, starts empty.
void FollowActiveDocument(TCVelmoranthDoc* schematic, TCOutputWaveformDoc* waveform,
                          int32_t frontPlotType = -1);
