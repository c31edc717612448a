#pragma once
// The windows of the two create-symbol dialogs: their form tables
// registered with the sheet host under their template ids.

namespace vel {

void RegisterCreateSymbolForms();

}  // namespace vel
