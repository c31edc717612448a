#pragma once
// A loop over many independent items split among a few threads. On a page
// larger than the processor's caches a page-wide pass waits on memory
// object by object; each thread asks for its own lines alongside the
// others', so the waits overlap. A loop too small to gain runs on the
// caller's thread alone: handing a piece to a thread costs more than it
// saves there.

#include <cstddef>
#include <functional>
#include <vector>

namespace vel {

// A loop over `count` items cut into consecutive pieces: one, or one per
// thread that gets a share worth a thread. The cut is made once, so that a
// pass that plans by it (which piece holds an item) and the run agree.
class WorkSplit {
 public:
  explicit WorkSplit(size_t count);

  size_t Pieces() const { return pieces_; }
  // The piece item `index` falls in.
  size_t PieceOf(size_t index) const;
  // Calls work(piece, begin, end) for every piece, the first on the
  // calling thread and each other on a thread of its own, and returns when
  // all are done. A piece no thread can take runs on the caller. A fault
  // a piece lets out is thrown again here once every piece has ended (of
  // several, that of the first piece).
  void Run(const std::function<void(size_t piece, size_t begin, size_t end)>& work) const;

 private:
  size_t Begin(size_t piece) const { return count_ * piece / pieces_; }

  size_t count_;
  size_t pieces_;
};

// What each piece writes as it goes is kept on a memory line of its own:
// two threads writing one line take it from each other at every write.
inline constexpr size_t kCacheLine = 64;

// One list per piece of a split, each filled by its piece alone, joined in
// piece order (the loop's order) once the split is done.
template <class T>
class PieceLists {
 public:
  explicit PieceLists(const WorkSplit& split) : lists_(split.Pieces()) {}
  std::vector<T>& Of(size_t piece) { return lists_[piece].items; }
  std::vector<T> Joined() const {
    std::vector<T> joined;
    for (const OwnLine& list : lists_) {
      joined.insert(joined.end(), list.items.begin(), list.items.end());
    }
    return joined;
  }

 private:
  struct alignas(kCacheLine) OwnLine {
    std::vector<T> items;
  };
  std::vector<OwnLine> lists_;
};

// For a test: while it lives, shares of `share` items are worth a thread,
// and up to `threads` threads are used whatever the program may use.
class ScopedSplitShare {
 public:
  ScopedSplitShare(size_t share, size_t threads);
  ~ScopedSplitShare();
  ScopedSplitShare(const ScopedSplitShare&) = delete;
  ScopedSplitShare& operator=(const ScopedSplitShare&) = delete;

 private:
  size_t savedShare_;
  size_t savedThreads_;
};

}  // namespace vel
