#include "platform/text_file_write.h"

#include <exception>
#include <memory>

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

}  // namespace vel
