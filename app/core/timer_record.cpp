/*
 * Moves three ints to or from an archive in one order; loading leaves the working values
 * untouched.
 */
#include "app/core/timer_record.h"

#include "platform/serializable.h"

VEL_IMPLEMENT_SERIAL(TCTimer, TCTimer::kSchema)

void TCTimer::Serialize(vel::Archive& ar) {
  if (ar.IsStoring()) {
    ar << Id << Flags << Period;
  } else {
    ar >> Id >> Flags >> Period;
  }
}

void RegisterShellClasses() { vel::ClassRegistry::Instance().Register<TCTimer>(); }
