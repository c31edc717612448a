/*
 * Moves the whole process into a fresh temporary folder and later back again, with PrivateStart
 * carrying what the return needs. EnterPrivateStartFolder comes first, then the start of ngspice,
 * then LeavePrivateStartFolder. Working folder and environment belong to the process, so between
 * the two calls other threads must not rely on relative paths or touch the environment.
 */
#include "engine/private_start_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace vel::engine {
namespace {

// Unset and empty are kept apart, so that Restore can remove a variable that did not exist before.
std::optional<std::string> Variable(const char* name) {
  const char* value = getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

void Restore(const char* name, const std::optional<std::string>& value) {
  if (value) setenv(name, value->c_str(), 1);
  else unsetenv(name);
}

void RemoveFolder(const std::string& folder) {
  // An empty name would turn the path below into "/.spiceinit", at the root.
  if (folder.empty()) return;
  std::error_code ignored;
  std::filesystem::remove(folder + "/.spiceinit", ignored);
  // Removes a folder only when it is empty: if anything else was put there, it stays.
  std::filesystem::remove(folder, ignored);
}

}  // namespace

bool EnterPrivateStartFolder(PrivateStart* start, std::string* error) {
  std::error_code ignored;
  std::string base = std::filesystem::temp_directory_path(ignored).string();
  if (base.empty()) base = "/tmp";
  // mkdtemp replaces the six X's in this string itself, so `path` then holds the real name.
  std::string path = base + "/xspice-start-XXXXXX";
  if (mkdtemp(path.data()) == nullptr) {
    *error = "cannot make a private start folder in " + base + ": " + std::strerror(errno);
    return false;
  }
  // A script of its own here is the one ngspice finds first.
  const int fd = open((path + "/.spiceinit").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  const bool written = fd >= 0 && write(fd, kStartScript.data(), kStartScript.size()) ==
                                      static_cast<ssize_t>(kStartScript.size());
  if (fd >= 0) close(fd);
  if (!written) {
    *error = "cannot prepare the private start folder " + path + ": " + std::strerror(errno);
    RemoveFolder(path);
    return false;
  }
  // The way back is held open: a working folder renamed meanwhile is still
  // the one returned to.
  const int original = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (original < 0) {
    *error = std::string("cannot hold the working folder: ") + std::strerror(errno);
    RemoveFolder(path);
    return false;
  }
  if (chdir(path.c_str()) != 0) {
    *error = "cannot enter the private start folder " + path + ": " + std::strerror(errno);
    close(original);
    RemoveFolder(path);
    return false;
  }
  // Filled in only after every step that can fail, so a failed entry leaves `start` untouched.
  start->folder = path;
  start->original_folder = original;
  // Both must be read before the setenv calls below replace them.
  start->home = Variable("HOME");
  start->config_home = Variable("XDG_CONFIG_HOME");
  setenv("HOME", path.c_str(), 1);
  setenv("XDG_CONFIG_HOME", path.c_str(), 1);
  return true;
}

bool LeavePrivateStartFolder(PrivateStart* start) {
  bool back = true;
  // The descriptor doubles as the mark of having entered; once it is -1, a second call changes
  // nothing and returns true. The environment is restored even if the folder cannot be re-entered.
  if (start->original_folder >= 0) {
    back = fchdir(start->original_folder) == 0;
    close(start->original_folder);
    start->original_folder = -1;
    Restore("HOME", start->home);
    Restore("XDG_CONFIG_HOME", start->config_home);
  }
  RemoveFolder(start->folder);
  start->folder.clear();
  return back;
}

}  // namespace vel::engine
