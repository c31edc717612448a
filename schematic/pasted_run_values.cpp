#include "schematic/pasted_run_values.h"

#include <algorithm>
#include <vector>

#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"

namespace vel {

namespace {

// The texts of a part and a wire before any run, as placement gives them.
constexpr const char* kNoPinVoltage = "?V";
constexpr const char* kNoPinCurrent = "?A";
constexpr const char* kNoWireValue = "V?";
// Spare value of the component record that holds the measured power.
constexpr size_t kDevicePowerValue = 3;

}  // namespace

void ClearRunValues(TCSchematicObject& object) {
  if (object.IsWire()) {
    if (object.record.LabelCount() > kWireValueLabel) {
      TCSchematicManager::SetLabelText(object, kWireValueLabel, kNoWireValue);
    }
    return;
  }
  // A slot left empty never showed a value and stays so.
  const auto clear = [&](size_t pin, size_t slot, const char* none) {
    if (!TCSchematicManager::PinSlotText(object, pin, slot).empty()) {
      TCSchematicManager::SetPinSlotText(object, pin, slot, none);
    }
  };
  const size_t pins = std::max(object.GetPinCount(), object.record.pins.size());
  for (size_t pin = 0; pin < pins; ++pin) {
    clear(pin, kPinVoltageSlot, kNoPinVoltage);
    clear(pin, kPinCurrentSlot, kNoPinCurrent);
  }
  std::vector<float>& spare = object.record.extension.Values;
  if (spare.size() > kDevicePowerValue) spare[kDevicePowerValue] = 0.0f;
}

}  // namespace vel
