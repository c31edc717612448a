// Graphs and probes on a page: finding graphs, probing nets into them,
// the signal choices of the signals list, the page's probe markers, a
// designed filter's values and fitting a graph to a window.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ascii_text.h"
#include "foundation/program_options_view.h"
#include "foundation/spice_value.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/geometry.h"
#include "platform/ui_services.h"
#include "results/model/output_waveform_data.h"
#include "results/model/waveform_data_runs.h"
#include "schematic/graph_waveform_hooks.h"
#include "schematic/page_drawing.h"
#include "schematic/records/graphic_settings.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wait_cursor.h"
#include "schematic/wire_connectivity.h"

namespace {

constexpr int16_t kGraphKind = 2;
constexpr uint32_t kShiftFlag = 0x04;
constexpr uint32_t kProbeBit = 0x20;
constexpr uint32_t kAltHeld = 0x40;
constexpr size_t kGraphStateLabel = 4;
constexpr size_t kExtensionCount = 7;

bool IsGraph(const TCSchematicObject& object) { return object.GetKind() == kGraphKind; }

// Graphs whose title speaks of noise show noise spectra, which probed node
// voltages and currents do not belong in.
bool IsNoiseGraph(const TCSchematicObject& graph) {
  const auto& header = graph.record.waveformHeader;
  return header && ToLowerAscii(header->GraphTitle).find("noise") != std::string::npos;
}

bool IsActiveGraph(const TCSchematicObject& graph) {
  const std::string state = graph.GetLabelText(kGraphStateLabel);
  return state.empty() || state[0] == 'A';
}

using vel::WaitCursor;

}  // namespace

TCSchematicObject* TCSchematicManager::FindGraphByName(const std::string& name) const {
  for (const auto& owner : settings_.objects) {
    if (IsGraph(*owner) && owner->GetLabelText(3) == name) return owner.get();
  }
  return nullptr;
}

int32_t TCSchematicManager::IndexOfGraphNamed(const std::string& name) const {
  return IndexOfObject(FindGraphByName(name));
}

TCSchematicObject* TCSchematicManager::FindObjectByDesignator(const std::string& name) const {
  for (const auto& owner : settings_.objects) {
    if (EqualsNoCase(owner->GetLabelText(3), name)) return owner.get();
  }
  return nullptr;
}

bool TCSchematicManager::SetActiveGraph(int32_t index) {
  if (!HasLiveView()) return false;
  for (size_t i = 0; i < settings_.objects.size(); ++i) {
    TCSchematicObject& graph = *settings_.objects[i];
    if (!IsGraph(graph) || graph.record.LabelCount() <= kGraphStateLabel) continue;
    const bool active = int32_t(i) == index;
    SetLabelText(graph, kGraphStateLabel, active ? "Active" : "Inactive");
    if (kGraphStateLabel < graph.labelObjects.size()) {
      graph.labelObjects[kGraphStateLabel].RenderImages();
    }
    if (active) SetActiveGraphName(graph.GetLabelText(3));
  }
  Redraw();
  return true;
}

bool TCSchematicManager::AttachRunToGraphsAndLabels(TCOutputWaveformData& run) {
  if (!HasLiveView()) {
    // The AC currents are results written into the run, not drawing: a
    // page with no window still owes them to whoever reads the run.
    ComputePassiveAcCurrents(run);
    return false;
  }
  {
    const WaitCursor wait;
    BindGraphsToRun(run);
  }
  ApplyProbeMarkersToGraphs();
  ShowOperatingPointLabels(run);
  ComputePassiveAcCurrents(run);
  Redraw();
  return true;
}

namespace {

// A new settings record's test point: display sizes 5 and 5, the three
// indices -1 and the flag 1.
TCTestPointData NewDefaultProbe() {
  TCTestPointData probe;
  probe.value1 = 5;
  probe.value2 = 5;
  probe.value3 = -1;
  probe.value4 = -1;
  probe.value5 = -1;
  probe.value6 = 1;
  return probe;
}

TCTestPointData& DefaultProbeStore() {
  static TCTestPointData probe = NewDefaultProbe();
  return probe;
}

}  // namespace

const TCTestPointData& TCSchematicManager::DefaultProbe() { return DefaultProbeStore(); }

void TCSchematicManager::SetDefaultProbe(const TCTestPointData& probe) {
  DefaultProbeStore() = probe;
}

void TCSchematicManager::ClearActiveGraphSignals(bool repaint) {
  for (const auto& owner : settings_.objects) {
    if (!IsGraph(*owner) || !IsActiveGraph(*owner)) continue;
    owner->ClearGraphSignals();
  }
  if (repaint) Redraw();
}

void TCSchematicManager::ApplyTestPointToGraphs(const TCTestPointData& probe) {
  if (probe.value7 != 0) ClearActiveGraphSignals(true);
  bool changed = false;
  for (const auto& owner : settings_.objects) {
    if (!IsGraph(*owner) || IsNoiseGraph(*owner)) continue;
    changed = owner->SelectGraphSignal(probe) || changed;
  }
  if (changed) Redraw();
}

void TCSchematicManager::ShowSignalsOnGraphs(const std::vector<std::string>& names) {
  ClearActiveGraphSignals(false);
  for (const auto& owner : settings_.objects) {
    if (!IsGraph(*owner)) continue;
    for (const std::string& name : names) {
      TCTestPointData probe;
      probe.firstName = name;
      probe.value1 = DefaultProbe().value1;
      owner->SelectGraphSignal(probe);
    }
    if (IsNoiseGraph(*owner)) break;
  }
  Redraw();
}

void TCSchematicManager::SelectSignalsInGraphs(const std::vector<TCTestPointData>& probes) {
  for (const auto& owner : settings_.objects) {
    if (!IsGraph(*owner)) continue;
    for (const TCTestPointData& probe : probes) owner->SelectGraphSignal(probe);
    DrawGraphOnView(*owner);
  }
}

void TCSchematicManager::ApplyProbeMarkersToGraphs() {
  std::vector<TCTestPointData> markers;
  for (const auto& owner : settings_.objects) {
    if (owner->GetKind() != vel::kProbeObjectKind || owner->GetPinCount() == 0) continue;
    TCTestPointData probe;
    probe.firstName = PinSlotText(*owner, 0, vel::kPinNetSlot);
    probe.value1 = owner->GetSubKind();
    probe.value6 = owner->GetSubKind();
    probe.value2 = -1;
    probe.value5 = 1;
    markers.push_back(std::move(probe));
  }
  for (const TCTestPointData& probe : markers) ApplyTestPointToGraphs(probe);
}

std::string TCSchematicManager::ProbeSignalName(const TCSchematicObject& object,
                                                const TCHitTestResult& hit) const {
  const std::string run =
      runData_ != nullptr && runData_->GetRunCount() > 0 ? currentRunName_ : std::string();
  const bool runAfter = GetProgramOptionsView().flatNetlist;
  if (hit.hitPart == TCGraphicObject::kLineOrWire && object.IsWire()) {
    const std::string net = object.GetLabelText(3);
    if (run.empty()) return net;
    return runAfter ? net + ":" + run : run + ":" + net;
  }
  if (hit.hitPart != TCGraphicObject::kPin && hit.hitPart != TCGraphicObject::kComponentSymbol) {
    return {};
  }
  std::vector<std::string> quantities;
  object.record.GetQualifiedQuantityNames(quantities);
  int index = hit.pinIndex;
  if (hit.hitPart == TCGraphicObject::kComponentSymbol) {
    // A body probes its device's power: the quantity before the type's
    // default count.
    const TCVelmoranthDataBase& library = GetVelmoranthDataBase();
    const int type = library.DeviceTypeIndexOf(object.record);
    if (type != 0) index = library.DeviceQuantityCount(type) - 1;
    if (index <= 0) return {};
  }
  if (index < 0 || size_t(index) >= quantities.size()) return {};
  const std::string& name = quantities[size_t(index)];
  const size_t bracket = std::min(name.find('['), name.size());
  const std::string part = name.substr(0, bracket);
  const std::string rest = name.substr(bracket);
  const uint8_t model = object.record.modelKind;
  if (model == TCSchematicObjectData::kSubcircuitModel ||
      model == TCSchematicObjectData::kSchematicModel) {
    const std::string pin = ":Pin" + std::to_string(index);
    if (run.empty()) return part + pin + rest;
    return runAfter ? part + ":" + run + pin + rest : run + ":" + part + pin + rest;
  }
  if (run.empty()) return name;
  return runAfter ? part + ":" + run + rest : run + ":" + name;
}

int32_t TCSchematicManager::ProbeNet(uint32_t flags, int32_t x, int32_t y) {
  if (!HasLiveView()) return 0;
  probe_.value5 = 0;
  TCHitTestResult hit = HitTest(x, y, false, true, true);
  if (hit.objectIndex < 0) hit = HitTest(x, y, false, true, false);
  if (hit.objectIndex < 0) return 9;
  probe_ = DefaultProbe();
  probe_.value3 = -1;
  probe_.value4 = -1;
  // The settings' test point keeps -1 where the probe keeps its taken
  // flag: it must read clear until a name is stored.
  probe_.value5 = 0;
  const std::string name = ProbeSignalName(*settings_.objects[size_t(hit.objectIndex)], hit);
  if (name.empty()) return 9;

  bool probeBit = (flags & kProbeBit) != 0;
  const bool shift = (flags & kShiftFlag) != 0;
  if (vel::GetPageDrawSettings().probeMode != 0) {
    // In Probe Mode a plain click replaces what the graphs show; Alt adds.
    probeBit = (flags & kAltHeld) != 0;
    if (!probeBit && !shift) {
      ClearActiveGraphSignals(true);
      probe_.value7 = 1;
    }
    probeBit = true;
  } else {
    probe_.value7 = 0;
  }
  const std::string lower = ToLowerAscii(name);
  if (shift) {
    probe_.value5 = 1;
    probe_.secondName = lower;
    probe_.firstName.clear();
  } else if (probeBit) {
    probe_.value5 = 1;
    probe_.firstName = lower;
    probe_.secondName.clear();
  }
  {
    const WaitCursor wait;
    ApplyTestPointToGraphs(probe_);
  }
  ClearHoverMark();
  Redraw();
  return 9;
}

bool TCSchematicManager::ApplyFilterValues(
    const std::vector<std::pair<std::string, double>>& filter) {
  if (filter.empty()) return false;
  bool all = true;
  for (const auto& [name, value] : filter) {
    TCSchematicObject* object = FindObjectByDesignator(name);
    if (object == nullptr || object->record.LabelCount() <= 2) {
      all = false;
      continue;
    }
    const std::string text = FormatSpiceValue(value);
    object->record.LabelAt(2).value = text;
    SetLabelText(*object, 2, text);
  }
  // Both powers are cleared; the include flags (entries 0 and 1) and the
  // designer's switch stay as the parts had them.
  for (const auto& owner : settings_.objects) {
    std::vector<float>& values = owner->record.extension.Values;
    if (values.size() < kExtensionCount) {
      const size_t had = values.size();
      values.resize(kExtensionCount, 0.0f);
      for (size_t i = had; i < 2; ++i) values[i] = 1.0f;
    }
    values[2] = 0.0f;
    values[3] = 0.0f;
  }
  return all;
}

void TCSchematicManager::RedrawGraphAtRect(TCSchematicObject& graph, const vel::Rect& rect) {
  constexpr int64_t kSmallest = 2;
  if (int64_t(rect.right) - rect.left < kSmallest || int64_t(rect.bottom) - rect.top < kSmallest) {
    return;
  }
  vel::BorrowedSurface surface(pageCanvas_);
  graph.EraseWithParts(surface.Get(), false);
  graph.SetGraphRect(rect);
  const vel::Point at = graph.GetScreenPosition();
  graph.DrawWithParts(surface.Get(), at.x, at.y, false);
}

void TCSchematicManager::ResizeGraphToRect(TCSchematicObject* graph, const vel::Rect& rect) {
  if (rect == lastFittedRect_) return;
  lastFittedRect_ = rect;
  if (graph == nullptr) {
    for (const auto& owner : settings_.objects) {
      if (IsGraph(*owner)) {
        graph = owner.get();
        break;
      }
    }
  }
  if (graph == nullptr) return;
  const float zoom = GetZoom();
  const double width = double(int64_t(rect.right) - rect.left) / zoom;
  const double height = double(int64_t(rect.bottom) - rect.top) / zoom;
  constexpr double kLargest = std::numeric_limits<int16_t>::max();
  // A size the record cannot hold, or none, keeps the graph as it was.
  if (!(width >= 1.0 && height >= 1.0 && width <= kLargest && height <= kLargest)) return;
  graph->record.width = int16_t(width);
  graph->record.height = int16_t(height);
  graph->RescaleGraph(zoom, false);
  // Its box and labels are laid out for the new size now, not at the next
  // time the graph is drawn: its bounds (a copy's picture, the repaint
  // areas) count them.
  const vel::Point at = graph->GetScreenPosition();
  graph->DrawWithParts(nullptr, at.x, at.y, false);
  Redraw();
}

void TCSchematicManager::MoveGraphBy(TCSchematicObject& graph, vel::Point shift) {
  if (shift == vel::Point(0, 0)) return;
  const vel::Point from = graph.GetScreenPosition();
  {
    // Exactly as far as asked: the grid's nearest point could fall short
    // of what the move is for (labels clear of the window's edge) or move
    // the graph along the other axis too.
    const vel::SnappingSuspended offGrid;
    graph.DrawWithParts(nullptr, vel::SaturateToInt32(int64_t(from.x) + shift.x),
                        vel::SaturateToInt32(int64_t(from.y) + shift.y), false);
  }
  Redraw();
}

void TCSchematicManager::SetGraphTitleStart(TCSchematicObject& graph, int32_t x) {
  if (graph.record.LabelCount() == 0) return;
  TCGraphicObjectData& title = graph.record.LabelAt(0);
  if (title.LabelLocationCount() == 0 || title.LabelLocationsAt(0).GetSize() == 0) return;
  vel::Point& anchor = title.LabelLocationsAt(0).At(0);
  if (anchor.x == x) return;
  anchor.x = x;
  // What stands beside the title row (the graph's name, the right axis'
  // caption) keeps clear of where it now ends.
  graph.RescaleGraph(GetZoom(), false);
  const vel::Point at = graph.GetScreenPosition();
  graph.DrawWithParts(nullptr, at.x, at.y, false);
  Redraw();
}
