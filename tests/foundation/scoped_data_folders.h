#pragma once
// Test helpers for code that reads the environment and the data folders: an
// environment variable restored afterwards, a data-folder set-up reset
// afterwards, and a file written with the folders it needs.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "foundation/data_folders.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {

inline void WriteFileWithFolders(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  WriteFileBytes(path.string(), bytes);
}

// Sets (or with nullopt unsets) one variable for the lifetime of the object.
class ScopedEnvironment {
 public:
  ScopedEnvironment(std::string name, const std::optional<std::string>& value)
      : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    Set(value);
  }
  ~ScopedEnvironment() { Set(old_); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name_.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  std::string name_;
  std::optional<std::string> old_;
};

// Data folders as a test wants them: VELMORANTH_DATA_DIR set (or unset) and
// the program and shipped folders replaced; everything is reset afterwards.
class ScopedDataFolders {
 public:
  ScopedDataFolders(const std::optional<std::string>& dataFolder, DataFolderOverrides overrides)
      : dataVariable_("VELMORANTH_DATA_DIR", dataFolder) {
    ResetDataFolders(overrides);
  }
  ~ScopedDataFolders() { ResetDataFolders(); }
  ScopedDataFolders(const ScopedDataFolders&) = delete;
  ScopedDataFolders& operator=(const ScopedDataFolders&) = delete;

 private:
  ScopedEnvironment dataVariable_;
};

}  // namespace vel::testing
