#pragma once
// Whole-object files: one serialisable object per file. False means only
// that the file could not be opened or created; a fault while the object
// reads or writes itself reaches the caller as an ArchiveException, after
// the file has been released. A failed save leaves the old file untouched.

#include <string>

#include "platform/serializable.h"

class CFileObject;

bool LoadObjectFromFile(vel::Serializable& object, const std::string& path);
bool SaveObjectToFile(vel::Serializable& object, const std::string& path);
// Lets the object write itself as raw text into the file.
bool WriteObjectToRawFile(CFileObject& object, const std::string& path);
