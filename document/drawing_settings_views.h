#pragma once
// The drawing views of the program settings (drawing and colours, fonts,
// page drawing and printing) filled from the settings record. Start-up
// fills them with the rest of the settings views; the schematic options
// fill them again when the user stores new drawing, colour or font records.

class TCVelmoranthGlobalData;

namespace vel {

void ApplyDrawingSettingsViews(const TCVelmoranthGlobalData& settings);

}  // namespace vel
