#include "platform/compound_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/archive_exception.h"
#include "platform/byte_stream.h"
#include "tests/support/compound_sectors.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folder.h"

namespace vel {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::DirectoryEntry;
using testing::PutU32;
using testing::WithContentsSectorMovedToTheEnd;

Bytes Pattern(size_t size, uint32_t seed) {
  Bytes bytes(size);
  std::mt19937 random(seed);
  for (auto& b : bytes) b = uint8_t(random());
  return bytes;
}

Bytes ReadAll(const std::string& path) {
  const std::string text = testing::ReadFileBytes(path);
  return Bytes(text.begin(), text.end());
}

void WriteAll(const std::string& path, const Bytes& bytes) {
  testing::WriteFileBytes(path, std::string(bytes.begin(), bytes.end()));
}

// What the file at `path` answers when its stream is taken as an archive
// loading a document takes it: fields of a few bytes, most lying whole in
// the slice the stream lends, some across the slices' ends, and longer
// reads; BytesLeft counts down with every byte. The bytes, or the refusal.
struct StreamedAnswer {
  bool refused = false;
  Bytes bytes;
};
StreamedAnswer ReadStreamed(const std::string& path) {
  StreamedAnswer answer;
  try {
    ReadCompoundFile(path, [&answer](ByteStream& stream) {
      const uint64_t size = stream.BytesLeft();
      constexpr size_t kFieldSizes[] = {1, 4, 7, 2, 8, 4093, 3, 70001};
      for (size_t field = 0; stream.BytesLeft() > 0; ++field) {
        const size_t n = std::min<uint64_t>(kFieldSizes[field % std::size(kFieldSizes)], stream.BytesLeft());
        const size_t at = answer.bytes.size();
        answer.bytes.resize(at + n);
        if (!stream.TakeInPlace(answer.bytes.data() + at, n)) {
          ASSERT_EQ(stream.Read(answer.bytes.data() + at, n), n);
        }
        ASSERT_EQ(stream.BytesLeft(), size - answer.bytes.size());
      }
      Bytes past(1);
      EXPECT_FALSE(stream.TakeInPlace(past.data(), 1));
      EXPECT_EQ(stream.Read(past.data(), 1), 0u);
    });
  } catch (const CompoundFileError& error) {
    EXPECT_FALSE(std::string(error.what()).empty());
    return {true, {}};
  }
  // The whole-stream read answers the same.
  EXPECT_EQ(ReadCompoundContents(path), answer.bytes);
  return answer;
}

TEST(CompoundFileTest, RoundTripsContentsOfEverySize) {
  testing::TempFolder folder;
  const std::string path = folder.File("r.qvs");
  for (size_t size : {size_t(0), size_t(1), size_t(4095), size_t(4096), size_t(4097),
                      size_t(70000), size_t(3 * 1024 * 1024 + 17)}) {
    SCOPED_TRACE(size);
    const Bytes contents = Pattern(size, uint32_t(size));
    const Bytes file = BuildCompoundFile(contents, kSchematicClassId);
    EXPECT_EQ(ReadCompoundContentsFromBytes(file), contents);
    // Streamed from the file, the same: small-block, one-block and
    // many-block streams alike.
    WriteAll(path, file);
    const StreamedAnswer streamed = ReadStreamed(path);
    EXPECT_FALSE(streamed.refused);
    EXPECT_EQ(streamed.bytes, contents);
    // Deterministic output: the same contents give the same container.
    EXPECT_EQ(BuildCompoundFile(contents, kSchematicClassId), file);
  }
}

TEST(CompoundFileTest, RootEntryCarriesTheDocumentClassId) {
  const Bytes file = BuildCompoundFile(Pattern(100, 1), kSchematicClassId);
  const size_t root = DirectoryEntry(file, "Root Entry");
  const Bytes expected = {0x86, 0xC2, 0x90, 0x02, 0x0E, 0x59, 0xD0, 0x11,
                          0x91, 0x96, 0xF6, 0xD0, 0x29, 0xBC, 0x0B, 0x3F};
  EXPECT_EQ(Bytes(file.begin() + root + 80, file.begin() + root + 96), expected);
}

// A small old file is freed at once, a large one aside from the save:
// either way the new file takes its place and its permissions.
TEST(CompoundFileTest, SaveReplacesTheFileKeepingItsPermissions) {
  testing::TempFolder folder;
  const std::string path = folder.File("a.qvs");
  for (const size_t oldSize : {size_t(3), size_t(3) << 20}) {
    SCOPED_TRACE(oldSize);
    WriteAll(path, Pattern(oldSize, 2));
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const Bytes contents = Pattern(5000, uint32_t(oldSize));
    WriteCompoundContents(path, contents);
    EXPECT_EQ(ReadCompoundContents(path), contents);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // Nothing but the target is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
  }
}

// The streamed save writes the very file the container built in memory
// is, for contents of one small block up to many big ones, written in
// pieces of every size.
TEST(CompoundFileTest, StreamedSaveWritesTheBuiltContainer) {
  testing::TempFolder folder;
  const std::string path = folder.File("s.qvs");
  // The largest is written past the point where the disk is first asked to
  // start on what the file holds so far.
  for (size_t size : {size_t(1), size_t(4095), size_t(4096), size_t(70000), size_t(300000),
                      size_t(9 << 20) + 7}) {
    const Bytes contents = Pattern(size, uint32_t(size));
    WriteCompoundFile(path, [&contents](ByteStream& stream) {
      size_t done = 0;
      for (size_t piece = 1; done < contents.size(); piece = piece * 3 + 1) {
        const size_t n = std::min(piece, contents.size() - done);
        stream.Write(contents.data() + done, n);
        done += n;
      }
    });
    EXPECT_EQ(ReadAll(path), BuildCompoundFile(contents, kSchematicClassId)) << size;
    EXPECT_EQ(ReadCompoundContents(path), contents) << size;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

// Fields archived straight into the container's buffer land as the same
// fields archived into memory do: numbers of every width, narrow texts,
// and raw runs of odd lengths, among them runs longer than the buffer,
// written well past 64 KB so that fields of every size straddle the
// buffer's edge.
// `lead` raw bytes, then one field of `first` bytes, then mixed fields up
// to `total` bytes.
void ArchiveMixedFields(Archive& ar, size_t lead, size_t first, size_t total, uint32_t seed) {
  std::mt19937 random(seed);
  const Bytes run = Pattern(70001, seed);
  ar.WriteBytes(run.data(), lead);
  ar.WriteBytes(run.data() + lead, first);
  size_t written = lead + first;
  for (uint32_t i = 0; written < total; ++i) {
    if (i == 3000) {
      ar.WriteBytes(run.data(), run.size());  // longer than the buffer
      written += run.size();
      continue;
    }
    switch (random() % 8) {
      case 0: ar << uint8_t(i); written += 1; break;
      case 1: ar << int16_t(-int16_t(i)); written += 2; break;
      case 2: ar << int32_t(i * 2654435761u); written += 4; break;
      case 3: ar << double(i) / 3.0; written += 8; break;
      case 4: ar << int64_t(i); written += 8; break;
      case 5: ar << Point{int32_t(i), -int32_t(i)}; written += 8; break;
      case 6: {
        const std::string text(random() % 12, char('a' + i % 26));
        ar << text;
        written += text.size() + 1;
        break;
      }
      default: {
        const size_t n = 1 + 2 * (random() % 40);  // odd lengths
        ar.WriteBytes(run.data(), n);
        written += n;
      }
    }
  }
  ar.Flush();
}

TEST(CompoundFileTest, ArchivedFieldsAreWrittenAsTheyAreInMemory) {
  testing::TempFolder folder;
  const std::string path = folder.File("f.qvs");
  struct Case {
    size_t lead, first, total;
    uint32_t seed;
  };
  std::vector<Case> cases;
  for (const size_t total : {size_t(65536 - 3), size_t(65536 + 5), size_t(200000), size_t(600000)}) {
    for (const uint32_t seed : {1u, 2u, 3u}) cases.push_back({0, 0, total, seed});
  }
  // A field of each width meets the buffer's edge with every room left
  // before it, none and all of it among them.
  constexpr size_t kBuffer = 64 * 1024;
  for (const size_t first : {size_t(1), size_t(2), size_t(4), size_t(8), size_t(13)}) {
    for (size_t room = 0; room <= first; ++room) cases.push_back({kBuffer - room, first, kBuffer + 300, 4});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lead << " lead, " << c.first << " first, " << c.total << " bytes, seed "
                                      << c.seed);
    MemoryStream memory;
    {
      Archive ar(memory, Archive::Mode::Store);
      ArchiveMixedFields(ar, c.lead, c.first, c.total, c.seed);
    }
    ASSERT_GE(memory.Bytes().size(), c.total);
    WriteCompoundFile(path, [&c](ByteStream& stream) {
      Archive ar(stream, Archive::Mode::Store);
      ArchiveMixedFields(ar, c.lead, c.first, c.total, c.seed);
    });
    EXPECT_TRUE(ReadCompoundContents(path) == memory.Bytes());
    EXPECT_TRUE(ReadAll(path) == BuildCompoundFile(memory.Bytes(), kSchematicClassId));
  }
}

// A writer that fails halfway (an archive that cannot store an object)
// leaves the old file as it was and no partial file beside it.
TEST(CompoundFileTest, StreamedSaveThatFailsLeavesTheOldFile) {
  testing::TempFolder folder;
  const std::string path = folder.File("t.qvs");
  const Bytes old = BuildCompoundFile(Pattern(9000, 3), kSchematicClassId);
  WriteAll(path, old);
  EXPECT_THROW(WriteCompoundFile(path,
                                 [](ByteStream& stream) {
                                   const Bytes half = Pattern(200000, 4);
                                   stream.Write(half.data(), half.size());
                                   throw ArchiveException(ArchiveException::Kind::WriteFailed, "object");
                                 }),
               ArchiveException);
  EXPECT_EQ(ReadAll(path), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

// A disk that takes only part of the new file (here a file size limit)
// fails the save wherever the writing stops: in the stream's first
// sectors, after the disk was asked to start on what was written, or in
// the tables written last. The old file stays as it was and nothing is
// left beside it; a limit the whole file fits saves it. Contents of an
// exact number of megabytes end the stream on a slice boundary, where
// nothing of the save writes after the failed write but the library's
// own tables; the odd size ends it mid-slice.
TEST(CompoundFileTest, SaveTheDiskCannotHoldLeavesTheOldFile) {
  testing::TempFolder folder;
  const std::string path = folder.File("d.qvs");
  const Bytes old = BuildCompoundFile(Pattern(9000, 5), kSchematicClassId);
  struct Case {
    const char* where;
    size_t limit;  // 0: the whole new file less one byte; SIZE_MAX: the whole new file
    bool saved;
  };
  constexpr size_t kAllButOne = 0;
  constexpr size_t kWhole = SIZE_MAX;
  for (const size_t size : {size_t(1) << 20, size_t(9) << 20, (size_t(9) << 20) + 1000}) {
    SCOPED_TRACE(size);
    const Bytes contents = Pattern(size, 6);
    const Bytes whole = BuildCompoundFile(contents, kSchematicClassId);
    for (const Case& c : {Case{"first sectors", 4096, false}, Case{"late in the stream, after the disk started on the large ones", size - size / 16, false},
                          Case{"last tables", kAllButOne, false}, Case{"whole file", kWhole, true}}) {
      SCOPED_TRACE(c.where);
      const size_t limit = c.limit == kAllButOne ? whole.size() - 1 : c.limit == kWhole ? whole.size() : c.limit;
      WriteAll(path, old);
      {
        testing::ScopedFileSizeLimit fileLimit(limit);
        ASSERT_TRUE(fileLimit.Active());
        if (c.saved) {
          EXPECT_NO_THROW(WriteCompoundContents(path, contents));
        } else {
          EXPECT_THROW(WriteCompoundContents(path, contents), ArchiveException);
        }
      }
      EXPECT_TRUE(ReadAll(path) == (c.saved ? whole : old));
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                              std::filesystem::directory_iterator()),
                1);
    }
  }
}

TEST(CompoundFileTest, FailedSaveLeavesTheOldFile) {
  testing::TempFolder folder;
  const std::string path = folder.File("missing-folder/a.qvs");
  EXPECT_THROW(WriteCompoundContents(path, Pattern(10, 1)), ArchiveException);
  EXPECT_FALSE(std::filesystem::exists(path));

  // A target that is a folder cannot be replaced: the rename fails and the
  // folder and its file stay as they were.
  const std::string dir = folder.File("b.qvs");
  std::filesystem::create_directory(dir);
  WriteAll(dir + "/inside", Bytes{9});
  EXPECT_THROW(WriteCompoundContents(dir, Pattern(10, 1)), ArchiveException);
  EXPECT_EQ(ReadAll(dir + "/inside"), Bytes{9});
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

// Another reader of compound files (Debian's python3 with olefile) sees one
// stream "Contents" with our bytes and the root class id.
TEST(CompoundFileTest, OtherReaderAgrees) {
  const std::string python = "/usr/bin/python3";
  if (std::system((python + " -c 'import olefile' 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "olefile is not installed for " << python;
  }
  testing::TempFolder folder;
  const std::string script = folder.File("check.py");
  testing::WriteFileBytes(script,
                          "import sys, olefile\n"
                          "ole = olefile.OleFileIO(sys.argv[1])\n"
                          "names = ['/'.join(e) for e in ole.listdir(streams=True, storages=True)]\n"
                          "open(sys.argv[2], 'wb').write(ole.openstream('Contents').read())\n"
                          "print(','.join(names))\n"
                          "print(ole.root.clsid)\n");
  for (size_t size : {size_t(4095), size_t(4096), size_t(5 * 1024 * 1024 + 3)}) {
    SCOPED_TRACE(size);
    const Bytes contents = Pattern(size, uint32_t(size) + 3);
    const std::string file = folder.File("f.qvs");
    const std::string out = folder.File("contents.bin");
    const std::string report = folder.File("report.txt");
    WriteCompoundContents(file, contents);
    const std::string command =
        python + " '" + script + "' '" + file + "' '" + out + "' > '" + report + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(testing::ReadFileBytes(report),
              "Contents\n0290C286-590E-11D0-9196-F6D029BC0B3F\n");
    EXPECT_EQ(ReadAll(out), contents);
  }
}

// Refused from memory, and from a file through the streamed read.
void ExpectRefused(const Bytes& file) {
  try {
    ReadCompoundContentsFromBytes(file);
    ADD_FAILURE() << "a damaged container was read";
  } catch (const CompoundFileError& error) {
    EXPECT_FALSE(std::string(error.what()).empty());
  }
  testing::TempFolder folder;
  const std::string path = folder.File("damaged.qvs");
  WriteAll(path, file);
  EXPECT_TRUE(ReadStreamed(path).refused) << "a damaged container was streamed";
}

TEST(CompoundFileTest, RefusesWhatIsNoCompoundFile) {
  const std::string text = "* a netlist, not a schematic\nR1 1 0 1k\n";
  ExpectRefused(Bytes(text.begin(), text.end()));
  ExpectRefused(Bytes{});
  ExpectRefused(Bytes(512, 0));
  EXPECT_THROW(ReadCompoundContents("/nonexistent/folder/x.qvs"), CompoundFileError);
}

TEST(CompoundFileTest, RefusesAContainerWithoutContents) {
  Bytes file = BuildCompoundFile(Pattern(300, 2), kSchematicClassId);
  const size_t entry = DirectoryEntry(file, "Contents");
  file[entry] = 'K';  // "Kontents"
  ExpectRefused(file);

  // "Contents" as a storage rather than a stream.
  Bytes storage = BuildCompoundFile(Pattern(300, 2), kSchematicClassId);
  storage[DirectoryEntry(storage, "Contents") + 66] = 1;
  ExpectRefused(storage);
}

TEST(CompoundFileTest, RefusesAStreamShorterThanItsEntry) {
  struct Case {
    size_t realSize;
    uint32_t claimedSize;
  };
  for (const Case c : {Case{10000, 40000}, Case{300, 3000}, Case{10000, 0x7FFFFFF0u},
                       Case{300, 0xFFFFFFF0u}}) {
    SCOPED_TRACE(c.claimedSize);
    Bytes file = BuildCompoundFile(Pattern(c.realSize, 3), kSchematicClassId);
    PutU32(file, DirectoryEntry(file, "Contents") + 120, c.claimedSize);
    ExpectRefused(file);
  }
}

// A claim the file is long enough to hold, over sectors that end sooner: a
// reader that stops where the real bytes end (as a document's load stops
// at its end marker) still has the file refused, whether the real bytes
// end within the slice the stream had read or at a slice's end.
TEST(CompoundFileTest, RefusesAClaimPastItsSectorsWhereverTheReaderStops) {
  testing::TempFolder folder;
  const std::string path = folder.File("claims.qvs");
  for (const size_t realSize : {size_t(196608), size_t(200000), size_t(70000)}) {
    SCOPED_TRACE(realSize);
    Bytes file = BuildCompoundFile(Pattern(realSize, 7), kSchematicClassId);
    PutU32(file, DirectoryEntry(file, "Contents") + 120, uint32_t(realSize + 200000));
    file.resize(file.size() + 300000, 0);
    WriteAll(path, file);
    EXPECT_THROW(ReadCompoundFile(path,
                                  [realSize](ByteStream& stream) {
                                    Bytes real(realSize);
                                    ASSERT_EQ(stream.Read(real.data(), real.size()), real.size());
                                    EXPECT_EQ(real, Pattern(realSize, 7));
                                  }),
                 CompoundFileError);
  }
}

TEST(CompoundFileTest, RefusesAFileCutShort) {
  for (size_t size : {size_t(300), size_t(70000)}) {
    const Bytes file = BuildCompoundFile(Pattern(size, 4), kSchematicClassId);
    for (size_t cut : {size_t(1), size_t(76), size_t(511), size_t(512), size_t(1024),
                       file.size() / 2, file.size() - 512, file.size() - 1}) {
      SCOPED_TRACE(cut);
      ExpectRefused(Bytes(file.begin(), file.begin() + cut));
    }
  }
}

// Sectors out of order: the library gathers the stream from its sectors
// itself; the streamed read gives what the reader from memory reads, and
// refuses a copy cut short the same way.
TEST(CompoundFileTest, ReadsAStreamWhoseSectorsAreOutOfOrder) {
  testing::TempFolder folder;
  const std::string path = folder.File("scattered.qvs");
  for (size_t size : {size_t(9000), size_t(200000)}) {
    SCOPED_TRACE(size);
    const Bytes contents = Pattern(size, 6);
    const Bytes moved =
        WithContentsSectorMovedToTheEnd(BuildCompoundFile(contents, kSchematicClassId));
    EXPECT_EQ(ReadCompoundContentsFromBytes(moved), contents);
    WriteAll(path, moved);
    const StreamedAnswer streamed = ReadStreamed(path);
    EXPECT_FALSE(streamed.refused);
    EXPECT_EQ(streamed.bytes, contents);
    // Cut inside the moved sector, which now holds the stream's second part.
    ExpectRefused(Bytes(moved.begin(), moved.end() - 100));
  }
}

// Random damage: the reader answers with the bytes or one message, never a
// crash (the sanitizers watch the rest).
// The streamed read answers as the reader from memory does.
TEST(CompoundFileTest, SurvivesRandomDamage) {
  const Bytes contents = Pattern(9000, 5);
  const Bytes file = BuildCompoundFile(contents, kSchematicClassId);
  testing::TempFolder folder;
  const std::string path = folder.File("random.qvs");
  std::mt19937 random(42);
  int refused = 0;
  for (int trial = 0; trial < 300; ++trial) {
    Bytes damaged = file;
    const int changes = 1 + int(random() % 16);
    for (int i = 0; i < changes; ++i) damaged[random() % damaged.size()] = uint8_t(random());
    WriteAll(path, damaged);
    const StreamedAnswer streamed = ReadStreamed(path);
    try {
      const Bytes read = ReadCompoundContentsFromBytes(damaged);
      EXPECT_LE(read.size(), damaged.size());
      EXPECT_FALSE(streamed.refused) << trial;
      EXPECT_EQ(streamed.bytes, read) << trial;
    } catch (const CompoundFileError&) {
      ++refused;
      EXPECT_TRUE(streamed.refused) << trial;
    }
  }
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace vel
