#pragma once
// A whole text written at once: into a temporary file beside the target
// (FileOutStream), renamed over it only when every byte was written.

#include <string>
#include <string_view>

#include "platform/byte_stream.h"

namespace vel {

// False, the old file untouched and no temporary file left, when any step
// fails. A working file the program makes anew before each use may be
// written kReplaceable: renamed into place without waiting for the disk.
bool WriteTextFileSafely(const std::string& path, std::string_view text,
                         FileOutStream::Durability durability = FileOutStream::Durability::kDurable);

}  // namespace vel
