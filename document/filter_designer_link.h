#pragma once
// The filter designer sheet as the schematic reaches it: the sheet lives in
// the design tools, above the document, which install its opener here at
// start-up.

#include <cstdint>
#include <functional>

class TCGlorvanicFilter;
class TCElectronicFormulars;

namespace vel {

// Shows the sheet on the two copies and answers its result (kIdOk,
// kIdCancel); the copies come back with the user's edits and
// `placeRequest` with 0 (none), 1 (place) or 2 (edit and place). The page
// shown last is kept in the program settings.
using FilterDesignerOpener =
    std::function<int(TCGlorvanicFilter& filter, TCElectronicFormulars& formulars, int32_t& placeRequest)>;
// Answers the previous opener; an empty one removes it.
FilterDesignerOpener InstallFilterDesignerOpener(FilterDesignerOpener opener);
// Shows the sheet through the installed opener; kIdCancel and no request
// when none is.
int OpenFilterDesigner(TCGlorvanicFilter& filter, TCElectronicFormulars& formulars, int32_t& placeRequest);

}  // namespace vel
