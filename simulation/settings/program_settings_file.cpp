/*
 * Loads the program settings at start-up and saves them later, sorting what lies at the settings
 * path into outcomes. A missing or very short file sends the library index files to a backup
 * folder, an unreadable one is left alone until a save renames it, and one that fails while being
 * parsed is kept aside. Loading fills a separate record and copies it over once the read has
 * finished. The helpers that touch files return reports, and the Show functions turn these into
 * message boxes.
 */
#include "simulation/settings/program_settings_file.h"

#include <chrono>
#include <ctime>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/archive_exception.h"
#include "platform/byte_stream.h"
#include "platform/ui_services.h"
#include "simulation/settings/kept_aside_file.h"

namespace fs = std::filesystem;

namespace {

// In bytes: a file of 9 is handled like a missing one, while a file of 10 goes on to be parsed.
constexpr uintmax_t kShortestSettingsFile = 10;

// Local time down to the second. The time part uses hyphens because the stamp becomes a folder
// name; its 19 characters fit the buffer for four-digit years.
std::string NowStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H-%M-%S", &local);
  return text;
}

// A folder name not in use yet: the stamp, then the stamp with " (2)" and
// so on, so two starts within one second keep both sets.
fs::path FreshFolder(const fs::path& parent, const std::string& stem) {
  std::error_code ec;
  fs::path candidate = parent / stem;
  // With the ec overload an error makes fs::exists answer false, so a failed check ends the loop
  // instead of throwing.
  for (int n = 2; fs::exists(candidate, ec); ++n) {
    candidate = parent / (stem + " (" + std::to_string(n) + ")");
  }
  return candidate;
}

// One box for the design tools' files that could not be read.
void ShowCompanionFaults(const std::vector<SettingsCompanionFault>& faults) {
  if (faults.empty()) return;
  std::string text;
  for (const SettingsCompanionFault& fault : faults) {
    if (!text.empty()) text += "\n\n";
    text += "The file " + fault.path + " could not be read (" + fault.reason +
            "); its tool starts with its default settings. ";
    // An empty keptPath means the file could not be kept aside, and then keepError holds the
    // reason.
    if (fault.keptPath.empty()) {
      text += "The damaged file could not be kept aside (" + fault.keepError + ") and stays as " +
              fault.path + "; it is not written over.";
    } else {
      text += "The damaged file was kept as " + fault.keptPath + ".";
    }
  }
  vel::Ui().ShowMessage(text, vel::MessageButtons::Ok, vel::MessageIcon::Warning);
}

void ShowBackup(const LibraryIndexBackup& backup) {
  // Silent when no index file was there, as on a first start. A partly failed backup fills both
  // lists, and the box then tells both.
  if (backup.moved.empty() && backup.failures.empty()) return;
  std::string text;
  if (!backup.moved.empty()) {
    text = "The program settings were missing or empty, so the library index files are rebuilt. "
           "The previous ones were moved to " + backup.folder + ".";
  }
  for (const std::string& failure : backup.failures) {
    if (!text.empty()) text += "\n";
    text += failure;
  }
  vel::Ui().ShowMessage(text, vel::MessageButtons::Ok, vel::MessageIcon::Information);
}

// Perhaps a permission problem the user can mend: the file is left alone.
void ShowUnreadable(const std::string& path) {
  vel::Ui().ShowMessage("Unable to read the program settings file " + path +
                            ". The program starts with the default settings and leaves the "
                            "file as it is.",
                        vel::MessageButtons::Ok, vel::MessageIcon::Warning);
}

// A settings file there that cannot be read (start-up said so and left it)
// is renamed "Velmoranth.qvi.unreadable" before a new one takes its place.
// False, with the reason, when it is there and cannot be moved.
bool KeepUnreadableAside(const std::string& path, std::string& reason) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a link with a missing target counts as present and
  // is moved aside below.
  if (!fs::exists(fs::symlink_status(path, ec))) return true;
  // A regular file that opens stays in place for SaveToFile to replace; a folder at this path, for
  // example, goes on to the rename.
  if (fs::is_regular_file(fs::status(path, ec)) && vel::FileInStream::Open(path)) return true;
  const fs::path kept = FreshKeptName(path, ".unreadable");
  // There is no fallback to a copy as in KeepFileAside: copying needs to read the file, and would
  // leave the original in the way of the new one.
  fs::rename(path, kept, ec);
  if (ec) {
    reason = "the unreadable file there cannot be moved aside: " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

LibraryIndexBackup BackUpLibraryIndexFiles(const std::string& defaultFolder) {
  LibraryIndexBackup backup;
  const fs::path folder(defaultFolder);
  std::vector<fs::path> present;
  for (std::string_view extension : kLibraryIndexExtensions) {
    const fs::path file = folder / ("Velmoranth" + std::string(extension));
    std::error_code ec;
    // symlink_status reports a link as a link, not as a regular file, hence the second test.
    // Folders with a matching name are passed over.
    if (fs::is_regular_file(fs::symlink_status(file, ec)) || fs::is_symlink(file, ec)) {
      present.push_back(file);
    }
  }
  // Returning before FreshFolder and create_directories keeps an empty backup folder from
  // appearing.
  if (present.empty()) return backup;

  const fs::path target = FreshFolder(folder / kBackupFolderName, NowStamp());
  std::error_code ec;
  fs::create_directories(target, ec);
  // Here folder and moved are still empty, so ShowBackup tells just this failure.
  if (ec) {
    backup.failures.push_back("Unable to create the backup folder " + target.string() + ": " +
                              ec.message() + "; the library index files were left in place.");
    return backup;
  }
  backup.folder = target.string();
  for (const fs::path& file : present) {
    // One file that fails does not stop the rest: each ends up in either moved or failures. A link
    // is moved itself, not its target.
    fs::rename(file, target / file.filename(), ec);
    if (ec) {
      backup.failures.push_back("Unable to move " + file.string() + " to the backup folder: " +
                                ec.message());
    } else {
      backup.moved.push_back(file.filename().string());
    }
  }
  return backup;
}

SettingsLoadReport LoadProgramSettingsFile(TCVelmoranthGlobalData& settings,
                                           const std::string& defaultFolder) {
  SettingsLoadReport report;
  // Plain string joining adds no separator, unlike the fs::path joins in BackUpLibraryIndexFiles.
  report.settingsPath = defaultFolder + std::string(kSettingsFileName);
  const fs::path path(report.settingsPath);

  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) {
    report.outcome = SettingsLoadOutcome::Missing;
    report.backup = BackUpLibraryIndexFiles(defaultFolder);
    ShowBackup(report.backup);
    return report;
  }
  // The size is asked of regular files alone; the 0 for anything else is never judged as too
  // short, because the next test returns first.
  const uintmax_t size = fs::is_regular_file(status) ? fs::file_size(path, ec) : 0;
  // Has to come before the size test: a short file that cannot be opened must count as unreadable,
  // so that no index file is moved.
  if (!fs::is_regular_file(status) || ec || !vel::FileInStream::Open(report.settingsPath)) {
    report.outcome = SettingsLoadOutcome::Unreadable;
    ShowUnreadable(report.settingsPath);
    return report;
  }
  // The index extensions include ".qvi", so the short settings file is moved into the backup along
  // with the others.
  if (size < kShortestSettingsFile) {
    report.outcome = SettingsLoadOutcome::TooShort;
    report.backup = BackUpLibraryIndexFiles(defaultFolder);
    ShowBackup(report.backup);
    return report;
  }

  // Read into a record of our own: a file that ends early must leave the
  // program's settings at their defaults, not half read.
  auto loaded = std::make_unique<TCVelmoranthGlobalData>();
  try {
    // A false return is treated as a file that could not be read and leaves it in place; an
    // exception means its content failed and leads to the handler below.
    if (!loaded->LoadFromFile(report.settingsPath, &report.companionFaults)) {
      report.outcome = SettingsLoadOutcome::Unreadable;
      ShowCompanionFaults(report.companionFaults);
      ShowUnreadable(report.settingsPath);
      return report;
    }
  } catch (const std::exception&) {
    report.outcome = SettingsLoadOutcome::Damaged;
    // When the rename works, nothing is left at settingsPath, and a start before the next save
    // finds the file missing.
    const KeptAsideFile kept = KeepFileAside(report.settingsPath, ".damaged");
    std::string text(kSettingsCorruptedMessage);
    if (kept.keptPath.empty()) {
      text += "\n\nThe program starts with the default settings. The damaged file could not be "
              "kept aside (" + kept.error + ") and stays as " + report.settingsPath + ".";
    } else {
      report.keptDamagedPath = kept.keptPath;
      text += "\n\nThe program starts with the default settings; the damaged file was kept as " +
              report.keptDamagedPath + ".";
    }
    // LoadFromFile may have noted companion faults before it threw, so they are shown on this path
    // too.
    ShowCompanionFaults(report.companionFaults);
    vel::Ui().ShowMessage(text, vel::MessageButtons::Ok, vel::MessageIcon::Warning);
    return report;
  }
  // Reached after a complete read, so the early returns above leave the caller's record untouched.
  settings.CopyAll(*loaded);
  ShowCompanionFaults(report.companionFaults);
  // Tested after the copy: a wrong trailer brings a warning, but the values read stay in use and
  // the file is not moved.
  if (settings.Valid == 0) {
    report.outcome = SettingsLoadOutcome::WrongTrailer;
    vel::Ui().ShowMessage(kSettingsCorruptedMessage, vel::MessageButtons::Ok,
                          vel::MessageIcon::Warning);
  } else {
    report.outcome = SettingsLoadOutcome::Loaded;
  }
  return report;
}

bool SaveProgramSettingsFile(TCVelmoranthGlobalData& settings, const std::string& defaultFolder) {
  const std::string path = defaultFolder + std::string(kSettingsFileName);
  std::string reason;
  // A data folder the user removed while the program ran is made again.
  std::error_code ec;
  // The result is not checked here; a folder that could not be made is left to surface in the save
  // below.
  fs::create_directories(defaultFolder, ec);
  // Must precede SaveToFile, which would otherwise put the new file in the place of one the user
  // may still want to recover.
  if (!KeepUnreadableAside(path, reason)) {
    vel::Ui().ShowMessage("Unable to save the program settings to " + path + " (" + reason + ").",
                          vel::MessageButtons::Ok, vel::MessageIcon::Warning);
    return false;
  }
  try {
    // A false return and an exception both end in the one message box below, differing in the
    // reason they give.
    if (settings.SaveToFile(path)) return true;
    reason = "the file cannot be created";
  } catch (const std::exception& e) {
    reason = e.what();
  }
  vel::Ui().ShowMessage("Unable to save the program settings to " + path + " (" + reason +
                            "). The previous settings file was left as it was.",
                        vel::MessageButtons::Ok, vel::MessageIcon::Warning);
  return false;
}
