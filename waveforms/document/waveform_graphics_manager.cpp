/*
 * Starts a waveform page at zoom 1 and draws it with the schematic page's own code under briefly
 * swapped draw settings.
 */
#include "waveforms/document/waveform_graphics_manager.h"

#include "platform/serializable.h"
#include "schematic/page_drawing.h"
#include "schematic/records/zoom_table.h"

VEL_IMPLEMENT_SERIAL(TCWaveformGraphicsManager, 100)

TCWaveformGraphicsManager::TCWaveformGraphicsManager() {
  SetZoom(1.0f);
  SetZoomIndex(FindZoomIndex(1.0f));
}

void TCWaveformGraphicsManager::Redraw() {
  const vel::PageDrawSettings saved = vel::GetPageDrawSettings();
  vel::PageDrawSettings waveform = saved;
  waveform.drawSchematicBorder = saved.drawWaveformBorder;
  vel::SetPageDrawSettings(waveform);
  try {
    TCSchematicManager::Redraw();
  } catch (...) {
    // The settings are shared, so they are put back before the exception travels on.
    vel::SetPageDrawSettings(saved);
    throw;
  }
  vel::SetPageDrawSettings(saved);
}
