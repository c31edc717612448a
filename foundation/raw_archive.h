#pragma once
// The plain-text channel of the netlist and PCB writers: a file that an
// object writes raw text into (or reads back from), with no framing.
// Text is UTF-8 in memory and Windows-1252 in the file.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/byte_stream.h"

class TCAchiveRaw;

// Records that write themselves as raw text.
class CFileObject {
 public:
  virtual ~CFileObject() = default;
  // Tests the archive's storing flag to choose between writing and reading.
  virtual void SerializeRaw(TCAchiveRaw& archive) = 0;
};

class TCAchiveRaw {
 public:
  explicit TCAchiveRaw(bool storing) : storing_(storing) {}

  bool IsStoring() const { return storing_; }

  // An empty path is refused with std::invalid_argument.
  void SetFilePath(const std::string& path);
  const std::string& GetFilePath() const { return path_; }

  // Opens the path for reading, or begins writing it (through a temporary
  // file beside it). False when that is not possible.
  bool Open(const std::string& path);
  // Reading: closes. Writing: replaces the target with what was written;
  // throws ArchiveException(WriteFailed) and keeps the old file otherwise.
  void Close();
  // Reads and writes go to memory instead of a file (for tests and for
  // text built before it is written).
  void OpenMemory(std::string bytes = {});
  std::string MemoryBytes() const;

  // One line ended by CR; the byte after the CR is taken only when it is LF.
  // False at the end of the data, with the bytes read so far in `line`.
  bool ReadLine(std::string& line);
  void WriteString(std::string_view text);
  // A 4-byte length and that many bytes. A length beyond the bytes left
  // leaves `text` unchanged and throws ArchiveException(BadCount).
  void ReadCountedString(std::string& text);

 private:
  vel::ByteStream& Stream();
  bool ReadByte(char& c);

  bool storing_;
  std::string path_;
  std::unique_ptr<vel::ByteStream> stream_;
  vel::FileOutStream* fileOut_ = nullptr;  // set while writing a file
  std::optional<char> pending_;           // a byte read past a lone CR
};
