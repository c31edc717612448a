/*
 * Takes two capabilities out of the calling thread's effective set and puts the saved set back at
 * the end. The constructor reads the set, saves it, and writes only when one of the two is held;
 * the destructor acts only after such a write succeeded.
 */
#include "tests/support/permission_checks.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vel::testing {
namespace {

struct Capabilities {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};

  bool Read() { return syscall(SYS_capget, &header, data) == 0; }
  bool Write() { return syscall(SYS_capset, &header, data) == 0; }
  bool Has(int capability) const {
    // Each word covers 32 capabilities: number 1 is bit 1 of word 0, mask 2.
    return (data[CAP_TO_INDEX(capability)].effective & CAP_TO_MASK(capability)) != 0;
  }
  void Drop(int capability) {
    data[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
  }
};

// Writing into a folder, and reading or searching one, past its permissions.
constexpr int kOverrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH};

}  // namespace

PermissionsBindThisThread::PermissionsBindThisThread() {
  Capabilities capabilities;
  if (!capabilities.Read()) return;
  for (int i = 0; i < _LINUX_CAPABILITY_U32S_3; ++i) savedEffective_[i] = capabilities.data[i].effective;
  bool holdsAny = false;
  for (int capability : kOverrides) holdsAny = holdsAny || capabilities.Has(capability);
  if (!holdsAny) {
    bound_ = true;
    return;
  }
  // Only the effective words change; the permitted ones go back as read, which is what lets the
  // destructor raise the capabilities again.
  for (int capability : kOverrides) capabilities.Drop(capability);
  changed_ = capabilities.Write();
  bound_ = changed_;
}

PermissionsBindThisThread::~PermissionsBindThisThread() {
  if (!changed_) return;
  Capabilities capabilities;
  if (!capabilities.Read()) return;
  for (int i = 0; i < _LINUX_CAPABILITY_U32S_3; ++i) capabilities.data[i].effective = savedEffective_[i];
  capabilities.Write();
}

}  // namespace vel::testing
