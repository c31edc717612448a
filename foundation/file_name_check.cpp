#include "foundation/file_name_check.h"

#include "foundation/ascii_text.h"

bool IsSafeFileName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.size() > kLongestFileName) return false;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == '/' || c == '\\') return false;
  }
  return true;
}

bool HasFileExtension(std::string_view path, std::string_view extension) {
  if (path.size() < extension.size() + 1) return false;
  const std::string_view tail = path.substr(path.size() - extension.size() - 1);
  return tail.front() == '.' && EqualsNoCase(tail.substr(1), extension);
}

namespace {

// The longest start of `text` of at most `limit` bytes that ends on a
// character boundary of UTF-8 text: a cut through a character would leave
// a name that no file dialog shows as written.
std::string_view CutAtCharacter(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  // Continuation bytes (10xxxxxx) belong to the character before them.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  // Text that is not UTF-8 at all is cut by bytes.
  if (limit - end > 3) end = limit;
  return text.substr(0, end);
}

}  // namespace

std::string MakeSafeFileName(std::string_view name, std::string_view extension) {
  // The extension must leave room for at least the one-character name.
  if (extension.size() >= kLongestFileName || !IsSafeFileName(extension)) extension = {};
  std::string safe(CutAtCharacter(name, kLongestFileName - extension.size()));
  for (char& c : safe) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == '/' || c == '\\') c = '_';
  }
  // "." and ".." would name the folder itself or its parent.
  if (safe.find_first_not_of('.') == std::string::npos) safe = "_";
  safe += extension;
  return safe;
}
