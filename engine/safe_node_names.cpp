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

}  // namespace

std::string SafeNodeNames(const std::string& line) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(line.size());
  size_t i = 0;
  while (i < line.size()) {
    if (IsSeparator(static_cast<unsigned char>(line[i]))) {
      out += line[i++];
      continue;
    }
    size_t end = i;
    while (end < line.size() && !IsSeparator(static_cast<unsigned char>(line[end]))) ++end;
    size_t first = i;
    while (first < end && static_cast<unsigned char>(line[first]) < 0x80) ++first;
    out.append(line, i, first - i);
    if (first < end) {
      out += kEncodedNamePrefix;
      for (size_t k = first; k < end; ++k) {
        char c = line[k];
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
