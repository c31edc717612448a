#include "platform/compound_file.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output-stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/archive_exception.h"
#include "platform/byte_stream.h"

namespace vel {
namespace {

// GObject references released on every path out of a function.
struct ObjectUnref {
  void operator()(void* object) const {
    if (object != nullptr) g_object_unref(object);
  }
};
template <class T>
using GsfRef = std::unique_ptr<T, ObjectUnref>;

struct ErrorFree {
  void operator()(GError* error) const {
    if (error != nullptr) g_error_free(error);
  }
};

constexpr const char* kNotCompound = "The file is not a schematic file (not a compound file).";
constexpr const char* kNoContents = "The file is not a schematic file (it has no \"Contents\" stream).";
constexpr const char* kDamaged = "The schematic file is damaged (its \"Contents\" stream cannot be read whole).";

// Reads in slices so that a stream whose directory entry claims more than
// its sectors hold fails at the first missing slice.
constexpr size_t kReadSlice = 64 * 1024;

void DropLibraryMessage(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

// A damaged file is reported by our own one message; the library's
// warnings about the same damage would only fill the terminal.
void QuietReader() {
  static std::once_flag once;
  std::call_once(once, [] {
    const auto levels = GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL |
                                       G_LOG_LEVEL_MESSAGE | G_LOG_LEVEL_INFO | G_LOG_LEVEL_DEBUG);
    g_log_set_handler("libgsf:msole", levels, DropLibraryMessage, nullptr);
    g_log_set_handler("libgsf", levels, DropLibraryMessage, nullptr);
  });
}

}  // namespace

namespace {

// The root storage's "Contents" stream of the container `source` (taken
// over; null when the library could not make it) of `size` bytes, with the
// library's objects its bytes are read through (released stream first).
// Throws CompoundFileError for what is no such container.
struct OpenedContents {
  OpenedContents(GsfInput* source, uint64_t size) : source(source) {
    if (!this->source) throw CompoundFileError(kNotCompound);
    GError* rawError = nullptr;
    root.reset(gsf_infile_msole_new(this->source.get(), &rawError));
    std::unique_ptr<GError, ErrorFree> error(rawError);
    if (!root) throw CompoundFileError(kNotCompound);
    stream.reset(gsf_infile_child_by_name(root.get(), kContentsStreamName));
    if (!stream) throw CompoundFileError(kNoContents);
    // A storage of that name is not the stream.
    auto* instance = reinterpret_cast<GTypeInstance*>(stream.get());
    if (g_type_check_instance_is_a(instance, gsf_infile_get_type()) &&
        gsf_infile_num_children(reinterpret_cast<GsfInfile*>(stream.get())) >= 0) {
      throw CompoundFileError(kNoContents);
    }
    const gsf_off_t claimed = gsf_input_size(stream.get());
    // A stream cannot hold more than the whole container; refuse before
    // allocating what the directory only claims.
    if (claimed < 0 || uint64_t(claimed) > size) throw CompoundFileError(kDamaged);
    contentsSize = uint64_t(claimed);
  }

  GsfRef<GsfInput> source;
  GsfRef<GsfInfile> root;
  GsfRef<GsfInput> stream;
  uint64_t contentsSize = 0;
};


struct FileClose {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using OwnedFile = std::unique_ptr<std::FILE, FileClose>;

// The regular file at `path`, open for reading, and its size; or
// CompoundFileError.
OwnedFile OpenForReading(const std::string& path, uint64_t& size) {
  const int descriptor = OpenRegularFileForReading(path, size);
  std::FILE* file = descriptor < 0 ? nullptr : fdopen(descriptor, "rb");
  if (file == nullptr) {
    if (descriptor >= 0) ::close(descriptor);
    throw CompoundFileError("The file cannot be opened: " + path);
  }
  return OwnedFile(file);
}

// The "Contents" stream as a byte stream for an archive to load from: the
// stream is read from the container a slice at a time into a buffer of
// its own, which is lent to the archive, so that a large document is
// never held in memory whole. A slice the stream's sectors do not hold
// throws CompoundFileError, the message a stream cut short always gave.
class ContentsInStream final : public ByteStream {
 public:
  ContentsInStream(GsfInput* stream, uint64_t size)
      : stream_(stream), unread_(size),
        buffer_(std::make_unique_for_overwrite<uint8_t[]>(size_t(std::min<uint64_t>(size, kReadSlice)))) {}

  size_t Read(void* dst, size_t n) override {
    auto* out = static_cast<uint8_t*>(dst);
    size_t copied = 0;
    while (copied < n) {
      if (GetAreaSize() == 0 && !Refill()) break;
      const size_t take = std::min(n - copied, GetAreaSize());
      TakeInPlace(out + copied, take);
      copied += take;
    }
    return copied;
  }
  void Write(const void*, size_t) override {
    throw ArchiveException(ArchiveException::Kind::WriteFailed, "Contents stream opened for reading");
  }
  uint64_t BytesLeft() const override { return unread_ + GetAreaSize(); }

  // Reads what the reader left of the stream, dropping it: a stream whose
  // directory entry claims more than its sectors hold is damaged wherever
  // its reader stopped, as it is when read whole.
  void ReadToTheEnd() {
    SetGetArea(nullptr, nullptr);
    while (Refill()) SetGetArea(nullptr, nullptr);
  }

 private:
  // The next slice into the buffer; false at the stream's end.
  bool Refill() {
    if (unread_ == 0) return false;
    const size_t n = size_t(std::min<uint64_t>(unread_, kReadSlice));
    if (gsf_input_read(stream_, n, buffer_.get()) == nullptr) throw CompoundFileError(kDamaged);
    unread_ -= n;
    SetGetArea(buffer_.get(), buffer_.get() + n);
    return true;
  }

  GsfInput* stream_;
  uint64_t unread_;  // bytes of the stream not yet in the buffer
  std::unique_ptr<uint8_t[]> buffer_;
};

void ReadWhole(ByteStream& stream, std::vector<uint8_t>& contents) {
  contents.resize(size_t(stream.BytesLeft()));
  if (stream.Read(contents.data(), contents.size()) != contents.size()) throw CompoundFileError(kDamaged);
}

}  // namespace

std::vector<uint8_t> ReadCompoundContentsFromBytes(const std::vector<uint8_t>& file) {
  if (file.empty()) throw CompoundFileError(kNotCompound);
  QuietReader();
  const OpenedContents opened(gsf_input_memory_new(file.data(), gsf_off_t(file.size()), FALSE), file.size());
  std::vector<uint8_t> contents;
  ContentsInStream stream(opened.stream.get(), opened.contentsSize);
  ReadWhole(stream, contents);
  return contents;
}

std::vector<uint8_t> ReadCompoundContents(const std::string& path) {
  std::vector<uint8_t> contents;
  ReadCompoundFile(path, [&contents](ByteStream& stream) { ReadWhole(stream, contents); });
  return contents;
}

void ReadCompoundFile(const std::string& path, const std::function<void(ByteStream&)>& consume) {
  QuietReader();
  uint64_t size = 0;
  // Closed after the library's objects, which read through it.
  const OwnedFile file = OpenForReading(path, size);
  if (size == 0) throw CompoundFileError(kNotCompound);
  try {
    const OpenedContents opened(gsf_input_stdio_new_FILE(path.c_str(), file.get(), TRUE), size);
    ContentsInStream stream(opened.stream.get(), opened.contentsSize);
    consume(stream);
    stream.ReadToTheEnd();
  } catch (const CompoundFileError&) {
    // The library answers a read the system refused as it answers missing
    // sectors: the file's own error tells the two apart.
    if (std::ferror(file.get()) != 0) throw CompoundFileError("The file cannot be read: " + path);
    throw;
  }
}

namespace {

// How much of the container goes to a file between requests that the disk
// start writing it: large enough that the requests cost nothing beside the
// writes, small enough that little is left for the closing sync.
constexpr uint64_t kWriteBehindBytes = uint64_t(8) << 20;

// The "Contents" stream as a byte stream: an archive writes it a field at a
// time into the lent buffer, the library takes it in slices. Written into a
// file, the disk is asked to start on each further kWriteBehindBytes.
class ContentsStream final : public ByteStream {
 public:
  ContentsStream(GsfOutput* stream, FileOutStream* file)
      : stream_(stream), file_(file), buffer_(std::make_unique<uint8_t[]>(kReadSlice)) {
    SetPutArea(buffer_.get(), buffer_.get() + kReadSlice);
  }
  size_t Read(void*, size_t) override { return 0; }
  uint64_t BytesLeft() const override { return 0; }
  void Write(const void* src, size_t n) override {
    const auto* bytes = static_cast<const uint8_t*>(src);
    while (n > 0) {
      if (Used() == kReadSlice) Flush();
      const size_t take = std::min(n, kReadSlice - Used());
      std::copy(bytes, bytes + take, PutNext());
      SetPutArea(PutNext() + take, buffer_.get() + kReadSlice);
      bytes += take;
      n -= take;
    }
  }
  void Flush() override {
    const size_t used = Used();
    if (used == 0) return;
    if (!gsf_output_write(stream_, used, buffer_.get())) {
      throw ArchiveException(ArchiveException::Kind::WriteFailed, "Contents stream");
    }
    SetPutArea(buffer_.get(), buffer_.get() + kReadSlice);
    unstarted_ += used;
    if (file_ != nullptr && unstarted_ >= kWriteBehindBytes) {
      file_->StartWriteBack();
      unstarted_ = 0;
    }
  }

 private:
  size_t Used() const { return size_t(PutNext() - buffer_.get()); }

  GsfOutput* stream_;
  FileOutStream* file_;      // the file the container goes to, if any
  uint64_t unstarted_ = 0;   // bytes handed on since the disk was last asked to start
  std::unique_ptr<uint8_t[]> buffer_;
};

// A compound file written into `sink`: the root with `classId` and one
// "Contents" stream filled by `produce`. `file`, when given, is the file
// under the sink.
void WriteContainer(GsfOutput* sink, const CompoundClassId& classId,
                    const std::function<void(ByteStream&)>& produce, FileOutStream* file) {
  // The objects below are of the kinds their makers answer, so the casts
  // need no checking.
  GsfRef<GsfOutfile> root(gsf_outfile_msole_new(sink));
  if (!root) throw ArchiveException(ArchiveException::Kind::WriteFailed, "compound file");
  if (!gsf_outfile_msole_set_class_id(reinterpret_cast<GsfOutfileMSOle*>(root.get()), classId.data())) {
    throw ArchiveException(ArchiveException::Kind::WriteFailed, "compound file class id");
  }
  {
    GsfRef<GsfOutput> stream(gsf_outfile_new_child(root.get(), kContentsStreamName, FALSE));
    if (!stream) throw ArchiveException(ArchiveException::Kind::WriteFailed, "Contents stream");
    ContentsStream contents(stream.get(), file);
    produce(contents);
    contents.Flush();
    if (!gsf_output_close(stream.get())) {
      throw ArchiveException(ArchiveException::Kind::WriteFailed, "Contents stream");
    }
  }
  if (!gsf_output_close(reinterpret_cast<GsfOutput*>(root.get()))) {
    throw ArchiveException(ArchiveException::Kind::WriteFailed, "compound file");
  }
}

// The container's writer goes on past a write its sink refused and still
// answers success when it closes: the sink's own close and its recorded
// error tell whether the file holds everything. The container's close
// may have closed the sink already; it is closed here only if not.
void CloseSink(GsfOutput* sink, const std::string& path) {
  const bool closed = gsf_output_is_closed(sink) || gsf_output_close(sink);
  if (!closed || gsf_output_error(sink) != nullptr) {
    throw ArchiveException(ArchiveException::Kind::WriteFailed,
                           "write " + path + ": not all of the file could be written");
  }
}

void WriteWhole(const std::vector<uint8_t>& contents, ByteStream& stream) {
  size_t done = 0;
  while (done < contents.size()) {
    const size_t n = std::min(kReadSlice, contents.size() - done);
    stream.Write(contents.data() + done, n);
    done += n;
  }
}

// The container built in the library's memory; `use` is handed its bytes
// while they live.
void BuildContainer(const CompoundClassId& classId, const std::function<void(ByteStream&)>& produce,
                    const std::function<void(const uint8_t*, size_t)>& use) {
  GsfRef<GsfOutput> sink(gsf_output_memory_new());
  WriteContainer(sink.get(), classId, produce, nullptr);
  auto* memory = reinterpret_cast<GsfOutputMemory*>(sink.get());
  const guint8* bytes = gsf_output_memory_get_bytes(memory);
  const gsf_off_t size = gsf_output_size(sink.get());
  if (bytes == nullptr || size <= 0) {
    throw ArchiveException(ArchiveException::Kind::WriteFailed, "compound file");
  }
  use(bytes, size_t(size));
}

}  // namespace

std::vector<uint8_t> BuildCompoundFile(const std::vector<uint8_t>& contents,
                                       const CompoundClassId& classId) {
  std::vector<uint8_t> file;
  BuildContainer(classId, [&contents](ByteStream& stream) { WriteWhole(contents, stream); },
                 [&file](const uint8_t* bytes, size_t size) { file.assign(bytes, bytes + size); });
  return file;
}

void WriteCompoundContents(const std::string& path, const std::vector<uint8_t>& contents,
                           const CompoundClassId& classId) {
  WriteCompoundFile(path, [&contents](ByteStream& stream) { WriteWhole(contents, stream); }, classId);
}

void WriteCompoundFile(const std::string& path, const std::function<void(ByteStream&)>& produce,
                       const CompoundClassId& classId) {
  // The container goes to the temporary file as the library lays it out,
  // the stream's sectors while `produce` still makes them and the header
  // and tables at the end: a large schematic is neither held in memory
  // whole nor waited for by the disk only once it is complete. Whatever
  // fails removes the temporary file with `out`.
  auto out = FileOutStream::Begin(path);
  if (!out) {
    throw ArchiveException(ArchiveException::Kind::WriteFailed, "cannot create a file beside " + path);
  }
  {
    // The library writes through the file's stream and leaves it open
    // for the commit.
    GsfRef<GsfOutput> sink(gsf_output_stdio_new_FILE(out->TemporaryPath().c_str(), out->File(), TRUE));
    if (!sink) throw ArchiveException(ArchiveException::Kind::WriteFailed, "write " + out->TemporaryPath());
    WriteContainer(sink.get(), classId, produce, out.get());
    CloseSink(sink.get(), out->TemporaryPath());
  }
  // Commit also finds a write the C library refused, whatever the
  // library above it made of that.
  out->Commit();
}

}  // namespace vel
