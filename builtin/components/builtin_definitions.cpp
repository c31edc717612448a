#include "builtin/components/builtin_definitions.h"

#include <array>
#include <string>

#include "libraries/velmoranth_data_base.h"

namespace vel::builtin {

namespace {

constexpr float kScaleFactor = 2.0f;
constexpr int kFirstSchematicBlock = 119;
constexpr int kLastSchematicBlock = 137;
constexpr int kFirstSource = 23;
constexpr int kLastSource = 34;

constexpr std::array<const char*, 4> kCommonLabelNames = {"Device Type", "Spice Name", "Value",
                                                          "RefDes"};

void ApplyCommonDefaults(TCVelmoranthDataBase& library, int index) {
  TCSchematicObjectData& entry = library.BuiltinEntryAt(index);
  // The rows add pins and parameters to what is there: every definition
  // starts from a fresh record, so defining twice gives the same table.
  entry = TCSchematicObjectData();
  library.deviceLetters.at(static_cast<size_t>(index)) = "X";
  entry.extension.Texts.resize(2);
  entry.extension.Texts[0] = "SMD";
  entry.extension.Values.assign(7, 0.0f);
  entry.extension.Values[0] = 1.0f;
  entry.extension.Values[1] = 1.0f;
  entry.modelKind = TCSchematicObjectData::kSpiceModel;
  // A fresh record stands for no model; every built-in entry starts as a
  // .MODEL entry until its family says otherwise.
  entry.model.identity.kind = TCDataBaseIdInfo::kModel;
  entry.SetLabelCount(kCommonLabelNames.size());
  for (size_t j = 0; j < kCommonLabelNames.size(); ++j) entry.LabelAt(j).name = kCommonLabelNames[j];
  entry.LabelAt(0).flagA = 1;
  entry.LabelAt(2).flagA = 1;
  entry.symbol.libraryFile = library.libraryLocations.symbolFile;
}

// The PCB value text is what a PCB netlist names the part by: the model
// name for a part with its own device letter, the Value label for the
// generic "X" parts (the comparison is case-sensitive).
void SetPcbValueTexts(TCVelmoranthDataBase& library) {
  for (int index = 0; index < TCVelmoranthDataBase::kBuiltinEntryCount; ++index) {
    TCSchematicObjectData& entry = library.BuiltinEntryAt(index);
    const bool generic = library.deviceLetters.at(static_cast<size_t>(index)) == "X";
    entry.extension.Texts.at(1) = entry.LabelAt(generic ? 2 : 1).text;
  }
}

}  // namespace

void DefineBuiltinComponents(TCVelmoranthDataBase& library) {
  library.drawingScale = kScaleFactor;
  // Every entry is defined afresh: none of them comes from a table file now.
  library.builtinEntriesFromTable.clear();
  library.AssignDefaultFileNames();
  for (int index = 0; index < TCVelmoranthDataBase::kBuiltinEntryCount; ++index) {
    ApplyCommonDefaults(library, index);
  }
  for (int index = kFirstSchematicBlock; index <= kLastSchematicBlock; ++index) {
    TCSchematicObjectData& block = library.BuiltinEntryAt(index);
    block.modelKind = TCSchematicObjectData::kSchematicModel;
    block.model.identity.keyword.clear();
    block.model.identity.kind = TCDataBaseIdInfo::kSubcircuitSchematic;
  }
  library.deviceLetters.at(182) = "U";
  library.deviceLetters.at(117) = "A";
  DefineDrawingEntries(library);
  DefineSourceEntries(library);
  DefinePassiveEntries(library);
  DefineSemiconductorEntries(library);
  DefineBehaviouralEntries(library);
  DefineBuiltinTransistors(library);
  DefineBuiltinAmplifiers(library);
  SetPcbValueTexts(library);
  // Sources are simulation stimuli, not parts on a board.
  for (int index = kFirstSource; index <= kLastSource; ++index) {
    library.BuiltinEntryAt(index).extension.Values.at(0) = 0.0f;
  }
  BuildDeviceQuantityTable(library);
}

}  // namespace vel::builtin
