#pragma once
// The library records open with their own class tag, and a library file
// must not be lost over one tag that cannot be taken (a record cut short, a
// class this build does not know, another record's tag). Such a tag makes
// the record keep what it held; the caller reads on from where the tag
// ended. Writing a tag is an ordinary write.

#include "platform/archive.h"

// Storing: writes the class tag of `runtimeClass` and answers true; a
// failed write throws as every write does, so a save never reports success
// for a file that lacks a record.
// Loading: answers true when the next tag names `runtimeClass`; false when
// it names another class, is no class tag, names a class or schema this
// build does not know, or the data ends. The bytes the tag took stay read,
// and a class it introduced keeps its index, as it did for the writer.
bool TransferRecordClassTag(vel::Archive& ar, const vel::RuntimeClass& runtimeClass);
