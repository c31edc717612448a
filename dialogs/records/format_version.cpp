#include "dialogs/records/format_version.h"

namespace {

std::string& LoadVersion() {
  static std::string version;
  return version;
}

std::string& StoreVersion() {
  static std::string version;
  return version;
}

}  // namespace

// Every record made sets both (to the same values, as a rule), and a
// page-wide pass makes records on several threads: a version already in
// place is only read.
void SetLoadFormatVersion(std::string_view version) {
  if (LoadVersion() != version) LoadVersion() = version;
}

const std::string& GetLoadFormatVersion() { return LoadVersion(); }

void SetStoreFormatVersion(std::string_view version) {
  if (StoreVersion() != version) StoreVersion() = version;
}

const std::string& GetStoreFormatVersion() { return StoreVersion(); }

bool IsDoubleFormatVersion(std::string_view version) { return version == "1"; }

bool LoadsSourceValuesAsDoubles() { return IsDoubleFormatVersion(LoadVersion()); }

bool StoresSourceValuesAsDoubles() { return IsDoubleFormatVersion(StoreVersion()); }
