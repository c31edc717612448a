#pragma once
// Small ASCII text helpers for SPICE text: case folding and trimming touch
// only ASCII letters and ASCII whitespace, so UTF-8 names pass through
// untouched and nothing depends on the process locale.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline bool IsAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

inline char ToUpperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
inline char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

inline std::string ToUpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ToUpperAscii(c);
  return out;
}

inline std::string ToLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ToLowerAscii(c);
  return out;
}

inline std::string_view TrimAscii(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && IsAsciiSpace(text[first])) ++first;
  std::size_t last = text.size();
  while (last > first && IsAsciiSpace(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// The words of a line, split at ASCII whitespace.
inline std::vector<std::string> SplitAsciiWords(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (true) {
    while (at < text.size() && IsAsciiSpace(text[at])) ++at;
    if (at == text.size()) return words;
    std::size_t end = at;
    while (end < text.size() && !IsAsciiSpace(text[end])) ++end;
    words.emplace_back(text.substr(at, end - at));
    at = end;
  }
}

// Blanks and tabs off both ends, as SPICE cards separate their fields;
// other control characters are kept.
inline std::string TrimBlanksAndTabs(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

inline std::string_view TrimLeftAscii(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && IsAsciiSpace(text[first])) ++first;
  return text.substr(first);
}

// The first run of non-space characters. SPICE statement words end at a
// blank or a tab, whichever comes first: vendors separate ".ends<tab>name"
// as often as ".ends name".
inline std::string_view FirstAsciiToken(std::string_view text) {
  text = TrimLeftAscii(text);
  std::size_t end = 0;
  while (end < text.size() && !IsAsciiSpace(text[end])) ++end;
  return text.substr(0, end);
}

inline std::string_view TrimRightAscii(std::string_view text) {
  std::size_t last = text.size();
  while (last > 0 && IsAsciiSpace(text[last - 1])) --last;
  return text.substr(0, last);
}

inline bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return ToLowerAscii(x) == ToLowerAscii(y); });
}

inline bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// Position of the first occurrence of `needle` ignoring case, or npos.
inline std::size_t FindNoCase(std::string_view text, std::string_view needle,
                              std::size_t from = 0) {
  if (needle.empty()) return from <= text.size() ? from : std::string_view::npos;
  for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
    if (EqualsNoCase(text.substr(i, needle.size()), needle)) return i;
  }
  return std::string_view::npos;
}

inline std::string TabsToBlanks(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), '\t', ' ');
  return out;
}
