#include "foundation/paths.h"

#include <algorithm>
#include <array>

#include "foundation/data_folders.h"

namespace {

// Lower-case ASCII comparison of the start of `text` with `prefix` (which
// is given in lower case).
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Index of the last character of `path` that `isCut` accepts, or npos.
// Unlike the old scan, the first character is tested too: on Linux a path
// like "/x" has its only separator there.
template <typename Pred>
size_t FindLast(std::string_view path, Pred isCut) {
  for (size_t i = path.size(); i > 0; --i) {
    if (isCut(path[i - 1])) return i - 1;
  }
  return std::string_view::npos;
}

// One character of a path for comparison: UTF-8 decoded, '/' read as '\'
// (so stored Windows paths keep their order), letters upper-cased. A
// malformed byte stands for itself above the Unicode range, so such names
// still compare consistently.
char32_t NextFolded(std::string_view s, size_t& i) {
  const auto byte = static_cast<unsigned char>(s[i]);
  char32_t cp = byte;
  size_t length = 1;
  if (byte >= 0x80) {
    size_t extra = 0;
    if (byte >= 0xC2 && byte <= 0xDF) {
      extra = 1;
      cp = byte & 0x1F;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      extra = 2;
      cp = byte & 0x0F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      extra = 3;
      cp = byte & 0x07;
    }
    bool valid = extra > 0;
    for (size_t k = 1; valid && k <= extra; ++k) {
      if (i + k >= s.size()) {
        valid = false;
        break;
      }
      const auto next = static_cast<unsigned char>(s[i + k]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      cp = (cp << 6) | (next & 0x3F);
    }
    if (valid) {
      length = 1 + extra;
    } else {
      cp = 0x110000 + byte;
    }
  }
  i += length;

  if (cp == '/') return '\\';
  if (cp >= 'a' && cp <= 'z') return cp - 'a' + 'A';
  // The other lower-case letters of Windows-1252, the character set of our
  // files.
  if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;
  switch (cp) {
    case 0xFF: return 0x178;
    case 0x153: return 0x152;
    case 0x161: return 0x160;
    case 0x17E: return 0x17D;
    default: return cp;
  }
}

}  // namespace

std::string ExpandFolderMacro(std::string_view text) {
  if (text.find('<') == std::string_view::npos || text.find('>') == std::string_view::npos) {
    return std::string(text);
  }
  struct Macro {
    std::string_view name;
    std::string (*folder)();
  };
  static constexpr std::array<Macro, 4> kMacros{{
      {"<examples>", &GetExamplesFolder},
      {"<system>", &GetSystemFolder},
      {"<default>", &GetDefaultFolder},
      {"<.>", &GetProgramFolder},
  }};
  for (const Macro& macro : kMacros) {
    if (!StartsWithNoCase(text, macro.name)) continue;
    std::string_view rest = text.substr(macro.name.size());
    // The folder already ends with a separator.
    if (!rest.empty() && IsPathSeparator(rest.front())) rest.remove_prefix(1);
    std::string result = macro.folder();
    result += rest;
    return result;
  }
  return std::string(text);
}

std::string GetFileExtension(std::string_view path) {
  const size_t point = path.rfind('.');
  if (point == std::string_view::npos) return {};
  return std::string(path.substr(point + 1));
}

std::string GetFolderOfPath(std::string_view path) {
  const size_t cut = FindLast(path, IsPathSeparator);
  if (cut == std::string_view::npos) return std::string(path);
  return std::string(path.substr(0, cut + 1));
}

std::string GetFileName(std::string_view path) {
  const size_t cut = FindLast(path, [](char c) { return IsPathSeparator(c) || c == '>'; });
  if (cut == std::string_view::npos) return std::string(path);
  return std::string(path.substr(cut + 1));
}

std::string GetDirectory(std::string_view path) {
  const size_t nameLength = GetFileName(path).size();
  return ExpandFolderMacro(path.substr(0, path.size() - nameLength));
}

namespace {

// Position of the point that starts the name's extension, or npos. The
// name's first character is never taken, so ".x" has no extension.
size_t ExtensionPoint(std::string_view name) {
  for (size_t i = name.size(); i > 1; --i) {
    if (name[i - 1] == '.') return i - 1;
  }
  return std::string_view::npos;
}

}  // namespace

std::string ReplaceExtension(std::string_view path, std::string_view extension) {
  const std::string name = GetFileName(path);
  std::string result = GetDirectory(path);
  const size_t point = ExtensionPoint(name);
  if (point == std::string_view::npos) {
    result += name;
    result += '.';
  } else {
    result.append(name, 0, point + 1);
  }
  result += extension;
  return result;
}

std::string RemoveExtension(std::string_view path) {
  const std::string name = GetFileName(path);
  std::string result = GetDirectory(path);
  const size_t point = ExtensionPoint(name);
  result.append(name, 0, point == std::string_view::npos ? name.size() : point);
  return result;
}

int ComparePaths(std::string_view a, std::string_view b) {
  size_t i = 0;
  size_t j = 0;
  // Paths of one folder share a long start: equal ASCII bytes fold alike
  // and are passed over without decoding.
  const size_t common = std::min(a.size(), b.size());
  while (i < common && a[i] == b[i] && static_cast<unsigned char>(a[i]) < 0x80) ++i;
  j = i;
  while (i < a.size() && j < b.size()) {
    const char32_t ca = NextFolded(a, i);
    const char32_t cb = NextFolded(b, j);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}
