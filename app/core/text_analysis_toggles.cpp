/*
 * Holds the rules by which a text window switches analyses on and off in a setup. Each table row
 * pairs a function that flips a flag and returns the new state with one that settles conflicts and
 * one that reads the flag for the menu mark. The functions work only on the setup passed in.
 * Callers get the table as a span for building menus, or one row by id.
 */
#include "app/core/text_analysis_toggles.h"

#include "simulation/records/analysis_setup.h"

namespace vel {
namespace {

using Setup = TCAnalysisSetup;

// A flag that is 0 becomes 1; any other value becomes 0.
bool Flip(int32_t& flag) {
  flag = flag == 0 ? 1 : 0;
  return flag != 0;
}
// The re-run mode: `mode` becomes 0, anything else becomes `mode`.
bool FlipMode(Setup& s, int32_t mode) {
  // Worst case and Monte Carlo share this one field, so they exclude each other without further
  // settling: choosing 2 while the mode is 1 goes straight to 2.
  s.ReRun.Mode = s.ReRun.Mode == mode ? 0 : mode;
  return s.ReRun.Mode != 0;
}
// The temperature sweep set to run together with the other multi-run
// modes stays on when one of them comes on.
bool TemperatureCombines(const Setup& s) { return s.Temperature.Sweep.SweepTarget != 0; }
void TemperatureOffUnlessCombined(Setup& s) {
  if (!TemperatureCombines(s)) s.Temperature.Sweep.Enabled = 0;
}
// Fills the settling place of rows that conflict with nothing, so those rows still hold a callable
// function.
void Nothing(Setup&) {}

// Settling can also switch on what an analysis needs: Fourier turns the transient sweep on, and
// pole zero the AC sweep. DC and AC sensitivity switch each other off. Statistics, parametric and
// the re-run modes are mutually exclusive, and temperature joins that group unless it is set to
// combine.
constexpr TextAnalysisToggle kToggles[] = {
    {32802, "Enable &DC", [](Setup& s) { return Flip(s.DC.Sweep1.Enabled); }, Nothing,
     [](const Setup& s) { return s.DC.Sweep1.Enabled != 0; }},
    {32803, "Enable AC", [](Setup& s) { return Flip(s.AC.Sweep.Enabled); }, Nothing,
     [](const Setup& s) { return s.AC.Sweep.Enabled != 0; }},
    {33113, "Enable &Operating Point", [](Setup& s) { return Flip(s.DC.OperatingPoint); }, Nothing,
     [](const Setup& s) { return s.DC.OperatingPoint != 0; }},
    {32976, "Enable Noise", [](Setup& s) { return Flip(s.Noise.Enabled); }, Nothing,
     [](const Setup& s) { return s.Noise.Enabled != 0; }},
    {32801, "Enable &Transient", [](Setup& s) { return Flip(s.Transient.Sweep.Enabled); }, Nothing,
     [](const Setup& s) { return s.Transient.Sweep.Enabled != 0; }},
    {32979, "Enable Fourier", [](Setup& s) { return Flip(s.Transient.FourierEnabled); },
     [](Setup& s) { s.Transient.Sweep.Enabled = 1; }, [](const Setup& s) { return s.Transient.FourierEnabled != 0; }},
    {32978, "Enable Distortion", [](Setup& s) { return Flip(s.Distortion.Enabled); }, Nothing,
     [](const Setup& s) { return s.Distortion.Enabled != 0; }},
    {32977, "Enable Pole Zero", [](Setup& s) { return Flip(s.PoleZero.Enabled); },
     [](Setup& s) { s.AC.Sweep.Enabled = 1; }, [](const Setup& s) { return s.PoleZero.Enabled != 0; }},
    {32806, "Enable DC &Sensitivity", [](Setup& s) { return Flip(s.Sensitivity.EnableDC); },
     [](Setup& s) { s.Sensitivity.EnableAC = 0; }, [](const Setup& s) { return s.Sensitivity.EnableDC != 0; }},
    {33162, "Enable AC Sensitivit&y", [](Setup& s) { return Flip(s.Sensitivity.EnableAC); },
     [](Setup& s) { s.Sensitivity.EnableDC = 0; }, [](const Setup& s) { return s.Sensitivity.EnableAC != 0; }},
    {32805, "Enable Statistics", [](Setup& s) { return Flip(s.Statistics.Value); },
     [](Setup& s) {
       TemperatureOffUnlessCombined(s);
       s.ReRun.Mode = 0;
       s.Parametric.Sweep.Enabled = 0;
     },
     [](const Setup& s) { return s.Statistics.Value != 0; }},
    {32804, "Enable &Parametric", [](Setup& s) { return Flip(s.Parametric.Sweep.Enabled); },
     [](Setup& s) {
       TemperatureOffUnlessCombined(s);
       s.ReRun.Mode = 0;
       s.Statistics.Value = 0;
     },
     [](const Setup& s) { return s.Parametric.Sweep.Enabled != 0; }},
    {32807, "Enable Temperature", [](Setup& s) { return Flip(s.Temperature.Sweep.Enabled); },
     [](Setup& s) {
       // A combining temperature sweep leaves the other multi-run modes as they are. The same test
       // guards it when one of them comes on, so the order of switching does not matter.
       if (TemperatureCombines(s)) return;
       s.Parametric.Sweep.Enabled = 0;
       s.Statistics.Value = 0;
       s.ReRun.Mode = 0;
     },
     [](const Setup& s) { return s.Temperature.Sweep.Enabled != 0; }},
    {33049, "Enable Worst Case ReRuns", [](Setup& s) { return FlipMode(s, 1); },
     [](Setup& s) {
       // The re-run mode is not cleared here, unlike in the rows above, because the flip has just
       // stored this row's own mode in it.
       TemperatureOffUnlessCombined(s);
       s.Parametric.Sweep.Enabled = 0;
       s.Statistics.Value = 0;
     },
     [](const Setup& s) { return s.ReRun.Mode == 1 || s.ReRun.Mode == 3; }},
    {33470, "Enable Monte Carlo", [](Setup& s) { return FlipMode(s, 2); },
     [](Setup& s) {
       TemperatureOffUnlessCombined(s);
       s.Parametric.Sweep.Enabled = 0;
       s.Statistics.Value = 0;
     },
     [](const Setup& s) { return s.ReRun.Mode == 2; }},
};

}  // namespace

std::span<const TextAnalysisToggle> TextAnalysisToggles() { return kToggles; }

const TextAnalysisToggle* FindTextAnalysisToggle(int32_t id) {
  for (const TextAnalysisToggle& toggle : kToggles) {
    if (toggle.id == id) return &toggle;
  }
  // Null means the id is not an analysis toggle.
  return nullptr;
}

}  // namespace vel
