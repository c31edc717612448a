#pragma once
// The analysis records ask the one library object for the index of a
// device type in its device-quantity table; they sit below it, so the
// application registers the library here at start-up.

void InstallDeviceTypeIndexLookup();
