/*
 * Reads a file's first line in binary mode and strips the CR itself, so CRLF files give the same
 * text on any platform.
 */
#include "netlist/text_file_output.h"

#include <filesystem>
#include <fstream>

std::string ReadFirstLine(const std::string& path, bool& exists) {
  std::error_code error;
  exists = std::filesystem::exists(path, error);
  if (!exists) return {};
  std::ifstream in(path, std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line)) return {};
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}
