/*
 * Keeps the one circuit properties dialog in a function-local static, empty at first; registering
 * swaps the new one for the old.
 */
#include "libraries/circuit_properties_dialog_link.h"

#include <utility>

namespace {

CircuitPropertiesDialog& Dialog() {
  static CircuitPropertiesDialog dialog;
  return dialog;
}

}  // namespace

CircuitPropertiesDialog RegisterCircuitPropertiesDialog(CircuitPropertiesDialog dialog) {
  return std::exchange(Dialog(), std::move(dialog));
}

const CircuitPropertiesDialog& GetCircuitPropertiesDialog() { return Dialog(); }
