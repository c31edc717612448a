/*
 * Gives the setup pages their shared access to the graph header and the remembered page, and
 * merges an edited header into a run's record.
 */
#include "waveforms/setup/waveform_setup_page.h"

#include <stdexcept>

#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "schematic/records/schematic_object_data.h"
#include "simulation/settings/velmoranth_global_data.h"

TCOutputWaveformDataHeader* TCWaveformSetupPage::Header() const {
  return Record != nullptr ? Record->waveformHeader.get() : nullptr;
}

void TCWaveformSetupPage::RememberPage(int index) {
  GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastWaveformSheetPage] = index;
}

void KeepGraphSettingsInFirstRun(TCOutputWaveformDataRecord& record, const TCOutputWaveformDataHeader& header) {
  // Saved before Copy replaces it. With SelectedRun 2 the header carries run 2's flag, so the
  // saved one is put back; with 0 the copied flag stays.
  const int32_t displayed = record.Header.DisplayThisRun;
  record.Header.Copy(header);
  if (header.SelectedRun != 0) record.Header.DisplayThisRun = displayed;
  record.BindHeader();
}
