#pragma once
// What the program saves when the user leaves it, and the "Save Now" of
// the program options.
//
// The exit first handles the library changes (library_shutdown.h), then
// the open schematics (the application's step, which may cancel the exit),
// then the program setup: saved without a question while "Save workspace
// changes on exit" is set, else only when "Save all program setup
// changes?" is answered Yes. Answering No saves none of the setup: not the
// settings file, not the library set-up and databases, not the clipboard.
// Each failure is shown in a message box and leaves the file it could not
// replace as it was; when any save failed, the user is asked whether to
// close all the same, so nothing is lost unknowingly.

#include <functional>

// The program setup, in this order: the settings file of the Default
// folder, the library set-up with its databases at the set-up path, then
// the schematic clipboard (when one is registered) at the settings'
// clipboard path. Every step runs whatever the ones before gave. False
// when any of them failed.
bool SaveProgramSettings();

// Asked whether to close although something could not be saved.
inline constexpr const char* kCloseAfterFailedSaveQuestion =
    "Some changes could not be saved (see the messages before this one). Close Velmoranth anyway?";

// The whole exit save. `closeSchematics` asks about and closes the open
// schematics; false from it cancels the exit before the setup is handled.
// True to let the program close.
bool SaveAllOnExit(const std::function<bool()>& closeSchematics = {});
