#pragma once
// A model library filed as the default library (under the default folder,
// where the netlister looks for it) for the helper's life. Its text is
// read from a copy in a folder of the test's own; the shipped library's
// text by `ShippedDefaultLibraryText`. The libraries listed before stay;
// those added after it are removed with it.

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/data_folders.h"
#include "libraries/velmoranth_data_base.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {

inline std::string ShippedDefaultLibraryText() {
  return ReadFileBytes(std::string(VEL_SOURCE_DIR) + "/data/Default/Velmoranth.lib");
}

class ScopedDefaultLibrary {
 public:
  // `copyFolder` ends with a separator.
  ScopedDefaultLibrary(const std::string& copyFolder, const std::string& text)
      : before_(Libraries().size()) {
    std::filesystem::create_directories(copyFolder);
    WriteFileBytes(copyFolder + "Velmoranth.lib", text);
    TCModelDataBaseData library;
    library.folder = copyFolder;
    library.fileName = "Velmoranth.lib";
    loaded_ = library.LoadLibraryFile();
    if (!loaded_) return;
    library.folder = GetDefaultFolder();
    Libraries().push_back(std::move(library));
  }
  ~ScopedDefaultLibrary() {
    if (Libraries().size() > before_) Libraries().resize(before_);
  }
  ScopedDefaultLibrary(const ScopedDefaultLibrary&) = delete;
  ScopedDefaultLibrary& operator=(const ScopedDefaultLibrary&) = delete;

  bool Loaded() const { return loaded_; }

 private:
  static std::vector<TCModelDataBaseData>& Libraries() {
    return GetVelmoranthDataBase().modelDataBase.libraries;
  }
  size_t before_;
  bool loaded_ = false;
};

}  // namespace vel::testing
