#pragma once
// ngspice runs the start-up script `.spiceinit` of its working folder, or
// else of the user's home, when it starts: commands such as `shell` that a
// file beside a schematic could hold. The engine starts ngspice in a
// private folder of its own holding an empty `.spiceinit`, with that folder
// as its home too, so it reads neither. ngspice's own `spinit` (the code
// models) is still read from its installation.

#include <string>

namespace vel::engine {

// Makes the folder and moves the process into it; false (with the reason)
// when it cannot. Paths the process still needs must be absolute before.
bool EnterPrivateStartFolder(std::string* folder, std::string* error);

// Removes the folder once ngspice has started; the process stays in it, so
// nothing can be written there by a relative path.
void RemovePrivateStartFolder(const std::string& folder);

}  // namespace vel::engine
