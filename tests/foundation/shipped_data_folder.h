#pragma once
// The shipped data tree copied into a fresh data folder, as the first
// start-up copies it; the data folder helpers point there while the
// object lives.

#include <gtest/gtest.h>

#include <string>

#include "foundation/data_folders.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {

class ShippedDataFolder {
 public:
  ShippedDataFolder() {
    const DataFolderFill fill = FillMissingDataFiles(std::string(VEL_SOURCE_DIR) + "/data", target_.Path());
    EXPECT_TRUE(fill.ok());
  }

 private:
  TempFolder target_;
  ScopedDataFolders folders_{target_.Path().string() + "/", {}};
};

}  // namespace vel::testing
