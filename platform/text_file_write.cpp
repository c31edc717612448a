/*
 * Writes a text through a FileOutStream, turning a failed start or a thrown standard exception
 * into false. The variant for replaceable files first compares the target with the text, and a
 * target that cannot be opened or read in full counts as different.
 */
#include "platform/text_file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <memory>
#include <string>

namespace vel {

bool WriteTextFileSafely(const std::string& path, std::string_view text, FileOutStream::Durability durability) {
  try {
    std::unique_ptr<FileOutStream> out = FileOutStream::Begin(path, durability);
    if (!out) return false;
    out->Write(text.data(), text.size());
    out->Commit();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

namespace {

// Whether `path` is a regular file holding exactly `text`.
bool HoldsText(const std::string& path, std::string_view text) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  struct stat info {};
  // Comparing type and size first rejects a file of another length without reading it, and settles
  // an empty text outright.
  bool same = ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && uint64_t(info.st_size) == text.size();
  if (same && !text.empty()) {
    std::string held(text.size(), '\0');
    size_t got = 0;
    while (got < held.size()) {
      const ssize_t n = ::read(descriptor, held.data() + got, held.size() - got);
      if (n < 0 && errno == EINTR) continue;
      // An error, or an end of file because the file shrank after fstat, leaves `got` short, which
      // counts as different.
      if (n <= 0) break;
      got += size_t(n);
    }
    same = got == held.size() && std::string_view(held) == text;
  }
  ::close(descriptor);
  return same;
}

}  // namespace

bool WriteReplaceableTextFileUnlessSame(const std::string& path, std::string_view text) {
  return HoldsText(path, text) || WriteTextFileSafely(path, text, FileOutStream::Durability::kReplaceable);
}

}  // namespace vel
