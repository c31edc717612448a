#pragma once
// The sweep kind of a model: the index into TCReRun::Texts of the device
// group a model type belongs to, used by tolerance models and worst-case
// runs.
//
// The device-quantity table belongs to the library object, which sits
// above these records: it registers a lookup at start-up (a test registers
// a double). Until one is registered every type counts as unknown.

#include <string>
#include <string_view>

class DeviceTypeIndexLookup {
 public:
  virtual ~DeviceTypeIndexLookup() = default;
  // Index of the device type name in the device-quantity table; 0 for a
  // name the table does not hold.
  virtual int DeviceTypeIndexOfName(std::string_view typeName) const = 0;
};

// Installs `lookup` (not owned; nullptr removes it) and answers the one it
// replaces.
DeviceTypeIndexLookup* RegisterDeviceTypeIndexLookup(DeviceTypeIndexLookup* lookup);
DeviceTypeIndexLookup* GetDeviceTypeIndexLookup();

// 9 NPN, 10 PNP, 13 NMOS, 14 PMOS, 11 NJF/PJF/NMF, 12 PMF, 1 URC/CAP/RES/
// IND, 3 anything else; the type compared without regard to case.
int ModelTypeToSweepKind(std::string_view modelType);
// From the library's device-type index: 0 gives 3; 2, 3 and 6 give 1; 8
// gives 9; 11 and 15 give 13; 12 and 16 give 14; others stay as they are.
int GetSweepKindOfModel(std::string_view typeName);
