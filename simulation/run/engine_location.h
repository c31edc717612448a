#pragma once
// Finding the engine program before a run. When the file the options name
// is missing the user is asked whether to look for it: No ends the run
// without a word, Yes opens the program options on their engine page (when
// the program offers them) and takes the path the options then name.

#include <functional>
#include <optional>
#include <string>

#include "document/program_options_link.h"

namespace vel {

// The engine page of the program options.
inline constexpr int kEngineOptionsPage = 1;

// A regular file this user may run: what the options may name as the
// engine.
bool IsRunnableEngineFile(const std::string& path);

// The engine program to start, as an absolute path, or nothing when there
// is none: after No silently, otherwise with the Error line `report` is
// given.
std::optional<std::string> LocateEngineProgram(
    const std::function<void(const char* title, const std::string& text)>& report);

}  // namespace vel
