// The analyses the engine carries out itself around ngspice's own: decade
// DC sweeps and AC device sweeps (gathered point by point into one plot),
// and Fourier analysis after the transient.

#include <algorithm>
#include <charconv>

#include "engine/analysis_parts.h"
#include "engine/engine_run.h"
#include "engine/ngspice_command.h"

namespace vel::engine {

// The DC plot of a decade sweep: the sweep axis, then the operating
// point's vectors.
void EngineRun::StartDecadePlot(const vecinfoall* info) {
  decade_started_ = true;
  std::vector<SourceVector> vectors;
  for (int i = 0; i < info->veccount; ++i)
    vectors.push_back({info->vecs[i]->vecname ? info->vecs[i]->vecname : "", info->vecs[i]->is_real});
  const bool ac = gather_kind_ == PlotKind::kAC;
  RawPlotLayout layout = MapPlot(ac ? "ac" : "op", ac ? "AC Analysis" : "Operating Point", vectors);
  if (!layout.keep) return;
  const int axis_slot = static_cast<int>(vectors.size());
  if (ac) {
    // The device's values take the place of the frequency.
    layout.columns[0].source = axis_slot;
  } else {
    const std::string& source = deck_.decade_sweep.source;
    const char* axis = source == "temp" ? "temp-sweep"
                       : source[0] == 'i' ? "i-sweep"
                       : source[0] == 'r' ? "res-sweep"
                                          : "v-sweep";
    layout.kind = PlotKind::kDC;
    layout.reader_type = ReaderPlotType(PlotKind::kDC, "");
    layout.plot_name = "DC transfer characteristic";
    layout.columns.insert(layout.columns.begin(), RawColumn{axis_slot, axis, "voltage"});
  }
  real_.assign(vectors.size() + 1, 0.0);
  imag_.assign(vectors.size() + 1, 0.0);
  progress_code_ = ac ? kReplyACFrequency : kReplyDCValue;
  writer_.BeginPlot(layout, info->date ? info->date : "", 0);
}

bool EngineRun::SetSweepValue(const std::string& source, double value) {
  char text[32];
  const std::string number(text, std::to_chars(text, text + sizeof(text), value).ptr);
  if (source == "temp") return ApplyCommand("option temp = " + number);
  if (!IsPlainDeviceName(source)) return false;
  if (source[0] == 'v' || source[0] == 'i') return ApplyCommand("alter " + source + " dc = " + number);
  return ApplyCommand("alter " + source + " = " + number);
}

// ngspice's .dc sweeps linearly only: a decade sweep runs one operating
// point per value, the inner (decade) sweep inside the outer (linear) one.
bool EngineRun::RunDecadeSweep() {
  const DecadeSweep& sweep = deck_.decade_sweep;
  const std::vector<double> inner = DecadeValues(sweep.start, sweep.stop, sweep.per_decade);
  const std::vector<double> outer =
      sweep.nested ? LinearValues(sweep.start2, sweep.stop2, sweep.step2) : std::vector<double>{0.0};
  if (inner.empty() || outer.empty()) {
    log_.Line("The decade DC sweep of " + sweep.source + " has no points");
    failed_ = true;
    return false;
  }
  decade_started_ = false;
  gather_kind_ = PlotKind::kDC;
  decade_mode_ = true;
  bool ok = true;
  for (double second : outer) {
    if (sweep.nested && !SetSweepValue(sweep.source2, second)) ok = false;
    for (double value : inner) {
      HandleFrames(0);
      if (stop_requested_ || !ok) break;
      if (!SetSweepValue(sweep.source, value)) {
        log_.Line("The decade DC sweep cannot set " + sweep.source);
        ok = false;
        break;
      }
      decade_value_ = value;
      Command("op");
      SendProgress();
      if (failed_) {
        ok = false;
        break;
      }
    }
    if (stop_requested_ || !ok) break;
  }
  decade_mode_ = false;
  FinishPlot();
  if (!ok) failed_ = true;
  return ok;
}

// An AC analysis over a device's values at one frequency: one AC point per
// value, gathered into one AC plot whose axis holds the values.
bool EngineRun::RunAcDeviceSweep() {
  const AcDeviceSweep& sweep = deck_.ac_device_sweep;
  const std::vector<double> values = SweepValues(sweep.kind, sweep.points, sweep.start, sweep.stop);
  if (values.empty() || !(sweep.frequency > 0)) {
    log_.Line("The AC sweep of " + sweep.device + " has no points");
    failed_ = true;
    return false;
  }
  char text[32];
  const std::string frequency(text, std::to_chars(text, text + sizeof(text), sweep.frequency).ptr);
  decade_started_ = false;
  gather_kind_ = PlotKind::kAC;
  // ngspice's AC analysis breaks on device quantities in the save list
  // (SeparateAcFromDeviceSaves): the sweep saves what the deck saves
  // without them.
  std::vector<std::string> saves = SaveEntries(deck_.lines);
  if (std::any_of(saves.begin(), saves.end(), IsDeviceQuantity)) {
    std::erase_if(saves, IsDeviceQuantity);
    Command("delete all");
    std::string kept;
    for (const std::string& entry : saves) kept += " " + entry;
    if (!kept.empty()) Command("save" + kept);
  }
  decade_mode_ = true;
  bool ok = true;
  for (double value : values) {
    HandleFrames(0);
    if (stop_requested_) break;
    if (!SetSweepValue(sweep.device, value)) {
      log_.Line("The AC sweep cannot set " + sweep.device);
      ok = false;
      break;
    }
    decade_value_ = value;
    Command("ac lin 1 " + frequency + " " + frequency);
    SendProgress();
    if (failed_) {
      ok = false;
      break;
    }
  }
  decade_mode_ = false;
  FinishPlot();
  if (!ok) failed_ = true;
  return ok;
}

// Fourier analysis of the transient: ngspice prints the results, which the
// text callback puts into the log.
void EngineRun::RunFourier() {
  if (deck_.fourier.empty()) return;
  if (transient_type_.empty()) {
    log_.Line("Fourier analysis needs a transient analysis: left out");
    return;
  }
  for (const std::string& card : deck_.fourier) {
    Command("setplot " + transient_type_);
    Command("fourier " + card);
  }
}

}  // namespace vel::engine
