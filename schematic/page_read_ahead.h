#pragma once
// Reading ahead for a pass that walks the whole page object by object and
// reads or writes a few texts of each: the operating-point labels pass.
//
// Those texts sit three allocations deep: the object, its pin arrays (the
// drawn pins and the record's pins), and each pin's part array. On a page
// larger than the cache every level is a miss, and the loop cannot ask for
// the next level before the previous one has arrived, so it waits for
// them one after the other on every object. The read-ahead asks the
// memory for each level some objects before the loop gets there, one
// level per step: the object itself first, its pin arrays a step later
// (their addresses are in the object, by then cached), the pins' parts a
// step after that. Each stage reads only pointers an earlier stage has
// asked for, so the read-ahead seldom waits itself, and the loop finds
// what it needs already cached.
//
// Nothing is read that the pass would not read, and a hint changes no
// result: without it the pass only runs slower on large pages.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class TCSchematicObject;

namespace vel {

class WireNets;

class PageReadAhead {
 public:
  explicit PageReadAhead(const std::vector<std::unique_ptr<TCSchematicObject>>& objects)
      : objects_(objects) {}

  // To be called as the loop begins object `index`.
  void Before(size_t index) const;

 private:
  // Objects between the stages. Ample: an object's labels take far longer
  // than one memory round trip.
  static constexpr size_t kStep = 2;

  const std::vector<std::unique_ptr<TCSchematicObject>>& objects_;
};

// The same for the page-wide wire passes (the nets, the dots, the names),
// which read of each wire its geometry (fields of the object itself) and
// some of its first labels: the end markers (0, 1), the value (2) and the
// net name (3), each in the record and among the label objects. Two
// stages: the object (with its label arrays' addresses) first, the labels
// a few objects later.
//
// On a page larger than the caches every line asked is a line fetched, so
// a pass asks only for what it reads (WireReads). Given an order, the
// read-ahead follows the wires it lists (object indexes, wires only)
// rather than the page's list, for a pass that visits a chosen few; given
// the nets, it takes the wires from them rather than from each object's
// kind, a line the pass itself may never read.
class WireReadAhead {
 public:
  using ObjectList = std::vector<std::unique_ptr<TCSchematicObject>>;

  // What a labels pass reads of each wire besides the labels' texts in
  // the record.
  enum WireReads : unsigned {
    kRecordTexts = 0,
    kGeometry = 1,       // the fields the nets are worked out from
    kDrawnTexts = 2,     // the label objects' texts, the labels' shown flags
    kDrawnFlags = 4,     // the label objects' shown and hit flags, the labels' places
    kCarriedValue = 8,   // the extension values (the value a net carries)
    kWholeLabels = 16,   // the label objects whole, for a pass that builds them again
  };

  explicit WireReadAhead(const ObjectList& objects) : objects_(objects) {}
  WireReadAhead(const ObjectList& objects, std::span<const int32_t> order)
      : objects_(objects), order_(order), ordered_(true) {}
  // The order is kept as a view, so it must outlive the read-ahead.
  WireReadAhead(const ObjectList& objects, const std::vector<int32_t>&& order) = delete;
  WireReadAhead(const ObjectList& objects, const WireNets& nets)
      : objects_(objects), nets_(&nets) {}

  // The same read-ahead for a piece of the loop that ends before `end`
  // (vel::WorkSplit): it asks for nothing from `end` on, where another
  // thread may be writing.
  WireReadAhead Until(size_t end) const {
    WireReadAhead piece = *this;
    piece.end_ = end;
    return piece;
  }

  // To be called as the loop begins object `index`: its geometry only
  // (a join or split scan).
  void GeometryBefore(size_t index) const;
  // The same, with what the nets read besides: the pin count and the
  // named-wire flag.
  void NetFieldsBefore(size_t index) const;
  // The same, with labels `first` to `last` of each wire and what `reads`
  // adds to them.
  void LabelsBefore(size_t index, size_t first, size_t last,
                    unsigned reads = kGeometry | kDrawnTexts | kDrawnFlags) const;

 private:
  static constexpr size_t kStep = 8;

  // The object `ahead` places on, if any; only wires when the wires are known.
  const TCSchematicObject* Ahead(size_t index, size_t ahead) const;
  bool WiresKnown() const { return ordered_ || nets_ != nullptr; }

  const ObjectList& objects_;
  std::span<const int32_t> order_;
  bool ordered_ = false;
  const WireNets* nets_ = nullptr;
  size_t end_ = SIZE_MAX;  // the loop's, or its piece's, end
};

// Before a page object is freed in the middle of a pass. Its destructor
// walks the blocks the object owns, and on a page larger than the caches
// each block is a miss the walk waits for before it can find the next one.
// Asked in steps with the caller's work in between, each step reading only
// what the one before asked for, most of them arrive together instead:
// AskToFree asks for the object and the arrays it holds (their addresses
// read from the object, which waits once for all of them), AskNestedToFree
// for the arrays those hold, some time later. The blocks a wire seldom
// has (pictures, long texts) are left to the walk.
void AskToFree(const TCSchematicObject& object);
void AskNestedToFree(const TCSchematicObject& object);

}  // namespace vel
