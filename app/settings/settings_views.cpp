#include "app/settings/settings_views.h"

#include <algorithm>
#include <cstdint>

#include "document/drawing_settings_views.h"
#include "foundation/program_options_view.h"
#include "libraries/library_files.h"
#include "results/model/output_waveform_data_header.h"
#include "schematic/schematic_manager.h"
#include "simulation/settings/velmoranth_global_data.h"

void ApplySettingsViews(const TCVelmoranthGlobalData& settings) {
  vel::ApplyDrawingSettingsViews(settings);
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
