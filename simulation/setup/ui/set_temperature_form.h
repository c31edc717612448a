#pragma once
// The form of the "Set Temperature" dialog, made known to the Qt sheet host
// by its template id. Called once at start-up (and by tests that show it).

void RegisterSetTemperatureForm();
