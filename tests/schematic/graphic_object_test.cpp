/*
 * Follows a TCGraphicObject from construction through storing, loading, copying and its base
 * operations. A sample object and a hand-written byte string describe the same stored form, and
 * the tests compare them in both directions, so a change to the stored fields has to be made in
 * both. The archive test sends the sample through a stream in which the class name tells the
 * reader what to create, which is why the record classes are registered first.
 */
#include "schematic/records/graphic_object.h"

#include <gtest/gtest.h>

#include "platform/serializable.h"
#include "schematic/records/schematic_record_classes.h"
#include "tests/support/record_bytes.h"

namespace {

using vel::Color;
using vel::Point;
using vel::Rect;
using vel::testing::ByteBuilder;
using vel::testing::Bytes;
using vel::testing::Load;
using vel::testing::Store;

// Every stored field set to a value of its own, so a field written in the
// wrong place shows in the bytes.
TCGraphicObject Sample() {
  // The numbers mostly rise in stored order, so a misplaced byte names its own field: 35 belongs
  // to height and 36 to width. lineDirection and symbolEditor are left as constructed.
  TCGraphicObject o;
  o.spareShort = -2;
  o.halfSize = {3, 4};
  o.screenRect = {5, 6, 7, 8};
  o.selected = 9;
  o.wireMark = 10;
  o.grabOffset = {11, 12};
  o.screenPosition = {13, 14};
  o.objectKind = 15;
  o.hitTestable = 16;
  o.highlighted = 17;
  o.textImage = 18;
  o.imageKind = 19;
  o.lineCount = 20;
  o.normalColor = Color(0x00212223);
  o.selectedColor = Color(0x00242526);
  o.highlightColor = Color(0x00272829);
  o.drawingType = 30;
  o.lineStart = {31, 32};
  o.lineEnd = {33, 34};
  o.height = 35;
  o.width = 36;
  o.logicalPosition = {37, 38};
  o.logicalEndPoint = {39, 40};
  o.currentColor = Color(0xFF414243);  // the top byte travels too
  // 0.75 has an exact binary form, so it can be compared without a tolerance after loading.
  o.zoom = 0.75f;
  o.text = "V(out)";
  o.recordPosition = {45, 46};
  o.drawingOffset = {47, 48};
  o.mirrored = 49;
  o.rotation = 50;
  o.namedWire = 51;
  o.pageNumber = 52;
  o.pageName = "Page52";
  o.textFontChoice = 53;
  // Has no counterpart in SampleBytes, which ends with the font choice 53.
  o.spareByte = 54;
  return o;
}

// Built on the first call and shared by reference afterwards. The values are spelled out instead
// of being taken from Store, because a mistake made alike in storing and loading would otherwise
// cancel itself out.
const Bytes& SampleBytes() {
  static const Bytes bytes = ByteBuilder()
                                 .I16(-2)            // spare short
                                 .I32(3).I32(4)      // half size
                                 .Rc(5, 6, 7, 8)     // screen rectangle
                                 .U8(9).U8(10)       // selected, wire mark
                                 .Pt(11, 12)         // grab offset
                                 .Pt(13, 14)         // screen position
                                 .I16(15)            // object kind
                                 .U8(16).U8(17)      // hit-testable, highlighted
                                 .U8(18).U8(19)      // text image flag, image kind
                                 .I16(20)            // line count
                                 .U32(0x00212223)    // normal colour
                                 .U32(0x00242526)    // selected colour
                                 .U32(0x00272829)    // highlight colour
                                 .U8(30)             // drawing type
                                 .Pt(31, 32)         // line start
                                 .Pt(33, 34)         // line end
                                 .U16(35).U16(36)    // height before width
                                 .Pt(37, 38)         // logical position
                                 .Pt(39, 40)         // logical end point
                                 .U32(0xFF414243)    // current colour
                                 .F32(0.75f)         // zoom
                                 .Str("V(out)")      // text
                                 .Pt(45, 46)         // record position
                                 .Pt(47, 48)         // drawing offset
                                 .U8(49).U8(50).U8(51)  // mirrored, rotation, named wire
                                 .I32(52)            // page number
                                 .Str("Page52")      // page name
                                 .I16(53)            // text font choice
                                 .bytes();
  return bytes;
}

// Zeroed memory is not a new object: hitTestable, rotation, lineCount and objectKind start at 1,
// textFontChoice at -1, zoom at 1.0, and the three colours have values of their own.
TEST(GraphicObjectTest, ConstructedAsAnObjectWithNoPictureYet) {
  const TCGraphicObject o;
  EXPECT_EQ(o.selected, 0);
  EXPECT_EQ(o.highlighted, 0);
  EXPECT_EQ(o.wireMark, 0);
  EXPECT_EQ(o.hitTestable, 1);
  EXPECT_EQ(o.textImage, 0);
  EXPECT_EQ(o.imageKind, 0);
  EXPECT_EQ(o.mirrored, 0);
  EXPECT_EQ(o.rotation, 1);
  EXPECT_EQ(o.drawingType, 0);
  EXPECT_EQ(o.lineCount, 1);
  EXPECT_EQ(o.objectKind, 1);
  EXPECT_EQ(o.textFontChoice, -1);
  EXPECT_EQ(o.zoom, 1.0f);
  EXPECT_EQ(o.spareShort, 0);
  EXPECT_EQ(o.normalColor, Color::Rgb(0x80, 0x80, 0x80)) << "grey";
  EXPECT_EQ(o.highlightColor, Color::Rgb(0, 0xFF, 0xFF)) << "cyan";
  EXPECT_EQ(o.selectedColor, Color::Rgb(0xFF, 0, 0)) << "red";
  EXPECT_EQ(o.screenRect, Rect());
  EXPECT_EQ(o.logicalPosition, Point());
  EXPECT_EQ(o.namedWire, 0);
  EXPECT_EQ(o.pageNumber, 0);
  EXPECT_TRUE(o.text.empty() && o.pageName.empty());
}

TEST(GraphicObjectTest, FileFormHasEveryStoredFieldInItsPlace) {
  TCGraphicObject o = Sample();
  EXPECT_EQ(Store(o), SampleBytes());

  // Loads from the hand-written bytes, not from what Store just produced, so each direction is
  // checked on its own.
  TCGraphicObject loaded;
  Load(loaded, SampleBytes());
  TCGraphicObject expected = Sample();
  expected.spareByte = 0;  // not stored: a loaded object keeps its own
  EXPECT_EQ(loaded, expected);
  // Storing the loaded object again shows that no stored value was lost, whatever fields the
  // equality operator looks at.
  EXPECT_EQ(Store(loaded), SampleBytes());
}

TEST(GraphicObjectTest, ShortReadFailsWithEndOfFile) {
  const Bytes& bytes = SampleBytes();
  // The cuts leave nothing at all, half of the first 16-bit field, a stop among the fixed-size
  // fields before the first string, and everything but the last byte of the font choice.
  for (size_t cut : {size_t(0), size_t(1), size_t(40), bytes.size() - 1}) {
    TCGraphicObject o;
    try {
      Load(o, Bytes(bytes.begin(), bytes.begin() + ptrdiff_t(cut)));
      // Reached only when Load did not throw. The failure is not fatal, so the remaining cuts are
      // still tried.
      ADD_FAILURE() << "cut at " << cut;
    } catch (const vel::ArchiveException& e) {
      // Either kind passes. Another kind fails here, and an exception of another type is not
      // caught by this handler and fails the test.
      EXPECT_TRUE(e.kind() == vel::ArchiveException::Kind::EndOfFile ||
                  e.kind() == vel::ArchiveException::Kind::BadCount)
          << "cut at " << cut;
    }
  }
}

TEST(GraphicObjectTest, TravelsAsAnObjectCreatedByClassName) {
  RegisterSchematicRecordClasses();
  TCGraphicObject o = Sample();
  vel::MemoryStream out;
  {
    // The inner scope ends the storing archive before the stream is read, so nothing it might
    // still hold is missing from the bytes.
    vel::Archive ar(out, vel::Archive::Mode::Store);
    ar.WriteObject(&o);
  }
  const Bytes header = ByteBuilder().U16(0xFFFF).U16(100).U16(15).bytes();
  // 15 is the length of the class name, also the third header word. The three 16-bit words take
  // bytes 0 to 5 and the name bytes 6 to 20; without this check the iterators below could run past
  // the end.
  ASSERT_GE(out.Bytes().size(), header.size() + 15);
  EXPECT_EQ(Bytes(out.Bytes().begin(), out.Bytes().begin() + 6), header);
  EXPECT_EQ(std::string(out.Bytes().begin() + 6, out.Bytes().begin() + 21), "TCGraphicObject");

  vel::MemoryStream in(out.Bytes());
  vel::Archive ar(in, vel::Archive::Mode::Load);
  std::unique_ptr<TCGraphicObject> loaded = ar.ReadOwnedObject<TCGraphicObject>();
  // Fatal on purpose, since the next lines dereference the pointer.
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->text, "V(out)");
  EXPECT_EQ(loaded->pageName, "Page52");
}

// The line direction describes the picture, which the drawn object copies
// only when it is ready: the base keeps the target's own.
TEST(GraphicObjectTest, CopyFromTakesEverythingButTheSpareByteAndTheLineDirection) {
  TCGraphicObject source = Sample();
  // Sample does not set these two, so they get values here: the 3 must stay behind and the 1 must
  // arrive.
  source.lineDirection = 3;
  source.symbolEditor = 1;
  TCGraphicObject target;
  // 99 and 6 differ from the source's 54 and 3, so copying either one would show.
  target.spareByte = 99;
  target.lineDirection = 6;
  target.CopyFrom(source);
  TCGraphicObject expected = Sample();
  expected.spareByte = 99;
  expected.lineDirection = 6;
  expected.symbolEditor = 1;
  EXPECT_EQ(target, expected);
  target.CopyFrom(target);
  EXPECT_EQ(target, expected) << "copying onto itself changes nothing";
}

TEST(GraphicObjectTest, BaseOperationsOfAnObjectWithoutPicture) {
  TCGraphicObject o;
  EXPECT_TRUE(o.ReservedCheckA(7));
  EXPECT_EQ(o.ReservedQueryB(1, 2, 3, 4), 0);
  EXPECT_TRUE(o.ReservedCheckC(1, 2, 3, 4));
  EXPECT_TRUE(o.ReservedCheckD(1, 2, 3, 4));
  // A new object has hitTestable set to 1, yet the base class reports no hit.
  EXPECT_FALSE(o.HitTest(0, 0, true));
  // Both drawing calls succeed with a null context, so the base versions must not use it.
  EXPECT_TRUE(o.Draw(nullptr));
  EXPECT_TRUE(o.DrawText(nullptr, 0, 0));

  // A rectangle set by hand has to survive every call up to GetRect; a derived class that computes
  // its own would change it.
  o.screenRect = {1, 2, 3, 4};
  o.CalcRect(100, 100);
  o.Mirror();
  o.Rotate();
  o.Flip();
  Rect r;
  o.GetRect(r);
  EXPECT_EQ(r, Rect(1, 2, 3, 4)) << "the base computes no rectangle";

  o.Select();
  EXPECT_EQ(o.selected, 1);
  // Highlighting comes after Select so that a highlight which cleared the selection would be seen.
  o.SetHighlight(true);
  EXPECT_EQ(o.highlighted, 1);
  EXPECT_EQ(o.selected, 1) << "the base highlight leaves the selection";
  o.Deselect();
  o.SetHighlight(false);
  EXPECT_EQ(o.selected, 0);
  EXPECT_EQ(o.highlighted, 0);

  o.SetPosition({5, 6});
  o.SetEndPosition({7, 8});
  // SetOffset returns the offset it was given, and GetOffset below shows that it was kept as well.
  EXPECT_EQ(o.SetOffset(-1, -2), Point(-1, -2));
  EXPECT_EQ(o.logicalPosition, Point(5, 6));
  EXPECT_EQ(o.logicalEndPoint, Point(7, 8));
  EXPECT_EQ(o.GetOffset(), Point(-1, -2));
  o.screenPosition = {9, 10};
  EXPECT_EQ(o.GetScreenPosition(), Point(9, 10));
  o.objectKind = 13;
  EXPECT_EQ(o.GetKind(), 13);
}

}  // namespace
