#pragma once
// The library part of shut-down: the model libraries, symbol files and
// circuit files that changed, then the library set-up with its databases,
// so that the next start finds what this run left (and does not take the
// first-start route again). Problems go to the log; none stops the exit.

void SaveLibrariesAtExit();
