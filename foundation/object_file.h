#pragma once
// Whole-object files: one serialisable object per file. False means only
// that the file could not be opened or created; a fault while the object
// reads or writes itself reaches the caller as an ArchiveException, after
// the file has been released. A failed save leaves the old file untouched.

#include <string>

#include "platform/byte_stream.h"
#include "platform/serializable.h"

class CFileObject;

bool LoadObjectFromFile(vel::Serializable& object, const std::string& path);

// Loads a whole-object file and judges it whole, for readers that rather
// drop a file than use part of it. Missing: there is nothing at the path.
// Unreadable: something is there but cannot be opened. Damaged:
// it ends early or holds more than the object, a count or text in it
// cannot be right, or a record found a fault in itself (no record shows a
// message of its own). The object may hold part of the file afterwards:
// load into an object set aside and apply it only when Loaded.
enum class WholeObjectLoad { Loaded, Missing, Unreadable, Damaged };
WholeObjectLoad LoadWholeObjectFromFile(vel::Serializable& object, const std::string& path);
bool SaveObjectToFile(vel::Serializable& object, const std::string& path,
                      vel::FileOutStream::Durability durability = vel::FileOutStream::Durability::kDurable);
// Lets the object write itself as raw text into the file.
bool WriteObjectToRawFile(CFileObject& object, const std::string& path);
