#include "document/drawing_settings_views.h"

#include <algorithm>
#include <cstdint>

#include "foundation/font_settings.h"
#include "schematic/page_drawing.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/records/graphic_settings_from_records.h"
#include "simulation/records/screen_measurement.h"
#include "simulation/settings/velmoranth_global_data.h"

namespace vel {

namespace {

constexpr int32_t kLargestGraphShift = 4096;

}  // namespace

void ApplyDrawingSettingsViews(const TCVelmoranthGlobalData& settings) {
  SetGraphicSettings(MakeGraphicSettings(settings.Draw, settings.Colors));
  SetFontSettings(MakeFontSettings(settings.Fonts));

  PageDrawSettings page = GetPageDrawSettings();
  page.displayGrid = settings.Draw.DisplayGrid;
  page.drawSchematicBorder = settings.Draw.DrawSchematicBorder;
  page.printableRect = settings.Printer.PageRect;
  page.printScaleFactor = GetPrintScaleFactor();
  page.floatingLabels[0] = settings.Draw.FloatingLabelsSchematic;
  page.floatingLabels[1] = settings.Draw.FloatingLabelsGraphs;
  // The drawing record keeps the "Probe Mode" switch in its one int flag
  // that no page of the options dialog shows.
  page.probeMode = settings.Draw.SpareInt1;
  page.drawWaveformBorder = settings.Draw.DrawWaveformBorder;
  // The drawing record's last memory-only int is how far a new graph moves
  // up on a page drawn without its border. It is clamped so that no value
  // can push a graph a page away.
  page.graphOffset = std::clamp(settings.Draw.SpareInt6, -kLargestGraphShift, kLargestGraphShift);
  // The waveform settings' automatic selection: a cursor on another trace
  // selects that signal's axis, so the axis labels follow the cursor.
  page.graphLabelsFollowCursor = settings.Waveform.IntF;
  SetPageDrawSettings(page);
}

}  // namespace vel
