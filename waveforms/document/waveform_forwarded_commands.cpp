#include "waveforms/document/waveform_forwarded_commands.h"

#include "document/root_fft.h"
#include "document/probe_settings.h"
#include "document/program_options_link.h"
#include "document/velmoranth_doc.h"
#include "platform/guarded.h"
#include "results/analysis/signal_analysis_sheet.h"
#include "results/model/output_waveform_data.h"
#include "results/model/waveform_data_runs.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/output_waveform_view_port.h"

namespace vel {
namespace {

// Whose command it is: the owner schematic, the root of its hierarchy
// (which holds the runs), or nobody (works without an owner).
enum class On { kOwner, kRoot, kAlways };

struct ForwardedCommand {
  int32_t id;
  On on;
  // Null: not in this program yet, never enabled.
  void (*run)(TCVelmoranthDoc&);
};

constexpr int32_t kCalculateFFT = 33194;
constexpr int32_t kNewTextFile = 33300;
constexpr int32_t kProbeMode = 33382;

constexpr ForwardedCommand kForwarded[] = {
    // Text windows of the schematic.
    {32780, On::kOwner, [](TCVelmoranthDoc& d) { d.OnOpenNetlist(); }},
    {32981, On::kOwner, [](TCVelmoranthDoc& d) { d.OnOpenUserIncludeFile(); }},
    {33014, On::kOwner, [](TCVelmoranthDoc& d) { d.OnOpenModelIncludeFile(); }},
    {33227, On::kOwner, [](TCVelmoranthDoc& d) { d.OnOpenPcbNetlist(); }},
    {32778, On::kRoot, [](TCVelmoranthDoc& d) { d.OnOpenSpiceOutput(); }},
    {33178, On::kRoot, [](TCVelmoranthDoc& d) { d.OnOpenEngineErrorLog(); }},
    {33115, On::kRoot, [](TCVelmoranthDoc& d) { d.OnOpenDesignNotes(); }},
    {kNewTextFile, On::kAlways, [](TCVelmoranthDoc&) {}},
    {33130, On::kOwner, [](TCVelmoranthDoc& d) { d.OnSetTemperature(); }},
    // Reports and result views over the root's runs.
    {33363, On::kRoot, [](TCVelmoranthDoc& d) { d.OnSaveWaveformsAsText(); }},
    {33370, On::kRoot, [](TCVelmoranthDoc& d) { d.CreateOpPointReport(); }},
    {33371, On::kRoot, [](TCVelmoranthDoc& d) { d.ShowOpPointReport(); }},
    {33372, On::kRoot, [](TCVelmoranthDoc& d) { d.CreateDCSweepReport(); }},
    {33373, On::kRoot, [](TCVelmoranthDoc& d) { d.ShowDCSweepReport(); }},
    {33474, On::kRoot, [](TCVelmoranthDoc& d) { d.CreateNoiseReport(); }},
    {33473, On::kRoot, [](TCVelmoranthDoc& d) { d.ShowNoiseReport(); }},
    {33375, On::kRoot, [](TCVelmoranthDoc& d) { d.CreateACSweepReport(); }},
    {33376, On::kRoot, [](TCVelmoranthDoc& d) { d.ShowACSweepReport(); }},
    {33384, On::kRoot, [](TCVelmoranthDoc& d) { d.OnLoopGain(); }},
    {33385, On::kRoot, [](TCVelmoranthDoc& d) { d.OnTransientFrequency(); }},
    {33387, On::kRoot, [](TCVelmoranthDoc& d) { d.OnTransientPulse(); }},
    {33388, On::kRoot, [](TCVelmoranthDoc& d) { d.ShowPulseAnalysisReport(); }},
    {33392, On::kRoot, [](TCVelmoranthDoc& d) { d.OnCreateTransientPower(); }},
    {33393, On::kRoot, [](TCVelmoranthDoc& d) { d.ShowTransPowerReport(); }},
    {33400, On::kRoot, [](TCVelmoranthDoc& d) { d.OnTransientAverages(); }},
    {33401, On::kRoot, [](TCVelmoranthDoc& d) { d.CreateTransAveragesReport(); }},
    {33402, On::kRoot, [](TCVelmoranthDoc& d) { d.ShowTransAveragesReport(); }},
    {33403, On::kRoot, [](TCVelmoranthDoc& d) { d.CreatePulseAnalysisReport(); }},
    {33386, On::kRoot, [](TCVelmoranthDoc& d) { OnSignalAnalysis(d); }},
    {kCalculateFFT, On::kRoot, [](TCVelmoranthDoc& d) { CalculateRootFFT(d); }},
    // The schematic's re-run files as text windows. (The PCB netlists and
    // the progress rate are run commands: the owner commands take them.)
    {33415, On::kOwner, [](TCVelmoranthDoc& d) { d.OnOpenParameterListReRunFile(); }},
    {33416, On::kOwner, [](TCVelmoranthDoc& d) { d.OnOpenMonteCarloReRunFile(); }},
    {33417, On::kOwner, [](TCVelmoranthDoc& d) { d.OnOpenReRunGeneratorFile(); }},
    {33418, On::kOwner, [](TCVelmoranthDoc& d) { d.OnOpenMultiParameterSweepReRunFile(); }},
    {33421, On::kOwner, [](TCVelmoranthDoc& d) { d.OnOpenWorstCaseReRunFile(); }},
    // The program's options, as the owner schematic's window offers them.
    {32877, On::kOwner, [](TCVelmoranthDoc&) { OpenProgramOptions(-1); }},
    // The options of the page the schematic's first window shows.
    {32876, On::kOwner, [](TCVelmoranthDoc& d) { d.OnSchematicOptionsOfFirstView(); }},
    // The device designer's mode, kept in the root's analysis setup.
    {33413, On::kRoot, [](TCVelmoranthDoc& d) { d.OnDesignerSetup(); }},
    // The hierarchy's own symbol file in the symbol editor.
    {32983, On::kRoot, [](TCVelmoranthDoc& d) { d.OnSymbolEditor(); }},
    // The probe defaults, as the root's first schematic window sets them.
    {33146, On::kRoot, [](TCVelmoranthDoc& d) {
       if (d.GetFirstView() != nullptr) RunTestPointDefaults();
     }},
    // Program-wide: it needs no schematic.
    {kProbeMode, On::kAlways, [](TCVelmoranthDoc&) {}},
};

const ForwardedCommand* FindForwarded(int32_t id) {
  for (const ForwardedCommand& command : kForwarded) {
    if (command.id == id) return &command;
  }
  return nullptr;
}

// The schematic the command acts on; null without an owner (and for a
// command that needs none).
TCVelmoranthDoc* TargetOf(TCVelmoranthDoc* owner, On on) {
  if (owner == nullptr || on == On::kAlways) return owner;
  return on == On::kRoot ? owner->GetRootDocument() : owner;
}

TCVelmoranthDoc* OwnerOf(const TCOutputWaveformViewPort& view) {
  TCOutputWaveformDoc* doc = view.GetDocument();
  return doc != nullptr ? doc->GetOwnerDocument() : nullptr;
}

bool FFTPossible(TCVelmoranthDoc& root) {
  const TCOutputWaveformData* run = root.Data().m_runs.GetRun(0);
  return run != nullptr && (run->HasRecord(3) || run->HasRecord(1));
}

}  // namespace

bool RunSchematicForwardedCommand(TCVelmoranthDoc* owner, int32_t id, bool builtOnly) {
  const ForwardedCommand* command = FindForwarded(id);
  if (command == nullptr || (builtOnly && command->run == nullptr)) return false;
  GuardedRun([&] {
    if (command->run == nullptr) return;
    if (id == kNewTextFile) {
      TCVelmoranthDoc::OnNewTextFile();
      return;
    }
    if (id == kProbeMode) {
      ToggleProbeMode();
      return;
    }
    TCVelmoranthDoc* target = TargetOf(owner, command->on);
    if (target == nullptr) return;
    if (id == kCalculateFFT && !FFTPossible(*target)) return;
    command->run(*target);
  });
  return true;
}

bool UpdateSchematicForwardedCommand(TCVelmoranthDoc* owner, int32_t id, CommandState& state, bool builtOnly) {
  const ForwardedCommand* command = FindForwarded(id);
  if (command == nullptr || (builtOnly && command->run == nullptr)) return false;
  state.checked = id == kProbeMode && ProbeModeOn();
  state.enabled = Guarded(false, [&] {
    if (command->run == nullptr) return false;
    if (command->on == On::kAlways) return true;
    TCVelmoranthDoc* target = TargetOf(owner, command->on);
    if (target == nullptr) return false;
    return id != kCalculateFFT || FFTPossible(*target);
  });
  return true;
}

bool RunWaveformForwardedCommand(TCOutputWaveformViewPort& view, int32_t id) {
  return RunSchematicForwardedCommand(OwnerOf(view), id, false);
}

bool UpdateWaveformForwardedCommand(const TCOutputWaveformViewPort& view, int32_t id, CommandState& state) {
  return UpdateSchematicForwardedCommand(OwnerOf(view), id, state, false);
}

}  // namespace vel
