/*
 * Checks the stored bytes, defaults and registration of the settings records for drawing, colours,
 * fonts and general options. Expected blocks are built with PutInt or picked apart with IntAt at
 * fixed offsets, and the bytes are then loaded into a fresh record to compare the two. The
 * drawing, colour and general records begin with a reserved block, eight bytes long when empty,
 * which shifts the offsets of what follows; the font record starts directly with its point sizes.
 * Loading also holds oversized fonts to a limit, and storing the general record changes the record
 * itself.
 */
#include <gtest/gtest.h>

#include "tests/support/record_bytes.h"

#include <bit>
#include <climits>
#include <string>
#include <vector>

#include "foundation/font_settings.h"
#include "platform/byte_stream.h"
#include "simulation/records/simulation_record_classes.h"
#include "simulation/records/velmoranth_color_data.h"
#include "simulation/records/velmoranth_draw_data.h"
#include "simulation/records/velmoranth_font_data.h"
#include "simulation/records/velmoranth_generic.h"

namespace {

using vel::testing::Bytes;
using vel::testing::Load;
using vel::testing::Store;

// Appends the lowest byte first. Shifting the unsigned form gives the two's complement bytes of a
// negative value, so -40 goes out as D8 FF FF FF.
void PutInt(Bytes& out, int32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(uint32_t(value) >> (8 * i)));
}

// Puts four bytes back together in the order PutInt writes them. The bounds check of at() makes a
// block that is too short throw instead of reading past its end.
int32_t IntAt(const Bytes& bytes, size_t offset) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= uint32_t(bytes.at(offset + i)) << (8 * i);
  return int32_t(value);
}

// Two zero counts of four bytes each, one for the floats and one for the texts.
const Bytes kEmptyReserved(8, 0);

TEST(DrawDataTest, DefaultBlockIsReservedThen106Bytes) {
  TCVelmoranthDrawData draw;
  Bytes expected = kEmptyReserved;
  // Grid 32, display, place, rubber band, not orthogonal, no grid steps,
  // grab 8, encloses all, hide labels, schematic border, not fastest,
  // symbol editor grid 4 and grab 1.
  for (int32_t v : {32, 1, 1, 1, 0, 0, 8, 1, 1, 1, 0, 4, 1}) PutInt(expected, v);
  // These two are single bytes between two runs of 13 ints, which gives 13 * 4 + 2 + 13 * 4 = 106
  // bytes.
  expected.push_back(1);
  expected.push_back(0);
  // Spare flag, dots shown, dot size 8, repeat pasting, spare, both floating
  // label switches off, offsets (0, -40) and (0, 16), 32768, waveform border.
  for (int32_t v : {1, 1, 8, 1, 0, 0, 0, 0, -40, 0, 16, 32768, 1}) PutInt(expected, v);
  const Bytes bytes = Store(draw);
  EXPECT_EQ(bytes.size(), kEmptyReserved.size() + 106);
  EXPECT_EQ(bytes, expected);
}

// Every stored field gets the number of its place in the file, so a swapped
// pair shows as two numbers out of order.
TEST(DrawDataTest, FieldsGoToTheirPlacesAndComeBack) {
  TCVelmoranthDrawData draw;
  // The pointers stand in file order, so this table and the one after it are the test's statement
  // of the layout; the expected numbers follow from the position in them.
  int32_t* const intsBeforeBytes[] = {&draw.GridSize,
                                      &draw.DisplayGrid,
                                      &draw.PlaceOnGrid,
                                      &draw.Rubberband,
                                      &draw.OrthogonalWires,
                                      &draw.MoveInGridSteps,
                                      &draw.GrabDistance,
                                      &draw.SelectionEnclosesAll,
                                      &draw.HideLabelsOnMove,
                                      &draw.DrawSchematicBorder,
                                      &draw.FastestDrawing,
                                      &draw.SymbolEditorGridSize,
                                      &draw.SymbolEditorGrabDistance};
  int32_t* const intsAfterBytes[] = {&draw.SpareFlag,
                                     &draw.ConnectionDots,
                                     &draw.ConnectionDotSize,
                                     &draw.RepeatPasting,
                                     &draw.SpareInt1,
                                     &draw.FloatingLabelsSchematic,
                                     &draw.FloatingLabelsGraphs,
                                     &draw.LabelOffset1X,
                                     &draw.LabelOffset1Y,
                                     &draw.LabelOffset2X,
                                     &draw.LabelOffset2Y,
                                     &draw.SpareInt2,
                                     &draw.DrawWaveformBorder};
  // The first run gets 100 to 112 and the second 113 to 125, with the two bytes marked separately
  // in between.
  int32_t place = 100;
  for (int32_t* field : intsBeforeBytes) *field = place++;
  draw.SpareByte1 = 0xA1;
  draw.SpareByte2 = 0xA2;
  for (int32_t* field : intsAfterBytes) *field = place++;
  // These four are not stored. A value unlike their defaults lets the check after loading tell
  // whether they came from the file.
  draw.SpareInt3 = draw.SpareInt4 = draw.SpareInt5 = draw.SpareInt6 = -7;
  // One float makes the reserved block 12 bytes instead of 8, so the test also shows that the
  // fields follow a block of varying length.
  draw.Reserved.Values = {1.5f};

  const Bytes bytes = Store(draw);
  const size_t start = kEmptyReserved.size() + 4;  // one float in the reserved block
  for (size_t i = 0; i < 13; ++i) EXPECT_EQ(IntAt(bytes, start + 4 * i), int32_t(100 + i));
  // The first 13 ints fill offsets 0 to 51, so the bytes sit at 52 and 53 and the second run
  // starts at 54.
  EXPECT_EQ(bytes[start + 52], 0xA1);
  EXPECT_EQ(bytes[start + 53], 0xA2);
  for (size_t i = 0; i < 13; ++i) EXPECT_EQ(IntAt(bytes, start + 54 + 4 * i), int32_t(113 + i));
  ASSERT_EQ(bytes.size(), start + 106);

  TCVelmoranthDrawData loaded;
  Load(loaded, bytes);
  EXPECT_EQ(loaded.SpareInt3, 136) << "the memory-only spares keep their defaults";
  EXPECT_EQ(loaded.SpareInt6, 32);
  // The loaded record holds defaults in the four unstored fields, so they are set to match before
  // the whole records are compared.
  loaded.SpareInt3 = loaded.SpareInt4 = loaded.SpareInt5 = loaded.SpareInt6 = -7;
  EXPECT_EQ(loaded, draw);

  // Copy gets no such help: it has to bring the four unstored fields along by itself.
  TCVelmoranthDrawData copy;
  copy.Copy(draw);
  EXPECT_EQ(copy, draw);
}

TEST(ColorDataTest, DefaultsAreThePageAndObjectColours) {
  TCVelmoranthColorData colors;
  const Bytes bytes = Store(colors);
  // 21 colours of four bytes each make 84.
  ASSERT_EQ(bytes.size(), kEmptyReserved.size() + 84);
  // The file begins with the colour at index 1, the grid, and continues with index 0, the page
  // background. That is why the white of ColorAt(0) is found at offset 12.
  EXPECT_EQ(IntAt(bytes, 8), 0) << "the grid colour comes first";
  EXPECT_EQ(IntAt(bytes, 12), 0xFFFFFF) << "then the page background";
  EXPECT_EQ(colors.ColorAt(0), vel::Color::Rgb(255, 255, 255));
  EXPECT_EQ(colors.ColorAt(2), vel::Color::Rgb(0, 0, 255)) << "components are blue";
  EXPECT_EQ(colors.ColorAt(5), vel::Color::Rgb(255, 127, 0)) << "pins orange";
  EXPECT_EQ(colors.ColorAt(8), vel::Color::Rgb(0, 128, 0)) << "labels green";
  EXPECT_EQ(colors.ColorAt(14), vel::Color::Rgb(0, 0, 127)) << "text dark blue";
  EXPECT_EQ(colors.ColorAt(17), vel::Color::Rgb(127, 0, 127)) << "wires purple";
  // From index 2 on the colours come in triples of normal, selected and highlighted. The loop
  // visits 2, 5, 8, 11, 14 and 17 and stops before index 20, which holds the printing switch.
  for (size_t first = 2; first < 20; first += 3) {
    EXPECT_EQ(colors.ColorAt(first + 1), vel::Color::Rgb(255, 0, 0)) << "selected is red";
    EXPECT_EQ(colors.ColorAt(first + 2), vel::Color::Rgb(255, 100, 255)) << "highlight is pink";
  }
  EXPECT_EQ(colors.Colors[20], 0u) << "black-and-white printing is off";
}

TEST(ColorDataTest, FileOrderSwapsTheFirstTwoAndTwoTriples) {
  TCVelmoranthColorData colors;
  // Each entry carries its own index plus 100, so a value read from the file tells which entry was
  // written at that place.
  for (size_t i = 0; i < TCVelmoranthColorData::kColorCount; ++i)
    colors.Colors[i] = uint32_t(100 + i);
  const Bytes bytes = Store(colors);
  // Read as place to index: place 0 holds entry 1, places 11 to 13 hold entries 14 to 16, and
  // places 14 to 16 hold entries 11 to 13.
  const int32_t order[] = {1,  0,  2,  3,  4,  5,  6,  7,  8,  9, 10,
                           14, 15, 16, 11, 12, 13, 17, 18, 19, 20};
  for (size_t i = 0; i < std::size(order); ++i) {
    EXPECT_EQ(IntAt(bytes, 8 + 4 * i), 100 + order[i]) << "place " << i;
  }
  TCVelmoranthColorData loaded;
  // Loading has to undo the same reordering, otherwise the swapped entries would come back in each
  // other's slots.
  Load(loaded, bytes);
  EXPECT_EQ(loaded, colors);
}

TEST(ColorDataTest, DiffersLooksAtWordsFiveToSevenOnly) {
  for (size_t index = 0; index < TCVelmoranthColorData::kColorCount; ++index) {
    TCVelmoranthColorData a, b;
    // Flipping one bit makes the entry differ from its default whatever that default is.
    b.Colors[index] ^= 0x10;
    EXPECT_EQ(a.Differs(b), index >= 5 && index <= 7) << index;
  }
}

TEST(FontDataTest, DefaultsAndFileForm) {
  TCVelmoranthFontData fonts;
  for (size_t slot = 0; slot < vel::kFontSlotCount; ++slot) {
    EXPECT_EQ(fonts.Faces[slot], "Times New Roman");
    EXPECT_EQ(fonts.Fonts[slot], vel::DefaultFonts()[slot]);
  }
  EXPECT_EQ(fonts.PointSizes[2], 140);
  EXPECT_EQ(fonts.PointSizes[6], 8);

  const Bytes bytes = Store(fonts);
  // Ten point sizes take 40 bytes, ten faces take 16 each (a length byte and the 15 letters of
  // Times New Roman), and ten font descriptions take 60 each.
  ASSERT_EQ(bytes.size(), 40u + 10u * 16u + 600u);
  EXPECT_EQ(IntAt(bytes, 0), 200);
  EXPECT_EQ(IntAt(bytes, 8), 140);
  EXPECT_EQ(bytes[40], 15) << "then the faces";
  // The letters start at 41, behind the length byte at 40, and end before 56.
  EXPECT_EQ(std::string(bytes.begin() + 41, bytes.begin() + 56), "Times New Roman");
  const size_t firstFont = 40 + 160;
  // Slot 0 has point size 200, in tenths of a point. A height of -27 agrees with 20 points at 96
  // dots per inch: 20 * 96 / 72 is 26.7.
  EXPECT_EQ(IntAt(bytes, firstFont), -27);
  EXPECT_EQ(IntAt(bytes, firstFont + 16), 700) << "slot 0 is bold";
  // Inside a description the weight lies at offset 16 and the face name at 28.
  EXPECT_EQ(std::string(bytes.begin() + firstFont + 28, bytes.begin() + firstFont + 43),
            "Times New Roman");
}

TEST(FontDataTest, DescriptionsSurviveByteForByte) {
  TCVelmoranthFontData fonts;
  fonts.Fonts[3].SetFaceName("Arial");
  // A comparison of names as texts would miss this byte. It shows that the name field travels
  // whole, with whatever lies after the zero.
  fonts.Fonts[3].faceName[30] = 0xEE;  // behind the terminating zero
  fonts.Fonts[9].escapement = 900;
  fonts.Faces[3] = "Arial";
  fonts.PointSizes[3] = 95;
  TCVelmoranthFontData loaded;
  Load(loaded, Store(fonts));
  EXPECT_EQ(loaded, fonts);
  EXPECT_EQ(loaded.Fonts[3].ToBytes(), fonts.Fonts[3].ToBytes());

  // The copy constructor and the conversion to font settings have to carry the descriptions over
  // unchanged as well.
  const TCVelmoranthFontData copied(fonts);
  EXPECT_EQ(copied, fonts);
  EXPECT_EQ(MakeFontSettings(fonts).fonts, fonts.Fonts);
}

// A settings file with every font far beyond the dialog's sizes: each is
// held to the largest size offered, sign and all other fields kept.
TEST(FontDataTest, SizesBeyondTheDialogsAreHeldOnLoad) {
  TCVelmoranthFontData hostile;
  for (size_t slot = 0; slot < vel::kFontSlotCount; ++slot) {
    // Odd and even slots take opposite signs, so both directions of the limit are tried for sizes
    // and heights; the widths follow a rhythm of three to mix the combinations.
    hostile.PointSizes[slot] = slot % 2 ? 51650 : -40;
    hostile.Fonts[slot].height = slot % 2 ? -20220 : 30000;
    hostile.Fonts[slot].width = slot % 3 ? 0 : 20220;
  }
  // INT32_MIN has no positive counterpart in 32 bits, so a limit worked out by negating the height
  // would overflow on it.
  hostile.Fonts[4].height = INT32_MIN;
  TCVelmoranthFontData loaded;
  Load(loaded, Store(hostile));
  for (size_t slot = 0; slot < vel::kFontSlotCount; ++slot) {
    // A point size is held between 0 and 5120: 51650 becomes 5120 and -40 becomes 0.
    EXPECT_EQ(loaded.PointSizes[slot], slot % 2 ? 5120 : 0) << slot;
    // Heights are limited by magnitude and keep their sign: -20220 gives -683 and 30000 gives 683.
    // Slot 4 is even but negative, so it needs its own branch.
    EXPECT_EQ(loaded.Fonts[slot].height, slot == 4 ? -683 : slot % 2 ? -683 : 683) << slot;
    EXPECT_EQ(loaded.Fonts[slot].width, slot % 3 ? 0 : 683) << slot;
    EXPECT_EQ(loaded.Fonts[slot].weight, hostile.Fonts[slot].weight) << slot;
  }
  // Sizes the dialog accepts load as they are: 100 points, and its largest.
  TCVelmoranthFontData largest;
  // The limit itself must pass, so a record at exactly 5120 has to load without any change.
  largest.PointSizes[0] = 5120;
  largest.Fonts[0] = vel::PointFont(5120, "Arial");
  largest.PointSizes[1] = 1000;
  largest.Fonts[1] = vel::PointFont(1000, "Arial");
  TCVelmoranthFontData again;
  Load(again, Store(largest));
  EXPECT_EQ(again, largest);
}

TEST(GenericTest, StoringMarksTheRecordSaved) {
  TCVelmoranthGeneric generic;
  ASSERT_EQ(generic.SavedFlag, 0);
  // The expected block holds a saved flag of 1 although the record still has 0 at this point, so
  // the flag must be set before it is written.
  Bytes expected = kEmptyReserved;
  expected.insert(expected.end(), {0, 0});  // two empty spare texts
  // The bits of the float are passed through PutInt, which writes 2.0 as 0x40000000, lowest byte
  // first.
  PutInt(expected, std::bit_cast<int32_t>(2.0f));
  PutInt(expected, 1);                               // saved
  PutInt(expected, 200);                             // spare int
  expected.insert(expected.end(), {0, 0, 0, 0, 0});  // five empty paths
  PutInt(expected, 0);                               // no ints in the list
  PutInt(expected, 1);                               // model search option
  EXPECT_EQ(Store(generic), expected);
  EXPECT_EQ(generic.SavedFlag, 1) << "the record itself says saved afterwards";
}

TEST(GenericTest, RoundTripAndDamagedCounts) {
  TCVelmoranthGeneric generic;
  generic.LibrarySetupPath = "C:\\Data\\Default\\Velmoranth.jdb";
  generic.SchematicPattern = "/home/u/Examples/.qvs";
  generic.ScaleFactor = 1.25f;
  generic.IntList = {4, -1, 7};
  generic.ModelSearchOption = 0;
  const Bytes bytes = Store(generic);
  TCVelmoranthGeneric loaded;
  // Five old entries against three stored ones: this list shrinks to the stored count, unlike the
  // lists in the reserved block.
  loaded.IntList = {9, 9, 9, 9, 9};
  Load(loaded, bytes);
  EXPECT_EQ(loaded, generic) << "the list takes the stored count";

  Bytes damaged = bytes;
  // The offset is counted from the end, past the search option (4 bytes), three ints (12) and the
  // count itself (4), so the lengths of the texts in front do not matter.
  const size_t countAt = damaged.size() - 4 - 3 * 4 - 4;
  ASSERT_EQ(IntAt(damaged, countAt), 3);
  damaged[countAt] = 0xFF;
  damaged[countAt + 1] = 0xFF;  // 65535 ints in a few bytes
  TCVelmoranthGeneric refused;
  EXPECT_THROW(Load(refused, damaged), vel::ArchiveException);
}

TEST(SettingsRecordsTest, AreRegisteredWithTheirSchemas) {
  RegisterSimulationRecordClasses();
  const auto& registry = vel::ClassRegistry::Instance();
  // One registration call covers the four settings records together with TCFont and TCTextBitmap,
  // and the schema numbers differ between them.
  for (const auto& [name, schema] :
       std::vector<std::pair<const char*, uint16_t>>{{"TCVelmoranthGeneric", 101},
                                                     {"TCVelmoranthDrawData", 100},
                                                     {"TCVelmoranthColorData", 100},
                                                     {"TCVelmoranthFontData", 100},
                                                     {"TCFont", 1},
                                                     {"TCTextBitmap", 100}}) {
    const auto* entry = registry.Find(name);
    // Stops the test on a missing class, since the next check dereferences the entry.
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(entry->runtimeClass->schema, schema) << name;
  }
}

}  // namespace
