/*
 * Turns the bytes of a raw simulation file into plots that tests can query by name. ParseRawBytes
 * walks the bytes once with a single offset, which ReadLine moves past each header or text line
 * and the binary branch moves by value width. Each pass of its outer loop reads one plot, header
 * first, because the variable count, flags and point count decide how the values are read. The
 * first problem stops parsing with error set, and plots finished before it stay in the result.
 */
#include "tests/engine/raw_test_reader.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "tests/support/temp_folder.h"

namespace vel::testing {

// The match is exact and case-sensitive. For an unknown name, Real and Complex pass the -1 to
// at(), which throws.
int RawPlot::Index(const std::string& name) const {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

// Matches by prefix and returns the first hit in file order. The pointer refers into plots, so it
// lasts only while that vector is unchanged.
const RawPlot* RawFile::Find(const std::string& plot_name_start) const {
  for (const RawPlot& plot : plots)
    if (plot.plot_name.rfind(plot_name_start, 0) == 0) return &plot;
  return nullptr;
}

namespace {

bool ReadLine(const std::string& bytes, size_t* at, std::string* line) {
  if (*at >= bytes.size()) return false;
  const size_t end = bytes.find('\n', *at);
  // A last line without a newline counts as unreadable, and both the offset and the caller's line
  // keep their old contents.
  if (end == std::string::npos) return false;
  *line = bytes.substr(*at, end - *at);
  *at = end + 1;
  return true;
}

std::string After(const std::string& line, const std::string& word) {
  if (line.rfind(word, 0) != 0) return {};
  std::string rest = line.substr(word.size());
  rest.erase(0, rest.find_first_not_of(' '));
  return rest;
}

}  // namespace

RawFile ParseRawBytes(const std::string& bytes) {
  RawFile file;
  // Binary doubles can contain the carriage return byte, so it counts only when the text marker
  // also occurs.
  file.has_cr = bytes.find('\r') != std::string::npos && bytes.find("Values:") != std::string::npos;
  size_t at = 0;
  std::string line;
  while (at < bytes.size()) {
    RawPlot plot;
    if (!ReadLine(bytes, &at, &line) || line.rfind("Title:", 0) != 0) {
      file.error = "no Title line";
      return file;
    }
    plot.title = After(line, "Title:");
    ReadLine(bytes, &at, &line);  // Date
    ReadLine(bytes, &at, &line);
    plot.plot_name = After(line, "Plotname:");
    ReadLine(bytes, &at, &line);
    plot.flags = After(line, "Flags:");
    ReadLine(bytes, &at, &line);
    const int variables = std::atoi(After(line, "No. Variables:").c_str());
    ReadLine(bytes, &at, &line);
    // "No. Points: " is 12 characters. Cutting by length keeps further blanks, which After would
    // strip; the min keeps substr from throwing on a shorter line.
    plot.point_count_field = line.substr(std::min<size_t>(12, line.size()));
    plot.declared_points = std::atol(plot.point_count_field.c_str());
    ReadLine(bytes, &at, &line);
    if (line != "Variables:") {
      file.error = "no Variables line";
      return file;
    }
    for (int i = 0; i < variables; ++i) {
      ReadLine(bytes, &at, &line);
      std::istringstream in(line);
      std::string index, name, type;
      in >> index >> name >> type;
      plot.names.push_back(name);
      plot.types.push_back(type);
    }
    plot.values.resize(variables);
    ReadLine(bytes, &at, &line);
    const bool complex = plot.flags.find("complex") != std::string::npos;
    if (line == "Binary:") {
      const size_t width = complex ? 16 : 8;
      for (long p = 0; p < plot.declared_points; ++p) {
        // Checks a whole point before copying: three complex variables need 48 bytes. On failure
        // the plot is kept with its complete points.
        if (at + width * variables > bytes.size()) {
          file.error = "binary values cut off";
          file.plots.push_back(plot);
          return file;
        }
        for (int v = 0; v < variables; ++v) {
          double re = 0, im = 0;
          std::memcpy(&re, bytes.data() + at, 8);
          if (complex) std::memcpy(&im, bytes.data() + at + 8, 8);
          at += width;
          plot.values[v].emplace_back(re, im);
        }
      }
    } else if (line == "Values:") {
      plot.binary = false;
      for (long p = 0; p < plot.declared_points; ++p) {
        for (int v = 0; v < variables; ++v) {
          if (!ReadLine(bytes, &at, &line)) {
            file.error = "text values cut off";
            file.plots.push_back(plot);
            return file;
          }
          std::istringstream in(line);
          // Only a point's first line carries the index. "0 1.5,2" skips 0 and gives 1.5 + 2i;
          // without a comma the imaginary part is 0.
          if (v == 0) {
            long index = 0;
            in >> index;
          }
          std::string text;
          in >> text;
          const size_t comma = text.find(',');
          const double re = std::strtod(text.substr(0, comma).c_str(), nullptr);
          const double im = comma == std::string::npos ? 0.0 : std::strtod(text.substr(comma + 1).c_str(), nullptr);
          plot.values[v].emplace_back(re, im);
        }
        if (at < bytes.size() && bytes[at] == '\n') ++at;  // blank line between points
      }
    } else {
      file.error = "no value section";
      return file;
    }
    file.plots.push_back(plot);
  }
  return file;
}

RawFile ReadRawFile(const std::string& path) { return ParseRawBytes(ReadFileBytes(path)); }

}  // namespace vel::testing
