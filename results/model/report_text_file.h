#pragma once
// The text of one report or data file, collected with CR LF line ends and
// written in one go: into a temporary file beside the target, renamed over
// it only when every byte was written, so a failed write keeps the old file.

#include <string>
#include <string_view>

class TCReportTextFile {
 public:
  explicit TCReportTextFile(std::string path) : path_(std::move(path)) {}

  TCReportTextFile& operator<<(std::string_view text) {
    text_ += text;
    return *this;
  }
  // The text, then CR LF.
  void Line(std::string_view text = {}) {
    text_ += text;
    text_ += "\r\n";
  }
  const std::string& Path() const { return path_; }
  const std::string& Text() const { return text_; }
  // Writes the collected text; false (the target untouched) when the file
  // cannot be created or written.
  bool Commit() const;

 private:
  std::string path_;
  std::string text_;
};

// Engineering value text of a report number (scale letter, the program's
// significant digits).
std::string ReportValue(double value);
