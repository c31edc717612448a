/*
 * Walks a raw file that alternates text plot headers with blocks of binary doubles. ParseHeader
 * does the text part for three separate walks: one hands points to the caller's handlers, one
 * replaces the headers where they stand, and one only compares counts with the file's size. After
 * a header the stream stands at the plot's first point, so the whole points present follow from
 * the bytes left. Each walk must then leave the stream exactly behind that plot's points, because
 * the next header is looked for there.
 */
#include "engine/ngspice_raw_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/raw_file_writer.h"

namespace vel::engine {
namespace {

// With a start position of 0, rfind can match only at the beginning, so the rest of the text is
// not searched.
bool StartsWith(const std::string& text, const char* head) { return text.rfind(head, 0) == 0; }

// Plot names to the analysis words ngspice's plot types begin with.
std::string TypeOfPlotName(const std::string& name) {
  struct Row {
    const char* head;
    const char* type;
  };
  static constexpr Row kRows[] = {
      {"Operating Point", "op"},      {"DC transfer characteristic", "dc"},
      {"AC Analysis", "ac"},          {"Transient Analysis", "tran"},
      {"Noise Spectral Density", "noise"}, {"Integrated Noise", "noise"},
      {"Pole-Zero Analysis", "pz"},   {"Sensitivity Analysis", "sens"},
      {"DISTORTION", "disto"},        {"Transfer Function", "tf"},
  };
  // The match is by prefix and respects case, so whatever follows the words in a plot name does
  // not matter.
  for (const Row& row : kRows)
    if (StartsWith(name, row.head)) return row.type;
  return "unknown";
}

}  // namespace

std::string CallbackVectorName(const std::string& file_name) {
  const size_t size = file_name.size();
  // More than three characters means at least one between the parentheses: "v(out)" has 6, and
  // substr(2, 3) gives "out", while "v()" is returned unchanged.
  if (size > 3 && file_name.back() == ')' && (StartsWith(file_name, "v(") || StartsWith(file_name, "V(")))
    return file_name.substr(2, size - 3);
  if (size > 3 && file_name.back() == ')' && (StartsWith(file_name, "i(") || StartsWith(file_name, "I("))) {
    const std::string inner = file_name.substr(2, size - 3);
    // A device quantity already carries its full name after the '@'; the others are branch
    // currents and need the suffix.
    return !inner.empty() && inner[0] == '@' ? inner : inner + "#branch";
  }
  return file_name;
}

namespace {

struct ParsedHeader {
  NgspicePlotStart plot;
  // Zero or less means that no count was written; the callers then go by the file's size.
  long declared = 0;
  size_t variables = 0;
  bool complex = false;
};

// Reads one plot header up to and including its "Binary:" line.
bool ParseHeader(std::istream& in, ParsedHeader* header, std::string* error) {
  std::string line;
  // Blank lines before a header are skipped. If the file ends here the line is empty and fails the
  // title test below.
  while (std::getline(in, line) && line.empty()) {
  }
  if (!StartsWith(line, "Title:")) {
    if (error) *error = "ngspice's output has a damaged plot header";
    return false;
  }
  std::vector<std::string> names;
  bool in_variables = false;
  bool binary = false;
  while (std::getline(in, line)) {
    // Variable rows are taken by count before any keyword is tested, so a row is never mistaken
    // for a header field. This needs the count ahead of the "Variables:" line; in the other order
    // no names are collected and the plot is refused below.
    if (in_variables && names.size() < header->variables) {
      std::istringstream words(line);
      std::string index, name;
      words >> index >> name;
      names.push_back(name);
      continue;
    }
    // The value starts after the colon and one blank, at index 6 here and 10 for the plot name; a
    // shorter line has no value.
    if (StartsWith(line, "Date:")) header->plot.date = line.size() > 6 ? line.substr(6) : "";
    else if (StartsWith(line, "Plotname:")) header->plot.name = line.size() > 10 ? line.substr(10) : "";
    else if (StartsWith(line, "Flags:")) header->complex = line.find("complex") != std::string::npos;
    else if (StartsWith(line, "No. Variables:")) header->variables = std::strtoul(line.c_str() + 14, nullptr, 10);
    else if (StartsWith(line, "No. Points:")) header->declared = std::strtol(line.c_str() + 11, nullptr, 10);
    else if (StartsWith(line, "Variables:")) in_variables = true;
    else if (StartsWith(line, "Binary:")) {
      binary = true;
      break;
    } else if (StartsWith(line, "Values:")) {
      // Points written as text are not read: `binary` stays false and the check below refuses the
      // plot.
      break;
    }
  }
  // A count of zero must not get through, since the callers divide by the bytes of a point, which
  // are computed from it.
  if (!binary || header->variables == 0 || names.size() != header->variables) {
    if (error) *error = "ngspice's output has a plot this engine cannot read";
    return false;
  }
  // A file that ends right after "Binary:" holds this header and no data;
  // left at its end-of-file state the stream would answer every position
  // question with -1.
  if (in.eof()) {
    in.clear();
    in.seekg(0, std::ios::end);
  }
  header->plot.type = TypeOfPlotName(header->plot.name);
  // Built backwards to give the callback order: time, v(out), i(v1) in the file become v1#branch,
  // out, time. ReadNgspiceRaw reverses the values of each point in the same way, so the two must
  // change together.
  for (size_t i = header->variables; i-- > 0;)
    header->plot.vectors.push_back({CallbackVectorName(names[i]), !header->complex});
  return true;
}

}  // namespace

// Works in two stages: the loop examines all plots it will keep and prepares their headers, and
// only then is the file opened for writing. A refusal inside the loop therefore leaves the file as
// it was, though `layouts` may already hold the plots before it.
bool RewriteNgspiceHeadersInPlace(const std::string& path, const std::string& title,
                                  std::vector<RawPlotLayout>* layouts) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const int64_t file_size = in.tellg();
  in.seekg(0);
  struct Rewrite {
    int64_t offset;
    std::string header;
    int64_t data = 0;
    long points = 0;
    int64_t point_bytes = 0;
    bool frequency_axis = false;  // complex, its axis a frequency
  };
  std::vector<Rewrite> rewrites;
  // Where the last kept point ends; the file is cut here.
  int64_t end = 0;
  layouts->clear();
  while (in.tellg() >= 0 && in.tellg() < file_size) {
    const int64_t start = in.tellg();
    ParsedHeader parsed;
    if (!ParseHeader(in, &parsed, nullptr)) return false;
    const int64_t data = in.tellg();
    // Also catches a failed position query, which answers -1.
    if (data < start) return false;
    RawPlotLayout layout = MapPlot(parsed.plot.type, parsed.plot.name, parsed.plot.vectors);
    const int count = static_cast<int>(parsed.plot.vectors.size());
    // Values stay where they are, so one plot whose layout is dropped, reordered or of another
    // number form refuses the whole file.
    if (!layout.keep || !IsFileOrderIdentity(layout, count) || layout.complex != parsed.complex) return false;
    // A complex value is two doubles. Three complex variables make 48 bytes a point, so 1000 bytes
    // left hold 20 whole points, and the odd 40 bytes are not counted.
    const int64_t point_bytes = static_cast<int64_t>((parsed.complex ? 16 : 8) * parsed.variables);
    const long present = static_cast<long>((file_size - data) / point_bytes);
    long points = present;
    // A smaller declared count wins because the bytes after it belong to the next plot: with 100
    // declared and room for 250, only 100 are this plot's.
    if (parsed.declared > 0 && parsed.declared < points) points = parsed.declared;
    // The reader takes a one-point sensitivity plot as real: not as written.
    if (layout.kind == PlotKind::kSensitivity && layout.complex && points < 2) return false;
    if (points == 0) return false;
    // Measured from before any blank lines that ParseHeader skipped, so those bytes can be used as
    // well.
    const size_t room = static_cast<size_t>(data - start);
    // The count is final here: its field need not be wider than ngspice's.
    constexpr int kCountWidth = 8;
    // Built once without padding to learn its length, then again with the difference as padding. A
    // header longer than the room would run over the first points, hence the refusal between the
    // two.
    std::string header = RawPlotHeader(title, parsed.plot.date, layout, points, layout.complex, false, 0, kCountWidth);
    if (header.size() > room) return false;
    header = RawPlotHeader(title, parsed.plot.date, layout, points, layout.complex, false, room - header.size(),
                           kCountWidth);
    const bool frequency_axis =
        parsed.complex && !layout.columns.empty() && layout.columns[0].type == "frequency";
    rewrites.push_back({start, header, data, points, point_bytes, frequency_axis});
    layouts->push_back(layout);
    end = data + points * point_bytes;
    in.seekg(end);
    // The interrupted (or cut short) plot is the last one.
    if (parsed.declared <= 0 || parsed.declared > present) break;
  }
  if (rewrites.empty()) return false;
  in.close();
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = true;
  // The first failed or short write stops the later ones and the cut too, as && then skips the
  // calls.
  for (const Rewrite& rewrite : rewrites)
    ok = ok && pwrite(fd, rewrite.header.data(), rewrite.header.size(), rewrite.offset) ==
                   static_cast<ssize_t>(rewrite.header.size());
  ok = ok && ftruncate(fd, end) == 0;
  // The frequency's imaginary part, the second double of every point.
  std::vector<char> block;
  for (const Rewrite& rewrite : rewrites) {
    if (!rewrite.frequency_axis || !ok) continue;
    constexpr long kPointsAtOnce = 4096;
    for (long first = 0; first < rewrite.points && ok; first += kPointsAtOnce) {
      const long count = std::min(kPointsAtOnce, rewrite.points - first);
      const size_t bytes = static_cast<size_t>(count * rewrite.point_bytes);
      const int64_t at = rewrite.data + first * rewrite.point_bytes;
      block.resize(bytes);
      ok = pread(fd, block.data(), bytes, at) == static_cast<ssize_t>(bytes);
      for (long p = 0; p < count && ok; ++p) std::memset(block.data() + p * rewrite.point_bytes + 8, 0, 8);
      ok = ok && pwrite(fd, block.data(), bytes, at) == static_cast<ssize_t>(bytes);
    }
  }
  close(fd);
  return ok;
}

// For each plot the handlers run in a fixed order: `plot`, then `takes_bytes` if set, then either
// one `bytes` call or one `point` call per point. `plot` and `point` are called without a test, so
// both must be set. Plots before a damaged header have already been handed on when false is
// returned.
bool ReadNgspiceRaw(const std::string& path, const NgspiceRawHandlers& handlers, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read ngspice's output " + path;
    return false;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff file_size = in.tellg();
  in.seekg(0);
  std::vector<double> values;
  while (in.tellg() >= 0 && in.tellg() < file_size) {
    ParsedHeader parsed;
    if (!ParseHeader(in, &parsed, error)) return false;
    const NgspicePlotStart& plot = parsed.plot;
    const bool complex = parsed.complex;
    const size_t variables = parsed.variables;
    const long declared = parsed.declared;
    // The plot lives only for this round of the loop; a handler that needs it later must copy it.
    handlers.plot(plot);

    const size_t width = complex ? 16 : 8;
    const std::streamoff point_bytes = static_cast<std::streamoff>(width * variables);
    const std::streamoff left = file_size - in.tellg();
    const long present = left / point_bytes;
    long points = present;
    if (declared > 0 && declared < points) points = declared;
    // The interrupted (or cut short) plot is the last one.
    const bool last = declared <= 0 || declared > present;
    if (handlers.takes_bytes && handlers.takes_bytes()) {
      // Whole points straight through, without passing through this
      // process: the file's own bytes are copied.
      const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
      // If this second open fails, the points are decoded below instead, so `point` is needed even
      // by a handler that takes bytes.
      if (fd >= 0) {
        const int64_t offset = in.tellg();
        // The descriptor is closed right after this call, so the handler must finish with it
        // before returning. The count can be 0.
        handlers.bytes(fd, offset, static_cast<size_t>(points * point_bytes), points);
        close(fd);
        // The bytes were read through another descriptor, so the stream still stands at the first
        // point and has to be moved past them.
        in.seekg(offset + points * point_bytes);
        if (last) break;
        continue;
      }
    }
    // Sized for complex points; a real point fills only the first half.
    values.resize(2 * variables);
    std::vector<double> real(variables), imag(variables);
    for (long p = 0; p < points; ++p) {
      if (!in.read(reinterpret_cast<char*>(values.data()), point_bytes)) break;
      for (size_t v = 0; v < variables; ++v) {
        // With three variables, file column 0 (the scale) goes to slot 2 and column 2 to slot 0,
        // matching the order of the plot's vectors.
        const size_t slot = variables - 1 - v;
        real[slot] = values[complex ? 2 * v : v];
        imag[slot] = complex ? values[2 * v + 1] : 0.0;
      }
      // Both arrays are overwritten by the next point, so the handler must use or copy them during
      // the call.
      handlers.point(real.data(), imag.data());
    }
    if (last) break;
  }
  return true;
}

// Looks at headers and sizes only, never at values. False is also the answer for an empty file or
// one that cannot be opened, so it does not prove that points exist.
bool NgspiceFileLostPoints(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff file_size = in.tellg();
  in.seekg(0);
  while (in.tellg() >= 0 && in.tellg() < file_size) {
    ParsedHeader parsed;
    // A header cut in the middle is a write that failed.
    if (!ParseHeader(in, &parsed, nullptr)) return true;
    const std::streamoff point_bytes = static_cast<std::streamoff>((parsed.complex ? 16 : 8) * parsed.variables);
    const long present = (file_size - in.tellg()) / point_bytes;
    // With 1000 points declared and bytes for 940, the last 60 never reached the file.
    if (parsed.declared <= 0 || parsed.declared > present) return true;
    in.seekg(in.tellg() + parsed.declared * point_bytes);
  }
  return false;
}

}  // namespace vel::engine
