#pragma once
// Whole text files the netlister writes and reads back.

#include <string>

#include "platform/text_file_write.h"

using vel::WriteTextFileSafely;

// The first line of the file (without CR LF); empty when it cannot be read
// or is empty. `exists` tells whether the file is there.
std::string ReadFirstLine(const std::string& path, bool& exists);
