#include "netlist/component_spice_text.h"

#include <cstdlib>
#include <stdexcept>

#include "foundation/paths.h"
#include "foundation/spice_text_value.h"
#include "netlist/corner_names.h"
#include "netlist/library_block.h"
#include "netlist/model_lookup.h"
#include "netlist/parameter_list_text.h"
#include "netlist/source_spice_text.h"
#include "netlist/source_wrappers.h"
#include "schematic/records/component_label_services.h"
#include "schematic/records/schematic_object_data.h"
#include "simulation/records/analysis_setup.h"

namespace {

namespace kind = vel::part_kind;

constexpr size_t kValueLabel = 2;
constexpr size_t kDesignatorLabel = 3;

std::string Number(double value) { return FormatSpiceTextValue(value); }

}  // namespace

std::string PassiveParameterText(const TCSchematicObjectData& record, int tc1, int tc2, int m) {
  // Each item is left out while its number is 0 (the multiplier while it
  // is 0 or 1). The multiplier counts parallel devices for every kind, so
  // it is written as it is.
  auto v = [&record](int label) {
    return label >= 0 ? record.GetLabelValueText(size_t(label)) : 0.0;
  };
  std::string out;
  if (const double value = v(tc1); value != 0.0) out += "TC1=" + Number(value);
  if (const double value = v(tc2); value != 0.0) out += " TC2=" + Number(value);
  if (const double value = v(m); value != 0.0 && value != 1.0) out += " M=" + Number(value);
  return out;
}

namespace {

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// One writer's view of the record.
class SpiceTextWriter {
 public:
  SpiceTextWriter(TCSchematicObjectData& record, const TCAnalysisSetup* setup, bool tolerance,
                  bool privateModel, const SweptNames* swept)
      : r_(record), setup_(setup), tolerance_(tolerance), private_(privateModel), swept_(swept) {}

  std::string Write() {
    const int k = r_.componentKind;
    if (kind::IsSource(k)) return Source();
    switch (k) {
      case kind::kSubcircuit:
      case 19:
      case 20: return Subcircuit();
      case kind::kDiode: return Diode();
      case kind::kBipolar: return Bipolar();
      case kind::kMosfet: return Mosfet();
      case kind::kResistor: return Resistor();
      case kind::kCapacitor: return Capacitor();
      case kind::kInductor: return Inductor();
      case 7:
      case 14: return ControlledSource();
      case 9:
      case 33: Need(3); return Text(kValueLabel);
      case kind::kIcResistor: return IcResistor();
      case kind::kIcCapacitor: return IcCapacitor();
      case 39:
      case 40: return Jfet();
      case 42: return LosslessLine();
      case 45: return UniformRcLine();
      default: Need(3); return Default();
    }
  }

 private:
  void Need(size_t count) const {
    if (r_.LabelCount() < count) {
      throw std::invalid_argument("the part has " + std::to_string(r_.LabelCount()) +
                                  " labels, its SPICE text needs " + std::to_string(count));
    }
  }
  const std::string& Text(size_t i) const { return r_.LabelAt(i).text; }
  double V(size_t i) const { return r_.GetLabelValueText(i); }
  std::string ValueItem() const { return Number(r_.GetLabelValue(kValueLabel)); }
  bool HasValues() const { return r_.model.hasValues != 0; }
  std::string Designator() const { return Text(kDesignatorLabel); }
  std::string PrivatePrefix() const { return private_ ? Designator() : std::string(); }
  static std::string WithoutSuffix(const std::string& name) {
    return vel::corner_names::WithoutCornerSuffix(name);
  }

  std::string InstanceModelName() const {
    Need(4);
    std::string name = PrivatePrefix() + r_.model.identity.name;
    if (tolerance_) name = WithoutSuffix(name) + "_XN";
    return name;
  }
  // Resistors, capacitors and inductors in tolerance mode refer to models
  // of their own, named as the control file's per-instance model is: the
  // designator is in the name already, so a private model adds no prefix.
  std::string InstanceModelNameOfPassive() const {
    return PassiveInstanceModelName(r_);
  }

  std::string PassiveParameters(int tc1, int tc2, int m) const {
    return PassiveParameterText(r_, tc1, tc2, m);
  }
  // " IC=" and the label's number, left out when the label is blank or 0.
  std::string InitialCondition(size_t label) const {
    if (Trim(r_.LabelAt(label).value).empty()) return {};
    const double value = V(label);
    if (value == 0.0) return {};
    return " IC=" + Number(value);
  }

  // An independent source: label 2, which follows the source record, made
  // again from the record with the document's parameters when the
  // netlister knows a document; then both distortion items, also at 0. A
  // source the run varies names its wrapper instead.
  std::string Source() const {
    Need(4);
    if (tolerance_ && setup_ != nullptr && IsWrapped(r_, *setup_, swept_)) return SourceWrapperName(r_);
    if (tolerance_ && setup_ != nullptr && setup_->ReRun.RunEngineOnce != 0.0 &&
        Designator() == setup_->Parametric.ComponentName) {
      throw std::invalid_argument(std::string("its line would name the subcircuit ") +
                                  kGeneratorWrapperName + ", which no part of the run writes");
    }
    const size_t imd1 = FirstDistortionLabel(r_);
    // A record without the distortion labels (an older symbol) writes 0,
    // as its labels would read.
    return SourceDeviceText(r_, r_.sourceData.get(), setup_, false, V(imd1), V(imd1 + 1));
  }

  std::string Subcircuit() const {
    Need(4);
    // A library subcircuit is named as its definition is written: the
    // value label may lack the corner suffix the library name carries.
    std::string base = Text(kValueLabel);
    if (r_.modelKind == TCSchematicObjectData::kSchematicModel && !r_.symbol.schematicPath.empty()) {
      // A block names its schematic's netlist, headed by the file's stem:
      // no designator in front and no corner suffix, or the engine would
      // find no such subcircuit (or a library one of that name).
      return RemoveExtension(GetFileName(r_.symbol.schematicPath));
    }
    if (vel::IsLibrarySubcircuitBlock(r_)) return PrivatePrefix() + vel::LibraryBlockModelName(r_);
    if (r_.modelKind != TCSchematicObjectData::kSchematicModel) {
      const TCSpiceParameters* found = NetlistModelLookup().FindModel(r_.model);
      if (found != nullptr && found->identity.kind == TCDataBaseIdInfo::kSubcircuit) {
        base = found->identity.name;
      }
    }
    std::string name = PrivatePrefix() + base;
    if (tolerance_) name = WithoutSuffix(name) + "_XN";
    return name;
  }
  // The area is a positive number: the engine's operating point fails on
  // a diode of area 0, as it would on a transistor's.
  std::string Area(size_t label) const {
    const double area = V(label);
    return Number(area > 0.0 ? area : 1.0);
  }
  // A diode is always written by its model: the engine takes no diode
  // without one.
  std::string Diode() const {
    std::string out = InstanceModelName() + " " + Area(4);
    Need(6);
    if (Trim(r_.LabelAt(5).value).empty()) return out;
    const TCSpiceParameters* model = NetlistModelLookup().FindModel(r_.model);
    if (model == nullptr) return out;
    TCSpiceParameters copy = *model;
    double bv = 0.0;
    const bool hasBv = copy.GetValue("BV", bv);
    if (hasBv && bv != 0.0) return out;
    if (hasBv && bv == V(5)) return out;
    return out + " Bv=" + Number(V(5));
  }
  std::string Bipolar() const {
    Need(3);
    if (!HasValues()) return Text(kValueLabel);
    return InstanceModelName() + " " + Area(4);
  }
  std::string Jfet() const {
    Need(3);
    if (!HasValues()) return Text(kValueLabel);
    std::string out = InstanceModelName() + " ";
    const double m = V(6);
    return out + Number(m != 0.0 ? m : 1.0);
  }
  std::string IcResistor() const {
    Need(4);
    if (!HasValues()) return ValueItem();
    std::string out = InstanceModelName();
    if (const double l = V(6); l != 0.0) out += " L=" + Number(l);
    if (const double w = V(5); w != 0.0) out += " W=" + Number(w);
    const double m = V(9);
    if (m > 0.0 && m != 1.0) out += " M=" + Number(m);
    return out;
  }
  std::string IcCapacitor() const {
    Need(4);
    if (!HasValues()) return ValueItem();
    std::string out = InstanceModelName() + " L=" + Number(V(6)) + " W=" + Number(V(5));
    const double m = V(10);
    if (m > 0.0 && m != 1.0) out += " M=" + Number(m);
    return out;
  }
  bool ByValue() const { return !HasValues() && !tolerance_; }
  std::string Resistor() const {
    Need(4);
    if (ByValue()) return ValueItem() + " " + PassiveParameters(7, 8, 9);
    if (tolerance_) return InstanceModelNameOfPassive() + " W=1 L=1 " + PassiveParameters(7, 8, 9);
    return InstanceModelName() + " " + ValueItem() + " " + PassiveParameters(7, 8, 9);
  }
  std::string Capacitor() const {
    Need(4);
    if (ByValue()) {
      return ValueItem() + InitialCondition(7) + " " + PassiveParameters(8, 9, 10);
    }
    if (tolerance_) return InstanceModelNameOfPassive() + " W=1 L=1 " + PassiveParameters(8, 9, 10);
    return InstanceModelName() + " " + ValueItem() + " " + PassiveParameters(8, 9, 10);
  }
  std::string Inductor() const {
    Need(4);
    if (ByValue()) return ValueItem() + InitialCondition(5) + " " + PassiveParameters(7, 8, -1);
    if (tolerance_) return InstanceModelNameOfPassive() + " ";
    return InstanceModelName() + " " + ValueItem();
  }
  std::string ControlledSource() const {
    const std::string& type = r_.model.identity.modelType;
    const char letter = type.empty() ? '\0' : char(std::tolower(static_cast<unsigned char>(type[0])));
    const std::string gain = ValueItem();
    if (letter == 'f' || letter == 'h') {
      Need(5);
      return Text(4) + " " + gain;
    }
    if (letter == 'b') {
      Need(5);
      return Text(4);
    }
    Need(3);
    return gain;
  }
  std::string LosslessLine() const {
    Need(8);
    static constexpr const char* kNames[] = {"Z0", "Td", "F", "NL"};
    std::string out;
    for (size_t i = 0; i < 4; ++i) {
      const size_t label = 4 + i;
      if (r_.LabelAt(label).value.empty()) continue;
      if (i != 0) out += " ";
      out += std::string(kNames[i]) + "=" + Number(V(label));
    }
    return out;
  }
  std::string UniformRcLine() const {
    const double l = V(4);
    return InstanceModelName() + " L=" + Number(l != 0.0 ? l : 1.0) + " N=" + Number(V(5));
  }
  std::string Mosfet() const {
    Need(3);
    if (!HasValues() || (r_.LabelCount() > 9 && r_.LabelAt(9).flagA != 0)) return Text(kValueLabel);
    Need(10);
    double w0 = 1.0, l0 = 1.0;
    GetWidthAndLength(r_, w0, l0);
    std::string name = PrivatePrefix() + r_.model.SelectModelNameForSize(w0, l0);
    if (tolerance_) name = WithoutSuffix(name) + "_XN";
    const TCSpiceParameters* found = NetlistModelLookup().FindModel(r_.model);
    // A length or width of 0 is left out, so that the model's own
    // defaults apply: the engine refuses a channel of no length.
    std::string out = name;
    if (const double l = V(5); l != 0.0) out += " L=" + Number(l);
    double m = V(6);
    if (m <= 0.0) m = 1.0;
    double w = V(4);
    if (found == nullptr) {
      if (w * m != 0.0) out += " W=" + Number(w * m);
      return out;
    }
    TCSpiceParameters p = *found;
    auto get = [&p](const char* item) {
      double value = 0.0;
      return p.GetValue(item, value) ? value : 0.0;
    };
    const double level = get("level");
    if (level > 6 && level < 15) {
      if (w != 0.0) out += " W=" + Number(w);
      out += " M=" + Number(m);
    } else {
      w *= m;
      if (w != 0.0) out += " W=" + Number(w);
    }
    double wd = get("wd"), ws = get("ws");
    const double hdif = get("hdif"), rsh = get("rsh");
    if (hdif != 0.0) wd = ws = 2 * hdif;
    const bool drain = r_.LabelAt(7).flagA != 0, source = r_.LabelAt(8).flagA != 0;
    if (drain && wd != 0.0) {
      out += " AD=" + Number(wd * w) + " PD=" + Number(2 * wd + 2 * w);
    } else {
      out += " AD=0 PD=0 NRD=0";
    }
    if (source && ws != 0.0) {
      out += " AS=" + Number(ws * w) + " PS=" + Number(2 * ws + 2 * w);
    } else {
      out += " AS=0 PS=0 NRS=0";
    }
    if (rsh != 0.0 && w != 0.0) {
      if (ws != 0.0 && source) out += " NRS=" + Number(0.5 * ws / w);
      if (wd != 0.0 && drain) out += " NRD=" + Number(0.5 * wd / w);
    }
    return out;
  }
  std::string Default() const {
    Need(4);
    if (vel::IsLibrarySubcircuitBlock(r_)) return PrivatePrefix() + vel::LibraryBlockModelName(r_);
    return PrivatePrefix() + r_.model.identity.name;
  }

  TCSchematicObjectData& r_;
  const TCAnalysisSetup* setup_;
  bool tolerance_;
  bool private_;
  const SweptNames* swept_;
};

}  // namespace

std::string PassiveInstanceModelName(const TCSchematicObjectData& record) {
  const std::string designator =
      record.LabelCount() > kDesignatorLabel ? record.LabelAt(kDesignatorLabel).text : std::string();
  return vel::corner_names::WithoutCornerSuffix(record.model.identity.name) + designator + "_XN";
}

int ToleranceModeOf(const TCAnalysisSetup& setup) {
  return setup.ReRun.Mode == 1 || setup.Parametric.Sweep.SweepTarget == 2 ? 1 : 0;
}

std::string ComponentSpiceText(TCSchematicObjectData& record, const TCAnalysisSetup& setup,
                               bool privateModel, const SweptNames* swept) {
  const int tolerance = ToleranceModeOf(setup);
  record.netlistMode = tolerance;
  return SpiceTextWriter(record, &setup, tolerance != 0, privateModel, swept).Write();
}
