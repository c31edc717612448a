#include "document/probe_settings.h"

#include "dialogs/sheets/test_point_dialog.h"
#include "platform/dialog_results.h"
#include "schematic/page_drawing.h"
#include "schematic/records/schematic_pin_data.h"
#include "schematic/schematic_manager.h"
#include "simulation/settings/velmoranth_global_data.h"

namespace vel {

namespace {

// A marker's pin carries its net in the fifth of its labels.
constexpr size_t kMarkerPinLabels = 5;

}  // namespace

bool ProbeModeOn() { return GetVelmoranthGlobalData().Draw.SpareInt1 != 0; }

bool ToggleProbeMode() {
  // The drawing record keeps the switch in the one int flag no page of
  // the options shows.
  int32_t& flag = GetVelmoranthGlobalData().Draw.SpareInt1;
  flag = flag != 0 ? 0 : 1;
  PageDrawSettings page = GetPageDrawSettings();
  page.probeMode = flag;
  SetPageDrawSettings(page);
  return flag != 0;
}

void RunTestPointDefaults() {
  TCTestPointData& defaults = GetVelmoranthGlobalData().Config.TestPoint;
  TCTestPointDlg dialog;
  TCSchematicObjectData& record = dialog.Record();
  record.SetLabelCount(0);
  TCSchematicPinData pin;
  pin.parts.resize(kMarkerPinLabels);
  record.pins.assign(1, pin);
  record.valueC = int16_t(defaults.value1);
  if (dialog.DoModal() != kIdOk) return;
  const int32_t format = dialog.Record().valueC;
  defaults.value1 = format;
  defaults.value2 = format;
  defaults.value6 = 1;
  // The next probe of any page starts from it.
  TCSchematicManager::SetDefaultProbe(defaults);
}

}  // namespace vel
