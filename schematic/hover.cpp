// The hover: the object part under a still mouse marked, described in the
// status text and shown in a floating label; over a graph, the value of
// the signal under the cursor instead.

#include <array>
#include <cstdio>
#include <string>

#include "foundation/spice_value.h"
#include "platform/ui_services.h"
#include "results/model/output_waveform_data.h"
#include "results/model/waveform_data_runs.h"
#include "schematic/cursor_readout.h"
#include "schematic/page_drawing.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/schematic_page_view.h"

namespace {

constexpr int kTransientPlot = 3;
constexpr int kOperatingPointPlot = 13;
constexpr size_t kExtensionCount = 7;
constexpr size_t kDcPowerEntry = 2;
constexpr size_t kTransientPowerEntry = 3;
// Graph labels from this index on belong to the graph's axes, not to it.
constexpr int kFirstAxisLabel = 5;
constexpr int kGraphTracePart = 8;

// What the read-out grid's two values are for a part's powers.
constexpr const char* kPowerReadoutText = ": Y1=DC Power : Y2=Transient Power";

constexpr std::array<const char*, 5> kPinLabelKinds = {
    "Name label", "Number label", "Voltage label", "Current label", "Net name label"};
constexpr std::array<const char*, 4> kLabelRoles = {
    ": Component symbol name", ": Spice model name", ": Component value",
    ": Referance designator"};

std::string& StatusTextStore() {
  static std::string text;
  return text;
}

bool IsGraph(const TCSchematicObject& object) {
  return object.drawingType == TCGraphicObject::kGraph;
}

float ExtensionEntry(const TCSchematicObject& object, size_t entry) {
  const std::vector<float>& values = object.record.extension.Values;
  return entry < values.size() ? values[entry] : 0.0f;
}

// The read-out grid shows a part's two powers under its name.
void ShowPowerReadout(const TCSchematicObject& object) {
  TCFloatingCursorData readout;
  readout.readoutLabel = object.GetLabelText(3);
  readout.signalText = kPowerReadoutText;
  readout.y1 = ExtensionEntry(object, kDcPowerEntry);
  readout.y2 = ExtensionEntry(object, kTransientPowerEntry);
  vel::UpdateCursorReadout(readout);
}

}  // namespace

const std::string& TCSchematicManager::GetStatusText() { return StatusTextStore(); }

void TCSchematicManager::SetStatusText(const std::string& text) {
  StatusTextStore() = text;
  vel::Ui().SetStatusText(text);
}

void TCSchematicManager::ShowFloatingLabel(vel::Point point, const std::string& text,
                                           int32_t kind) {
  SchematicPageView* view = GetView();
  if (view == nullptr || !HasLiveView() || kind < 0 || kind > 1) return;
  if (vel::GetPageDrawSettings().floatingLabels[kind] == 0) return;
  // The symbol editor's views never float labels; the kind of view decides,
  // not the page it shows.
  if (view->IsSymbolEditorView()) return;
  const int32_t mode = view->GetEditingMode();
  if (mode != 0 && mode != 1) return;
  view->ShowTip(point, text);
}

void TCSchematicManager::UpdateHover(int32_t x, int32_t y) {
  if (!HasLiveView()) return;
  SchematicPageView* view = GetView();
  const vel::Point origin = settings_.viewportOrigin;
  const vel::Point at = vel::Point(x, y) - origin;

  // Other objects first, wires after them: a wire under a part never takes
  // the hover from it. The first object in list order wins.
  TCSchematicObject* found = nullptr;
  TCHitTestResult hit;
  const std::vector<int32_t> candidates = HitCandidatesAt(at);
  for (const bool wires : {false, true}) {
    for (size_t c = 0; c < candidates.size() && found == nullptr; ++c) {
      const size_t i = size_t(candidates[c]);
      TCSchematicObject& object = *settings_.objects[i];
      if (object.IsWire() != wires) continue;
      TCHitTestResult candidate;
      if (!object.HitTest(&candidate, at.x, at.y, false)) continue;
      if (IsGraph(object) && candidate.hitPart == TCGraphicObject::kComponentLabel &&
          candidate.labelIndex >= kFirstAxisLabel) {
        continue;
      }
      candidate.objectIndex = int32_t(i);
      found = &object;
      hit = candidate;
    }
    if (found != nullptr) break;
  }

  if (found == nullptr) {
    ClearHoverMark();
    SetStatusText(std::string());
    view->HideTip();
    return;
  }
  // What the pointer shows is what a command under it takes.
  TCHitTestResult selectedHit;
  if (TCSchematicObject* selected = SelectedObjectOverHover(*found, at, candidates, selectedHit)) {
    found = selected;
    hit = selectedHit;
  }
  lastHoverPoint_ = at + origin;
  hoverHitPart_ = hit.hitPart;

  const bool graph = IsGraph(*found);
  bool readout = false;
  if (graph) {
    const std::string before = GetStatusText();
    readout = UpdateGraphReadout(*found, at.x, at.y);
    if (readout && GetStatusText() != before) {
      view->HideTip();
      ShowFloatingLabel(lastHoverPoint_, GetStatusText(), 1);
    } else if (!readout) {
      view->HideTip();
    }
  }
  // A read-out found over a graph stays what the status text and the tip
  // show; the graph's own description would only blank it.
  if (!(graph && readout)) {
    const std::string kept = GetStatusText();
    BuildStatusText(*found, hit, readout);
    if (GetStatusText() != kept && !graph) {
      ShowFloatingLabel(lastHoverPoint_, GetStatusText(), 0);
    }
  }
  // A wire hovered before gets its own colour back.
  if (hoveredObject_ != found) ClearHoverMark();
  ShowHoverMark(found, hit);
}

void TCSchematicManager::BuildStatusText(const TCSchematicObject& object,
                                         const TCHitTestResult& hit, bool readout) {
  std::string text;
  auto pinSlot = [&](int pin, size_t slot) {
    return pin < 0 ? std::string() : PinSlotText(object, size_t(pin), slot);
  };
  const std::string name = object.GetLabelText(3);
  const bool graph = IsGraph(object);

  if (symbolEditorPage_) {
    if (object.IsSymbolEditorPin()) {
      text = "Pin ID=" + pinSlot(0, 4) + " Pin Name=" + pinSlot(0, 0) +
             " Pin Number=" + pinSlot(0, 1);
    }
  } else if (object.IsWire()) {
    text = name + " : V=" + object.GetLabelText(2);
  } else if (hit.hitPart == TCGraphicObject::kPin) {
    text = name;
    if (graph) {
      text += ": Resize graph";
    } else {
      char id[16];
      std::snprintf(id, sizeof id, "%d", hit.pinIndex);
      text += std::string(": ID=") + id + " Name=" + pinSlot(hit.pinIndex, 0) +
              " V=" + pinSlot(hit.pinIndex, 2) + " I=" + pinSlot(hit.pinIndex, 3);
    }
  } else if (hit.hitPart == TCGraphicObject::kPinLabel && !graph) {
    text = name + ": Pin name: '" + pinSlot(hit.pinIndex, 0) + "'";
    if (hit.labelIndex >= 0 && size_t(hit.labelIndex) < kPinLabelKinds.size()) {
      text += std::string(" : ") + kPinLabelKinds[size_t(hit.labelIndex)] + "=" +
              pinSlot(hit.pinIndex, size_t(hit.labelIndex));
    }
  } else if (hit.hitPart == TCGraphicObject::kComponentLabel) {
    const std::string role = hit.labelIndex >= 0 && size_t(hit.labelIndex) < kLabelRoles.size()
                                 ? kLabelRoles[size_t(hit.labelIndex)]
                                 : "";
    text = name + " " + role + "=" +
           (hit.labelIndex >= 0 ? object.GetLabelText(size_t(hit.labelIndex)) : std::string());
  } else if (!graph) {
    text = name;
    if (object.record.extension.Values.size() <= kExtensionCount) {
      text += " PDC=" + FormatSpiceValue(ExtensionEntry(object, kDcPowerEntry)) + "W ";
    }
    const TCOutputWaveformData* first = runData_ != nullptr ? runData_->GetRun(0) : nullptr;
    if (first != nullptr && first->HasRecord(kTransientPlot)) {
      text += "\nPTRAN=" + FormatSpiceValue(ExtensionEntry(object, kTransientPowerEntry)) + "W ";
      ShowPowerReadout(object);
    }
    if (first != nullptr && first->HasRecord(kOperatingPointPlot)) {
      text += ParameterListText(&object);
    }
    text += "\n" + object.GetLabelText(0) + "\n" + object.GetLabelText(1);
  } else if (!readout) {
    text = name;
    if (hit.hitPart == kGraphTracePart) text += ": Select to delete graph, grab to move graph";
  }
  SetStatusText(text);
}
