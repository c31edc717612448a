#pragma once
// The program options as the schematic's windows reach them: the options
// sheet lives in the program itself, above the document layer, and
// installs its opener here at start-up.

#include <functional>

namespace vel {

// Opens the program options on page `startPage` (-1: the page last shown)
// and returns when they are closed.
using ProgramOptionsOpener = std::function<void(int startPage)>;
// Answers the previous opener; an empty one removes it.
ProgramOptionsOpener InstallProgramOptionsOpener(ProgramOptionsOpener opener);
// Shows the options through the installed opener; false when none is.
bool OpenProgramOptions(int startPage);

}  // namespace vel
