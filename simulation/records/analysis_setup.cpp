/*
 * Stores, loads, copies and evaluates the whole analysis setup of a schematic. Storing first
 * gathers values kept elsewhere, the collated plot and the parameter list, into the slots that
 * carry them; loading unpacks them in the reverse direction on a copy, which replaces the setup
 * once the block has been read. Values with braces are computed by turning the parameters into
 * assignments for the expression evaluator and then evaluating the text against them. Copying must
 * end by pointing ParameterSelect back at this object's own Parameters.
 */
#include "simulation/records/analysis_setup.h"

#include <cmath>
#include <stdexcept>
#include <unordered_set>

#include "foundation/ascii_text.h"
#include "foundation/expression_evaluator.h"
#include "foundation/number_text.h"
#include "foundation/spice_value.h"
#include "platform/ui_services.h"

VEL_IMPLEMENT_SERIAL(TCAnalysisSetup, 100)

namespace {

// Where the collated parameter plot lives in the re-run record's spares.
constexpr size_t kCollatedSignalText = 12;
// These indices are part of the stored layout: renumbering one would make existing records load
// into the wrong field. The size checks rely on 17 and 41 being the highest index used in each
// list.
constexpr size_t kCollatedDCValueText = 13;
constexpr size_t kCollatedACFrequencyText = 14;
constexpr size_t kCollatedNoiseFrequencyText = 15;
constexpr size_t kCollatedDistortionPointText = 16;
constexpr size_t kCollatedTimeText = 17;
constexpr size_t kCollatedEnableValue = 41;

// Reports only; the caller decides whether loading goes on or throws.
void InvalidFile() {
  vel::Ui().ShowMessage("Invalid file", vel::MessageButtons::Ok, vel::MessageIcon::Warning);
}

void WriteStrings(vel::Archive& ar, const std::vector<std::string>& texts) {
  ar.WriteCount(texts.size());
  for (const std::string& text : texts) ar << text;
}

std::vector<std::string> ReadStrings(vel::Archive& ar) {
  std::vector<std::string> texts(ar.ReadCount(1));  // an empty text is its length byte alone
  for (std::string& text : texts) ar >> text;
  return texts;
}

// Removes braces at any position, nested ones too: "{2*{gain}}" becomes "2*gain".
std::string WithoutBraces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != '{' && c != '}') out += c;
  }
  return out;
}

}  // namespace

TCAnalysisSetup::TCAnalysisSetup() {
  ParameterSelect.ParameterSet = &Parameters;
  ParameterSelect.ComponentName = kSchematicParametersName;
}

void TCAnalysisSetup::Serialize(vel::Archive& ar) {
  if (ar.IsStoring()) {
    StoreFields(ar);
    return;
  }
  int32_t marker = 0;
  ar >> marker;
  if (marker != kMarker) {
    InvalidFile();
    throw vel::ArchiveException(vel::ArchiveException::Kind::BadClass,
                                "no analysis set-up where one was expected");
  }
  // Starts from the present setup, so members that are not stored, such as Document and
  // UseRunParameters, keep their values, and a throw while reading discards only this copy.
  TCAnalysisSetup loaded(*this);
  loaded.LoadFields(ar);
  int32_t endMarker = 0;
  // Read before the assignment below, so a stream that ends here still leaves the setup untouched;
  // a wrong value is reported only after the loaded data is in place.
  ar >> endMarker;
  *this = std::move(loaded);
  ParameterSelect.ParameterSet = &Parameters;
  if (endMarker != kMarker) InvalidFile();
}

// Shared by storing and loading, so this one sequence fixes the file order of the records. Adding,
// removing or moving a call changes the format.
void TCAnalysisSetup::TransferRecords(vel::Archive& ar) {
  AC.Serialize(ar);
  DC.Serialize(ar);
  Noise.Serialize(ar);
  Transient.Serialize(ar);
  Statistics.Serialize(ar);
  Sensitivity.Serialize(ar);
  Temperature.Serialize(ar);
  Parametric.Serialize(ar);
  SpiceOptions.Serialize(ar);
  PoleZero.Serialize(ar);
  Distortion.Serialize(ar);
  SpiceNodes.Serialize(ar);
  Sources.Serialize(ar);
  PoleZeroNodes.Serialize(ar);
  OutputNodes.Serialize(ar);
  OutputSelect.Serialize(ar);
  DeviceOutputs.Serialize(ar);
}

void TCAnalysisSetup::StoreFields(vel::Archive& ar) {
  ar << kMarker;
  TransferRecords(ar);
  // Must come before the re-run record is written, since the collated values travel in its spare
  // slots.
  SaveCollatedValues();
  ReRun.Serialize(ar);
  // Regenerated from Parameters at every store, so a change made to ParameterText alone is lost
  // here.
  ParameterText = Parameters.GetAssignmentText();
  // Makes the slots exist before they are indexed.
  ExtraTexts.lines.resize(kExtraTextSlots);
  ExtraTexts.lines[1] = ParameterText;
  ar << SchematicPath;
  ExtraTexts.lines[0] = NetlistFilePath;
  ExtraTexts.Store(ar);
  WriteStrings(ar, LibraryFiles);
  WriteStrings(ar, IncludeFiles);
  ar << kMarker;
}

void TCAnalysisSetup::LoadFields(vel::Archive& ar) {
  TransferRecords(ar);
  ReRun.Serialize(ar);
  // Needs the re-run record just read, and replaces the collated fields of the parametric record
  // loaded earlier.
  RestoreCollatedValues();
  ar >> SchematicPath;
  ExtraTexts.Load(ar);
  // A stored text with fewer lines is padded with empty ones, so slots 0 and 1 can be read;
  // surplus lines are dropped.
  ExtraTexts.lines.resize(kExtraTextSlots);
  NetlistFilePath = ExtraTexts.lines[0];
  LibraryFiles = ReadStrings(ar);
  IncludeFiles = ReadStrings(ar);
  ParameterText = ExtraTexts.lines[1];
  // An empty text keeps the parameters the setup already had.
  if (!ParameterText.empty()) Parameters.SetFromAssignmentText(ParameterText);
  // Loading resets the working copy, so values set for an earlier parameter run do not carry over.
  RunParameters.Copy(Parameters);
  RunParameterText = ParameterText;
}

void TCAnalysisSetup::SaveCollatedValues() {
  std::vector<std::string>& texts = ReRun.Reserved.Texts;
  std::vector<float>& values = ReRun.Reserved.Values;
  // Tests the highest index of each list before anything is written: at least 18 texts and 42
  // values are needed.
  if (texts.size() <= kCollatedTimeText || values.size() <= kCollatedEnableValue) {
    throw std::invalid_argument("the re-run record has too few spare slots");
  }
  texts[kCollatedSignalText] = Parametric.CollatedSignal;
  texts[kCollatedDCValueText] = Parametric.CollatedDCValue;
  texts[kCollatedACFrequencyText] = Parametric.CollatedACFrequency;
  texts[kCollatedTimeText] = Parametric.CollatedTime;
  texts[kCollatedNoiseFrequencyText] = Parametric.CollatedNoiseFrequency;
  texts[kCollatedDistortionPointText] = Parametric.CollatedDistortionPoint;
  values[kCollatedEnableValue] = float(Parametric.CollatedEnable);
}

void TCAnalysisSetup::RestoreCollatedValues() {
  const std::vector<std::string>& texts = ReRun.Reserved.Texts;
  const std::vector<float>& values = ReRun.Reserved.Values;
  if (texts.size() <= kCollatedTimeText || values.size() <= kCollatedEnableValue) {
    throw std::invalid_argument("the re-run record has too few spare slots");
  }
  Parametric.CollatedSignal = texts[kCollatedSignalText];
  Parametric.CollatedDCValue = texts[kCollatedDCValueText];
  Parametric.CollatedACFrequency = texts[kCollatedACFrequencyText];
  Parametric.CollatedTime = texts[kCollatedTimeText];
  Parametric.CollatedNoiseFrequency = texts[kCollatedNoiseFrequencyText];
  Parametric.CollatedDistortionPoint = texts[kCollatedDistortionPointText];
  // A damaged float (not a number, or beyond an int) reads as off.
  const float enable = values[kCollatedEnableValue];
  // The limit is the largest float below 2^31, and converting a float outside the int range is
  // undefined behaviour. The conversion drops the fraction, so 1.9 gives 1.
  Parametric.CollatedEnable =
      std::isfinite(enable) && std::fabs(enable) < 2147483520.0f ? int32_t(enable) : 0;
}

void TCAnalysisSetup::Copy(const TCAnalysisSetup& source) {
  if (&source == this) return;
  // The re-run groups keep their own model types (a group's copy leaves
  // them), so the record goes through its own copy.
  TCReRun reRun = ReRun;
  // Merged into a copy of this setup's record because the member-wise assignment below overwrites
  // ReRun; the result is put back afterwards.
  reRun.Copy(source.ReRun);
  *this = source;
  ReRun = std::move(reRun);
  // The assignment brought over the source's selection, which refers to the source's parameters
  // and would dangle once that setup is gone.
  ParameterSelect.ParameterSet = &Parameters;
}

// Records without schematic-specific fields are copied whole, the others through CopySettings.
// Parametric stays as it is, and the next store fills the collated spare slots from it.
void TCAnalysisSetup::CopyAnalysisSettings(const TCAnalysisSetup& source) {
  AC.Copy(source.AC);
  DC.CopySettings(source.DC);
  Noise.CopySettings(source.Noise);
  Transient.CopySettings(source.Transient);
  Sensitivity.CopySettings(source.Sensitivity);
  PoleZero.CopySettings(source.PoleZero);
  OutputSelect.CopySettings(source.OutputSelect);
  Statistics.CopySettings(source.Statistics);
  Distortion.Copy(source.Distortion);
  Temperature.Copy(source.Temperature);
  SpiceOptions.Copy(source.SpiceOptions);
  ReRun.Copy(source.ReRun);
}

void TCAnalysisSetup::PruneOutputSelection() {
  // A name is kept when any node or device output has it in any letter
  // case; all selected entries of a name go or stay together.
  std::unordered_set<std::string> known;
  // Gathers upper-case names in a set first, so each selected name costs one lookup instead of a
  // walk through both lists.
  for (const TCSpiceNodeList* list : {&SpiceNodes, &DeviceOutputs}) {
    for (const TCOutput& entry : list->Entries) known.insert(ToUpperAscii(entry.Name));
  }
  std::vector<std::string>& selected = OutputSelect.Selected;
  // Survivors keep their order, spelling and duplicates: "v(out)" stays as typed when the list has
  // "V(OUT)".
  std::erase_if(selected, [&known](const std::string& name) {
    return known.find(ToUpperAscii(name)) == known.end();
  });
}

// Failures in the brace path also return 0, so a caller cannot tell them from a true zero.
double TCAnalysisSetup::EvaluateValue(std::string_view text) const {
  if (text.empty()) return 0.0;
  if (text.find('{') == std::string_view::npos) return ParseSpiceValueWithMeg(std::string(text));
  const bool useRun = UseRunParameters != 0;
  const TCSpiceParameters& source = useRun ? RunParameters : Parameters;
  const std::string& sourceText = useRun ? RunParameterText : ParameterText;
  if (sourceText.empty()) return 0.0;
  // Must precede the expression, because it defines the names the expression uses. With gain = 5,
  // "{2*gain}" is evaluated as "2*gain" and gives 10.
  if (!EvaluateAssignmentList(BuildParameterAssignments(source))) return 0.0;
  double value = 0.0;
  if (!EvaluateExpression(WithoutBraces(text), value)) return 0.0;
  return value;
}

void TCAnalysisSetup::SetRunParameterValue(int index, double value) {
  if (index < 0) throw std::invalid_argument("negative parameter index");
  if (size_t(index) >= Parameters.items.size()) return;
  // Starts afresh from Parameters on every call, so a value set earlier for another index is
  // undone and one entry at most is overridden.
  RunParameters.Copy(Parameters);
  TCNameValueData& item = RunParameters.items[size_t(index)];
  item.value = value;
  // Marks the entry as a number; otherwise BuildParameterAssignments would evaluate its old
  // expression and replace the value.
  item.isText = false;
}

// With a = 2 and b = "{a*3}", the first pass defines a, the second turns b into 6, and the last
// writes both in list order, each followed by a space.
std::string BuildParameterAssignments(const TCSpiceParameters& parameterSet) {
  TCSpiceParameters set;
  set.Copy(parameterSet);
  std::string numbers;
  for (const TCNameValueData& item : set.items) {
    if (item.isText) continue;
    numbers += item.name + "=" + FormatExponent(item.value) + " ";
  }
  // Has to run before the loop below, whose expressions may refer to these numbers wherever they
  // stand in the list.
  EvaluateAssignmentList(numbers);
  for (TCNameValueData& item : set.items) {
    if (!item.isText) continue;
    EvaluateExpression(WithoutBraces(item.textValue), item.value);
    item.isText = false;
  }
  std::string result;
  for (const TCNameValueData& item : set.items) {
    result += item.name + "=" + FormatExponent(item.value) + " ";
  }
  return result;
}
