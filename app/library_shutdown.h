#pragma once
// The library part of shut-down, in the two steps the exit takes: first
// the model libraries, symbol files and circuit files that changed (each
// group asked about or saved as the general program options say), later,
// with the program settings, the library set-up with its databases, so
// that the next start finds what this run left (and does not take the
// first-start route again). No failure stops the exit; each is reported
// in a message box, since the log pane is closing with the window.

class TCProgramOptionsGeneral;

// The three groups in the order models, symbols, circuits. With a group's
// prompt option set the question ("Save all model changes?" and so on)
// decides; otherwise its save-on-exit option does. A save that fails shows
// "Unable to save models", "Unable to save symbols" or "Unable to save
// circuits". False when any save that ran failed.
bool SaveLibraryChangesAtExit(const TCProgramOptionsGeneral& options);

// The library set-up file at the program's set-up path, the built-in table
// and the three database files. False, after a message box naming the
// set-up file, when any of them could not be written.
bool SaveLibrarySetupAndDataBases();
