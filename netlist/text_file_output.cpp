#include "netlist/text_file_output.h"

#include <filesystem>
#include <fstream>

#include "platform/archive_exception.h"
#include "platform/byte_stream.h"

bool WriteTextFileSafely(const std::string& path, std::string_view text) {
  try {
    std::unique_ptr<vel::FileOutStream> out = vel::FileOutStream::Begin(path);
    if (!out) return false;
    out->Write(text.data(), text.size());
    out->Commit();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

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
