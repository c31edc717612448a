#include "engine/safe_node_names.h"

#include <cstring>

namespace vel::engine {
namespace {

// What separates words on a SPICE line, expressions and v(...) included.
bool IsSeparator(unsigned char c) {
  return c <= ' ' || std::strchr("(),={}[]'\"<>+-*/:;!&|?%^~@#", c) != nullptr;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A value: a number, whose scale factor may be the micro sign. Signs are
// separators, so a signed value's word starts with its digits.
bool IsNumericWord(const std::string& word) {
  return !word.empty() && ((word[0] >= '0' && word[0] <= '9') || word[0] == '.');
}

// The micro sign in any of its spellings (Windows-1252 B5, UTF-8 C2 B5, the
// Greek mu CE BC) becomes ngspice's 'u'. A lone B5 after a UTF-8 lead byte
// is part of another character and stays.
std::string MicroAsU(const std::string& word) {
  std::string out;
  for (size_t k = 0; k < word.size(); ++k) {
    const unsigned char c = static_cast<unsigned char>(word[k]);
    const unsigned char next = k + 1 < word.size() ? static_cast<unsigned char>(word[k + 1]) : 0;
    if ((c == 0xc2 && next == 0xb5) || (c == 0xce && next == 0xbc)) {
      out += 'u';
      ++k;
    } else if (c == 0xb5 && (k == 0 || static_cast<unsigned char>(word[k - 1]) < 0xc0)) {
      out += 'u';
    } else {
      out += word[k];
    }
  }
  return out;
}

}  // namespace

std::string SafeNodeNames(const std::string& line) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(line.size());
  size_t i = 0;
  while (i < line.size()) {
    // Double-quoted text (a file name, a string parameter) is passed on as
    // written: its bytes name something outside ngspice.
    if (line[i] == '"') {
      const size_t close = line.find('"', i + 1);
      const size_t end = close == std::string::npos ? line.size() : close + 1;
      out.append(line, i, end - i);
      i = end;
      continue;
    }
    if (IsSeparator(static_cast<unsigned char>(line[i]))) {
      out += line[i++];
      continue;
    }
    size_t end = i;
    while (end < line.size() && !IsSeparator(static_cast<unsigned char>(line[end])) && line[end] != '"') ++end;
    std::string word = line.substr(i, end - i);
    if (IsNumericWord(word)) word = MicroAsU(word);
    size_t first = 0;
    while (first < word.size() && static_cast<unsigned char>(word[first]) < 0x80) ++first;
    out.append(word, 0, first);
    if (first < word.size()) {
      out += kEncodedNamePrefix;
      for (size_t k = first; k < word.size(); ++k) {
        char c = word[k];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        const unsigned char byte = static_cast<unsigned char>(c);
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
      }
      out += '_';
    }
    i = end;
  }
  return out;
}

std::string OriginalNodeNames(const std::string& ngspice_name) {
  const size_t prefix = std::strlen(kEncodedNamePrefix);
  std::string out;
  size_t i = 0;
  while (i < ngspice_name.size()) {
    const size_t at = ngspice_name.find(kEncodedNamePrefix, i);
    if (at == std::string::npos) break;
    // The hexadecimal pairs up to the closing '_'; anything else is a name
    // that only looks encoded and stays as it is.
    std::string bytes;
    size_t k = at + prefix;
    while (k + 1 < ngspice_name.size() && HexValue(ngspice_name[k]) >= 0 && HexValue(ngspice_name[k + 1]) >= 0) {
      bytes += static_cast<char>(HexValue(ngspice_name[k]) * 16 + HexValue(ngspice_name[k + 1]));
      k += 2;
    }
    const bool whole = !bytes.empty() && k < ngspice_name.size() && ngspice_name[k] == '_';
    out.append(ngspice_name, i, at - i);
    if (whole) {
      out += bytes;
      i = k + 1;
    } else {
      out.append(ngspice_name, at, prefix);
      i = at + prefix;
    }
  }
  out.append(ngspice_name, i, std::string::npos);
  return out;
}

}  // namespace vel::engine
