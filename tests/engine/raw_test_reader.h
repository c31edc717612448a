#pragma once
// A small reader of SPICE3 raw files for the tests: header words, binary
// doubles or text values, plot after plot. Independent of the engine's own
// writer.

#include <complex>
#include <map>
#include <string>
#include <vector>

namespace vel::testing {

struct RawPlot {
  std::string title;
  std::string plot_name;
  std::string flags;
  long declared_points = 0;
  std::string point_count_field;  // as written, blanks included
  std::vector<std::string> names;
  std::vector<std::string> types;
  std::vector<std::vector<std::complex<double>>> values;  // [variable][point]
  bool binary = true;

  int Index(const std::string& name) const;
  double Real(const std::string& name, size_t point) const { return values.at(Index(name)).at(point).real(); }
  std::complex<double> Complex(const std::string& name, size_t point) const {
    return values.at(Index(name)).at(point);
  }
  size_t Points() const { return values.empty() ? 0 : values[0].size(); }
};

struct RawFile {
  std::vector<RawPlot> plots;
  std::string error;  // empty when the whole file was understood
  bool has_cr = false;
  const RawPlot* Find(const std::string& plot_name_start) const;
};

RawFile ReadRawFile(const std::string& path);
RawFile ParseRawBytes(const std::string& bytes);

}  // namespace vel::testing
