#pragma once
// The input of the SPICE model text reader: a whole text held in memory
// (UTF-8), handed out line by line. Model files are Windows-1252 on disk;
// opening one converts it once, so the reader works on UTF-8 lines only.
//
// CR, LF and CR LF all end a line; a last line without a line end is still
// delivered. Lines are delivered whole whatever their length: the text is
// already in memory, so a long line costs nothing extra and is never cut.

#include <string>
#include <string_view>

class TCSpiceTextStream {
 public:
  TCSpiceTextStream() = default;
  explicit TCSpiceTextStream(std::string utf8Text) : text_(std::move(utf8Text)) {}

  // Reads a stored path (through ResolveStoredPath) as Windows-1252 text;
  // false, with the stream emptied, when the file cannot be opened or read.
  bool OpenFile(const std::string& path);

  // The next line without its line end; false at the end of the text. The
  // view stays valid until the stream is changed or destroyed.
  bool ReadLine(std::string_view& line);
  // The next line without taking it; false at the end of the text.
  bool PeekLine(std::string_view& line) const {
    size_t next = position_;
    return LineAt(next, line);
  }
  // The next character without taking it: a line end shows as '\r' or
  // '\n'; -1 at the end of the text.
  int PeekChar() const {
    return position_ < text_.size() ? static_cast<unsigned char>(text_[position_]) : -1;
  }
  bool AtEnd() const { return position_ >= text_.size(); }

  size_t Size() const { return text_.size(); }

 private:
  // The line that starts at `position`; `position` moves past its line end.
  bool LineAt(size_t& position, std::string_view& line) const;

  std::string text_;
  size_t position_ = 0;
};
