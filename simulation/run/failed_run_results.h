#pragma once
// What a run that failed leaves behind: nothing of the run before it. A
// netlist that cannot be written, an engine that cannot be found or
// started, or an output with nothing in it all end a run without results,
// and the earlier run's records would otherwise be listed, probed and drawn
// as if they were this schematic's as it stands now. A run the user stops
// is no failure: what it has is kept.

class TCVelmoranthDoc;

namespace vel {

// Empties the records of `root`'s runs and of the copies its sub-schematics
// were given, marks their pages' operating-point values unknown ("V?",
// "A?"), and tells the graph windows (the signals pane, the cursor read-out
// and the open graphs then show nothing of the earlier run).
void ForgetEarlierRunResults(TCVelmoranthDoc& root);

}  // namespace vel
