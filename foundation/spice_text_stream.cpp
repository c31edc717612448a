#include "foundation/spice_text_stream.h"

#include "foundation/file_helpers.h"
#include "platform/byte_stream.h"
#include "platform/text_encoding.h"

bool TCSpiceTextStream::OpenFile(const std::string& path) {
  text_.clear();
  position_ = 0;
  std::unique_ptr<vel::FileInStream> file = vel::FileInStream::Open(ResolveStoredPath(path));
  if (!file) return false;
  std::string bytes;
  bytes.reserve(static_cast<size_t>(file->BytesLeft()));
  // Read in slices rather than trusting the size up front: a file that
  // shrinks or grows while it is read still gives what was really there.
  char slice[1 << 16];
  for (;;) {
    const size_t got = file->Read(slice, sizeof slice);
    if (got == 0) break;
    bytes.append(slice, got);
  }
  // Model files are nearly all ASCII: runs of it are taken as they are and
  // only the few other bytes go through the code page.
  text_.reserve(bytes.size() + bytes.size() / 16);
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = start;
    while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) < 0x80) ++end;
    text_.append(bytes, start, end - start);
    if (end == bytes.size()) break;
    text_ += vel::Cp1252ToUtf8(std::string_view(bytes).substr(end, 1));
    start = end + 1;
  }
  return true;
}

bool TCSpiceTextStream::ReadLine(std::string_view& line) { return LineAt(position_, line); }

bool TCSpiceTextStream::LineAt(size_t& position, std::string_view& line) const {
  const size_t size = text_.size();
  if (position >= size) return false;
  const char* begin = text_.data() + position;
  const size_t left = size - position;
  // One pass for either line end character (searching for LF first would
  // rescan the rest of a CR-only text for every line).
  size_t end = 0;
  while (end < left && begin[end] != '\n' && begin[end] != '\r') ++end;
  line = std::string_view(begin, end);
  position += end;
  // CR LF is one line end; a lone CR or a lone LF is one too.
  if (position < size && text_[position] == '\r') {
    ++position;
    if (position < size && text_[position] == '\n') ++position;
  } else if (position < size && text_[position] == '\n') {
    ++position;
  }
  return true;
}
