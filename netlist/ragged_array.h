#pragma once
// Rows of different lengths in one block: a value per pin of every part,
// without an allocation per part. Rows are added first, then filled.

#include <cstddef>
#include <span>
#include <vector>

template <class T>
class TCRaggedArray {
 public:
  void Clear() {
    items_.clear();
    starts_.assign(1, 0);
  }
  void Reserve(size_t rows, size_t items) {
    starts_.reserve(rows + 1);
    items_.reserve(items);
  }
  // A row of `count` default values; earlier rows' spans may move.
  void AddRow(size_t count) {
    items_.resize(items_.size() + count);
    starts_.push_back(items_.size());
  }
  // A row holding `items`.
  void AddRow(std::span<const T> items) {
    items_.insert(items_.end(), items.begin(), items.end());
    starts_.push_back(items_.size());
  }
  size_t Rows() const { return starts_.size() - 1; }
  std::span<T> operator[](size_t row) {
    return {items_.data() + starts_[row], starts_[row + 1] - starts_[row]};
  }
  std::span<const T> operator[](size_t row) const {
    return {items_.data() + starts_[row], starts_[row + 1] - starts_[row]};
  }

 private:
  std::vector<T> items_;
  std::vector<size_t> starts_{0};
};
