#pragma once
// Nets the netlister makes of its own accord: an unconnected pin is tied to
// ground through a node named "_GMIN_NET" and a number (lower case once
// the engine has read it). No user drew or named such a net, so no list of
// signals to pick from offers it.

#include <string_view>

bool IsNetlisterInternalNet(std::string_view name);
