/*
 * Sorts a schematic record into an editor by a cascade of tests, and answers apart from that
 * whether its model is stored in a library. Sources are settled first, then parts with many pins,
 * then the rest by a search of a constant table. Nothing is kept between calls; for a record that
 * fits several tests, their order decides.
 */
#include "document/component_editor_choice.h"

#include <array>

#include "schematic/records/schematic_object_data.h"

namespace vel {

namespace {

using E = ComponentEditorKind;
using S = ComponentSheet;

struct KindRow {
  uint8_t componentKind;
  ComponentEditorChoice choice;
};

constexpr ComponentEditorChoice Sheet(S sheet) { return {E::kSheet, sheet}; }

// The parts that are not sources, by component kind, in table order.
constexpr std::array<KindRow, 27> kByComponentKind = {{
    {0, Sheet(S::kSubcircuit)},
    {39, Sheet(S::kFet)},
    {40, Sheet(S::kFet)},
    {3, Sheet(S::kMosfet)},
    {2, Sheet(S::kBipolar)},
    {4, Sheet(S::kResistor)},
    {43, Sheet(S::kResistor)},
    {5, Sheet(S::kCapacitor)},
    {6, Sheet(S::kInductor)},
    {1, Sheet(S::kDiode)},
    {33, Sheet(S::kLaplace)},
    {8, Sheet(S::kTransformer)},
    {9, Sheet(S::kTransmissionLine)},
    {42, Sheet(S::kLosslessTransmissionLine)},
    {19, Sheet(S::kGenericModel)},
    {10, Sheet(S::kSwitch)},
    {37, Sheet(S::kSwitch)},
    {7, Sheet(S::kControlledSource)},
    {15, {E::kConnector}},
    {18, {E::kSubcircuitConnector}},
    {16, {E::kTestPoint}},
    {17, Sheet(S::kValue)},
    {38, Sheet(S::kValue)},
    {36, Sheet(S::kVariableResistor)},
    {45, Sheet(S::kUrc)},
    {41, {E::kTitleBlock}},
    {20, Sheet(S::kGenericSubcircuit)},
}};

// The source shapes: voltage kinds 21 to 26 and current kinds 27 to 32
// share a sheet.
constexpr std::array<S, 6> kSourceSheets = {S::kSourceDc,  S::kSourceSine, S::kSourcePulse,
                                            S::kSourceExp, S::kSourcePwl, S::kSourceSffm};

bool IsSourcePart(const TCSchematicObjectData& record) {
  // Either test is enough: object kind 5 still counts as a source when the model kind says so.
  return (record.objectKind >= 23 && record.objectKind <= 34) ||
         record.modelKind == TCSchematicObjectData::kIndependentSource;
}

}  // namespace

ComponentEditorChoice ChooseComponentEditor(const TCSchematicObjectData& record) {
  if (record.objectKind == 14 || record.componentKind == 46) return {E::kNothing};
  if (IsSourcePart(record)) {
    // Tested before the component kind, so a source without its record never reaches a sheet.
    if (record.sourceData == nullptr) return {E::kMissingSourceData};
    const int kind = record.componentKind;
    // The remainder folds both ranges onto one index: kinds 23 and 29 both give 2, kSourcePulse.
    // The range test keeps the index within 0 to 5.
    if (kind >= 21 && kind <= 32) return Sheet(kSourceSheets[size_t((kind - 21) % 6)]);
    return {E::kSourceWithoutSheet};
  }
  // Ahead of the table, so pin count beats component kind: kind 3 gets kMosfet with four pins but
  // kSubcircuitLarge with five.
  if (record.pins.size() >= 5) return Sheet(S::kSubcircuitLarge);
  for (const KindRow& row : kByComponentKind) {
    if (row.componentKind == record.componentKind) return row.choice;
  }
  return Sheet(S::kGenericModel);
}

bool StoresModelInLibrary(const TCSchematicObjectData& record) {
  const int kind = record.componentKind;
  // Goes by component kind alone, unlike IsSourcePart; a source with another component kind falls
  // through to the tests below.
  if (kind >= 21 && kind <= 32) return false;
  if (record.modelKind == TCSchematicObjectData::kSchematicModel) return false;
  if (record.objectKind >= 1 && record.objectKind <= 22) return false;
  return kind != 41 && kind != 9;
}

}  // namespace vel
