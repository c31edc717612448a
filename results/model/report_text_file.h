#pragma once
// The text of one report or data file, written with CR LF line ends into a
// temporary file beside the target and renamed over it only when every
// byte was written (Commit), so a failed write keeps the old file. Text is
// handed on in blocks, so a long export never sits in memory whole.

#include <memory>
#include <string>
#include <string_view>

namespace vel {
class FileOutStream;
}

class TCReportTextFile {
 public:
  explicit TCReportTextFile(std::string path);
  ~TCReportTextFile();
  TCReportTextFile(const TCReportTextFile&) = delete;
  TCReportTextFile& operator=(const TCReportTextFile&) = delete;

  TCReportTextFile& operator<<(std::string_view text) {
    block_ += text;
    if (block_.size() >= kBlockSize) WriteBlock();
    return *this;
  }
  // The text, then CR LF.
  void Line(std::string_view text = {}) {
    *this << text;
    *this << "\r\n";
  }
  const std::string& Path() const { return path_; }
  // Writes what is left and puts the file in place; false (the target
  // untouched) when the file could not be created or written.
  bool Commit();

 private:
  static constexpr size_t kBlockSize = 1 << 16;
  void WriteBlock();

  std::string path_;
  std::string block_;
  std::unique_ptr<vel::FileOutStream> stream_;
  bool failed_ = false;
};

// A report that cannot be made: no file is left under its name, neither an
// empty one nor an earlier report that would read as this one.
void WithdrawReport(const std::string& path);

// Engineering value text of a report number (scale letter, the program's
// significant digits).
std::string ReportValue(double value);
