#pragma once
// The two program-wide format versions that reach the source records
// nested in a component record: the version of the record being read and
// the version being written. The component record sets them before its
// source data is read or written (the read one from the file, the written
// one "2"); the source records ask them which form their numbers take.
// Both start empty, which selects the text form. Every record made sets
// them (to "1" and "2"); a setter given the value already in place only
// reads it. A page-wide pass that makes records on helper threads sets
// them first, on the user-interface thread, so that the helpers only
// read them; everything else runs on the user-interface thread alone.

#include <string>
#include <string_view>

void SetLoadFormatVersion(std::string_view version);
const std::string& GetLoadFormatVersion();
void SetStoreFormatVersion(std::string_view version);
const std::string& GetStoreFormatVersion();

// Files of the first format held source values as 8-byte doubles; every
// later version holds them as texts. The test is for exactly "1".
bool IsDoubleFormatVersion(std::string_view version);
// The same test on the version in force for loading or storing.
bool LoadsSourceValuesAsDoubles();
bool StoresSourceValuesAsDoubles();
