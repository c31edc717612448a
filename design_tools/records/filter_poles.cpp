// The pole steps of the filter design: Butterworth and Chebyshev poles are
// computed, Bessel and Gaussian ones come from the built-in tables, and
// the ladder prototypes of the last three from the element tables.
//
// Angles use pi/2 to ten digits, as the record always has: the designs
// differ from exact ones in the tenth digit (a real Butterworth pole keeps
// an imaginary part of about 4e-10), which no part value notices.

#include <cmath>

#include "design_tools/records/filter_tables.h"
#include "design_tools/records/glorvanic_filter.h"
#include "foundation/axis_steps.h"
#include "platform/ui_services.h"

namespace {

constexpr double kHalfPi = 1.570796327;

void ShowNotSupported() {
  vel::Ui().ShowMessage(TCGlorvanicFilter::kNotSupportedMessage, vel::MessageButtons::Ok,
                        vel::MessageIcon::Warning);
}

std::vector<TCComplexPoleZero> PolesOf(std::span<const FilterPole> row) {
  std::vector<TCComplexPoleZero> poles;
  poles.reserve(row.size());
  for (const FilterPole& pole : row) poles.emplace_back(pole.re, pole.im);
  return poles;
}

}  // namespace

void TCGlorvanicFilter::PairPoles(const std::vector<TCComplexPoleZero>& working) {
  const size_t n = working.size();
  Poles.resize(n);
  for (size_t k = 0; k < n / 2; ++k) {
    Poles[2 * k] = working[k];
    Poles[2 * k + 1] = working[n - 1 - k];
  }
  if (n % 2 == 1) Poles[n - 1] = working[n / 2];
}

bool TCGlorvanicFilter::ComputeButterworthPoles() {
  if (Order > kMaxComputedOrder) {
    ShowNotSupported();
    return false;
  }
  const int n = Order;
  std::vector<TCComplexPoleZero> working;
  working.reserve(size_t(n));
  for (int i = 0; i < n; ++i) {
    const double phi = (n + 2 * i + 1) * kHalfPi / n;
    working.emplace_back(std::cos(phi), std::sin(phi));
  }
  PairPoles(working);
  return true;
}

bool TCGlorvanicFilter::ComputeChebyshevPoles() {
  // Beyond its table a Chebyshev design fails without a word; one whose
  // pole list would be too long fails before making it.
  if (Order > kMaxComputedOrder) return false;
  const int n = Order;
  if (!(ActiveRipple > 0) || !std::isfinite(ActiveRipple)) ActiveRipple = 1.0;
  const bool ladder = Method == kLadderCLC || Method == kLadderLCL;
  if (ladder && PassiveRippleIndex < 0) PassiveRippleIndex = 0;
  // Only a damaged file holds a larger index; there is no ripple to read
  // and no table row to build a ladder from.
  if (ladder && size_t(PassiveRippleIndex) >= RippleValues.size()) return false;
  const double ripple = ladder ? RippleValues[size_t(PassiveRippleIndex)] : ActiveRipple;
  double epsilon = std::sqrt(std::pow(10.0, 0.1 * ripple) - 1);
  if (!(epsilon > 0)) epsilon = 1;
  const double a = LnAbs(1 / epsilon + std::sqrt(1 + 1 / (epsilon * epsilon))) / n;
  // A ripple of hundreds of dB puts the poles on the jw axis: no filter,
  // and part values of 0 or infinity.
  if (!(a > 0) || !std::isfinite(a)) return false;
  std::vector<TCComplexPoleZero> working;
  working.reserve(size_t(n));
  for (int i = 0; i < n; ++i) {
    const double theta = (2 * i + 1) * kHalfPi / n;
    working.emplace_back(-std::sin(theta) * std::sinh(a), std::cos(theta) * std::cosh(a));
  }
  PairPoles(working);
  if (!IsLowOrHighPass() || n > kChebyshevMaxOrder) {
    ElementTable.clear();
    return false;
  }
  // The op-amp methods do not read the table, so a ripple index they leave
  // outside it only sizes it.
  const std::span<const double> row = ChebyshevElementRow(PassiveRippleIndex, n);
  if (row.empty()) {
    ElementTable.resize(size_t(n) + 1);
  } else {
    ElementTable.assign(row.begin(), row.end());
  }
  return true;
}

bool TCGlorvanicFilter::LoadBesselPoles() {
  if (Order > kBesselMaxOrder) {
    ShowNotSupported();
    return false;
  }
  Poles = PolesOf(BesselPoleRow(Order));
  if (!IsLowOrHighPass()) {
    ElementTable.clear();
    return false;
  }
  const std::span<const double> row = BesselElementRow(Order);
  ElementTable.assign(row.begin(), row.end());
  return true;
}

bool TCGlorvanicFilter::LoadGaussianPoles() {
  if (Order > kGaussianMaxOrder) {
    ShowNotSupported();
    return false;
  }
  if (!IsLowOrHighPass()) return false;
  Poles = PolesOf(GaussianPoleRow(Order));
  const std::span<const double> row = GaussianElementRow(Order);
  ElementTable.assign(row.begin(), row.end());
  return true;
}
