#pragma once
// The stored form of a schematic's windows list, the whole content of its
// project workspace file: a reserved int and three reserved strings, the
// entry count, then per entry its path, kind, open flag, placement-valid
// flag, reserved int, instance id, the kind again, the 44 placement bytes
// and the instance ids. Integers are 32-bit little-endian, strings in the
// archive's length-prefixed form.

#include <cstdint>
#include <span>
#include <vector>

#include "document/document_windows_list.h"

// The bytes of `entries` (documents and owners are not stored).
std::vector<uint8_t> StoreWindowsList(const std::vector<TCDocumentWindowsList::Entry>& entries);

// Reads the bytes of a stored list into `entries`, every entry without a
// document or owner and with its stored open flag. The bytes come from a
// file anyone may have damaged: counts and lengths are checked against
// the bytes left, and a short, damaged or overlong image answers false
// with `entries` untouched.
bool LoadWindowsList(std::span<const uint8_t> bytes, std::vector<TCDocumentWindowsList::Entry>& entries);
