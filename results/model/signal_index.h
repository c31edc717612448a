#pragma once
// Signals of one plot record found by name through a table built once,
// for passes that look up thousands of names in the same record. Answers
// are those of TCOutputWaveformDataHeader::FindSignal: case and the
// query's dashes do not count, hierarchical names are matched in their
// converted form, and the first of equal names wins.
//
// The table is flat (open addressing over one array, the names in one
// more): a page's worth of lookups then walks two arrays instead of a
// heap node per name, and building it allocates three blocks, not one per
// signal.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TCOutputWaveformDataHeader;

class TCSignalIndex {
 public:
  TCSignalIndex() = default;
  explicit TCSignalIndex(const TCOutputWaveformDataHeader& header);
  // The signal's index in the record, or -1.
  int Find(std::string_view name) const;

 private:
  struct Slot {
    int32_t signal = -1;  // -1: empty
    uint32_t tag = 0;     // high bits of the name's hash
  };
  // The slot where `key` is, or the empty slot where it would go.
  size_t Probe(std::string_view key, size_t hash) const;

  std::vector<std::string> keys_;  // the normalised name of every signal
  std::vector<Slot> slots_;
  size_t mask_ = 0;
};
