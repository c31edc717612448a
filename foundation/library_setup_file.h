#pragma once
// The name of the library set-up file in the Default data folder. The
// settings record (which owns the set-up path) and the libraries (which
// fall back to it before the settings are loaded) both take it from here,
// so the two can never name different files.

#include <string_view>

inline constexpr std::string_view kLibrarySetupFileName = "Velmoranth.jdb";
