#pragma once
// Path texts as our files store them. A stored path may come from Windows
// (backslashes, drive letters) or from here (slashes), so every helper reads
// both '\' and '/' as folder separators and leaves the text otherwise as it
// was given: stored paths must survive a load and a save unchanged. Opening
// a stored path goes through ResolveStoredPath (file_helpers.h).
//
// A stored path may begin with a folder macro: "<examples>", "<system>",
// "<default>" (the data sub-folders) or "<.>" (the program folder), in any
// letter case.

#include <string>
#include <string_view>

// The macro's folder followed by the rest of the text, one separator right
// after the macro being absorbed ("<system>\x.lib" is the System folder's
// x.lib). A text that does not begin with a macro comes back unchanged.
std::string ExpandFolderMacro(std::string_view text);

// The text after the last point of the path; empty without a point. A point
// in a folder name counts ("a.b\c" gives "b\c").
std::string GetFileExtension(std::string_view path);

// The path cut just after its last separator; a text without one is
// returned whole.
std::string GetFolderOfPath(std::string_view path);

// The text after the last separator or '>'; the whole text without one.
std::string GetFileName(std::string_view path);

// The path before its file name, with a leading folder macro expanded.
std::string GetDirectory(std::string_view path);

// Directory (macros expanded) and file name with its last extension replaced
// by `extension` (given without the point), or with ".extension" added when
// the name has none. A name whose only point is its first character (".x")
// counts as having no extension.
std::string ReplaceExtension(std::string_view path, std::string_view extension);

// As ReplaceExtension, with the last extension and its point removed.
std::string RemoveExtension(std::string_view path);

// The one comparison for whole paths (library files, folders, recorded tree
// paths): letters compared upper-cased (ASCII and the letters of Windows-1252),
// '\' and '/' alike, everything else exactly. Negative, zero or positive as
// `a` sorts before, with or after `b`.
int ComparePaths(std::string_view a, std::string_view b);

inline bool SamePath(std::string_view a, std::string_view b) { return ComparePaths(a, b) == 0; }

// True for '\' and '/'.
inline bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }
