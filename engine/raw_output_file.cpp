#include "engine/raw_output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

namespace vel::engine {
namespace {

// The temporary name between its creation and the rename, where a signal
// handler can still find it.
char g_temp[4096];
std::atomic<bool> g_temp_set{false};

std::string KindText(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// As mkostemp, the six X at the end of `pattern` replaced, but with the
// mode 0666 that the umask narrows (mkostemp always makes 0600).
int CreateExclusive(std::string* pattern) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device random;
  const size_t at = pattern->size() - 6;
  for (int attempt = 0; attempt < 100; ++attempt) {
    for (size_t k = at; k < pattern->size(); ++k) (*pattern)[k] = kLetters[random() % (sizeof(kLetters) - 1)];
    const int fd = open(pattern->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

std::string RefusedOutputKind(const std::string& path, std::string* error) {
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode) ? std::string() : KindText(st.st_mode);
  if (errno == ENOENT) return {};
  if (error) *error = std::strerror(errno);
  return "not reachable";
}

int CreateOutputFile(const std::string& path, std::string* error) {
  std::string reason;
  const std::string refused = RefusedOutputKind(path, &reason);
  if (!refused.empty()) {
    if (error) {
      *error = reason.empty() ? "Error: the raw output " + path + " is " + refused + ": nothing is written there"
                              : "Error: cannot write the raw output " + path + ": " + reason;
    }
    return -1;
  }
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
  // The temporary name stays within the file system's name length.
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (base.size() > 200) base.resize(200);
  std::string temp = folder + (slash == std::string::npos ? "/." : ".") + base + ".xspice-XXXXXX";
  if (temp.size() >= sizeof(g_temp)) {
    if (error) *error = "Error: cannot write the raw output " + path + ": " + std::strerror(ENAMETOOLONG);
    return -1;
  }
  // Made exclusively with the mode any other program's file gets: the
  // user's umask decides who may read the results.
  const int fd = CreateExclusive(&temp);
  if (fd < 0) {
    if (error) *error = "Error: cannot write the raw output " + path + ": " + std::strerror(errno);
    return -1;
  }
  std::memcpy(g_temp, temp.c_str(), temp.size() + 1);
  g_temp_set = true;
  if (rename(temp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    unlink(temp.c_str());
    g_temp_set = false;
    close(fd);
    if (error) *error = "Error: cannot write the raw output " + path + ": " + std::strerror(err);
    return -1;
  }
  g_temp_set = false;
  return fd;
}

void RemoveOutputTempFromSignal() {
  if (g_temp_set.load()) unlink(g_temp);
}

}  // namespace vel::engine
