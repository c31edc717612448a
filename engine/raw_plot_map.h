#pragma once
// Which of ngspice's plots go into the raw file, and how: the plot name the
// reader knows, which vectors in which order, SPICE3 names and types, and
// which values are squared (the reader takes square roots of noise).

#include <string>
#include <vector>

namespace vel::engine {

enum class PlotKind {
  kUnknown,
  kOperatingPoint,
  kDC,
  kAC,
  kTransient,
  kNoise,
  kIntegratedNoise,
  kPoleZero,
  kSensitivity,
  kDistortion,
  kTransferFunction,
};

// From ngspice's plot type name ("tran1", "op2", "noise1", ...).
PlotKind KindOfPlot(const std::string& ngspice_type);
// The reader's plot type number (0 DC, 1 AC, 2 noise, 3 transient, 5/6/7
// distortion, 8 sensitivity, 9 pole-zero, 13 operating point, 14
// integrated noise); -1 for plots left out.
int ReaderPlotType(PlotKind kind, const std::string& plot_name);

struct SourceVector {
  std::string name;
  bool is_real = true;
};

struct RawColumn {
  int source = -1;  // index into the ngspice vectors; -1: a constant 0 axis
  std::string name;
  std::string type;
};

struct RawPlotLayout {
  bool keep = false;
  PlotKind kind = PlotKind::kUnknown;
  int reader_type = -1;
  std::string plot_name;
  bool complex = false;  // every column written as real and imaginary part
  bool square = false;   // noise: values written squared
  bool stream = false;   // written as it grows (transient only)
  std::vector<RawColumn> columns;
  std::vector<std::string> dropped;  // vectors left out, for the log
};

RawPlotLayout MapPlot(const std::string& ngspice_type, const std::string& plot_name,
                      const std::vector<SourceVector>& vectors);

// SPICE3 form of an ngspice vector name: a node inside subcircuit
// instances x1, x2 as "V(1:2:n)" and a device there as "V(1:l1#branch)"
// (the reader adds the instance letters), a renamed '$' node with its '$'.
std::string RawVariableName(const std::string& ngspice_name);

// The engine's own sensing sources (their branch currents are left out of
// the raw output), and a part renamed for ngspice ("@wvel_cs1[i]") under
// the netlist's name ("@cs1[i]").
bool IsEngineSenseVector(const std::string& ngspice_name);
std::string NetlistPartName(const std::string& name);

}  // namespace vel::engine
