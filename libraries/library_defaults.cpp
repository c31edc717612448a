// A component edited on a page becomes the default of its kind; the symbol
// library sheet's choice goes into a component.

#include <string>

#include "foundation/ascii_text.h"
#include "libraries/velmoranth_data_base.h"

namespace {

constexpr int16_t kFirstBuiltinKind = 1;
constexpr int16_t kLastBuiltinKind = 182;
constexpr int16_t kWireKind = 13;

void ClearLabel(TCSchematicObjectData& record, size_t index) {
  if (index >= record.LabelCount()) return;
  record.LabelAt(index).value.clear();
  record.LabelAt(index).visible = 0;
}

// Temperature coefficients belong to the one part they were set on.
void ClearTemperatureLabels(TCSchematicObjectData& record) {
  switch (record.componentKind) {
    case 4:
    case 6:
      ClearLabel(record, 7);
      ClearLabel(record, 8);
      break;
    case 5:
      ClearLabel(record, 8);
      ClearLabel(record, 9);
      break;
    default:
      break;
  }
}

void ResetMultiplier(TCSchematicObjectData& record, size_t index) {
  if (index >= record.LabelCount()) return;
  record.LabelAt(index).value = "1";
  record.ComposeLabelText(index);
}

// What each placed part shows of its own run: never a default.
void ResetPerObjectTexts(TCSchematicObjectData& entry) {
  if (entry.objectKind == kWireKind) {
    if (entry.LabelCount() > 3) {
      entry.LabelAt(3).text.clear();
      entry.LabelAt(2).text = "V?";
    }
    return;
  }
  if (entry.componentKind == 4) ResetMultiplier(entry, 9);
  if (entry.componentKind == 5) ResetMultiplier(entry, 10);
  const bool namedPins = entry.objectKind >= 18 && entry.objectKind <= 21;
  for (TCSchematicPinData& pin : entry.pins) {
    if (pin.parts.size() < TCSchematicPinData::kComponentPartCount) break;
    pin.parts[TCSchematicPinData::kVoltage].text = "?V";
    pin.parts[TCSchematicPinData::kCurrent].text = "?A";
    pin.parts[TCSchematicPinData::kNetName].text = namedPins ? "Name?" : "";
  }
}

}  // namespace

void TCVelmoranthDataBase::StoreObjectAsLibraryDefault(const TCSchematicObjectData& component,
                                                       bool withModel) {
  if (withModel) {
    TCSpiceParameters model = component.model;
    modelDataBase.StoreModel(model, -1);
  }
  const int16_t kind = component.objectKind;
  if (component.modelKind != TCSchematicObjectData::kSchematicModel && kind >= kFirstBuiltinKind &&
      kind <= kLastBuiltinKind) {
    TCSchematicObjectData* entry = BuiltinEntry(kind);
    if (entry == nullptr) return;
    entry->CopyFrom(component);
    ClearTemperatureLabels(*entry);
    entry->BuildLabelList();
    ResetPerObjectTexts(*entry);
    return;
  }
  TCSchematicObjectData scratch;
  scratch.symbol.symbolName = component.symbol.symbolName;
  scratch.symbol.libraryFile = component.symbol.libraryFile;
  scratch.symbol.libraryFolder = component.symbol.libraryFolder;
  if (!symbolDataBase.FindSymbol(scratch)) return;
  scratch.CopyFrom(component);
  ClearTemperatureLabels(scratch);
  scratch.BuildLabelList();
  symbolDataBase.StoreSymbol(scratch, false, -1);
}

int TCVelmoranthDataBase::SymbolPinIndex(const std::string& path, const std::string& symbolName,
                                         int pinIndex, const std::string& pinName) {
  TCSymbolDataBaseData* file = symbolDataBase.File(FindSymbolLibrary(path));
  if (file == nullptr) return -2;
  TCSchematicObjectData scratch;
  scratch.symbol.symbolName = symbolName;
  if (!file->CopySymbolByName(scratch)) return -2;
  if (pinIndex < 0 || static_cast<size_t>(pinIndex) >= scratch.pins.size()) {
    for (size_t i = 0; i < scratch.pins.size(); ++i) {
      const TCSchematicPinData& pin = scratch.pins[i];
      if (pin.parts.empty()) break;
      if (EqualsNoCase(pin.parts[0].text, pinName)) return static_cast<int>(i);
    }
    return -1;
  }
  TCSchematicPinData& pin = scratch.pins[static_cast<size_t>(pinIndex)];
  if (pin.parts.empty()) return -1;
  pin.parts[0].text = pinName;
  StoreObjectAsLibraryDefault(scratch, false);
  return -1;
}

bool TCVelmoranthDataBase::ApplySelectedSymbol(const TCComponentDataBaseData& selection,
                                               TCSchematicObjectData& component) {
  component.symbol.symbolName = selection.symbolName;
  component.symbol.libraryFile = selection.symbolFile;
  component.symbol.libraryFolder = selection.symbolFolder;
  if (selection.useIndices != 0) {
    const TCSchematicObjectData* chosen = Symbol(selection.symbolFileIndex, selection.symbolIndex);
    if (chosen == nullptr) return false;
    component = *chosen;
  } else if (!symbolDataBase.FindSymbol(component)) {
    return false;
  }
  const int kind = GetSelectedSymbolModelKind(selection);
  if (kind == TCSchematicObjectData::kSchematicModel) return true;

  TCDataBaseIdInfo& model = component.model.identity;
  model.name = selection.modelName;
  model.fileName = selection.modelLibraryFile;
  model.folder = selection.modelLibraryFolder;
  model.kind = kind;
  // The model indices are set only when a model was chosen in the sheet;
  // a symbol chosen with its own model leaves them pointing elsewhere (or
  // past the end of an empty model list), and that is not the model the
  // selection names. Only a selection naming no model at all has nothing
  // to fall back on.
  const TCSpiceParameters* chosen =
      selection.useIndices != 0 ? Model(selection.modelLibraryIndex, selection.modelIndex) : nullptr;
  if (selection.useIndices != 0 && chosen == nullptr && selection.modelName.empty()) return false;
  if (chosen != nullptr && EqualsNoCase(chosen->identity.name, selection.modelName)) {
    component.model.Copy(*chosen);
  } else {
    modelDataBase.FindComponentModel(component.model);
  }
  // The copies named the files they came from; the selection names them.
  component.symbol.libraryFile = selection.symbolFile;
  component.symbol.libraryFolder = selection.symbolFolder;
  component.model.identity.fileName = selection.modelLibraryFile;
  component.model.identity.folder = selection.modelLibraryFolder;
  if (component.LabelCount() > 0 && component.LabelAt(0).text.empty()) {
    component.LabelAt(0).text = selection.string10;
  }
  component.SyncValueLabelFromModel();
  component.SyncModelLabels();
  return true;
}
