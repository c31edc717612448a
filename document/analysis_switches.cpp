/*
 * Holds the quick analysis switches as one constant table and applies them to an analysis setup or
 * to a root schematic. An entry pairs a command id and menu text with three functions: toggle
 * flips the flag and reports the new state, whenOn adjusts other flags, and checked reads the flag
 * for the menu. The setup overload of ApplyAnalysisSwitch runs toggle and then, if the flag came
 * on, whenOn; the document overload adds the modified mark. The loop-gain entry is the exception:
 * its window command and menu state go through the document's own methods.
 */
#include "document/analysis_switches.h"

#include "document/velmoranth_doc.h"
#include "simulation/records/analysis_setup.h"

namespace vel {
namespace {

using Setup = TCAnalysisSetup;

// A flag that is 0 becomes 1; any other value becomes 0.
bool Flip(int32_t& flag) {
  flag = flag == 0 ? 1 : 0;
  return flag != 0;
}
// The re-run kind: `kind` becomes 0, anything else becomes `kind`.
bool FlipKind(Setup& s, int32_t kind) {
  // With kind 2, Mode 2 becomes 0 and the answer is false, while Mode 1 becomes 2 and the answer
  // is true. Worst case (1) and Monte Carlo (2) share this field, so turning one on replaces the
  // other.
  s.ReRun.Mode = s.ReRun.Mode == kind ? 0 : kind;
  return s.ReRun.Mode != 0;
}
bool Combined(const Setup& s) { return s.Temperature.Sweep.SweepTarget != 0; }
void NoMarching(Setup& s) { s.Transient.MarchingWaveforms = 0; }
// Runs that make several result sets leave the temperature sweep and
// marching off, unless the temperature sweep is set to combine with them.
void AloneUnlessCombined(Setup& s) {
  // With SweepTarget 0 an enabled temperature sweep is switched off below; with any other value
  // both it and marching keep their state.
  if (Combined(s)) return;
  s.Temperature.Sweep.Enabled = 0;
  NoMarching(s);
}
void Nothing(Setup&) {}

constexpr int32_t kLoopGainPlot = 33374;

// An empty value list has no switch to flip: it stays as it is.
bool FlipLoopGain(Setup& s) {
  std::vector<float>& values = s.ReRun.Reserved.Values;
  if (values.empty()) return false;
  // 1 stands for on: 1 becomes 2 and reports false, while 2, or any other value, becomes 1 and
  // reports true. Both numbers are exact as floats, so comparing with == works.
  values[0] = values[0] == 1.0f ? 2.0f : 1.0f;
  return values[0] == 1.0f;
}

// whenOn runs after toggle, so an entry must not clear its own flag there. The Fourier and
// pole-zero entries differ from the rest in that they switch a sweep on, transient and AC
// respectively.
constexpr AnalysisSwitch kSwitches[] = {
    {33113, "Enable &Operating Point", [](Setup& s) { return Flip(s.DC.OperatingPoint); }, Nothing,
     [](const Setup& s) { return s.DC.OperatingPoint != 0; }},
    {32802, "Enable &DC", [](Setup& s) { return Flip(s.DC.Sweep1.Enabled); },
     [](Setup& s) { s.Temperature.Sweep.Enabled = 0; }, [](const Setup& s) { return s.DC.Sweep1.Enabled != 0; }},
    {32803, "Enable AC", [](Setup& s) { return Flip(s.AC.Sweep.Enabled); }, Nothing,
     [](const Setup& s) { return s.AC.Sweep.Enabled != 0; }},
    {32976, "Enable Noise", [](Setup& s) { return Flip(s.Noise.Enabled); }, NoMarching,
     [](const Setup& s) { return s.Noise.Enabled != 0; }},
    {32801, "Enable &Transient", [](Setup& s) { return Flip(s.Transient.Sweep.Enabled); }, Nothing,
     [](const Setup& s) { return s.Transient.Sweep.Enabled != 0; }},
    {32979, "Enable Fourier", [](Setup& s) { return Flip(s.Transient.FourierEnabled); },
     [](Setup& s) { s.Transient.Sweep.Enabled = 1; }, [](const Setup& s) { return s.Transient.FourierEnabled != 0; }},
    {32804, "Enable &Parametric", [](Setup& s) { return Flip(s.Parametric.Sweep.Enabled); },
     [](Setup& s) {
       s.ReRun.Mode = 0;
       s.Statistics.Value = 0;
       AloneUnlessCombined(s);
     },
     [](const Setup& s) { return s.Parametric.Sweep.Enabled != 0; }},
    {32806, "Enable DC &Sensitivity", [](Setup& s) { return Flip(s.Sensitivity.EnableDC); },
     [](Setup& s) {
       // The DC and AC sensitivity entries clear each other's flag, so turning one on never leaves
       // both set.
       s.Sensitivity.EnableAC = 0;
       NoMarching(s);
     },
     [](const Setup& s) { return s.Sensitivity.EnableDC != 0; }},
    {33162, "Enable AC Sensitivit&y", [](Setup& s) { return Flip(s.Sensitivity.EnableAC); },
     [](Setup& s) {
       s.Sensitivity.EnableDC = 0;
       NoMarching(s);
     },
     [](const Setup& s) { return s.Sensitivity.EnableAC != 0; }},
    {32807, "Enable Temperature", [](Setup& s) { return Flip(s.Temperature.Sweep.Enabled); },
     [](Setup& s) {
       // Stands before the test because the DC sweep goes off even when the temperature sweep is
       // set to combine. The DC entry clears the temperature sweep in return.
       s.DC.Sweep1.Enabled = 0;
       if (Combined(s)) return;
       s.Parametric.Sweep.Enabled = 0;
       s.Statistics.Value = 0;
       s.ReRun.Mode = 0;
       NoMarching(s);
     },
     [](const Setup& s) { return s.Temperature.Sweep.Enabled != 0; }},
    {32977, "Enable Pole Zero", [](Setup& s) { return Flip(s.PoleZero.Enabled); },
     [](Setup& s) {
       s.AC.Sweep.Enabled = 1;
       NoMarching(s);
     },
     [](const Setup& s) { return s.PoleZero.Enabled != 0; }},
    {32978, "Enable Distortion", [](Setup& s) { return Flip(s.Distortion.Enabled); }, NoMarching,
     [](const Setup& s) { return s.Distortion.Enabled != 0; }},
    {32805, "Enable Statistics", [](Setup& s) { return Flip(s.Statistics.Value); },
     [](Setup& s) {
       s.ReRun.Mode = 0;
       s.Parametric.Sweep.Enabled = 0;
       AloneUnlessCombined(s);
     },
     [](const Setup& s) { return s.Statistics.Value != 0; }},
    {33049, "Enable Worst Case ReRuns", [](Setup& s) { return FlipKind(s, 1); },
     [](Setup& s) {
       s.Parametric.Sweep.Enabled = 0;
       s.Statistics.Value = 0;
       AloneUnlessCombined(s);
     },
     [](const Setup& s) { return s.ReRun.Mode == 1 || s.ReRun.Mode == 3; }},
    {33470, "Enable Monte Carlo", [](Setup& s) { return FlipKind(s, 2); },
     [](Setup& s) {
       s.Parametric.Sweep.Enabled = 0;
       s.Statistics.Value = 0;
       AloneUnlessCombined(s);
     },
     [](const Setup& s) { return s.ReRun.Mode == 2; }},
    {kLoopGainPlot, "Enable Loop Gain Plot", FlipLoopGain, Nothing,
     [](const Setup& s) { return !s.ReRun.Reserved.Values.empty() && s.ReRun.Reserved.Values[0] == 1.0f; }},
    {33410, "Enable Marching Waveforms", [](Setup& s) { return Flip(s.Transient.MarchingWaveforms); }, Nothing,
     [](const Setup& s) { return s.Transient.MarchingWaveforms != 0; }},
};

}  // namespace

// The table has static storage, so this span and the pointers from FindAnalysisSwitch stay valid
// for the whole run.
std::span<const AnalysisSwitch> AnalysisSwitches() { return kSwitches; }

const AnalysisSwitch* FindAnalysisSwitch(int32_t id) {
  for (const AnalysisSwitch& entry : kSwitches) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

void ApplyAnalysisSwitch(const AnalysisSwitch& entry, TCAnalysisSetup& setup) {
  // Switching off restores nothing: if turning on DC sensitivity cleared the AC one, turning DC
  // off again leaves both at 0.
  if (entry.toggle(setup)) entry.whenOn(setup);
}

void ApplyAnalysisSwitch(const AnalysisSwitch& entry, TCVelmoranthDoc& root) {
  // The loop-gain plot is the schematic's own command, whichever window
  // sends it.
  if (entry.id == kLoopGainPlot) {
    root.OnEnableLoopGainPlot();
    return;
  }
  TCAnalysisSetup* setup = root.GetAnalysisSetup();
  if (setup == nullptr) return;
  ApplyAnalysisSwitch(entry, *setup);
  root.SetModifiedFlag(true);
}

void UpdateAnalysisSwitchState(const AnalysisSwitch& entry, TCVelmoranthDoc& root, CommandState& state) {
  if (entry.id == kLoopGainPlot) {
    const int plot = root.LoopGainPlotState();
    // A negative state disables the entry, 1 ticks it, and other values such as 0 leave it enabled
    // without a tick.
    state.enabled = plot >= 0;
    state.checked = plot == 1;
    return;
  }
  const TCAnalysisSetup* setup = root.GetAnalysisSetup();
  state.enabled = setup != nullptr;
  state.checked = setup != nullptr && entry.checked(*setup);
}

}  // namespace vel
