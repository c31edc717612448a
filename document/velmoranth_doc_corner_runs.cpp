// Worst-case corners of this schematic's parts: the model suffixes of the
// corner groups, the corner value of one part, and the value line of every
// passive part and swept source that a corner run varies.

#include <algorithm>
#include <utility>
#include <stdexcept>
#include <string_view>

#include "dialogs/records/generator_data.h"
#include "document/velmoranth_doc.h"
#include "foundation/ascii_text.h"
#include "foundation/paths.h"
#include "foundation/spice_value.h"
#include "platform/ui_services.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/records/corner_runs.h"
#include "simulation/records/parametric_setup_data.h"
#include "simulation/records/rerun_data_set.h"
#include "simulation/records/run_list_kinds.h"
#include "simulation/settings/velmoranth_global_data.h"

namespace {

constexpr size_t kValueLabel = 2;
constexpr size_t kDesignatorLabel = 3;
constexpr size_t kPassiveGroup = 5;
constexpr uint8_t kIcResistorKind = 17;
constexpr int32_t kResistorKind = 4;
constexpr int32_t kCapacitorKind = 5;
constexpr int32_t kInductorKind = 6;
constexpr const char* kErrorTitle = "Error";
constexpr uint8_t kIcCapacitorKind = 38;

void RequireLabels(const TCSchematicObject& object, size_t count) {
  if (object.record.LabelCount() < count) throw std::invalid_argument("a part with too few labels");
}

}  // namespace

void TCVelmoranthDoc::SetCornerModelSuffixes() {
  if (TCAnalysisSetup* setup = GetAnalysisSetup()) vel::SetCornerModelSuffixes(setup->ReRun);
}

std::string TCVelmoranthDoc::GetPartCornerSuffix(const TCBillOfMaterials& part) const {
  const TCAnalysisSetup* setup = GetAnalysisSetup();
  if (setup == nullptr) return vel::kCornerSuffixes[1];
  return vel::CornerSuffixOfDeviceType(setup->ReRun, part.ModelType);
}

bool TCVelmoranthDoc::WorstCaseValueOfPart(const std::string& partName, double& value) {
  value = 1.0;
  const TCAnalysisSetup* setup = GetAnalysisSetup();
  if (setup == nullptr) return false;
  const TCReRun& reRun = setup->ReRun;
  if (reRun.WorstCase.size() <= kPassiveGroup) throw std::invalid_argument("fewer than 6 worst-case groups");
  std::string name = ToLowerAscii(partName);
  const size_t colon = name.find(':');
  if (colon != std::string::npos) {
    // A part of another instance path is not this document's.
    if (name.substr(colon + 1) != ToLowerAscii(GetHierarchicalId())) return false;
    name.resize(colon);
  }
  if (name.empty() || (name[0] != 'r' && name[0] != 'c' && name[0] != 'l')) return false;
  TCSchematicManager* page = nullptr;
  const TCSchematicObject* part = FindComponentByName(name, page);
  if (part == nullptr || part->record.LabelCount() <= kValueLabel) return false;
  const TCWorstCaseData& passives = reRun.WorstCase[kPassiveGroup];
  const int corner = vel::ChosenCornerOf(passives);
  if (corner == 1) return false;
  const double sign = corner == 0 ? -1.0 : 1.0;  // a strong corner lowers passive values
  const double tolerance = name[0] == 'r'   ? reRun.ResistorTolerance
                           : name[0] == 'c' ? reRun.CapacitorTolerance
                                            : reRun.InductorTolerance;
  value = EvaluateParameterExpression(part->GetLabelText(kValueLabel)) * (sign * tolerance / 100.0 + 1.0);
  return true;
}

void TCVelmoranthDoc::ResolveCornerParameterValue(TCSelectParameter& entry) {
  // A sweep already on is the user's own, or one resolved before.
  if (entry.Sweep.Enabled != 0) return;
  double value = 1.0;
  if (!WorstCaseValueOfPart(entry.ComponentName, value)) return;
  entry.Sweep.Kind = TCSweepData::kLinear;
  entry.Sweep.Start = entry.Sweep.Stop = entry.Sweep.Step = value;
  entry.Sweep.Enabled = 1;
}

void TCVelmoranthDoc::AppendPartValueLines(std::vector<std::string>& lines) {
  const TCAnalysisSetup* setup = GetAnalysisSetup();
  const bool flat = GetVelmoranthGlobalData().ProgramOptions.General.FlatNetlist != 0;
  std::vector<std::string> found;
  RebuildPageList();
  for (TCSchematicManager* page : GetPages()) {
    for (size_t i = 0; i < page->GetObjectCount(); ++i) {
      const TCSchematicObject& object = page->GetObjectAt(i);
      const TCSchematicObjectData& record = object.record;
      if (record.objectKind != 0 && record.objectKind <= 22) continue;
      RequireLabels(object, kDesignatorLabel + 1);
      std::string designator = ToLowerAscii(object.GetLabelText(kDesignatorLabel));
      const char letter = designator.empty() ? '\0' : designator[0];
      if (letter != 'r' && letter != 'c' && letter != 'l' && letter != 'v' && letter != 'i') continue;
      std::string value = object.GetLabelText(kValueLabel);
      if (letter == 'r' || letter == 'c' || letter == 'l') {
        if ((letter == 'r' && record.componentKind == kIcResistorKind) ||
            (letter == 'c' && record.componentKind == kIcCapacitorKind)) {
          continue;
        }
        value = FormatSpiceValueWithMeg(EvaluateParameterExpression(value));
      }
      if (flat && !GetHierarchicalId().empty()) designator += ":" + GetHierarchicalId();
      if (letter == 'v' || letter == 'i') {
        // The netlister decides which sources it wraps: the same test here.
        if (setup == nullptr || !m_pNetList || !m_pNetList->IsSweptSource(record, *setup)) continue;
        // A record holding no values gives no row (the run was warned of
        // it): the source stays at its label in every corner.
        const TCGeneratorData* source = record.sourceData.get();
        if (source == nullptr || source->sourceKind == 0) continue;
        // The typed text through the parameters; the stored number when
        // nothing was typed, as the one-run-per-corner wrapper reads it.
        const auto number = [&](const std::string& text, double stored) {
          const bool typed = text.find_first_not_of(" \t") != std::string::npos;
          return FormatSpiceValueWithMeg(typed ? EvaluateParameterExpression(text) : stored);
        };
        // The parameter each shape's corner varies, as that wrapper varies
        // it: the engine takes the value from the row, never the label.
        switch (record.objectKind) {
          case TCGeneratorData::kDCVoltage:
          case TCGeneratorData::kDCCurrent:
          case TCGeneratorData::kExponentialVoltage:
          case TCGeneratorData::kExponentialCurrent:
          case TCGeneratorData::kPWLVoltage:
          case TCGeneratorData::kPWLCurrent:
          case TCGeneratorData::kSFFMVoltage:
          case TCGeneratorData::kSFFMCurrent:
            value = number(source->dc.dcText, source->dc.dcValue) + " DCVALUE DC";
            break;
          case TCGeneratorData::kSineVoltage:
          case TCGeneratorData::kSineCurrent:
            value = number(source->sine.amplitudeText, source->sine.amplitude) + " AMPLITUDE SINE";
            break;
          case TCGeneratorData::kPulseVoltage:
          case TCGeneratorData::kPulseCurrent:
            value = number(source->pulse.pulsedValueText, source->pulse.pulsedValue) + " STOP_AMPLITUDE PULSE";
            break;
          default: break;  // the value label as it reads
        }
      }
      found.push_back(designator + " " + value);
    }
  }
  lines.insert(lines.end(), found.begin(), found.end());
}

namespace {

// PrepareReRunControlFile's steps, the parts' value lines given when they
// were made already (null: made here).
bool PrepareCornerLines(TCVelmoranthDoc& doc, std::vector<std::string>& lines, const TCReRun& reRun,
                        const std::vector<std::string>* partValueLines) {
  TCAnalysisSetup* setup = doc.GetAnalysisSetup();
  if (TCDocumentNetlister* netlister = doc.GetNetList(); netlister != nullptr && setup != nullptr) {
    if (&setup->ReRun != &reRun) setup->ReRun.Texts = reRun.Texts;
    // Every corner of the file is written for the one engine run, run 0.
    if (!doc.PrepareRunControlFile(0)) return false;
    const std::vector<std::string>& control = netlister->ControlLines();
    if (control.empty()) return true;
    lines.insert(lines.end(), control.begin(), control.end());
  }
  if (partValueLines != nullptr) {
    lines.insert(lines.end(), partValueLines->begin(), partValueLines->end());
  } else {
    doc.AppendPartValueLines(lines);
  }
  return doc.PrepareSubSchematicWorstCaseFiles(lines, reRun);
}

}  // namespace

bool TCVelmoranthDoc::PrepareReRunControlFile(std::vector<std::string>& lines, const TCReRun& reRun) {
  return PrepareCornerLines(*this, lines, reRun, nullptr);
}

namespace {

// A run's corner texts over the setup's: a slot the corner leaves empty
// keeps the text the setup holds.
void CopyCornerTexts(const TCOutputWaveformData& run, TCReRun& reRun) {
  const size_t count = std::min(run.ExtraTexts.size(), reRun.Texts.size());
  for (size_t slot = 0; slot < count; ++slot) {
    if (!run.ExtraTexts[slot].empty()) reRun.Texts[slot] = run.ExtraTexts[slot];
  }
}

constexpr size_t kSubcircuitGroup = 7;

}  // namespace

std::string TCVelmoranthDoc::BuildWorstCaseRunList() {
  TCAnalysisSetup* setup = GetAnalysisSetup();
  if (setup == nullptr) return {};
  const std::vector<vel::TCWorstCaseCorner> corners = vel::EnumerateWorstCaseCorners(setup->ReRun);
  if (corners.empty() || int64_t(corners.size()) > TCReRunDataSet::kMaxRuns) return {};
  TCWaveformDataRuns& runs = m_data.m_runs;
  runs.SetRunCount(int(corners.size()), 8);
  if (runs.GetRunCount() != int(corners.size())) return {};
  for (size_t i = 0; i < corners.size(); ++i) {
    TCOutputWaveformData* run = runs.GetRun(int(i));
    if (run == nullptr) return {};
    run->RunName = corners[i].Name;
    if (run->ExtraTexts.size() < corners[i].Texts.size()) run->ExtraTexts.resize(corners[i].Texts.size());
    std::copy(corners[i].Texts.begin(), corners[i].Texts.end(), run->ExtraTexts.begin());
  }
  WarnOfSweptSourcesWithoutValues();
  // Without its files the engine would run on an earlier run's: a failure
  // here stops the run.
  if (WriteWorstCaseReRunFile(0).empty()) return {};
  return runs.GetRun(0)->RunName;
}

void TCVelmoranthDoc::WarnOfSweptSourcesWithoutValues() {
  const TCAnalysisSetup* setup = GetAnalysisSetup();
  if (setup == nullptr || !m_pNetList) return;
  RebuildPageList();
  for (TCSchematicManager* page : GetPages()) {
    for (size_t i = 0; i < page->GetObjectCount(); ++i) {
      const TCSchematicObject& object = page->GetObjectAt(i);
      const TCSchematicObjectData& record = object.record;
      if (!record.IsIndependentSource() || record.LabelCount() <= kDesignatorLabel) continue;
      if (record.sourceData != nullptr && record.sourceData->sourceKind != 0) continue;
      if (!m_pNetList->IsSweptSource(record, *setup)) continue;
      ReportMessage("Netlist warning", "The source " + object.GetLabelText(kDesignatorLabel) +
                                           " holds no source values; its corner is not applied");
    }
  }
}

std::string TCVelmoranthDoc::WriteWorstCaseReRunFile(int runIndex) {
  TCAnalysisSetup* setup = GetAnalysisSetup();
  TCWaveformDataRuns& runs = m_data.m_runs;
  if (setup == nullptr || runs.GetRunCount() == 0) return {};
  const TCOutputWaveformData* current = runs.GetRun(runIndex);
  if (current == nullptr) return {};
  TCReRun& reRun = setup->ReRun;
  CopyCornerTexts(*current, reRun);
  if (reRun.WorstCase.size() <= kSubcircuitGroup) throw std::invalid_argument("fewer than 8 worst-case groups");
  const TCWorstCaseData& subcircuits = reRun.WorstCase[kSubcircuitGroup];
  // With no sub-circuit corner every corner shares one netlist, so all run
  // in one engine run; the setting stays.
  if (reRun.RunEngineOnce != 0 && subcircuits.Strong == 0 && subcircuits.Weak == 0) {
    reRun.Mode = kReRunModeAllCornersInOneRun;
  }
  if (reRun.Mode == TCReRun::kModeWorstCase) {
    return PrepareRunControlFile(runIndex) ? current->RunName : std::string();
  }
  const std::string path = RemoveExtension(m_schematicPath) + "WC.rrn";
  const TCReRunWCData settings(reRun);
  TCReRunDataSet file;
  // Hundreds of corners of a large schematic: each run's rows are moved in,
  // never copied again as the list grows.
  file.Runs.reserve(size_t(runs.GetRunCount()));
  // The parts' value lines read labels and the setup's sweep, which no
  // corner changes: made once for every corner (on a page of a thousand
  // parts they took a third as long as a corner's control file).
  std::vector<std::string> partValueLines;
  AppendPartValueLines(partValueLines);
  std::string last;
  for (int i = 0; i < runs.GetRunCount(); ++i) {
    const TCOutputWaveformData* run = runs.GetRun(i);
    if (run == nullptr) return {};
    CopyCornerTexts(*run, reRun);
    std::vector<std::string> lines;
    if (!PrepareCornerLines(*this, lines, reRun, &partValueLines)) return {};
    TCReRunDataSet one;
    if (!one.BuildWorstCaseRun(lines, run->RunName, path, settings)) {
      ReportMessage(kErrorTitle, "Unable to write the model library " +
                                     TCReRunDataSet::ModelLibraryPath(path, run->RunName));
      return {};
    }
    file.AppendRuns(std::move(one));
    last = run->RunName;
  }
  // Made anew by every worst-case run, a moment before the engine reads it.
  if (m_schematicPath.empty() || !file.WriteRuns(path, vel::FileOutStream::Durability::kReplaceable)) {
    ReportMessage(kErrorTitle, "Unable to write the worst case rerun file " + path);
    return {};
  }
  return last;
}

bool TCVelmoranthDoc::PrepareMonteCarloRuns() {
  TCAnalysisSetup* setup = GetAnalysisSetup();
  if (setup == nullptr) return false;
  if (setup->ReRun.Mode != TCReRun::kModeMonteCarlo) return true;
  TCSweepData& sweep = setup->Parametric.Sweep;
  const double index = sweep.Index;
  sweep.Index = 0;
  const std::string path = RemoveExtension(m_schematicPath) + "MC.rrn";
  const bool prepared = !m_schematicPath.empty() && WriteMonteCarloReRunFile(path) && PrepareParameterListReRun(path);
  sweep.Index = index;
  return prepared;
}

bool TCVelmoranthDoc::WriteMonteCarloReRunFile(const std::string& path) {
  TCAnalysisSetup* setup = GetAnalysisSetup();
  if (setup == nullptr) return false;
  const TCReRun& reRun = setup->ReRun;
  const vel::TCMonteCarloCount count = vel::CheckMonteCarloCount(reRun.MonteCarloRuns);
  switch (count.Verdict) {
    case vel::TCMonteCarloCountVerdict::kRun: break;
    case vel::TCMonteCarloCountVerdict::kAsk:
      if (vel::Ui().ShowMessage(kManyRunsQuestion, vel::MessageButtons::YesNo,
                                vel::MessageIcon::Question) != vel::MessageAnswer::Yes) {
        return false;
      }
      break;
    case vel::TCMonteCarloCountVerdict::kTooFew:
    case vel::TCMonteCarloCountVerdict::kTooMany:
      ReportMessage(kErrorTitle, "Monte Carlo cannot make " + FormatSpiceValueWithMeg(reRun.MonteCarloRuns) +
                                     " runs: the count must lie between 1 and " +
                                     std::to_string(TCReRunDataSet::kMaxRuns - 1));
      return false;
  }
  // Any other stored distribution would draw every value as 0.
  if (reRun.Distribution != 0 && reRun.Distribution != 1) {
    ReportMessage(kErrorTitle, "Monte Carlo cannot draw values by distribution " +
                                   std::to_string(reRun.Distribution) +
                                   ": only 0 (uniform) and 1 (gaussian) are known");
    return false;
  }
  std::vector<TCReRunData> rows;
  for (TCBillOfMaterials& part : m_billOfMaterials) {
    part.CornerSuffix = GetPartCornerSuffix(part);
    const std::string designator = ToLowerAscii(part.Designator);
    if (designator.empty() || std::string_view("cdjlmqrz").find(designator[0]) == std::string_view::npos) continue;
    TCReRunData row;
    row.SetFromPart(part);
    row.Device = designator;
    row.Parameter.clear();
    const int32_t kind = part.ComponentKind;
    if (kind == kResistorKind || kind == kCapacitorKind || kind == kInductorKind) {
      const double percent = kind == kResistorKind    ? reRun.ResistorTolerance
                             : kind == kCapacitorKind ? reRun.CapacitorTolerance
                                                      : reRun.InductorTolerance;
      row.Nominal = part.Value;
      row.Tolerance = percent / 100.0 * part.Value / 3.0;
      rows.push_back(row);
      continue;
    }
    if (!m_pNetList) continue;
    std::string name;
    double value = 0.0;
    double tolerance = 0.0;
    row.Text = designator + part.ModelName;
    for (bool more = m_pNetList->FirstToleranceParameter(part, name, value, tolerance); more;
         more = m_pNetList->NextToleranceParameter(part, name, value, tolerance)) {
      row.Parameter = ToLowerAscii(name);
      row.Nominal = value;
      row.Tolerance = tolerance;
      rows.push_back(row);
    }
  }
  TCReRunDataSet set;
  if (!set.WriteMonteCarloRuns(path, rows, count.Trials, reRun.Distribution)) {
    ReportMessage(kErrorTitle, "Unable to write the Monte Carlo rerun file " + path);
    return false;
  }
  return true;
}
