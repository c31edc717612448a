#include "engine/raw_plot_map.h"

#include <cstring>

#include "engine/element_forms.h"
#include "engine/engine_deck.h"
#include "engine/safe_node_names.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace vel::engine {
namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool StartsWith(const std::string& text, const std::string& head) {
  return text.compare(0, head.size(), head) == 0;
}

// ngspice names the plot type by analysis and a running number.
struct KindRow {
  const char* prefix;
  PlotKind kind;
};
constexpr KindRow kKinds[] = {
    {"op", PlotKind::kOperatingPoint}, {"dc", PlotKind::kDC},
    {"ac", PlotKind::kAC},             {"tran", PlotKind::kTransient},
    {"noise", PlotKind::kNoise},       {"pz", PlotKind::kPoleZero},
    {"sens", PlotKind::kSensitivity},  {"disto", PlotKind::kDistortion},
    {"tf", PlotKind::kTransferFunction},
};

bool HasScale(PlotKind kind) {
  return kind == PlotKind::kDC || kind == PlotKind::kAC || kind == PlotKind::kTransient ||
         kind == PlotKind::kNoise || kind == PlotKind::kDistortion;
}

std::string TypeOf(const std::string& name, PlotKind kind, bool scale) {
  const std::string lower = Lower(name);
  if (scale) {
    if (lower == "time") return "time";
    if (lower == "frequency") return "frequency";
    return "voltage";
  }
  if (kind == PlotKind::kNoise) return "sqr-voltage-density";
  if (kind == PlotKind::kIntegratedNoise) return "sqr-voltage";
  if (kind == PlotKind::kPoleZero) return StartsWith(lower, "zero") ? "zero" : "pole";
  if (lower.find("#branch") != std::string::npos) return "current";
  if (!lower.empty() && lower[0] == '@') {
    const size_t bracket = lower.find('[');
    if (bracket != std::string::npos && bracket + 1 < lower.size() && lower[bracket + 1] == 'i')
      return "current";
  }
  return "voltage";
}

bool KeepInPlot(PlotKind kind, const std::string& lower) {
  switch (kind) {
    case PlotKind::kNoise:
    case PlotKind::kIntegratedNoise:
      return StartsWith(lower, "onoise_") || StartsWith(lower, "inoise_");
    case PlotKind::kPoleZero:
      return StartsWith(lower, "pole(") || StartsWith(lower, "zero(");
    default:
      return true;
  }
}

// ngspice names an A-device's output currents "a3#branch_1_0" (port 1,
// element 0) in memory but "i(a3)" each in its own file, which cannot tell
// them apart: both roads use the file's name, numbered when a plot holds
// it more than once. A current's number goes before "#branch" ("a3_0#branch",
// "a3_1#branch"): the front end's reader drops everything from "#branch"
// on, and a device with one current keeps its plain name.
std::string WithoutPortIndex(const std::string& name) {
  const size_t at = name.rfind("#branch_");
  if (at == std::string::npos) return name;
  size_t i = at + 8;
  const auto digits = [&] {
    const size_t from = i;
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) ++i;
    return i > from;
  };
  if (!digits() || i >= name.size() || name[i] != '_') return name;
  ++i;
  if (!digits() || i != name.size()) return name;
  return name.substr(0, at + 7);
}

void NumberRepeatedNames(std::vector<RawColumn>* columns) {
  std::map<std::string, int> uses;
  for (const RawColumn& column : *columns) ++uses[column.name];
  std::map<std::string, int> next;
  for (RawColumn& column : *columns)
    if (uses[column.name] > 1) {
      static const std::string kBranch = "#branch";
      const std::string number = "_" + std::to_string(next[column.name]++);
      const size_t at = column.name.size() >= kBranch.size() ? column.name.size() - kBranch.size() : 0;
      if (column.name.size() > kBranch.size() && Lower(column.name.substr(at)) == kBranch)
        column.name.insert(at, number);
      else
        column.name += number;
    }
}

}  // namespace

PlotKind KindOfPlot(const std::string& ngspice_type) {
  std::string head;
  for (char c : Lower(ngspice_type)) {
    if (std::isdigit(static_cast<unsigned char>(c))) break;
    head += c;
  }
  for (const KindRow& row : kKinds)
    if (head == row.prefix) return row.kind;
  return PlotKind::kUnknown;
}

int ReaderPlotType(PlotKind kind, const std::string& plot_name) {
  switch (kind) {
    case PlotKind::kDC: return 0;
    case PlotKind::kAC: return 1;
    case PlotKind::kNoise: return 2;
    case PlotKind::kTransient: return 3;
    case PlotKind::kSensitivity: return 8;
    case PlotKind::kPoleZero: return 9;
    case PlotKind::kOperatingPoint: return 13;
    case PlotKind::kIntegratedNoise: return 14;
    case PlotKind::kDistortion: {
      if (StartsWith(plot_name, "DISTORTION - 2nd")) return 5;
      if (StartsWith(plot_name, "DISTORTION - 3rd")) return 6;
      const size_t colon = plot_name.find(':');
      if (StartsWith(plot_name, "DISTORTION - IM") && colon != std::string::npos) {
        std::string rest = plot_name.substr(colon + 1);
        rest.erase(0, rest.find_first_not_of(' '));
        if (rest == "f1+f2") return 6;
        if (rest == "f1-f2") return 5;
        return 7;
      }
      return -1;
    }
    default: return -1;
  }
}

std::string RawVariableName(const std::string& ngspice_name) {
  // Names the deck made safe for ngspice get the netlist's bytes back.
  std::string name = OriginalNodeNames(ngspice_name);
  // Nodes the deck renamed for ngspice get their '$' back.
  for (size_t at = name.find(kDollarNodePrefix); at != std::string::npos; at = name.find(kDollarNodePrefix, at + 1))
    name.replace(at, std::strlen(kDollarNodePrefix), "$");
  if (name.empty() || name[0] == '@' || name.find('.') == std::string::npos) return name;
  // ngspice names a node inside subcircuit instances x1, x2 "x1.x2.n" and a
  // device there "l.x1.l1" (its letter in front). The reader turns
  // "V(1:2:n)" into X1:X2:n, the name probes use, and "V(1:l1#branch)" into
  // X1:l1[i]: it wants the instance letters gone and the V( form, since
  // only that form gets an X in front of the first instance too.
  std::vector<std::string> segments;
  for (size_t start = 0;;) {
    const size_t dot = name.find('.', start);
    segments.push_back(name.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  size_t first = 0;
  if (segments.size() > 2 && segments[0].size() == 1 && segments[0] != "x" && segments[0] != "X") first = 1;
  std::string out = "V(";
  for (size_t i = first; i < segments.size(); ++i) {
    std::string segment = segments[i];
    if (i + 1 < segments.size()) {
      if (segment.size() > 1 && (segment[0] == 'x' || segment[0] == 'X')) segment.erase(0, 1);
      segment += ":";
    }
    out += segment;
  }
  return out + ")";
}

bool IsEngineSenseVector(const std::string& ngspice_name) {
  return StartsWith(Lower(ngspice_name), kSensePrefix);
}

std::string NetlistPartName(const std::string& name) {
  for (const char* prefix : {kSwitchPrefix, kMesfetPrefix}) {
    const std::string head = std::string("@") + prefix;
    if (StartsWith(Lower(name), head)) return "@" + name.substr(head.size());
  }
  return name;
}

RawPlotLayout MapPlot(const std::string& ngspice_type, const std::string& plot_name,
                      const std::vector<SourceVector>& vectors) {
  RawPlotLayout layout;
  layout.kind = KindOfPlot(ngspice_type);
  // ngspice numbers both noise plots "noise"; the integrated one has no
  // frequency vector.
  if (layout.kind == PlotKind::kNoise && Lower(plot_name).find("integrated") != std::string::npos)
    layout.kind = PlotKind::kIntegratedNoise;
  layout.plot_name = plot_name;
  layout.reader_type = ReaderPlotType(layout.kind, plot_name);
  if (layout.reader_type < 0 || vectors.empty()) return layout;

  const PlotKind kind = layout.kind;
  layout.square = kind == PlotKind::kNoise || kind == PlotKind::kIntegratedNoise;
  layout.stream = kind == PlotKind::kTransient;
  layout.complex = std::any_of(vectors.begin(), vectors.end(), [](const SourceVector& v) { return !v.is_real; });

  // ngspice hands the vectors newest first with the scale last; the file
  // lists the scale first and the others in the order they were made.
  const int count = static_cast<int>(vectors.size());
  int scale = -1;
  if (HasScale(kind)) {
    scale = count - 1;
    layout.columns.push_back({scale, RawVariableName(vectors[scale].name), TypeOf(vectors[scale].name, kind, true)});
  } else if (kind == PlotKind::kIntegratedNoise) {
    layout.columns.push_back({-1, "frequency", "frequency"});
  }
  for (int i = count - 1; i >= 0; --i) {
    if (i == scale) continue;
    const std::string lower = Lower(vectors[i].name);
    // The reader takes a device quantity of a complex plot as real, which
    // would shift every value after it: such vectors are left out.
    const bool device_in_complex = layout.complex && !lower.empty() && lower[0] == '@';
    if (IsEngineSenseVector(lower)) continue;  // the engine's own, not the netlist's
    if (!KeepInPlot(kind, lower) || device_in_complex) {
      layout.dropped.push_back(vectors[i].name);
      continue;
    }
    // Sensitivity vectors name device parameters, not nodes.
    const std::string name = NetlistPartName(kind == PlotKind::kSensitivity
                                                 ? vectors[i].name
                                                 : RawVariableName(WithoutPortIndex(vectors[i].name)));
    layout.columns.push_back({i, name, TypeOf(vectors[i].name, kind, false)});
  }
  NumberRepeatedNames(&layout.columns);
  const bool has_values = layout.columns.size() > (scale >= 0 || kind == PlotKind::kIntegratedNoise ? 1u : 0u);
  layout.keep = has_values;
  return layout;
}

}  // namespace vel::engine
