#pragma once
// The lower libraries read the program settings through small views of
// their own (drawing and colours, fonts, page drawing and printing, the
// program options, the library set-up path, the axis-scale switch of the
// waveform model). These fill every view from
// the settings record; start-up calls it after loading the settings, and
// the options pages whenever they change something.

class TCVelmoranthGlobalData;

void ApplySettingsViews(const TCVelmoranthGlobalData& settings);

// The library sheets change two settings through their views ("Ignore
// path", the library set-up path): the exit save copies them back into the
// record before writing it.
void TakeBackSettingsViews(TCVelmoranthGlobalData& settings);
