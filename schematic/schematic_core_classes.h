#pragma once

// Registers every persistent class of the page and library cores (and of
// the libraries below them) with the archive's class registry.
void RegisterSchematicCoreClasses();
