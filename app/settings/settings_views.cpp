#include "app/settings/settings_views.h"

#include <algorithm>
#include <cstdint>

#include "foundation/font_settings.h"
#include "foundation/program_options_view.h"
#include "libraries/library_files.h"
#include "results/model/output_waveform_data_header.h"
#include "schematic/page_drawing.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/records/graphic_settings_from_records.h"
#include "schematic/schematic_manager.h"
#include "simulation/records/screen_measurement.h"
#include "simulation/settings/velmoranth_global_data.h"

namespace {

constexpr int32_t kLargestGraphOffset = 4096;

}  // namespace

void ApplySettingsViews(const TCVelmoranthGlobalData& settings) {
  vel::SetGraphicSettings(vel::MakeGraphicSettings(settings.Draw, settings.Colors));
  vel::SetFontSettings(MakeFontSettings(settings.Fonts));

  vel::PageDrawSettings page = vel::GetPageDrawSettings();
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
  page.graphOffset = std::clamp(settings.Draw.SpareInt6, -kLargestGraphOffset, kLargestGraphOffset);
  // The waveform settings' automatic selection: a cursor on another trace
  // selects that signal's axis, so the axis labels follow the cursor.
  page.graphLabelsFollowCursor = settings.Waveform.IntF;
  vel::SetPageDrawSettings(page);
  // The waveform settings' flag after the automatic selection: whether a
  // range the user fixed is still rounded to whole divisions.
  SetAxisScaleQuantisation(settings.Waveform.IntG != 0);

  TCSchematicManager::SetDefaultProbe(settings.Config.TestPoint);

  const TCProgramOptionsGeneral& general = settings.ProgramOptions.General;
  ProgramOptionsView options = GetProgramOptionsView();
  options.addSubcktCurrentProbes = general.AddSubcktCurrentSources != 0;
  options.flattenNestedSubckts = general.FlattenNestedSubckts != 0;
  options.flatNetlist = general.FlatNetlist != 0;
  options.autoDisplayGraphs = general.AutoDisplayGraphs != 0;
  options.interpolatedPoints = general.InterpolatedPoints != 0;
  options.x2CursorMode = general.X2CursorMode != 0;
  // The model searches' "Ignore path" is the generic record's search option.
  options.ignoreLibraryPath = settings.Generic.ModelSearchOption != 0;
  // Pages know no document below this library: the switch comes from the
  // program's default analysis setup, the one new documents start from.
  options.deviceOperatingPoints = settings.AnalysisSetup.DC.ShowDeviceOperatingPoints != 0;
  SetProgramOptionsView(options);

  SetLibrarySetupPath(settings.Generic.LibrarySetupPath);
}

void TakeBackSettingsViews(TCVelmoranthGlobalData& settings) {
  const bool ignorePath = GetProgramOptionsView().ignoreLibraryPath;
  // A stored value the record's readers take as "on" stays as it was.
  if (ignorePath != (settings.Generic.ModelSearchOption != 0)) {
    settings.Generic.ModelSearchOption = ignorePath ? 1 : 0;
  }
  settings.Generic.LibrarySetupPath = GetLibrarySetupPath();
}
