#pragma once
// Signals of one plot record found by name through a table built once,
// for passes that look up thousands of names in the same record. Answers
// are those of TCOutputWaveformDataHeader::FindSignal: case and the
// query's dashes do not count, hierarchical names are matched in their
// converted form, and the first of equal names wins.

#include <string>
#include <string_view>
#include <unordered_map>

class TCOutputWaveformDataHeader;

class TCSignalIndex {
 public:
  TCSignalIndex() = default;
  explicit TCSignalIndex(const TCOutputWaveformDataHeader& header);
  // The signal's index in the record, or -1.
  int Find(std::string_view name) const;

 private:
  std::unordered_map<std::string, int> positions_;
};
