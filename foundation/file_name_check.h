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
// `name` (taken from library text) made into a name IsSafeFileName takes,
// followed by `extension` (".qvs", or nothing): separators, NUL and other
// control characters become '_', a name of dots only or an empty one
// becomes "_", and the name is cut so that name and extension together
// stay within kLongestFileName bytes. The cut never splits a UTF-8
// character. An extension that leaves no room for a name is dropped.
std::string MakeSafeFileName(std::string_view name, std::string_view extension = {});

// True when `path` ends in "." + `extension`, ignoring case.
bool HasFileExtension(std::string_view path, std::string_view extension);
