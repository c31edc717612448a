/*
 * Keeps a capped list of schematic paths, newest first, and builds their menu texts. Entries come
 * in through Add, which checks the extension, drops entries for the same file and then inserts;
 * Assign relies on it for the same rules. Paths are compared in resolved form but stored as given.
 */
#include "app/core/recent_file_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>


namespace fs = std::filesystem;

namespace {

std::string Resolved(const std::string& path) {
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(fs::absolute(path, error), error);
  // A path that cannot be resolved is only tidied as text.
  if (error) return fs::path(path).lexically_normal().string();
  return resolved.string();
}

}  // namespace

bool IsSchematicPath(const std::string& path) {
  // Taking the file name first keeps a dot in a folder name from counting: "a.qvs/readme" has no
  // extension.
  const std::string name = fs::path(path).filename().string();
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  std::string extension = name.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return extension == "qvs";
}

bool IsSameFile(const std::string& first, const std::string& second) {
  // An empty path matches nothing, not even another empty one.
  if (first.empty() || second.empty()) return false;
  return Resolved(first) == Resolved(second);
}

bool TCRecentFileList::Add(const std::string& path) {
  if (!IsSchematicPath(path)) return false;
  Remove(path);
  paths_.insert(paths_.begin(), path);
  if (paths_.size() > kCapacity) paths_.resize(kCapacity);
  return true;
}

void TCRecentFileList::Remove(const std::string& path) {
  std::erase_if(paths_, [&](const std::string& listed) { return IsSameFile(listed, path); });
}

void TCRecentFileList::Assign(const std::vector<std::string>& paths) {
  paths_.clear();
  // Oldest first through Add, so the newest ends on top.
  for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
    if (!it->empty()) Add(*it);
  }
}

std::string TCRecentFileList::MenuText(size_t index) const {
  if (index >= paths_.size()) return {};
  const std::string number = std::to_string(index + 1);
  // Index 8 gives "&9 ...", index 9 gives "10 ...".
  const std::string prefix = index < 9 ? "&" + number : number;
  return prefix + " " + paths_[index];
}
