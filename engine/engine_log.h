#pragma once
// The engine log beside the netlist: CR LF lines, none longer than 2,046
// characters (the log pane stops showing a file at a longer line, so longer
// output is split). Written line by line with plain writes, so that a fault
// handler can still add its last line.

#include <mutex>
#include <string>

namespace vel::engine {

constexpr size_t kMaxLogLineLength = 2046;

class EngineLog {
 public:
  EngineLog() = default;
  ~EngineLog();
  EngineLog(const EngineLog&) = delete;
  EngineLog& operator=(const EngineLog&) = delete;

  bool Open(const std::string& path);
  void SetEcho(bool echo) { echo_ = echo; }
  // Writes the text as one or more lines: embedded line ends split it, and
  // each piece longer than the limit is cut into pieces of the limit.
  void Line(const std::string& text);
  int Descriptor() const { return fd_; }

 private:
  void WritePiece(const std::string& piece);

  int fd_ = -1;
  bool echo_ = false;
  std::mutex mutex_;
};

// Async-signal-safe: appends `text` and CR LF to the open log.
void WriteLogLineFromSignal(const char* text);

}  // namespace vel::engine
