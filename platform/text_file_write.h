#pragma once
// A whole text written at once: into a temporary file beside the target
// (FileOutStream), renamed over it only when every byte was written.

#include <string>
#include <string_view>

namespace vel {

// False, the old file untouched and no temporary file left, when any step
// fails.
bool WriteTextFileSafely(const std::string& path, std::string_view text);

}  // namespace vel
