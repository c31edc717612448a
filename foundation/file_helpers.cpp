#include "foundation/file_helpers.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "foundation/paths.h"
#include "platform/archive_exception.h"

namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// The entry of `folder` whose name equals `name` but for letter case; the
// first in byte order when there are several.
std::optional<std::string> FindNameIgnoringCase(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  fs::directory_iterator entries(folder.empty() ? fs::path(".") : folder, ec);
  if (ec) return std::nullopt;
  std::optional<std::string> best;
  for (; entries != fs::directory_iterator(); entries.increment(ec)) {
    if (ec) break;
    std::string candidate = entries->path().filename().string();
    if (ComparePaths(candidate, name) == 0 && (!best || candidate < *best)) {
      best = std::move(candidate);
    }
  }
  return best;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Opens a stored path; folders are refused (Linux opens them for reading).
File OpenFile(std::string_view storedPath, const char* mode) {
  const std::string path = ResolveStoredPath(storedPath);
  if (path.empty()) return nullptr;
  std::error_code ec;
  if (fs::is_directory(path, ec)) return nullptr;
  return File(std::fopen(path.c_str(), mode));
}

}  // namespace

std::string ResolveStoredPath(std::string_view storedPath) {
  std::string path(storedPath);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  const bool driveLetter = path.size() >= 2 && path[1] == ':' &&
                           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  if (driveLetter) path.erase(0, 2);
  if (path.empty() || Exists(path)) return path;

  const fs::path stored(path);
  fs::path resolved = stored.root_path();
  bool matching = true;
  for (const fs::path& part : stored.relative_path()) {
    const std::string name = part.string();
    if (!matching || name.empty() || name == "." || name == "..") {
      resolved /= part;
      continue;
    }
    if (Exists(resolved / part)) {
      resolved /= part;
      continue;
    }
    const std::optional<std::string> match = FindNameIgnoringCase(resolved, name);
    if (match) {
      resolved /= *match;
    } else {
      resolved /= part;
      matching = false;
    }
  }
  return resolved.string();
}

bool FileExists(std::string_view path) { return OpenFile(path, "rb") != nullptr; }

bool CreateEmptyFile(std::string_view path) { return OpenFile(path, "wb") != nullptr; }

bool AppendFile(std::string_view targetPath, std::string_view sourcePath) {
  if (!FileExists(targetPath) || !FileExists(sourcePath)) return false;
  File source = OpenFile(sourcePath, "rb");
  if (!source) return false;
  // The length is taken before anything is written, so a file appended to
  // itself stops after its old end.
  if (std::fseek(source.get(), 0, SEEK_END) != 0) return false;
  const long length = std::ftell(source.get());
  if (length <= 0 || std::fseek(source.get(), 0, SEEK_SET) != 0) return false;
  File target = OpenFile(targetPath, "ab");
  if (!target) return false;

  // Copied in blocks: the source may be far larger than memory we want to
  // hold at once.
  std::vector<char> block(size_t(64) * 1024);
  auto left = static_cast<std::uintmax_t>(length);
  while (left > 0) {
    const size_t want = left < block.size() ? size_t(left) : block.size();
    const size_t got = std::fread(block.data(), 1, want, source.get());
    if (got == 0) break;  // the source shrank meanwhile: keep what was there
    if (std::fwrite(block.data(), 1, got, target.get()) != got) {
      throw vel::ArchiveException(vel::ArchiveException::Kind::WriteFailed,
                                  "Unable to append to " + std::string(targetPath));
    }
    left -= got;
  }
  if (std::fflush(target.get()) != 0) {
    throw vel::ArchiveException(vel::ArchiveException::Kind::WriteFailed,
                                "Unable to append to " + std::string(targetPath));
  }
  return true;
}
