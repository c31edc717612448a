#pragma once
// Reading and relinking the sectors of a compound file by hand, for tests
// that damage a container the way a disk or another writer could.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vel::testing {

uint32_t GetU32(const std::vector<uint8_t>& file, size_t at);
void PutU32(std::vector<uint8_t>& file, size_t at, uint32_t value);

// Offset of the directory entry whose UTF-16 name is `name` (a test
// failure and 0 when there is none).
size_t DirectoryEntry(const std::vector<uint8_t>& file, const std::string& name);

// The file with the "Contents" stream's sector number `index` (counted
// along the stream, at least 1) moved to a new sector at the end and the
// allocation table relinked, so that the stream's sectors no longer follow
// one another; the old place is overwritten and marked free. A file whose
// stream is too short, or whose table has no room for one more sector, is
// a test failure and comes back as it was.
std::vector<uint8_t> WithContentsSectorMovedToTheEnd(const std::vector<uint8_t>& file, size_t index = 1);

}  // namespace vel::testing
