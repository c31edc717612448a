/*
 * Finds and relinks sectors in the raw bytes of a compound file held in memory. Numbers are read
 * and written as little-endian 32-bit values, and four bytes must follow each offset passed in.
 * The move looks up the stream's directory entry, follows its chain through the allocation table,
 * then appends the sector and patches three table entries in a copy, leaving the input as it was.
 */
#include "tests/support/compound_sectors.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vel::testing {

uint32_t GetU32(const std::vector<uint8_t>& file, size_t at) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= uint32_t(file[at + i]) << (8 * i);
  return value;
}

void PutU32(std::vector<uint8_t>& file, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) file[at + i] = uint8_t(value >> (8 * i));
}

size_t DirectoryEntry(const std::vector<uint8_t>& file, const std::string& name) {
  std::vector<uint8_t> wide;
  for (char c : name) {
    wide.push_back(uint8_t(c));
    wide.push_back(0);
  }
  wide.push_back(0);
  wide.push_back(0);
  for (size_t at = 512; at + 128 <= file.size(); at += 128) {
    if (std::equal(wide.begin(), wide.end(), file.begin() + at)) return at;
  }
  ADD_FAILURE() << "no directory entry " << name;
  return 0;
}

std::vector<uint8_t> WithContentsSectorMovedToTheEnd(const std::vector<uint8_t>& file, size_t index) {
  constexpr size_t kSector = 512;
  constexpr uint32_t kFree = 0xFFFFFFFFu;
  // The header lists the first 109 sectors of the allocation table.
  constexpr uint32_t kHeaderTableSectors = 109;
  const uint32_t tableSectors = std::min(GetU32(file, 0x2C), kHeaderTableSectors);
  const auto tableEntry = [&](uint32_t sector) {
    // Sector n starts at (n + 1) * 512, since the header fills the first 512 bytes. A table sector
    // holds 128 entries, so sector 130 has entry 2 of the second one.
    return (size_t(GetU32(file, 0x4C + 4 * (sector / 128))) + 1) * kSector + 4 * (sector % 128);
  };
  std::vector<uint32_t> chain;
  for (uint32_t s = GetU32(file, DirectoryEntry(file, "Contents") + 116);
       s < 0xFFFFFFF0u && s / 128 < tableSectors && chain.size() <= file.size() / kSector;
       s = GetU32(file, tableEntry(s))) {
    chain.push_back(s);
  }
  EXPECT_GE(index, 1u);
  EXPECT_GT(chain.size(), index + 1);
  // Ten blocks of 512 bytes are the header and sectors 0 to 8, so the appended one is 9.
  const uint32_t fresh = uint32_t(file.size() / kSector - 1);
  EXPECT_LT(fresh / 128, tableSectors) << "the allocation table has no room for one more sector";
  if (index < 1 || chain.size() <= index + 1 || fresh / 128 >= tableSectors) return file;
  std::vector<uint8_t> moved = file;
  const size_t from = (size_t(chain[index]) + 1) * kSector;
  moved.insert(moved.end(), file.begin() + from, file.begin() + from + kSector);
  std::fill(moved.begin() + from, moved.begin() + from + kSector, uint8_t(0xAB));
  PutU32(moved, tableEntry(chain[index - 1]), fresh);
  PutU32(moved, tableEntry(fresh), chain[index + 1]);
  PutU32(moved, tableEntry(chain[index]), kFree);
  return moved;
}

}  // namespace vel::testing
