#pragma once
// Index queries of the library tables. Indices come from selection records,
// tree items and files, so any int may arrive: one outside the table
// answers null instead of reaching past it.

#include <cstddef>
#include <vector>

template <class T>
T* ElementAt(std::vector<T>& items, int index) {
  if (index < 0 || static_cast<size_t>(index) >= items.size()) return nullptr;
  return &items[static_cast<size_t>(index)];
}

template <class T>
const T* ElementAt(const std::vector<T>& items, int index) {
  if (index < 0 || static_cast<size_t>(index) >= items.size()) return nullptr;
  return &items[static_cast<size_t>(index)];
}
