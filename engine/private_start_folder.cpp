#include "engine/private_start_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace vel::engine {

bool EnterPrivateStartFolder(std::string* folder, std::string* error) {
  std::error_code ignored;
  std::string base = std::filesystem::temp_directory_path(ignored).string();
  if (base.empty()) base = "/tmp";
  std::string path = base + "/xspice-start-XXXXXX";
  if (mkdtemp(path.data()) == nullptr) {
    *error = "cannot make a private start folder in " + base + ": " + std::strerror(errno);
    return false;
  }
  *folder = path;
  // An empty script of its own here is the one ngspice finds first.
  const int fd = open((path + "/.spiceinit").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    *error = "cannot prepare the private start folder " + path + ": " + std::strerror(errno);
    RemovePrivateStartFolder(path);
    return false;
  }
  close(fd);
  if (chdir(path.c_str()) != 0) {
    *error = "cannot enter the private start folder " + path + ": " + std::strerror(errno);
    RemovePrivateStartFolder(path);
    return false;
  }
  setenv("HOME", path.c_str(), 1);
  setenv("XDG_CONFIG_HOME", path.c_str(), 1);
  return true;
}

void RemovePrivateStartFolder(const std::string& folder) {
  if (folder.empty()) return;
  std::error_code ignored;
  std::filesystem::remove(folder + "/.spiceinit", ignored);
  std::filesystem::remove(folder, ignored);
}

}  // namespace vel::engine
