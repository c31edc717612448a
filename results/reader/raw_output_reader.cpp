#include "results/reader/raw_output_reader.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "foundation/ascii_text.h"
#include "foundation/spice_value.h"
#include "foundation/words.h"
#include "results/model/output_waveform_data.h"
#include "results/model/waveform_data_runs.h"
#include "results/reader/raw_read_services.h"
#include "results/reader/raw_read_strings.h"

namespace {

// Counted per thread: the guard is against a read started again from
// inside a read (through the window's loop); a finished run list read on a
// thread of its own must not refuse the window's reads, nor they it.
thread_local int gReadsUnderWay = 0;

constexpr size_t kPlotNamePrefix = 10;
constexpr size_t kFlagsPrefix = 7;
constexpr size_t kVariableCountPrefix = 15;
constexpr size_t kPointCountPrefix = 12;

// Kinds of data by plot type, for the "Reading ... data..." line.
constexpr const char* kPlotKinds[] = {
    "DC",       "AC",           "noise spectral", "Transient", "Fourier",
    "T.H.D.",   "I.M.D.",       "distortion",     "sensitivity", "pole-zero",
    "FFT",      "IFT",          "calculater",     "operating point", "noise integrated",
};

std::string_view After(std::string_view text, size_t prefix) {
  return text.size() > prefix ? text.substr(prefix) : std::string_view();
}

// The text after the first word and the blanks after it.
std::string_view DropFirstWord(std::string_view text) {
  text = TrimLeftAscii(text);
  size_t k = 0;
  while (k < text.size() && text[k] != ' ' && text[k] != '\t') ++k;
  return TrimLeftAscii(text.substr(k));
}

bool IsTitleLine(std::string_view line) {
  line = TrimLeftAscii(line);
  const size_t blank = line.find_first_of(" \t");
  return line.substr(0, blank) == "Title:";
}

bool IsVariablesHeading(std::string_view line) {
  return ToLowerAscii(TrimRightAscii(TrimLeftAscii(line))) == "variables:";
}

// A decimal count as "%d" reads it: -1 when there is no number at all.
int64_t ReadCount(std::string_view text) {
  text = TrimLeftAscii(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range) return INT64_MAX;
  if (result.ec != std::errc()) return -1;
  return value;
}

// The common case in range: the library clamp only for the rare others.
inline double Clamped(double value) {
  const double a = std::fabs(value);
  if (a >= 0x1p-126 && a < 0x1p128) return value;
  ClampToFloatRange(value);
  return value;
}

template <class T>
inline double Load(const char* bytes) {
  T value;
  std::memcpy(&value, bytes, sizeof value);
  return double(value);
}

// One column of a block of rows in the stream's buffer: each value read
// where it lies, widened and clamped as it is taken. Appending through it
// lets an array take its values without first being filled with zeros.
template <class T>
class ColumnReader {
 public:
  using iterator_category = std::random_access_iterator_tag;
  using value_type = double;
  using difference_type = std::ptrdiff_t;
  using pointer = const double*;
  using reference = double;

  ColumnReader(const char* at, size_t stride) : at_(at), stride_(stride) {}
  double operator*() const { return Clamped(Load<T>(at_)); }
  ColumnReader& operator++() {
    at_ += stride_;
    return *this;
  }
  ColumnReader operator++(int) {
    ColumnReader old = *this;
    at_ += stride_;
    return old;
  }
  ColumnReader& operator--() {
    at_ -= stride_;
    return *this;
  }
  ColumnReader& operator+=(difference_type n) {
    at_ += n * difference_type(stride_);
    return *this;
  }
  ColumnReader operator+(difference_type n) const { return ColumnReader(*this) += n; }
  difference_type operator-(const ColumnReader& other) const {
    return (at_ - other.at_) / difference_type(stride_);
  }
  bool operator==(const ColumnReader& other) const { return at_ == other.at_; }

 private:
  const char* at_;
  size_t stride_;
};

// Rows of real values appended to their arrays, which hold exactly the
// points before them. The rows go in blocks small enough that the block
// stays in the cache while each of its columns is taken out in turn.
template <class T>
void AppendRealRows(const char* bytes, int64_t rows, const std::vector<std::vector<double>*>& columns) {
  constexpr int64_t kBlockRows = 512;
  const size_t stride = columns.size() * sizeof(T);
  for (int64_t r = 0; r < rows; r += kBlockRows) {
    const int64_t count = std::min(kBlockRows, rows - r);
    const char* block = bytes + size_t(r) * stride;
    for (size_t v = 0; v < columns.size(); ++v) {
      const ColumnReader<T> first(block + v * sizeof(T), stride);
      columns[v]->insert(columns[v]->end(), first, first + count);
    }
  }
}

// The fewest points whose pages are mapped ahead at a time (one large page
// of doubles).
constexpr int64_t kMapStep = int64_t(1) << 18;

// A plot still being written is mapped in steps of small pages about as
// long as one tick's read: every tick then pays for about the pages it
// fills, and none zeroes a large page of every column at once.
constexpr int64_t kMarchingMapStep = int64_t(1) << 15;

// Points of room made at a time for values stored one point at a time.
constexpr size_t kRoomBlock = 8192;

// Every value array of a plot at least `points` long. Within the room
// reserved they grow by `block` points more; past it they double.
void EnsureRoom(std::vector<TCSignal>& signals, int64_t points, size_t block) {
  const size_t need = size_t(points);
  for (TCSignal& signal : signals) {
    for (std::vector<double>* values : {&signal.Values.values, &signal.Values2.values}) {
      if (values == &signal.Values2.values && !signal.IsComplex) continue;
      if (values->size() >= need) continue;
      const size_t capacity = values->capacity();
      const size_t target = capacity >= need ? std::min(capacity, need + block)
                                             : std::max({need, 2 * values->size(), size_t(1024)});
      values->resize(target, 0.0);
    }
  }
}

constexpr size_t kLargeArray = size_t(4) << 20;  // bytes

// The page-aligned part of [from, to) inside an array's reserved room, for
// an array of at least `least` bytes of room.
std::pair<uintptr_t, uintptr_t> PagesOf(const std::vector<double>& values, size_t from, size_t to, size_t least) {
  if (values.capacity() * sizeof(double) < least) return {0, 0};
  const uintptr_t page = uintptr_t(::sysconf(_SC_PAGESIZE));
  const uintptr_t data = uintptr_t(values.data());
  const uintptr_t begin = (data + std::min(from, values.capacity()) * sizeof(double) + page - 1) & ~(page - 1);
  const uintptr_t end = (data + std::min(to, values.capacity()) * sizeof(double)) & ~(page - 1);
  return end > begin ? std::pair{begin, end} : std::pair<uintptr_t, uintptr_t>{0, 0};
}

// How a long array's room is paged: large pages for one read of a whole
// plot; small ones for a plot filled a little at every tick, where a large
// page would be zeroed whole by the tick that first writes into it (the
// system may hand out large pages unasked, so small ones are asked for).
enum class RoomPages { kLarge, kSmall };

// Room for `count` values, paged as `pages` says.
void ReserveRoom(std::vector<double>& values, size_t count, RoomPages pages) {
  values.reserve(count);
  const auto [begin, end] = PagesOf(values, 0, values.capacity(), kLargeArray);
  if (end <= begin) return;
  ::madvise(reinterpret_cast<void*>(begin), end - begin,
            pages == RoomPages::kLarge ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
}

// Maps the pages of values [from, to) of an array's room in one call
// before they are written: a long transient, or the hundred short runs of
// a list read into fresh memory, otherwise spends more time in page faults
// than in reading. The values are not touched. Where the system has no
// such call the pages come one fault at a time.
void MapAhead(std::vector<double>& values, size_t from, size_t to) {
#ifdef MADV_POPULATE_WRITE
  const auto [begin, end] = PagesOf(values, from, to, 0);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
  (void)values, (void)from, (void)to;
#endif
}

struct HeaderLines {
  std::string title, date, plotName, flags, variableCount, pointCount, extra, heading, section;
  std::vector<std::string> variables;
};

}  // namespace

TCRawReadScope::TCRawReadScope() { ++gReadsUnderWay; }
TCRawReadScope::~TCRawReadScope() { --gReadsUnderWay; }

bool TCRawOutputReader::ReadUnderWay() { return gReadsUnderWay > 0; }

void TCRawOutputReader::Post(int titleId, const std::string& text) const {
  if (TCWaveformOwner* owner = run_.Owner.Get()) owner->ReportMessage(RawReadString(titleId), text);
}

void TCRawOutputReader::PostIds(int titleId, int textId) const { Post(titleId, RawReadString(textId)); }

void TCRawOutputReader::ReportProgress(int point, int total) {
  // A progress display that comes back into the reader gets no second call.
  if (services_ == nullptr || inProgress_) return;
  inProgress_ = true;
  services_->ReportReadProgress(point, total, run_.MarchingPlotType >= 0);
  inProgress_ = false;
}

bool TCRawOutputReader::Marching(int plotType) const {
  return run_.MarchingPlotType >= 0 && run_.MarchingPlotType == plotType;
}

int64_t TCRawOutputReader::OpenRawFile(TCRawStream& stream, const std::string& path, TCWaveformDataRuns* runs,
                                       int runIndex) {
  run_.RunIndex = runIndex;
  run_.MarchingPlotType = -1;
  if (runs != nullptr) run_.LoadCache(path, runs);
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  const int64_t length = std::max<int64_t>(int64_t(info.st_size), 1);
  // No wait for the file to rest: a finished run is read once the engine
  // has exited, a marched plot after the engine reported it, and either
  // way only whole points are taken.
  if (!stream.Open(path)) {
    Post(raw_read_ids::kError, "Unable to open file " + path);
    return 0;
  }
  if (runs != nullptr) {
    run_.ClearAllRecords();
    run_.RebindRecords();
  }
  run_.OutputFile = path;
  fileLength_ = length;
  return length;
}

int TCRawOutputReader::ReadRawHeader(TCRawStream& stream, int64_t fileLength) {
  if (run_.Records.size() < TCOutputWaveformData::kRecordSlots) return 0;
  const bool marched = run_.MarchingPlotType >= 0;
  while (true) {
    const uint64_t start = stream.Tell();
    HeaderLines h;
    // A header cut short: a growing file gets asked again later from the
    // header's start; a finished one is damaged.
    auto line = [&](std::string& text) { return stream.ReadLine(text) == TCRawStream::LineResult::kLine; };
    auto incomplete = [&]() {
      if (marched) {
        stream.Seek(start);
        return 0;
      }
      return -1;
    };

    // Blank lines between plots (text values end with one) are no plot.
    TCRawStream::LineResult first;
    do {
      first = stream.ReadLine(h.title);
    } while (first == TCRawStream::LineResult::kLine && TrimRightAscii(h.title).empty());
    if (first == TCRawStream::LineResult::kEnd) return 0;
    if (first == TCRawStream::LineResult::kPartial) return incomplete();
    if (!IsTitleLine(h.title)) return -1;
    if (!line(h.date)) {
      if (run_.BinaryValues && stream.AtEnd() && !marched) return 0;
      return incomplete();
    }
    if (!line(h.plotName) || !line(h.flags) || !line(h.variableCount) || !line(h.pointCount)) return incomplete();

    // The variables heading may follow the point count directly, or after
    // one line, or after an offset line and one more line.
    std::string next;
    bool headingFound = false;
    for (int k = 0; k < 3 && !headingFound; ++k) {
      if (!line(next)) return incomplete();
      if (k == 0) h.extra = next;
      if (k == 1 && ToLowerAscii(h.extra).find("offset") != std::string::npos) h.extra = next;
      if (IsVariablesHeading(next)) {
        h.heading = next;
        headingFound = true;
      }
    }
    if (!headingFound) return -1;

    const int64_t variables = ReadCount(After(h.variableCount, kVariableCountPrefix));
    if (variables < 0) return -1;
    if (variables > kMaxVariables) {
      Post(raw_read_ids::kError, "The plot has " + std::to_string(variables) + " variables, more than the " +
                                     std::to_string(kMaxVariables) + " this program reads");
      return -1;
    }
    for (int64_t v = 0; v < variables; ++v) {
      std::string text;
      if (!line(text)) return incomplete();
      const std::string_view rest = DropFirstWord(text);
      if (rest.empty()) return -1;
      h.variables.emplace_back(rest);
    }
    if (!line(h.section)) return incomplete();

    const std::string plotName(After(h.plotName, kPlotNamePrefix));
    const std::string flags(After(h.flags, kFlagsPrefix));
    const int width = flags.find('$') != std::string::npos ? 4 : 8;
    std::string pointText(TrimRightAscii(After(h.pointCount, kPointCountPrefix)));
    int64_t points = ReadCount(pointText);
    if (points < 0 || points > kMaxPoints) return -1;

    // The plot type, found without a word to the log yet.
    TCOutputWaveformDataHeader probe;
    probe.PlotName = plotName;
    const bool known = probe.ParsePlotName();
    TCOutputWaveformDataHeader section;
    section.SectionLine = h.section;
    const bool binary = section.IsBinaryValueSection();

    if (!known || variables == 0) {
      // A plot the program does not show: passed over, the rest is read.
      Post(raw_read_ids::kWarning, "Plot \"" + plotName + "\" skipped: " +
                                       (known ? "it has no variables" : "unknown plot type"));
      const bool complexValues = ToLowerAscii(flags).find("complex") != std::string::npos;
      if (!SkipPlot(stream, binary, points, variables, width, complexValues)) {
        // The plot's values are not all written yet: its header is read
        // again once they are.
        if (marched) stream.Seek(start);
        return 0;
      }
      continue;
    }

    const int plotType = probe.PlotType;
    if (points == 0) {
      if (plotType != 3) {
        PostIds(raw_read_ids::kError, raw_read_ids::kNoPoints);
        return -1;
      }
      if (run_.MarchingPlotType == 3) {
        points = services_ != nullptr ? std::max(services_->GetAnalysisAxisSpan(3), 0) : 0;
      } else {
        points = fileLength / variables / width;
      }
      pointText = std::to_string(points);
    }

    TCOutputWaveformDataRecord& scratch = run_.Records[TCOutputWaveformData::kCurrentPlotSlot];
    scratch.Header.SlotIndex = TCOutputWaveformData::kCurrentPlotSlot;
    scratch.Header.FileName = h.title;
    scratch.Header.GraphHint = h.date;
    scratch.Header.PlotName = plotName;
    scratch.Header.PlotType = plotType;

    TCOutputWaveformDataRecord& record = run_.Records[size_t(plotType)];
    TCOutputWaveformDataHeader& header = record.Header;
    header.Owner = run_.Owner;
    header.FileName = h.title;
    header.GraphHint = h.date;
    header.PlotName = plotName;
    header.ParsePlotName();
    Post(raw_read_ids::kStatus, std::string("Reading ") + kPlotKinds[plotType] + " data...");
    record.BindHeader();
    header.RawTexts = {flags, std::string(After(h.variableCount, kVariableCountPrefix)), pointText, h.extra,
                       h.heading};
    header.SectionLine = h.section;
    header.VariableNames = h.variables;

    const size_t previous = record.Signals.size();
    record.Signals.resize(size_t(variables));
    record.BindHeader();
    run_.AssignSignalColours(record, int(previous));
    record.Owner = run_.Owner;
    for (size_t i = 0; i < record.Signals.size(); ++i) {
      TCSignal& signal = record.Signals[i];
      signal.Owner = run_.Owner;
      // A reread reuses the slots of the last read: each now holds an
      // engine vector, whatever an earlier computation had put there.
      signal.Derived = 0;
      if (i == 0 && plotType != 8 && plotType != 9 && plotType != 13) {
        signal.Name = header.XAxisName.empty() ? h.variables[0] : header.XAxisName;
        continue;
      }
      signal.ParseVariableName(h.variables[i]);
      signal.Name = ConvertHierarchicalSignalName(signal.Name);
    }

    // Memory follows what the file can hold, not what it says: a value
    // takes at least `width` bytes in binary and two characters in text.
    const int64_t left = std::max<int64_t>(fileLength - int64_t(stream.Tell()), 0);
    const int64_t perPoint = variables * (binary ? width : 2);
    const int64_t held = std::min<int64_t>(left / std::max<int64_t>(perPoint, 1), points);
    int64_t cap = std::min<int64_t>(held + 1, points);
    // Only binary values fill what they are counted for; text is much
    // longer than its two-character floor, so its pages come as used.
    const int64_t present = binary ? held : 0;
    // A marched plot may be sized up front for what the document's own
    // analysis settings expect, never for more than that.
    if (run_.MarchingPlotType == plotType && services_ != nullptr) {
      const int64_t span = services_->GetAnalysisAxisSpan(plotType);
      // The engine's planned count leaves out the steps it adds: the
      // settings' count, margin included, spares a copy of every array
      // when the plot passes it.
      if (span > 0) cap = std::max(cap, span);
    }
    // The arrays start empty with room reserved; they take their length
    // block by block as values arrive, so each page is zeroed just before
    // it is written, not in a pass of its own.
    run_.PrepareRecordSignals(plotType, 0);
    const RoomPages pages = run_.MarchingPlotType != plotType ? RoomPages::kLarge : RoomPages::kSmall;
    for (TCSignal& signal : record.Signals) {
      ReserveRoom(signal.Values.values, size_t(cap), pages);
      MapAhead(signal.Values.values, 0, size_t(present));
      if (signal.IsComplex) {
        ReserveRoom(signal.Values2.values, size_t(cap), pages);
        MapAhead(signal.Values2.values, 0, size_t(present));
      }
    }
    header.PrepareFFTRecord(run_);

    valueWidth_ = width;
    pointCount_ = points;
    variablePosition_ = 0;
    pointPosition_ = 0;
    completePoints_ = 0;
    marchedPlotEnded_ = false;
    mappedPoints_ = present;
    return plotType + 1;
  }
}

bool TCRawOutputReader::SkipPlot(TCRawStream& stream, bool binary, int64_t points, int64_t variables, int width,
                                 bool complexValues) {
  if (binary) {
    const int64_t row = variables * width * (complexValues ? 2 : 1);
    if (row > 0 && points > (INT64_MAX / row)) return false;
    int64_t bytes = points * row;
    while (bytes > 0) {
      const size_t piece = size_t(std::min<int64_t>(bytes, 1 << 20));
      if (!stream.Ensure(piece)) {
        stream.Consume(stream.Available());
        return false;
      }
      stream.Consume(piece);
      bytes -= int64_t(piece);
    }
    return true;
  }
  // Text values: on to the next plot's title.
  std::string text;
  while (true) {
    const uint64_t at = stream.Tell();
    const TCRawStream::LineResult result = stream.ReadLine(text);
    if (result != TCRawStream::LineResult::kLine) return result == TCRawStream::LineResult::kEnd;
    if (IsTitleLine(text)) {
      stream.Seek(at);
      return true;
    }
  }
}

int TCRawOutputReader::ReadRawValues(TCRawStream& stream) {
  if (run_.Records.size() < TCOutputWaveformData::kRecordSlots) return -1;
  const int plotType = run_.Records[TCOutputWaveformData::kCurrentPlotSlot].Header.PlotType;
  if (plotType < 0 || plotType >= TCOutputWaveformData::kCurrentPlotSlot) return -1;
  TCOutputWaveformDataRecord& record = run_.Records[size_t(plotType)];
  record.Header.SlotIndex = plotType;
  run_.BinaryValues = record.Header.IsBinaryValueSection() ? 1 : 0;
  const int result = run_.BinaryValues ? ReadBinaryValues(stream, plotType) : ReadAsciiValues(stream, plotType);
  if (result < 0) run_.ClearAllRecords();
  return result;
}

int TCRawOutputReader::ReadAsciiValues(TCRawStream& stream, int plotType) {
  if (plotType < 0 || size_t(plotType) >= run_.Records.size()) return -1;
  std::vector<TCSignal>& signals = run_.Records[size_t(plotType)].Signals;
  const int64_t n = pointCount_;
  const int64_t step = std::max<int64_t>(n / 20, 1);
  const int xType = (plotType == 9 || (plotType == 8 && !signals.empty() && !signals[0].IsComplex)) ? plotType : -1;
  const bool marched = run_.MarchingPlotType >= 0;
  bool missing = false;
  std::string text;
  completePoints_ = 0;
  for (int64_t i = 0; i < n && !missing && !signals.empty(); ++i) {
    if (i % step == 0 && i != 0) ReportProgress(int(i), int(n));
    if (size_t(i) >= signals[0].Values.Size()) EnsureRoom(signals, i + 1, kRoomBlock);
    for (size_t j = 0; j < signals.size(); ++j) {
      TCRawStream::LineResult result;
      do {
        result = stream.ReadLine(text);
      } while (result == TCRawStream::LineResult::kLine && TrimRightAscii(text).empty());
      // A last line without its end is whole once the engine has ended.
      if (result == TCRawStream::LineResult::kEnd || (result == TCRawStream::LineResult::kPartial && marched)) {
        missing = true;
        variablePosition_ = int(j);
        break;
      }
      const std::string_view value = j == 0 ? DropFirstWord(text) : std::string_view(text);
      signals[j].ParseAsciiValue(value, size_t(i), j == 0 ? xType : plotType);
    }
    if (!missing) completePoints_ = i + 1;
  }
  pointPosition_ = int(completePoints_);
  if (!marched && missing) PostIds(raw_read_ids::kLoadDataError, raw_read_ids::kMissingData);
  FinishRecordRead(missing ? 1 : 2);
  return missing ? 0 : 1;
}

int TCRawOutputReader::ReadBinaryValues(TCRawStream& stream, int plotType) {
  if (plotType < 0 || size_t(plotType) >= run_.Records.size()) return -1;
  TCOutputWaveformDataRecord& record = run_.Records[size_t(plotType)];
  std::vector<TCSignal>& signals = record.Signals;
  if (signals.empty()) return -1;
  const bool marchingPlot = Marching(plotType);
  const bool marchedRun = run_.MarchingPlotType >= 0;
  const size_t width = size_t(valueWidth_);
  const bool floats = width == 4;

  struct Slot {
    TCSignal* signal;
    size_t bytes;
    bool isComplex;
    int storeType;
  };
  std::vector<Slot> slots;
  slots.reserve(signals.size());
  size_t rowBytes = 0;
  for (size_t j = 0; j < signals.size(); ++j) {
    TCSignal& signal = signals[j];
    const bool isComplex = signal.IsComplex != 0;
    int storeType = plotType;
    if (j == 0 && !(plotType == 9 || (plotType == 8 && !isComplex))) storeType = -1;
    const size_t bytes = width * (isComplex ? 2 : 1);
    slots.push_back({&signal, bytes, isComplex, storeType});
    rowBytes += bytes;
  }
  // Real values with no plot-type rule go in whole blocks of points.
  const bool realRows = plotType != 2 && plotType != 14 &&
                        std::none_of(slots.begin(), slots.end(), [](const Slot& s) { return s.isComplex; });
  std::vector<std::vector<double>*> columns(slots.size());

  int64_t n = pointCount_;
  const int64_t step = std::max<int64_t>(n / 20, 1);
  const int64_t before = completePoints_;
  int64_t i = completePoints_;
  size_t j = size_t(variablePosition_);
  bool ended = false;
  // A plot still being written is taken only as far as it is sound: a
  // later plot's title where a point should begin ends it, and a time that
  // is not a number or goes back is no point of it (it is left unread).
  const bool timed = marchingPlot && plotType == 3;
  double lastTime = -std::numeric_limits<double>::infinity();
  if (timed && i > 0 && slots[0].signal->Values.values.size() >= size_t(i))
    lastTime = slots[0].signal->Values.values[size_t(i - 1)];
  const size_t titleBytes = std::min<size_t>(width, 6);
  auto rowRefused = [&](const char* row, bool first) {
    if (first && i > 0 && std::memcmp(row, "Title:", titleBytes) == 0) {
      marchedPlotEnded_ = true;
      return true;
    }
    if (!timed) return false;
    const double time = floats ? double(Load<float>(row)) : Load<double>(row);
    if (!std::isfinite(time) || time < lastTime) return true;
    lastTime = time;
    return false;
  };
  while (true) {
    if (marchingPlot && j == 0 && stream.Ensure(slots[0].bytes) && rowRefused(stream.Data(), true)) {
      ended = true;
      break;
    }
    if (i >= n) {
      if (!marchingPlot) break;
      // The engine writes on past the count it planned: the plot doubles,
      // but only once a further value is there; a plot that ends on its
      // count keeps it, and its arrays are not grown for nothing.
      if (j == 0 && !stream.Ensure(slots[0].bytes)) {
        ended = true;
        break;
      }
      n = std::max<int64_t>(2 * n, TCOutputWaveformData::kMinimumGrowth);
      pointCount_ = n;
      record.Header.RawTexts[2] = std::to_string(n);
    }
    if (i % step == 0 && i != 0 && j == 0) ReportProgress(int(i), int(n));
    if (realRows && j == 0 && stream.Ensure(rowBytes)) {
      for (size_t v = 0; v < slots.size(); ++v) {
        columns[v] = &slots[v].signal->Values.values;
        // Room grown ahead by a point stored one value at a time goes.
        if (columns[v]->size() > size_t(i)) columns[v]->resize(size_t(i));
      }
      const int64_t nextReport = (i / step + 1) * step;
      int64_t rows = std::min({int64_t(stream.Available() / rowBytes), n - i, nextReport - i});
      if (marchingPlot) {
        // The first row passed above; the others are looked at here.
        for (int64_t r = 1; r < rows; ++r) {
          if (rowRefused(stream.Data() + size_t(r) * rowBytes, true)) {
            rows = r;
            break;
          }
        }
      }
      if (i + rows > mappedPoints_) {
        // A file still growing: its pages are mapped ahead in fixed steps,
        // so no one read maps the whole plot; a finished file's in steps
        // that double. Never past the room reserved.
        const int64_t target = marchingPlot ? std::max(i + rows, mappedPoints_ + kMarchingMapStep)
                                            : std::max({i + rows, 2 * mappedPoints_, kMapStep});
        for (std::vector<double>* column : columns) MapAhead(*column, size_t(mappedPoints_), size_t(target));
        mappedPoints_ = target;
      }
      if (floats) {
        AppendRealRows<float>(stream.Data(), rows, columns);
      } else {
        AppendRealRows<double>(stream.Data(), rows, columns);
      }
      stream.Consume(size_t(rows) * rowBytes);
      const int64_t first = i;
      i += rows;
      completePoints_ = i;
      if (marchingPlot && first < 10 && i >= 10 && services_ != nullptr)
        services_->StartMarchingDisplay(run_, plotType, 9);
      continue;
    }
    if (size_t(i) >= slots[0].signal->Values.Size()) {
      // A new point (its first value not stored yet): room is made once
      // that value has arrived, not at every pass that finds none.
      if (!stream.Ensure(slots[0].bytes)) {
        ended = true;
        break;
      }
      // Real rows are appended whole; only a point cut at the end of
      // what has been written comes this way, so it takes just its own room.
      EnsureRoom(signals, i + 1, realRows ? 0 : kRoomBlock);
    }
    if (j == 0 && stream.Ensure(rowBytes)) {
      // The whole point is there: no test per value.
      const char* bytes = stream.Data();
      for (const Slot& slot : slots) {
        const double re = Clamped(floats ? Load<float>(bytes) : Load<double>(bytes));
        double im = 0.0;
        if (slot.isComplex) im = Clamped(floats ? Load<float>(bytes + width) : Load<double>(bytes + width));
        slot.signal->StoreBinaryPoint(re, im, size_t(i), slot.storeType);
        bytes += slot.bytes;
      }
      stream.Consume(rowBytes);
    } else {
      for (; j < slots.size(); ++j) {
        const Slot& slot = slots[j];
        // A value cut inside its bytes is read again whole next time.
        if (!stream.Ensure(slot.bytes)) {
          ended = true;
          break;
        }
        const char* bytes = stream.Data();
        const double re = Clamped(floats ? Load<float>(bytes) : Load<double>(bytes));
        double im = 0.0;
        if (slot.isComplex) im = Clamped(floats ? Load<float>(bytes + width) : Load<double>(bytes + width));
        slot.signal->StoreBinaryPoint(re, im, size_t(i), slot.storeType);
        stream.Consume(slot.bytes);
      }
      if (ended) break;
    }
    j = 0;
    completePoints_ = ++i;
    if (marchingPlot && i == 10 && services_ != nullptr) services_->StartMarchingDisplay(run_, plotType, 9);
  }
  variablePosition_ = int(j);
  pointPosition_ = int(completePoints_);
  run_.PointsRead = int32_t(completePoints_);

  if (marchingPlot) {
    if (marchedPlotEnded_) {
      // The plot is whole: it keeps the points read, the next header follows.
      if (services_ != nullptr && completePoints_ > before) {
        services_->ContinueEngine();
        services_->UpdateMarchingDisplay(run_, plotType, int(completePoints_ - 1));
      }
      pointCount_ = completePoints_;
      record.Header.RawTexts[2] = std::to_string(completePoints_);
      FinishRecordRead(2);
      return pointPosition_;
    }
    if (ended && completePoints_ == before) return pointPosition_;
    if (services_ != nullptr) {
      services_->ContinueEngine();
      if (completePoints_ > 0) services_->UpdateMarchingDisplay(run_, plotType, int(completePoints_ - 1));
    }
    return pointPosition_;
  }
  if (marchedRun) {
    // Another plot of a run still being written: never cut while short,
    // the next pass stores on from here.
    if (ended) return 0;
    FinishRecordRead(2);
    return 1;
  }
  if (ended) {
    // Fewer bytes than one value are left of a finished file: no plot.
    stream.Consume(stream.Available());
    PostIds(raw_read_ids::kLoadDataError, raw_read_ids::kMissingData);
  }
  FinishRecordRead(ended ? 1 : 2);
  return ended ? 0 : 1;
}

void TCRawOutputReader::TrimRecord(TCOutputWaveformDataRecord& record, int64_t points) {
  const size_t count = size_t(std::max<int64_t>(points, 0));
  for (TCSignal& signal : record.Signals) {
    if (signal.Values.values.size() > count) signal.Values.values.resize(count);
    if (signal.IsComplex && signal.Values2.values.size() > count) signal.Values2.values.resize(count);
    signal.Spare1 = signal.Spare2 = signal.Spare3 = 0;
  }
}

void TCRawOutputReader::FinishRecordRead(int /*mode*/) {
  if (run_.Records.size() < TCOutputWaveformData::kRecordSlots) return;
  const int plotType = run_.Records[TCOutputWaveformData::kCurrentPlotSlot].Header.PlotType;
  if (plotType < 0 || plotType >= TCOutputWaveformData::kCurrentPlotSlot) return;
  TCOutputWaveformDataRecord& record = run_.Records[size_t(plotType)];
  // Every mode keeps exactly the points stored whole: a point the engine
  // had only begun is never shown.
  TrimRecord(record, completePoints_);
  for (size_t k = 0; k < record.Signals.size(); ++k) {
    TCSignal& signal = record.Signals[k];
    // Pole-zero and sensitivity values are real and imaginary parts, and
    // the x axis is no phase: only phases are unwrapped.
    if (signal.IsComplex && plotType != 8 && plotType != 9 && k != 0) signal.UnwrapPhase();
  }
  switch (plotType) {
    case 0:
      run_.SetDCSweepTitles();
      break;
    case 1:
      if (services_ != nullptr) services_->AddDerivedSignals(run_);
      break;
    case 2:
      run_.IntegrateNoise();
      break;
    case 3:
      if (run_.LinearizeForFFT) LinearizeTransient();
      if (services_ != nullptr) services_->MeasureTransientFrequency(run_);
      break;
    default:
      break;
  }
}

void TCRawOutputReader::LinearizeTransient() {
  if (run_.Records.size() <= 3) return;
  std::vector<TCSignal>& signals = run_.Records[3].Signals;
  if (signals.empty()) return;
  const std::vector<double> time = signals[0].Values.values;
  const size_t n = time.size();
  if (n < 2) return;
  const double t0 = time.front();
  const double span = time.back() - t0;
  if (span == 0.0 || !std::isfinite(span)) return;
  const size_t m = std::bit_ceil(n);
  const double dt = span / double(m - 1);

  std::vector<double>& newTime = signals[0].Values.values;
  newTime.resize(m);
  for (size_t k = 0; k < m; ++k) newTime[k] = t0 + double(k) * dt;

  for (size_t s = 1; s < signals.size(); ++s) {
    const std::vector<double> y = signals[s].Values.values;
    if (y.empty()) break;
    const size_t count = std::min(y.size(), n);
    std::vector<double>& out = signals[s].Values.values;
    out.resize(m);
    size_t pos = 0;
    for (size_t k = 0; k < m; ++k) {
      const double x = t0 + double(k) * dt;
      // The interval [time[pos], time[pos+1]) that holds x; intervals of
      // no width are stepped over.
      while (pos + 1 < count && time[pos + 1] <= x) ++pos;
      if (pos + 1 >= count) {
        out[k] = y[count - 1];
        continue;
      }
      const double width = time[pos + 1] - time[pos];
      out[k] = width > 0.0 ? y[pos] + (x - time[pos]) * (y[pos + 1] - y[pos]) / width : y[pos];
    }
  }
}

bool TCRawOutputReader::ReadPlots(TCRawStream& stream, int64_t fileLength, bool withMessages) {
  int plots = 0;
  while (!stream.AtEnd()) {
    const int header = ReadRawHeader(stream, fileLength);
    if (header == 0) break;
    if (header < 0) {
      if (withMessages) PostIds(raw_read_ids::kError, raw_read_ids::kInvalidHeader);
      return false;
    }
    if (ReadRawValues(stream) < 0) {
      if (withMessages) PostIds(raw_read_ids::kError, raw_read_ids::kInvalidData);
      return false;
    }
    ++plots;
  }
  return plots > 0;
}

bool TCRawOutputReader::ReadRun(const std::string& path, TCWaveformDataRuns& runs,
                                TCWaveformAnalyisisData* settings) {
  // One read at a time: a second one would free the records the first is
  // filling.
  if (ReadUnderWay()) return false;
  TCRawReadScope scope;
  if (settings != nullptr) run_.Analysis = *settings;
  TCRawStream stream;
  const int64_t length = OpenRawFile(stream, path, &runs, run_.RunIndex);
  if (length == 0) return false;
  if (!ReadPlots(stream, length, true)) return false;
  if (settings != nullptr) *settings = run_.Analysis;
  return true;
}

bool TCRawOutputReader::ReadOpenRun(TCRawStream& stream, TCWaveformAnalyisisData* settings, int64_t fileLength) {
  if (ReadUnderWay()) return false;
  TCRawReadScope scope;
  if (settings != nullptr) run_.Analysis = *settings;
  if (!ReadPlots(stream, fileLength, false)) return false;
  if (settings != nullptr) *settings = run_.Analysis;
  return true;
}
