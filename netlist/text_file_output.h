#pragma once
// Text files the netlister reads back.

#include <string>

// The first line of the file (without CR LF); empty when it cannot be read
// or is empty. `exists` tells whether the file is there.
std::string ReadFirstLine(const std::string& path, bool& exists);
