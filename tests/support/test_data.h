#pragma once
// The test program's own data folder (tests/<subsystem>/data).

#include <string>

namespace vel::testing {

inline std::string DataFile(const std::string& name) { return std::string(VEL_TEST_DATA_DIR) + "/" + name; }

}  // namespace vel::testing
