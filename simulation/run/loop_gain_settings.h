#pragma once
// The loop-gain settings a run carries in the re-run record's spare slots,
// copied into the document's measurement settings before the run: which
// derived signals the loaded run gets, and between which two nodes.

#include <string>

class TCVelmoranthDoc;

namespace vel {

// The net names of the two pins of the component `name`: false when it is
// missing, has not exactly two pins, touches ground while `allowGround` is
// off, or both pins are on one net.
bool FindLoopGainSourceNodes(TCVelmoranthDoc& doc, const std::string& name, std::string& node1,
                             std::string& node2, bool allowGround);

// Spare text 0 is the source; value 0 at 1.0 selects loop gain, value 24
// at 1.0 impedance, value 25 not 0 power (the first that matches wins),
// and the slots of forms not chosen are cleared. A chosen form whose
// source is not usable empties both nodes and logs a warning. The
// transient frequency measurement's settings (spare values 2, 4 to 7,
// spare text 1) are copied whatever the form.
void ApplyLoopGainSettings(TCVelmoranthDoc& doc);

}  // namespace vel
