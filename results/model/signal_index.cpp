/*
 * Turns every signal name of a record into a normalised key and places its index in a hash table,
 * which Find then queries. The constructor lays down the keys; Find normalises its query and goes
 * through the same Probe, so a change to the normalising on one side alone makes names unfindable.
 */
#include "results/model/signal_index.h"

#include <algorithm>
#include <bit>
#include <functional>

#include "foundation/words.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/signal.h"

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

size_t HashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

// The tag uses the upper half of the hash because Probe picks the slot from the low bits, so
// colliding keys usually still differ in tag.
uint32_t TagOf(size_t hash) { return uint32_t(uint64_t(hash) >> 32); }

}  // namespace

TCSignalIndex::TCSignalIndex(const TCOutputWaveformDataHeader& header) {
  if (header.Signals == nullptr) return;
  const std::vector<TCSignal>& signals = *header.Signals;
  if (signals.empty()) return;
  const bool hierarchical = TCOutputWaveformDataHeader::HasHierarchicalNames(signals);
  keys_.reserve(signals.size());
  // At most half full: probes stay short.
  slots_.resize(std::bit_ceil(2 * signals.size()));
  // The size is a power of two, so masking replaces modulo: 5 signals give 16 slots and mask 15.
  mask_ = slots_.size() - 1;
  for (size_t i = 0; i < signals.size(); ++i) {
    std::string key = signals[i].Name;
    std::transform(key.begin(), key.end(), key.begin(), LowerAscii);
    if (hierarchical) key = ConvertHierarchicalSignalName(key);
    // Duplicates are stored too, which keeps keys_[i] in step with signal i.
    keys_.push_back(std::move(key));
    const std::string& stored = keys_.back();
    const size_t hash = HashOf(stored);
    Slot& slot = slots_[Probe(stored, hash)];
    // A name met before keeps its first signal.
    if (slot.signal < 0) slot = {int32_t(i), TagOf(hash)};
  }
}

size_t TCSignalIndex::Probe(std::string_view key, size_t hash) const {
  const uint32_t tag = TagOf(hash);
  size_t at = hash & mask_;
  // An empty slot ends the walk, and the half-empty table guarantees one.
  while (slots_[at].signal >= 0) {
    const Slot& slot = slots_[at];
    if (slot.tag == tag && keys_[size_t(slot.signal)] == key) return at;
    at = (at + 1) & mask_;
  }
  return at;
}

int TCSignalIndex::Find(std::string_view name) const {
  // An empty table has no slot for Probe to read.
  if (slots_.empty()) return -1;
  std::string query;
  query.reserve(name.size());
  for (const char c : name) {
    if (c != '-') query.push_back(LowerAscii(c));
  }
  return slots_[Probe(query, HashOf(query))].signal;
}
