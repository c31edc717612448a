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

std::string MakeSafeFileName(std::string_view name) {
  std::string safe(name.substr(0, kLongestFileName));
  for (char& c : safe) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == '/' || c == '\\') c = '_';
  }
  // "." and ".." would name the folder itself or its parent.
  if (safe.find_first_not_of('.') == std::string::npos) return "_";
  return safe;
}
