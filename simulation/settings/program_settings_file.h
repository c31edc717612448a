#pragma once
// The settings file at start-up and when the settings are saved: where it
// lies, what a missing, unreadable, short or damaged file does, and the
// library index files that are rebuilt when there are no settings.
//
// Nothing here deletes a file. When the settings are missing or nearly
// empty, the library index files of the Default folder are moved into a
// backup folder beside them, so that the library object rebuilds them from
// the list files while the old ones stay at hand. A damaged settings file
// is kept beside the new one under a name of its own.
//
// Start-up runs before the log pane exists, so every report is a message
// box.

#include <string>
#include <string_view>
#include <vector>

#include "simulation/settings/velmoranth_global_data.h"

inline constexpr std::string_view kSettingsCorruptedMessage = "The Velmoranth.ini file is corrupted";
inline constexpr std::string_view kBackupFolderName = "Backup";

// The files the library object rebuilds when they are gone, in the order
// they are handled: "Velmoranth" followed by each extension.
inline constexpr std::string_view kLibraryIndexExtensions[] = {
    ".jcb", ".jcl", ".jkl", ".jdb", ".jef", ".jff", ".jml", ".qvi", ".qvl", ".qvm", ".sym"};

struct LibraryIndexBackup {
  std::string folder;               // where the files went; empty when none was there
  std::vector<std::string> moved;   // file names moved
  std::vector<std::string> failures;  // one text per file that stayed where it was
};

// Moves every library index file of `defaultFolder` that exists into a new
// folder "Backup/<date and time>/" beside them. Creates nothing when none
// exists. A file that cannot be moved stays and is listed in failures.
LibraryIndexBackup BackUpLibraryIndexFiles(const std::string& defaultFolder);

enum class SettingsLoadOutcome {
  Loaded,        // read whole with its trailer
  WrongTrailer,  // read whole; the trailer differs (40162, what was read stays)
  Damaged,       // ended early or held nonsense (40162, defaults, file kept aside)
  Missing,       // no file: defaults, index files backed up
  TooShort,      // under 10 bytes: defaults, index files and the file backed up
  Unreadable,    // there but cannot be opened: defaults, nothing touched
};

struct SettingsLoadReport {
  SettingsLoadOutcome outcome = SettingsLoadOutcome::Missing;
  std::string settingsPath;
  std::string keptDamagedPath;  // Damaged: where the damaged file now lies
  LibraryIndexBackup backup;
  // Companion files that could not be read (whatever the settings file did).
  std::vector<SettingsCompanionFault> companionFaults;
};

// Loads `settings` from the settings file of `defaultFolder` as start-up
// does, shows what the user must know, and answers what happened. The
// record is only changed by a load that read the whole file.
SettingsLoadReport LoadProgramSettingsFile(TCVelmoranthGlobalData& settings,
                                           const std::string& defaultFolder);

// Writes `settings` to the settings file of `defaultFolder` (safe replace:
// the old file stays as it was unless the whole new one was written). A
// settings file there that cannot be read is first renamed
// "Velmoranth.qvi.unreadable" (numbered when taken). False, after a message
// box that says so, when it could not be saved.
bool SaveProgramSettingsFile(TCVelmoranthGlobalData& settings, const std::string& defaultFolder);
