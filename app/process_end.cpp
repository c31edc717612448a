/*
 * Ends the process at once, except in leak-checked builds, where the call returns and the caller
 * must go on to a normal end.
 */
#include "app/process_end.h"

#include <unistd.h>

#include <cstdio>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define VEL_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VEL_LEAK_CHECKED 1
#endif

namespace vel {

void EndProcessBeforeTeardown(int code) {
#if defined(VEL_LEAK_CHECKED)
  (void)code;
#else
  // _exit does not flush the C streams, so output still buffered would be lost without this.
  std::fflush(nullptr);
  _exit(code);
#endif
}

}  // namespace vel
