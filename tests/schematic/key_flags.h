#pragma once
// The button and key flags a mouse event carries, as the editing tests press them.

#include <cstdint>

#include "schematic/schematic_manager.h"

namespace vel::testing {

constexpr uint32_t kLeft = TCSchematicManager::kLeftButton;
constexpr uint32_t kCtrl = TCSchematicManager::kCtrlKey;
constexpr uint32_t kShift = TCSchematicManager::kShiftKey;
// A probing press: the probe bit with Alt held at the press.
constexpr uint32_t kAlt = TCSchematicManager::kProbeBit | TCSchematicManager::kAltAtDown;

}  // namespace vel::testing
