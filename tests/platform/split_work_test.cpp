/*
 * Checks how a number of items is cut into consecutive pieces that run on the calling thread and
 * on helper threads. ScopedSplitShare sets the share and thread limit, a WorkSplit built under it
 * settles the pieces, and Run hands each piece its number and its range, the end excluded. The
 * later tests cover a throwing piece, a split started inside a piece and a split in a forked
 * child; their counters are atomic because several threads add to them.
 */
#include "platform/split_work.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

struct PieceRun {
  size_t begin = 0, end = 0;
  std::thread::id thread;
  int calls = 0;
};

std::vector<PieceRun> RecordSplit(const vel::WorkSplit& split) {
  std::vector<PieceRun> runs(split.Pieces());
  // Each piece writes only its own slot of a vector sized beforehand, so no lock is needed.
  // Reading the slots afterwards relies on Run returning only when the pieces have ended.
  split.Run([&](size_t piece, size_t begin, size_t end) {
    PieceRun& run = runs.at(piece);
    run.begin = begin;
    run.end = end;
    run.thread = std::this_thread::get_id();
    ++run.calls;
  });
  return runs;
}

TEST(WorkSplitTest, PiecesCoverTheItemsOnceInOrderEachAfterTheFirstOnAHelper) {
  struct Case {
    size_t count, share, threads, pieces;
  };
  // The pieces are the count divided by the share, rounded down, but at least 1 and at most the
  // thread count. So 10 items at share 3 give 3 pieces, 3 at share 4 give 1, and 1000 at share 4
  // would give 250 but stop at 4 threads.
  const Case cases[] = {
      {0, 4, 4, 1},       {3, 4, 4, 1},      {8, 4, 4, 2},    {10, 3, 4, 3},
      {1000, 4, 4, 4},    {1000, 4, 1, 1},   {7, 1, 8, 7},    {9, 2, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " items, share " << c.share << ", " << c.threads
                                    << " threads");
    const vel::ScopedSplitShare shares(c.share, c.threads);
    const vel::WorkSplit split(c.count);
    ASSERT_EQ(split.Pieces(), c.pieces);
    // Twice: the helpers started by the first run serve the second.
    for (int round = 0; round < 2; ++round) {
      const std::vector<PieceRun> runs = RecordSplit(split);
      // Starting at 0, each piece must begin where the one before ended, and the last must end at
      // the count; this rules out gaps and overlaps.
      size_t next = 0;
      for (size_t piece = 0; piece < runs.size(); ++piece) {
        const PieceRun& run = runs[piece];
        EXPECT_EQ(run.calls, 1) << "piece " << piece;
        EXPECT_EQ(run.begin, next) << "piece " << piece;
        EXPECT_LE(run.begin, run.end) << "piece " << piece;
        // Without items there is still one piece, and its range is empty.
        if (c.count >= c.pieces) {
          EXPECT_LT(run.begin, run.end) << "piece " << piece;
        }
        next = run.end;
        if (piece == 0) {
          EXPECT_EQ(run.thread, std::this_thread::get_id());
        } else {
          EXPECT_NE(run.thread, std::this_thread::get_id()) << "piece " << piece;
        }
        for (size_t i = run.begin; i < run.end; ++i) {
          ASSERT_EQ(split.PieceOf(i), piece) << "item " << i;
        }
      }
      EXPECT_EQ(next, c.count);
    }
  }
}

TEST(WorkSplitTest, ARunEndsWhenEveryPieceHasEndedAndThrowsAPiecesFault) {
  const vel::ScopedSplitShare shares(10, 4);
  const vel::WorkSplit split(40);
  std::atomic<bool> callerDone{false};
  std::atomic<size_t> done{0};
  EXPECT_THROW(split.Run([&](size_t piece, size_t begin, size_t end) {
    if (piece == 0) {
      done += end - begin;
      callerDone = true;
      return;
    }
    // The helpers' pieces end well after the caller's: a run that ended
    // with its own piece would be seen.
    while (!callerDone) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The throw comes before the addition, so of four pieces of 10 items only three are counted,
    // giving 30.
    if (piece == 1) throw std::runtime_error("piece 1 failed");
    done += end - begin;
  }),
               std::runtime_error);
  EXPECT_EQ(done.load(), 30u);
  // The helpers are free again.
  std::atomic<size_t> items{0};
  split.Run([&](size_t, size_t begin, size_t end) { items += end - begin; });
  EXPECT_EQ(items.load(), 40u);
}

TEST(WorkSplitTest, ASplitInsideAPieceRunsItsPiecesInPlace) {
  const vel::ScopedSplitShare shares(2, 4);
  std::atomic<size_t> items{0};
  std::atomic<int> awayFromTheirPiece{0};
  // A nested split handed to the helpers would wait for helpers that wait
  // for it: the test program is ended rather than left hanging.
  alarm(60);
  // Four pieces of four, each cut in two inside.
  vel::WorkSplit(16).Run([&](size_t, size_t begin, size_t end) {
    const std::thread::id outer = std::this_thread::get_id();
    const vel::WorkSplit inner(end - begin);
    EXPECT_EQ(inner.Pieces(), 2u);
    inner.Run([&](size_t, size_t innerBegin, size_t innerEnd) {
      // The inner pieces must stay on the thread of the piece that started them, whether that is
      // the caller or a helper.
      if (std::this_thread::get_id() != outer) ++awayFromTheirPiece;
      items += innerEnd - innerBegin;
    });
  });
  // A pending alarm would otherwise end the test program during a later test.
  alarm(0);
  EXPECT_EQ(items.load(), 16u);
  EXPECT_EQ(awayFromTheirPiece.load(), 0);
}

TEST(WorkSplitTest, AChildProcessSplitsWithoutTheParentsHelpers) {
  const vel::ScopedSplitShare shares(2, 4);
  const vel::WorkSplit split(8);
  std::atomic<size_t> items{0};
  split.Run([&](size_t, size_t begin, size_t end) { items += end - begin; });
  ASSERT_EQ(items.load(), 8u);  // the helpers are running

  // Only the calling thread exists in the child after a fork, although the copied memory still
  // describes the helpers started above.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(20);  // a split waiting for helpers the child does not have would hang
    std::atomic<size_t> inChild{0};
    split.Run([&](size_t, size_t begin, size_t end) { inChild += end - begin; });
    // The child's counter is invisible to the parent, so the result travels as the exit status.
    // _exit leaves without running the exit handlers inherited from the test program.
    _exit(inChild.load() == 8 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child ended by its alarm was killed by a signal and did not exit, so this check fails.
  ASSERT_TRUE(WIFEXITED(status)) << "the child's split did not end";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
