/*
 * Keeps the designer's quantity, drain current and mode in three spare floats of the record.
 * LoadDesigner and StoreDesigner translate between those floats and the caller's variables, which
 * DesignerFields holds by reference, and ExchangeDesigner ties the same variables to the controls.
 */
#include "dialogs/sheets/designer_values.h"

#include "dialogs/sheets/device_labels_pages.h"
#include "foundation/spice_value.h"
#include "platform/dialog_exchange.h"
#include "schematic/records/schematic_object_data.h"

namespace vel {

namespace {

constexpr size_t kSourceEntry = 4;
constexpr size_t kCurrentEntry = 5;
constexpr size_t kModeEntry = 6;
constexpr float kDetermineWidth = 4.0f;
constexpr float kDetermineLength = 5.0f;

float SpareValue(const TCSchematicObjectData& record, size_t entry) {
  const std::vector<float>& values = record.extension.Values;
  return entry < values.size() ? values[entry] : 0.0f;
}

}  // namespace

void ExchangeDesigner(DataExchange& dx, const DesignerFields& fields) {
  DDX_Radio(dx, {kDesignerNoneId, kDesignerDrainVoltageId, kDesignerSourceVoltageId,
                 kDesignerDrainCurrentId},
            fields.source);
  DDX_SpiceValue(dx, kDrainCurrentId, fields.drainCurrent);
  DDX_Radio(dx, {kDesignLengthId, kDesignWidthId}, fields.mode);
}

void LoadDesigner(const TCSchematicObjectData& record, const DesignerFields& fields) {
  fields.drainCurrent = SpareValue(record, kCurrentEntry);
  fields.source = int32_t(SpareValue(record, kSourceEntry));
  // Only an exact 4 selects width; 5, a missing entry or another number selects length.
  fields.mode = SpareValue(record, kModeEntry) == kDetermineWidth ? 1 : 0;
}

void StoreDesigner(TCSchematicObjectData& record, const DesignerFields& fields) {
  std::vector<float>& values = record.extension.Values;
  // Six values end at index 5, so they are too few for the mode and the list grows; existing
  // entries are kept.
  if (values.size() <= kModeEntry) values.resize(TCSchematicObjectData::kExtensionValueCount);
  // A negative index, meaning no choice, is stored as 0, the "none" choice.
  values[kSourceEntry] = float(fields.source < 0 ? 0 : fields.source);
  values[kCurrentEntry] = float(fields.drainCurrent);
  values[kModeEntry] = fields.mode == 1 ? kDetermineWidth : kDetermineLength;
}

}  // namespace vel
