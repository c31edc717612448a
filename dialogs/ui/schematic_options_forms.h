#pragma once
// The forms of the "Velmoranth Properties" pages (page properties, drawing
// options, colours, fonts), made known to the Qt sheet host by their
// template ids. Called once at start-up (and by tests that show the sheet).

namespace vel {

void RegisterSchematicOptionsForms();

}  // namespace vel
