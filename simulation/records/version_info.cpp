/*
 * Stores, loads and copies the version texts.
 */
#include "simulation/records/version_info.h"

VEL_IMPLEMENT_SERIAL(TCVersionInfo, 100)

void TCVersionInfo::Serialize(vel::Archive& ar) {
  Reserved.Serialize(ar);
  if (ar.IsStoring()) {
    ar << ProgramVersion << Text2 << Text3 << Text4;
  } else {
    ar >> FileVersion >> Text2 >> Text3 >> Text4;
  }
}

void TCVersionInfo::Copy(const TCVersionInfo& other) {
  // Unlike loading, copying replaces ProgramVersion, so the target will afterwards store the
  // source's version.
  ProgramVersion = other.ProgramVersion;
  FileVersion = other.FileVersion;
  Text2 = other.Text2;
  Text3 = other.Text3;
  Text4 = other.Text4;
  Reserved.Copy(other.Reserved);
}
