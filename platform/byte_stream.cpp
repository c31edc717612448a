#include "platform/byte_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/archive_exception.h"

namespace vel {
namespace {

constexpr size_t kFileBufferSize = 4096;
// A save in progress writes beside its target under the target's name and
// this mark; whatever carries it there was left by a save that never ended.
constexpr const char* kSaveMark = ".velsave-";
// Another program saving the same file at this moment keeps its file: only
// what has not been written to for this long is taken for a leftover.
constexpr auto kLeftoverAge = std::chrono::minutes(2);

CommitCalls& Calls() {
  // The rename through a function of our own: the standard library's own
  // functions are not to be taken the address of.
  static CommitCalls calls{&::fsync, [](const char* from, const char* to) { return std::rename(from, to); }};
  return calls;
}

[[noreturn]] void ThrowWriteFailed(const std::string& what) {
  throw ArchiveException(ArchiveException::Kind::WriteFailed, what + ": " + std::strerror(errno));
}

// The folder's entry for a renamed file made lasting; a folder that cannot
// be opened or synced leaves the rename as the system keeps it.
void SyncFolderOf(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  Calls().sync(descriptor);
  ::close(descriptor);
}

// A large file replaced by a save is freed by the system when its last
// descriptor closes, and the rename that drops it waits for that: replacing
// a synced 68 MB file took about 70 ms on ext4, against under a tenth of a
// millisecond with the old file held open. Held open across the rename and
// closed on a thread of its own, it is freed without the save waiting for
// it. Small files are freed at once.
constexpr off_t kFreeAsideBytes = off_t(1) << 20;

// A descriptor of the plain file at `path` worth freeing aside, or -1.
int HoldFileToReplace(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < kFreeAsideBytes) return -1;
  return ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

// The threads that close held descriptors. Each is waited for before the
// next starts and when the program ends, so none outlives the program's
// own clean-up (a leak checker at exit stops every thread it finds, and
// one ending under it can bring it down).
class AsideClosers {
 public:
  ~AsideClosers() {
    const std::lock_guard lock(mutex_);
    JoinAll();
  }
  void Start(int descriptor) {
    const std::lock_guard lock(mutex_);
    JoinAll();
    // Room first: a thread made and then dropped unjoined would end the program.
    threads_.reserve(1);
    threads_.emplace_back([descriptor] { ::close(descriptor); });
  }

 private:
  void JoinAll() {
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
  }
  std::mutex mutex_;
  std::vector<std::thread> threads_;
};

// Closes a held descriptor on a thread of its own (here when no thread can
// be started, for whatever reason): the file is saved by then, and nothing
// here may turn that into a failed save.
void CloseAside(int descriptor) noexcept {
  if (descriptor < 0) return;
  static AsideClosers closers;
  try {
    closers.Start(descriptor);
  } catch (...) {
    ::close(descriptor);
  }
}

}  // namespace

ScopedCommitCalls::ScopedCommitCalls(const CommitCalls& calls) : replaced_(Calls()) { Calls() = calls; }

ScopedCommitCalls::~ScopedCommitCalls() { Calls() = replaced_; }

size_t MemoryStream::Read(void* dst, size_t n) {
  if (GetNext() == nullptr) LendFrom(parkedAt_);
  const size_t take = std::min(n, GetAreaSize());
  TakeInPlace(dst, take);
  return take;
}

void MemoryStream::Write(const void* src, size_t n) {
  if (isBorrowed_) throw ArchiveException(ArchiveException::Kind::WriteFailed, "bytes opened for reading");
  if (GetNext() != nullptr) {
    parkedAt_ = Position();
    SetGetArea(nullptr, nullptr);
  }
  const auto* p = static_cast<const uint8_t*>(src);
  bytes_.insert(bytes_.end(), p, p + n);
}

int OpenRegularFileForReading(const std::string& path, uint64_t& size) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return -1;
  struct stat info {};
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(descriptor);
    return -1;
  }
  size = uint64_t(info.st_size);
  return descriptor;
}

std::unique_ptr<FileInStream> FileInStream::Open(const std::string& path) {
  uint64_t size = 0;
  const int descriptor = OpenRegularFileForReading(path, size);
  if (descriptor < 0) return nullptr;
  return std::unique_ptr<FileInStream>(new FileInStream(descriptor, size));
}

FileInStream::FileInStream(int descriptor, uint64_t size)
    : descriptor_(descriptor), size_(size), buffer_(new uint8_t[kBufferSize]) {}

FileInStream::~FileInStream() { ::close(descriptor_); }

namespace {

// Bytes read into `to`, 0 at the file's end or on an error; a read broken
// off by a signal is made again.
size_t ReadSome(int descriptor, uint8_t* to, size_t n) {
  for (;;) {
    const ssize_t got = ::read(descriptor, to, n);
    if (got < 0 && errno == EINTR) continue;
    return got > 0 ? size_t(got) : 0;
  }
}

}  // namespace

bool FileInStream::Refill() {
  next_ = 0;
  buffered_ = ReadSome(descriptor_, buffer_.get(), kBufferSize);
  return buffered_ > 0;
}

size_t FileInStream::Read(void* dst, size_t n) {
  auto* out = static_cast<uint8_t*>(dst);
  size_t copied = 0;
  while (copied < n) {
    // What is left of a long read goes straight to the caller (a whole
    // file read at once is not copied twice).
    if (next_ == buffered_ && n - copied >= kBufferSize) {
      const size_t got = ReadSome(descriptor_, out + copied, n - copied);
      if (got == 0) break;
      copied += got;
      continue;
    }
    if (next_ == buffered_ && !Refill()) break;
    const size_t take = std::min(n - copied, buffered_ - next_);
    std::memcpy(out + copied, buffer_.get() + next_, take);
    next_ += take;
    copied += take;
  }
  position_ += copied;
  return copied;
}

void FileInStream::Write(const void*, size_t) {
  throw ArchiveException(ArchiveException::Kind::WriteFailed, "file opened for reading");
}

bool IsSaveLeftoverName(const std::string& target, const std::string& name) {
  const std::string prefix = target + kSaveMark;
  if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
  return std::all_of(name.begin() + std::ptrdiff_t(prefix.size()), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

namespace {

// Removes from `folder` the files `isLeftover` accepts by name that are
// plain files of this user not written to for kLeftoverAge.
template <typename NameTest>
void RemoveSaveLeftoversIn(const std::filesystem::path& folder, NameTest isLeftover) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return;
  const auto now = fs::file_time_type::clock::now();
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return;
    const fs::directory_entry& entry = *it;
    if (!isLeftover(entry.path().filename().string())) continue;
    // Only plain files of this user: never a link or a folder.
    struct stat info {};
    if (lstat(entry.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
      continue;
    }
    std::error_code timeError;
    const auto written = fs::last_write_time(entry.path(), timeError);
    if (timeError || now - written < kLeftoverAge) continue;
    fs::remove(entry.path(), timeError);
  }
}

// Whether `name` ends in the save mark and six letters or digits after
// some target's name.
bool IsAnySaveLeftoverName(const std::string& name) {
  const size_t mark = name.rfind(kSaveMark);
  if (mark == std::string::npos || mark == 0) return false;
  return IsSaveLeftoverName(name.substr(0, mark), name);
}

// Replaceable files are written often and many to a folder, so their
// folder is looked through once per process, for the leftovers of every
// killed save in it, rather than before each file.
void RemoveSaveLeftoversOncePerFolder(const std::filesystem::path& folder) {
  static std::mutex scannedLock;
  static std::set<std::string> scanned;
  std::error_code ec;
  std::string key = std::filesystem::absolute(folder, ec).lexically_normal().string();
  if (ec) key = folder.string();
  {
    const std::lock_guard<std::mutex> lock(scannedLock);
    if (!scanned.insert(key).second) return;
  }
  RemoveSaveLeftoversIn(folder, IsAnySaveLeftoverName);
}

}  // namespace

std::unique_ptr<FileOutStream> FileOutStream::Begin(const std::string& path, Durability durability) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  if (target.filename().empty()) return nullptr;
  std::error_code ec;
  if (fs::is_directory(target, ec)) return nullptr;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  if (durability == Durability::kDurable) {
    const std::string name = target.filename().string();
    RemoveSaveLeftoversIn(folder, [&name](const std::string& entry) { return IsSaveLeftoverName(name, entry); });
  } else {
    RemoveSaveLeftoversOncePerFolder(folder);
  }
  std::string temp = (folder / (target.filename().string() + kSaveMark + "XXXXXX")).string();
  // The file stays open for the whole save: a program started meanwhile
  // must not inherit it.
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    close(fd);
    unlink(temp.c_str());
    return nullptr;
  }
  std::setvbuf(file, nullptr, _IOFBF, kFileBufferSize);
  return std::unique_ptr<FileOutStream>(new FileOutStream(file, path, std::move(temp), durability));
}

FileOutStream::~FileOutStream() {
  if (!finished_) Abandon();
}

void FileOutStream::Abandon() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  unlink(tempPath_.c_str());
}

size_t FileOutStream::Read(void*, size_t) { return 0; }

void FileOutStream::Write(const void* src, size_t n) {
  if (file_ == nullptr || std::fwrite(src, 1, n, file_) != n) ThrowWriteFailed("write " + tempPath_);
}

void FileOutStream::Flush() {
  if (file_ == nullptr || std::fflush(file_) != 0) ThrowWriteFailed("flush " + tempPath_);
  // A writer going through File() may not have looked at what a write
  // answered, and the C library drops the bytes of a write that failed:
  // later flushes then answer success over a file cut short. The error
  // seen then is long gone from errno, so the message does not use it.
  if (std::ferror(file_) != 0) {
    throw ArchiveException(ArchiveException::Kind::WriteFailed,
                           "write " + tempPath_ + ": not all of the file could be written");
  }
}

void FileOutStream::StartWriteBack() {
  if (durability_ != Durability::kDurable) return;
  Flush();
  const off_t end = ftello(file_);
  if (end < 0) ThrowWriteFailed("write " + tempPath_);
  if (end <= writeBackFrom_) return;
  if (sync_file_range(fileno(file_), writeBackFrom_, end - writeBackFrom_, SYNC_FILE_RANGE_WRITE) != 0) {
    // A file system that cannot start writing early, or a system short of
    // memory to start it now, leaves it to Commit's sync; a failing disk
    // fails the save now.
    if (errno != EINVAL && errno != ENOSYS && errno != ESPIPE && errno != ENOMEM) {
      ThrowWriteFailed("write " + tempPath_);
    }
  }
  writeBackFrom_ = end;
}

void FileOutStream::Commit() {
  if (finished_) return;
  try {
    Flush();
    // mkostemp makes the file private; a replaced file keeps its permissions,
    // a new one gets the usual ones for the user's umask.
    struct stat old {};
    mode_t mode;
    if (stat(targetPath_.c_str(), &old) == 0) {
      mode = old.st_mode & 07777;
    } else {
      const mode_t mask = umask(0);
      umask(mask);
      mode = 0666 & ~mask;
    }
    if (fchmod(fileno(file_), mode) != 0) ThrowWriteFailed("chmod " + tempPath_);
    // A durable file's data is on the disk before the name points at it: a
    // crash after the rename never leaves an empty or partial file under
    // the name.
    const bool durable = durability_ == Durability::kDurable;
    if (durable && Calls().sync(fileno(file_)) != 0) ThrowWriteFailed("sync " + tempPath_);
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) ThrowWriteFailed("close " + tempPath_);
    int replaced = HoldFileToReplace(targetPath_);
    bool renamed = Calls().rename(tempPath_.c_str(), targetPath_.c_str()) == 0;
    if (!renamed && replaced >= 0) {
      // Holding the old file is only to save time: a system that refuses
      // the rename while it is open gets the rename without it.
      ::close(replaced);
      replaced = -1;
      renamed = Calls().rename(tempPath_.c_str(), targetPath_.c_str()) == 0;
    }
    if (!renamed) ThrowWriteFailed("rename to " + targetPath_);
    finished_ = true;
    if (durable) SyncFolderOf(targetPath_);
    CloseAside(replaced);
  } catch (...) {
    Abandon();
    finished_ = true;  // already cleaned up
    throw;
  }
}

}  // namespace vel
