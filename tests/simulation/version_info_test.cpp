/*
 * Pins down the byte layout of the version record and its uneven handling of versions. Storing
 * writes ProgramVersion, while loading puts that same string into FileVersion and leaves
 * ProgramVersion alone, so a record that is read and stored again carries the reader's own
 * version. The tests also cover the spare slots, copying, a truncated block and a round trip
 * through an archive.
 */
#include "simulation/records/version_info.h"

#include <gtest/gtest.h>

#include "tests/support/record_bytes.h"

#include "simulation/records/simulation_record_classes.h"

namespace {

using vel::testing::Bytes;
using vel::testing::Load;
using vel::testing::Store;

TEST(VersionInfoTest, NewRecordWritesVersionOneAndTwoZeros) {
  TCVersionInfo info;
  EXPECT_EQ(info.FileVersion, "1");
  EXPECT_EQ(info.ProgramVersion, "1");
  // Two four-byte counts, for spare values and spare texts, come first, then four length-prefixed
  // strings: ProgramVersion, Text2, Text3 and Text4. The last 0 is the empty Text4.
  EXPECT_EQ(Store(info), Bytes({0, 0, 0, 0, 0, 0, 0, 0, 1, '1', 1, '0', 1, '0', 0}));
}

TEST(VersionInfoTest, WritesTheProgramVersionAndReadsIntoTheFileVersion) {
  TCVersionInfo writer;
  writer.ProgramVersion = "2";
  writer.FileVersion = "9";  // what this writer once read: never written
  writer.Text2 = "b";
  writer.Text3 = "c";
  writer.Text4 = "d";
  writer.Reserved.Texts = {"r"};
  const Bytes expected = {0, 0, 0, 0, 1, 0, 0, 0, 1, 'r',
                          1, '2', 1, 'b', 1, 'c', 1, 'd'};
  EXPECT_EQ(Store(writer), expected);

  TCVersionInfo reader;
  Load(reader, expected);
  EXPECT_EQ(reader.FileVersion, "2");
  EXPECT_EQ(reader.ProgramVersion, "1") << "loading never changes what we write";
  EXPECT_EQ(reader.Text2, "b");
  EXPECT_EQ(reader.Text3, "c");
  EXPECT_EQ(reader.Text4, "d");
  EXPECT_EQ(reader.Reserved, writer.Reserved);

  // Written again, the reader's own version goes out, not the one it read.
  EXPECT_EQ(Store(reader), Bytes({0, 0, 0, 0, 1, 0, 0, 0, 1, 'r',
                                  1, '1', 1, 'b', 1, 'c', 1, 'd'}));
}

TEST(VersionInfoTest, LoadingKeepsPreSizedSpareSlots) {
  TCVersionInfo info;
  info.Reserved.Values.assign(4, 5.0f);
  // The count is 1 and the bytes 0, 0, 0x80, 0x3F are 1.0f in little-endian order, so only the
  // first of the four slots changes.
  Load(info, Bytes({1, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0, 0, 1, '3', 0, 0, 0}));
  EXPECT_EQ(info.Reserved.Values, (std::vector<float>{1.0f, 5.0f, 5.0f, 5.0f}));
  EXPECT_EQ(info.FileVersion, "3");
  EXPECT_EQ(info.Text2, "");
}

TEST(VersionInfoTest, CopyTakesAllFiveTextsAndTheSpareSlots) {
  TCVersionInfo source;
  source.FileVersion = "7";
  source.Text2 = "x";
  source.Text3 = "y";
  source.Text4 = "z";
  source.ProgramVersion = "2";
  source.Reserved.Values = {1.5f};
  TCVersionInfo target;
  target.Reserved.Texts.assign(3, "old");
  target.Copy(source);
  EXPECT_EQ(target, source);
}

TEST(VersionInfoTest, TruncatedBlockFailsWithEndOfFile) {
  TCVersionInfo info;
  try {
    // The data ends after the second string, where the length of Text3 is due.
    Load(info, Bytes({0, 0, 0, 0, 0, 0, 0, 0, 1, '2', 1, '0'}));
    ADD_FAILURE() << "no exception";
  } catch (const vel::ArchiveException& e) {
    EXPECT_EQ(e.kind(), vel::ArchiveException::Kind::EndOfFile);
  }
}

TEST(VersionInfoTest, RoundTripsAsAClassTaggedObject) {
  RegisterSimulationRecordClasses();
  TCVersionInfo info;
  info.ProgramVersion = "2";
  info.Text4 = "Ünïcode ok";
  vel::MemoryStream stream;
  {
    // The inner scope ends the storing archive before the stream's bytes are taken for reading.
    vel::Archive ar(stream, vel::Archive::Mode::Store);
    ar.WriteObject(&info);
  }
  vel::MemoryStream in(stream.Bytes());
  vel::Archive ar(in, vel::Archive::Mode::Load);
  auto loaded = ar.ReadOwnedObject<TCVersionInfo>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetRuntimeClass().schema, 100);
  EXPECT_EQ(loaded->FileVersion, "2");
  EXPECT_EQ(loaded->Text4, "Ünïcode ok");
}

}  // namespace
