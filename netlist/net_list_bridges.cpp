// Analog/digital bridges. With automatic converters on, a digital pin on a
// net that an analog pin also touches makes the circuit mixed-mode: each
// digital input ("#" pin of a subcircuit, or a digital device's input) is
// fed through an A/D bridge and each digital output ("$" pin, or a digital
// device's output) drives the net through a D/A bridge, and
// the engine then runs only one of the transient, DC sweep and AC
// analyses.

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>
#include <unordered_set>

#include "foundation/spice_value.h"
#include "netlist/card_numbers.h"
#include "netlist/label_text.h"
#include "netlist/model_lookup.h"
#include "netlist/net_list.h"
#include "netlist/netlist_strings.h"
#include "schematic/records/schematic_pin_data.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"

namespace text = vel::netlist_text;
using vel::netlist_cards::Number;
using vel::netlist_cards::SingleNumber;

namespace {

constexpr uint8_t kAnalogPin = 0;
constexpr uint8_t kDigitalInput = 1;
constexpr uint8_t kDigitalOutput = 2;
constexpr uint8_t kDigitalPin = 3;
// A digital device's pin whose type says no direction: fed like an input.
constexpr uint8_t kDigitalUndirected = 4;

// Re-run spare slots of the bridges.
constexpr size_t kConverterVoltageText = 11;
constexpr size_t kBridgeCapacitanceValue = 34;
constexpr size_t kBridgeResistanceValue = 35;
constexpr size_t kBridgeDelayValue = 37;

uint8_t KindOfPinName(const std::string& name) {
  if (name.empty()) return kAnalogPin;
  return name[0] == '#' ? kDigitalInput : name[0] == '$' ? kDigitalOutput : kAnalogPin;
}

// What each pin of the part is. A subcircuit says it by its header's pin
// names; every pin of a digital device model is digital. A subcircuit the libraries do not hold counts as
// analog: nothing says otherwise, and calling it digital would switch
// analyses off.
void FillPinKinds(const TCSchematicObjectData& record, std::span<uint8_t> kinds) {
  std::fill(kinds.begin(), kinds.end(), kAnalogPin);
  if (record.modelKind == TCSchematicObjectData::kSubcircuitModel) {
    const TCSpiceParameters* model = NetlistModelLookup().FindModel(record.model);
    if (model == nullptr) return;
    std::vector<std::string> names;
    model->GetSubcktPins(names);
    for (size_t pin = 0; pin < kinds.size(); ++pin) {
      kinds[pin] = pin < names.size() ? KindOfPinName(names[pin]) : kDigitalPin;
    }
    return;
  }
  if ((record.modelKind == TCSchematicObjectData::kSpiceModel ||
       record.modelKind == TCSchematicObjectData::kIndependentSource) &&
      record.model.IsDigitalModel()) {
    // A digital device's pin says its direction by a "#" or "$" name, else
    // by its electrical type: a digital input is fed, a digital or analog
    // output drives. An analog input type says nothing about a digital
    // pin: it is fed as an input (the safe side: it drives nothing) and
    // the log names it.
    for (size_t pin = 0; pin < kinds.size(); ++pin) {
      kinds[pin] = kDigitalPin;
      if (pin >= record.pins.size() || record.pins[pin].parts.empty()) continue;
      const auto& first = record.pins[pin].parts[0];
      const uint8_t named = KindOfPinName(first.text);
      kinds[pin] = named != kAnalogPin                                   ? named
                   : first.flagB == TCSchematicPinData::kDigitalInput ? kDigitalInput
                   : first.flagB == TCSchematicPinData::kAnalogInput  ? kDigitalUndirected
                                                                       : kDigitalOutput;
    }
  }
}

}  // namespace

void TCNetList::MarkDigitalNets() {
  needsBridges_ = false;
  bridgeCounter_ = 0;
  wireDigital_.assign(wires_.size(), 1);
  pinDigitalKinds_.Clear();
  for (size_t p = 0; p < parts_.size(); ++p) pinDigitalKinds_.AddRow(pinRects_[p].size());
  if (setup_.OutputSelect.AutoConverters == 0) return;
  for (size_t p = 0; p < parts_.size(); ++p) {
    const std::span<uint8_t> kinds = pinDigitalKinds_[p];
    FillPinKinds(parts_[p]->record, kinds);
    const auto& buckets = wireBuckets_[size_t(partPage_[p])];
    for (size_t pin = 0; pin < kinds.size(); ++pin) {
      buckets.ForEachMeeting(pinRects_[p][pin], [&](int32_t w) {
        if (kinds[pin] != kAnalogPin) {
          needsBridges_ = true;
        } else {
          wireDigital_[size_t(w)] = 0;
        }
      });
    }
  }
  // A net is analog wherever one of its wires is.
  std::unordered_set<std::string> analogNets;
  for (size_t w = 0; w < wires_.size(); ++w) {
    if (wireDigital_[w] == 0) analogNets.insert(LabelTextOf(*wires_[w], vel::kWireNetLabel));
  }
  for (size_t w = 0; w < wires_.size(); ++w) {
    if (analogNets.count(LabelTextOf(*wires_[w], vel::kWireNetLabel)) != 0) wireDigital_[w] = 0;
  }
}

std::string TCNetList::BridgedPinNode(size_t part, size_t pin, size_t wire,
                                      const std::string& net) {
  if (!needsBridges_ || setup_.OutputSelect.AutoConverters == 0 || wire >= wireDigital_.size() ||
      wireDigital_[wire] != 0 || part >= pinDigitalKinds_.Rows() ||
      pin >= pinDigitalKinds_[part].size()) {
    return net;
  }
  uint8_t kind = pinDigitalKinds_[part][pin];
  if (kind == kDigitalUndirected) {
    const TCSchematicObjectData& record = parts_[part]->record;
    const std::string pinName = record.pins.size() > pin && !record.pins[pin].parts.empty()
                                    ? record.pins[pin].parts[0].text
                                    : std::string();
    Report(text::kNetlistWarning,
           "Pin " + std::to_string(pin + 1) + (pinName.empty() ? "" : " (" + pinName + ")") +
               " of " + LabelTextOf(*parts_[part], 3) +
               " is neither a digital input nor a digital output; it is fed from net " + net +
               " as an input");
    kind = kDigitalInput;
  }
  if (kind != kDigitalInput && kind != kDigitalOutput) return net;
  ++bridgeCounter_;
  const std::string bridged = "$" + net + "_" + std::to_string(bridgeCounter_);
  const std::string nodes =
      kind == kDigitalInput ? net + " " + bridged + " " : bridged + " " + net + " ";
  // The bridge is a subcircuit: its instance's name must start with X.
  std::string instance = LabelTextOf(*parts_[part], 3) + "_" + std::to_string(pin) + "AutoAD";
  if (instance[0] != 'X' && instance[0] != 'x') instance.insert(0, "X");
  const TCReRun& reRun = setup_.ReRun;
  AddLine(instance + " " + nodes +
          (kind == kDigitalInput ? reRun.MakeAutoADConverterName()
                                 : reRun.MakeAutoDAConverterName()));
  return bridged;
}

bool TCNetList::ConverterVoltage(std::string& written, double& volts) {
  const TCReserved& spare = setup_.ReRun.Reserved;
  if (spare.Texts.size() <= kConverterVoltageText) {
    throw std::invalid_argument("the re-run record lacks the A/D voltage slot");
  }
  const std::string& voltage = spare.Texts[kConverterVoltageText];
  if (!CardTextFits("A/D voltage", voltage)) return false;
  std::string typed = voltage;
  volts = ParseSpiceValueWithMeg(typed);
  // Unreadable text parses as 0: a bridge with no logic level would switch
  // at 0 V and drive nothing.
  if (!(volts > 0.0) || !std::isfinite(volts)) {
    Report(text::kNetlistError, "The A/D voltage \"" + voltage + "\" is not a positive value; " +
                                    "correct it in the simulation setup");
    return false;
  }
  written = NormalizeSpiceValueText(voltage);
  return true;
}

bool TCNetList::WriteBridgeSubckts(std::vector<std::string>& out) {
  if (!needsBridges_) return true;
  const TCReserved& spare = setup_.ReRun.Reserved;
  if (spare.Values.size() <= kBridgeDelayValue) {
    throw std::invalid_argument("the re-run record lacks the bridges' spare slots");
  }
  std::string written;
  double high = 0.0;
  if (!ConverterVoltage(written, high)) return false;
  const double c = spare.Values[kBridgeCapacitanceValue];
  const double r = spare.Values[kBridgeResistanceValue];
  const std::string capacitance = c > 0.0 ? SingleNumber(c) : "1p";
  const std::string resistance = r > 0.0 ? SingleNumber(r) : "1";
  const std::string delay = SingleNumber(spare.Values[kBridgeDelayValue]);
  const TCReRun& reRun = setup_.ReRun;
  out.push_back(".subckt " + reRun.MakeAutoADConverterName() + " ain $dout");
  out.push_back("c1 ain 0 " + capacitance);
  out.push_back("a1 [ain] [$dout] adc");
  out.push_back(".model adc adc_bridge(in_low=" + Number(high / 2 - 0.001) +
                " in_high=" + Number(high / 2 + 0.001) + " rise_delay=" + delay +
                " fall_delay=" + delay + ")");
  out.push_back(".ends");
  out.push_back("");
  out.push_back(".subckt " + reRun.MakeAutoDAConverterName() + " #din aout");
  out.push_back("r1 1 aout " + resistance);
  out.push_back("a1 [#din] [1] dac");
  out.push_back(".model dac dac_bridge(out_low=0.0 out_high=" + Number(high) +
                " t_rise=" + delay + " t_fall=" + delay + ")");
  out.push_back(".ends");
  out.push_back("");
  return true;
}

bool TCNetList::WriteMixedModeCards() {
  if (!needsBridges_) return true;
  std::string written;
  double volts = 0.0;
  if (!ConverterVoltage(written, volts)) return false;
  controlLines_.push_back(".OPTIONS ADCV=" + written);
  // The engine runs one analysis of a mixed-mode circuit: the transient
  // before the DC sweep before AC; the operating point never.
  auto switchOff = [this](int32_t& enabled, const char* analysis, const char* kept) {
    if (enabled == 0) return;
    enabled = 0;
    Report(text::kNetlistWarning, std::string("Mixed-mode circuit: the ") + analysis +
                                      " is switched off, the " + kept + " runs");
  };
  TCDCSetupData& dc = setup_.DC;
  // Every sweep the DC card carries counts as the DC sweep: the second
  // source's sweep and a temperature sweep written as a DC sweep too.
  TCSweepData& temperature = setup_.Temperature.Sweep;
  const bool temperatureDc = temperature.Enabled != 0 && temperature.SweepTarget == 1;
  const bool dcSweep = dc.Sweep1.Enabled != 0 || dc.Sweep2.Enabled != 0 || temperatureDc;
  auto switchDcOff = [&](const char* kept) {
    switchOff(dc.Sweep1.Enabled, "DC sweep", kept);
    switchOff(dc.Sweep2.Enabled, "second DC sweep", kept);
    if (temperatureDc) switchOff(temperature.Enabled, "temperature DC sweep", kept);
  };
  if (setup_.Transient.Sweep.Enabled != 0) {
    switchOff(dc.OperatingPoint, "operating point", "transient analysis");
    switchDcOff("transient analysis");
    switchOff(setup_.AC.Sweep.Enabled, "AC analysis", "transient analysis");
  } else if (dcSweep) {
    switchOff(dc.OperatingPoint, "operating point", "DC sweep");
    switchOff(setup_.AC.Sweep.Enabled, "AC analysis", "DC sweep");
  } else if (setup_.AC.Sweep.Enabled != 0) {
    switchOff(dc.OperatingPoint, "operating point", "AC analysis");
  }
  return true;
}
