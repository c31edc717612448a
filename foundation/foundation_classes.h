#pragma once

// Registers every persistent class of the foundation library with the
// archive's class registry. Called at start-up and by tests.
void RegisterFoundationClasses();
