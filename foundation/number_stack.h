#pragma once
// Pools of small integer ids: page objects, pages and tree items are known
// by ids that stay unique while they live and are reused once freed. Ids
// come in blocks so that a pool stays small; an id read back from a file
// can be reserved so that the pool never hands it out again. The pools
// themselves are never written to files: whoever stores ids reserves them
// again after loading.

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

// One entry of a named pool: an id and the name shown for it.
struct TCPageIdData {
  int id = 0;
  std::string name;
  friend bool operator==(const TCPageIdData&, const TCPageIdData&) = default;
};

class TCNumberStack {
 public:
  static constexpr int kDefaultBlockSize = 1024;
  // Reserved ids come from files. No page or library holds anywhere near
  // this many objects, and refusing larger ids keeps a damaged file from
  // making the pool grow to the id it names.
  static constexpr int kReservableIdLimit = 1 << 20;

  TCNumberStack();
  virtual ~TCNumberStack() = default;
  TCNumberStack(const TCNumberStack&) = default;
  TCNumberStack& operator=(const TCNumberStack&) = default;

  // A block size of 1 to kReservableIdLimit restarts the pool with ids
  // 0 .. n - 1; anything else leaves the pool as it is.
  void Init(int blockSize);
  // Free ids 0 .. block size - 1 again, lowest first; the highest id is kept,
  // so growth after a reset continues above it.
  virtual void Reset();
  // The id at the head of the free list, growing the pool when it is empty;
  // -1 only when the id range is used up.
  int Take();
  // Puts the id back at the head, so it is the next one taken. False when
  // nothing is out, or for a negative id (never handed out by a pool).
  virtual bool GiveBack(int id);
  // Adds the next block of ids above the highest, the lowest at the head.
  void Grow();
  // Takes a free id off the list as though Take had handed it out, so that
  // an id whose holder comes back (a delete undone) is not handed out to
  // another as well. False when the id is not free.
  bool TakeBack(int id);
  // Takes the id out of the pool for good, growing the pool up to it.
  // False when it is already reserved, handed out, negative, or at or
  // above kReservableIdLimit; a loader then takes a fresh id instead.
  bool Reserve(int id);
  bool IsReserved(int id) const;

  int BlockSize() const { return blockSize_; }
  int HighestId() const { return highest_; }
  // Ids handed out or reserved since the last reset, minus one.
  int TakenCounter() const { return taken_; }
  // The free list, head first.
  std::deque<int> FreeIds() const;
  const std::vector<int>& ReservedIds() const { return reserved_; }

 private:
  bool RemoveFree(int id);
  void PushFront(int id);

  // The head is the front. Every entry of the list has a position key, one
  // below the entry behind it, so the list's keys run from headKey_ up
  // without gaps and need not be stored. Per id, the keys of its entries
  // still free, nearest the head last: a reservation takes out the entry
  // nearest the head, as a search from the head would, and an entry whose
  // key is no longer among its id's keys is passed over when it reaches
  // the head. So a reservation costs no search of the list.
  std::deque<int> free_;
  long long headKey_ = 0;
  std::vector<long long> nearestKey_;  // by id: kNoKey when none is free
  std::unordered_map<int, std::vector<long long>> fartherKeys_;  // by id, nearest last
  int taken_ = -1;
  int blockSize_ = kDefaultBlockSize;
  int highest_ = kDefaultBlockSize - 1;
  std::vector<int> reserved_;
  std::vector<bool> isReserved_;  // by id
};

// A pool that also records a display name ("<name> <id>") for each id it
// hands out or reserves, in the order they were recorded.
class TCNamedNumberStack : public TCNumberStack {
 public:
  // -1 (and no entry) when no id could be taken.
  int TakeNamed(const std::string& name);
  // Records the entry also when the id was already reserved or is out, so
  // reserving twice leaves two entries. False, with nothing recorded, only
  // for an id the pool refuses to reserve at all (negative or too large).
  bool ReserveNamed(int id, const std::string& name);
  // Gives the id back and removes its first entry; false when it has none.
  bool GiveBack(int id) override;
  // First entry with the id, -1 when none has it.
  int FindIdIndex(int id) const;
  void Reset() override;

  const std::vector<TCPageIdData>& Entries() const { return entries_; }
  // Replaces the entry at index; std::invalid_argument for a bad index.
  void SetEntry(int index, const TCPageIdData& entry);

 private:
  void Record(int id, const std::string& name);

  std::vector<TCPageIdData> entries_;
};
