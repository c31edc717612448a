#pragma once
// The forms of the component sheets' pages and of the connector and pin
// dialogs, made known to the Qt sheet host by their template ids. Called
// once at start-up (and by tests that open sheets on screen).

namespace vel {

void RegisterComponentPageForms();

}  // namespace vel
