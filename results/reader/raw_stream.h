#pragma once
// The input stream over an engine output file. Lines end in LF, CR or
// CR LF, which are stripped; a longer line than 1023 characters comes in
// pieces of 1023. Binary values are taken straight from the buffer.
//
// The file may still be growing (the engine writes it while we read): the
// end of the stream is only the end of what has been written so far, and
// a later read sees what has been added since. Positions are absolute
// byte offsets, so a reader can go back to the start of a header or a
// value that arrived only in part.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TCRawStream {
 public:
  static constexpr size_t kLinePiece = 1023;

  enum class LineResult { kLine, kEnd, kPartial };

  TCRawStream() = default;
  ~TCRawStream();
  TCRawStream(const TCRawStream&) = delete;
  TCRawStream& operator=(const TCRawStream&) = delete;

  bool Open(const std::string& path);
  // False when the system reports a failure closing the file.
  bool Close();
  bool IsOpen() const { return fd_ >= 0; }

  // One line without its end. kEnd: nothing more has been written;
  // kPartial: the written bytes end inside a line (the line holds them,
  // and the stream stays after them unless the caller seeks back).
  LineResult ReadLine(std::string& line);
  // No further byte can be read now.
  bool AtEnd();

  // At least n bytes readable from Data(); false when the written bytes
  // end before that.
  bool Ensure(size_t n);
  const char* Data() const { return buffer_.data() + begin_; }
  size_t Available() const { return end_ - begin_; }
  void Consume(size_t n) { begin_ += n; }

  // Absolute position of the next byte, and a jump back (or on) to one.
  uint64_t Tell() const { return fileOffset_ - (end_ - begin_); }
  void Seek(uint64_t position);

 private:
  // Reads more of the file behind what the buffer holds; false when the
  // file has nothing more now.
  bool Fill();

  int fd_ = -1;
  std::vector<char> buffer_;
  size_t begin_ = 0;
  size_t end_ = 0;
  uint64_t fileOffset_ = 0;  // file position of buffer_[end_]
};
