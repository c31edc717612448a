#include "waveforms/graph_traces.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/signal.h"
#include "results/model/value_pixels.h"
#include "results/model/waveform_data_runs.h"
#include "schematic/schematic_object.h"

namespace vel {

namespace {

// A point-index table no wider than a plot can be.
constexpr int64_t kLargestTable = 1 << 20;

// Extends `scan` over `v`; a scan of other storage, or of more values than
// there are, starts over.
void ScanOrder(const std::vector<double>& v, XOrderScan& scan) {
  if (scan.data != v.data() || scan.checked > v.size() || scan.checked < 2) {
    scan = XOrderScan{v.data(), 0, true, true};
    if (v.empty()) return;
    // The way is the whole run's, as far as it is known.
    scan.ascending = v.back() >= v.front();
    scan.checked = 1;
    // NaN has no place in an order: such an axis is walked point by point.
    if (std::isnan(v.front())) scan.monotonic = false;
  }
  if (!scan.monotonic) {
    scan.checked = v.size();
    return;
  }
  for (size_t i = scan.checked; i < v.size(); ++i) {
    if (scan.ascending ? !(v[i] >= v[i - 1]) : !(v[i] <= v[i - 1])) {
      scan.monotonic = false;
      break;
    }
  }
  scan.checked = v.size();
}

// A pixel row counted down from the plot's top.
int32_t RowFromBottom(int32_t plotHeight, int py) {
  return int32_t(std::clamp<int64_t>(int64_t(plotHeight) - py, INT32_MIN, INT32_MAX));
}

}  // namespace

Point PlotOrigin(const TCSchematicObject& graph) {
  if (graph.firstTraceLine > 0 && !graph.vectorLines.empty() &&
      !graph.vectorLines.front().points.empty()) {
    const TCDrawLineData& p = graph.vectorLines.front().points.front();
    return Point(p.x, p.y);
  }
  return Point(0, 0);
}

TraceMapping SignalMapping(const TCOutputWaveformDataHeader& header, const TCSignal& x, const TCSignal& y,
                           int kind) {
  const bool phase = kind == TCSignal::kPhaseDegrees || kind == TCSignal::kPhaseStored;
  TraceMapping mapping;
  mapping.kind = kind;
  mapping.xLogarithmic = header.XLogarithmic;
  mapping.yLogarithmic = phase ? header.PhaseLogarithmic : header.MagnitudeLogarithmic;
  mapping.xSignal = header.XAxisSignal;
  mapping.xKind = x.GetScaleKind();
  mapping.x = x.ScaleOfKind(mapping.xKind);
  // An x axis maps by the y signal's gain and offset, never its own.
  mapping.x.gain = 1.0;
  mapping.x.offset = 0.0;
  mapping.xGain = y.Gain2;
  mapping.xOffset = y.Offset2;
  mapping.xIndexOrigin = x.MagnitudePixelOrigin;
  mapping.xIndexEnd = x.MagnitudePixelEnd;
  mapping.y = y.ScaleOfKind(kind);
  return mapping;
}

Point SignalPointPixel(const TraceMapping& mapping, const TCSignal& x, const TCSignal& y, size_t i) {
  const int ii = int(i);
  const int px = mapping.xLogarithmic != 0
                     ? x.ToPixelLog(mapping.x, ii, mapping.xKind, mapping.xGain, mapping.xOffset)
                     : x.ToPixelLinear(mapping.x, ii, mapping.xKind, mapping.xGain, mapping.xOffset);
  const int py = mapping.yLogarithmic != 0 ? y.ToPixelLogOwnScale(mapping.y, ii, mapping.kind)
                                           : y.ToPixelLinearOwnScale(mapping.y, ii, mapping.kind);
  return Point(px, py);
}

bool KeepsValueOrder(const TraceMapping& mapping) {
  const auto usable = [](double f) { return std::isfinite(f) && f != 0.0; };
  return mapping.xLogarithmic == 0 && mapping.yLogarithmic == 0 && mapping.kind == TCSignal::kValue &&
         mapping.xKind == TCSignal::kValue && usable(mapping.xGain) && usable(mapping.x.pixelsPerUnit) &&
         std::isfinite(mapping.xOffset) && usable(mapping.y.gain) && usable(mapping.y.pixelsPerUnit) &&
         std::isfinite(mapping.y.offset);
}

bool AnyPointOutsidePlot(const TraceMapping& mapping, const TCSignal& x, const TCSignal& y, size_t first,
                         size_t end, int32_t plotWidth, int32_t plotHeight, bool xAutomatic) {
  if (first >= end) return false;
  // A value that is no number maps to pixel 0, inside the plot, and is
  // passed over by the extremes as well.
  if (KeepsValueOrder(mapping) && x.Values.Size() >= end && y.Values.Size() >= end) {
    if (xAutomatic) {
      if (const auto xs = x.Values.RangeOfPoints(first, end)) {
        for (const double v : {xs->first, xs->second}) {
          const int px = XPixelOfValue(mapping.x, v, mapping.xGain, mapping.xOffset);
          if (px < 0 || px > plotWidth) return true;
        }
      }
    }
    if (const auto ys = y.Values.RangeOfPoints(first, end)) {
      for (const double v : {ys->first, ys->second}) {
        const int py = MagnitudePixelOfValue(mapping.y, v);
        if (py < 0 || py > plotHeight) return true;
      }
    }
    return false;
  }
  for (size_t i = first; i < end; ++i) {
    const Point p = SignalPointPixel(mapping, x, y, i);
    if ((xAutomatic && (p.x < 0 || p.x > plotWidth)) || p.y < 0 || p.y > plotHeight) return true;
  }
  return false;
}

ColumnTrace BuildSignalPixels(const TCOutputWaveformDataHeader& header, const TCSignal& x,
                              const TCSignal& y, int kind, int32_t plotWidth, int32_t plotHeight,
                              size_t first, std::vector<int32_t>* pointIndex,
                              XOrderScan* scan, size_t end) {
  const size_t all = x.Values.Size();
  ColumnTrace none;
  if (all == 0 || y.Values.Size() != all) return none;
  const size_t n = std::clamp<size_t>(end, 1, all);
  if ((kind == 2 || kind == 3) && y.Values2.Size() != all) return none;
  const TraceMapping mapping = SignalMapping(header, x, y, kind);
  const int xKind = mapping.xKind;
  const double gain = mapping.xGain;
  const double offset = mapping.xOffset;
  auto pixelOf = [&](size_t i) {
    const Point p = SignalPointPixel(mapping, x, y, i);
    return Point(p.x, RowFromBottom(plotHeight, p.y));
  };
  // Plain values on linear axes, the common case, map straight from the
  // arrays by the same scales, one value at a time.
  const bool plain = mapping.xLogarithmic == 0 && mapping.yLogarithmic == 0 && kind == TCSignal::kValue &&
                     xKind == TCSignal::kValue;
  const double* xv = x.Values.values.data();
  const double* yv = y.Values.values.data();
  auto columnOf = [&](size_t i) { return int32_t(XPixelOfValue(mapping.x, xv[i], gain, offset)); };
  auto rowOf = [&](double v) { return RowFromBottom(plotHeight, MagnitudePixelOfValue(mapping.y, v)); };
  auto plainPixelOf = [&](size_t i) { return Point(columnOf(i), rowOf(yv[i])); };
  const TraceClip clip{0, 0, plotWidth, plotHeight};
  const std::vector<double>& xs = xKind == TCSignal::kValue ? x.Values.values : x.Values2.values;
  XOrderScan own;
  XOrderScan& order = scan != nullptr ? *scan : own;
  ScanOrder(xs, order);
  bool ascending = order.ascending;
  // The pixel mapping follows the values (positive gain), or reverses them.
  const bool monotonic = order.monotonic;
  if (gain < 0.0) ascending = !ascending;
  first = std::min(first, n - 1);
  // Extremes of the values give the extreme rows only when the mapping
  // keeps their order for every value (no factor 0, nothing infinite).
  if (monotonic && KeepsValueOrder(mapping)) {
    return BuildMonotonicColumns(columnOf, yv, rowOf, first, n, ascending, clip, pointIndex);
  }
  if (plain) {
    return monotonic ? BuildMonotonicTrace(plainPixelOf, first, n, ascending, clip, pointIndex)
                     : BuildWanderingTrace(plainPixelOf, first, n, clip, pointIndex);
  }
  return monotonic ? BuildMonotonicTrace(pixelOf, first, n, ascending, clip, pointIndex)
                   : BuildWanderingTrace(pixelOf, first, n, clip, pointIndex);
}

namespace {

// One run's part of a graph's traces: its record of the graph's plot, its
// trace list (the graph's own when there is one run) and the line its
// first trace takes.
struct TraceRun {
  int index = 0;
  TCOutputWaveformDataRecord* record = nullptr;
  std::vector<TCDisplayedSignals>* list = nullptr;
  size_t firstLine = 0;
};

// The walk every build of a graph's traces and every look at their
// mappings take. Lines follow the runs in order and each run's trace list
// in order, as the page's colouring counts them; a run without this plot
// (a failed run of a list) has no lines. Answers the line after the last.
template <class Visit>
size_t WalkTraceRuns(const TCSchematicObject& graph, TCOutputWaveformDataHeader& header, TCWaveformDataRuns& runs,
                     Visit&& visit) {
  size_t line = size_t(std::max(graph.firstTraceLine, 0));
  const int runCount = runs.GetRunCount();
  for (int i = 0; i < runCount; ++i) {
    TCOutputWaveformData* run = runs.GetRun(i);
    if (run == nullptr) continue;
    const int slot = run->FindRecord(header.PlotType);
    if (slot < 0 || size_t(slot) >= run->Records.size()) continue;
    TCOutputWaveformDataRecord& record = run->Records[size_t(slot)];
    std::vector<TCDisplayedSignals>& list = runCount == 1 ? header.DisplayedSignals : record.Header.DisplayedSignals;
    visit(TraceRun{i, &record, &list, line});
    line += list.size();
  }
  return line;
}

}  // namespace

bool BuildGraphTraces(TCSchematicObject& graph, int32_t m, TraceResumePoints& resume,
                      TraceBuildReport* report, XOrderScans* scans, const TracePointLimit* limit) {
  TCOutputWaveformDataHeader* header = graph.record.waveformHeader.get();
  if (header == nullptr) return false;
  TCWaveformDataRuns* runs = header->RunsLink.Get();
  std::vector<TCSignal>* signals = header->Signals.Get();
  if (runs == nullptr || runs->GetRunCount() == 0) return false;
  if (signals == nullptr) return true;
  if (signals->size() < 2) return false;
  if (m == 0) {
    resume.clear();
    // Values may have changed in place: a full build looks at them all.
    if (scans != nullptr) scans->clear();
    if (graph.firstTraceLine <= 0) graph.firstTraceLine = int32_t(graph.vectorLines.size());
  }
  const size_t traceStart = size_t(std::max(graph.firstTraceLine, 0));
  if (graph.vectorLines.size() < traceStart) return false;
  if (header->XAxisSignal < 0 || size_t(header->XAxisSignal) >= signals->size()) {
    header->XAxisSignal = 0;
  }
  graph.AttachWaveform(runs, header, header->PlotType);
  const float zoom = graph.zoom > 0.0f ? graph.zoom : 1.0f;
  const int32_t ws = int32_t(float(graph.record.width) * zoom);
  const int32_t hs = int32_t(float(graph.record.height) * zoom);
  const Point origin = PlotOrigin(graph);
  // A run that draws nothing still takes its lines, so the colours of the
  // others stay theirs.
  const size_t end = WalkTraceRuns(graph, *header, *runs, [&](const TraceRun& r) {
    const int i = r.index;
    TCOutputWaveformDataRecord& record = *r.record;
    std::vector<TCDisplayedSignals>& list = *r.list;
    const size_t first = r.firstLine;
    const bool everyRun = m == kResumeEveryRun;
    // In a build of every run, a run none of whose lines goes on is built
    // whole. A line with a resume point stands, even one that has drawn
    // nothing yet (its points so far all off the plot).
    bool resumes = false;
    for (size_t at = first; everyRun && at < first + list.size(); ++at) {
      resumes = resumes || (resume.count(at) != 0 && at < graph.vectorLines.size());
    }
    const bool append = everyRun ? resumes : m > 0 && i == m - 1;
    const bool keepOthers = m > 0 && !append;
    const bool limited = limit != nullptr && limit->run == i && limit->points > 0;
    if (graph.vectorLines.size() < first + list.size()) graph.vectorLines.resize(first + list.size());
    // A run the user hid keeps its lines, empty, so the colours of the
    // others stay theirs.
    if (record.Header.DisplayThisRun == 0) {
      for (size_t at = first; at < first + list.size() && !keepOthers; ++at) graph.vectorLines[at] = TCLineData();
      return;
    }
    // A run whose record holds fewer signals (a later run of a list that
    // failed) skips what is not there.
    if (size_t(header->XAxisSignal) >= record.Signals.size()) return;
    if (keepOthers) return;
    TCSignal& x = record.Signals[size_t(header->XAxisSignal)];
    const int64_t span = int64_t(x.MagnitudePixelEnd) + 1 - x.MagnitudePixelOrigin;
    if (span > 0 && span <= kLargestTable) {
      if (!append) x.PointIndex.assign(size_t(span), -1);
      else if (x.PointIndex.size() != size_t(span)) x.PointIndex.assign(size_t(span), -1);
      x.PointIndex[0] = std::max(x.PointIndex[0], 0);
    } else {
      x.PointIndex.clear();
    }
    int32_t firstColumn = -1, lastColumn = -1;
    size_t at = first;
    for (TCDisplayedSignals& entry : list) {
      TCLineData& trace = graph.vectorLines[at];
      const size_t line = at++;
      if (entry.SignalIndex < 0 || size_t(entry.SignalIndex) >= record.Signals.size()) {
        trace = TCLineData();
        continue;
      }
      // The entry points at the signal it draws: the page's colouring
      // reads the signal's colours through it.
      entry.Signal = &record.Signals[size_t(entry.SignalIndex)];
      const TCSignal& y = record.Signals[size_t(entry.SignalIndex)];
      size_t from = 0;
      if (append) {
        const auto found = resume.find(line);
        // A line without a resume point in a build of every run starts over.
        if (found != resume.end()) from = found->second;
        else if (everyRun) trace = TCLineData();
      }
      const size_t stop = limited ? from + std::min(limit->points, SIZE_MAX - from) : SIZE_MAX;
      ColumnTrace built = BuildSignalPixels(*header, x, y, entry.DisplayKind, ws, hs, from,
                                            x.PointIndex.empty() ? nullptr : &x.PointIndex,
                                            scans != nullptr ? &(*scans)[i] : nullptr, stop);
      if (report != nullptr) {
        report->segments += built.segments;
        report->points += built.points.size();
      }
      for (TCDrawLineData& p : built.points) {
        p.x = int32_t(int64_t(p.x) + origin.x);
        p.y = int32_t(int64_t(p.y) + origin.y);
      }
      if (built.firstColumn >= 0) {
        if (firstColumn < 0 || built.firstColumn < firstColumn) firstColumn = built.firstColumn;
        lastColumn = std::max(lastColumn, built.lastColumn);
      }
      // The next append starts at the last point walked, never before
      // where this one started: points walked without a pixel on the plot
      // (before its left edge) are not walked again.
      resume[line] = append && built.points.empty() ? std::max(from, built.lastPoint) : built.lastPoint;
      if (append && !trace.points.empty()) {
        trace.firstShown = int32_t(trace.points.size());
        trace.points.insert(trace.points.end(), built.points.begin(), built.points.end());
        trace.shownCount = 0;
      } else {
        trace = TCLineData();
        trace.points = std::move(built.points);
      }
    }
    if (firstColumn >= 0 && !x.PointIndex.empty()) x.FillPointIndexTable(firstColumn, lastColumn + 1);
  });
  if (graph.vectorLines.size() > end) graph.vectorLines.resize(end);
  return true;
}

std::map<size_t, TraceMapping> TraceMappings(const TCSchematicObject& graph) {
  std::map<size_t, TraceMapping> mappings;
  TCOutputWaveformDataHeader* header = graph.record.waveformHeader.get();
  if (header == nullptr || header->Signals.Get() == nullptr) return mappings;
  TCWaveformDataRuns* runs = header->RunsLink.Get();
  if (runs == nullptr) return mappings;
  const float zoom = graph.zoom > 0.0f ? graph.zoom : 1.0f;
  const int32_t plotWidth = int32_t(float(graph.record.width) * zoom);
  const int32_t plotHeight = int32_t(float(graph.record.height) * zoom);
  const Point origin = PlotOrigin(graph);
  WalkTraceRuns(graph, *header, *runs, [&](const TraceRun& r) {
    const TCOutputWaveformDataRecord& record = *r.record;
    const bool hasX = header->XAxisSignal >= 0 && size_t(header->XAxisSignal) < record.Signals.size();
    size_t at = r.firstLine;
    for (const TCDisplayedSignals& entry : *r.list) {
      const size_t line = at++;
      if (!hasX || entry.SignalIndex < 0 || size_t(entry.SignalIndex) >= record.Signals.size()) continue;
      const TCSignal& x = record.Signals[size_t(header->XAxisSignal)];
      const TCSignal& y = record.Signals[size_t(entry.SignalIndex)];
      TraceMapping mapping = SignalMapping(*header, x, y, entry.DisplayKind);
      mapping.run = r.index;
      mapping.signal = entry.SignalIndex;
      mapping.shown = record.Header.DisplayThisRun;
      mapping.plotWidth = plotWidth;
      mapping.plotHeight = plotHeight;
      mapping.origin = origin;
      mappings[line] = mapping;
    }
  });
  return mappings;
}

}  // namespace vel
