// A 1e7-point transient trace (a noisy sine) drawn into a 1600 x 700 graph
// by the column builder, beside QPainter::drawPolyline of every mapped
// point on an image of that size; the same for a zoom to the middle tenth
// of x and for page zoom 2. Goals: at least 20x faster, at most 2 segments
// a pixel column, under 64 MB allocated for the trace.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "results/model/output_waveform_data_header.h"
#include "results/model/signal.h"
#include "waveforms/graph_traces.h"

namespace {

// Bytes allocated while counting is on: the peak above the start.
thread_local bool tCountingTraceBytes = false;
std::atomic<int64_t> gTraceBytesNow{0};
std::atomic<int64_t> gTraceBytesPeak{0};
constexpr size_t kAllocationHeader = 16;

}  // namespace

void* operator new(size_t size) {
  void* block = std::malloc(size + kAllocationHeader);
  if (block == nullptr) throw std::bad_alloc();
  *static_cast<size_t*>(block) = tCountingTraceBytes ? size : 0;
  if (tCountingTraceBytes) {
    const int64_t now = gTraceBytesNow += int64_t(size);
    int64_t peak = gTraceBytesPeak.load();
    while (now > peak && !gTraceBytesPeak.compare_exchange_weak(peak, now)) {
    }
  }
  return static_cast<char*>(block) + kAllocationHeader;
}

void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  void* block = static_cast<char*>(p) - kAllocationHeader;
  const size_t counted = *static_cast<size_t*>(block);
  if (counted != 0) gTraceBytesNow -= int64_t(counted);
  std::free(block);
}

void operator delete(void* p, size_t) noexcept { operator delete(p); }

// The other unaligned forms go through the two above: an allocator that
// brings forms of its own (the program's does) would otherwise be handed
// blocks made here, or make blocks freed here.
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete[](void* p, size_t) noexcept { operator delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { operator delete(p); }

namespace {

constexpr size_t kTracePoints = 10'000'000;
constexpr int32_t kTraceWidth = 1600;
constexpr int32_t kTraceHeight = 700;

struct TraceData {
  TCSignal x;
  TCSignal y;
};

TraceData& Data() {
  static TraceData data = [] {
    TraceData d;
    d.x.Values.values.resize(kTracePoints);
    d.y.Values.values.resize(kTracePoints);
    std::mt19937 random(11);
    std::normal_distribution<double> noise(0.0, 0.05);
    for (size_t i = 0; i < kTracePoints; ++i) {
      const double t = 1e-3 * double(i) / double(kTracePoints - 1);
      d.x.Values.values[i] = t;
      d.y.Values.values[i] = std::sin(2.0 * 3.14159265358979 * 5e3 * t) + noise(random);
    }
    return d;
  }();
  return data;
}

// The mappings of a plot `zoom` times 1600 x 700 showing x from `from` to
// `to` seconds and y from -1.2 to 1.2.
void MapOnto(TraceData& d, double from, double to, float zoom) {
  const double w = kTraceWidth * double(zoom), h = kTraceHeight * double(zoom);
  d.x.MagnitudePixelScale = w / (to - from);
  d.x.MagnitudePixelOrigin = int32_t(-std::round(from * d.x.MagnitudePixelScale));
  d.x.MagnitudePixelEnd = int32_t(w) + d.x.MagnitudePixelOrigin;
  d.y.MagnitudePixelScale = h / 2.4;
  d.y.MagnitudePixelOrigin = int32_t(h / 2);
}

double TraceBuildSeconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void CompareTraceBuild(benchmark::State& state, const char* name, double from, double to,
                       float zoom) {
  TraceData& d = Data();
  MapOnto(d, from, to, zoom);
  const int32_t w = int32_t(kTraceWidth * zoom), h = int32_t(kTraceHeight * zoom);
  const TCOutputWaveformDataHeader header;
  double built = 0.0, naive = 0.0, firstBuild = 0.0;
  size_t segments = 0;
  int64_t bytes = 0;
  for (auto _ : state) {
    std::vector<int32_t> table(size_t(w) + 1, -1);
    // The first build of a size touches its pixel buffer's pages for the
    // first time; the program keeps that buffer, so later builds (a zoom,
    // a rescale, the next run) find it in place. Both are reported.
    gTraceBytesNow = 0;
    gTraceBytesPeak = 0;
    tCountingTraceBytes = true;
    const auto coldStart = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(vel::BuildSignalPixels(header, d.x, d.y, 0, w, h, 0, &table).segments);
    const double cold = TraceBuildSeconds(coldStart);
    tCountingTraceBytes = false;
    // What the first build allocated, its kept buffer included.
    const int64_t coldBytes = gTraceBytesPeak.load();
    gTraceBytesNow = 0;
    gTraceBytesPeak = 0;
    tCountingTraceBytes = true;
    const auto start = std::chrono::steady_clock::now();
    vel::ColumnTrace trace = vel::BuildSignalPixels(header, d.x, d.y, 0, w, h, 0, &table);
    built = TraceBuildSeconds(start);
    firstBuild = cold;
    tCountingTraceBytes = false;
    bytes = std::max(coldBytes, gTraceBytesPeak.load()) + int64_t(table.size() * sizeof(int32_t));
    segments = trace.mostInAColumn;
    benchmark::DoNotOptimize(trace.points.data());

    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    const auto naiveStart = std::chrono::steady_clock::now();
    std::vector<QPointF> mapped(kTracePoints);
    for (size_t i = 0; i < kTracePoints; ++i) {
      mapped[i] = QPointF(d.x.ToPixelLinear(int(i), 0, nullptr, nullptr),
                          h - d.y.ToPixelLinearOwnScale(int(i), 0));
    }
    QPainter painter(&image);
    painter.setClipRect(0, 0, w, h);
    painter.drawPolyline(mapped.data(), int(mapped.size()));
    painter.end();
    naive = TraceBuildSeconds(naiveStart);
  }
  const double ratio = naive / built;
  const double coldRatio = naive / firstBuild;
  const double perColumn = double(segments);
  state.counters["built_ms"] = built * 1e3;
  state.counters["first_build_ms"] = firstBuild * 1e3;
  state.counters["polyline_ms"] = naive * 1e3;
  state.counters["speedup"] = ratio;
  state.counters["first_build_speedup"] = coldRatio;
  state.counters["most_segments_in_a_column"] = perColumn;
  state.counters["trace_MB"] = double(bytes) / (1 << 20);
  std::printf("%s: built %.1f ms (first build %.1f ms), polyline %.1f ms, speedup %.1fx, "
              "first build speedup %.1fx (goal >= 20x for both); "
              "at most %.0f segments a column (goal <= 2); trace memory %.2f MB (goal < 64 MB)\n",
              name, built * 1e3, firstBuild * 1e3, naive * 1e3, ratio, coldRatio, perColumn,
              double(bytes) / (1 << 20));
}

void BM_GraphTraceWhole(benchmark::State& state) { CompareTraceBuild(state, "whole", 0.0, 1e-3, 1.0f); }
void BM_GraphTraceMiddleTenth(benchmark::State& state) {
  CompareTraceBuild(state, "middle tenth", 0.45e-3, 0.55e-3, 1.0f);
}
void BM_GraphTracePageZoom2(benchmark::State& state) { CompareTraceBuild(state, "page zoom 2", 0.0, 1e-3, 2.0f); }

BENCHMARK(BM_GraphTraceWhole)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphTraceMiddleTenth)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphTracePageZoom2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
