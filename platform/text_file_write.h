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

// A working file remade before each use whose text mostly comes out the
// same from one use to the next (a corner's model library): a regular
// file already holding exactly `text` is left as it is, with no new file
// and no rename; anything else is written kReplaceable as above.
bool WriteReplaceableTextFileUnlessSame(const std::string& path, std::string_view text);

}  // namespace vel
