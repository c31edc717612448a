#include "platform/split_work.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace vel {

namespace {

// A thread's share. Measured on the net passes: a page of 10,000 wires
// cut in two took as long as in one piece (waking a thread and waiting
// for it cost what the half saved), one of 20,000 cut in three took a
// fifth less.
constexpr size_t kDefaultShare = 6000;
// Beyond a few threads the memory, not the processors, sets the pace.
constexpr size_t kMostThreads = 4;

size_t share = kDefaultShare;
// A split asked for inside a piece runs its pieces in place: the helpers
// are busy with the outer one.
thread_local bool insideSplit = false;
size_t threadLimit = 0;  // 0: as many as the program may use, up to kMostThreads

// The processors this program may run on (fewer than the machine's when
// it is bound to some). ThreadLimit keeps the answer: the system would be
// asked anew at every call.
size_t UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return size_t(CPU_COUNT(&set));
  return std::thread::hardware_concurrency();
}

size_t ThreadLimit() {
  if (threadLimit != 0) return threadLimit;
  static const size_t usable = std::clamp<size_t>(UsableProcessors(), 1, kMostThreads);
  return usable;
}

// Threads kept waiting between splits: starting a thread takes longer than
// a large page's whole pass gains from it (a tenth of a millisecond or
// more on a virtual machine), waking one that waits does not. They are
// never stopped: they wait until the program ends, and a program ending
// while a split runs need not wait for it.
class Helpers {
 public:
  static Helpers& Get() {
    static Helpers* helpers = new Helpers;
    return *helpers;
  }

  // Runs job(1) to job(pieces - 1) on the helpers and job(0) on the
  // caller; returns when all have ended. Pieces no helper can take (none
  // could be started) run on the caller. One split at a time: a second
  // caller waits for the first.
  void Run(size_t pieces, const std::function<void(size_t)>& job) {
    std::lock_guard one(splitting_);
    const size_t helpers = StartHelpers(pieces - 1);
    {
      std::lock_guard lock(mutex_);
      job_ = &job;
      next_ = 1;
      last_ = 1 + helpers;
      running_ = helpers;
    }
    wake_.notify_all();
    job(0);
    for (size_t piece = 1 + helpers; piece < pieces; ++piece) job(piece);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return running_ == 0; });
    job_ = nullptr;
  }

  // A child process made by fork() has none of the helpers' threads.
  bool InForkedChild() const { return getpid() != owner_; }

 private:
  size_t StartHelpers(size_t wanted) {
    while (started_ < wanted) {
      try {
        std::thread([this] { Serve(); }).detach();
      } catch (const std::system_error&) {
        break;
      }
      ++started_;
    }
    return std::min(wanted, started_);
  }

  void Serve() {
    insideSplit = true;
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return next_ < last_; });
      const size_t piece = next_++;
      const std::function<void(size_t)>* job = job_;
      lock.unlock();
      (*job)(piece);
      lock.lock();
      if (--running_ == 0) done_.notify_one();
    }
  }

  const pid_t owner_ = getpid();
  std::mutex splitting_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  size_t started_ = 0;
  const std::function<void(size_t)>* job_ = nullptr;
  size_t next_ = 0, last_ = 0, running_ = 0;  // pieces next_ to last_ wait for a helper
};

}  // namespace

WorkSplit::WorkSplit(size_t count)
    : count_(count),
      pieces_(std::clamp<size_t>(count / std::max<size_t>(share, 1), 1, ThreadLimit())) {}

size_t WorkSplit::PieceOf(size_t index) const {
  // The last piece that begins at or before `index`.
  if (pieces_ == 1) return 0;
  return std::min(pieces_ - 1, ((index + 1) * pieces_ - 1) / count_);
}

void WorkSplit::Run(const std::function<void(size_t, size_t, size_t)>& work) const {
  if (pieces_ == 1) {
    work(0, 0, count_);
    return;
  }
  std::vector<std::exception_ptr> faults(pieces_);
  const std::function<void(size_t)> job = [&](size_t piece) {
    try {
      work(piece, Begin(piece), Begin(piece + 1));
    } catch (...) {
      faults[piece] = std::current_exception();
    }
  };
  Helpers& helpers = Helpers::Get();
  if (insideSplit || helpers.InForkedChild()) {
    for (size_t piece = 0; piece < pieces_; ++piece) job(piece);
  } else {
    struct Inside {
      Inside() { insideSplit = true; }
      ~Inside() { insideSplit = false; }
    } inside;
    helpers.Run(pieces_, job);
  }
  for (const std::exception_ptr& fault : faults) {
    if (fault) std::rethrow_exception(fault);
  }
}

ScopedSplitShare::ScopedSplitShare(size_t newShare, size_t threads)
    : savedShare_(share), savedThreads_(threadLimit) {
  share = newShare;
  threadLimit = threads;
}

ScopedSplitShare::~ScopedSplitShare() {
  share = savedShare_;
  threadLimit = savedThreads_;
}

}  // namespace vel
