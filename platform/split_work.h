#pragma once
// A loop over many independent items split among a few threads. On a page
// larger than the processor's caches a page-wide pass waits on memory
// object by object; each thread asks for its own lines alongside the
// others', so the waits overlap. A loop too small to gain runs on the
// caller's thread alone: starting a thread costs more than it takes.

#include <cstddef>
#include <functional>

namespace vel {

// The pieces SplitWork cuts `count` items into: one, or one per thread
// that gets a share worth a thread.
size_t PieceCount(size_t count);

// The piece of those that item `index` of `count` falls in.
size_t PieceOf(size_t count, size_t index);

// Calls work(piece, begin, end) for PieceCount(count) consecutive pieces
// covering [0, count), the first on the calling thread and each other on
// a thread of its own, and returns when all are done. A piece whose thread
// cannot be started runs on the caller. The first fault a piece lets out
// is thrown again here, once every piece has ended.
void SplitWork(size_t count, const std::function<void(size_t piece, size_t begin, size_t end)>& work);

// For a test: while it lives, shares of `share` items are worth a thread,
// and up to `threads` threads are used whatever the machine has.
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
