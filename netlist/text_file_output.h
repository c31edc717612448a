#pragma once
// Whole text files the netlister writes: into a temporary file beside the
// target, renamed over it only when every byte was written.

#include <string>
#include <string_view>

// False (the old file untouched) when any step fails.
bool WriteTextFileSafely(const std::string& path, std::string_view text);

// The first line of the file (without CR LF); empty when it cannot be read
// or is empty. `exists` tells whether the file is there.
std::string ReadFirstLine(const std::string& path, bool& exists);
