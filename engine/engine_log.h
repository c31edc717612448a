#pragma once
// The engine log beside the netlist: CR LF lines whose text is at most 2,045
// characters. The log pane reads at most 2,046 characters a line and counts
// the CR among them; at a longer line it stops reading the file, and the
// lines after it (often the reason a run failed) would never be shown. So
// longer output is split. Written line by line with plain writes, so that a
// fault handler can still add its last line.

#include <mutex>
#include <string>

namespace vel::engine {

constexpr size_t kMaxLogLineLength = 2045;

class EngineLog {
 public:
  EngineLog() = default;
  ~EngineLog();
  EngineLog(const EngineLog&) = delete;
  EngineLog& operator=(const EngineLog&) = delete;

  bool Open(const std::string& path);
  // Writes to a log another engine process opened (an inherited descriptor).
  void Adopt(int fd);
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

// Async-signal-safe: appends `text` (cut to the line limit) and CR LF to the
// open log.
void WriteLogLineFromSignal(const char* text);

}  // namespace vel::engine
