#pragma once
// The forms of the "Program Options" pages, made known to the Qt sheet
// host by their template ids. Called once at start-up (and by tests that
// open the sheet on screen).

namespace vel {

void RegisterProgramOptionsForms();

}  // namespace vel
