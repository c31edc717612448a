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

// Writes the settings file alone; false, after a message box, when it
// could not be written (the old file stays). The program setup save
// (app/program_exit.h) runs it first.
bool SaveSettingsFile();
