// Worst-case corners of this schematic's parts: the model suffixes of the
// corner groups, the corner value of one part, and the value line of every
// passive part and swept source that a corner run varies.

#include <stdexcept>

#include "dialogs/records/generator_data.h"
#include "document/velmoranth_doc.h"
#include "foundation/ascii_text.h"
#include "foundation/spice_value.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/records/corner_runs.h"
#include "simulation/records/parametric_setup_data.h"
#include "simulation/settings/velmoranth_global_data.h"

namespace {

constexpr size_t kValueLabel = 2;
constexpr size_t kDesignatorLabel = 3;
constexpr size_t kPassiveGroup = 5;
constexpr uint8_t kIcResistorKind = 17;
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
  double sign = 0.0;
  if (passives.Strong != 0) {
    sign = -1.0;  // a strong corner lowers passive values
  } else if (passives.Nominal != 0 || passives.Weak == 0) {
    return false;
  } else {
    sign = 1.0;
  }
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
        const TCGeneratorData* source = record.sourceData.get();
        const auto number = [&](const std::string& text) {
          return FormatSpiceValueWithMeg(EvaluateParameterExpression(text));
        };
        if (source != nullptr) {
          switch (record.objectKind) {
            case TCGeneratorData::kDCVoltage:
            case TCGeneratorData::kDCCurrent: value = number(source->dc.dcText) + " DCVALUE DC"; break;
            case TCGeneratorData::kSineVoltage:
            case TCGeneratorData::kSineCurrent:
              value = number(source->sine.amplitudeText) + " AMPLITUDE SINE";
              break;
            case TCGeneratorData::kPulseVoltage:
              value = number(source->pulse.pulsedValueText) + " STOP_AMPLITUDE PULSE";
              break;
            default: break;  // the value label as it reads
          }
        }
      }
      found.push_back(designator + " " + value);
    }
  }
  lines.insert(lines.end(), found.begin(), found.end());
}
