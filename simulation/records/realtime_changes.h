#pragma once
// Whether parts edited while the schematic simulates go to the running
// engine. The run reads it from the root schematic's setup when it opens
// the engine, and the edit from the same setup when it sends: a run that
// was opened without it takes no change.

#include "simulation/records/analysis_setup.h"

inline bool RealTimeChangesOn(const TCAnalysisSetup* rootSetup) {
  return rootSetup != nullptr && rootSetup->Transient.RealTimeChanges != 0;
}
