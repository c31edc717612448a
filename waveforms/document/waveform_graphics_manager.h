#pragma once
// The page of a waveform view: a schematic page in every respect but its
// drawing, which has no dot grid. Its stored form is the schematic page
// record unchanged, so pages move between the two kinds of window.

#include "schematic/schematic_manager.h"

class TCWaveformGraphicsManager : public TCSchematicManager {
  VEL_DECLARE_SERIAL(TCWaveformGraphicsManager)
 public:
  // The scroll extent of a waveform page at zoom 1, in both directions.
  static constexpr int32_t kPageExtent = 8181;

  // A waveform page starts at zoom 1: its scroll extent is the page
  // extent, and a graph made on it keeps the graph box's size.
  TCWaveformGraphicsManager();

  void DrawGrid(vel::DrawContext*, const vel::Rect&) override {}
  // The page drawn as a schematic page is, with the border drawn by the
  // waveform border setting instead of the schematic one.
  void Redraw() override;
};
