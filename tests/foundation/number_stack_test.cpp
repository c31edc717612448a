/*
 * Checks the pools of whole-number ids in three ways: fixed cases, random use against a set of the
 * ids in use, and random calls made in step on a plain list-based pool. An id is taken from the
 * front of a free list and goes back to the front, while a reservation pulls a chosen id out of
 * any place in it. When the list is empty, or a reserved id lies above the highest, a whole block
 * of new ids is put in front. The taken counter starts at -1 and moves by one with every
 * successful call of these kinds. The named pool adds a list of entries that has to follow the
 * ids.
 */
#include "foundation/number_stack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <deque>
#include <list>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<int> TakeMany(TCNumberStack& pool, int n) {
  std::vector<int> ids;
  for (int i = 0; i < n; ++i) ids.push_back(pool.Take());
  return ids;
}

// Both ends are included, so Range(0, 1024) holds 1025 ids.
std::vector<int> Range(int first, int last) {
  std::vector<int> ids;
  for (int id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

TEST(NumberStackTest, HandsOutLowestFirstAndReusesTheLastGivenBack) {
  TCNumberStack pool;
  EXPECT_FALSE(pool.GiveBack(0)) << "nothing is out in a new pool";
  EXPECT_EQ(pool.TakenCounter(), -1);
  EXPECT_EQ(TakeMany(pool, 3), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(pool.GiveBack(0));
  // The counter falls from 2 to 0 and the free list now starts 2, 0, 3, which is the order the
  // next three takes must show.
  EXPECT_TRUE(pool.GiveBack(2));
  EXPECT_EQ(pool.TakenCounter(), 0);
  EXPECT_EQ(TakeMany(pool, 3), (std::vector<int>{2, 0, 3})) << "last in, first out";
}

TEST(NumberStackTest, GiveBackIsRefusedOnceEverythingIsBack) {
  TCNumberStack pool;
  pool.Take();
  pool.Take();
  EXPECT_TRUE(pool.GiveBack(1));
  EXPECT_TRUE(pool.GiveBack(0));
  // The refusal comes from the counter, not from a search for 7 in the list. Without it the list
  // would hold 7 twice and grow past its 1024 ids.
  EXPECT_FALSE(pool.GiveBack(7)) << "the counter is back at -1";
  EXPECT_EQ(pool.FreeIds().size(), 1024u);
}

TEST(NumberStackTest, NegativeIdIsNeverPutOnTheFreeList) {
  TCNumberStack pool;
  pool.Take();
  // One id is still out here, so the counter alone would let this through; the sign of the id has
  // to be tested too.
  EXPECT_FALSE(pool.GiveBack(-1));
  EXPECT_EQ(pool.TakenCounter(), 0);
  EXPECT_EQ(pool.Take(), 1);
}

TEST(NumberStackTest, TakingPastTheFirstBlockGrowsOnce) {
  TCNumberStack pool;
  // The first 1024 takes empty the first block. The last one adds ids 1024 to 2047 and uses one of
  // them, which leaves 1023 free.
  EXPECT_EQ(TakeMany(pool, 1025), Range(0, 1024));
  EXPECT_EQ(pool.HighestId(), 2047);
  EXPECT_EQ(pool.FreeIds().size(), 1023u);
  EXPECT_EQ(pool.TakenCounter(), 1024);
}

TEST(NumberStackTest, ReservingAboveTheHighestGrowsBlockByBlock) {
  TCNumberStack pool;
  ASSERT_TRUE(pool.Reserve(5000));
  // Reaching 5000 takes 1023 + 4 * 1024 = 5119. The ids passed over on the way stay free, so the
  // counter moves by one only.
  EXPECT_EQ(pool.HighestId(), 5119) << "four growths of 1024";
  EXPECT_TRUE(pool.IsReserved(5000));
  EXPECT_EQ(pool.TakenCounter(), 0);
  // The newest block is in front, so its ids come first, without 5000.
  std::vector<int> expected = Range(4096, 4999);
  for (int id = 5001; id <= 5119; ++id) expected.push_back(id);
  // The newest block has 1023 ids left without 5000, so the 1024th take shows the start of the
  // block added before it.
  expected.push_back(3072);
  EXPECT_EQ(TakeMany(pool, 1024), expected);
}

TEST(NumberStackTest, EveryGrowthPutsItsBlockInFrontLowestFirst) {
  TCNumberStack pool;
  pool.Init(3);
  // Blocks 3 to 5, 6 to 8 and 9 to 11 are added one after another, each in front of the last, and
  // then 10 is taken out of the front block.
  ASSERT_TRUE(pool.Reserve(10));
  EXPECT_EQ(pool.HighestId(), 11);
  EXPECT_EQ(pool.FreeIds(), (std::deque<int>{9, 11, 6, 7, 8, 3, 4, 5, 0, 1, 2}));
}

TEST(NumberStackTest, ReserveAnswers) {
  struct Case {
    int id;
    bool expected;
    int highestAfter;
    const char* why;
  };
  // The pool has handed out 0 and 1 and reserved 7 before each case.
  const std::vector<Case> cases = {
      {8, true, 1023, "a free id in the first block"},
      {7, false, 1023, "already reserved"},
      {1, false, 1023, "handed out"},
      {-1, false, 1023, "negative"},
      {1024, true, 2047, "the first id of the next block"},
      {TCNumberStack::kReservableIdLimit - 1, true, TCNumberStack::kReservableIdLimit - 1,
       "the largest id a file may name"},
      {TCNumberStack::kReservableIdLimit, false, 1023, "a damaged file: no growth towards it"},
      {INT_MAX, false, 1023, "would overflow the highest id plus a block"},
  };
  for (const Case& c : cases) {
    TCNumberStack pool;
    pool.Take();
    pool.Take();
    ASSERT_TRUE(pool.Reserve(7));
    // Read after the two takes and the first reservation, so the check below sees only what the
    // case itself did to the counter.
    const int counter = pool.TakenCounter();
    EXPECT_EQ(pool.Reserve(c.id), c.expected) << c.why;
    // For the largest id the expected highest is that id itself, which holds only while
    // kReservableIdLimit is a multiple of the default block of 1024. Refused ids must not have
    // caused any growth.
    EXPECT_EQ(pool.HighestId(), c.highestAfter) << c.why;
    // Id 1 is in use but was handed out by Take, so it does not count as reserved; 7 does, from
    // the setup above.
    EXPECT_EQ(pool.IsReserved(c.id), c.expected || c.id == 7) << c.why;
    EXPECT_EQ(pool.TakenCounter(), counter + (c.expected ? 1 : 0)) << c.why;
  }
}

TEST(NumberStackTest, IdGivenBackAboveTheHighestIsFoundWithoutGrowing) {
  TCNumberStack pool;
  pool.Take();
  // GiveBack does not compare the id with the highest, so 3000 enters the list although no block
  // reached it. Reserve must therefore look among the free ids before it grows; growing first
  // would raise the highest to 3071.
  ASSERT_TRUE(pool.GiveBack(3000));
  ASSERT_TRUE(pool.Reserve(3000));
  EXPECT_EQ(pool.HighestId(), 1023);
  EXPECT_EQ(pool.Take(), 1);
}

TEST(NumberStackTest, ResetRestoresTheFirstBlockButKeepsTheHighest) {
  TCNumberStack pool;
  TakeMany(pool, 1500);
  pool.Reserve(1600);
  pool.Reset();
  EXPECT_EQ(pool.TakenCounter(), -1);
  EXPECT_TRUE(pool.ReservedIds().empty());
  EXPECT_FALSE(pool.IsReserved(1600));
  // Ids 1024 to 2047 are neither free nor out after the reset. Once the first block is used up,
  // growth starts at 2048 and they are passed over.
  EXPECT_EQ(pool.HighestId(), 2047);
  EXPECT_EQ(pool.FreeIds().size(), 1024u);
  EXPECT_EQ(pool.Take(), 0);
  TakeMany(pool, 1023);
  EXPECT_EQ(pool.Take(), 2048) << "growth continues above the old highest";
}

TEST(NumberStackTest, InitSetsTheBlockSizeOnlyForAUsableSize) {
  struct Case {
    int n;
    int blockSize;
    int highest;
    const char* why;
  };
  const std::vector<Case> cases = {
      {64, 64, 63, "the symbol editor's pin pool"},
      {1, 1, 0, "smallest block"},
      {0, 1024, 2047, "ignored"},
      {-5, 1024, 2047, "ignored"},
      {TCNumberStack::kReservableIdLimit + 1, 1024, 2047, "too large to fill at once: ignored"},
  };
  for (const Case& c : cases) {
    TCNumberStack pool;
    // Growing to 2047 first makes the two outcomes differ: an accepted size starts over with
    // highest n - 1, an ignored one leaves 2047 in place.
    TakeMany(pool, 1025);
    pool.Init(c.n);
    EXPECT_EQ(pool.BlockSize(), c.blockSize) << c.why;
    EXPECT_EQ(pool.HighestId(), c.highest) << c.why;
  }
  TCNumberStack pool;
  pool.Init(64);
  // The 65th take needs a second block, and the highest of 127 shows that growth uses the new size
  // of 64 as well.
  EXPECT_EQ(TakeMany(pool, 66), Range(0, 65));
  EXPECT_EQ(pool.HighestId(), 127);
}

// Against a model of which ids are out: no id is ever handed out twice, a
// given-back id comes out next, and reserved ids never come out.
TEST(NumberStackTest, RandomUseNeverHandsOutAnIdThatIsInUse) {
  std::mt19937 random(12345);
  TCNumberStack pool;
  pool.Init(16);
  // Holds both taken and reserved ids, while outOrder holds only the taken ones. Give-backs are
  // picked from outOrder, so a reserved id stays in use to the end of the test.
  std::set<int> out;
  std::vector<int> outOrder;
  for (int step = 0; step < 4000; ++step) {
    const unsigned action = random() % 10;
    if (action < 5) {
      const int id = pool.Take();
      ASSERT_GE(id, 0);
      ASSERT_TRUE(out.insert(id).second) << "id " << id << " handed out twice";
      outOrder.push_back(id);
    } else if (action < 8 && !outOrder.empty()) {
      const size_t pick = random() % outOrder.size();
      const int id = outOrder[pick];
      outOrder.erase(outOrder.begin() + long(pick));
      out.erase(id);
      ASSERT_TRUE(pool.GiveBack(id));
      // Half of the give-backs are followed by a take at once, to catch a pool that returns some
      // other free id first.
      if (random() % 2 == 0) {
        ASSERT_EQ(pool.Take(), id);
        out.insert(id);
        outOrder.push_back(id);
      }
    } else {
      const int id = int(random() % 400);
      // An id that is not in use is either in the free list or above the highest, where growth can
      // reach it. Reserve must accept it in both cases.
      const bool free = out.count(id) == 0;
      ASSERT_EQ(pool.Reserve(id), free) << id;
      if (free) out.insert(id);  // reserved ids count as in use for good
    }
    ASSERT_EQ(pool.TakenCounter(), int(out.size()) - 1);
  }
}

TEST(NamedNumberStackTest, EntriesAreNamedWithTheirIds) {
  TCNamedNumberStack pool;
  EXPECT_EQ(pool.TakeNamed("Page"), 0);
  EXPECT_EQ(pool.TakeNamed("Page"), 1);
  // The space before the id is added even when the name is empty.
  EXPECT_EQ(pool.TakeNamed(""), 2);
  EXPECT_TRUE(pool.ReserveNamed(12, "/lib/models/bjt.lib"));
  const std::vector<TCPageIdData> expected = {
      {0, "Page 0"}, {1, "Page 1"}, {2, " 2"}, {12, "/lib/models/bjt.lib 12"}};
  EXPECT_EQ(pool.Entries(), expected);
  // The result is a position in Entries, not an id: 12 was the fourth one recorded.
  EXPECT_EQ(pool.FindIdIndex(12), 3);
  EXPECT_EQ(pool.FindIdIndex(5), -1);
}

TEST(NamedNumberStackTest, ReservingTwiceRecordsTwoEntries) {
  TCNamedNumberStack pool;
  EXPECT_TRUE(pool.ReserveNamed(3, "Page"));
  // True here does not mean the id was free. Two users of one id each get an entry, and
  // GiveBack(3) below removes just one of them.
  EXPECT_TRUE(pool.ReserveNamed(3, "Page")) << "the second reservation fails but is recorded";
  ASSERT_EQ(pool.Entries().size(), 2u);
  EXPECT_EQ(pool.FindIdIndex(3), 0);
  EXPECT_TRUE(pool.GiveBack(3));
  EXPECT_EQ(pool.Entries().size(), 1u) << "one entry per give-back";
}

TEST(NamedNumberStackTest, IdFromADamagedFileIsRefusedSoTheLoaderTakesAFreshOne) {
  for (int id : {-4, TCNumberStack::kReservableIdLimit, INT_MAX}) {
    TCNamedNumberStack pool;
    ASSERT_TRUE(pool.ReserveNamed(0, "Page"));
    // Unlike a repeated id, one outside the reservable range leaves no trace: no entry, no growth,
    // and the next free id is still 1.
    EXPECT_FALSE(pool.ReserveNamed(id, "Page")) << id;
    EXPECT_EQ(pool.Entries().size(), 1u) << id;
    EXPECT_EQ(pool.HighestId(), 1023) << id;
    EXPECT_EQ(pool.TakeNamed("Page"), 1) << id;
  }
}

TEST(NamedNumberStackTest, GiveBackRemovesTheEntryAndTheIdComesBackNext) {
  TCNamedNumberStack pool;
  for (int i = 0; i < 4; ++i) pool.TakeNamed("Page");
  EXPECT_TRUE(pool.GiveBack(1));
  EXPECT_EQ(pool.FindIdIndex(1), -1);
  // Removing an entry moves the later ones down, so an index found earlier must not be used after
  // a give-back.
  EXPECT_EQ(pool.FindIdIndex(2), 1);
  // The answer is about the entry, not about the pool. The id is pushed on the free list, in front
  // of 1, and the takes below return 9 and then 1.
  EXPECT_FALSE(pool.GiveBack(9)) << "no entry";
  // 9 went back to the pool all the same.
  EXPECT_EQ(pool.TakeNamed("Sheet"), 9);
  EXPECT_EQ(pool.TakeNamed("Sheet"), 1);
}

TEST(NamedNumberStackTest, ResetEmptiesTheEntriesAlsoThroughThePoolInterface) {
  TCNamedNumberStack pool;
  pool.TakeNamed("a");
  pool.TakeNamed("b");
  TCNumberStack& base = pool;
  // Called through the base type on purpose: the entries must be emptied there too, or they would
  // name ids that are free again.
  base.Reset();
  EXPECT_TRUE(pool.Entries().empty());
  EXPECT_EQ(pool.TakeNamed("Page"), 0);
  pool.Init(8);
  EXPECT_TRUE(pool.Entries().empty()) << "a new block size starts over, names too";
  EXPECT_EQ(pool.TakeNamed("Page"), 0);
}

TEST(NamedNumberStackTest, SetEntryChecksTheIndex) {
  TCNamedNumberStack pool;
  pool.TakeNamed("Page");
  pool.SetEntry(0, {0, "Main 0"});
  EXPECT_EQ(pool.Entries()[0].name, "Main 0");
  // Index 1 is one past the only entry. SetEntry replaces existing entries and cannot be used to
  // add one.
  EXPECT_THROW(pool.SetEntry(1, {}), std::invalid_argument);
  EXPECT_THROW(pool.SetEntry(-1, {}), std::invalid_argument);
}

}  // namespace

namespace {

// The pool as first written: a plain list searched from the head. Slow, but
// plainly right; the real pool must answer exactly as it does.
class ReferencePool {
 public:
  // The size must be within the range Init accepts. Otherwise the block size stays 0, Grow adds
  // nothing and Take would read the front of an empty list.
  explicit ReferencePool(int blockSize) { Init(blockSize); }
  void Init(int blockSize) {
    // An unusable size leaves everything as it was, including ids that are out.
    if (blockSize <= 0 || blockSize > TCNumberStack::kReservableIdLimit) return;
    blockSize_ = blockSize;
    highest_ = blockSize - 1;
    free_.clear();
    for (int id = 0; id < blockSize; ++id) free_.push_back(id);
    reserved_.clear();
    taken_ = -1;
  }
  int Take() {
    if (free_.empty()) Grow();
    ++taken_;
    const int id = free_.front();
    free_.pop_front();
    return id;
  }
  bool GiveBack(int id) {
    // The only two tests made. An id that is already free is accepted and is then in the list
    // twice.
    if (taken_ < 0 || id < 0) return false;
    free_.push_front(id);
    --taken_;
    return true;
  }
  bool Reserve(int id) {
    if (id < 0 || id >= TCNumberStack::kReservableIdLimit || IsReserved(id)) return false;
    auto found = std::find(free_.begin(), free_.end(), id);
    // Growth is the last resort, for an id that is not in the list and lies above the highest. An
    // id at or below it that is not found is in use, and is refused further down.
    if (found == free_.end() && id > highest_) {
      while (id > highest_) Grow();
      found = std::find(free_.begin(), free_.end(), id);
    }
    if (found == free_.end()) return false;
    // Removes only the copy nearest the front; a second copy of the same id stays free.
    free_.erase(found);
    reserved_.push_back(id);
    ++taken_;
    return true;
  }
  // Takes a given id out of the free list from any place, without growing and without marking it
  // as reserved.
  bool TakeBack(int id) {
    const auto found = std::find(free_.begin(), free_.end(), id);
    if (id < 0 || found == free_.end()) return false;
    free_.erase(found);
    ++taken_;
    return true;
  }
  bool IsReserved(int id) const { return std::find(reserved_.begin(), reserved_.end(), id) != reserved_.end(); }
  std::deque<int> FreeIds() const { return {free_.begin(), free_.end()}; }
  int Highest() const { return highest_; }
  int Taken() const { return taken_; }

 private:
  void Grow() {
    // Counts down because each id is pushed to the front: with highest 2 and blocks of 3 it pushes
    // 5, 4, 3, and the list starts 3, 4, 5. The highest is raised only after the loop, which still
    // compares against the old value.
    for (int id = highest_ + blockSize_; id > highest_; --id) free_.push_front(id);
    highest_ += blockSize_;
  }
  int blockSize_ = 0;
  int highest_ = 0;
  int taken_ = -1;
  std::list<int> free_;
  // Emptied only by Init. An id that was reserved and given back still counts as reserved, so
  // Reserve refuses it although Take can hand it out.
  std::vector<int> reserved_;
};

}  // namespace

// Reservations no longer search the pool; every answer and every id handed
// out must stay what the list search gave, also when a page gives back the
// ids it reserved on load (its objects deleted), when an id is given back
// twice, when a given-back id is taken back, and when the pool is started
// again.
TEST(NumberStackTest, AnswersAsTheListSearchDidForAnyMixOfCalls) {
  std::mt19937 random(14);
  for (int round = 0; round < 60; ++round) {
    int blockSize = 1 + int(random() % 16);
    TCNumberStack pool;
    pool.Init(blockSize);
    ReferencePool reference(blockSize);
    // Serves only to pick likely ids. It can go out of step with the pools after a give-back of an
    // arbitrary id, which does no harm because both pools get the same call.
    std::vector<int> out;  // ids handed out or reserved and not yet given back
    for (int step = 0; step < 500; ++step) {
      const std::string where = "round " + std::to_string(round) + " step " + std::to_string(step);
      const int action = int(random() % 13);
      if (action < 3) {
        const int id = pool.Take();
        ASSERT_EQ(id, reference.Take()) << where;
        out.push_back(id);
      } else if (action < 5 && !out.empty()) {
        const size_t pick = random() % out.size();
        ASSERT_EQ(pool.GiveBack(out[pick]), reference.GiveBack(out[pick])) << where;
        out.erase(out.begin() + std::ptrdiff_t(pick));
      } else if (action == 5) {
        // Any id, free or not: the list then holds it twice.
        const int id = int(random() % size_t(blockSize * 6)) - 1;
        ASSERT_EQ(pool.GiveBack(id), reference.GiveBack(id)) << where << " give back " << id;
      } else if (action < 9) {
        const int id = int(random() % size_t(blockSize * 6)) - 1;
        const bool reserved = pool.Reserve(id);
        ASSERT_EQ(reserved, reference.Reserve(id)) << where << " reserve " << id;
        if (reserved) out.push_back(id);
      } else if (action < 11) {
        const int id = int(random() % size_t(blockSize * 6)) - 1;
        ASSERT_EQ(pool.IsReserved(id), reference.IsReserved(id)) << where << " " << id;
      } else if (action == 11) {
        const int id = int(random() % size_t(blockSize * 6)) - 1;
        const bool taken = pool.TakeBack(id);
        ASSERT_EQ(taken, reference.TakeBack(id)) << where << " take back " << id;
        if (taken) out.push_back(id);
      } else if (random() % 8 == 0) {
        blockSize = int(random() % 18) - 1;  // 0 and -1 leave the pool as it is
        pool.Init(blockSize);
        reference.Init(blockSize);
        if (blockSize > 0) out.clear();
        // Goes back to the size in force after an ignored 0 or -1, since the later steps take a
        // remainder by six times this value and 0 would divide by zero.
        blockSize = pool.BlockSize();
      }
      ASSERT_EQ(pool.HighestId(), reference.Highest()) << where;
      ASSERT_EQ(pool.TakenCounter(), reference.Taken()) << where;
      // Comparing the whole list after each step reports a difference where it arises, not many
      // steps later when the misplaced id is taken.
      ASSERT_EQ(pool.FreeIds(), reference.FreeIds()) << where;
    }
  }
}

// A reserved id given back is the next one taken, as the list gave it.
TEST(NumberStackTest, ReservedIdGivenBackIsTakenNext) {
  TCNumberStack pool;
  pool.Init(8);
  ASSERT_TRUE(pool.Reserve(5));
  ASSERT_TRUE(pool.GiveBack(5));
  EXPECT_EQ(pool.Take(), 5);
  EXPECT_EQ(pool.Take(), 0);
  // Id 5 was pulled from between 4 and 6, then given back to the front and taken. It must not show
  // up again at its old place.
  EXPECT_EQ(pool.FreeIds(), (std::deque<int>{1, 2, 3, 4, 6, 7})) << "the entry reserved out of the middle stays out";
}
