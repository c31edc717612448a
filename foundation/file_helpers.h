#pragma once
// Small file operations on stored paths. Each one opens its files through
// ResolveStoredPath, so paths written on Windows and names that differ from
// the disk only in letter case still reach their files.

#include <string>
#include <string_view>

// The path to hand to an open call for a stored path: backslashes become
// slashes and a drive letter ("C:") is dropped. When that path does not
// exist, each folder and the file name is looked for without regard to case
// (as ComparePaths compares) in the folder before it; the first part that
// has no match and everything after it are kept as given, so a file about
// to be created lands beside its existing folders. Several matches: the
// first in byte order wins.
std::string ResolveStoredPath(std::string_view storedPath);

// True when the file can be opened for reading (it is closed again at
// once); false for folders.
bool FileExists(std::string_view path);

// Creates the file, or truncates an existing one; true when it could be
// opened.
bool CreateEmptyFile(std::string_view path);

// Appends the bytes of `sourcePath` to `targetPath`. False, with both files
// as they were, when either file is missing or cannot be opened, or the
// source is empty. A write that fails part way throws
// vel::ArchiveException (WriteFailed). A file appended to itself is doubled.
bool AppendFile(std::string_view targetPath, std::string_view sourcePath);
