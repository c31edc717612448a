#pragma once
// The program-wide probe switches every schematic and waveform window
// offers: Probe Mode (a plain left press probes, as Alt does) and the
// display format a new probe starts with. Both live in the program
// settings, so they are saved with them, and reach the pages at once.

#include <cstdint>

namespace vel {

bool ProbeModeOn();
// Flips the settings' switch and the pages' drawing view of it; answers
// the new state.
bool ToggleProbeMode();
// "SignalOnClick TestPoint Setup": the test point dialog on a marker
// without labels that shows the default format; OK makes the chosen
// format the default of the settings and of the next probe.
void RunTestPointDefaults();

}  // namespace vel
