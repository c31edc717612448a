// The windows list's stored form, the project workspace file's content:
// a byte image written by hand reads and writes back byte for byte, and
// short or damaged images are refused without harm.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/document_windows_list_file.h"
#include "tests/support/record_bytes.h"

namespace vel::testing {
namespace {

using Entry = TCDocumentWindowsList::Entry;

// One entry in the stored order: path, kind, open, placement valid,
// reserved, instance id, the kind again, 44 placement bytes, the ids.
void AddEntry(ByteBuilder& b, const std::string& path, int32_t kind, int32_t open, int32_t valid, int32_t reserved,
              const std::string& id, const std::vector<int32_t>& placement, const std::vector<std::string>& ids) {
  b.Str(path).I32(kind).I32(open).I32(valid).I32(reserved).Str(id).I32(kind);
  for (int32_t value : placement) b.I32(value);
  b.I32(int32_t(ids.size()));
  for (const std::string& text : ids) b.Str(text);
}

const std::vector<int32_t> kDefaultPlacement = {44, 1, 0, -1, -1, -1, -1, 0, 0, 600, 400};
const std::vector<int32_t> kMovedPlacement = {44, 0, 1, -1, -1, -1, -1, 30, 40, 530, 360};

// A kind-1 entry with a placement and two ids, then a closed netlist.
Bytes TwoEntryImage(int32_t firstReserved = 0) {
  ByteBuilder b;
  b.I32(0).Str("").Str("").Str("").I32(2);
  AddEntry(b, "/work/amp/filter.qvs", 1, 1, 1, firstReserved, "X1", kMovedPlacement, {"X1", "X2"});
  AddEntry(b, "/work/amp/amp.cir", 2, 0, 0, 0, "", kDefaultPlacement, {});
  return b.bytes();
}

TEST(WindowsListFile, HandWrittenImageReadsAndWritesBackByteForByte) {
  const Bytes image = TwoEntryImage();
  std::vector<Entry> entries;
  ASSERT_TRUE(LoadWindowsList(image, entries));
  ASSERT_EQ(entries.size(), 2u);
  const Entry& block = entries[0];
  EXPECT_EQ(block.path, "/work/amp/filter.qvs");
  EXPECT_EQ(block.kind, 1);
  EXPECT_TRUE(block.open);
  EXPECT_TRUE(block.placementValid);
  EXPECT_EQ(block.instanceId, "X1");
  EXPECT_EQ(block.instanceIds, (std::vector<std::string>{"X1", "X2"}));
  EXPECT_EQ(block.placement.showCommand, WindowPlacement::kShowNormal);
  EXPECT_EQ(block.placement.normalPosition, (Rect{30, 40, 530, 360}));
  EXPECT_EQ(block.document.Get(), nullptr);
  EXPECT_EQ(block.owner, nullptr);
  const Entry& netlist = entries[1];
  EXPECT_EQ(netlist.kind, 2);
  EXPECT_FALSE(netlist.open);
  EXPECT_FALSE(netlist.placementValid);
  EXPECT_EQ(netlist.placement, WindowPlacement::Default());
  EXPECT_EQ(StoreWindowsList(entries), image);
}

TEST(WindowsListFile, NewEntryDefaultsAreTheStoredDefaults) {
  // A list of one new entry stores the default placement: length 44,
  // flags 1, show 0, positions (-1, -1), normal rectangle 0 0 600 400.
  Entry fresh;
  fresh.path = "a";
  ByteBuilder b;
  b.I32(0).Str("").Str("").Str("").I32(1);
  AddEntry(b, "a", 0, 0, 0, 0, "", kDefaultPlacement, {});
  EXPECT_EQ(StoreWindowsList({fresh}), b.bytes());
  EXPECT_EQ(StoreWindowsList({}), ByteBuilder().I32(0).Str("").Str("").Str("").I32(0).bytes());
}

TEST(WindowsListFile, ReservedFieldsReadBackAsZero) {
  ByteBuilder b;
  b.I32(7).Str("x").Str("").Str("y").I32(1);
  AddEntry(b, "/n.txt", 0, 0, 0, 99, "", kDefaultPlacement, {});
  std::vector<Entry> entries;
  ASSERT_TRUE(LoadWindowsList(b.bytes(), entries));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].reserved, 0);
  // Written back, every reserved field is 0 or empty again.
  ByteBuilder expected;
  expected.I32(0).Str("").Str("").Str("").I32(1);
  AddEntry(expected, "/n.txt", 0, 0, 0, 0, "", kDefaultPlacement, {});
  EXPECT_EQ(StoreWindowsList(entries), expected.bytes());
  std::vector<Entry> again;
  ASSERT_TRUE(LoadWindowsList(TwoEntryImage(12345), again));
  EXPECT_EQ(again[0].reserved, 0);
}

TEST(WindowsListFile, TheFirstKindCountsOverItsCopy) {
  ByteBuilder b;
  b.I32(0).Str("").Str("").Str("").I32(1);
  b.Str("/g.qvg").I32(4).I32(0).I32(0).I32(0).Str("").I32(1);
  for (int32_t value : kDefaultPlacement) b.I32(value);
  b.I32(0);
  std::vector<Entry> entries;
  ASSERT_TRUE(LoadWindowsList(b.bytes(), entries));
  EXPECT_EQ(entries[0].kind, 4);
}

TEST(WindowsListFile, ShortAndDamagedImagesAreRefusedAndChangeNothing) {
  const Bytes image = TwoEntryImage();
  std::vector<Entry> untouched(1);
  untouched[0].path = "kept";
  // Cut at every length.
  for (size_t length = 0; length < image.size(); ++length) {
    std::vector<Entry> entries = untouched;
    EXPECT_FALSE(LoadWindowsList(std::span(image.data(), length), entries)) << length;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].path, "kept");
  }
  struct Damaged {
    const char* name;
    Bytes bytes;
  };
  Bytes trailing = image;
  trailing.push_back(0);
  ByteBuilder hugeCount;
  hugeCount.I32(0).Str("").Str("").Str("").I32(0x7fffffff).I32(0).I32(0).U16(0);
  ByteBuilder negativeCount;
  negativeCount.I32(0).Str("").Str("").Str("").I32(-1);
  ByteBuilder hugeIds;
  hugeIds.I32(0).Str("").Str("").Str("").I32(1).Str("p").I32(0).I32(0).I32(0).I32(0).Str("").I32(0);
  for (int32_t value : kDefaultPlacement) hugeIds.I32(value);
  hugeIds.I32(0x7fffffff).I32(0).I32(0).U16(0);
  ByteBuilder longString;
  longString.I32(0).U8(0xff).U16(0xfffe).U8('a');
  const std::vector<Damaged> cases = {
      {"a byte after the last entry", trailing},
      {"an entry count of 0x7fffffff with ten bytes left", hugeCount.bytes()},
      {"a negative entry count", negativeCount.bytes()},
      {"an id count of 0x7fffffff with ten bytes left", hugeIds.bytes()},
      {"a string longer than the file", longString.bytes()},
  };
  for (const Damaged& c : cases) {
    std::vector<Entry> entries = untouched;
    EXPECT_FALSE(LoadWindowsList(c.bytes, entries)) << c.name;
    EXPECT_EQ(entries.size(), 1u) << c.name;
  }
}

// An id count the bytes could hold but no block schematic has: each id
// would become a text at every open of the schematic (a workspace of one
// entry and 16 Mi empty ids took seconds and a gigabyte). Ids up to the
// bound read; one more refuses the workspace. The images stay small: an
// empty id is one byte.
TEST(WindowsListFile, IdCountsPastWhatABlockCanHaveAreRefused) {
  constexpr int32_t kMostIds = 1 << 16;
  struct Case {
    const char* why;
    int32_t ids;
    bool read;
  };
  const Case cases[] = {
      {"as many ids as a block schematic can have", kMostIds, true},
      {"one id more", kMostIds + 1, false},
      {"a million ids", 1 << 20, false},
  };
  for (const Case& c : cases) {
    ByteBuilder b;
    b.I32(0).Str("").Str("").Str("").I32(1);
    b.Str("/work/amp/filter.qvs").I32(1).I32(0).I32(0).I32(0).Str("X1").I32(1);
    for (int32_t value : kDefaultPlacement) b.I32(value);
    b.I32(c.ids);
    for (int32_t i = 0; i < c.ids; ++i) b.U8(0);
    std::vector<Entry> entries;
    EXPECT_EQ(LoadWindowsList(b.bytes(), entries), c.read) << c.why;
    EXPECT_EQ(entries.size(), c.read ? 1u : 0u) << c.why;
    if (c.read) {
      EXPECT_EQ(entries[0].instanceIds.size(), size_t(c.ids)) << c.why;
    }
  }
}

// The bound holds for the whole list too: entries each within it, but
// together naming millions of ids, cost as much as one entry of millions.
TEST(WindowsListFile, IdCountsPastWhatAListCanHaveAreRefusedWhateverTheEntries) {
  constexpr int32_t kIdsPerEntry = 1 << 16;
  struct Case {
    const char* why;
    int32_t entries;
    bool read;
  };
  const Case cases[] = {
      {"four full entries", 4, true},
      {"five full entries", 5, false},
      {"sixty-four full entries", 64, false},
  };
  for (const Case& c : cases) {
    ByteBuilder b;
    b.I32(0).Str("").Str("").Str("").I32(c.entries);
    for (int32_t e = 0; e < c.entries; ++e) {
      b.Str("/work/amp/filter" + std::to_string(e) + ".qvs").I32(1).I32(0).I32(0).I32(0).Str("X1").I32(1);
      for (int32_t value : kDefaultPlacement) b.I32(value);
      b.I32(kIdsPerEntry);
      for (int32_t i = 0; i < kIdsPerEntry; ++i) b.U8(0);
    }
    std::vector<Entry> entries;
    EXPECT_EQ(LoadWindowsList(b.bytes(), entries), c.read) << c.why;
    EXPECT_EQ(entries.size(), c.read ? size_t(c.entries) : 0u) << c.why;
  }
}

// Paths in every form a stored text takes: plain ASCII of lengths about
// the reader's eight-byte steps, Windows-1252 beyond ASCII (its last byte
// too), 255 bytes and more, and the wide form for characters without a
// byte there. Each reads back as written, the list writes back the same
// bytes, and the image cut at any length is refused.
TEST(WindowsListFile, PathsOfEveryStoredFormReadBackAsWritten) {
  const std::vector<std::string> paths = {
      "",
      "/a.txt",
      "/ab.txt",
      "/abc.txt",
      "/work/amp/ampNotes.txt",
      "/work/r\xC3\xA9sum\xC3\xA9/amp.cir",
      "/work/amp/caf\xC3\xA9",
      std::string("/work/") + std::string(300, 'x') + ".lib",
      "/work/\xCE\xA9/amp.out",
  };
  std::vector<Entry> written;
  for (const std::string& path : paths) {
    Entry& entry = written.emplace_back();
    entry.path = path;
    entry.instanceId = path;
    entry.instanceIds = {path, "X1"};
  }
  const std::vector<uint8_t> image = StoreWindowsList(written);
  std::vector<Entry> read;
  ASSERT_TRUE(LoadWindowsList(image, read));
  ASSERT_EQ(read.size(), paths.size());
  for (size_t i = 0; i < paths.size(); ++i) {
    EXPECT_EQ(read[i].path, paths[i]) << i;
    EXPECT_EQ(read[i].instanceId, paths[i]) << i;
    EXPECT_EQ(read[i].instanceIds, (std::vector<std::string>{paths[i], "X1"})) << i;
  }
  EXPECT_EQ(StoreWindowsList(read), image);
  for (size_t length = 0; length < image.size(); ++length) {
    std::vector<Entry> entries;
    EXPECT_FALSE(LoadWindowsList(std::span(image.data(), length), entries)) << length;
    EXPECT_TRUE(entries.empty());
  }
}

}  // namespace
}  // namespace vel::testing
