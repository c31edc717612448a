/*
 * Works out where the program's data lives, keeps the answers in one mutex-guarded state, and
 * fills the user's data folder from the installed tree. The program folder comes first, as both
 * the data folder and the shipped folder can be derived from it; the default, examples, system and
 * filter folders are then plain suffixes on the data folder. The mutex is not recursive, so a
 * function must release it before calling another that locks it. PrepareDataFolder joins the two
 * halves: it finds both ends and hands them to FillMissingDataFiles, which copies only what is
 * absent.
 */
#include "foundation/data_folders.h"

#include <atomic>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

#include "foundation/file_helpers.h"
#include "foundation/paths.h"
#include "platform/ui_services.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMarkerFileName = "allusrappdata.tst";
// Ends in a separator because folder and file names are appended to the result directly.
constexpr std::string_view kCompanyAndProduct = "Corvane/Velmoranth/";
constexpr const char* kDataFolderVariable = "VELMORANTH_DATA_DIR";

// The optionals tell a folder not yet looked up from one looked up and found empty, so a failed
// search is kept too and not repeated until ResetDataFolders.
struct FolderState {
  std::mutex mutex;
  vel::DataFolderOverrides overrides;
  std::optional<std::string> programFolder;
  std::optional<std::string> dataFolder;
};

FolderState& State() {
  static FolderState state;
  return state;
}

std::string WithTrailingSeparator(std::string folder) {
  if (!folder.empty() && !IsPathSeparator(folder.back())) folder += '/';
  return folder;
}

std::string NonEmptyVariable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

// Uses the error_code form, so a missing or unreadable path counts as no folder instead of
// throwing; a link to a folder counts as one.
bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

std::string FindProgramFolder() {
  std::error_code ec;
  const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
  if (ec || executable.empty()) return {};
  return GetFolderOfPath(executable.string());
}

std::string FindDataFolder() {
  const std::string forced = NonEmptyVariable(kDataFolderVariable);
  // The forced folder is neither checked nor created here; FillMissingDataFiles creates it when it
  // is the target.
  if (!forced.empty()) return WithTrailingSeparator(forced);

  const std::string program = GetProgramFolder();
  // Without a program folder the marker would be looked for in the current
  // folder, which says nothing about this installation.
  if (program.empty() || !FileExists(program + std::string(kMarkerFileName))) return program;

  const std::string common = GetCommonAppDataFolder();
  if (common.empty()) {
    vel::Ui().ShowMessage("Unable to find All Users Application Data Folder",
                          vel::MessageButtons::Ok, vel::MessageIcon::Warning);
    return program;
  }
  // The data home exists by now, but this subfolder may not; FillMissingDataFiles makes it.
  return common + std::string(kCompanyAndProduct);
}

// True when `inner` is `outer` or lies below it (both normalised).
bool IsWithin(const fs::path& inner, const fs::path& outer) {
  // Compares whole components, not characters: /data/ab is not within /data/a, although its text
  // begins the same way.
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // the trailing separator of a folder
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

fs::path Normalised(const fs::path& path) {
  std::error_code ec;
  // Resolves links and ".." in the part that exists and accepts a tail that does not, as the
  // target may not be created yet. IsWithin compares spelling only, so two routes to one folder
  // have to end up as the same text.
  fs::path result = fs::weakly_canonical(path, ec);
  if (ec) result = fs::absolute(path, ec).lexically_normal();
  return result;
}

std::string Describe(const std::string& what, const fs::path& path, const std::error_code& ec) {
  std::string text = what + " " + path.string();
  if (ec) text += ": " + ec.message();
  return text;
}

}  // namespace

std::string GetProgramFolder() {
  FolderState& state = State();
  std::lock_guard lock(state.mutex);
  if (!state.overrides.programFolder.empty()) {
    return WithTrailingSeparator(state.overrides.programFolder);
  }
  // Runs with the mutex held, so FindProgramFolder must not call anything that takes it.
  if (!state.programFolder) state.programFolder = FindProgramFolder();
  return *state.programFolder;
}

std::string GetCommonAppDataFolder() {
  fs::path base;
  const std::string dataHome = NonEmptyVariable("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is invalid and ignored, as the convention says.
  if (!dataHome.empty() && fs::path(dataHome).is_absolute()) {
    base = dataHome;
  } else {
    const std::string home = NonEmptyVariable("HOME");
    if (home.empty() || !fs::path(home).is_absolute()) return {};
    base = fs::path(home) / ".local" / "share";
  }
  std::error_code ec;
  fs::create_directories(base, ec);
  // The folder's presence decides, not the error from creating it.
  if (!IsFolder(base)) return {};
  return WithTrailingSeparator(base.string());
}

std::string GetDataFolder() {
  FolderState& state = State();
  {
    std::lock_guard lock(state.mutex);
    if (state.dataFolder) return *state.dataFolder;
  }
  // Worked out unlocked: it asks for the program folder and may show a box.
  std::string folder = FindDataFolder();
  std::lock_guard lock(state.mutex);
  // Another caller may have stored a folder while the mutex was free; the first one stored is
  // kept, so both return the same text.
  if (!state.dataFolder) state.dataFolder = std::move(folder);
  return *state.dataFolder;
}

std::string GetDefaultFolderName() { return "Default"; }

std::string GetDefaultFolder() { return GetDataFolder() + GetDefaultFolderName() + "/"; }

std::string GetExamplesFolder() { return GetDataFolder() + "Examples/"; }

std::string GetSystemFolder() { return GetDataFolder() + "System/"; }

std::string GetFiltersFolder() { return GetSystemFolder() + "VelmoranthFilters/"; }

namespace {
std::atomic<unsigned long long> gDataFileSearches{0};
}  // namespace

unsigned long long DataFileSearchCount() { return gDataFileSearches.load(std::memory_order_relaxed); }

std::string FindDataFile(std::string_view path) {
  gDataFileSearches.fetch_add(1, std::memory_order_relaxed);
  if (FileExists(path)) return std::string(path);
  // The path's own folder is dropped: when old/part.lib is missing, part.lib is tried in Default
  // and then in System, so a copy in Default wins.
  const std::string name = GetFileName(path);
  if (!name.empty()) {
    for (const std::string& folder : {GetDefaultFolder(), GetSystemFolder()}) {
      std::string candidate = folder + name;
      if (FileExists(candidate)) return candidate;
    }
  }
  return std::string(path);
}

namespace vel {

void ResetDataFolders(const DataFolderOverrides& overrides) {
  FolderState& state = State();
  std::lock_guard lock(state.mutex);
  state.overrides = overrides;
  state.programFolder.reset();
  state.dataFolder.reset();
}

std::string GetShippedDataFolder() {
  {
    FolderState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.overrides.shippedFolder.empty()) {
      return WithTrailingSeparator(state.overrides.shippedFolder);
    }
  }
  // The inner block has released the mutex by now; GetProgramFolder locks it again and would
  // deadlock otherwise.
  const std::string program = GetProgramFolder();
  if (!program.empty()) {
    // A program folder /opt/app/bin/ gives /opt/app/share/velmoranth; the ".." cancels "bin" in
    // the text alone, without looking at the disk.
    const fs::path installed = (fs::path(program) / ".." / "share" / "velmoranth").lexically_normal();
    if (IsFolder(installed)) return WithTrailingSeparator(installed.string());
  }
#ifdef VEL_SHIPPED_DATA_DIR
  if (IsFolder(VEL_SHIPPED_DATA_DIR)) return WithTrailingSeparator(VEL_SHIPPED_DATA_DIR);
#endif
  return {};
}

DataFolderFill FillMissingDataFiles(const fs::path& shipped, const fs::path& target) {
  DataFolderFill fill;
  if (!IsFolder(shipped)) {
    fill.failures.push_back(Describe("Unable to read the data folder", shipped, {}));
    return fill;
  }
  const fs::path from = Normalised(shipped);
  const fs::path to = Normalised(target);
  // Each within the other means equal, which counts as nothing to do: no copies and no failure.
  if (IsWithin(to, from) && IsWithin(from, to)) return fill;  // the same folder
  if (IsWithin(to, from)) {
    // Copying into the tree being walked would never end.
    fill.failures.push_back(Describe("Refusing to fill a data folder inside", from, {}));
    return fill;
  }

  std::error_code ec;
  fs::create_directories(to, ec);
  if (!IsFolder(to)) {
    fill.failures.push_back(Describe("Unable to create the data folder", to, ec));
    return fill;
  }

  // Directory links are listed but not followed, so a link loop in the
  // shipped tree cannot make the walk endless.
  fs::recursive_directory_iterator walk(from, fs::directory_options::skip_permission_denied, ec);
  if (ec) {
    fill.failures.push_back(Describe("Unable to read the data folder", from, ec));
    return fill;
  }
  // A failed increment turns walk into the end iterator, so the loop ends by its own condition and
  // the check of ec after it reports the error; files copied until then stay.
  for (; walk != fs::recursive_directory_iterator(); walk.increment(ec)) {
    if (ec) break;
    const fs::directory_entry& entry = *walk;
    // Hidden files (".keep" holds the empty folders in the source tree)
    // are no data of ours.
    if (entry.path().filename().string().starts_with('.')) {
      // Skipping the entry alone would still let the walk descend into a hidden folder.
      if (entry.is_directory(ec)) walk.disable_recursion_pending();
      ec.clear();
      continue;
    }
    // With from /s and to /d, the entry /s/System/a.txt goes to /d/System/a.txt.
    const fs::path destination = to / entry.path().lexically_relative(from);
    std::error_code entryError;
    // symlink_status looks at the link itself, so even a link that points nowhere counts as
    // existing and is left alone.
    const fs::file_status existing = fs::symlink_status(destination, entryError);
    const bool destinationExists = fs::exists(existing);

    if (entry.is_directory(entryError)) {
      if (entry.is_symlink(entryError)) continue;
      if (!destinationExists) {
        fs::create_directory(destination, entryError);
        if (entryError) {
          fill.failures.push_back(Describe("Unable to create folder", destination, entryError));
          // Without its folder, each file below would fail as well and add its own message.
          walk.disable_recursion_pending();
        }
      } else if (!fs::is_directory(destination, entryError)) {
        fill.failures.push_back(Describe("Not a folder:", destination, {}));
        walk.disable_recursion_pending();
      }
      continue;
    }
    // is_regular_file follows links, so a link to a file is copied as that file's contents;
    // sockets, pipes and broken links are passed over.
    if (!entry.is_regular_file(entryError) || destinationExists) continue;

    // copy_options::none refuses an existing file, so a file the user made
    // in the meantime is not overwritten either.
    fs::copy_file(entry.path(), destination, fs::copy_options::none, entryError);
    if (entryError) {
      fill.failures.push_back(Describe("Unable to copy to", destination, entryError));
      continue;
    }
    // The shipped tree is read-only; the user's copy must take our saves.
    fs::permissions(destination, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::add, entryError);
    ++fill.copiedFiles;
  }
  if (ec) fill.failures.push_back(Describe("Unable to read the data folder", from, ec));
  return fill;
}

DataFolderFill PrepareDataFolder() {
  const std::string shipped = GetShippedDataFolder();
  if (shipped.empty()) {
    DataFolderFill fill;
    fill.failures.emplace_back("No shipped data folder was found");
    return fill;
  }
  const std::string data = GetDataFolder();
  if (data.empty()) {
    DataFolderFill fill;
    fill.failures.emplace_back("No data folder was found");
    return fill;
  }
  // Running this again copies only what is absent by then, so a shipped file the user deleted
  // comes back.
  return FillMissingDataFiles(shipped, data);
}

}  // namespace vel
