#pragma once
// ngspice runs the start-up script `.spiceinit` of its working folder, or
// else of the user's home, when it starts: commands such as `shell` that a
// file beside a schematic could hold. The engine starts ngspice in a
// private folder of its own holding a `.spiceinit` of its own, with that
// folder as its home too, so it reads neither. That script sets the one
// behaviour every netlist needs: vendor model text is in PSpice form
// (`ako:` models, among others), which ngspice reads only in its PSpice
// compatibility mode, and only when the mode is set before it starts. ngspice's own `spinit` (the code
// models) is still read from its installation. The script is read only while
// ngspice starts: after that the process goes back to its own working
// folder and environment, where a deck's relative data files (a file
// source's input, say) are found.

#include <optional>
#include <string>
#include <string_view>

namespace vel::engine {

// The start-up script: PSpice compatibility for the whole netlist, not
// only for the libraries it includes.
inline constexpr std::string_view kStartScript = "set ngbehavior=psa\n";

struct PrivateStart {
  std::string folder;
  int original_folder = -1;  // a descriptor of the working folder left
  std::optional<std::string> home;
  std::optional<std::string> config_home;
};

// Makes the folder and moves the process into it, its home pointing there;
// false (with the reason) when it cannot.
bool EnterPrivateStartFolder(PrivateStart* start, std::string* error);

// Once ngspice has started: back to the working folder and the environment
// as they were, and the private folder removed. False when the working
// folder could not be entered again (relative data files then fail).
bool LeavePrivateStartFolder(PrivateStart* start);

}  // namespace vel::engine
