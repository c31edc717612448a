#pragma once
// The device designer's chooser as the schematic reaches it: the dialog
// lives in the design tools, above the document, which install its opener
// here at start-up.

#include <cstdint>
#include <functional>

namespace vel {

// Shows the chooser on `mode` (-1: none chosen) and answers the dialog's
// result (kIdOk, kIdCancel); on OK `mode` holds the mode chosen, -1 when
// the user checked none.
using DesignerSetupOpener = std::function<int(int32_t& mode)>;
// Answers the previous opener; an empty one removes it.
DesignerSetupOpener InstallDesignerSetupOpener(DesignerSetupOpener opener);
// Shows the chooser through the installed opener; kIdCancel when none is.
int OpenDesignerSetup(int32_t& mode);

}  // namespace vel
