#pragma once
// What the program saves when the user leaves it, and the "Save Now" of
// the program options.
//
// The exit first handles the library changes (library_shutdown.h), then
// the open schematics (none yet: schematics do not open in this build),
// then the program setup: saved without a question while "Save workspace
// changes on exit" is set, else only when "Save all program setup
// changes?" is answered Yes. Answering No saves none of the setup: not the
// settings file, not the library set-up and databases, not the clipboard.
// No failure keeps the program from closing; each is shown in a message
// box and leaves the file it could not replace as it was.

// The program setup, in this order: the settings file of the Default
// folder, the library set-up with its databases at the set-up path, then
// the schematic clipboard (when one is registered) at the settings'
// clipboard path. Every step runs whatever the ones before gave. False
// when any of them failed.
bool SaveProgramSettings();

// The whole exit save. True to let the program close (always, until open
// schematics can ask to cancel).
bool SaveAllOnExit();
