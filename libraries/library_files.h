#pragma once
// Helpers the library file operations share: the library set-up file path
// of the program settings, the start-up warning for a library file that
// cannot be read, and the reader of the list files. The file operations
// themselves are members of the library object and its database records.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// The library set-up file (.jdb) the program starts from and saves to at
// exit. The settings record owns the path and lives above the libraries:
// it hands the stored path over at start-up and takes it back when it
// saves, and the library sheet's set-up buttons change it here. Until one
// is set it is the Default data folder followed by "Velmoranth.jdb".
std::string GetLibrarySetupPath();
// An empty path goes back to the default.
void SetLibrarySetupPath(std::string_view path);

// "Warning: Unable to open file <path>" in the log pane.
void LogUnableToOpenFile(std::string_view path);

// The longest list file line taken; a longer line names no file anyone
// wrote on purpose.
inline constexpr std::size_t kListFileLineLimit = 2045;

// Reads a list file: plain text, one entry per line, CR, LF and CR LF all
// taken as line ends, a last line without one included. Each line is
// trimmed of white space and handed to `onEntry` (UTF-8; the file is
// Windows-1252 as every text file of the program). Empty lines and lines
// over kListFileLineLimit are skipped; neither ends the list. True when the
// file was read or does not exist; false when it exists but cannot be read.
bool ReadListFile(const std::string& path, const std::function<void(const std::string&)>& onEntry);
