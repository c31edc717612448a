#include "waveforms/graph_axis_labels.h"

#include <string>
#include <vector>

#include "foundation/font.h"
#include "foundation/font_settings.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/signal.h"
#include "results/model/waveform_data_runs.h"
#include "schematic/schematic_object.h"

namespace vel {

namespace {

constexpr size_t kOwnLabels = 5;
constexpr int kSensitivityPlot = 8;
constexpr int kCalculatorPlot = 12;

struct LabelFrame {
  float z = 1.0f;
  double ws = 0.0;  // plot size on screen
  double hs = 0.0;
  Size w;           // extent of "W"
};

Size Measure(const std::string& text, float zoom) {
  return GetScaledTextExtent(text, GetFontSettings().fonts[FontSlot::Graphs], zoom);
}

LabelFrame FrameOf(const TCSchematicObject& graph) {
  LabelFrame f;
  f.z = graph.zoom > 0.0f ? graph.zoom : 1.0f;
  f.ws = double(int32_t(float(graph.record.width) * f.z));
  f.hs = double(int32_t(float(graph.record.height) * f.z));
  f.w = Measure("W", f.z);
  return f;
}

void AddLabel(TCSchematicObject& graph, const std::string& text, int32_t x, int32_t y) {
  const size_t at = graph.record.LabelCount();
  if (!graph.record.SetLabelCount(at + 1)) return;
  TCGraphicObjectData& label = graph.record.LabelAt(at);
  label.visible = 1;
  label.firstPoint = Point(x, y);
  label.text = text;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// Caption, signal text and value labels of one y axis.
bool BuildYAxisLabels(TCSchematicObject& graph, bool magnitude) {
  TCOutputWaveformDataHeader* header = graph.record.waveformHeader.get();
  if (header == nullptr) return false;
  TCWaveformDataRuns* runs = header->RunsLink.Get();
  std::vector<TCSignal>* signals = header->Signals.Get();
  if (runs == nullptr || signals == nullptr) return false;
  if (magnitude ? !runs->AnyRunShowsMagnitude(header->PlotType)
                : !runs->AnyRunShowsPhase(header->PlotType)) {
    return false;
  }
  int32_t& index = magnitude ? header->MagnitudeAxisSignal : header->PhaseAxisSignal;
  if (index < 0 || size_t(index) >= signals->size()) return false;
  auto mode = [magnitude](const TCSignal& s) { return magnitude ? s.MagnitudeDisplay : s.PhaseDisplay; };
  if (mode((*signals)[size_t(index)]) == -1) {
    for (size_t i = 0; i < signals->size(); ++i) {
      if (mode((*signals)[i]) != -1) {
        index = int32_t(i);
        break;
      }
    }
  }
  graph.graphState[magnitude ? 0 : 1] = index;
  const TCSignal& signal = (*signals)[size_t(index)];
  const LabelFrame f = FrameOf(graph);
  const bool sensitivity = header->PlotType == kSensitivityPlot;
  const std::string caption = magnitude ? (sensitivity ? "Sens1." : "Mag/Real")
                                        : (sensitivity ? "Sens2." : "Phase/Imaj");
  std::string name = signal.Name;
  if (header->PlotType == kCalculatorPlot) name = magnitude ? signal.MagnitudeLabel : signal.PhaseLabel;
  const bool groupDelay = !magnitude && header->PlotType == kCalculatorPlot &&
                          name.find("Group delay") != std::string::npos;
  const Size c = Measure(caption, f.z);
  const Size n = Measure(name, f.z);
  auto side = [&](const Size& extent) {
    return magnitude ? -int32_t(extent.cx / f.z + f.w.cx) : int32_t(f.ws / f.z + f.w.cx);
  };
  AddLabel(graph, caption, side(c), -int32_t(2.0 * c.cy / f.z + f.w.cy));
  AddLabel(graph, name, side(n), -int32_t(n.cy / f.z + f.w.cy));
  const int32_t divisions = magnitude ? header->MagnitudeDivisions : header->PhaseDivisions;
  const int32_t pitch = magnitude ? header->MagnitudePixelsPerDivision : header->PhasePixelsPerDivision;
  for (int32_t j = 0; j <= divisions && divisions < 1000; ++j) {
    const double p = double(j) * pitch;
    std::string text = header->FormatYAxisLabel(int32_t(f.hs - p * f.z), magnitude ? 0 : 1);
    if (groupDelay) ReplaceAll(text, "deg.", "Sec.");
    const Size t = Measure(text, f.z);
    AddLabel(graph, text, side(t), int32_t(p - (t.cy / 2) / f.z));
  }
  return true;
}

}  // namespace

bool BuildXAxisLabels(TCSchematicObject& graph) {
  TCOutputWaveformDataHeader* header = graph.record.waveformHeader.get();
  if (header == nullptr) return false;
  std::vector<TCSignal>* signals = header->Signals.Get();
  if (signals == nullptr || header->XAxisSignal < 0 ||
      size_t(header->XAxisSignal) >= signals->size()) {
    return false;
  }
  graph.record.SetLabelCount(kOwnLabels);
  const LabelFrame f = FrameOf(graph);
  const std::string& caption = (*signals)[size_t(header->XAxisSignal)].Name;
  const Size c = Measure(caption, f.z);
  AddLabel(graph, caption, int32_t((f.ws - c.cx) / f.z * 0.5), int32_t((f.hs + c.cy) / f.z + f.w.cy));
  const int32_t divisions = header->XDivisions;
  for (int32_t k = 0; k <= divisions && divisions < 1000; ++k) {
    const double p = double(k) * header->XPixelsPerDivision;
    const std::string text = header->FormatXAxisLabel(int32_t(p * f.z));
    const Size t = Measure(text, f.z);
    AddLabel(graph, text, int32_t(p - (t.cx / 2) / f.z), int32_t(f.hs / f.z + f.w.cy));
  }
  return true;
}

bool BuildMagnitudeAxisLabels(TCSchematicObject& graph) { return BuildYAxisLabels(graph, true); }
bool BuildPhaseAxisLabels(TCSchematicObject& graph) { return BuildYAxisLabels(graph, false); }

void BuildGraphLabels(TCSchematicObject& graph) {
  TCOutputWaveformDataHeader* header = graph.record.waveformHeader.get();
  if (header == nullptr) return;
  TCWaveformDataRuns* runs = header->RunsLink.Get();
  if (runs == nullptr || header->Signals.Get() == nullptr || runs->GetRun(0) == nullptr) return;
  graph.graphState[0] = header->MagnitudeAxisSignal;
  graph.graphState[1] = header->PhaseAxisSignal;
  if (TCOutputWaveformDataHeader* first = runs->GetRunRecordHeader(header, 0); first != header && first) {
    first->MagnitudeAxisSignal = header->MagnitudeAxisSignal;
    first->PhaseAxisSignal = header->PhaseAxisSignal;
  }
  graph.record.SetLabelCount(kOwnLabels);
  BuildXAxisLabels(graph);
  BuildMagnitudeAxisLabels(graph);
  BuildPhaseAxisLabels(graph);
}

}  // namespace vel
