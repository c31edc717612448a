#pragma once
// The step a transient run is written with, and how many points such a run
// makes: the netlist's card and the reader that sizes its arrays for a run
// still being written agree on both.

#include <cstdint>

#include "simulation/records/transient_setup_data.h"

// The maximum step, or fifty steps over the run when that is not above 0.
double TransientCardStep(const TCTransientSetupData& tran);
// Points to hold for the run: one per card step from start to stop, plus a
// margin for the steps the engine adds, at most `most`; 0 when the span
// or the step gives no count.
int64_t TransientPlannedPoints(const TCTransientSetupData& tran, int64_t most);
