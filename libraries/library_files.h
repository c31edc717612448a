#pragma once
// Helpers the library file operations share: the library set-up file path
// of the program settings, the start-up warning for a library file that
// cannot be read, and the reader of the list files. The file operations
// themselves are members of the library object and its database records.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/serializable.h"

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

// Paths of library files come from set-up and database files that anyone
// may have written. A save goes only to a path that ends in "." +
// `extension` and holds no file yet, or a file of that kind (`holdsKind`
// answers for an existing file). Anything else is refused with
// "Warning: Refused to write <path>: ..." in the log pane, and false.
bool MayWriteLibraryFile(const std::string& path, std::string_view extension,
                         const std::function<bool(const std::string&)>& holdsKind);
// The name ends in one of the extensions SPICE model libraries go by
// (.lib, .mod, .sub, .inc, .cir, .ckt, .sp, .spi, .lb, .mdl), in any case.
bool HasSpiceLibraryExtension(std::string_view path);
// The file at `path` begins with the class tag of `runtimeClass`, as every
// whole-object library file does.
bool FileHoldsRecordOf(const std::string& path, const vel::RuntimeClass& runtimeClass);
// The file at `path` reads whole as `scratch` (for the files without a
// class tag of their own); `scratch` holds what was read.
bool FileLoadsAs(const std::string& path, vel::Serializable& scratch);
