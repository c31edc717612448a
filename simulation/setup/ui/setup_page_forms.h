#pragma once
// The forms of the Simulation Setup sheet's pages, each made from its
// page's form table and made known to the Qt sheet host by its template
// id. Called once at start-up (and by tests and benchmarks that show the
// sheet).

void RegisterSimulationSetupForms();
