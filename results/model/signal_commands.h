#pragma once
// The requests a graph sends to every run at once: colour a signal's
// trace, or show one signal and hide another.

#include <string>

#include "platform/color.h"

struct TCSignalColourCommand {
  std::string SignalName;
  int Axis = 0;  // 0 or 1: the magnitude trace; any other value: the phase trace
  vel::Color Colour;
};

struct TCSignalSelectCommand {
  std::string ShowName;
  int ShowCode = 0;  // 0..7: the axes and kinds the signal is shown with
  std::string HideName;
  int HideCode = 0;  // 0..7: the axes the hidden signal leaves
  // Resolved from the names on the first record and reused for every run.
  int ShowIndex = -1;
  int HideIndex = -1;
};
