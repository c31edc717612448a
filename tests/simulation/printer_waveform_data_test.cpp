// The printer and waveform-window settings: defaults, stored bytes in both
// directions (the file order is not the declaration order), and what is
// not stored.

#include <gtest/gtest.h>

#include "tests/support/record_bytes.h"

#include "platform/archive_exception.h"
#include "simulation/records/printer_data.h"
#include "simulation/records/waveform_data.h"

namespace {

using vel::testing::ByteBuilder;
using vel::testing::Bytes;
using vel::testing::Load;
using vel::testing::Store;

// The two zeros are the counts of the value list and the text list that open each record. A filled
// block puts the floats after the first count and the strings after the second, as in
// HandMadeBlockLoadsIntoItsFields.
ByteBuilder EmptyReserved() { return std::move(ByteBuilder().I32(0).I32(0)); }

TEST(PrinterDataTest, DefaultBlockIsFloatBorderFloatThenRectangle) {
  TCPrinterData printer;
  const Bytes expected =
      EmptyReserved().F32(360.0f).I32(16).F32(1.0f).Rc(0, 0, 0, 0).bytes();
  EXPECT_EQ(Store(printer), expected);
}

// Each field gets a value other than its default, so one that the load skipped would fail its
// check.
TEST(PrinterDataTest, HandMadeBlockLoadsIntoItsFields) {
  const Bytes bytes = ByteBuilder()
                          .I32(1).F32(2.5f).I32(1).Str("r")  // spare slots
                          .F32(72.0f).I32(24).F32(0.5f).Rc(10, 20, 1010, 720)
                          .bytes();
  TCPrinterData printer;
  EXPECT_EQ(Load(printer, bytes), 0u);
  EXPECT_EQ(printer.SpareFloat1, 72.0f);
  EXPECT_EQ(printer.Border, 24);
  EXPECT_EQ(printer.SpareFloat2, 0.5f);
  EXPECT_EQ(printer.PageRect, vel::Rect(10, 20, 1010, 720));
  EXPECT_EQ(printer.Reserved.Values, std::vector<float>{2.5f});
  EXPECT_EQ(printer.Reserved.Texts, std::vector<std::string>{"r"});
  EXPECT_EQ(Store(printer), bytes) << "the block goes back byte for byte";
}

TEST(PrinterDataTest, ShortBlockRaisesTheArchiveException) {
  Bytes bytes = Store(*std::make_unique<TCPrinterData>());
  // The rectangle is stored last, so one missing byte cuts into its final number after the other
  // fields have been read.
  bytes.pop_back();
  TCPrinterData printer;
  EXPECT_THROW(Load(printer, bytes), vel::ArchiveException);
}

// Pairing the values with the file order gives the defaults IntC = 6, IntE = 4, IntF = 1 and IntG
// = 1, with IntD and IntA at zero.
TEST(WaveformDataTest, DefaultBlockIsSixIntsInFileOrderThenTheZeroBlock) {
  TCWaveformData waveform;
  ByteBuilder expected = EmptyReserved();
  // IntD, IntA, IntC, IntE, IntF, IntG; IntB is not stored.
  for (int32_t v : {0, 0, 6, 4, 1, 1}) expected.I32(v);
  for (size_t i = 0; i < TCWaveformData::kBlockSize; ++i) expected.U8(0);
  EXPECT_EQ(Store(waveform), expected.bytes());
}

TEST(WaveformDataTest, EveryIntGoesToItsPlaceAndTheBlockTravelsRaw) {
  ByteBuilder bytes = EmptyReserved();
  for (int32_t v : {4, 1, 3, 5, 6, 7}) bytes.I32(v);  // D A C E F G
  // Each byte differs from its neighbours, so a shifted or reordered block is noticed; index 43
  // holds 160 + 43 = 203, still within a byte.
  for (size_t i = 0; i < TCWaveformData::kBlockSize; ++i) bytes.U8(uint8_t(0xA0 + i));
  TCWaveformData waveform;
  waveform.IntB = 42;
  EXPECT_EQ(Load(waveform, bytes.bytes()), 0u);
  EXPECT_EQ(waveform.IntA, 1);
  EXPECT_EQ(waveform.IntB, 42) << "not stored: a load leaves it";
  EXPECT_EQ(waveform.IntC, 3);
  EXPECT_EQ(waveform.IntD, 4);
  EXPECT_EQ(waveform.IntE, 5);
  EXPECT_EQ(waveform.IntF, 6);
  EXPECT_EQ(waveform.IntG, 7);
  EXPECT_EQ(waveform.Block[0], 0xA0);
  EXPECT_EQ(waveform.Block[43], 0xA0 + 43);
  // IntB is 42 at this point, and the bytes still match, so storing leaves it out as well.
  EXPECT_EQ(Store(waveform), bytes.bytes());
}

// Copy has to carry IntB itself, because a store followed by a load would lose it. IntG is set to
// 0 since its default is 1 and an unchanged field would prove nothing.
TEST(WaveformDataTest, CopyTakesEveryField) {
  TCWaveformData source;
  source.Block[7] = 9;
  source.IntB = 3;
  source.IntG = 0;
  source.Reserved.Texts = {"x"};
  TCWaveformData copy;
  copy.Copy(source);
  EXPECT_EQ(copy, source);
}

}  // namespace
