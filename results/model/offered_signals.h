#pragma once
// The signals of one record that a list puts before the user, in record
// order: all but the netlister's own nets. Once those are left out a
// list's row is no longer the signal's index, so every list that offers
// a record's signals turns its rows into indices, and back, through here.

#include <cstdint>
#include <vector>

class TCSignal;

class OfferedSignals {
 public:
  OfferedSignals() = default;
  explicit OfferedSignals(const std::vector<TCSignal>& signals);

  // The signal index of each row, in row order.
  const std::vector<int32_t>& Indices() const { return indices_; }
  // The index of the signal on `row`; -1 for a row the list does not have.
  int32_t SignalAt(int row) const;
  // The row that shows signal `index`; -1 when the list does not offer it.
  int RowOf(int32_t index) const;

 private:
  std::vector<int32_t> indices_;
};
