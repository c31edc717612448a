/*
 * Buffers a file that may still be growing, reading it with pread at an offset it keeps itself.
 * Unread bytes lie between begin_ and end_, and fileOffset_ is the file position just after them,
 * so Fill and Seek must keep the three in step. ReadLine and Ensure call Fill whenever the buffer
 * runs short.
 */
#include "results/reader/raw_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {
constexpr size_t kChunk = 1 << 20;
}  // namespace

TCRawStream::~TCRawStream() { Close(); }

bool TCRawStream::Open(const std::string& path) {
  Close();
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  buffer_.resize(kChunk);
  begin_ = end_ = 0;
  fileOffset_ = 0;
  return true;
}

bool TCRawStream::Close() {
  const bool closed = fd_ < 0 || ::close(fd_) == 0;
  fd_ = -1;
  begin_ = end_ = 0;
  fileOffset_ = 0;
  return closed;
}

bool TCRawStream::Fill() {
  if (fd_ < 0) return false;
  // Moving the unread bytes to the front invalidates pointers taken from Data(), so fetch them
  // again after Ensure or AtEnd.
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  // Only unread bytes remain here, so a full buffer must grow; otherwise pread would be asked for
  // zero bytes and its 0 taken as the end.
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  while (true) {
    const ssize_t got = ::pread(fd_, buffer_.data() + end_, buffer_.size() - end_, off_t(fileOffset_));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    end_ += size_t(got);
    fileOffset_ += uint64_t(got);
    return true;
  }
}

bool TCRawStream::Ensure(size_t n) {
  while (Available() < n) {
    if (!Fill()) return false;
  }
  return true;
}

bool TCRawStream::AtEnd() { return Available() == 0 && !Fill(); }

TCRawStream::LineResult TCRawStream::ReadLine(std::string& line) {
  line.clear();
  if (AtEnd()) return LineResult::kEnd;
  while (true) {
    const char* data = Data();
    const size_t available = Available();
    const size_t room = kLinePiece - line.size();
    const size_t scan = std::min(available, room);
    size_t k = 0;
    while (k < scan && data[k] != '\n' && data[k] != '\r') ++k;
    line.append(data, k);
    Consume(k);
    if (k < scan) {
      // A line end: CR LF counts as one.
      const char first = *Data();
      Consume(1);
      if (first == '\r' && (Available() > 0 || Fill()) && *Data() == '\n') Consume(1);
      return LineResult::kLine;
    }
    if (line.size() == kLinePiece) return LineResult::kLine;
    if (!Fill()) return LineResult::kPartial;
  }
}

void TCRawStream::Seek(uint64_t position) {
  // File position of buffer_[0]: with fileOffset_ 5000 and end_ 2000 it is 3000, so seeks to 3000
  // through 5000 just move begin_.
  const uint64_t bufferStart = fileOffset_ - end_;
  if (position >= bufferStart && position <= fileOffset_) {
    begin_ = size_t(position - bufferStart);
    return;
  }
  begin_ = end_ = 0;
  fileOffset_ = position;
}
