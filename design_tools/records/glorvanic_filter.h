#pragma once
// The filter designer's record: the settings of one filter design, the
// design itself (poles, ladder prototype, part values) and the name of the
// template circuit that carries those parts. One program-wide record lives
// in "Velmoranth.jef" beside the settings file; the designer sheet edits
// copies of it.
//
// Design runs in two steps: a pole step per approximation
// (filter_poles.cpp) fills the normalised poles and, where a ladder can be
// made from a table, the prototype's element values; a synthesis step per
// circuit method (filter_synthesis.cpp) scales them into named parts. The
// part names are the designators of the template circuits in the System
// data folder's "VelmoranthFilters" folder, so they are a contract with
// those files.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/archive.h"

// One designed part: a template designator and its value in ohms, farads
// or henries.
class TCGlorvanicFilterData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCGlorvanicFilterData)
 public:
  TCGlorvanicFilterData() = default;
  TCGlorvanicFilterData(std::string name, double value) : Name(std::move(name)), Value(value) {}
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCGlorvanicFilterData& source) { *this = source; }
  friend bool operator==(const TCGlorvanicFilterData&, const TCGlorvanicFilterData&) = default;

  std::string Name;
  double Value = 1.0;
};

// One normalised pole (the designer makes no zeros).
class TCComplexPoleZero : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCComplexPoleZero)
 public:
  TCComplexPoleZero() = default;
  TCComplexPoleZero(double re, double im) : Real(re), Imaginary(im) {}
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCComplexPoleZero& source) { *this = source; }
  friend bool operator==(const TCComplexPoleZero&, const TCComplexPoleZero&) = default;

  double Real = 0;
  double Imaginary = 0;
  std::string Name = "Pole";
};

class TCGlorvanicFilter : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCGlorvanicFilter)
 public:
  enum FilterType : int32_t { kLowPass = 0, kBandPass = 1, kBandReject = 2, kHighPass = 3, kNotch = 4 };
  enum Method : int32_t {
    kTwoPoleOpAmp = 0,
    kEqualRCOpAmp = 1,
    kLadderCLC = 2,
    kLadderLCL = 3,
    kStateVariable = 4,
    kLeapFrog = 5,
    kGyrator = 6,
    kNegativeResistor = 7,
  };
  enum Approximation : int32_t {
    kButterworth = 0,
    kChebyshev = 1,
    kBessel = 2,
    kElliptic = 3,
    kGaussian = 4,
    kInverseChebyshev = 5,
  };
  // The pole list grows with the order: an order from a box or a damaged
  // file must not ask for a list of a billion poles. The tables end far
  // below this.
  static constexpr int32_t kMaxComputedOrder = 100;
  static constexpr std::string_view kNotSupportedMessage = "Feature not currently supported";

  TCGlorvanicFilter();

  // Settings, template name and ripple text, and the parts, poles, element
  // table and ripple texts element by element; the constant name tables
  // and ripple values are the same in every record.
  void Copy(const TCGlorvanicFilter& source);
  // The file form of "Velmoranth.jef" (glorvanic_filter_file.cpp).
  void Serialize(vel::Archive& ar) override;

  // Method name + type name + order + ".jcl", also kept as the template
  // name.
  std::string MakeTemplateFileName();
  // Sanitises the settings, computes the poles and synthesises the parts;
  // true when parts and template name are ready for placing. Shows a
  // message only for orders beyond an approximation's tables.
  bool Design();

  // The pole steps; true when the synthesis may follow.
  bool ComputeButterworthPoles();
  bool ComputeChebyshevPoles();
  bool LoadBesselPoles();
  bool LoadGaussianPoles();
  // The synthesis steps; true when the parts list is complete.
  bool SynthesizeTwoPoleOpAmp();
  bool SynthesizeEqualRCOpAmp();
  bool SynthesizeButterworthLadder();
  bool SynthesizeTableLadder();

  // The parts as the clipboard's filter values take them.
  std::vector<std::pair<std::string, double>> PartValues() const;

  int32_t Type = kLowPass;
  int32_t Method = kTwoPoleOpAmp;
  int32_t Approximation = kButterworth;
  double Bandwidth = 1.0;
  // 1/(2 pi) to ten digits, which is what the record has always held.
  double Frequency = 0.159154943;
  double ScalingCapacitance = 1.0;
  double ScalingResistance = 1.0;
  double ActiveRipple = 1.0;
  int32_t Order = 1;
  int32_t PassiveRippleIndex = 3;
  std::string RippleText;
  std::string TemplateName;
  std::vector<TCGlorvanicFilterData> Parts;
  std::vector<TCComplexPoleZero> Poles;
  std::vector<double> ElementTable;
  std::array<std::string, 5> TypeNames;
  std::array<std::string, 8> MethodNames;
  std::array<std::string, 8> ApproximationNames;
  std::vector<std::string> RippleTexts;
  std::array<double, 5> RippleValues{};

 private:
  bool IsLowOrHighPass() const { return Type == kLowPass || Type == kHighPass; }
  // Pairs the working list into the pole list: t(k) and t(n-1-k) side by
  // side, the middle one last for an odd order.
  void PairPoles(const std::vector<TCComplexPoleZero>& working);
  bool RunPoleStep();
  bool RunSynthesis();
  void SetPart(size_t index, char letter, int number, double value);
};

// The program-wide filter design, made with its defaults on first use.
TCGlorvanicFilter& GetGlorvanicFilter();

// Registers the filter record and its two element classes with the
// archive's class registry.
void RegisterGlorvanicFilterClasses();
