#include "engine/protocol/engine_channel.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace vel::engine {
namespace {

bool EndsWithNoCase(const std::string& text, const std::string& tail) {
  if (text.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i) {
    const char a = text[text.size() - tail.size() + i];
    if (std::tolower(static_cast<unsigned char>(a)) != std::tolower(static_cast<unsigned char>(tail[i])))
      return false;
  }
  return true;
}

uint64_t Fnv1a64(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

bool FillAddress(const std::string& path, sockaddr_un* address) {
  std::memset(address, 0, sizeof(*address));
  address->sun_family = AF_UNIX;
  if (path.size() >= sizeof(address->sun_path)) return false;
  std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
  return true;
}

void SetNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

}  // namespace

std::string ChannelNameForNetlist(const std::string& netlist_path) {
  std::string stem = netlist_path;
  if (EndsWithNoCase(stem, ".cir")) stem.resize(stem.size() - 4);
  return kChannelPrefix + stem;
}

std::string ChannelNameForSchematic(const std::string& schematic_path) {
  std::string stem = schematic_path;
  const size_t slash = stem.find_last_of("/\\");
  const size_t dot = stem.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) stem.resize(dot);
  return kChannelPrefix + stem;
}

std::string ChannelFolder(std::string* error) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string folder;
  if (runtime != nullptr && runtime[0] == '/') {
    folder = std::string(runtime) + "/velmoranth";
  } else {
    folder = "/tmp/velmoranth-" + std::to_string(getuid());
  }
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    if (error) *error = "cannot create the channel folder " + folder + ": " + std::strerror(errno);
    return {};
  }
  struct stat info{};
  if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    if (error) *error = "the channel folder " + folder + " is not a folder";
    return {};
  }
  if (info.st_uid != getuid()) {
    if (error) *error = "the channel folder " + folder + " belongs to another user";
    return {};
  }
  if ((info.st_mode & 077) != 0) {
    if (error) *error = "the channel folder " + folder + " is open to other users";
    return {};
  }
  return folder;
}

std::string ChannelSocketPath(const std::string& folder, const std::string& channel_name) {
  char hex[17];
  std::snprintf(hex, sizeof(hex), "%016llx", static_cast<unsigned long long>(Fnv1a64(channel_name)));
  return folder + "/" + hex + ".sock";
}

FrameStream::FrameStream(int fd) : fd_(fd) {
  if (fd_ >= 0) SetNonBlocking(fd_);
}

FrameStream::~FrameStream() { Close(); }

FrameStream::FrameStream(FrameStream&& other) noexcept
    : fd_(other.fd_), partial_(std::move(other.partial_)), unread_(std::move(other.unread_)) {
  other.fd_ = -1;
}

FrameStream& FrameStream::operator=(FrameStream&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    partial_ = std::move(other.partial_);
    unread_ = std::move(other.unread_);
    other.fd_ = -1;
  }
  return *this;
}

void FrameStream::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  partial_.clear();
  unread_.clear();
}

bool FrameStream::Send(const Frame& frame, int timeout_ms) {
  if (fd_ < 0) return false;
  const auto bytes = EncodeFrame(frame);
  size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd waiter{fd_, POLLOUT, 0};
      if (poll(&waiter, 1, timeout_ms) > 0 && (waiter.revents & POLLOUT)) continue;
    }
    // An engine ends by saying so and closing: a command sent at that
    // moment finds it gone, and its last replies must still be read.
    ReadArrived();
    std::vector<Frame> arrived;
    TakeWholeFrames(&arrived);
    Close();
    unread_ = std::move(arrived);
    return false;
  }
  return true;
}

bool FrameStream::ReadArrived() {
  unsigned char buffer[4096];
  for (;;) {
    const ssize_t n = recv(fd_, buffer, sizeof(buffer), 0);
    if (n > 0) {
      partial_.insert(partial_.end(), buffer, buffer + n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
  }
}

void FrameStream::TakeWholeFrames(std::vector<Frame>* frames) {
  size_t used = 0;
  while (partial_.size() - used >= kFrameSize) {
    frames->push_back(DecodeFrame(partial_.data() + used));
    used += kFrameSize;
  }
  partial_.erase(partial_.begin(), partial_.begin() + static_cast<std::ptrdiff_t>(used));
}

bool FrameStream::Receive(std::vector<Frame>* frames, int timeout_ms) {
  if (fd_ < 0) {
    frames->insert(frames->end(), unread_.begin(), unread_.end());
    unread_.clear();
    return false;
  }
  pollfd waiter{fd_, POLLIN, 0};
  if (poll(&waiter, 1, timeout_ms) <= 0) return true;
  const bool closed = ReadArrived();
  TakeWholeFrames(frames);
  if (closed) {
    Close();
    return false;
  }
  return true;
}

int FrameStream::PeerProcess() const {
  if (fd_ < 0) return -1;
  ucred credentials{};
  socklen_t size = sizeof(credentials);
  if (getsockopt(fd_, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof(credentials)) return -1;
  return credentials.pid > 0 ? static_cast<int>(credentials.pid) : -1;
}

namespace {

enum class ConnectResult { kConnected, kBusy, kNobody };

// One attempt that never waits: a listener whose backlog is full makes a
// non-blocking Unix-domain connect fail with EAGAIN.
ConnectResult TryConnect(const sockaddr_un& address, int* fd_out) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return ConnectResult::kNobody;
  int rc;
  do {
    rc = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    *fd_out = fd;
    return ConnectResult::kConnected;
  }
  const bool busy = errno == EAGAIN || errno == EWOULDBLOCK;
  close(fd);
  return busy ? ConnectResult::kBusy : ConnectResult::kNobody;
}

}  // namespace

FrameStream ConnectChannel(const std::string& socket_path, int timeout_ms) {
  sockaddr_un address;
  if (!FillAddress(socket_path, &address)) return {};
  // A listener that does not accept fills its backlog; connecting is
  // tried again a few times, then given up.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeout_ms, 0));
  for (;;) {
    int fd = -1;
    const ConnectResult result = TryConnect(address, &fd);
    if (result == ConnectResult::kConnected) return FrameStream(fd);
    if (result == ConnectResult::kNobody || std::chrono::steady_clock::now() >= deadline) return {};
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

ChannelListener::~ChannelListener() { Close(); }

namespace {

// Holds the lock file beside the socket, made when missing: the descriptor,
// -1 when a live listener holds it (`*taken` set) or it cannot be had.
// A lock file removed by its last owner between our open and our lock is
// a different file from the one now at the path: taken again.
int LockChannel(const std::string& lock_path, bool* taken, std::string* reason) {
  *taken = false;
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int fd = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
      *reason = std::strerror(errno);
      return -1;
    }
    int rc;
    do {
      rc = flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
      *taken = errno == EWOULDBLOCK;
      *reason = std::strerror(errno);
      close(fd);
      return -1;
    }
    struct stat held{}, at_path{};
    if (fstat(fd, &held) == 0 && lstat(lock_path.c_str(), &at_path) == 0 && held.st_dev == at_path.st_dev &&
        held.st_ino == at_path.st_ino && S_ISREG(at_path.st_mode))
      return fd;
    close(fd);
  }
  *reason = "its lock file keeps changing";
  return -1;
}

}  // namespace

bool ChannelListener::Listen(const std::string& socket_path, std::string* error) {
  Close();
  sockaddr_un address;
  if (!FillAddress(socket_path, &address)) {
    if (error) *error = "the channel path is too long: " + socket_path;
    return false;
  }
  // The listener owns the channel by a lock on the file beside the socket,
  // held for its life: a live owner (another schematic window) is told
  // without a connection it would take for its engine's.
  const std::string lock_path = socket_path + ".lock";
  bool taken = false;
  std::string reason;
  lock_fd_ = LockChannel(lock_path, &taken, &reason);
  if (lock_fd_ < 0) {
    if (error)
      *error = taken ? "cannot listen at " + socket_path + ": another listener holds it"
                     : "cannot lock the channel " + lock_path + ": " + reason;
    return false;
  }
  lock_path_ = lock_path;
  // A socket file left by a listener that has gone is replaced; anything
  // that is not a socket is not ours to remove.
  struct stat existing{};
  if (lstat(socket_path.c_str(), &existing) == 0) {
    if (!S_ISSOCK(existing.st_mode)) {
      if (error) *error = "cannot listen at " + socket_path + ": a file that is no channel is in the way";
      Close();
      return false;
    }
    unlink(socket_path.c_str());
  }
  fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      listen(fd_, 4) != 0) {
    if (error) *error = "cannot listen at " + socket_path + ": " + std::strerror(errno);
    Close();
    return false;
  }
  struct stat bound{};
  if (lstat(socket_path.c_str(), &bound) == 0) {
    device_ = bound.st_dev;
    inode_ = bound.st_ino;
  }
  path_ = socket_path;
  return true;
}

FrameStream ChannelListener::Accept(int timeout_ms) {
  if (fd_ < 0) return {};
  pollfd waiter{fd_, POLLIN, 0};
  if (poll(&waiter, 1, timeout_ms) <= 0) return {};
  const int fd = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  return fd < 0 ? FrameStream() : FrameStream(fd);
}

void ChannelListener::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  // The path may since have been taken by another listener: only the
  // socket file this listener made is removed.
  struct stat now{};
  if (!path_.empty() && lstat(path_.c_str(), &now) == 0 && S_ISSOCK(now.st_mode) && now.st_dev == device_ &&
      now.st_ino == inode_)
    unlink(path_.c_str());
  path_.clear();
  device_ = 0;
  inode_ = 0;
  // Removed while still held: the next listener that opened the old file
  // finds it gone from the path and makes a new one.
  if (lock_fd_ >= 0) {
    unlink(lock_path_.c_str());
    close(lock_fd_);
  }
  lock_fd_ = -1;
  lock_path_.clear();
}

}  // namespace vel::engine
