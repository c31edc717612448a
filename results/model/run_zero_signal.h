#pragma once
// Graphs draw every run through run 0's pixel mappings: the axes, labels
// and values at a pixel read run 0's signals of the header's plot type.

class TCOutputWaveformDataHeader;
class TCSignal;

// The signal `index` of run 0's record of the header's plot type; null
// without runs, run 0, that record or that signal.
const TCSignal* RunZeroSignal(const TCOutputWaveformDataHeader& header, int index);
