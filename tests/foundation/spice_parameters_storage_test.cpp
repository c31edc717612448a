// The two stored forms of SPICE parameter sets and model library lists,
// pinned byte for byte against hand-assembled files.
#include <gtest/gtest.h>

#include "tests/support/record_bytes.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/database_id_info.h"
#include "foundation/foundation_classes.h"
#include "foundation/name_value_data.h"
#include "foundation/spice_parameters.h"
#include "foundation/spice_parameters_list.h"
#include "tests/foundation/spice_parameters_printers.h"

namespace {

using vel::testing::Bytes;
using vel::testing::Load;
using vel::testing::Store;

// The archive's mode sets the direction, so the same SerializeHeader call stores here and loads in
// LoadHeader. The full form goes through the Store helper instead.
Bytes StoreHeader(TCSpiceParameters& entry) {
  vel::MemoryStream stream;
  vel::Archive ar(stream, vel::Archive::Mode::Store);
  entry.SerializeHeader(ar);
  return stream.Bytes();
}

void LoadHeader(TCSpiceParameters& entry, const Bytes& bytes) {
  vel::MemoryStream stream(bytes);
  vel::Archive ar(stream, vel::Archive::Mode::Load);
  entry.SerializeHeader(ar);
  // Nothing may be left over: the header form ends after its four integers, and no item count
  // follows it.
  EXPECT_EQ(ar.BytesLeft(), 0u);
}

// Little helpers to assemble expected files by hand.
void Int32(Bytes& b, int32_t v) {
  // Going through unsigned keeps the shifts free of sign extension. The lowest byte comes first,
  // so 2 becomes 02 00 00 00 and -1 becomes FF FF FF FF.
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(u >> (8 * i)));
}
// The length goes into a single byte, so this helper fits strings of up to 255 bytes, and an empty
// string is the lone byte 0. Nothing is converted, so callers pass plain ASCII.
void Text(Bytes& b, const std::string& narrow) {
  b.push_back(uint8_t(narrow.size()));
  b.insert(b.end(), narrow.begin(), narrow.end());
}
void Append(Bytes& b, std::initializer_list<uint8_t> raw) { b.insert(b.end(), raw); }

// Q1_XN, an npn model of "bjt.lib" in folder "lib\" with IS=1e-14 and BF
// as the expression {beta}.
TCSpiceParameters SmallModel() {
  // Corner and grade stay at their defaults, both 1, which is what the first two integers of
  // SmallModelIdentityBytes expect.
  TCSpiceParameters entry;
  entry.identity.kind = TCDataBaseIdInfo::kModel;
  entry.identity.name = "Q1_XN";
  entry.identity.fileName = "bjt.lib";
  entry.identity.folder = "lib\\";
  entry.identity.modelType = "npn";
  entry.identity.keyword = "MODEL";
  entry.identity.spareString2 = "s";
  entry.identity.symbolName = "NPN";      // not stored
  entry.identity.symbolFile = "sym.qvm";  // not stored
  // Set by hand to agree with the text item below; in the full form it becomes bit 1 of the flags
  // word.
  entry.hasExpressions = true;
  entry.spareInt1 = 2;
  entry.spareInt2 = -1;
  entry.hasValues = 1;
  entry.items = {TCNameValueData("IS", 1e-14), TCNameValueData("BF", 0.0)};
  entry.items[1].isText = true;
  entry.items[1].textValue = "{beta}";
  return entry;
}

// Must be kept in step with SmallModel: three integers, then seven strings. The empty one before
// "s" belongs to a field that SmallModel leaves unset.
Bytes SmallModelIdentityBytes() {
  Bytes b;
  Int32(b, 1);  // corner X
  Int32(b, 1);  // grade N
  Int32(b, 0);  // kind .MODEL
  Text(b, "Q1_XN");
  Text(b, "bjt.lib");
  Text(b, "lib\\");
  Text(b, "npn");
  Text(b, "MODEL");
  Text(b, "");
  Text(b, "s");
  return b;
}

// The identity is followed by the flags word, the two spares, has-values and the item count, and
// then each item with its number before its name.
Bytes SmallModelFullBytes() {
  Bytes b = SmallModelIdentityBytes();
  Int32(b, 0b10);  // flags: has-expressions, no mark
  Int32(b, 2);
  Int32(b, -1);
  Int32(b, 1);
  Int32(b, 2);  // items
  Append(b, {0x9B, 0x2B, 0xA1, 0x86, 0x9B, 0x84, 0x06, 0x3D});  // 1e-14
  Text(b, "IS");
  Append(b, {0, 0, 0, 0, 0, 0, 0, 0});  // the text item stores its number, 0
  Text(b, "BF");
  return b;
}

// As an IEEE double 2.5 is 0x4004000000000000, so in little-endian order the 04 40 comes last. The
// name follows as its length, 2, and its letters.
TEST(SpiceParametersStorageTest, NameValueItemIsItsDoubleThenItsName) {
  TCNameValueData item("RS", 2.5);
  EXPECT_EQ(Store(item), Bytes({0, 0, 0, 0, 0, 0, 0x04, 0x40, 2, 'R', 'S'}));
}

// The target starts out as a disabled text item, so the test fails if a load leaves any of these
// old settings standing.
TEST(SpiceParametersStorageTest, LoadedItemIsAlwaysNumericAndEnabled) {
  TCNameValueData stored("BF", 0.0);
  TCNameValueData loaded;
  loaded.textValue = "{old}";
  loaded.isText = true;
  loaded.enabled = false;
  EXPECT_EQ(Load(loaded, Store(stored)), 0u) << "the record must read everything it wrote";
  EXPECT_EQ(loaded, TCNameValueData("BF", 0.0));
}

// The symbol fields of the target are filled before the load, which shows that loading leaves them
// alone and does not clear them.
TEST(SpiceParametersStorageTest, IdentityKeepsSevenStringsAndNotTheSymbol) {
  TCSpiceParameters entry = SmallModel();
  EXPECT_EQ(Store(entry.identity), SmallModelIdentityBytes());

  TCDataBaseIdInfo loaded;
  loaded.symbolName = "kept";
  loaded.symbolFile = "kept.qvm";
  EXPECT_EQ(Load(loaded, SmallModelIdentityBytes()), 0u) << "the record must read everything it wrote";
  TCDataBaseIdInfo expected = entry.identity;
  expected.symbolName = "kept";
  expected.symbolFile = "kept.qvm";
  EXPECT_EQ(loaded, expected);
}

// A round trip alone would still pass if storing and loading changed in the same way; only the
// comparison with hand-made bytes catches a changed layout.
TEST(SpiceParametersStorageTest, FullFormBytesArePinned) {
  TCSpiceParameters entry = SmallModel();
  EXPECT_EQ(Store(entry), SmallModelFullBytes());
}

TEST(SpiceParametersStorageTest, HeaderFormIsIdentityAndFourInts) {
  TCSpiceParameters entry = SmallModel();
  // 7 needs more than one bit, so it tells the header form, which keeps the whole integer, from
  // the full form, which keeps only a flag.
  entry.markFlag = 7;
  Bytes expected = SmallModelIdentityBytes();
  Int32(expected, 7);  // the whole mark flag, not a flags word
  Int32(expected, 2);
  Int32(expected, -1);
  Int32(expected, 1);
  EXPECT_EQ(StoreHeader(entry), expected);
}

TEST(SpiceParametersStorageTest, FullFormRoundTripsByteForByte) {
  TCSpiceParameters entry = SmallModel();
  const Bytes first = Store(entry);
  TCSpiceParameters loaded;
  EXPECT_EQ(Load(loaded, first), 0u) << "the record must read everything it wrote";
  // Bytes are compared and not objects, because the loaded entry lacks the item text and the
  // symbol and so could not equal the original.
  EXPECT_EQ(Store(loaded), first);

  // What the file does not hold: item texts and flags, the symbol, and the
  // fields that live only in memory.
  EXPECT_EQ(loaded.identity.symbolName, "");
  EXPECT_EQ(loaded.items[1], TCNameValueData("BF", 0.0)) << "a text item comes back numeric, 0, no text";
  EXPECT_TRUE(loaded.hasExpressions);
  EXPECT_EQ(loaded.markFlag, 0);
  EXPECT_EQ(loaded.spareInt1, 2);
  EXPECT_EQ(loaded.spareInt2, -1);

  // Stored and loaded twice, has-expressions survives.
  TCSpiceParameters again;
  // The loaded entry has no text item any more, so has-expressions can only come through this
  // second pass by way of its stored bit, not by looking at the items.
  EXPECT_EQ(Load(again, Store(loaded)), 0u) << "the record must read everything it wrote";
  EXPECT_TRUE(again.hasExpressions);
  EXPECT_EQ(Store(again), first);
}

TEST(SpiceParametersStorageTest, HeaderFormRoundTripsByteForByte) {
  TCSpiceParameters entry = SmallModel();
  entry.markFlag = 7;
  // A default entry has 1 here, so reading back 0 proves that the value came from the file.
  entry.hasValues = 0;
  const Bytes first = StoreHeader(entry);
  TCSpiceParameters loaded;
  // An item put in beforehand shows that a header load leaves the items as they are and does not
  // empty them.
  loaded.items = {TCNameValueData("KEEP", 1.0)};
  LoadHeader(loaded, first);
  EXPECT_EQ(StoreHeader(loaded), first);
  EXPECT_EQ(loaded.markFlag, 7);
  EXPECT_EQ(loaded.hasValues, 0);
  EXPECT_FALSE(loaded.hasExpressions) << "has-expressions is not part of the header";
  EXPECT_EQ(loaded.items, std::vector<TCNameValueData>{TCNameValueData("KEEP", 1.0)})
      << "items are not part of the header";
}

// The mark and has-expressions share one integer in the full form. In -4 every bit is set except
// the lowest two, so both must come back off.
TEST(SpiceParametersStorageTest, FlagsWordReadsOnlyItsTwoBits) {
  struct Case {
    int32_t flags;
    int32_t mark;
    bool expressions;
    const char* why;
  };
  const Case cases[] = {
      {0, 0, false, "no flags"},
      {1, 1, false, "bit 0 is the mark flag"},
      {2, 0, true, "bit 1 is has-expressions"},
      {3, 1, true, "both"},
      {-4, 0, false, "other bits mean nothing"},
  };
  for (const Case& c : cases) {
    Bytes b = SmallModelIdentityBytes();
    // After the flags come the two spares, has-values and an item count of 0, which makes this the
    // shortest complete entry for this identity.
    Int32(b, c.flags);
    Int32(b, 0);
    Int32(b, 0);
    Int32(b, 1);
    Int32(b, 0);
    TCSpiceParameters loaded;
    EXPECT_EQ(Load(loaded, b), 0u) << "the record must read everything it wrote";
    EXPECT_EQ(loaded.markFlag, c.mark) << c.why;
    EXPECT_EQ(loaded.hasExpressions, c.expressions) << c.why;
  }
}

// The busy entry differs from the plain one only in fields that have no place in the file, so both
// forms must give identical bytes. A field newly added to the file by mistake would show up here.
TEST(SpiceParametersStorageTest, MemoryOnlyFieldsNeverReachTheFile) {
  TCSpiceParameters plain = SmallModel();
  TCSpiceParameters busy = SmallModel();
  busy.treeItem = 42;
  busy.stringList = {"one", "two"};
  busy.assignmentContext = "beta=100";
  busy.subcktModelType = "SUB";
  busy.items[0].enabled = false;
  EXPECT_EQ(Store(busy), Store(plain));
  EXPECT_EQ(StoreHeader(busy), StoreHeader(plain));
}

TEST(SpiceParametersStorageTest, NamesOutsideAsciiTravelInTheFilesCodePage) {
  TCSpiceParameters entry;
  entry.identity.name = "R\xC2\xB5_XN";  // "Rµ_XN"
  entry.items = {TCNameValueData("\xC3\xA9t", 1.0)};
  const Bytes bytes = Store(entry);
  // In memory the name is UTF-8, where the micro sign takes two bytes, C2 B5. The file holds the
  // single byte B5, so the stored length is 5 and not 6.
  const Bytes micro = {5, 'R', 0xB5, '_', 'X', 'N'};
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), micro.begin(), micro.end()), bytes.end());
  TCSpiceParameters loaded;
  EXPECT_EQ(Load(loaded, bytes), 0u) << "the record must read everything it wrote";
  EXPECT_EQ(loaded.identity.name, entry.identity.name);
  // The item name goes through the same conversion, so its accented letter must return as the two
  // bytes it had in memory.
  EXPECT_EQ(loaded.items, entry.items);
}

TEST(SpiceParametersStorageTest, ListIsACountThenFullEntries) {
  TCSpiceParametersList list;
  // A filled entry followed by a default one shows that entries stand back to back with nothing
  // between them, and it pins the defaults as well.
  list.entries = {SmallModel(), TCSpiceParameters()};
  Bytes expected;
  Int32(expected, 2);
  const Bytes first = SmallModelFullBytes();
  // Appended a byte at a time: GCC 12 takes the one-block insert into the
  // bytes counted so far for a write past their end and warns.
  std::copy(first.begin(), first.end(), std::back_inserter(expected));
  // A default entry: corner 1, grade 1, no model, seven empty strings,
  // no flags, spares 0, has-values 1, no items.
  Int32(expected, 1);
  Int32(expected, 1);
  Int32(expected, -1);
  // Each of these bytes is the length of an empty string; no characters follow.
  Append(expected, {0, 0, 0, 0, 0, 0, 0});
  Int32(expected, 0);
  Int32(expected, 0);
  Int32(expected, 0);
  Int32(expected, 1);
  Int32(expected, 0);
  EXPECT_EQ(Store(list), expected);

  TCSpiceParametersList loaded;
  // Five old entries against a stored count of 2 show that a load also shrinks the list, rather
  // than only overwriting or appending.
  loaded.entries.resize(5);
  loaded.entries[0].treeItem = 9;
  EXPECT_EQ(Load(loaded, expected), 0u) << "the record must read everything it wrote";
  ASSERT_EQ(loaded.entries.size(), 2u);
  EXPECT_EQ(loaded.entries[0].treeItem, 0) << "a load replaces entries, stale tree items go";
  EXPECT_EQ(Store(loaded), expected);
}

// Each case declares more elements than its remaining bytes can hold. The loader has to compare
// the count with the bytes left before it makes room for the elements.
TEST(SpiceParametersStorageTest, HostileCountsAreRefusedBeforeAllocating) {
  struct Case {
    Bytes bytes;
    bool list;
    const char* why;
  };
  Bytes hugeItems = SmallModelIdentityBytes();
  // These are the flags word, the two spares and has-values; the item count comes next.
  for (int32_t v : {0, 0, 0, 1}) Int32(hugeItems, v);
  Int32(hugeItems, 0x7FFFFFFF);
  // Nine bytes are one smallest possible item: eight for the number and one for the length of an
  // empty name.
  Append(hugeItems, {0, 0, 0, 0, 0, 0, 0, 0, 0});

  Bytes negativeItems = SmallModelIdentityBytes();
  for (int32_t v : {0, 0, 0, 1}) Int32(negativeItems, v);
  // Taken as unsigned, -1 would be the largest count there is, so the sign matters to the check.
  Int32(negativeItems, -1);

  // Two items of nine bytes each would fit 18 bytes, not 17.
  Bytes itemsPastTheEnd = SmallModelIdentityBytes();
  for (int32_t v : {0, 0, 0, 1}) Int32(itemsPastTheEnd, v);
  Int32(itemsPastTheEnd, 2);
  Append(itemsPastTheEnd, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});

  Bytes hugeList;
  Int32(hugeList, 0x40000000);
  Append(hugeList, {0, 0, 0, 0});

  const Case cases[] = {
      {hugeItems, false, "item count far beyond the file"},
      {negativeItems, false, "negative item count"},
      {itemsPastTheEnd, false, "item count one item beyond the file"},
      {hugeList, true, "entry count far beyond the file"},
  };
  for (const Case& c : cases) {
    try {
      // The list flag picks the reader, since a list begins with its entry count and a single
      // entry with its identity.
      if (c.list) {
        TCSpiceParametersList list;
        vel::MemoryStream stream(c.bytes);
        vel::Archive ar(stream, vel::Archive::Mode::Load);
        list.Serialize(ar);
      } else {
        TCSpiceParameters entry;
        vel::MemoryStream stream(c.bytes);
        vel::Archive ar(stream, vel::Archive::Mode::Load);
        entry.Serialize(ar);
      }
      // Reached only if Serialize returned without raising; gtest records the failure and the loop
      // goes on with the next case.
      ADD_FAILURE() << c.why << ": accepted";
    } catch (const vel::ArchiveException& e) {
      // The kind matters: EndOfFile would mean that the loader had started on the elements and run
      // out of bytes, instead of refusing the count itself.
      EXPECT_EQ(e.kind(), vel::ArchiveException::Kind::BadCount) << c.why;
    }
  }
}

TEST(SpiceParametersStorageTest, ShortFilesRaiseEndOfFile) {
  const Bytes full = SmallModelFullBytes();
  // The cuts fall before the first integer, inside the second, inside the flags word and inside
  // the last item's name. In the last case 21 bytes follow the item count; two items need at least
  // 18, so the count passes and the name "BF" is what comes up short.
  for (size_t cut : {size_t(0), size_t(5), SmallModelIdentityBytes().size() + 2, full.size() - 1}) {
    TCSpiceParameters entry;
    vel::MemoryStream stream(Bytes(full.begin(), full.begin() + std::ptrdiff_t(cut)));
    vel::Archive ar(stream, vel::Archive::Mode::Load);
    try {
      entry.Serialize(ar);
      ADD_FAILURE() << "cut at " << cut << ": accepted";
    } catch (const vel::ArchiveException& e) {
      // A cut inside a string leaves its length longer than the file.
      EXPECT_TRUE(e.kind() == vel::ArchiveException::Kind::EndOfFile ||
                  e.kind() == vel::ArchiveException::Kind::BadCount)
          << "cut at " << cut;
    }
  }
}

TEST(SpiceParametersStorageTest, RecordsAreCreatedByClassNameWithSchema100) {
  // The lookups below go by class name, so the classes have to be registered first.
  RegisterFoundationClasses();
  for (const char* name :
       {"TCNameValueData", "TCDataBaseIdInfo", "TCSpiceParameters", "TCSpiceParametersList"}) {
    const auto* entry = vel::ClassRegistry::Instance().Find(name);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(entry->runtimeClass->schema, 100) << name;
    // The created object must report the name it was looked up by, which catches a class
    // registered under another one's name.
    EXPECT_STREQ(entry->create()->GetRuntimeClass().name, name);
  }

  // A list stored as a tagged object comes back whole.
  TCSpiceParametersList list;
  list.entries = {SmallModel()};
  vel::MemoryStream out;
  {
    // The block ends the storing archive, so that the name can be used again for the loading one.
    vel::Archive ar(out, vel::Archive::Mode::Store);
    ar.WriteObject(&list);
  }
  vel::MemoryStream in(out.Bytes());
  vel::Archive ar(in, vel::Archive::Mode::Load);
  // The load creates the object and hands over its ownership; the caller prepares none. Comparing
  // the stored bytes then covers every field that a file holds.
  std::unique_ptr<TCSpiceParametersList> loaded = ar.ReadOwnedObject<TCSpiceParametersList>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(Store(*loaded), Store(list));
}

}  // namespace
