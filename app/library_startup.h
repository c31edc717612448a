#pragma once
// The library part of start-up: the persistent classes, the user's data
// folder filled from the shipped tree, and the one library object loaded
// from the library set-up (or, the first time, from the list files and the
// default model library). Problems go to the log; none stops the program.

void StartLibraries();
