/*
 * Moves unframed text through a single stream that is either a file or a memory buffer, converting
 * between UTF-8 in memory and Windows-1252 in the stream. Open or OpenMemory comes first, because
 * Stream() throws std::logic_error while there is none. Reads go through ReadByte, which hands out
 * a byte kept back by ReadLine before it touches the stream. A written file takes effect only when
 * Close commits it.
 */
#include "foundation/raw_archive.h"

#include <stdexcept>

#include "foundation/file_helpers.h"
#include "platform/archive_exception.h"
#include "platform/text_encoding.h"

void TCAchiveRaw::SetFilePath(const std::string& path) {
  if (path.empty()) throw std::invalid_argument("empty file path");
  path_ = path;
}

bool TCAchiveRaw::Open(const std::string& path) {
  SetFilePath(path);
  fileOut_ = nullptr;
  pending_.reset();
  const std::string resolved = ResolveStoredPath(path);
  if (storing_) {
    auto out = vel::FileOutStream::Begin(resolved);
    // Taken before the move because stream_ knows only the base type and Close needs Commit. It
    // stays null when Begin fails, so Close then commits nothing.
    fileOut_ = out.get();
    stream_ = std::move(out);
  } else {
    stream_ = vel::FileInStream::Open(resolved);
  }
  return stream_ != nullptr;
}

void TCAchiveRaw::Close() {
  if (fileOut_ != nullptr) {
    vel::FileOutStream* out = fileOut_;
    // Cleared before Commit: if that throws, a second Close only releases the stream.
    fileOut_ = nullptr;
    out->Commit();
  }
  stream_.reset();
}

void TCAchiveRaw::OpenMemory(std::string bytes) {
  fileOut_ = nullptr;
  pending_.reset();
  stream_ = std::make_unique<vel::MemoryStream>(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

std::string TCAchiveRaw::MemoryBytes() const {
  const auto* memory = dynamic_cast<const vel::MemoryStream*>(stream_.get());
  if (memory == nullptr) return {};
  return std::string(memory->Bytes().begin(), memory->Bytes().end());
}

vel::ByteStream& TCAchiveRaw::Stream() {
  if (!stream_) throw std::logic_error("raw archive is not open");
  return *stream_;
}

bool TCAchiveRaw::ReadByte(char& c) {
  if (pending_) {
    c = *pending_;
    pending_.reset();
    return true;
  }
  return Stream().Read(&c, 1) == 1;
}

// An LF without a CR before it does not end a line: "a\nb\rc" gives "a\nb", then "c" with false.
bool TCAchiveRaw::ReadLine(std::string& line) {
  std::string bytes;
  bool ended = false;
  char c = 0;
  while (ReadByte(c)) {
    if (c == '\r') {
      // Only an LF belongs to this line end; any other byte starts the next line.
      char next = 0;
      if (ReadByte(next) && next != '\n') pending_ = next;
      ended = true;
      break;
    }
    bytes += c;
  }
  line = vel::Cp1252ToUtf8(bytes);
  return ended;
}

void TCAchiveRaw::WriteString(std::string_view text) {
  const std::string bytes = vel::Utf8ToCp1252Lossy(text);
  Stream().Write(bytes.data(), bytes.size());
}

void TCAchiveRaw::ReadCountedString(std::string& text) {
  uint8_t size[4] = {};
  char c = 0;
  for (uint8_t& b : size) {
    if (!ReadByte(c)) throw vel::ArchiveException(vel::ArchiveException::Kind::EndOfFile, "counted string");
    b = uint8_t(c);
  }
  // Least significant byte first: 05 01 00 00 is 261.
  const uint32_t length = uint32_t(size[0]) | uint32_t(size[1]) << 8 | uint32_t(size[2]) << 16 |
                          uint32_t(size[3]) << 24;
  const uint64_t left = Stream().BytesLeft() + (pending_ ? 1 : 0);
  // Tested before the buffer is made, so a damaged length cannot ask for gigabytes.
  if (length > left) {
    throw vel::ArchiveException(vel::ArchiveException::Kind::BadCount, "counted string longer than the file");
  }
  std::string bytes(length, '\0');
  for (char& b : bytes) ReadByte(b);
  text = vel::Cp1252ToUtf8(bytes);
}
