#pragma once
// Element lines whose form ngspice spells differently from the netlist the
// front end writes, rewritten so that ngspice computes what the part means:
// - the current-controlled switch, written with four nodes (output pair,
//   then the pins the controlling current flows through) and a CSW model,
//   under a name beginning "CS" or "S": ngspice's `W` switch with a
//   zero-volt sensing source between the controlling pins;
// - current-controlled sources (F, H) whose controlling current flows
//   through two pins of their own: a zero-volt sensing source between the
//   pins, named on the source's line;
// - JFETs and MESFETs with a fourth (substrate) node, which ngspice's
//   devices have not: the node is left out; a `J` part whose model is a
//   MESFET model (NMF, PMF) becomes ngspice's `Z` element;
// - behavioural sources (B) written with four nodes (inputs "+", "-", then
//   outputs o1, o2): the source sits between the outputs; the inputs, which
//   carry no current, are left out.
// Each rewrite adds a note for the log.

#include <string>
#include <vector>

namespace vel::engine {

// Prefix of the sensing sources added for current-controlled parts.
inline constexpr const char* kSensePrefix = "vvel_sense_";
// Prefixes of parts renamed for ngspice (a current-controlled switch
// becomes a `W`, a MESFET under `J` a `Z`); the raw output and the
// netlist's `.SAVE` lines use the part's own name.
inline constexpr const char* kSwitchPrefix = "wvel_";
inline constexpr const char* kMesfetPrefix = "zvel_";

// Rewrites the deck's lines in place (the title line, index 0, is left
// alone); continuation lines of a rewritten element are folded into it.
// `.SAVE` targets naming a renamed part (`@CS1[i]`) are renamed with it.
void RewriteElementForms(std::vector<std::string>* lines, std::vector<std::string>* notes);

}  // namespace vel::engine
