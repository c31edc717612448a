#include "foundation/number_stack.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <stdexcept>

TCNumberStack::TCNumberStack() { Reset(); }

void TCNumberStack::Init(int blockSize) {
  if (blockSize <= 0 || blockSize > kReservableIdLimit) return;
  blockSize_ = blockSize;
  highest_ = blockSize - 1;
  Reset();
}

int& TCNumberStack::Slot(std::vector<int>& counts, int id) {
  if (size_t(id) >= counts.size()) counts.resize(size_t(id) + 1, 0);
  return counts[size_t(id)];
}

void TCNumberStack::CountFree(int id) { ++Slot(freeCount_, id); }

void TCNumberStack::Reset() {
  free_.resize(size_t(blockSize_));
  std::iota(free_.begin(), free_.end(), 0);
  freeCount_.assign(size_t(blockSize_), 1);
  removed_.clear();
  reserved_.clear();
  isReserved_.clear();
  taken_ = -1;
}

void TCNumberStack::Grow() {
  // The highest id only grows, even across resets; stop short of overflow.
  if (highest_ > INT_MAX - blockSize_) return;
  std::vector<int> block(static_cast<size_t>(blockSize_));
  std::iota(block.begin(), block.end(), highest_ + 1);
  free_.insert(free_.begin(), block.begin(), block.end());
  for (int id : block) CountFree(id);
  highest_ += blockSize_;
}

int TCNumberStack::Take() {
  for (;;) {
    if (free_.empty()) Grow();
    if (free_.empty()) return -1;
    const int id = free_.front();
    free_.pop_front();
    if (size_t(id) < removed_.size() && removed_[size_t(id)] > 0) {
      --removed_[size_t(id)];  // reserved while on the list
      continue;
    }
    --Slot(freeCount_, id);
    ++taken_;
    return id;
  }
}

bool TCNumberStack::GiveBack(int id) {
  // Ids are not checked against the pool beyond this: a negative one would
  // later be handed out as if it were valid.
  if (taken_ < 0 || id < 0) return false;
  free_.push_front(id);
  CountFree(id);
  --taken_;
  return true;
}

bool TCNumberStack::RemoveFree(int id) {
  if (size_t(id) >= freeCount_.size() || freeCount_[size_t(id)] == 0) return false;
  --freeCount_[size_t(id)];
  ++Slot(removed_, id);
  return true;
}

bool TCNumberStack::Reserve(int id) {
  if (id < 0 || id >= kReservableIdLimit) return false;
  if (IsReserved(id)) return false;
  // An id given back above the highest is already on the free list, so the
  // list is searched before any growth.
  bool found = RemoveFree(id);
  if (!found && id > highest_) {
    // Every block lies wholly above the ones before it, so the id can only
    // be in the block that first reaches it.
    while (id > highest_) {
      const int before = highest_;
      Grow();
      if (highest_ == before) return false;
    }
    found = RemoveFree(id);
  }
  if (!found) return false;
  reserved_.push_back(id);
  if (size_t(id) >= isReserved_.size()) isReserved_.resize(size_t(id) + 1, false);
  isReserved_[size_t(id)] = true;
  ++taken_;
  return true;
}

bool TCNumberStack::IsReserved(int id) const {
  return id >= 0 && size_t(id) < isReserved_.size() && isReserved_[size_t(id)];
}

std::deque<int> TCNumberStack::FreeIds() const {
  std::vector<int> skip = removed_;
  std::deque<int> ids;
  for (int id : free_) {
    if (size_t(id) < skip.size() && skip[size_t(id)] > 0) {
      --skip[size_t(id)];
      continue;
    }
    ids.push_back(id);
  }
  return ids;
}

void TCNamedNumberStack::Record(int id, const std::string& name) {
  entries_.push_back({id, name + " " + std::to_string(id)});
}

int TCNamedNumberStack::TakeNamed(const std::string& name) {
  const int id = Take();
  if (id < 0) return -1;
  Record(id, name);
  return id;
}

bool TCNamedNumberStack::ReserveNamed(int id, const std::string& name) {
  if (id < 0 || id >= kReservableIdLimit) return false;
  Reserve(id);
  Record(id, name);
  return true;
}

bool TCNamedNumberStack::GiveBack(int id) {
  TCNumberStack::GiveBack(id);
  const int index = FindIdIndex(id);
  if (index < 0) return false;
  entries_.erase(entries_.begin() + index);
  return true;
}

int TCNamedNumberStack::FindIdIndex(int id) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].id == id) return int(i);
  }
  return -1;
}

void TCNamedNumberStack::Reset() {
  TCNumberStack::Reset();
  entries_.clear();
}

void TCNamedNumberStack::SetEntry(int index, const TCPageIdData& entry) {
  if (index < 0 || size_t(index) >= entries_.size()) {
    throw std::invalid_argument("no id entry at index " + std::to_string(index));
  }
  entries_[size_t(index)] = entry;
}
