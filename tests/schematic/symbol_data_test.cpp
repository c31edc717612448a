/*
 * Pins down how symbols and their pins are stored, copied and protected against bad counts.
 * Expected bytes are put together field by field with ByteBuilder, compared with what Store gives,
 * and loaded back into a second record. Fields that are not stored are then filled in by hand, so
 * that one comparison covers the rest. Counts that the remaining bytes cannot satisfy must end in
 * a BadCount exception.
 */
#include "schematic/records/symbol_data.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/archive_exception.h"
#include "schematic/records/schematic_pin_data.h"
#include "schematic/records/schematic_record_classes.h"
#include "tests/support/record_bytes.h"

namespace {

using vel::ArchiveException;
using vel::Point;
using vel::testing::ByteBuilder;
using vel::testing::Bytes;
using vel::testing::Load;
using vel::testing::Store;

// The texts all differ, so two swapped in the file would show, and the ints are not zero, so a
// loaded 0 proves that they were not stored.
TCSymbolData SampleSymbol() {
  TCSymbolData symbol;
  symbol.symbolName = "Amp";
  symbol.libraryFile = "Lib.qvm";
  symbol.libraryFolder = "<system>";
  symbol.fourthText = "four";
  symbol.firstInt = 7;
  symbol.schematicPath = "amp.qvs";
  symbol.secondInt = 8;
  TCLineData line = TCLineData::Line({-16, 0}, {16, 4});
  line.Rasterise();  // as drawings are built; loading rasterises too
  symbol.lines.push_back(line);
  return symbol;
}

TEST(SymbolDataTest, FileFormPutsTheSchematicPathBeforeTheFourthTextAndLeavesTheIntsOut) {
  TCSymbolData symbol = SampleSymbol();
  // The record is filled with "four" before "amp.qvs", but the path comes first in the bytes.
  // Neither 7 nor 8 appears.
  const Bytes expected = ByteBuilder()
                             .Str("Amp")
                             .Str("Lib.qvm")
                             .Str("<system>")
                             .Str("amp.qvs")
                             .Str("four")
                             .I32(1)  // line count
                             .I32(0)  // kind: a straight line
                             .F32(1.0f)
                             .Pt(-16, 0)
                             .Pt(16, 4)
                             .I32(1)  // radius
                             .I32(0)
                             .I32(0)
                             .bytes();
  EXPECT_EQ(Store(symbol), expected);

  TCSymbolData loaded;
  Load(loaded, expected);
  EXPECT_EQ(loaded.firstInt, 0) << "the ints are not part of the file";
  EXPECT_EQ(loaded.secondInt, 0);
  loaded.firstInt = symbol.firstInt;
  loaded.secondInt = symbol.secondInt;
  EXPECT_EQ(loaded, symbol) << "texts and lines (with their pixels) come back";
}

TEST(SymbolDataTest, ArcsRoundTripByteForByte) {
  TCSymbolData symbol = SampleSymbol();
  TCLineData arc = TCLineData::Arc({0, 0}, 8, 0, 180);
  arc.Rasterise();  // as drawings are built: the sweep is taken from the angles
  symbol.lines.push_back(arc);
  const Bytes bytes = Store(symbol);
  TCSymbolData loaded;
  Load(loaded, bytes);
  // Storing the loaded symbol again must give the same bytes, which covers every stored field of
  // the arc without naming them here.
  EXPECT_EQ(Store(loaded), bytes);
  ASSERT_EQ(loaded.lines.size(), 2u);
  EXPECT_TRUE(loaded.lines[1].IsArc());
}

TEST(SymbolDataTest, TheTwoCopies) {
  const TCSymbolData source = SampleSymbol();

  TCSymbolData full;
  // The target starts with a line of its own, so a copy that appended instead of replacing would
  // leave two.
  full.lines.push_back(TCLineData::Line({0, 0}, {1, 1}));
  full.Copy(source);
  EXPECT_EQ(full, source);

  TCSymbolData keepsLines;
  keepsLines.lines.push_back(TCLineData::Line({0, 0}, {1, 1}));
  const std::vector<TCLineData> ownLines = keepsLines.lines;
  keepsLines.CopyTextsAndInts(source);
  EXPECT_EQ(keepsLines.lines, ownLines) << "a drawn object keeps the lines it was built from";
  // With the lines made equal, the comparison below can fail only over a text or an int.
  keepsLines.lines = source.lines;
  EXPECT_EQ(keepsLines, source) << "every text and int is taken";
}

TEST(SymbolDataTest, AHostileLineCountIsRefusedBeforeAllocating) {
  // Nothing follows the count in these bytes, so even 2 is too many. It has to be refused as a bad
  // count, not run into the end of the file.
  for (const int32_t count : {-1, 2, 0x7FFFFFFF}) {
    const Bytes bytes = ByteBuilder().Str("").Str("").Str("").Str("").Str("").I32(count).bytes();
    TCSymbolData symbol;
    try {
      Load(symbol, bytes);
      ADD_FAILURE() << "count " << count << " was accepted";
    } catch (const ArchiveException& e) {
      EXPECT_EQ(e.kind(), ArchiveException::Kind::BadCount) << count;
    }
  }
}

// ---- pins ------------------------------------------------------------------

TCGraphicPinObjectData Part(int16_t kind, const char* text) {
  // The negative numbers show whether signs survive storing and loading.
  TCGraphicPinObjectData part;
  part.kind = kind;
  part.text = text;
  part.visible = 1;
  part.firstPoint = {2, -3};
  part.valueA = 4;
  part.valueB = -5;
  return part;
}

TEST(SchematicPinDataTest, FileFormIsTheBaseRecordThenTheCountedParts) {
  TCSchematicPinData pin;
  pin.objectKind = 5;
  pin.visible = 1;
  pin.firstPoint = {-24, 0};
  pin.parts = {Part(1, "A"), Part(2, "?V")};

  ByteBuilder b;
  b.I16(0).I16(5).Str("").Str("").Str("").Pt(-24, 0).Pt(0, 0);
  b.U8(1).U8(0).I16(0).I16(0).U8(0).U8(1).U8(0).U8(0).U8(0);  // flags, size, orientation, no lists
  b.I32(2);
  // Writes the same two parts that the pin holds, in the same order. The second point of each was
  // never set and is stored as (0, 0).
  for (auto [kind, text] : {std::pair<int16_t, const char*>{1, "A"}, {2, "?V"}}) {
    b.I16(kind).Str(text).Pt(2, -3).Pt(0, 0).U8(1).I16(4).I16(-5).U8(0).U8(0);
  }
  EXPECT_EQ(Store(pin), b.bytes());

  TCSchematicPinData loaded;
  // Nine leftover parts against two in the file: any that survived the load would break the
  // comparison.
  loaded.parts.resize(9);
  Load(loaded, b.bytes());
  EXPECT_EQ(loaded, pin) << "loading replaces the parts held before";

  TCSchematicPinData assigned;
  assigned = pin;
  EXPECT_EQ(assigned, pin);
}

TEST(SchematicPinDataTest, PartsOutsideTheListAreRefused) {
  TCSchematicPinData pin;
  // A new pin's list is empty, so it is sized first to make the net name part available.
  pin.parts.resize(TCSchematicPinData::kComponentPartCount);
  EXPECT_NO_THROW(pin.PartAt(TCSchematicPinData::kNetName));
  EXPECT_THROW(pin.PartAt(5), std::invalid_argument);
  // Access through a const reference has to refuse a bad index in the same way.
  const TCSchematicPinData& constPin = pin;
  EXPECT_THROW(constPin.PartAt(99), std::invalid_argument);
}

TEST(SchematicPinDataTest, AHostilePartCountIsRefusedBeforeAllocating) {
  TCSchematicPinData pin;
  // Starts from the valid bytes of an empty pin, so that the part count is the only thing wrong
  // with the input.
  Bytes bytes = Store(pin);
  // The part count is the last field of an empty pin.
  bytes.resize(bytes.size() - 4);
  // This is 1,073,741,824 parts with not one byte behind them.
  const Bytes huge = ByteBuilder().I32(0x40000000).bytes();
  bytes.insert(bytes.end(), huge.begin(), huge.end());
  TCSchematicPinData loaded;
  try {
    Load(loaded, bytes);
    ADD_FAILURE() << "count accepted";
  } catch (const ArchiveException& e) {
    EXPECT_EQ(e.kind(), ArchiveException::Kind::BadCount);
  }
}

TEST(SchematicPinDataTest, RecordsAreCreatedByClassName) {
  // The classes are registered first, since Find gives null for a name that the registry does not
  // hold.
  RegisterSchematicRecordClasses();
  for (const char* name : {"TCSymbolData", "TCSchematicPinData", "TCSchematicObjectData"}) {
    EXPECT_NE(vel::ClassRegistry::Instance().Find(name), nullptr) << name;
  }
}

}  // namespace
