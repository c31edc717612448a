#pragma once
// Commands to ngspice from the engine's threads (never from its callbacks).

#include <ngspice/sharedspice.h>

#include <cctype>
#include <cstring>
#include <string>

namespace vel::engine {

inline int Command(const std::string& command) {
  std::string text = command;
  return ngSpice_Command(text.data());
}

// Device names go into an ngspice command: only the characters of SPICE
// instance names are let through.
inline bool IsPlainDeviceName(const std::string& name) {
  if (name.empty() || name.size() > 200) return false;
  for (unsigned char c : name)
    if (!std::isalnum(c) && std::strchr("_.:#$+-", c) == nullptr) return false;
  return true;
}

}  // namespace vel::engine
