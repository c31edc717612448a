#pragma once
// Writes the raw output in the reader's dialect: SPICE3 plots one after
// another, LF header lines, `No. Points:` as a fixed-width field so the true
// count can be written in place, little-endian doubles (or text values).
//
// A transient plot is written as it grows, its header carrying a positive
// planned count; every other plot is kept until it is complete and written
// whole with its true count. Only whole points ever reach the file, and the
// count in the file never claims more points than the file holds: a fault
// handler can write the count of the points already on disk.
//
// A write, cut or close that fails (a full disk, a file size limit) ends
// the writing: the file is cut after its last whole point, that point's
// plot gets its true count, and `Error` names the file and the system's
// reason.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/raw_plot_map.h"

namespace vel::engine {

constexpr int kPointCountWidth = 20;
constexpr size_t kMaxTitleLength = 1000;

// The header of one plot in the reader's dialect, `No. Points:` a field of
// `count_width` characters (the count, then blanks); `date_padding` blanks
// follow the date.
std::string RawPlotHeader(const std::string& title, const std::string& date, const RawPlotLayout& layout,
                          long count, bool complex, bool ascii, size_t date_padding = 0,
                          int count_width = kPointCountWidth);
// Whether every column of `layout` is one of `source_count` vectors as it
// comes, in the reverse of the callbacks' order (ngspice's file order).
bool IsFileOrderIdentity(const RawPlotLayout& layout, int source_count);

class RawFileWriter {
 public:
  RawFileWriter() = default;
  ~RawFileWriter();
  RawFileWriter(const RawFileWriter&) = delete;
  RawFileWriter& operator=(const RawFileWriter&) = delete;

  // Refuses a path that holds anything but a regular file (raw_output_file.h).
  bool Open(const std::string& path, bool ascii, std::string* error);
  bool IsOpen() const { return fd_ >= 0; }
  // Whether a write failed, and the line that says so ("Error: ...").
  bool Failed() const { return failed_.load(std::memory_order_acquire); }
  std::string Error();
  const std::string& Title() const { return title_; }
  // The reader takes header lines of up to 1023 characters: a longer title
  // is cut.
  void SetTitle(const std::string& title) { title_ = title.substr(0, kMaxTitleLength); }

  // Starts a plot. A streamed plot's header is on disk when this returns.
  void BeginPlot(const RawPlotLayout& layout, const std::string& date, long planned_points);
  // One point: real and imaginary parts indexed by the layout's sources.
  void AddPoint(const double* real, const double* imag);
  // Whether a streamed plot can take its points as ngspice's own bytes:
  // binary doubles, every column a value as it comes, in the file's order.
  bool TakesPointBytes(int source_count) const;
  // Copies `size` bytes of `points` whole points from `fd` at `offset`.
  void AddPointBytes(int fd, int64_t offset, size_t size, long points);
  // Ends the current plot: a kept plot is written whole, a streamed one
  // gets its true count. Returns true when a kept plot's header was written
  // now (the caller announces it).
  bool EndPlot();
  // Writes the whole points gathered so far (none while held).
  void Flush();
  // While held, a streamed plot's points are gathered and the file does not
  // grow; a plot's end still writes them.
  void SetHeld(bool held) { held_.store(held, std::memory_order_release); }
  // Appends the plots of another raw file in this dialect (outside a
  // plot). False when it cannot be read or written.
  bool AppendRawFile(const std::string& path);
  // The plots ngspice wrote into the file by its name are whole: the file
  // may end after them, so an end from a signal keeps them instead of
  // cutting the file back to what this writer wrote itself.
  void AdoptFileEnd();
  void Close();

  bool InPlot() const { return in_plot_; }
  const RawPlotLayout& Layout() const { return layout_; }
  long PointsInPlot() const { return points_; }

  // Async-signal-safe: cuts the file after its last whole point and writes
  // the count of the streamed points on disk.
  static void FinishFromSignal();

 private:
  std::string Header(long count, bool complex) const;
  void AppendPoint(std::string* out, const double* values, long index, bool complex) const;
  void WriteAll(const std::string& bytes);
  void WriteCountInPlace(long count);
  // Records the first failure (errno `err`) and keeps the whole points.
  void Fail(int err);

  int fd_ = -1;
  std::string path_;
  std::string error_;
  std::atomic<bool> failed_{false};
  std::atomic<bool> held_{false};
  bool ascii_ = false;
  std::string title_;
  std::string date_;
  RawPlotLayout layout_;
  bool in_plot_ = false;
  long points_ = 0;
  long points_buffered_ = 0;
  long points_on_disk_ = 0;
  int64_t count_offset_ = -1;
  int64_t plot_start_ = 0;  // where the streamed plot's header begins
  std::string buffer_;           // whole points not yet written
  std::vector<double> kept_;     // values of a kept plot, re/im per column
  int64_t file_size_ = 0;
  std::mutex mutex_;
};

}  // namespace vel::engine
