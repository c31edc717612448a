#pragma once
// Copying a file into a folder must not silently replace someone else's
// file of the same name there.

#include <string>

// The same file, by path or on disk.
bool IsSameFileOnDisk(const std::string& a, const std::string& b);
// True when `target` is missing, already holds what `source` holds, or the
// user answers Yes to replacing it.
bool MayReplaceFile(const std::string& target, const std::string& source);
