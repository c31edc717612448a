#include "results/model/signal_index.h"

#include <algorithm>

#include <cctype>
#include "foundation/words.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/signal.h"

namespace {

std::string Lower(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = char(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

}  // namespace

TCSignalIndex::TCSignalIndex(const TCOutputWaveformDataHeader& header) {
  if (header.Signals == nullptr) return;
  const std::vector<TCSignal>& signals = *header.Signals;
  const bool hierarchical = TCOutputWaveformDataHeader::HasHierarchicalNames(signals);
  positions_.reserve(signals.size());
  for (size_t i = 0; i < signals.size(); ++i) {
    std::string key = Lower(signals[i].Name);
    if (hierarchical) key = ConvertHierarchicalSignalName(key);
    positions_.emplace(std::move(key), int(i));
  }
}

int TCSignalIndex::Find(std::string_view name) const {
  if (positions_.empty()) return -1;
  std::string query(name);
  std::erase(query, '-');
  const auto found = positions_.find(Lower(query));
  return found == positions_.end() ? -1 : found->second;
}
