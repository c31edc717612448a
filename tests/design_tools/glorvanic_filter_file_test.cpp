// The filter file "Velmoranth.jef": its bytes written by hand, a file made
// by hand read, round trips, and damaged files that must throw the
// archive's exception and never crash or allocate wildly.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "design_tools/records/design_tools_classes.h"
#include "design_tools/records/glorvanic_filter.h"
#include "foundation/object_file.h"
#include "platform/archive_exception.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"

namespace {

using vel::testing::ByteBuilder;
using vel::testing::Bytes;

// Everything up to the parts, in file order.
ByteBuilder& Settings(ByteBuilder& b, const char* templateName, const char* rippleText) {
  // The integers are type, method and approximation. The doubles are bandwidth, frequency, scaling
  // capacitance, scaling resistance and active ripple, and order and ripple index follow. Swapping
  // two fields of equal size would keep the length but break the format.
  return b.I32(0).I32(0).I32(0).F64(1.0).F64(0.159154943).F64(1.0).F64(1.0).F64(1.0).I32(1).I32(3).Str(
      templateName).Str(rippleText);
}

// The settings take 60 bytes of numbers and 5 of strings, each string being a length byte and its
// characters. Four list counts add 16 and the five ripple texts 21, which makes 102.
TEST(GlorvanicFilterFile, TheDefaultRecordIsItsHundredAndTwoBytes) {
  TCGlorvanicFilter filter;
  ByteBuilder b;
  Settings(b, "", "1.0").I32(0).I32(0).I32(0).I32(5).Str("0.01").Str("0.1").Str("0.5").Str("1.0").Str("3.0");
  const Bytes stored = vel::testing::Store(filter);
  EXPECT_EQ(stored.size(), 102u);
  EXPECT_EQ(stored, b.bytes());
}

// The settings differ from the defaults, so one that Load skips is noticed. Each pole is stored as
// real part, imaginary part and a text. Three ripple texts against the default five show that
// loading replaces the list instead of adding to it.
Bytes HandMadeFile() {
  ByteBuilder b;
  b.I32(3).I32(3).I32(2).F64(2.5).F64(1e6).F64(1e-9).F64(50).F64(0.5).I32(3).I32(1).Str("LCRb_HP3.jcl").Str("0.1");
  b.I32(2).Str("RSOURCE").F64(50).Str("L1").F64(1.5e-6);
  b.I32(3).F64(-0.5).F64(0.75).Str("Pole").F64(-0.5).F64(-0.75).Str("Pole").F64(-1).F64(0).Str("Pole");
  b.I32(4).F64(1).F64(2).F64(1).F64(1);
  b.I32(3).Str("0.1").Str("0.2").Str("0.3");
  return b.bytes();
}

TEST(GlorvanicFilterFile, AHandMadeFileLoads) {
  TCGlorvanicFilter filter;
  EXPECT_EQ(vel::testing::Load(filter, HandMadeFile()), 0u);
  EXPECT_EQ(filter.Type, 3);
  EXPECT_EQ(filter.Method, 3);
  EXPECT_EQ(filter.Approximation, 2);
  EXPECT_EQ(filter.Bandwidth, 2.5);
  EXPECT_EQ(filter.Frequency, 1e6);
  EXPECT_EQ(filter.ScalingCapacitance, 1e-9);
  EXPECT_EQ(filter.ScalingResistance, 50);
  EXPECT_EQ(filter.ActiveRipple, 0.5);
  EXPECT_EQ(filter.Order, 3);
  EXPECT_EQ(filter.PassiveRippleIndex, 1);
  EXPECT_EQ(filter.TemplateName, "LCRb_HP3.jcl");
  EXPECT_EQ(filter.RippleText, "0.1");
  EXPECT_EQ(filter.Parts, (std::vector<TCGlorvanicFilterData>{{"RSOURCE", 50}, {"L1", 1.5e-6}}));
  ASSERT_EQ(filter.Poles.size(), 3u);
  EXPECT_EQ(filter.Poles[1], TCComplexPoleZero(-0.5, -0.75));
  EXPECT_EQ(filter.ElementTable, (std::vector<double>{1, 2, 1, 1}));
  EXPECT_EQ(filter.RippleTexts, (std::vector<std::string>{"0.1", "0.2", "0.3"}));
  // Not stored: the constant tables stay.
  EXPECT_EQ(filter.RippleValues[4], 3.0);
  EXPECT_EQ(filter.MethodNames[3], "LCRb_");
}

TEST(GlorvanicFilterFile, RoundTripThroughAFile) {
  vel::testing::TempFolder folder;
  TCGlorvanicFilter filter;
  filter.Approximation = TCGlorvanicFilter::kBessel;
  filter.Method = TCGlorvanicFilter::kLadderCLC;
  filter.Order = 6;
  filter.Frequency = 1e6;
  ASSERT_TRUE(filter.Design());
  // A sixth text proves that the length comes from the file and not from the default table.
  filter.RippleTexts.push_back("6.0");
  const std::string path = folder.File("Velmoranth.jef");
  ASSERT_TRUE(SaveObjectToFile(filter, path));
  TCGlorvanicFilter loaded;
  ASSERT_TRUE(LoadObjectFromFile(loaded, path));
  // Comparing the stored bytes also covers the fields not compared one by one, such as the element
  // table.
  EXPECT_EQ(vel::testing::Store(loaded), vel::testing::Store(filter));
  EXPECT_EQ(loaded.Parts, filter.Parts);
  EXPECT_EQ(loaded.Poles, filter.Poles);
  EXPECT_EQ(loaded.RippleTexts.size(), 6u);
}

// The lengths run from 0 to one byte short of the whole, so cuts between two fields are tried as
// well as cuts inside one. A fresh filter each time keeps a half-read record out of the next
// round.
TEST(GlorvanicFilterFile, AFileCutAnywhereThrows) {
  const Bytes whole = HandMadeFile();
  for (size_t length = 0; length < whole.size(); ++length) {
    TCGlorvanicFilter filter;
    EXPECT_THROW(vel::testing::Load(filter, Bytes(whole.begin(), whole.begin() + long(length))),
                 vel::ArchiveException)
        << length;
  }
}

TEST(GlorvanicFilterFile, CountsTheFileCannotHoldAreRefused) {
  for (const int32_t count : {-1, INT32_MAX, 1000}) {
    for (int list = 0; list < 4; ++list) {
      ByteBuilder b;
      Settings(b, "", "1.0");
      // One list gets the bad count and the others 0, in the order parts, poles, element table,
      // ripple texts. At most 12 bytes follow it, so even 1000, a harmless number in itself, is
      // more than the file can hold.
      for (int i = 0; i < 4; ++i) b.I32(i == list ? count : 0);
      TCGlorvanicFilter filter;
      try {
        vel::testing::Load(filter, b.bytes());
        ADD_FAILURE() << "count " << count << " in list " << list << " was read";
      } catch (const vel::ArchiveException& e) {
        // The kind matters: the count itself must be refused, before running out of bytes while
        // reading elements.
        EXPECT_EQ(e.kind(), vel::ArchiveException::Kind::BadCount) << count << " " << list;
      }
    }
  }
}

TEST(GlorvanicFilterFile, TheThreeClassesAreRegisteredWithSchema100) {
  RegisterDesignToolsClasses();
  for (const char* name : {"TCGlorvanicFilter", "TCGlorvanicFilterData", "TCComplexPoleZero"}) {
    const vel::ClassRegistry::Entry* entry = vel::ClassRegistry::Instance().Find(name);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(entry->runtimeClass->schema, 100) << name;
    // An object made through the entry must report the name it was looked up by, or files would
    // load as another class.
    EXPECT_EQ(std::string(entry->create()->GetRuntimeClass().name), name);
  }
}

}  // namespace
