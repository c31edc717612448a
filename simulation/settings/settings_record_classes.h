#pragma once

// Registers the settings records (and every class of the libraries below)
// with the archive's class registry.
void RegisterSimulationSettingsClasses();
