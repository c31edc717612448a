#pragma once

// Registers every persistent class of the schematic records library (and of
// the libraries below it) with the archive's class registry.
void RegisterSchematicRecordClasses();
