#pragma once
// How the schematic reaches the window that draws its runs while the
// engine still writes them. The waveform window library installs it
// (tests install theirs); without one nothing marches on screen.

#include <vector>

#include "schematic/records/test_point_data.h"

class TCMarchingDisplay;
class TCVelmoranthDoc;

class TCMarchingDisplayLink {
 public:
  virtual ~TCMarchingDisplayLink() = default;
  // The graph window of `doc`'s results: the open one, else, with
  // `mayOpen`, one opened when the program options open graphs on their
  // own; null otherwise. Never closes a window. The window shows the nodes
  // of `testPoints` (the run's test markers) as the finished run will.
  virtual TCMarchingDisplay* FindMarchingDisplay(TCVelmoranthDoc& doc, bool mayOpen,
                                                 const std::vector<TCTestPointData>& testPoints) = 0;
  // The header of a plot of `doc`'s executing run has been read: its
  // signals can be offered before any value has come.
  virtual void MarchingSignalsKnown(TCVelmoranthDoc& /*doc*/, int /*plotType*/) {}
};

// Installs `link` (not owned; null removes it) and answers the previous.
TCMarchingDisplayLink* InstallMarchingDisplayLink(TCMarchingDisplayLink* link);
TCMarchingDisplayLink* GetMarchingDisplayLink();
