#pragma once
// Reads the raw file ngspice writes itself (when it streams a run straight
// to a file instead of keeping it in memory) plot by plot, handing each
// plot's vectors and points on in the order ngspice's data callbacks use:
// the scale last, the other vectors newest first.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/raw_plot_map.h"

namespace vel::engine {

struct NgspicePlotStart {
  std::string type;  // "tran", "ac", "op", ... as ngspice's plot types begin
  std::string name;
  std::string date;
  std::vector<SourceVector> vectors;
};

struct NgspiceRawHandlers {
  std::function<void(const NgspicePlotStart&)> plot;
  std::function<void(const double* real, const double* imag)> point;
  // Optional: asked after each plot start; when it answers true the plot's
  // points come as the file's own bytes, many whole points at a time.
  std::function<bool()> takes_bytes;
  // The points' bytes as a range of the file: `fd` open on it, `offset`
  // where the first point starts, `size` bytes of `points` whole points.
  std::function<void(int fd, int64_t offset, size_t size, long points)> bytes;
};

// Reads every whole point of every plot. A plot whose count ngspice had no
// time to write (an interrupted run) holds the whole points present. False
// (with the reason) when the file cannot be read or a header is damaged.
bool ReadNgspiceRaw(const std::string& path, const NgspiceRawHandlers& handlers, std::string* error);

// When every plot of ngspice's file is already what the reader takes but
// for its header (a run of plain real or complex vectors, none left out),
// the headers are rewritten in place, each padded to the length of
// ngspice's own, and the file is cut after its last whole point; the
// layouts of the plots come back in file order. False, with nothing
// changed, when any plot needs its values rewritten.
// A complex plot's frequency axis gets an imaginary part of 0 (ngspice
// leaves it unset).
bool RewriteNgspiceHeadersInPlace(const std::string& path, const std::string& title,
                                  std::vector<RawPlotLayout>* layouts);

// Whether ngspice's finished file holds fewer points than it wrote: a plot
// whose count is missing or larger than the points that follow it (its
// writes failed). Whole plots after such a plot are not looked for.
bool NgspiceFileLostPoints(const std::string& path);

// ngspice's file names "v(out)", "i(v1)", "i(@r1[i])"; its data callbacks
// (and the reader) "out", "v1#branch", "@r1[i]".
std::string CallbackVectorName(const std::string& file_name);

}  // namespace vel::engine
