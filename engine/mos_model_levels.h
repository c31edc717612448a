#pragma once
// MOSFET model levels as the netlist means them, kept through ngspice's
// PSpice compatibility mode. The netlist and its libraries number MOS
// levels as SPICE3 does (8 is BSIM3, 5 BSIM2, 6 MOS6); the compatibility
// mode, which the engine needs for vendor model text, renumbers `.model`
// cards of type NMOS and PMOS as PSpice numbers them: level 8 becomes BSIM4,
// level 6 BSIM3 and level 5 a model ngspice has not. So:
// - level 8 (no VERSION, or a 3.x one) is written as level 49, ngspice's
//   other number for BSIM3, which the mode leaves alone and which picks the
//   same BSIM3 version by VERSION;
// - levels 5 and 6 cannot be given to ngspice in that mode as the device
//   they name: the deck is refused, naming the model.
// Each rewrite adds a note for the log.

#include <string>
#include <vector>

namespace vel::engine {

// Rewrites the `.model` cards of `lines` in place (continuation lines
// included). Sets `refused` (when empty) for a level the mode cannot keep.
void KeepMosModelLevels(std::vector<std::string>* lines, std::vector<std::string>* notes, std::string* refused);

}  // namespace vel::engine
