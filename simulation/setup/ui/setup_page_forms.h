#pragma once
// The forms of the Simulation Setup sheet's pages, made from each page's
// control table and made known to the Qt sheet host by their template ids.
// Called once at start-up (and by tests and benchmarks that show the sheet).

#include <memory>
#include <span>

#include "simulation/setup/setup_page.h"

class QWidget;

void RegisterSimulationSetupForms();
// The form of one control table: every control named by its id.
std::unique_ptr<QWidget> MakeSetupPageForm(std::span<const TCControlRow> table);
