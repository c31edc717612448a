#pragma once
// The data folders: settings, libraries, system files, examples and filter
// tables. Every folder text ends with a separator ('/' here), so a file
// name is appended directly.
//
// When the marker file "allusrappdata.tst" lies beside the program (it
// always ships there), the data folder is the per-user
// Corvane/Velmoranth/ under the user's data home ($XDG_DATA_HOME, else
// ~/.local/share); without the marker it is the program folder. The
// environment variable VELMORANTH_DATA_DIR overrides both (tests).
//
// The program installs a read-only copy of the data tree (the shipped
// tree); PrepareDataFolder copies whatever the user's data folder lacks
// from it at start-up.
//
// The folders are worked out once per run and kept: the lookup may show a
// message, which must not repeat at every call. Used from the user-interface
// thread.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The folder of the running program's executable; empty when it cannot be
// found.
std::string GetProgramFolder();
// The user's data home (created when missing) with a separator; empty when
// there is none or it cannot be created.
std::string GetCommonAppDataFolder();
std::string GetDataFolder();
// "Default"
std::string GetDefaultFolderName();
std::string GetDefaultFolder();
std::string GetExamplesFolder();
std::string GetSystemFolder();
// System folder + "VelmoranthFilters/".
std::string GetFiltersFolder();

// Where a data file really lies: the path itself when the file exists, else
// the same file name in the Default folder, else in the System folder, else
// the path unchanged.
std::string FindDataFile(std::string_view path);
// How many searches FindDataFile has made since the program started; the
// readers that resolve many paths show with it that they search each once.
unsigned long long DataFileSearchCount();

namespace vel {

// Stand-ins for what a test cannot change about the running program. An
// empty text leaves the real value.
struct DataFolderOverrides {
  std::string programFolder;
  std::string shippedFolder;
};

// Forgets every folder worked out so far (the environment is read again at
// the next call) and installs `overrides`.
void ResetDataFolders(const DataFolderOverrides& overrides = {});

// The read-only shipped data tree, ending with a separator: share/velmoranth
// beside the program's bin folder when installed, else the source tree's
// data folder; empty when neither exists.
std::string GetShippedDataFolder();

struct DataFolderFill {
  int copiedFiles = 0;
  std::vector<std::string> failures;  // one text per file or folder that failed
  bool ok() const { return failures.empty(); }
};

// Copies every file of `shipped` (recursively) that `target` lacks, creating
// folders as needed; an existing file or folder is never touched. Copies are
// made writable by the user. Failures are collected, never thrown; a target
// that is the shipped tree itself, or lies inside it or around it, is
// refused as a whole.
DataFolderFill FillMissingDataFiles(const std::filesystem::path& shipped,
                                    const std::filesystem::path& target);

// FillMissingDataFiles from the shipped tree into the data folder: run once
// at start-up. A data folder that cannot be written is reported in the
// result and does not stop the program.
DataFolderFill PrepareDataFolder();

}  // namespace vel
