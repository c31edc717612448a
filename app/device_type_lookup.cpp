/*
 * Puts the library object behind the lookup interface of the analysis records, so each name is
 * resolved by the library at the time of the call.
 */
#include "app/device_type_lookup.h"

#include "libraries/velmoranth_data_base.h"
#include "simulation/records/sweep_kind.h"

namespace {

class LibraryDeviceTypes final : public DeviceTypeIndexLookup {
 public:
  int DeviceTypeIndexOfName(std::string_view typeName) const override {
    return GetVelmoranthDataBase().DeviceTypeIndexOfName(typeName);
  }
};

}  // namespace

void InstallDeviceTypeIndexLookup() {
  // Static because its address is registered and must stay valid after this call.
  static LibraryDeviceTypes libraryDeviceTypes;
  RegisterDeviceTypeIndexLookup(&libraryDeviceTypes);
}
