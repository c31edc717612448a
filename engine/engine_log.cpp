/*
 * Turns text into CR LF lines and writes them to one descriptor, which Open or Adopt supplies.
 * Line holds the mutex while WritePiece sends each piece, so lines from different threads do not
 * mix. The descriptor is also kept in a global atomic, through which the signal writer reaches the
 * log without an EngineLog object.
 */
#include "engine/engine_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace vel::engine {
namespace {

// The descriptor a fault handler may still write to.
std::atomic<int> g_signal_log_fd{-1};

}  // namespace

EngineLog::~EngineLog() {
  // Cleared before the close, so a handler cannot pick up a closed descriptor number.
  g_signal_log_fd = -1;
  if (fd_ >= 0) close(fd_);
}

bool EngineLog::Open(const std::string& path) {
  // Only a regular file (or none) is written: a link is not followed, and
  // a FIFO or device is refused without waiting for a reader.
  fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  struct stat st {};
  // Truncated only once known to be a regular file.
  if (fd_ >= 0 && (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || ftruncate(fd_, 0) != 0)) {
    close(fd_);
    fd_ = -1;
  }
  if (fd_ >= 0) fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  g_signal_log_fd = fd_;
  return fd_ >= 0;
}

// The destructor closes an adopted descriptor too.
void EngineLog::Adopt(int fd) {
  fd_ = fd;
  g_signal_log_fd = fd_;
}

void EngineLog::Line(const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  size_t start = 0;
  for (;;) {
    const size_t end = text.find_first_of("\r\n", start);
    const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The empty piece inside a CR LF pair is skipped, but empty text still gives one blank line.
    if (!line.empty() || end == std::string::npos) {
      // 5000 characters become pieces of 2045, 2045 and 910.
      for (size_t at = 0; at < line.size() || at == 0; at += kMaxLogLineLength) {
        WritePiece(line.substr(at, kMaxLogLineLength));
        if (line.size() <= at + kMaxLogLineLength) break;
      }
    }
    if (end == std::string::npos) break;
    start = end + 1;
    if (start >= text.size()) break;
  }
}

void EngineLog::WritePiece(const std::string& piece) {
  const std::string bytes = piece + "\r\n";
  if (fd_ >= 0) {
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
  }
  if (echo_) {
    [[maybe_unused]] const ssize_t ignored = write(STDERR_FILENO, bytes.data(), bytes.size());
  }
}

// Takes no mutex: the interrupted thread may hold it.
void WriteLogLineFromSignal(const char* text) {
  const int fd = g_signal_log_fd.load();
  if (fd < 0) return;
  [[maybe_unused]] ssize_t ignored = write(fd, text, std::min(std::strlen(text), kMaxLogLineLength));
  ignored = write(fd, "\r\n", 2);
}

}  // namespace vel::engine
