#include "schematic/records/schematic_object_data.h"

#include <stdexcept>
#include <string>

#include "dialogs/records/format_version.h"

VEL_IMPLEMENT_SERIAL(TCSchematicObjectData, 100)

namespace {

// Resistors, capacitors and inductors take their values from labels, never
// from model items, so a copy must not claim the model holds any.
bool TakesValuesFromLabels(uint8_t componentKind) {
  return componentKind == 4 || componentKind == 5 || componentKind == 6;
}

}  // namespace

TCSchematicObjectData::TCSchematicObjectData() {
  width = 32;
  height = 32;
  version.ProgramVersion = "2";
  labels_.resize(kInitialLabelCount);
  labels_[2].flagA = 1;
  SetLoadFormatVersion(version.FileVersion);
  SetStoreFormatVersion(version.ProgramVersion);
}

TCSchematicObjectData::TCSchematicObjectData(const TCSchematicObjectData& other)
    : TCSchematicObjectData() {
  *this = other;
}

TCSchematicObjectData& TCSchematicObjectData::operator=(const TCSchematicObjectData& other) {
  if (this != &other) CopyRecord(other, CopyKind::Full);
  return *this;
}

void TCSchematicObjectData::CopyFrom(const TCSchematicObjectData& other) {
  if (this != &other) CopyRecord(other, CopyKind::KeepDrawing);
}

void TCSchematicObjectData::CopyRecord(const TCSchematicObjectData& other, CopyKind kind) {
  version.Copy(other.version);
  TCGraphicObjectData::operator=(other);
  model.Copy(other.model);
  if (kind == CopyKind::Full) {
    symbol.Copy(other.symbol);
  } else {
    symbol.CopyTextsAndInts(other.symbol);
  }
  componentInfo.Copy(other.componentInfo);
  drawingOffset = other.drawingOffset;
  extension.Copy(other.extension);
  storedFlag = other.storedFlag;
  componentKind = other.componentKind;
  textFontChoice = other.textFontChoice;
  modelLabelSync = other.modelLabelSync;
  modelKind = other.modelKind;
  spareInt = other.spareInt;
  netlistFlag = other.netlistFlag;

  // The base record (and with it the object kind) is already the source's,
  // so "the target is a graph" means the source is one. A header on a
  // record that is no graph is not taken over, and the rest of the copy
  // goes on: pins, labels and source data must not be left behind.
  if (other.waveformHeader && IsGraph()) {
    if (!waveformHeader) waveformHeader = std::make_unique<TCOutputWaveformDataHeader>();
    waveformHeader->Copy(*other.waveformHeader);
    ValidateWaveformHeader();
  } else {
    waveformHeader.reset();
  }

  // Source data follows only into a source. The source record is never
  // changed by being copied from; a target that is no source keeps what it
  // has, and storing drops it.
  if (other.sourceData && IsIndependentSource()) {
    if (!sourceData) sourceData = std::make_unique<TCGeneratorData>();
    sourceData->CopyFrom(*other.sourceData);
  }

  if (kind == CopyKind::Full) {
    pins = other.pins;
  } else {
    pins.resize(other.pins.size());
    for (size_t i = 0; i < pins.size(); ++i) pins[i].parts = other.pins[i].parts;
  }
  labels_ = other.labels_;
  if (kind == CopyKind::Full && TakesValuesFromLabels(componentKind)) model.hasValues = 0;
  parameterPairs = other.parameterPairs;
}

bool TCSchematicObjectData::ValidateWaveformHeader() {
  if (!waveformHeader) return false;
  if (waveformHeader->RunsLink != nullptr && waveformHeader->Signals != nullptr) return true;
  waveformHeader->RunsLink = nullptr;
  waveformHeader->Signals = nullptr;
  return false;
}

bool TCSchematicObjectData::SymbolHasNoArcs() const {
  for (const TCLineData& line : symbol.lines) {
    if (line.IsArc()) return false;
  }
  return true;
}

TCGraphicObjectData& TCSchematicObjectData::LabelAt(size_t index) {
  if (index >= labels_.size()) throw std::invalid_argument("no label at index " + std::to_string(index));
  return labels_[index];
}

const TCGraphicObjectData& TCSchematicObjectData::LabelAt(size_t index) const {
  return const_cast<TCSchematicObjectData*>(this)->LabelAt(index);
}

bool TCSchematicObjectData::AddLabel(const TCGraphicObjectData& label) {
  if (labels_.size() >= kMaxLabels) return false;
  labels_.push_back(label);
  return true;
}

bool TCSchematicObjectData::SetLabelCount(size_t count) {
  if (count > kMaxLabels) return false;
  labels_.resize(count);
  return true;
}

void TCSchematicObjectData::SetGraphTexts(const TCOutputWaveformDataHeader& header) {
  if (labels_.size() < 3) throw std::invalid_argument("a graph record has three labels");
  labels_[2].text = header.PlotName;
  labels_[1].text = header.GraphHint;
}

void TCSchematicObjectData::AnchorGraphSideLabels() {
  for (size_t j = 3; j < labels_.size() && j <= 4; ++j) {
    TCGraphicObjectData& label = labels_[j];
    if (label.LabelLocationCount() == 0 || label.LabelLocationsAt(0).GetSize() == 0) continue;
    label.LabelLocationsAt(0).At(0).x = int32_t(width) + kGraphSideLabelGap;
  }
}

TCSchematicPinData& TCSchematicObjectData::PinAt(size_t index) {
  if (index >= pins.size()) throw std::invalid_argument("no pin at index " + std::to_string(index));
  return pins[index];
}

const TCSchematicPinData& TCSchematicObjectData::PinAt(size_t index) const {
  return const_cast<TCSchematicObjectData*>(this)->PinAt(index);
}
