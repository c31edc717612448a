#pragma once
// Whether a wire's net name is one the automatic naming gives (and may
// give again) rather than one a user chose: only those may be left to the
// next naming pass, which spreads another wire's name over the net.

#include <string_view>

namespace vel {

// Empty, or "node" in any case followed by nothing but digits ("Node12",
// "NODE", "node7"). A user's "anode", "VNODE_OUT" or "cathode_node" is
// the user's own.
bool IsAutomaticNetName(std::string_view name);

}  // namespace vel
