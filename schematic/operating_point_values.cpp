// Run results turned into values on the components of a page: DC powers,
// device operating-point lists, AC currents of passives written back into
// the run, and the device designer's resistor values and MOSFET widths.

#include <cctype>
#include <cmath>
#include <complex>
#include <optional>
#include <string>
#include <vector>

#include "foundation/name_value_data.h"
#include "foundation/program_options_view.h"
#include "foundation/spice_parameters.h"
#include "foundation/spice_value.h"
#include "libraries/velmoranth_data_base.h"
#include "results/model/output_waveform_data.h"
#include "results/model/signal_index.h"
#include "results/model/waveform_data_runs.h"
#include "schematic/net_names.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"

namespace {

constexpr int kAcPlot = 1;
constexpr int kOperatingPointPlot = 13;
constexpr uint8_t kMosfetComponent = 3;
constexpr uint8_t kResistorComponent = 4;
constexpr uint8_t kCapacitorComponent = 5;
constexpr uint8_t kInductorComponent = 6;
// Places in a component's extension.Values: the DC power is written to entry 2, while entry 4
// steers the designer passes, where 0 leaves the component alone and 1 reverses the sign of the
// current read from its pin.
constexpr size_t kPowerEntry = 2;
constexpr size_t kDesignEntry = 4;
constexpr size_t kExtensionCount = 7;
// Label places depend on the component kind, so each of these is used only after componentKind has
// been checked and the record is known to be long enough.
constexpr size_t kResistorMultiplierLabel = 9;
constexpr size_t kCapacitorMultiplierLabel = 10;
constexpr size_t kWidthLabel = 4;
constexpr size_t kLengthLabel = 5;
constexpr size_t kDeviceCountLabel = 6;
// Operating-point lists of MOSFETs stop after this many quantities.
constexpr size_t kMosfetQuantities = 13;
constexpr double kTwoPi = 2.0 * 3.14159265358979;
constexpr double kQuarterTurn = 3.14159265358979 / 2.0;

// Kind 0 and kinds above 22 pass; 1 to 22 and negative kinds do not.
bool IsComponent(const TCSchematicObject& object) {
  const int16_t kind = object.GetKind();
  return kind == 0 || kind > 22;
}

// A pin label's number without its unit letter; false for an empty label
// or a placeholder ("V?", "A?"), which stands for a value the run lacked.
bool ReadPinValue(const TCSchematicObject& object, size_t pin, size_t slot, double& value) {
  // The number comes from the label's text, not from the run, so it has no more digits than the
  // label shows. Only the last character is dropped: "2.5mA" is parsed as "2.5m". On failure the
  // caller's value stays untouched.
  std::string text = TCSchematicManager::PinSlotText(object, pin, slot);
  if (text.empty() || text.find('?') != std::string::npos) return false;
  text.pop_back();
  value = ParseSpiceValue(text);
  return true;
}

// The device type of the quantity table that a designator letter names.
const char* DeviceTypeOfLetter(char letter) {
  // Expects a lower-case letter. The letter does not tell polarity, so every 'm' device uses the
  // NMOS row and every 'q' device the NPN row; null means that no quantity list is made.
  switch (letter) {
    case 'c': return "C";
    case 'd': return "D";
    case 'j': return "NJF";
    case 'l': return "L";
    case 'm': return "NMOS";
    case 'q': return "NPN";
    case 'r': return "R";
    case 'z': return "NMF";
    default: return nullptr;
  }
}

// A multiplier label: empty or 0 counts as one device, since the netlist
// then writes no multiplier.
double Multiplier(const TCSchematicObjectData& record, size_t label) {
  // Records with too few labels for a multiplier also count as one device, as does a number that
  // is not finite, so the factor can neither zero nor spoil the component value.
  if (record.LabelCount() <= label) return 1.0;
  const double m = record.GetLabelValueText(label);
  return m == 0.0 || !std::isfinite(m) ? 1.0 : m;
}

// The first value of signal `at` of a record's signals.
bool FirstValue(const std::vector<TCSignal>& signals, int at, double& value) {
  // A negative position is what a failed index lookup gives, so callers may pass the result of
  // Find straight in.
  if (at < 0 || size_t(at) >= signals.size()) return false;
  const std::vector<double>& values = signals[size_t(at)].Values.values;
  if (values.empty()) return false;
  value = values.front();
  return true;
}

// Keeps the positions of the signals, so a place found by the index fits both arrays. A signal
// without values stays an empty optional, which lets the lookup tell "no value" from "not found".
std::vector<std::optional<double>> FirstValues(const std::vector<TCSignal>& signals) {
  std::vector<std::optional<double>> values(signals.size());
  for (size_t i = 0; i < signals.size(); ++i) {
    const std::vector<double>& series = signals[i].Values.values;
    if (!series.empty()) values[i] = series.front();
  }
  return values;
}

// One label of a component drawn again with its record's text.
void RedrawLabel(TCSchematicObject& object, size_t label) {
  // A record may hold more labels than the object draws; those have no image to renew.
  if (label >= object.labelObjects.size()) return;
  object.labelObjects[label].text = object.GetLabelText(label);
  object.labelObjects[label].RenderImages();
}

}  // namespace

// The run named by currentRunName_, or the first run when no name is set or no run bears it. Null
// means there is no run data or it holds no runs; the run stays owned by runData_.
TCOutputWaveformData* TCSchematicManager::GetPageRun() const {
  if (runData_ == nullptr || runData_->GetRunCount() == 0) return nullptr;
  if (!currentRunName_.empty()) {
    for (const auto& run : runData_->Runs) {
      if (run && run->RunName == currentRunName_) return run.get();
    }
  }
  return runData_->GetRun(0);
}

void TCSchematicManager::ShowOperatingPointLabels() {
  if (TCOutputWaveformData* run = GetPageRun()) ShowOperatingPointLabels(*run);
}

void TCSchematicManager::ShowOperatingPointLabels(TCOutputWaveformData& run) {
  // Without a live view nothing below happens, so the DC powers and device lists are not renewed
  // either.
  if (!HasLiveView()) return;
  const int at = run.FindRecord(kOperatingPointPlot);
  if (at < 0) return;
  TCOutputWaveformDataRecord& record = run.Records[size_t(at)];
  // The header is bound before the index is made from it.
  record.BindHeader();
  // One table for the whole pass: pages ask for thousands of names.
  const TCSignalIndex index(record.Header);
  // The first value of every signal read in one sweep: the lookups then
  // touch one small array instead of a signal and its values each.
  const std::vector<std::optional<double>> values = FirstValues(record.Signals);
  // Three answers are kept apart: the name is not in the run, the signal is there without a value,
  // or its first value is written to the caller's variable. The captured index and values live
  // only as long as this call, so the lookup must not be kept.
  const OperatingPointLookup lookup = [&](const std::string& name, double& value) {
    const int found = index.Find(name);
    if (found < 0) return SignalLookup::kNotFound;
    const std::optional<double>& first = values[size_t(found)];
    if (!first) return SignalLookup::kNoValue;
    value = *first;
    return SignalLookup::kFound;
  };
  // The DC power reads only the object's own pin labels: it is taken
  // while the object is still at hand rather than in a second walk over a
  // page too large for the cache.
  WriteOperatingPointLabels(lookup, [&](TCSchematicObject& object, bool pinsLabelled) {
    // Objects whose pins were not labelled keep the device list they had, while the power is taken
    // from whatever text their pins now hold.
    if (pinsLabelled) FillDeviceOperatingPoint(record, index, object);
    StoreDcPower(object);
  });
}

// Works from the pin labels alone and needs no run, so the labels must already show the values
// wanted.
void TCSchematicManager::ComputeDcPower() {
  for (auto& owner : settings_.objects) StoreDcPower(*owner);
}

// Adds voltage times current over the pins: 5 V with 1 mA and 0 V with -1 mA give 5 mW. A pin
// missing either number adds nothing, so a component with no readable pin stores 0 in place of its
// earlier power.
void TCSchematicManager::StoreDcPower(TCSchematicObject& object) {
  if (!IsComponent(object) || object.GetPinCount() == 0) return;
  float power = 0.0f;
  for (size_t pin = 0; pin < object.GetPinCount(); ++pin) {
    double voltage = 0.0;
    double current = 0.0;
    if (!ReadPinValue(object, pin, vel::kPinVoltageSlot, voltage) ||
        !ReadPinValue(object, pin, vel::kPinCurrentSlot, current)) {
      continue;
    }
    power += float(voltage) * float(current);
  }
  std::vector<float>& values = object.record.extension.Values;
  // A list too short for the entry belongs to a record of another form:
  // it is skipped, the pass goes on.
  if (values.size() <= kPowerEntry || values.size() > kExtensionCount) return;
  values[kPowerEntry] = power;
}

void TCSchematicManager::FillDeviceOperatingPoint(const TCOutputWaveformDataRecord& record,
                                                  TCSchematicObject& object) {
  // Makes an index for this one object; a walk over many objects should make it once and pass it
  // to the other overload.
  const TCSignalIndex index(record.Header);
  FillDeviceOperatingPoint(record, index, object);
}

void TCSchematicManager::FillDeviceOperatingPoint(const TCOutputWaveformDataRecord& record,
                                                  const TCSignalIndex& index,
                                                  TCSchematicObject& object) {
  // With the option off or no signals, the object keeps its earlier list. Past this check the list
  // is cleared first, so a device without a designator, a known letter or a table row ends with an
  // empty one.
  if (record.Signals.empty() || !GetProgramOptionsView().deviceOperatingPoints) return;
  std::vector<TCNameValueData>& list = object.record.parameterPairs;
  list.clear();
  const std::string designator = object.GetLabelText(3);
  if (designator.empty()) return;
  const char letter = char(std::tolower(static_cast<unsigned char>(designator[0])));
  const char* type = DeviceTypeOfLetter(letter);
  if (type == nullptr) return;
  const TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  const TCSpiceNodeNames* row = library.DeviceQuantityRow(library.DeviceTypeIndexOfName(type));
  if (row == nullptr) return;
  size_t count = row->quantityNames.size();
  // The limit counts table places, not entries added: a skipped "p" or a quantity missing from the
  // run still uses up one of the 13.
  if (letter == 'm') count = std::min(count, kMosfetQuantities);
  for (size_t i = 0; i < count; ++i) {
    const std::string& quantity = row->quantityNames[i];
    if (quantity == "p") continue;
    double value = 0.0;
    // Signals are named by designator and quantity, so M1 and gm look for "M1[gm]". A quantity the
    // run lacks is left out of the list rather than entered as 0.
    if (!FirstValue(record.Signals, index.Find(designator + "[" + quantity + "]"), value)) {
      continue;
    }
    AppendNameValue(list, TCNameValueData(quantity, value));
  }
}

// Works out current, and power where the run has a signal for it, from the node voltages at each
// frequency and overwrites those signals in the run. Components whose current signal is missing
// are passed over; no signal is added.
void TCSchematicManager::ComputePassiveAcCurrents(TCOutputWaveformData& run) {
  const int at = run.FindRecord(kAcPlot);
  if (at < 0) return;
  TCOutputWaveformDataRecord& record = run.Records[size_t(at)];
  std::vector<TCSignal>& signals = record.Signals;
  if (signals.empty()) return;
  record.BindHeader();
  const TCSignalIndex index(record.Header);
  // The first signal holds the frequencies and sets the number of points. This reference stays
  // valid through the loop because only the value lists inside signals are resized, never signals
  // itself.
  const std::vector<double>& frequencies = signals[0].Values.values;
  const size_t points = frequencies.size();
  const bool flat = GetProgramOptionsView().flatNetlist;

  for (auto& owner : settings_.objects) {
    TCSchematicObject& object = *owner;
    const uint8_t kind = object.record.componentKind;
    if (kind != kResistorComponent && kind != kCapacitorComponent && kind != kInductorComponent) {
      continue;
    }
    if (object.GetPinCount() < 2) continue;
    double value = object.record.GetLabelValue(2);
    // The value divides for resistors and inductors, so an unset or zero one cannot be used.
    if (value == 0.0 || !std::isfinite(value)) continue;
    if (kind == kResistorComponent) value *= Multiplier(object.record, kResistorMultiplierLabel);
    // Capacitors in parallel add up: 1n with a multiplier of 3 draws the current of 3n.
    if (kind == kCapacitorComponent) value *= Multiplier(object.record, kCapacitorMultiplierLabel);

    std::vector<std::string> quantities;
    object.record.GetQualifiedQuantityNames(quantities);
    if (quantities.empty()) continue;
    const std::string currentName = RunQualifiedPinName(quantities[0]);
    const int current = index.Find(currentName);
    if (current < 0) continue;
    std::string powerName = currentName;
    // The power signal shares the current's name but for the last "[i]", so "R1[i]" leads to
    // "R1[p]". When either is missing, power stays -1 and only the current is written.
    const size_t bracket = powerName.rfind("[i]");
    int power = -1;
    if (bracket != std::string::npos) {
      powerName.replace(bracket, 3, "[p]");
      power = index.Find(powerName);
    }
    auto node = [&](size_t pin) {
      const std::string net = PinSlotText(object, pin, vel::kPinNetSlot);
      // A flat netlist uses the page's net names as they stand; otherwise the name is qualified
      // first, to match the run.
      return index.Find(flat ? net : RunQualifiedName(net));
    };
    const int node0 = node(0);
    const int node1 = node(1);
    auto phasor = [&](int signal, size_t point) {
      // A net the run does not hold counts as zero volts, which suits ground. Values holds
      // magnitudes and Values2 phases in radians; points past the end of either list read as 0.
      if (signal < 0) return std::complex<double>();
      const TCSignal& s = signals[size_t(signal)];
      const double magnitude = point < s.Values.values.size() ? s.Values.values[point] : 0.0;
      const double phase = point < s.Values2.values.size() ? s.Values2.values[point] : 0.0;
      return std::polar(magnitude, phase);
    };

    for (int target : {current, power}) {
      if (target < 0) continue;
      // Both lists are brought to the number of frequencies first, so the writes by point below
      // stay in range.
      signals[size_t(target)].Values.values.resize(points);
      signals[size_t(target)].Values2.values.resize(points);
    }
    TCSignal& i = signals[size_t(current)];
    for (size_t k = 0; k < points; ++k) {
      const double f = frequencies[k];
      // At zero frequency the inductor's formula would divide by zero. The point is skipped for
      // every kind and keeps what it held, or 0 if the resize added it.
      if (f == 0.0) continue;
      // Taken from pin 0 to pin 1, which sets the direction of the current. The phasors must be
      // subtracted before the magnitude is taken, since the nodes may differ in phase.
      const std::complex<double> dv = phasor(node0, k) - phasor(node1, k);
      const double across = std::abs(dv);
      const double angle = std::arg(dv);
      double magnitude = 0.0;
      double phase = angle;
      if (kind == kResistorComponent) {
        magnitude = across / value;
      } else if (kind == kCapacitorComponent) {
        // The current is voltage times 2*pi*f*C and leads by a quarter turn: 1 V across 1 uF at 1
        // kHz gives about 6.28 mA.
        magnitude = across * kTwoPi * f * value;
        phase = angle + kQuarterTurn;
      } else {
        // The current is voltage over 2*pi*f*L and lags by a quarter turn: 1 V across 1 mH at 1
        // kHz gives about 159 mA.
        magnitude = across / (kTwoPi * f * value);
        phase = angle - kQuarterTurn;
      }
      i.Values.values[k] = magnitude;
      i.Values2.values[k] = phase;
      if (power >= 0) {
        TCSignal& p = signals[size_t(power)];
        p.Values.values[k] = magnitude * across;
        p.Values2.values[k] = angle + phase;
      }
    }
  }
}

// Sets each marked resistor to the voltage between its pins divided by the current at pin 0. Mode
// 0 turns the pass off; other modes are treated alike. The pin labels must hold results already,
// and a resistor with a missing voltage or current, or a zero current, keeps its value.
void TCSchematicManager::DesignResistorValues(int32_t mode) {
  if (mode == 0) return;
  for (auto& owner : settings_.objects) {
    TCSchematicObject& object = *owner;
    const std::vector<float>& values = object.record.extension.Values;
    if (object.record.componentKind != kResistorComponent || values.size() <= kDesignEntry ||
        int(values[kDesignEntry]) == 0 || object.GetPinCount() < 2 ||
        object.record.LabelCount() <= 2) {
      continue;
    }
    double v0 = 0.0;
    double v1 = 0.0;
    double current = 0.0;
    if (!ReadPinValue(object, 0, vel::kPinVoltageSlot, v0) ||
        !ReadPinValue(object, 1, vel::kPinVoltageSlot, v1) ||
        !ReadPinValue(object, 0, vel::kPinCurrentSlot, current) || current == 0.0) {
      continue;
    }
    if (int(values[kDesignEntry]) == 1) current = -current;
    // With 5 V and 3 V on the pins and 2 mA this gives 1 kOhm; with design entry 1, a current of
    // -2 mA gives the same.
    const std::string text = FormatSpiceValue((v0 - v1) / current);
    object.record.LabelAt(2).value = text;
    // The new text goes into both the record's label and the object's label before the redraw,
    // which fetches its text from the object.
    SetLabelText(object, 2, text);
    RedrawLabel(object, 2);
  }
}

// Solves the width of each marked MOSFET from its pin voltages, drain current and length. Pins 0
// to 3 are read as drain, gate, source and bulk. A device that lacks a reading or a model, or that
// the solver cannot fit, keeps its width.
void TCSchematicManager::DesignMosfetSizes(int32_t mode) {
  if (mode == 0) return;
  for (auto& owner : settings_.objects) {
    TCSchematicObject& object = *owner;
    const std::vector<float>& values = object.record.extension.Values;
    if (object.record.componentKind != kMosfetComponent || values.size() < kExtensionCount ||
        int(values[kDesignEntry]) == 0 || object.GetPinCount() < 3 ||
        object.record.LabelCount() <= kDeviceCountLabel) {
      continue;
    }
    double vd = 0.0;
    double vg = 0.0;
    double vs = 0.0;
    double id = 0.0;
    if (!ReadPinValue(object, 0, vel::kPinVoltageSlot, vd) ||
        !ReadPinValue(object, 1, vel::kPinVoltageSlot, vg) ||
        !ReadPinValue(object, 2, vel::kPinVoltageSlot, vs) ||
        !ReadPinValue(object, 0, vel::kPinCurrentSlot, id) || id == 0.0) {
      continue;
    }
    // Three-pin MOSFETs have their bulk tied to the source in the netlist.
    double vb = vs;
    // An empty bulk label leaves the bulk at the source voltage, but a placeholder such as "V?"
    // makes the whole device be skipped.
    if (object.GetPinCount() > 3 && !PinSlotText(object, 3, vel::kPinVoltageSlot).empty() &&
        !ReadPinValue(object, 3, vel::kPinVoltageSlot, vb)) {
      continue;
    }
    const double count = object.record.GetLabelValueText(kDeviceCountLabel);
    // The drain current is shared among the devices, so the width found is that of one: 10 mA over
    // 4 devices is solved for 2.5 mA. An empty or zero count leaves the current whole.
    if (count > 0.0) id /= count;
    if (int(values[kDesignEntry]) == 1) id = -id;
    const TCSpiceParameters* entry = GetVelmoranthDataBase().FindModelParameters(object.record.model);
    if (entry == nullptr) continue;
    // The solver evaluates expression items for good: it works on a copy,
    // so the library keeps the user's expressions.
    TCSpiceParameters model;
    model.Copy(*entry);
    // This variable goes into the solver as the length and comes back as the width, so it must be
    // loaded again for each device.
    double size = object.record.GetLabelValueText(kLengthLabel);
    if (!model.SolveMosSize(vd - vs, vg - vs, vb - vs, id, size)) continue;
    object.record.LabelAt(kWidthLabel).value = FormatSpiceValue(size);
    // The label list is rebuilt after the width is stored and before the redraw, which reads the
    // label's text through the object.
    object.record.BuildLabelList();
    RedrawLabel(object, kWidthLabel);
  }
}
