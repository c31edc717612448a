#pragma once
// The byte sources and sinks an archive runs over: memory for tests and
// clipboards, files for documents. Writing a file goes to a temporary file
// beside the target and replaces the target only on Commit, so a failed
// save never damages what was there.

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vel {

class ByteStream {
 public:
  virtual ~ByteStream() = default;
  // Reads up to n bytes; answers how many were read.
  virtual size_t Read(void* dst, size_t n) = 0;
  // Writes all n bytes or throws ArchiveException(WriteFailed).
  virtual void Write(const void* src, size_t n) = 0;
  // Bytes that a reader can still take (0 for a sink).
  virtual uint64_t BytesLeft() const = 0;
  virtual void Flush() {}

  // An archive moves a document a field of a few bytes at a time: a sink
  // that gathers its bytes in a buffer of its own lends the free part of
  // it (SetPutArea), and a field that fits goes straight in, without a
  // call through the stream. Answers false, taking nothing, when it does
  // not fit; the caller then writes it with Write.
  bool PutInPlace(const void* src, size_t n) {
    if (putNext_ == nullptr || n > size_t(putEnd_ - putNext_)) return false;
    std::memcpy(putNext_, src, n);
    putNext_ += n;
    return true;
  }
  // The same for reading: a source that holds bytes ahead of the reader
  // (its whole bytes in memory, or a slice read ahead) lends the unread
  // part of them (SetGetArea), and a field that lies there whole is taken
  // without a call through the stream. Answers false, taking nothing,
  // when it does not; the caller then reads it with Read.
  bool TakeInPlace(void* dst, size_t n) {
    if (n > size_t(getEnd_ - getNext_)) return false;
    if (n != 0) std::memcpy(dst, getNext_, n);
    getNext_ += n;
    return true;
  }

 protected:
  // The free room of the sink's buffer, [next, end); both null for none.
  void SetPutArea(uint8_t* next, uint8_t* end) {
    putNext_ = next;
    putEnd_ = end;
  }
  uint8_t* PutNext() const { return putNext_; }
  // The unread bytes lent to the reader, [next, end); both null for none.
  void SetGetArea(const uint8_t* next, const uint8_t* end) {
    getNext_ = next;
    getEnd_ = end;
  }
  const uint8_t* GetNext() const { return getNext_; }
  size_t GetAreaSize() const { return size_t(getEnd_ - getNext_); }

 private:
  uint8_t* putNext_ = nullptr;
  uint8_t* putEnd_ = nullptr;
  const uint8_t* getNext_ = nullptr;
  const uint8_t* getEnd_ = nullptr;
};

class MemoryStream final : public ByteStream {
 public:
  MemoryStream() = default;
  explicit MemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) { LendFrom(0); }
  // Reads `bytes` where they lie (a document's bytes are not copied once
  // more); they must outlive the stream, which refuses to be written.
  explicit MemoryStream(std::span<const uint8_t> bytes) : borrowed_(bytes), isBorrowed_(true) { LendFrom(0); }
  // A copy of a stream over borrowed bytes would outlive them unnoticed.
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;

  size_t Read(void* dst, size_t n) override;
  // Throws ArchiveException(WriteFailed) on a stream over borrowed bytes.
  void Write(const void* src, size_t n) override;
  uint64_t BytesLeft() const override { return Reading().size() - Position(); }

  // What was written or handed over; empty for borrowed bytes.
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  // The next byte a read takes.
  size_t Position() const { return GetNext() == nullptr ? parkedAt_ : size_t(GetNext() - Reading().data()); }

 private:
  std::span<const uint8_t> Reading() const { return isBorrowed_ ? borrowed_ : std::span<const uint8_t>(bytes_); }
  // Lends the bytes from `position` on.
  void LendFrom(size_t position) {
    const std::span<const uint8_t> reading = Reading();
    if (reading.empty()) {
      parkedAt_ = position;
      SetGetArea(nullptr, nullptr);
    } else {
      SetGetArea(reading.data() + position, reading.data() + reading.size());
    }
  }

  std::vector<uint8_t> bytes_;
  std::span<const uint8_t> borrowed_;
  bool isBorrowed_ = false;
  // Where reading goes on while nothing is lent: a document is written a
  // few bytes at a time, and the lent bytes would move with every write
  // that grows the buffer, so writing takes them back and the next read
  // lends them again.
  size_t parkedAt_ = 0;
};

// A descriptor open for reading the regular file at `path` (closed on
// exec), and the file's size; -1 when it cannot be opened or is no regular
// file (a folder, a device).
int OpenRegularFileForReading(const std::string& path, uint64_t& size);

class FileInStream final : public ByteStream {
 public:
  // Null when the file cannot be opened for reading.
  static std::unique_ptr<FileInStream> Open(const std::string& path);
  ~FileInStream() override;

  size_t Read(void* dst, size_t n) override;
  void Write(const void* src, size_t n) override;
  uint64_t BytesLeft() const override { return size_ - position_; }

 private:
  FileInStream(int descriptor, uint64_t size);
  // Refills the buffer; false at the file's end or on a read error.
  bool Refill();

  // Archives read field by field, a few bytes at a time: the stream keeps
  // its own buffer rather than going through the C library's locked one.
  static constexpr size_t kBufferSize = 16384;
  int descriptor_;
  uint64_t size_;
  uint64_t position_ = 0;
  std::unique_ptr<uint8_t[]> buffer_;
  size_t buffered_ = 0;
  size_t next_ = 0;
};

// Whether `name` (a file name alone) is what a save of the file named
// `target` writes into before it commits.
bool IsSaveLeftoverName(const std::string& target, const std::string& name);

// The calls a commit makes to put a file on the disk and under its name.
// Replaced only to watch the order a commit makes them in (the tests do);
// ScopedCommitCalls puts back the ones it replaced when it ends.
struct CommitCalls {
  int (*sync)(int descriptor);
  int (*rename)(const char* from, const char* to);
};
class ScopedCommitCalls {
 public:
  explicit ScopedCommitCalls(const CommitCalls& calls);
  ~ScopedCommitCalls();
  ScopedCommitCalls(const ScopedCommitCalls&) = delete;
  ScopedCommitCalls& operator=(const ScopedCommitCalls&) = delete;

 private:
  CommitCalls replaced_;
};

class FileOutStream final : public ByteStream {
 public:
  // What Commit waits for. Durable: the data and the new name are on the
  // disk before it returns. Replaceable, for files rebuilt from other data
  // (caches): the rename alone, without waiting for the disk. A crash of
  // the program loses nothing either way; after a crash of the system a
  // replaceable file may be old, empty or damaged, so its readers must
  // treat a damaged one as absent.
  enum class Durability { kDurable, kReplaceable };
  // Creates a temporary file in the target's folder (the target's name,
  // ".velsave-" and six letters or digits); null when that folder cannot
  // take a new file. The target is untouched until Commit. Files of this
  // user left by saves that never ended, not written to for two minutes,
  // are removed: before a durable save, those beside the target under its
  // name; before the first replaceable write in a folder in this process,
  // those of every file in that folder.
  static std::unique_ptr<FileOutStream> Begin(const std::string& path,
                                              Durability durability = Durability::kDurable);
  // Removes the temporary file unless Commit succeeded.
  ~FileOutStream() override;

  size_t Read(void* dst, size_t n) override;
  void Write(const void* src, size_t n) override;
  uint64_t BytesLeft() const override { return 0; }
  void Flush() override;

  // Flushes (and, for a durable file, syncs to the disk), gives the
  // temporary file the old target's permissions and renames it over the
  // target. Throws ArchiveException(WriteFailed) after
  // deleting the temporary file when any step fails.
  void Commit();

  // Asks the system to start writing to the disk what has been written so
  // far, without waiting for it, so that a large durable file goes to the
  // disk while the rest of it is still being made and Commit's sync has
  // little left to wait for. Nothing for a replaceable file. Throws
  // ArchiveException(WriteFailed), as Write does, when the system reports
  // the file cannot be written.
  void StartWriteBack();

  const std::string& TemporaryPath() const { return tempPath_; }
  // The open temporary file, for a writer that goes through the C
  // library's streams itself; what it writes there is this stream's.
  std::FILE* File() const { return file_; }

 private:
  FileOutStream(std::FILE* file, std::string target, std::string temp, Durability durability)
      : file_(file), targetPath_(std::move(target)), tempPath_(std::move(temp)), durability_(durability) {}
  void Abandon();
  std::FILE* file_;
  std::string targetPath_;
  std::string tempPath_;
  bool finished_ = false;
  Durability durability_;
  // Where the bytes not yet handed to the disk by StartWriteBack begin.
  off_t writeBackFrom_ = 0;
};

}  // namespace vel
