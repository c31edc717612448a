#pragma once
// The rows and runs of a re-run file: one row changes a device value, a
// source or model parameter, the model library or the temperature for one
// run; a run is a named list of rows.

#include <cstdint>
#include <string>
#include <vector>

class TCBillOfMaterials;
class TCReRun;

class TCReRunData {
 public:
  void Copy(const TCReRunData& source) { *this = source; }
  friend bool operator==(const TCReRunData&, const TCReRunData&) = default;

  // Value drawn around Nominal by Distribution: 0 uniform, 1 gaussian,
  // 2 none (Value 0). Another distribution leaves Value and gives false.
  bool RandomizeValue();
  // Value at corner k (-1, 0 or +1) of Nominal and its Tolerance fraction.
  void SetCornerValue(int k);
  // Device, model name and value of a netlisted part.
  void SetFromPart(const TCBillOfMaterials& part);
  // The source parameter's index by its name and the source kind its Text
  // names; device and parameter lower-cased. A source's parameter is read
  // as the engine reads it, with or without the source letter in front.
  void ResolveSourceParameter();

  std::string Device;
  std::string Parameter;
  std::string Text;
  double Value = 0.0;
  int32_t ParameterIndex = -1;
  double Nominal = 0.0;
  double Tolerance = 0.0;
  double Spare = 0.0;
  int32_t Distribution = 0;
  // A generator row's values.
  std::vector<double> Values;
};

class TCReRunDataList {
 public:
  void Copy(const TCReRunDataList& source) { *this = source; }
  friend bool operator==(const TCReRunDataList&, const TCReRunDataList&) = default;

  std::string Name;
  std::vector<TCReRunData> Rows;
};

// The worst-case settings the corner rows are built from: tolerances as
// fractions, temperatures in degrees.
class TCReRunWCData {
 public:
  TCReRunWCData() = default;
  explicit TCReRunWCData(const TCReRun& reRun);

  double ResistorTolerance = 0.0;
  double CapacitorTolerance = 0.0;
  double InductorTolerance = 0.0;
  double SourceTolerance = 0.0;
  double StrongTemperature = 0.0;
  double WeakTemperature = 0.0;
  double NominalTemperature = 0.0;
};
