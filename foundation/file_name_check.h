#pragma once
// The one test for a name that becomes a file name (model, symbol, circuit
// and re-run files): such names come from libraries and files written by
// others, and must never lead a file out of its folder or make a name the
// file system refuses or shows as something else.

#include <cstddef>
#include <string>
#include <string_view>

// The longest file name, in bytes, that the file systems we write to take.
inline constexpr std::size_t kLongestFileName = 255;

// True when `name` can stand as a file name in a folder: not empty, not
// "." or "..", no '/' or '\\', no NUL or other control character (0x01 to
// 0x1F and 0x7F), and at most kLongestFileName bytes.
bool IsSafeFileName(std::string_view name);
// `name` (taken from library text) made into a name IsSafeFileName takes:
// separators, NUL and other control characters become '_', a name of dots
// only or an empty one becomes "_", and it is cut to kLongestFileName bytes.
std::string MakeSafeFileName(std::string_view name);

// True when `path` ends in "." + `extension`, ignoring case.
bool HasFileExtension(std::string_view path, std::string_view extension);
