#include "foundation/number_stack.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <stdexcept>

namespace {
constexpr long long kNoKey = LLONG_MAX;
}  // namespace

TCNumberStack::TCNumberStack() { Reset(); }

void TCNumberStack::Init(int blockSize) {
  if (blockSize <= 0 || blockSize > kReservableIdLimit) return;
  blockSize_ = blockSize;
  highest_ = blockSize - 1;
  Reset();
}

void TCNumberStack::Reset() {
  free_.resize(size_t(blockSize_));
  std::iota(free_.begin(), free_.end(), 0);
  headKey_ = 0;
  nearestKey_.resize(size_t(blockSize_));
  std::iota(nearestKey_.begin(), nearestKey_.end(), 0LL);
  fartherKeys_.clear();
  reserved_.clear();
  isReserved_.clear();
  taken_ = -1;
}

void TCNumberStack::PushFront(int id) {
  const long long key = --headKey_;
  free_.push_front(id);
  if (size_t(id) >= nearestKey_.size()) nearestKey_.resize(size_t(id) + 1, kNoKey);
  long long& nearest = nearestKey_[size_t(id)];
  if (nearest != kNoKey) fartherKeys_[id].push_back(nearest);
  nearest = key;
}

bool TCNumberStack::RemoveFree(int id) {
  if (size_t(id) >= nearestKey_.size() || nearestKey_[size_t(id)] == kNoKey) return false;
  long long& nearest = nearestKey_[size_t(id)];
  const auto farther = fartherKeys_.find(id);
  if (farther == fartherKeys_.end()) {
    nearest = kNoKey;
    return true;
  }
  nearest = farther->second.back();
  farther->second.pop_back();
  if (farther->second.empty()) fartherKeys_.erase(farther);
  return true;
}

void TCNumberStack::Grow() {
  // The highest id only grows, even across resets; stop short of overflow.
  if (highest_ > INT_MAX - blockSize_) return;
  // The lowest of the block ends at the head.
  for (int id = highest_ + blockSize_; id > highest_; --id) PushFront(id);
  highest_ += blockSize_;
}

int TCNumberStack::Take() {
  for (;;) {
    if (free_.empty()) Grow();
    if (free_.empty()) return -1;
    const int id = free_.front();
    const long long key = headKey_;
    free_.pop_front();
    ++headKey_;
    // The head holds the smallest key of all, so a free entry there is the
    // nearest of its id; any other was reserved while on the list.
    if (size_t(id) >= nearestKey_.size() || nearestKey_[size_t(id)] != key) continue;
    RemoveFree(id);
    ++taken_;
    return id;
  }
}

bool TCNumberStack::GiveBack(int id) {
  // Ids are not checked against the pool beyond this: a negative one would
  // later be handed out as if it were valid.
  if (taken_ < 0 || id < 0) return false;
  PushFront(id);
  --taken_;
  return true;
}

bool TCNumberStack::TakeBack(int id) {
  if (id < 0 || !RemoveFree(id)) return false;
  ++taken_;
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
  std::deque<int> ids;
  long long key = headKey_;
  for (int id : free_) {
    const bool nearest = size_t(id) < nearestKey_.size() && nearestKey_[size_t(id)] == key;
    const auto farther = fartherKeys_.find(id);
    if (nearest || (farther != fartherKeys_.end() &&
                    std::find(farther->second.begin(), farther->second.end(), key) != farther->second.end())) {
      ids.push_back(id);
    }
    ++key;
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
