// Uncompile and compile of a large symbol (2,000 lines, 500 pins) beside
// reading the same drawing as a page record, and the same at ten times the
// size: the compile's pin checks look ids up instead of scanning the page
// per pin, so ten times the symbol costs about ten times the time.
// One run each; the figures are the ratios the counters print.
//
// BM_SymbolRepaint: a full repaint of the symbol editor window at zoom 2
// showing a symbol of 2,000 lines and 500 pins whole, beside a bare
// QWidget drawing with QPainter the same segments (the symbol's lines and
// a lead across each pin). The goal is at most 2 times the bare widget.
// It also counts the pixels one repaint sets one at a time.

#include <benchmark/benchmark.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/gui_application.h"
#include "platform/qt/qt_draw_context.h"
#include "platform/recording_draw_context.h"
#include "symbol_editor/ui/qt_symbol_editor_template.h"
#include "symbol_editor/ui/qt_symbol_editor_view.h"

#include "libraries/symbol_data_base.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/archive.h"
#include "platform/byte_stream.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "symbol_editor/symbol_editor_doc.h"
#include "symbol_editor/symbol_editor_view_port.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/page_drawing_support.h"

namespace {

constexpr const char* kSymbolBenchFile = "Bench.qvm";
constexpr const char* kSymbolBenchFolder = "/bench/";

// `lines` segments of a comb on the pin grid and `pins` left pins.
TCSchematicObjectData LargeBenchSymbol(int lines, int pins) {
  TCSchematicObjectData symbol;
  symbol.symbol.symbolName = "Large";
  symbol.symbol.libraryFile = kSymbolBenchFile;
  symbol.symbol.libraryFolder = kSymbolBenchFolder;
  for (int i = 0; i < lines; ++i) {
    const int32_t x = (i % 100) * 32;
    const int32_t y = (i / 100) * 32;
    symbol.symbol.lines.push_back(TCLineData::Line({x, y}, {x + 32, y}));
  }
  for (int i = 0; i < pins; ++i) {
    TCSchematicPinData pin;
    pin.objectKind = 5;
    pin.firstPoint = {-32, 32 * i};
    pin.parts.assign(5, {});
    pin.parts[0].text = "P" + std::to_string(i);
    pin.parts[1].text = std::to_string(i + 1);
    symbol.pins.push_back(pin);
  }
  for (TCLineData& line : symbol.symbol.lines) line.Rasterise();
  return symbol;
}

double SymbolBenchSeconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

struct SymbolTimings {
  double roundTrip = 0;  // uncompile and compile
  double pageRead = 0;   // the drawn page read back from its page record
};

SymbolTimings TimeBenchSymbol(int lines, int pins) {
  TCSymbolDataBase& symbols = GetVelmoranthDataBase().symbolDataBase;
  symbols.files.clear();
  TCSymbolDataBaseData file;
  file.folder = kSymbolBenchFolder;
  file.fileName = kSymbolBenchFile;
  file.symbols.push_back(LargeBenchSymbol(lines, pins));
  symbols.files.push_back(file);
  TCComponentDataBaseData selection;
  selection.useIndices = 0;
  selection.symbolName = "Large";
  selection.symbolFile = kSymbolBenchFile;
  selection.symbolFolder = kSymbolBenchFolder;

  vel::testing::RecordingPageView view;
  std::unique_ptr<TCSchematicManager> page = TCSymbolEditorViewPort::NewSymbolPage();
  page->SetView(&view);
  SymbolTimings timings;
  auto start = std::chrono::steady_clock::now();
  TCSymbolEditorDoc::LoadSymbolIntoDrawing(page.get(), selection);
  TCSchematicObjectData compiled;
  TCSymbolEditorDoc::CompileSymbol(page.get(), selection, compiled);
  timings.roundTrip = SymbolBenchSeconds(start);

  vel::MemoryStream stream;
  {
    vel::Archive ar(stream, vel::Archive::Mode::Store);
    page->Serialize(ar);
    ar.Flush();
  }
  page->SetView(nullptr);
  vel::MemoryStream input(stream.Bytes());
  std::unique_ptr<TCSchematicManager> read = TCSymbolEditorViewPort::NewSymbolPage();
  start = std::chrono::steady_clock::now();
  {
    vel::Archive ar(input, vel::Archive::Mode::Load);
    read->Serialize(ar);
  }
  timings.pageRead = SymbolBenchSeconds(start);
  return timings;
}

void BM_SymbolRoundTrip(benchmark::State& state) {
  RegisterSchematicCoreClasses();
  vel::testing::ScopedBuiltinFixture builtins(vel::testing::BuiltinDrawings::Started);
  const TCSymbolDataBase saved = GetVelmoranthDataBase().symbolDataBase;
  SymbolTimings small;
  SymbolTimings large;
  for (auto _ : state) {
    const int scale = getenv("VEL_SYMBOL_BENCH_SCALE") != nullptr ? atoi(getenv("VEL_SYMBOL_BENCH_SCALE")) : 10;
    small = TimeBenchSymbol(2000, 500);
    large = TimeBenchSymbol(2000 * scale, 500 * scale);
  }
  GetVelmoranthDataBase().symbolDataBase = saved;
  state.counters["round trip ms"] = small.roundTrip * 1e3;
  state.counters["page read ms"] = small.pageRead * 1e3;
  state.counters["vs page read (max 2)"] = small.roundTrip / small.pageRead;
  state.counters["10x size (max 12)"] = large.roundTrip / small.roundTrip;
}
BENCHMARK(BM_SymbolRoundTrip)->Iterations(1)->Unit(benchmark::kMillisecond);

// 2,000 lines as a 50 x 40 mesh of 16-unit strokes, and 500 left pins in
// a 25 x 20 grid below it: all of it inside one window at zoom 2.
TCSchematicObjectData RepaintBenchSymbol() {
  TCSchematicObjectData symbol;
  symbol.symbol.symbolName = "Shown";
  symbol.symbol.libraryFile = kSymbolBenchFile;
  symbol.symbol.libraryFolder = kSymbolBenchFolder;
  for (int i = 0; i < 2000; ++i) {
    const int32_t x = 32 + (i % 50) * 16;
    const int32_t y = 32 + (i / 50) * 16;
    symbol.symbol.lines.push_back(i % 2 == 0 ? TCLineData::Line({x, y}, {x + 16, y})
                                             : TCLineData::Line({x, y}, {x, y + 16}));
  }
  for (int i = 0; i < 500; ++i) {
    TCSchematicPinData pin;
    pin.objectKind = 5;
    pin.firstPoint = {64 + (i % 25) * 32, 720 + (i / 25) * 32};
    pin.parts.assign(5, {});
    pin.parts[0].text = "P" + std::to_string(i);
    pin.parts[1].text = std::to_string(i + 1);
    symbol.pins.push_back(pin);
  }
  for (TCLineData& line : symbol.symbol.lines) line.Rasterise();
  return symbol;
}

struct SymbolSegment {
  QPoint from;
  QPoint to;
};

// The strokes the drawing is made of, where the window shows them: each
// line of the symbol, and a lead across each pin.
std::vector<SymbolSegment> SymbolPageSegments(TCSchematicManager& page, vel::Point scroll) {
  std::vector<SymbolSegment> segments;
  const QPoint shift(-scroll.x, -scroll.y);
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    const TCSchematicObject& object = page.GetObjectAt(i);
    if (object.IsWire()) {
      segments.push_back({QPoint(object.lineStart.x, object.lineStart.y) + shift,
                          QPoint(object.lineEnd.x, object.lineEnd.y) + shift});
      continue;
    }
    const vel::Point at = object.GetScreenPosition();
    segments.push_back({QPoint(at.x - object.halfSize.cx, at.y) + shift, QPoint(at.x + object.halfSize.cx, at.y) + shift});
  }
  return segments;
}

// The least a window can do to show the drawing: its segments, one pen.
class BareSegmentsWidget final : public QWidget {
 public:
  explicit BareSegmentsWidget(std::vector<SymbolSegment> segments) : segments_(std::move(segments)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(Qt::black, 0));
    for (const SymbolSegment& segment : segments_) painter.drawLine(segment.from, segment.to);
  }

 private:
  std::vector<SymbolSegment> segments_;
};

double SymbolMedianMs(std::vector<double> values) {
  if (values.empty()) return 0.0;
  const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

void BM_SymbolRepaint(benchmark::State& state) {
  vel::bench::EnsureWidgetApplication();
  RegisterSchematicCoreClasses();
  std::unique_ptr<vel::QtDrawContext> measure = vel::QtDrawContext::ForMeasuring();
  vel::DrawContext* previousScreen = vel::InstallScreenContext(measure.get());
  {
    vel::testing::ScopedBuiltinFixture builtins(vel::testing::BuiltinDrawings::Started);
    TCSymbolDataBase& symbols = GetVelmoranthDataBase().symbolDataBase;
    const TCSymbolDataBase saved = symbols;
    symbols.files.clear();
    TCSymbolDataBaseData file;
    file.folder = kSymbolBenchFolder;
    file.fileName = kSymbolBenchFile;
    file.symbols.push_back(RepaintBenchSymbol());
    symbols.files.push_back(file);
    TCComponentDataBaseData selection;
    selection.useIndices = 0;
    selection.symbolName = "Shown";
    selection.symbolFile = kSymbolBenchFile;
    selection.symbolFolder = kSymbolBenchFolder;

    constexpr int kWidth = 1800;
    constexpr int kHeight = 2900;
    {
      QMdiArea area;
      area.resize(kWidth + 100, kHeight + 100);
      area.show();
      QtSymbolEditorTemplate editors(&area);
      TCSymbolEditorDoc* doc = editors.OpenNewDocument();
      auto* view = doc != nullptr ? dynamic_cast<QtSymbolEditorView*>(doc->GetFirstView()) : nullptr;
      if (view == nullptr) {
        state.SkipWithError("no symbol editor window");
      } else {
        view->ShowView();
        view->GetFrame()->resize(kWidth, kHeight);
        QCoreApplication::processEvents();
        TCSchematicManager& page = *view->GetManager();
        TCSymbolEditorDoc::LoadSymbolIntoDrawing(&page, selection);
        view->ScrollTo(0, 0);
        view->Repaint();  // the first repaint makes the label pictures

        // One whole repaint recorded on a surface of the window's size:
        // how many of its pixels the page sets one at a time.
        vel::testing::RecordingPageView recorder;
        recorder.clip = {0, 0, view->viewport()->width(), view->viewport()->height()};
        page.SetPageCanvas(&recorder);
        page.Redraw();
        page.SetPageCanvas(view->GetPageCanvas());
        const std::vector<SymbolSegment> segments = SymbolPageSegments(page, view->GetScrollPosition());
        BareSegmentsWidget bare(segments);
        bare.resize(view->viewport()->size());
        bare.show();
        QCoreApplication::processEvents();

        std::vector<double> editorTimes;
        std::vector<double> bareTimes;
        bool editorFirst = true;
        for (auto _ : state) {
          for (int turn = 0; turn < 2; ++turn) {
            const bool editor = (turn == 0) == editorFirst;
            const auto start = std::chrono::steady_clock::now();
            if (editor) {
              view->Repaint();
              view->viewport()->repaint();
            } else {
              bare.repaint();
            }
            (editor ? editorTimes : bareTimes).push_back(SymbolBenchSeconds(start) * 1e3);
          }
          editorFirst = !editorFirst;
        }
        const double editorMs = SymbolMedianMs(editorTimes);
        const double bareMs = SymbolMedianMs(bareTimes);
        state.counters["objects"] = double(page.GetObjectCount());
        state.counters["segments"] = double(segments.size());
        state.counters["pixels set one by one"] =
            double(recorder.surface.CallsOf(vel::DrawCallKind::SetPixel).size());
        state.counters["repaint ms"] = editorMs;
        state.counters["bare QPainter ms"] = bareMs;
        state.counters["vs bare QPainter (max 2)"] = bareMs > 0.0 ? editorMs / bareMs : 0.0;
      }
      for (TCSymbolEditorDoc* open : editors.Documents()) open->OnCloseDocument();
      QCoreApplication::processEvents();
    }
    symbols = saved;
  }
  vel::InstallScreenContext(previousScreen);
}
BENCHMARK(BM_SymbolRepaint)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
