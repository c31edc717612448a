// The run lists of a schematic: one run, a temperature sweep, a parameter
// sweep run one value at a time, a parameter-list re-run file and a
// multi-parameter sweep run inside one engine run; the step from one run
// to the next; and the commands around the re-run files.
#include <cstdio>

#include <system_error>

#include "document/run_list_texts.h"
#include "document/velmoranth_doc.h"
#include "foundation/file_helpers.h"
#include "foundation/paths.h"
#include "foundation/spice_text_value.h"
#include "foundation/spice_value.h"
#include "platform/text_file_write.h"
#include "platform/ui_services.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/records/rerun_data_set.h"
#include "simulation/records/run_list_kinds.h"
#include "simulation/settings/velmoranth_global_data.h"

namespace text = vel::run_list_text;

namespace {

constexpr size_t kWaitTimeOption = 31;
constexpr size_t kGenerateFromGenerator = 36;
constexpr int32_t kTemperatureInEngine = kSweepTargetEngine;
constexpr int32_t kOneRunPerValue = kSweepTargetOneRunPerValue;
constexpr int32_t kParameterListFile = kSweepTargetParameterListFile;
constexpr int32_t kMultiParameterFile = kSweepTargetMultiParameterFile;
constexpr int32_t kAllCornersInOneRun = kReRunModeAllCornersInOneRun;

// Lists longer than the threshold are asked for once; longer than a run
// set holds, refused.
bool RunCountAccepted(TCVelmoranthDoc& doc, int64_t count) {
  // Refused before the user is asked: a Yes would be answered by nothing.
  if (count > TCReRunDataSet::kMaxRuns) {
    doc.ReportMessage(text::kStatus, text::kCannotCreateFromGenerator);
    return false;
  }
  return count <= TCSweepData::kConfirmationThreshold ||
         vel::Ui().ShowMessage(kManyRunsQuestion, vel::MessageButtons::YesNo,
                               vel::MessageIcon::Question) == vel::MessageAnswer::Yes;
}

std::string TemperatureRunName(int index, const std::string& suffix, double temperature) {
  char name[512];
  std::snprintf(name, sizeof(name), "TempSweep%d%s: %3.3f Degs.", index, suffix.c_str(), temperature);
  return name;
}

bool SpareSwitchOn(const TCAnalysisSetup& setup, size_t slot) {
  const std::vector<float>& values = setup.ReRun.Reserved.Values;
  return values.size() > slot && values[slot] != 0.0f;
}

}  // namespace

void TCVelmoranthDoc::ApplyMarchingRestrictions() {
  TCAnalysisSetup* setup = GetAnalysisSetup();
  if (setup == nullptr) return;
  TCAnalysisSetup& s = *setup;
  if (s.Transient.Sweep.Enabled == 0) {
    s.Transient.MarchingWaveforms = 0;
    return;
  }
  std::vector<TCSpiceOptionsData>& options = s.SpiceOptions.ValueOptions;
  TCSpiceOptionsData* wait = options.size() > kWaitTimeOption ? &options[kWaitTimeOption] : nullptr;
  if (s.Transient.MarchingWaveforms == 0) {
    if (wait != nullptr) wait->Include = 0;
    return;
  }
  if (wait != nullptr && wait->Include != 0 && wait->Value != 0.0) {
    ReportMessage(text::kWarning, text::kNotMaximumSpeed);
  }
  const auto disable = [this](int32_t& flag, const char* name) {
    if (flag == 0) return;
    flag = 0;
    ReportMessage(text::kWarning, std::string(text::kMarchingDisables) + name);
  };
  if (s.Temperature.Sweep.SweepTarget != kTemperatureInEngine) {
    disable(s.Temperature.Sweep.Enabled, "temperature runs");
  }
  disable(s.Noise.Enabled, "noise analysis");
  disable(s.Sensitivity.EnableAC, "ac sensitivity");
  disable(s.Sensitivity.EnableDC, "dc sensitivity");
  disable(s.PoleZero.Enabled, "pole-zero");
  disable(s.Distortion.Enabled, "distorion analysis");
  disable(s.ReRun.Mode, "worst case re-runs");
  disable(s.Parametric.Sweep.Enabled, "parametric sweep");
  if (s.OutputSelect.TextOutput != 0) {
    s.OutputSelect.TextOutput = 0;
    ReportMessage(text::kWarning, std::string(text::kMarchingDisables) + text::kTextOutDefaulted);
  }
}

// ---- temperature ---------------------------------------------------------------------

bool TCVelmoranthDoc::BuildTemperatureRunList(const std::string& suffix) {
  TCAnalysisSetup* setup = GetAnalysisSetup();
  if (setup == nullptr) return false;
  TCSpiceOptionsData* temperature = setup->SpiceOptions.TemperatureOption();
  if (temperature == nullptr) return false;
  SavedTemperature = temperature->Value;
  TCSweepData& sweep = setup->Temperature.Sweep;
  const int count = sweep.CountPoints();
  if (count <= 0 || !RunCountAccepted(*this, count)) return false;
  TCWaveformDataRuns& runs = m_data.m_runs;
  runs.SetRunCount(count, 8);
  if (runs.GetRunCount() == 0) return false;
  double value = 0.0;
  if (!sweep.First(value)) return false;
  for (int i = 0; i < count; ++i) {
    TCOutputWaveformData* run = runs.GetRun(i);
    if (run == nullptr) return false;
    run->RunName = TemperatureRunName(i, suffix, value);
    if (i + 1 < count && !sweep.Next(value)) break;
  }
  return FirstTemperatureRun();
}

bool TCVelmoranthDoc::FirstTemperatureRun() {
  TCAnalysisSetup* setup = GetAnalysisSetup();
  TCSpiceOptionsData* temperature = setup != nullptr ? setup->SpiceOptions.TemperatureOption() : nullptr;
  double value = 0.0;
  if (temperature == nullptr || !setup->Temperature.Sweep.First(value)) return false;
  SavedTemperature = temperature->Value;
  temperature->Value = value;
  return true;
}

bool TCVelmoranthDoc::NextTemperatureRun() {
  TCAnalysisSetup* setup = GetAnalysisSetup();
  TCSpiceOptionsData* temperature = setup != nullptr ? setup->SpiceOptions.TemperatureOption() : nullptr;
  double value = 0.0;
  if (temperature == nullptr || !setup->Temperature.Sweep.Next(value)) return false;
  temperature->Value = value;
  return true;
}

void TCVelmoranthDoc::RestoreTemperature() {
  TCAnalysisSetup* setup = GetAnalysisSetup();
  if (setup == nullptr || setup->Temperature.Sweep.SweepTarget == kTemperatureInEngine) return;
  if (TCSpiceOptionsData* temperature = setup->SpiceOptions.TemperatureOption()) {
    temperature->Value = SavedTemperature;
  }
}

// ---- parameter sweeps ------------------------------------------------------------------

bool TCVelmoranthDoc::BuildSweepRunList() {
  TCAnalysisSetup* setup = GetAnalysisSetup();
  if (setup == nullptr) return false;
  TCParametricSetupData& parametric = setup->Parametric;
  parametric.Sweep.SweepTarget = setup->ReRun.RunEngineOnce == 0    ? kOneRunPerValue
                                 : parametric.Sweep.Kind == TCSweepData::kFile ? kParameterListFile
                                                                               : kMultiParameterFile;
  // A part inside one instance ("R2:X1") is netlisted by its instance's
  // schematic, which knows nothing of this list: only the engine reaches
  // it, by its name in the flat netlist, so its values run as one engine
  // run's list. A netlist per value would run every value alike.
  const int active = parametric.GetActiveSweepIndex();
  if (parametric.Sweep.SweepTarget == kOneRunPerValue && active >= 0 &&
      parametric.Entries[size_t(active)].ComponentName.find(':') != std::string::npos) {
    parametric.Sweep.SweepTarget =
        parametric.Sweep.Kind == TCSweepData::kFile ? kParameterListFile : kMultiParameterFile;
  }
  if (parametric.Sweep.SweepTarget == kParameterListFile) return PrepareParameterListReRun({});
  if (parametric.Sweep.SweepTarget == kMultiParameterFile) return BuildMultiParameterRunList();
  const int count = parametric.CountSweepPoints();
  if (count <= 0 || parametric.GetActiveSweepIndex() < 0 || parametric.Entries.empty()) return false;
  if (!RunCountAccepted(*this, count)) return false;
  TCWaveformDataRuns& runs = m_data.m_runs;
  runs.SetRunCount(count, 8);
  if (runs.GetRunCount() == 0) return false;
  const std::string name = parametric.GetSweepParameterName();
  double value = parametric.FirstSweepValue();
  for (int i = 0; i < count; ++i) {
    if (TCOutputWaveformData* run = runs.GetRun(i)) run->RunName = name + "=" + FormatSpiceValueWithMeg(value);
    value = parametric.NextSweepValue();
  }
  value = parametric.FirstSweepValue();
  // What the netlist reads for the swept part: never the stored file name.
  parametric.CurrentSweepValueText = FormatSpiceTextValue(value);
  if (parametric.IsSweptParameter(setup->ParameterSelect.ComponentName)) {
    setup->UseRunParameters = 1;
    SetSweepParameterValue(value);
  }
  return true;
}

bool TCVelmoranthDoc::PrepareParameterListReRun(const std::string& path) {
  TCAnalysisSetup* setup = GetAnalysisSetup();
  if (setup == nullptr) return false;
  TCParametricSetupData& parametric = setup->Parametric;
  std::string file = path.empty() ? parametric.ReRunFileName : path;
  parametric.SelectedIndex = 0;
  parametric.ComponentName.clear();
  // Only a file never named takes the schematic's own name: a named file
  // that is missing is reported, not replaced by another.
  if (file.empty()) {
    parametric.ReRunFileName = ReplaceExtension(m_schematicPath, "rrn");
    file = parametric.ReRunFileName;
  }
  TCReRunDataSet set;
  set.Enabled = 1;
  if (setup->ReRun.Mode != TCReRun::kModeMonteCarlo && SpareSwitchOn(*setup, kGenerateFromGenerator) &&
      !set.WriteReRunFile(RemoveExtension(file) + ".rrg")) {
    ReportMessage(text::kStatus, text::kCannotCreateFromGenerator);
    return false;
  }
  if (!FileExists(file)) {
    ReportMessage(text::kStatus, std::string(text::kNoReRunFile) + " " + file);
    return false;
  }
  set.Enabled = 1;
  if (!set.ReadReRunFile(file)) {
    ReportMessage(text::kStatus, text::kInvalidParameterFile);
    return false;
  }
  if (set.Runs.empty()) return false;
  if (set.Runs.size() > static_cast<size_t>(TCReRunDataSet::kMaxRuns)) {
    ReportMessage(text::kStatus, text::kInvalidParameterFile);
    return false;
  }
  const int count = static_cast<int>(set.Runs.size());
  TCWaveformDataRuns& runs = m_data.m_runs;
  runs.SetRunCount(count + 1, 8);
  const bool monteCarlo = setup->ReRun.Mode == TCReRun::kModeMonteCarlo;
  for (int i = 0; i <= count; ++i) {
    TCOutputWaveformData* run = runs.GetRun(i);
    if (run == nullptr) return false;
    run->RunName = monteCarlo ? "Run " + std::to_string(i)
                   : i == 0   ? std::string(text::kBaseRun)
                              : set.Runs[size_t(i - 1)].Name;
  }
  return true;
}

bool TCVelmoranthDoc::WriteParameterSweepReRunFile(TCReRunDataSet& set) {
  TCAnalysisSetup* setup = GetAnalysisSetup();
  if (setup == nullptr) return false;
  const std::string path = RemoveExtension(m_schematicPath) + "RRN.rrn";
  set.Enabled = 1;
  EnsureSweepPartsCollected();
  std::vector<TCSelectParameter> entries = setup->Parametric.Entries;
  m_subSchematicParameterSets.clear();
  ClearRecursiveSymbolReport();
  PropagateSweepParameters(entries);
  // The log says why already: a hierarchy holding itself has no list.
  if (RecursiveSymbolReported()) return false;
  // The .SUBCKT form netlists one subcircuit for all the blocks on a
  // schematic: no device of one instance alone exists for the engine to
  // vary, and the run would fail in the engine instead of here.
  if (GetVelmoranthGlobalData().ProgramOptions.General.FlatNetlist == 0) {
    for (const TCSelectParameter& entry : entries) {
      if (entry.Sweep.Enabled == 0 || entry.ComponentName.find(':') == std::string::npos) continue;
      ReportMessage(text::kStatus, std::string(text::kInstanceSweepNeedsFlatNetlist) + " " + entry.ComponentName);
      return false;
    }
  }
  if (m_schematicPath.empty() || !set.WriteSweepFile(path, entries)) {
    ReportMessage(text::kStatus, text::kCannotCreateFromGenerator);
    return false;
  }
  return true;
}

bool TCVelmoranthDoc::CreateParameterSweepFile() {
  TCReRunDataSet set;
  return WriteParameterSweepReRunFile(set);
}

bool TCVelmoranthDoc::BuildMultiParameterRunList() {
  TCReRunDataSet set;
  if (!WriteParameterSweepReRunFile(set) || set.Runs.empty()) return false;
  const int count = static_cast<int>(set.Runs.size());
  TCWaveformDataRuns& runs = m_data.m_runs;
  runs.SetRunCount(count + 1, 8);
  for (int i = 0; i <= count; ++i) {
    TCOutputWaveformData* run = runs.GetRun(i);
    if (run == nullptr) return false;
    run->RunName = i == 0 ? std::string(text::kBaseRun) : set.Runs[size_t(i - 1)].Name;
  }
  return true;
}

std::string TCVelmoranthDoc::ApplyNextSweepValue() {
  TCAnalysisSetup* setup = GetAnalysisSetup();
  if (setup == nullptr || setup->Parametric.Sweep.CountPoints() == 0 || m_data.m_runs.GetRunCount() == 0) {
    return {};
  }
  TCParametricSetupData& parametric = setup->Parametric;
  const double value = parametric.NextSweepValue();
  parametric.CurrentSweepValueText = FormatSpiceTextValue(value);
  if (parametric.IsSweptParameter(setup->ParameterSelect.ComponentName)) SetSweepParameterValue(value);
  return parametric.CurrentSweepValueText;
}

void TCVelmoranthDoc::SetSweepParameterValue(double value) {
  TCAnalysisSetup* setup = GetAnalysisSetup();
  if (setup == nullptr) return;
  const int index = setup->Parametric.GetSweepParameterIndex();
  if (index >= 0) setup->SetRunParameterValue(index, value);
}

void TCVelmoranthDoc::EnsureSweepPartsCollected() {
  TCAnalysisSetup* setup = GetAnalysisSetup();
  if (setup == nullptr || setup->Parametric.Entries.empty()) return;
  for (const TCSelectParameter& entry : setup->Parametric.Entries) {
    if (entry.ParameterSet != nullptr) return;
  }
  if (m_pNetList) m_pNetList->CollectParts(*setup);
}

void TCVelmoranthDoc::PropagateSweepParameters(std::vector<TCSelectParameter>& list) {
  // An unswept passive part at a single corner joins the sweep as one
  // point at its corner value.
  for (TCSelectParameter& entry : list) ResolveCornerParameterValue(entry);
  // The entries of the parts inside blocks join the list, each instance's
  // under its own id.
  PropagateSubSchematicSweeps(list);
}

// ---- the step between runs ---------------------------------------------------------------

bool TCVelmoranthDoc::PrepareRunControlFile(int runNumber) {
  TCAnalysisSetup* setup = GetAnalysisSetup();
  if (setup == nullptr) return false;
  // The page list follows the pages only when something asks for it: a
  // page made or drawn on since would be missing from the parts looked at.
  RebuildPageList();
  if (m_pNetList && !m_pNetList->PrepareControlFile(m_pages, *setup, this, runNumber)) return false;
  // Each level's netlist includes its own control file, with this run's
  // corner models.
  return PrepareSubSchematicControlFiles(runNumber);
}

bool TCVelmoranthDoc::PrepareNextRun(int runIndex) {
  TCAnalysisSetup* setup = GetAnalysisSetup();
  if (setup == nullptr) return false;
  const TCSweepData& temperature = setup->Temperature.Sweep;
  if (temperature.Enabled != 0 && temperature.SweepTarget == 0 && setup->ReRun.Mode == 0) {
    if (!NextTemperatureRun()) {
      RestoreTemperature();
      return false;
    }
  } else if (setup->ReRun.Mode == TCReRun::kModeWorstCase) {
    return !WriteWorstCaseReRunFile(runIndex).empty();
  } else if (setup->ReRun.Mode == kAllCornersInOneRun) {
    return false;
  } else if (setup->Parametric.Sweep.Enabled != 0 && ApplyNextSweepValue().empty()) {
    return false;
  }
  return PrepareRunControlFile(runIndex);
}

// ---- the re-run files as text ---------------------------------------------------------------

namespace {

// Opens `path` of the root schematic as a text document, or says why not.
void OpenReRunFile(TCVelmoranthDoc& doc, const std::string& path, const char* whenMissing) {
  if (!FileExists(path)) {
    doc.ReportMessage(text::kStatus, whenMissing);
    return;
  }
  doc.WindowsList().OpenEntry(path, &doc);
}

TCVelmoranthDoc& RootOf(TCVelmoranthDoc& doc) {
  TCVelmoranthDoc* root = doc.GetRootDocument();
  return root != nullptr ? *root : doc;
}

std::string RootStem(TCVelmoranthDoc& doc) { return RemoveExtension(RootOf(doc).GetSchematicPath()); }

}  // namespace

void TCVelmoranthDoc::OnOpenParameterListReRunFile() {
  TCVelmoranthDoc& root = RootOf(*this);
  TCAnalysisSetup* setup = root.GetAnalysisSetup();
  // The list and its default file are the root schematic's, whichever
  // sub-schematic the command came from.
  const std::string& schematicPath = root.GetSchematicPath();
  if (setup == nullptr || schematicPath.empty()) return;
  std::string& file = setup->Parametric.ReRunFileName;
  if (file.empty()) file = ReplaceExtension(schematicPath, "rrn");
  if (!FileExists(file)) {
    // A file the user names is theirs to write: it opens new.
    if (!vel::WriteTextFileSafely(file, "")) {
      ReportMessage(text::kStatus, std::string(text::kNoReRunFile) + " " + file);
      return;
    }
  }
  root.WindowsList().OpenEntry(file, &root);
}

void TCVelmoranthDoc::OnOpenMonteCarloReRunFile() {
  OpenReRunFile(RootOf(*this), RootStem(*this) + "MC.rrn", text::kNoMonteCarloFile);
}

void TCVelmoranthDoc::OnOpenReRunGeneratorFile() {
  OpenReRunFile(RootOf(*this), RootStem(*this) + ".rrg", text::kNoGeneratorFile);
}

void TCVelmoranthDoc::OnOpenMultiParameterSweepReRunFile() {
  OpenReRunFile(RootOf(*this), RootStem(*this) + "RRN.rrn", text::kNoSweepFile);
}

void TCVelmoranthDoc::OnOpenWorstCaseReRunFile() {
  OpenReRunFile(RootOf(*this), RootStem(*this) + "WC.rrn", text::kNoWorstCaseFile);
}

void TCVelmoranthDoc::OnCreateMultipleParameterSweepFile() {
  TCVelmoranthDoc& root = RootOf(*this);
  if (root.CreateParameterSweepFile()) {
    root.OnOpenMultiParameterSweepReRunFile();
  }
}

void TCVelmoranthDoc::OnWriteTestReRunFile() {
  const std::string generator = RootStem(*this) + ".rrg";
  if (RootOf(*this).GetSchematicPath().empty() || !FileExists(generator)) {
    ReportMessage(text::kStatus, text::kNoGeneratorFile);
    return;
  }
  TCReRunDataSet set;
  set.Enabled = 1;
  if (!set.WriteReRunFile(generator)) ReportMessage(text::kStatus, text::kCannotCreateFromGenerator);
}
