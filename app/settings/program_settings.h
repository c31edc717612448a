#pragma once
// The program settings at start-up and at exit, on the one settings record
// (GetVelmoranthGlobalData) and the settings file of the Default data
// folder.

// Registers the settings classes, loads the settings file (a missing or
// damaged one gives the defaults, see program_settings_file.h), sets the
// printer page from the screen, recomputes the default paths, and fills
// the lower libraries' settings views. Runs before the library object
// starts, which takes its set-up path from here.
void LoadProgramSettings();

// Writes the settings file; false, after a message box, when it could not
// be written (the old file stays). The "Save Now" button calls it too.
bool SaveProgramSettings();

// At exit: saves without a question while "Save workspace changes on exit"
// is set, else asks "Save all program setup changes?" and saves on Yes.
// False only when a save was asked for and failed.
bool SaveProgramSettingsOnExit();
