/*
 * Filters a record's signals once, at construction, and then translates between list rows and
 * signal indices. The result does not follow later changes to the signals.
 */
#include "results/model/offered_signals.h"

#include <algorithm>

#include "results/model/internal_net_names.h"
#include "results/model/signal.h"

OfferedSignals::OfferedSignals(const std::vector<TCSignal>& signals) {
  for (size_t i = 0; i < signals.size() && i <= size_t(INT32_MAX); ++i) {
    if (!IsNetlisterInternalNet(signals[i].Name)) indices_.push_back(int32_t(i));
  }
}

int32_t OfferedSignals::SignalAt(int row) const {
  if (row < 0 || size_t(row) >= indices_.size()) return -1;
  return indices_[size_t(row)];
}

int OfferedSignals::RowOf(int32_t index) const {
  // The rows are in index order.
  const auto at = std::lower_bound(indices_.begin(), indices_.end(), index);
  // With indices 0, 2 and 3, signal 2 is on row 1 and signal 1 gives -1.
  if (at == indices_.end() || *at != index) return -1;
  return int(at - indices_.begin());
}
