#include "schematic/records/component_label_services.h"

namespace {

// Set once at start-up on the user-interface thread, which is the only
// thread that touches records.
DeviceQuantityNamesFunction gDeviceQuantityNames = nullptr;
SourceSpiceTextFunction gSourceSpiceText = nullptr;

}  // namespace

void SetDeviceQuantityNamesFunction(DeviceQuantityNamesFunction function) {
  gDeviceQuantityNames = function;
}

DeviceQuantityNamesFunction GetDeviceQuantityNamesFunction() { return gDeviceQuantityNames; }

void SetSourceSpiceTextFunction(SourceSpiceTextFunction function) { gSourceSpiceText = function; }

SourceSpiceTextFunction GetSourceSpiceTextFunction() { return gSourceSpiceText; }
