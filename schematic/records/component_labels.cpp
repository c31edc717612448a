// Label lists and label values of the component record: building the list
// of a component kind from its table row, composing "name=value" texts,
// keeping labels 1 and 2 and the model name in step, and reading label
// values as numbers.

#include <algorithm>
#include <string>

#include "foundation/entry_names.h"
#include "foundation/paths.h"
#include "foundation/spice_value.h"
#include "schematic/records/component_label_tables.h"
#include "schematic/records/schematic_object_data.h"

namespace {

// A refreshed component has at least this many labels and a refreshed wire exactly this many, so
// indexes 0 to 4 can be used after RefreshLabels.
constexpr size_t kRefreshedLabelCount = 5;
constexpr size_t kDesignatorLabel = 3;
// A semiconductor resistor drawn with no width is taken as one micron wide
// rather than dividing by zero.
constexpr double kDefaultResistorWidth = 1e-6;

// Name and value must be set first. The "=" is written even when one of them is empty: name "L"
// with value "1u" gives "L=1u", no name gives "=1u".
void Compose(TCGraphicObjectData& label) { label.text = label.name + "=" + label.value; }

double ReadEngineeringValue(const std::string& text) {
  std::string copy = text;
  return ParseSpiceValueWithMeg(copy);
}

// Reads the value half of a label as a plain number. Parameter expressions are not evaluated here,
// unlike in GetLabelValueText.
double LabelValue(const TCSchematicObjectData& record, size_t index) {
  return ReadEngineeringValue(record.LabelAt(index).value);
}

// The name without its last three characters, its corner suffix.
std::string WithoutCornerSuffix(const std::string& name) {
  // The min keeps the subtraction from wrapping below zero, so a name shorter than the suffix
  // becomes empty. Nothing checks that the tail is a suffix: the caller must know the name carries
  // one.
  return name.substr(0, name.size() - std::min(name.size(), kCornerSuffixLength));
}

// Null both for a record without a netlister and for a netlister without a root document, so
// callers test the one result.
ParameterExpressionContext* RootDocumentOf(const TCSchematicObjectData& record) {
  return record.netlister != nullptr ? record.netlister->RootDocument() : nullptr;
}

void ResizeLabels(TCSchematicObjectData& record, size_t count) {
  // Every table count is far below the cap, so this never refuses.
  record.SetLabelCount(count);
}

// R = R/Sq x L / W, into label 10. The table composes labels 4 to 6 before.
void BuildSemiconductorResistorValue(TCSchematicObjectData& record) {
  // With 1000 per square, a length of 1e-5 and a width of 2e-6 the result is 5000; with a width of
  // 0 the default of 1e-6 makes it 10000.
  const double sheetResistance = LabelValue(record, 4);
  double width = LabelValue(record, 5);
  const double length = LabelValue(record, 6);
  if (width == 0.0) width = kDefaultResistorWidth;
  TCGraphicObjectData& resistance = record.LabelAt(10);
  resistance.value = FormatSpiceValueWithMeg(sheetResistance * length / width);
  // Composed here because the row's own composing step ran before this value was known.
  Compose(resistance);
}

// C = label 4 x L x W, into label 11; a zero size is simply no capacitance.
void BuildSemiconductorCapacitorValue(TCSchematicObjectData& record) {
  const double width = LabelValue(record, 5);
  const double length = LabelValue(record, 6);
  const double perArea = LabelValue(record, 4);
  TCGraphicObjectData& capacitance = record.LabelAt(11);
  capacitance.value = FormatSpiceValueWithMeg(perArea * length * width);
  Compose(capacitance);
}

// The order matters: the resize makes the labels the later steps index, names and values must
// stand before they are composed, and the finish step reads what the row has just written.
void ApplyComponentLabelList(TCSchematicObjectData& record, const ComponentLabelList& row) {
  // A row that keeps the count needs the labels it names to exist already; RefreshLabels
  // guarantees the first five.
  if (row.labelCount != ComponentLabelList::kKeepLabelCount) {
    ResizeLabels(record, size_t(row.labelCount));
  }
  for (const LabelText& name : row.names) record.LabelAt(name.label).name = name.text;
  for (uint8_t index : row.clearedNames) record.LabelAt(index).name.clear();
  for (uint8_t index : row.clearedTexts) record.LabelAt(index).text.clear();
  for (const LabelText& value : row.values) record.LabelAt(value.label).value = value.text;
  for (uint8_t index : row.composed) Compose(record.LabelAt(index));
  // Runs after composing, so this label shows its bare value without "name=" even if it was
  // composed above.
  if (row.textFromValue != ComponentLabelList::kNoLabel) {
    TCGraphicObjectData& label = record.LabelAt(size_t(row.textFromValue));
    label.text = label.value;
  }
  switch (row.finish) {
    case LabelListFinish::None:
      break;
    case LabelListFinish::SyncModelLabels:
      record.SyncModelLabels();
      break;
    case LabelListFinish::UpdateHasValues:
      record.model.UpdateHasValues();
      break;
    case LabelListFinish::SemiconductorResistor:
      BuildSemiconductorResistorValue(record);
      break;
    case LabelListFinish::SemiconductorCapacitor:
      BuildSemiconductorCapacitorValue(record);
      break;
  }
}

// Dereferences the source settings without a test, so the caller must have checked them. Later
// rows overwrite what the DC row set for the same labels.
void ApplySourceLabelList(TCSchematicObjectData& record, const SourceLabelList& row) {
  size_t count = size_t(row.labelCount);
  // For a grow-only row of 8 labels, a list of 12 stays at 12 and a list of 5 becomes 8.
  if (row.growOnly) count = std::max(count, record.LabelCount());
  ResizeLabels(record, count);
  for (const LabelText& name : row.names) record.LabelAt(name.label).name = name.text;
  if (!row.symbolText.empty()) record.LabelAt(0).text = row.symbolText;
  for (const LabelSourceText& value : row.values) {
    record.LabelAt(value.label).value = value.text(*record.sourceData);
  }
  for (uint8_t index : row.composed) Compose(record.LabelAt(index));
}

// Every shape starts with the DC labels; without settings there is nothing
// to copy, so no shape is built either.
void BuildSourceLabels(TCSchematicObjectData& record) {
  const SourceLabelList* shape = FindSourceLabelList(record.componentKind);
  // Both tests come before the first change, so a refused record keeps its labels untouched.
  if (shape == nullptr || !record.sourceData) return;
  const SourceLabelList& dc = DCSourceLabelList();
  ApplySourceLabelList(record, dc);
  // Compared by address: the lookup may answer the DC row itself, which has just run.
  if (shape != &dc) ApplySourceLabelList(record, *shape);
}

}  // namespace

// Answers true on both paths, also when a source has no settings or no known shape and nothing was
// built.
bool TCSchematicObjectData::BuildLabelList() {
  if (IsIndependentSource()) {
    BuildSourceLabels(*this);
  } else {
    ApplyComponentLabelList(*this, FindComponentLabelList(componentKind));
  }
  return true;
}

void TCSchematicObjectData::RefreshLabels() {
  if (objectKind == kGraphObject || objectKind == kTextObject || objectKind == kTitleBlockObject) {
    return;
  }
  // A wire's labels are its end markers and names; no component list
  // applies to them.
  if (objectKind == kWireObject) {
    ResizeLabels(*this, kRefreshedLabelCount);
    return;
  }
  // Grows only, so device parameters from label 5 on are not cut here; the row applied below may
  // still resize the list.
  if (labels_.size() < kRefreshedLabelCount) ResizeLabels(*this, kRefreshedLabelCount);
  if (sourceData) {
    // Without an installed text function label 2 keeps its text. The function may be handed a null
    // root document.
    if (SourceSpiceTextFunction sourceText = GetSourceSpiceTextFunction()) {
      LabelAt(2).text = sourceText(*sourceData, RootDocumentOf(*this));
    }
  }
  BuildLabelList();
}

// Carries label 1 into the model name, with the corner suffix applied. SyncValueLabelFromModel
// goes the other way.
void TCSchematicObjectData::SyncModelName() {
  if (IsGraph()) return;
  if (modelKind == kSchematicModel) {
    model.identity.name = symbol.symbolName;
    return;
  }
  model.identity.name = model.ApplyCornerSuffix(LabelAt(1).text);
}

// Label 2 is derived from label 1 and may then correct it. With the sync flag at 0 both stay as
// they are.
void TCSchematicObjectData::SyncModelLabels() {
  if (modelLabelSync == 0) return;
  TCGraphicObjectData& modelLabel = LabelAt(2);
  if (modelKind == kSchematicModel) {
    modelLabel.text = symbol.symbolName;
    return;
  }
  TCGraphicObjectData& valueLabel = LabelAt(1);
  const std::string withSuffix = model.ApplyCornerSuffix(valueLabel.text);
  modelLabel.text = withSuffix;
  // Unchanged means label 1 already carried a suffix: the user sees the
  // name without it.
  if (withSuffix == valueLabel.text) valueLabel.text = WithoutCornerSuffix(withSuffix);
}

void TCSchematicObjectData::SyncValueLabelFromModel() {
  if (IsGraph() || objectKind == kTitleBlockObject) return;
  TCGraphicObjectData& valueLabel = LabelAt(1);
  if (modelKind == kSchematicModel) {
    valueLabel.text = symbol.symbolName;
  } else {
    // Cuts three characters whatever they are, so the model name must already carry its suffix, as
    // SyncModelName leaves it.
    valueLabel.text = WithoutCornerSuffix(model.identity.name);
  }
}

void TCSchematicObjectData::SetSubcircuitName(std::string_view name) {
  // The name may be a view of one of the texts changed below.
  const std::string newName(name);
  if (modelKind == kSchematicModel) {
    TCGraphicObjectData& modelLabel = LabelAt(2);  // refused before anything changes
    symbol.symbolName = newName;
    // The file follows the name within its directory: a path to amp.qvs given the name "filter"
    // then ends in filter.qvs.
    symbol.schematicPath = GetDirectory(symbol.schematicPath) + newName + ".qvs";
    LabelAt(1).text = newName;
    modelLabel.text = newName;
    LabelAt(0).text = newName;
  } else {
    // Other model kinds have no schematic file to follow, so the path is emptied and the labels
    // are left alone.
    symbol.symbolName = newName;
    symbol.schematicPath.clear();
  }
}

bool TCSchematicObjectData::ComposeLabelText(size_t index) {
  if (index >= labels_.size()) return false;
  Compose(labels_[index]);
  return true;
}

// Reads the shown text; GetLabelValueText reads the value half. With a netlister the text is
// evaluated as a parameter expression, otherwise parsed as a number. A missing label gives 0.0,
// which a caller cannot tell from a real zero.
double TCSchematicObjectData::GetLabelValue(size_t index) const {
  if (index >= labels_.size()) return 0.0;
  const std::string& text = labels_[index].text;
  return netlister != nullptr ? EvaluateExpression(text) : ReadEngineeringValue(text);
}

double TCSchematicObjectData::GetLabelValueText(size_t index) const {
  if (index >= labels_.size()) return 0.0;
  const std::string& value = labels_[index].value;
  return netlister != nullptr ? EvaluateExpression(value) : ReadEngineeringValue(value);
}

bool TCSchematicObjectData::ValueLabelMustBeNumber() const {
  constexpr uint8_t kResistor = 4, kCapacitor = 5, kInductor = 6;
  constexpr uint8_t kControlledSource = 7, kOtherControlledSource = 14;
  switch (componentKind) {
    case kResistor:
    case kCapacitor:
    case kInductor: return true;
    case kControlledSource:
    case kOtherControlledSource: {
      const std::string& type = model.identity.modelType;
      // A type starting with "b" or "B" frees the source from needing a number; an empty type does
      // not.
      return type.empty() || (type[0] != 'b' && type[0] != 'B');
    }
    default: return false;
  }
}

bool TCSchematicObjectData::HasReadableValue() const {
  // A list too short to have label 2 counts as readable, since there is no text to object to.
  if (!ValueLabelMustBeNumber() || labels_.size() <= 2) return true;
  return IsEngineeringValueText(labels_[2].text);
}

std::string TCSchematicObjectData::FormatLabelValue(size_t index) const {
  return FormatSpiceValueWithMeg(GetLabelValue(index));
}

std::string TCSchematicObjectData::FormatLabelValueText(size_t index) const {
  return FormatSpiceValueWithMeg(GetLabelValueText(index));
}

double TCSchematicObjectData::EvaluateExpression(std::string_view text) const {
  ParameterExpressionContext* root = RootDocumentOf(*this);
  // Without a root document the result is 0.0, not a plain parse of the text.
  return root != nullptr ? root->EvaluateParameterExpression(text) : 0.0;
}

std::string TCSchematicObjectData::GetParameterListText() const {
  ParameterExpressionContext* root = RootDocumentOf(*this);
  return root != nullptr ? root->FormatParameterList() : std::string();
}

bool TCSchematicObjectData::GetQualifiedQuantityNames(std::vector<std::string>& names) const {
  names.clear();
  if (labels_.size() <= kDesignatorLabel) return false;
  DeviceQuantityNamesFunction quantityNames = GetDeviceQuantityNamesFunction();
  // A failing function may have left some names behind, so the list is emptied and the caller
  // never sees a partial answer.
  if (quantityNames == nullptr || !quantityNames(*this, names) || names.empty()) {
    names.clear();
    return false;
  }
  const std::string& designator = labels_[kDesignatorLabel].text;
  // Designator "R1" and quantity "i" give "R1[i]".
  for (std::string& name : names) name = designator + "[" + name + "]";
  return true;
}
