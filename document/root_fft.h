#pragma once
// The FFT of a schematic's runs, asked for from a schematic page or from a
// waveform window alike.

class TCVelmoranthDoc;

namespace vel {

// The root schematic of `doc` computes the FFT of its runs under the wait
// cursor (cleared also when the computation throws).
void CalculateRootFFT(TCVelmoranthDoc& doc);

}  // namespace vel
