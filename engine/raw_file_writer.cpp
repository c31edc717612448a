#include "engine/raw_file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/raw_output_file.h"

namespace vel::engine {
namespace {

// Writes all `size` bytes, through interrupted and short writes; the count
// written, with `*err` set (0 when all went) to the reason it stopped. A
// write that takes nothing is a full device by another name.
size_t WriteFully(int fd, const char* data, size_t size, int* err) {
  *err = 0;
  size_t done = 0;
  while (done < size) {
    const ssize_t n = write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *err = n < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<size_t>(n);
  }
  return done;
}

// What the fault handler needs, kept where it can read it without locks.
// What the file holds after the last complete write: its end, and for a
// streamed plot where its count field is and how many points it has. Two
// slots and an index, so the handler always sees one consistent state even
// when the fault strikes while the next one is being filled in.
struct DiskState {
  int64_t end = 0;
  int64_t count_offset = -1;
  long points = 0;
};
std::atomic<int> g_fd{-1};
DiskState g_states[2];
std::atomic<int> g_state_index{0};

void Publish(int64_t end, int64_t count_offset, long points) {
  const int next = 1 - g_state_index.load(std::memory_order_relaxed);
  g_states[next] = {end, count_offset, points};
  g_state_index.store(next, std::memory_order_release);
}

constexpr size_t kFlushBytes = 1 << 20;

// Locale-independent shortest text of a double that reads back the same.
void AppendNumber(std::string* out, double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof(text), value, std::chars_format::scientific);
  out->append(text, result.ptr);
}

// Fixed-width count text: the number, then blanks to the field width.
void FormatCount(long count, char* field) {
  char digits[24];
  int n = 0;
  unsigned long value = count < 0 ? 0 : static_cast<unsigned long>(count);
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0 && n < 20);
  for (int i = 0; i < kPointCountWidth; ++i) field[i] = ' ';
  for (int i = 0; i < n; ++i) field[i] = digits[n - 1 - i];
}

}  // namespace

RawFileWriter::~RawFileWriter() { Close(); }

bool RawFileWriter::Open(const std::string& path, bool ascii, std::string* error) {
  fd_ = CreateOutputFile(path, error);
  if (fd_ < 0) return false;
  path_ = path;
  error_.clear();
  failed_ = false;
  file_size_ = 0;
  ascii_ = ascii;
  Publish(0, -1, 0);
  g_fd = fd_;
  return true;
}

std::string RawFileWriter::Error() {
  std::lock_guard<std::mutex> lock(mutex_);
  return error_;
}

void RawFileWriter::Fail(int err) {
  if (failed_) return;
  error_ = "Error: cannot write the raw output " + path_ + ": " + std::strerror(err);
  // What reached the disk whole stays readable, counted truly.
  const DiskState state = g_states[g_state_index.load(std::memory_order_acquire)];
  if (fd_ >= 0) {
    [[maybe_unused]] const int cut = ftruncate(fd_, state.end);
    if (state.count_offset >= 0) {
      char field[kPointCountWidth];
      FormatCount(state.points, field);
      [[maybe_unused]] const ssize_t n = pwrite(fd_, field, kPointCountWidth, state.count_offset);
    }
  }
  file_size_ = state.end;
  failed_.store(true, std::memory_order_release);
}

std::string RawPlotHeader(const std::string& title, const std::string& date, const RawPlotLayout& layout,
                          long count, bool complex, bool ascii, size_t date_padding, int count_width) {
  std::string header;
  header += "Title: " + title + "\n";
  header += "Date: " + date + std::string(date_padding, ' ') + "\n";
  header += "Plotname: " + layout.plot_name + "\n";
  header += std::string("Flags: ") + (complex ? "complex" : "real") + "\n";
  header += "No. Variables: " + std::to_string(layout.columns.size()) + "\n";
  header += "No. Points: ";
  char field[kPointCountWidth];
  FormatCount(count, field);
  const std::string digits = std::to_string(count < 0 ? 0 : count);
  const size_t width = std::max<size_t>(static_cast<size_t>(count_width), digits.size());
  header += width <= static_cast<size_t>(kPointCountWidth) ? std::string(field, width)
                                                            : digits + std::string(width - digits.size(), ' ');
  header += "\n";
  header += "Variables:\n";
  for (size_t i = 0; i < layout.columns.size(); ++i)
    header += "\t" + std::to_string(i) + "\t" + layout.columns[i].name + "\t" + layout.columns[i].type + "\n";
  header += ascii ? "Values:\n" : "Binary:\n";
  return header;
}

bool IsFileOrderIdentity(const RawPlotLayout& layout, int source_count) {
  if (layout.square || static_cast<int>(layout.columns.size()) != source_count) return false;
  for (int c = 0; c < source_count; ++c)
    if (layout.columns[c].source != source_count - 1 - c) return false;
  return true;
}

std::string RawFileWriter::Header(long count, bool complex) const {
  return RawPlotHeader(title_, date_, layout_, count, complex, ascii_);
}

void RawFileWriter::BeginPlot(const RawPlotLayout& layout, const std::string& date, long planned_points) {
  std::lock_guard<std::mutex> lock(mutex_);
  layout_ = layout;
  date_ = date;
  in_plot_ = true;
  points_ = 0;
  points_buffered_ = 0;
  buffer_.clear();
  buffer_.reserve(kFlushBytes + 4096);
  kept_.clear();
  if (!layout_.stream) return;
  const std::string header = Header(planned_points > 0 ? planned_points : 1, layout_.complex);
  plot_start_ = file_size_;
  count_offset_ = file_size_ + static_cast<int64_t>(header.find("No. Points: ") + 12);
  points_on_disk_ = 0;
  WriteAll(header);
}

void RawFileWriter::AppendPoint(std::string* out, const double* values, long index, bool complex) const {
  const size_t columns = layout_.columns.size();
  if (!ascii_) {
    // One resize per point, then the values in place (little-endian host).
    const size_t at = out->size();
    out->resize(at + columns * (complex ? 16 : 8));
    char* to = out->data() + at;
    for (size_t c = 0; c < columns; ++c) {
      std::memcpy(to, &values[2 * c], 8);
      to += 8;
      if (complex) {
        std::memcpy(to, &values[2 * c + 1], 8);
        to += 8;
      }
    }
    return;
  }
  for (size_t c = 0; c < columns; ++c) {
    if (c == 0) out->append(std::to_string(index));
    out->push_back('\t');
    AppendNumber(out, values[2 * c]);
    if (complex) {
      out->push_back(',');
      AppendNumber(out, values[2 * c + 1]);
    }
    out->push_back('\n');
  }
  // No blank line between points: the reader takes every line as a value.
}

void RawFileWriter::AddPoint(const double* real, const double* imag) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!in_plot_ || failed_) return;
  const size_t columns = layout_.columns.size();
  // ngspice leaves the imaginary part of a frequency axis unset.
  const bool frequency_axis = columns > 0 && layout_.columns[0].type == "frequency";
  double values[2 * 64];
  std::vector<double> many;
  double* row = values;
  if (columns > 64) {
    many.resize(2 * columns);
    row = many.data();
  }
  for (size_t c = 0; c < columns; ++c) {
    const int source = layout_.columns[c].source;
    double re = source < 0 ? 0.0 : real[source];
    double im = source < 0 ? 0.0 : imag[source];
    if (layout_.square && c > 0) {
      re = re * re;  // the reader takes the square root
      im = 0.0;
    }
    row[2 * c] = re;
    row[2 * c + 1] = im;
  }
  if (frequency_axis) row[1] = 0.0;
  if (layout_.stream) {
    AppendPoint(&buffer_, row, points_, layout_.complex);
    ++points_buffered_;
    if (buffer_.size() >= kFlushBytes && !held_.load(std::memory_order_acquire)) {
      points_on_disk_ += points_buffered_;
      points_buffered_ = 0;
      WriteAll(buffer_);
      buffer_.clear();
    }
  } else {
    kept_.insert(kept_.end(), row, row + 2 * columns);
  }
  ++points_;
}

bool RawFileWriter::TakesPointBytes(int source_count) const {
  if (!in_plot_ || !layout_.stream || ascii_ || layout_.complex) return false;
  return IsFileOrderIdentity(layout_, source_count);
}

void RawFileWriter::AddPointBytes(int fd, int64_t offset, size_t size, long points) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!in_plot_ || !layout_.stream || size == 0 || failed_) return;
  if (!buffer_.empty()) {
    points_on_disk_ += points_buffered_;
    points_buffered_ = 0;
    WriteAll(buffer_);
    buffer_.clear();
    if (failed_) return;
  }
  const size_t point_size = size / static_cast<size_t>(points);
  // The kernel copies file to file; a plain read and write where it cannot.
  off64_t from = offset;
  size_t done = 0;
  int err = 0;
  while (done < size) {
    const ssize_t n = copy_file_range(fd, &from, fd_, nullptr, size - done, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  if (done < size) {
    std::vector<char> chunk(1 << 20);
    while (done < size && err == 0) {
      const ssize_t n = pread(fd, chunk.data(), std::min(chunk.size(), size - done), from);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        err = n < 0 ? errno : EIO;
        break;
      }
      const size_t written = WriteFully(fd_, chunk.data(), static_cast<size_t>(n), &err);
      done += written;
      from += static_cast<off64_t>(written);
    }
  }
  // Only whole points count, and the file ends after the last of them.
  const long whole = static_cast<long>(done / point_size);
  file_size_ += static_cast<int64_t>(whole * point_size);
  if (done != whole * point_size && ftruncate(fd_, file_size_) != 0 && err == 0) err = errno;
  points_on_disk_ += whole;
  points_ += whole;
  Publish(file_size_, count_offset_, points_on_disk_);
  if (err != 0) Fail(err);
}

void RawFileWriter::Flush() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!buffer_.empty() && !held_.load(std::memory_order_acquire)) {
    points_on_disk_ += points_buffered_;
    points_buffered_ = 0;
    WriteAll(buffer_);
    buffer_.clear();
  }
}

bool RawFileWriter::EndPlot() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!in_plot_) return false;
  in_plot_ = false;
  if (layout_.stream) {
    points_on_disk_ += points_buffered_;
    points_buffered_ = 0;
    if (!buffer_.empty()) WriteAll(buffer_);
    buffer_.clear();
    if (failed_) {
      // The failure already cut the file and wrote the count.
    } else if (points_on_disk_ == 0) {
      // A transient without a single point: the reader would take a count
      // of 0 as unknown and guess one from the file length, so the plot
      // goes altogether.
      if (ftruncate(fd_, plot_start_) != 0) Fail(errno);
      file_size_ = plot_start_;
    } else {
      WriteCountInPlace(points_on_disk_);
    }
    count_offset_ = -1;
    if (!failed_) Publish(file_size_, -1, 0);
    return false;
  }
  if (points_ == 0 || failed_) return false;
  // The reader takes every value of a one-point sensitivity plot as real.
  const bool complex = layout_.complex && !(layout_.kind == PlotKind::kSensitivity && points_ < 2);
  std::string bytes = Header(points_, complex);
  const size_t stride = 2 * layout_.columns.size();
  for (long p = 0; p < points_; ++p) AppendPoint(&bytes, kept_.data() + p * stride, p, complex);
  WriteAll(bytes);
  kept_.clear();
  return !failed_;
}

void RawFileWriter::WriteAll(const std::string& bytes) {
  if (fd_ < 0 || failed_) return;
  int err = 0;
  const size_t done = WriteFully(fd_, bytes.data(), bytes.size(), &err);
  if (err != 0) {
    Fail(err);
    return;
  }
  file_size_ += static_cast<int64_t>(done);
  // Every write holds whole headers and points only.
  const bool empty_stream = count_offset_ >= 0 && points_on_disk_ == 0;
  Publish(empty_stream ? plot_start_ : file_size_, empty_stream ? -1 : count_offset_, points_on_disk_);
}

void RawFileWriter::WriteCountInPlace(long count) {
  if (count_offset_ < 0 || fd_ < 0 || failed_) return;
  char field[kPointCountWidth];
  FormatCount(count, field);
  const ssize_t n = pwrite(fd_, field, kPointCountWidth, count_offset_);
  if (n != kPointCountWidth) Fail(n < 0 ? errno : ENOSPC);
}

bool RawFileWriter::AppendRawFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (fd_ < 0 || in_plot_ || failed_) return false;
  const int from = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) return false;
  // ngspice may have written this file by its name: its end is where
  // the plots go.
  const off_t end = lseek(fd_, 0, SEEK_END);
  if (end < 0) {
    close(from);
    return false;
  }
  file_size_ = end;
  Publish(file_size_, -1, 0);
  std::string chunk(1 << 20, '\0');
  bool ok = true;
  const int64_t start = file_size_;
  for (;;) {
    const ssize_t n = read(from, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    int err = 0;
    WriteFully(fd_, chunk.data(), static_cast<size_t>(n), &err);
    if (err != 0) {
      close(from);
      Fail(err);  // back to the plots before
      return false;
    }
    file_size_ += n;
  }
  close(from);
  if (!ok) {
    if (ftruncate(fd_, start) != 0) Fail(errno);
    file_size_ = start;
    return false;
  }
  // Whole plots only: the file may end here.
  Publish(file_size_, -1, 0);
  return true;
}

void RawFileWriter::AdoptFileEnd() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (fd_ < 0 || in_plot_ || failed_) return;
  const off_t end = lseek(fd_, 0, SEEK_END);
  if (end < 0) return;
  file_size_ = end;
  Publish(file_size_, -1, 0);
}

void RawFileWriter::Close() {
  if (in_plot_) EndPlot();
  std::lock_guard<std::mutex> lock(mutex_);
  // A close can report a write the disk refused late.
  g_fd = -1;
  if (fd_ >= 0) {
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0 && errno != EINTR) Fail(errno);
  }
}

void RawFileWriter::FinishFromSignal() {
  const int fd = g_fd.load();
  if (fd < 0) return;
  // A write cut short by the fault leaves part of a point: the file ends
  // at the last whole one, and the count says how many there are.
  const DiskState state = g_states[g_state_index.load(std::memory_order_acquire)];
  [[maybe_unused]] int ignored = ftruncate(fd, state.end);
  if (state.count_offset < 0) return;
  char field[kPointCountWidth];
  FormatCount(state.points, field);
  [[maybe_unused]] const ssize_t n = pwrite(fd, field, kPointCountWidth, state.count_offset);
}

}  // namespace vel::engine
