#pragma once
// What every page of the "Waveform Setup" sheet is given: the record copy
// whose graph header it edits, the first run's data and the runs. A page
// whose needs are missing does nothing.

#include "platform/property_sheet.h"

class TCOutputWaveformData;
class TCOutputWaveformDataHeader;
class TCOutputWaveformDataRecord;
class TCSchematicObjectData;
class TCWaveformDataRuns;

class TCWaveformSetupPage : public vel::TCPropertyPage {
 public:
  // Not owned; set before the sheet opens.
  TCSchematicObjectData* Record = nullptr;
  TCOutputWaveformData* RunData = nullptr;
  TCWaveformDataRuns* Runs = nullptr;

 protected:
  using TCPropertyPage::TCPropertyPage;
  // The graph header of the record copy, or null.
  TCOutputWaveformDataHeader* Header() const;
  // The page's index remembered as the sheet's last page.
  static void RememberPage(int index);
};

// The first run's `record` takes the graph's settings. The graph's display
// flag belongs to the run its Signals page showed last: the record keeps
// its own unless that was the first run.
void KeepGraphSettingsInFirstRun(TCOutputWaveformDataRecord& record, const TCOutputWaveformDataHeader& header);
