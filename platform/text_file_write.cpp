#include "platform/text_file_write.h"

#include <exception>
#include <memory>

#include "platform/byte_stream.h"

namespace vel {

bool WriteTextFileSafely(const std::string& path, std::string_view text) {
  try {
    std::unique_ptr<FileOutStream> out = FileOutStream::Begin(path);
    if (!out) return false;
    out->Write(text.data(), text.size());
    out->Commit();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace vel
