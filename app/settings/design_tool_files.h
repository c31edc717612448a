#pragma once
// The design tools' records that travel beside the settings file: each is
// made with its defaults before the settings load, read from its file at
// start-up and written at exit, with the settings.

// Registers them as the settings file's companions; once per process,
// however often the settings are loaded.
void RegisterDesignToolFiles();
