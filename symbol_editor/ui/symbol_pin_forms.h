#pragma once
// The windows of the symbol editor's pin dialogs: their form tables
// registered with the sheet host under their template ids.

namespace vel {

void RegisterSymbolPinForms();

}  // namespace vel
