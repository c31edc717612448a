#include "waveforms/graph_axis_labels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/font.h"
#include "foundation/font_settings.h"
#include "foundation/spice_value.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/signal.h"
#include "results/model/waveform_data_runs.h"
#include "schematic/records/schematic_object_data.h"
#include "schematic/schematic_object.h"

namespace vel {

namespace {

constexpr size_t kOwnLabels = 5;
constexpr int kSensitivityPlot = 8;
constexpr int kCalculatorPlot = 12;
// Page units kept free between a label and the page's edge.
constexpr int64_t kPageMargin = 2;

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
  // The gap between the plot and its labels is one "W" in page units at
  // any zoom: measured on screen, it is brought back to the page.
  const Size w = Measure("W", f.z);
  f.w = Size(int32_t(w.cx / f.z), int32_t(w.cy / f.z));
  return f;
}

// A label left of or above the plot never starts beyond the page's left
// or top edge, where no view or print shows it: a graph placed close to
// the edge keeps its labels on the page, pressed against the edge.
void AddLabel(TCSchematicObject& graph, const std::string& text, int32_t x, int32_t y) {
  const size_t at = graph.record.LabelCount();
  if (!graph.record.SetLabelCount(at + 1)) return;
  TCGraphicObjectData& label = graph.record.LabelAt(at);
  label.visible = 1;
  const int64_t left = kPageMargin - int64_t(graph.logicalPosition.x);
  const int64_t top = kPageMargin - int64_t(graph.logicalPosition.y);
  label.firstPoint = Point(int32_t(std::max<int64_t>(x, std::min<int64_t>(left, 0))),
                           int32_t(std::max<int64_t>(y, std::min<int64_t>(top, 0))));
  label.text = text;
}

// The value at division `k` of an axis counted from its low end, from the
// axis settings alone: the range and the step the last scaling chose. A
// decade axis steps by a decade; a linear one by its units per division,
// a sum within rounding of zero reading as zero.
std::optional<double> DivisionValue(bool logarithmic, double min, double unitsPerDivision, int32_t k) {
  if (!std::isfinite(min)) return std::nullopt;
  if (logarithmic) {
    if (!(min > 0.0)) return std::nullopt;
    return min * std::pow(10.0, double(k));
  }
  if (!std::isfinite(unitsPerDivision)) return std::nullopt;
  const double value = min + double(k) * unitsPerDivision;
  return std::fabs(value) < std::fabs(unitsPerDivision) * 1e-9 ? 0.0 : value;
}

// The least room between two x labels, in page units: half a "W", so
// that one label's last figure never reads on into the next one's first.
int32_t XLabelGap(const LabelFrame& f) { return std::max<int32_t>(1, f.w.cx / 2); }

// Every stride-th x label is shown, counted from the axis' low end: the
// least stride at which each shown label keeps clear of the next shown
// one (`clear`(a, b): label a ends far enough before label b starts). A
// narrow graph thins its labels out evenly instead of running them into
// each other; with no stride clear, only the first label is shown.
template <typename Clear>
size_t XLabelStride(size_t count, Clear clear) {
  for (size_t stride = 1; stride < count; ++stride) {
    bool fits = true;
    for (size_t k = 0; k + stride < count && fits; k += stride) fits = clear(k, k + stride);
    if (fits) return stride;
  }
  return std::max<size_t>(count, 1);
}

// A y label keeps the blank before its unit even without one.
std::string FormatDivision(const std::optional<double>& value, const std::optional<std::string>& unit) {
  if (!value) return "(NULL)";
  return unit ? FormatSpiceValue(*value) + " " + *unit : FormatSpiceValue(*value);
}

// The unit a y axis shows, as its signal's display says.
std::string YAxisUnit(const TCOutputWaveformDataHeader& header, const TCSignal& signal, bool magnitude) {
  if (magnitude) return signal.MagnitudeDisplay != 0 ? "dB" : "";
  if (header.PlotType == kSensitivityPlot) return "";
  return signal.PhaseDisplay == 1 ? "rad." : "deg.";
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
  const std::string unit = YAxisUnit(*header, signal, magnitude);
  const bool logarithmic = (magnitude ? header->MagnitudeLogarithmic : header->PhaseLogarithmic) != 0;
  const double min = magnitude ? header->MagnitudeMin : header->PhaseMin;
  const double units = magnitude ? header->MagnitudeUnitsPerDivision : header->PhaseUnitsPerDivision;
  for (int32_t j = 0; j <= divisions && divisions < 1000; ++j) {
    const double p = double(j) * pitch;
    // Divisions are counted down from the top; values up from the bottom.
    std::string text = FormatDivision(DivisionValue(logarithmic, min, units, divisions - j), unit);
    if (groupDelay) ReplaceAll(text, "deg.", "Sec.");
    const Size t = Measure(text, f.z);
    AddLabel(graph, text, side(t), int32_t(p - (t.cy / 2) / f.z));
  }
  return true;
}

// The graph's own labels: the title, the run's date and the plot's name
// run right from the plot's left edge above it, as long as their texts
// are; the graph's name and state stand right of the plot on the title's
// row, the right axis' caption and signal above that axis. A text longer
// than the plot would run through those: the name then goes below the
// plot's right end, beside the x axis caption, and the right axis' caption
// and signal beside the top of that axis' value labels, where no text
// above the plot reaches.
constexpr size_t kTitleLabel = 0;
constexpr size_t kNameLabel = 3;
constexpr size_t kStateLabel = 4;
// The rows the graph box's built-in entry gives the title, the date and
// the plot's name, and the graph's name, in page units above the plot.
constexpr int32_t kOwnRows[] = {-102, -40, -72, -102};

// The anchor of own label `i` (its first place), or null.
Point* OwnLabelAnchor(TCSchematicObject& graph, size_t i) {
  if (i >= graph.record.LabelCount()) return nullptr;
  TCGraphicObjectData& label = graph.record.LabelAt(i);
  if (label.LabelLocationCount() == 0 || label.LabelLocationsAt(0).GetSize() == 0) return nullptr;
  return &label.LabelLocationsAt(0).At(0);
}

struct TextBox {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  // Closer than `gap` across counts as touching.
  bool Touches(const TextBox& o, int32_t gap) const {
    return left < o.right + gap && o.left < right + gap && top < o.bottom && o.top < bottom;
  }
};

// Own label `i`'s box in page units from the plot's corner; none for a
// hidden or empty one.
std::optional<TextBox> OwnLabelBox(TCSchematicObject& graph, const LabelFrame& f, size_t i) {
  const Point* at = OwnLabelAnchor(graph, i);
  if (at == nullptr || graph.record.LabelAt(i).visible == 0 || graph.record.LabelAt(i).text.empty()) {
    return std::nullopt;
  }
  const Size t = Measure(graph.record.LabelAt(i).text, f.z);
  return TextBox{at->x, at->y, int32_t(at->x + t.cx / f.z), int32_t(at->y + t.cy / f.z)};
}

TextBox AddedLabelBox(TCSchematicObject& graph, const LabelFrame& f, size_t i) {
  const TCGraphicObjectData& label = graph.record.LabelAt(i);
  const Size t = Measure(label.text, f.z);
  return {label.firstPoint.x, label.firstPoint.y, int32_t(label.firstPoint.x + t.cx / f.z),
          int32_t(label.firstPoint.y + t.cy / f.z)};
}

void KeepHeaderTextsClear(TCSchematicObject& graph, std::optional<size_t> phaseCaption) {
  const LabelFrame f = FrameOf(graph);
  const int32_t gap = XLabelGap(f);
  // The date, the plot's name and the title stack up from the plot at
  // their rows, or one over the other where the font is taller than the
  // rows' spacing.
  int32_t rows[] = {kOwnRows[0], kOwnRows[1], kOwnRows[2], kOwnRows[3]};
  const auto height = [&](size_t i) {
    return i < graph.record.LabelCount() && !graph.record.LabelAt(i).text.empty()
               ? int32_t(Measure(graph.record.LabelAt(i).text, f.z).cy / f.z)
               : 0;
  };
  // The lowest row clears the top value labels, centred on the plot's
  // top edge, as well.
  rows[1] = std::min(rows[1], -height(1) - height(1) / 2 - gap / 2);
  rows[2] = std::min(rows[2], rows[1] - height(2));
  rows[0] = std::min(rows[0], rows[2] - height(0));
  // A title row begun left of the plot (to end inside the window) goes
  // over the left axis' caption and signal: it rises above them.
  const Point* titleAnchor = OwnLabelAnchor(graph, kTitleLabel);
  if (titleAnchor != nullptr && titleAnchor->x < 0 && height(kTitleLabel) > 0) {
    const int32_t left = titleAnchor->x;
    const int32_t right = int32_t(left + Measure(graph.record.LabelAt(kTitleLabel).text, f.z).cx / f.z);
    for (bool raised = true; raised;) {
      raised = false;
      for (size_t i = kOwnLabels; i < graph.record.LabelCount(); ++i) {
        const TCGraphicObjectData& label = graph.record.LabelAt(i);
        if (label.visible == 0 || label.text.empty()) continue;
        const TextBox box = AddedLabelBox(graph, f, i);
        const TextBox title{left, rows[0], right, rows[0] + height(kTitleLabel)};
        if (!title.Touches(box, gap)) continue;
        rows[0] = box.top - height(kTitleLabel);
        raised = true;
      }
    }
  }
  rows[3] = rows[0];
  for (size_t i = kTitleLabel; i <= kNameLabel; ++i) {
    if (Point* at = OwnLabelAnchor(graph, i)) at->y = rows[i];
  }
  std::vector<TextBox> header;
  for (size_t i = kTitleLabel; i < kNameLabel; ++i) {
    if (const std::optional<TextBox> box = OwnLabelBox(graph, f, i)) header.push_back(*box);
  }
  const auto clear = [&](const TextBox& box) {
    return std::none_of(header.begin(), header.end(), [&](const TextBox& h) { return h.Touches(box, gap); });
  };
  if (Point* name = OwnLabelAnchor(graph, kNameLabel)) {
    name->x = graph.record.width + TCSchematicObjectData::kGraphSideLabelGap;
    std::optional<TextBox> box = OwnLabelBox(graph, f, kNameLabel);
    if (box && !clear(*box)) {
      // Below the plot's right end, on the x axis caption's row, past the
      // caption's end.
      name->y = int32_t(f.hs / f.z + f.w.cy + (box->bottom - box->top) + f.w.cy / 2);
      if (graph.record.LabelCount() > kOwnLabels) {
        name->x = std::max(name->x, AddedLabelBox(graph, f, kOwnLabels).right + gap);
      }
      box = OwnLabelBox(graph, f, kNameLabel);
    }
    // The state follows the name on its row, above the plot or below it:
    // the two read as one ("W1 Active"); a window too narrow for the row
    // takes the room from the plot's width when the graph is fitted.
    if (Point* state = OwnLabelAnchor(graph, kStateLabel)) *state = {box ? box->right + gap : name->x, name->y};
  }
  const size_t count = graph.record.LabelCount();
  if (!phaseCaption || *phaseCaption + 1 >= count) return;
  const size_t caption = *phaseCaption, signal = caption + 1;
  if (clear(AddedLabelBox(graph, f, caption)) && clear(AddedLabelBox(graph, f, signal))) return;
  int32_t valuesRight = int32_t(f.ws / f.z) + f.w.cx;
  for (size_t i = signal + 1; i < count; ++i) valuesRight = std::max(valuesRight, AddedLabelBox(graph, f, i).right);
  const TextBox top = AddedLabelBox(graph, f, caption);
  graph.record.LabelAt(caption).firstPoint = {valuesRight + f.w.cx, 0};
  graph.record.LabelAt(signal).firstPoint = {valuesRight + f.w.cx, top.bottom - top.top};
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
  if (divisions < 0 || divisions >= 1000) return true;
  struct XLabel {
    std::string text;
    int32_t left = 0;
    int32_t right = 0;
  };
  std::vector<XLabel> labels;
  labels.reserve(size_t(divisions) + 1);
  for (int32_t k = 0; k <= divisions; ++k) {
    const double p = double(k) * header->XPixelsPerDivision;
    std::string text =
        FormatDivision(DivisionValue(header->XLogarithmic != 0, header->XMin, header->XUnitsPerDivision, k),
                       std::nullopt);
    const Size t = Measure(text, f.z);
    const int32_t left = int32_t(p - (t.cx / 2) / f.z);
    labels.push_back({std::move(text), left, int32_t(left + t.cx / f.z)});
  }
  const size_t stride = XLabelStride(labels.size(), [&](size_t a, size_t b) {
    return labels[a].right + XLabelGap(f) <= labels[b].left;
  });
  for (size_t k = 0; k < labels.size(); k += stride) {
    AddLabel(graph, labels[k].text, labels[k].left, int32_t(f.hs / f.z + f.w.cy));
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
  const size_t phaseFirst = graph.record.LabelCount();
  const bool phase = BuildPhaseAxisLabels(graph);
  KeepHeaderTextsClear(graph, phase ? std::optional<size_t>(phaseFirst) : std::nullopt);
}

}  // namespace vel
