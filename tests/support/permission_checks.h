#pragma once
// Tests often run as root, whom a folder's permissions do not stop. While
// this lives, the calling thread gives up the power to pass over them, so a
// read-only folder refuses a write as it would for any other user; it gets
// the power back at the end. A user without that power is unchanged.

#include <linux/capability.h>

#include <cstdint>

namespace vel::testing {

class PermissionsBindThisThread {
 public:
  PermissionsBindThisThread();
  ~PermissionsBindThisThread();
  PermissionsBindThisThread(const PermissionsBindThisThread&) = delete;
  PermissionsBindThisThread& operator=(const PermissionsBindThisThread&) = delete;

  // False when the thread could not give the power up (and so still has it).
  bool Bound() const { return bound_; }

 private:
  uint32_t savedEffective_[_LINUX_CAPABILITY_U32S_3] = {};
  bool changed_ = false;
  bool bound_ = false;
};

}  // namespace vel::testing
