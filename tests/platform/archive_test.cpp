/*
 * Pins down the archive's byte format: values are stored into a memory stream, compared with bytes
 * written out by hand, and in most tests loaded back. Objects add an index table shared by classes
 * and objects, so the expected tags depend on the order in which things are written. Reading an
 * object also needs its class in the global registry, which the fixture fills before each test.
 * Damaged input is judged by the kind of exception it raises. The last test leaves archives aside
 * and fills the registry from several threads.
 */
#include "platform/archive.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace vel {
namespace {

using Bytes = std::vector<uint8_t>;
using Kind = ArchiveException::Kind;

// Transfer works in both directions, so one Serialize serves storing and loading. The payload is
// exactly four bytes, which keeps the expected object records easy to count.
class Sample : public Serializable {
  VEL_DECLARE_SERIAL(Sample)
 public:
  int32_t value = 0;
  void Serialize(Archive& ar) override { ar.Transfer(value); }
};
// The schema, 100 or 0x64, and the class name are both part of the stored bytes, so changing
// either breaks the hand-written records below.
VEL_IMPLEMENT_SERIAL(Sample, 100)

class Other : public Serializable {
  // Has no payload, so a stored Other is nothing but its tag and, the first time, its class
  // description.
  VEL_DECLARE_SERIAL(Other)
 public:
  void Serialize(Archive&) override {}
};
VEL_IMPLEMENT_SERIAL(Other, 1)

class ArchiveTest : public ::testing::Test {
 protected:
  // Runs before each test, so the registry has to accept the same two classes repeatedly.
  void SetUp() override {
    ClassRegistry::Instance().Register<Sample>();
    ClassRegistry::Instance().Register<Other>();
  }

  // The bytes are taken while the archive still exists, so this relies on writes reaching the
  // stream without waiting for the archive's destruction.
  template <class Write>
  static Bytes Store(Write write) {
    MemoryStream stream;
    Archive ar(stream, Archive::Mode::Store);
    write(ar);
    return stream.Bytes();
  }

  // Takes a plain function pointer, so the readers passed in must be lambdas without captures.
  static Kind FailureOf(const Bytes& bytes, void (*read)(Archive&)) {
    MemoryStream stream(bytes);
    Archive ar(stream, Archive::Mode::Load);
    try {
      read(ar);
    } catch (const ArchiveException& e) {
      return e.kind();
    }
    ADD_FAILURE() << "no exception";
    // Only there to return something: no case expects WriteFailed, so a read that wrongly succeeds
    // also fails the caller's comparison.
    return Kind::WriteFailed;
  }
};

TEST_F(ArchiveTest, NumbersPointsAndRectanglesAreLittleEndianAndFixedSize) {
  const Bytes bytes = Store([](Archive& ar) {
    ar << int32_t(0x01020304) << uint16_t(0xA0B0) << uint8_t(7);
    ar.WriteBool(true);
    ar << Point(1, -1) << Rect(1, 2, 3, 4);
  });
  // A bool takes four bytes, like an int32_t, and a point and a rectangle are two and four such
  // numbers: 4 + 2 + 1 + 4 + 8 + 16 = 35 bytes.
  const Bytes expected = {0x04, 0x03, 0x02, 0x01, 0xB0, 0xA0, 0x07, 1,    0, 0, 0,
                          1,    0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0,
                          0,    2,    0,    0,    0,    3,    0,    0,    0, 4, 0,
                          0,    0};
  EXPECT_EQ(bytes, expected);

  MemoryStream stream(bytes);
  Archive ar(stream, Archive::Mode::Load);
  int32_t i = 0;
  uint16_t w = 0;
  uint8_t b = 0;
  Point p;
  Rect r;
  ar >> i >> w >> b;
  const bool flag = ar.ReadBool();
  ar >> p >> r;
  EXPECT_EQ(i, 0x01020304);
  EXPECT_EQ(w, 0xA0B0);
  EXPECT_EQ(b, 7);
  EXPECT_TRUE(flag);
  EXPECT_EQ(p, Point(1, -1));
  EXPECT_EQ(r, Rect(1, 2, 3, 4));
  EXPECT_EQ(ar.BytesLeft(), 0u);
}

TEST_F(ArchiveTest, StringLengthPrefixesChangeFormAtTheirLimits) {
  struct Case {
    size_t length;
    Bytes prefix;
    const char* why;
  };
  // Each longer form is announced by all ones in the shorter one: 0xFF leaves the byte form,
  // 0xFFFF the word form. For example 70000 is 0x00011170, stored after both escapes as 70 11 01
  // 00.
  const std::vector<Case> cases = {
      {0, {0x00}, "empty string is one zero byte"},
      {254, {0xFE}, "largest one-byte length"},
      {255, {0xFF, 0xFF, 0x00}, "0xFF is the escape, so 255 needs the word form"},
      {65533, {0xFF, 0xFD, 0xFF}, "largest word length"},
      {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}, "0xFFFE marks wide text, so dword"},
      {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}, "dword form"},
  };
  for (const Case& c : cases) {
    const std::string text(c.length, 'x');
    const Bytes bytes = Store([&](Archive& ar) { ar << text; });
    // Must stop the test on a mismatch, because the next line takes a range of the prefix's length
    // from these bytes.
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << c.why;
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + long(c.prefix.size())), c.prefix) << c.why;

    MemoryStream stream(bytes);
    Archive ar(stream, Archive::Mode::Load);
    EXPECT_EQ(ar.ReadString(), text) << c.why;
  }
}

TEST_F(ArchiveTest, TextIsWindows1252OnDiskAndUtf8InMemory) {
  struct Case {
    std::string utf8;
    Bytes stored;
    const char* why;
  };
  // The first literal is split because a hex escape takes in every hex digit that follows, and F
  // would become part of it. Omega is U+03A9: after the marker FF FE FF comes the count of 16-bit
  // units, 1, then the unit with its low byte first.
  const std::vector<Case> cases = {
      {"10\xC2\xB5" "F", {4, '1', '0', 0xB5, 'F'}, "micro sign is one byte 0xB5"},
      {"\xE2\x82\xAC", {1, 0x80}, "euro sign sits in the 0x80 row"},
      {"\xC2\x81", {1, 0x81}, "undefined byte 0x81 round-trips as its control character"},
      {"\xCE\xA9", {0xFF, 0xFE, 0xFF, 1, 0xA9, 0x03}, "omega has no byte: wide form"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Store([&](Archive& ar) { ar << c.utf8; }), c.stored) << c.why;
    MemoryStream stream(c.stored);
    Archive ar(stream, Archive::Mode::Load);
    EXPECT_EQ(ar.ReadString(), c.utf8) << c.why;
  }
}

TEST_F(ArchiveTest, EveryByteSurvivesALoadAndSave) {
  Bytes stored = {0xFF, 0x00, 0x01};  // length 256 in the word form
  for (int b = 0; b < 256; ++b) stored.push_back(uint8_t(b));
  MemoryStream in(stored);
  Archive reader(in, Archive::Mode::Load);
  const std::string text = reader.ReadString();
  // In memory the upper half of the bytes takes two or three bytes each, so the prefix comes out
  // as 256 again only if it counts stored characters. The zero byte in the text must not end it
  // either.
  EXPECT_EQ(Store([&](Archive& ar) { ar << text; }), stored);
}

TEST_F(ArchiveTest, ClassIsWrittenOnceThenReferencedByIndex) {
  Sample first;
  first.value = 5;
  Sample second;
  second.value = 6;
  // Objects are recognised by address, so writing first again gives a reference and not a second
  // copy.
  const Bytes bytes = Store([&](Archive& ar) {
    ar.WriteObject(&first);
    ar.WriteObject(&second);
    ar.WriteObject(&first);
    ar.WriteObject(nullptr);
  });
  // Index 0 is null, and classes and objects draw from one sequence. A new class is 0xFFFF,
  // schema, name length and name; a known class is its index with the top bit set, 0x8001; a plain
  // index refers to an earlier object.
  const Bytes expected = {
      0xFF, 0xFF, 0x64, 0x00, 0x06, 0x00, 'S', 'a', 'm', 'p', 'l', 'e', 5, 0, 0, 0,  // class 1, object 2
      0x01, 0x80, 6, 0, 0, 0,  // known class 1, object 3
      0x02, 0x00,              // the first object again
      0x00, 0x00,              // null
  };
  EXPECT_EQ(bytes, expected);

  MemoryStream stream(bytes);
  Archive ar(stream, Archive::Mode::Load);
  // The results stay in named variables because the later back-reference points to the object that
  // a owns.
  auto a = ar.ReadObject<Sample>();
  auto b = ar.ReadObject<Sample>();
  auto again = ar.ReadObject<Sample>();
  auto none = ar.ReadObject<Sample>();
  ASSERT_TRUE(a.owned && b.owned);
  EXPECT_EQ(a.object->value, 5);
  EXPECT_EQ(b.object->value, 6);
  EXPECT_EQ(again.object, a.object) << "a back-reference is the object read before";
  EXPECT_FALSE(again.owned) << "and its first reader keeps ownership";
  EXPECT_EQ(none.object, nullptr);
}

// A document is read from the file's bytes where they lie: the archive
// reads borrowed bytes as it reads its own, to the last one, and the
// stream never writes into what it only borrows.
TEST_F(ArchiveTest, BorrowedBytesReadAsOwnedOnesAndRefuseWrites) {
  Sample first;
  first.value = 0x01020304;
  const Bytes bytes = Store([&](Archive& ar) {
    ar.WriteObject(&first);
    ar << std::string("borrowed") << int16_t(-2);
  });
  const Bytes untouched = bytes;
  // The stream holds no copy, so bytes has to outlive it.
  MemoryStream stream(std::span<const uint8_t>(bytes.data(), bytes.size()));
  EXPECT_TRUE(stream.Bytes().empty()) << "none of its own";
  Archive ar(stream, Archive::Mode::Load);
  auto read = ar.ReadObject<Sample>();
  std::string text;
  int16_t number = 0;
  ar >> text >> number;
  ASSERT_TRUE(read.owned);
  EXPECT_EQ(read.object->value, 0x01020304);
  EXPECT_EQ(text, "borrowed");
  EXPECT_EQ(number, -2);
  EXPECT_EQ(ar.BytesLeft(), 0u);
  // Dropping the last byte leaves the object and the text whole and cuts the final int16_t in
  // half, so the failure must come from the number.
  MemoryStream cut(std::span<const uint8_t>(bytes.data(), bytes.size() - 1));
  Archive cutReader(cut, Archive::Mode::Load);
  try {
    auto kept = cutReader.ReadObject<Sample>();
    cutReader >> text >> number;
    ADD_FAILURE() << "a field was read past the borrowed bytes";
  } catch (const ArchiveException& e) {
    EXPECT_EQ(e.kind(), Kind::EndOfFile) << "one byte short, as from owned bytes";
  }

  uint8_t none[1] = {};
  // At the end the stream itself reports a count of 0; it is the archive that turns a short read
  // into an exception.
  EXPECT_EQ(stream.Read(none, 1), 0u) << "nothing past the end";
  try {
    stream.Write(none, 1);
    ADD_FAILURE() << "borrowed bytes were written";
  } catch (const ArchiveException& e) {
    EXPECT_EQ(e.kind(), Kind::WriteFailed);
  }
  EXPECT_EQ(bytes, untouched);
}

TEST_F(ArchiveTest, IndicesAbove0x7FFFUseTheLongTag) {
  // Class 1, then objects 2..0x8001: the last ones need the 32-bit tag.
  std::vector<Sample> samples(0x8000);
  // The vector got its full size at once: the archive knows objects by address, so the elements
  // must not move while they are being written.
  for (size_t i = 0; i < samples.size(); ++i) samples[i].value = int32_t(i);
  Other late;
  Other lateTwin;
  const Bytes bytes = Store([&](Archive& ar) {
    for (const Sample& s : samples) ar.WriteObject(&s);
    ar.WriteObject(&samples.back());
    ar.WriteObject(&late);      // new class at index 0x8002
    ar.WriteObject(&lateTwin);  // that class referenced with the long tag
  });
  // The leading 6 bytes are the last sample's own record, a two-byte class tag and its value, and
  // the comparison skips them. Then come the long reference (2 + 4), the new class Other (11) and
  // its long class tag (6), 29 bytes in all.
  const size_t tail = 6 + 2 + 4 + (2 + 2 + 2 + 5) + 6;
  const Bytes end(bytes.end() - long(tail), bytes.end());
  // 0x7FFF announces a 32-bit tag. Sample i has index i + 2, so the last one, 0x7FFF, is 0x8001.
  // In the long form the class mark is the top bit of the 32, so class 0x8002 is stored as
  // 0x80008002.
  const Bytes expected = {0xFF, 0x7F, 0x01, 0x80, 0x00, 0x00,  // object 0x8001
                          0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00, 'O', 't', 'h', 'e', 'r',
                          0xFF, 0x7F, 0x02, 0x80, 0x00, 0x80};  // class 0x8002
  EXPECT_EQ(Bytes(end.begin() + 6, end.end()), expected);

  MemoryStream stream(bytes);
  Archive ar(stream, Archive::Mode::Load);
  std::vector<std::unique_ptr<Sample>> read;
  for (size_t i = 0; i < samples.size(); ++i) read.push_back(ar.ReadOwnedObject<Sample>());
  auto repeated = ar.ReadObject<Sample>();
  EXPECT_EQ(repeated.object, read.back().get());
  EXPECT_TRUE(ar.ReadOwnedObject<Other>());
  // The first Other is already destroyed here; this record refers only to its class, which stays
  // in the archive's table.
  EXPECT_TRUE(ar.ReadOwnedObject<Other>());
  EXPECT_EQ(ar.BytesLeft(), 0u);
}

TEST_F(ArchiveTest, DamagedInputThrowsTheMatchingKind) {
  struct Case {
    Bytes bytes;
    void (*read)(Archive&);
    Kind expected;
    const char* why;
  };
  auto readInt = [](Archive& ar) { int32_t v; ar >> v; };
  auto readString = [](Archive& ar) { ar.ReadString(); };
  auto readCount = [](Archive& ar) { ar.ReadCount(1); };
  auto readSample = [](Archive& ar) { ar.ReadObject<Sample>(); };
  auto readTwo = [](Archive& ar) {
    // Kept alive while the second record is read. The first record in these cases is well formed,
    // so the error must come from the second.
    auto first = ar.ReadObject<Sample>();
    ar.ReadObject<Sample>();
  };
  // Reference 2 is a valid object that ReadObject would hand out again; ReadOwnedObject has to
  // refuse it, because the object already has an owner.
  auto readOwnedTwice = [](Archive& ar) {
    auto first = ar.ReadOwnedObject<Sample>();
    ar.ReadOwnedObject<Sample>();
  };
  // A length or count is checked against the bytes left before anything is read, giving BadCount,
  // while a number cut short gives EndOfFile. The class name length of 64 has no name behind it
  // and still gives BadClass, so it is refused before the name is read.
  const std::vector<Case> cases = {
      {{1, 2}, readInt, Kind::EndOfFile, "short read"},
      {{5, 'a', 'b'}, readString, Kind::BadCount, "string longer than the file"},
      {{0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}, readString, Kind::BadCount,
       "hostile dword length must not be allocated"},
      {{0xFF, 0xFE, 0xFF, 0x03, 'a', 0}, readString, Kind::BadCount, "wide string of 3 units in 2 bytes"},
      {{0xFF, 0xFF, 0xFF, 0xFF}, readCount, Kind::BadCount, "count 0xFFFFFFFF is negative"},
      {{0x10, 0, 0, 0, 1, 2}, readCount, Kind::BadCount, "count larger than the bytes left"},
      {{0xFF, 0xFF, 0x64, 0, 3, 0, 'B', 'a', 'd'}, readSample, Kind::BadClass, "unknown class"},
      {{0xFF, 0xFF, 0x64, 0, 64, 0}, readSample, Kind::BadClass, "class name of 64 characters"},
      {{0xFF, 0xFF, 0x65, 0, 6, 0, 'S', 'a', 'm', 'p', 'l', 'e', 0, 0, 0, 0}, readSample,
       Kind::BadSchema, "schema 101 where 100 is ours"},
      {{0xFF, 0xFF, 0x01, 0, 5, 0, 'O', 't', 'h', 'e', 'r'}, readSample, Kind::BadClass,
       "an Other where a Sample must stand"},
      {{0x05, 0x00}, readSample, Kind::BadIndex, "back-reference to nothing"},
      {{0x01, 0x80}, readSample, Kind::BadIndex, "class tag before any class"},
      {{0xFF, 0xFF, 0x64, 0, 6, 0, 'S', 'a', 'm', 'p', 'l', 'e', 0, 0, 0, 0, 0x01, 0x00},
       readTwo, Kind::BadIndex, "an object tag that names a class"},
      {{0xFF, 0xFF, 0x64, 0, 6, 0, 'S', 'a', 'm', 'p', 'l', 'e', 0, 0, 0, 0, 0x02, 0x00},
       readOwnedTwice, Kind::BadIndex, "a back-reference where an owned object must stand"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FailureOf(c.bytes, c.read), c.expected) << c.why;
  }
}

// Registration functions run on more than one thread (the libraries load
// beside the window's building, and both register classes): classes
// registered and looked up on several threads at once are all kept.
TEST(ClassRegistryTest, ClassesRegisteredOnSeveralThreadsAtOnceAreAllKept) {
  constexpr size_t kThreads = 4;
  constexpr size_t kPerThread = 2000;
  // Entries point at their run-time classes: these live as long as the
  // registry does.
  static const std::deque<RuntimeClass>& classes = *[] {
    // Deques, because push_back leaves existing elements where they are: each class keeps a
    // pointer into its name, and the registry keeps a pointer to the class.
    static std::deque<std::string> names;
    static std::deque<RuntimeClass> made;
    for (size_t i = 0; i < kThreads * kPerThread; ++i) {
      names.push_back("ThreadedRegistryClass" + std::to_string(i));
      made.push_back(RuntimeClass{names.back().c_str(), 1});
    }
    return &made;
  }();
  ClassRegistry& registry = ClassRegistry::Instance();
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (size_t t = 0; t < kThreads; ++t) {
    // The thread number is copied because the loop goes on changing it; the rest is shared by
    // reference, which holds because the threads are joined before these locals go.
    threads.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      // Each thread has a range of its own, thread 1 for example 2000 to 3999, so no class is
      // registered twice.
      for (size_t i = t * kPerThread; i < (t + 1) * kPerThread; ++i) {
        registry.Add(classes[i], [] { return std::unique_ptr<Serializable>(); });
        // A look-up beside the other threads' registrations.
        registry.Find(classes[(i * 7) % classes.size()].name);
      }
    });
  }
  // Releases the waiting threads together, so that their registrations overlap instead of running
  // one after another.
  go = true;
  for (std::thread& thread : threads) thread.join();
  size_t kept = 0;
  for (const RuntimeClass& runtimeClass : classes) {
    const ClassRegistry::Entry* entry = registry.Find(runtimeClass.name);
    // The entry must point to this very class, not merely carry its name.
    kept += entry != nullptr && entry->runtimeClass == &runtimeClass;
  }
  EXPECT_EQ(kept, classes.size());
}

}  // namespace
}  // namespace vel
