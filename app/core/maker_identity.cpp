/*
 * Answers the version the build sets, or "0" without one.
 */
#include "app/core/maker_identity.h"

#ifndef VEL_PROGRAM_VERSION
#define VEL_PROGRAM_VERSION "0"
#endif

namespace vel::maker {

const char* ProgramVersion() { return VEL_PROGRAM_VERSION; }

}  // namespace vel::maker
