#pragma once

// Registers every persistent class of this library (and of the libraries
// below it) with the archive's class registry.
void RegisterResultsModelClasses();
