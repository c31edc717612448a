#pragma once
// Model types, built-in entries and component kinds. A SPICE model's type
// ("R", "NMOS", "D" ...) chooses the built-in entry that serves as symbol
// and template for a component using the model, the component kind that
// selects its SPICE text and label list, its label defaults and the device
// quantities it can be probed for.
//
// The operations that read or change the library object are members of
// TCVelmoranthDataBase (declared with the class, implemented in
// model_types.cpp); so are the fixed tables, as static members, so that
// callers name them all the same way. The few helpers below need no
// library object at all.

#include <string_view>

// The built-in entry of an independent source's component kind: kinds 21
// to 32 give kind + 2 (entries 23 to 34); any other kind gives 24.
int SourceKindToBuiltinEntry(int componentKind);

// Lets the component records reach the library object's device-quantity
// names (TCVelmoranthDataBase::GetDeviceQuantityNames of the process-wide
// object) for their qualified quantity names. Run once at start-up.
void InstallDeviceQuantityNames();
