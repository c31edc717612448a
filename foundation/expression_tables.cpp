/*
 * Supplies the names an expression can use: built-in functions, fixed constants and the variables
 * that assignments store. The evaluator asks for a function when a "(" follows a name; otherwise
 * it tries the variables first and the constants second, so a variable named "pi" hides the
 * constant. Functions and constants sit in read-only arrays searched from the front. Variables
 * live in fixed slots, where an empty name marks a free one and usedEnd_ bounds the search.
 */
#include "foundation/expression_tables.h"

#include <cmath>

#include "foundation/random_source.h"

namespace {

constexpr double kPi = 3.141592653589793;

double Sine(double x) { return std::sin(x); }
double Cosine(double x) { return std::cos(x); }
double Tangent(double x) { return std::tan(x); }
double ArcSine(double x) { return std::asin(x); }
double ArcCosine(double x) { return std::acos(x); }
double ArcTangent(double x) { return std::atan(x); }
double HyperbolicSine(double x) { return std::sinh(x); }
double HyperbolicCosine(double x) { return std::cosh(x); }
double HyperbolicTangent(double x) { return std::tanh(x); }
double Exponential(double x) { return std::exp(x); }
double CommonLogarithm(double x) { return std::log10(x); }
double NaturalLogarithm(double x) { return std::log(x); }
double SquareRoot(double x) { return std::sqrt(x); }
double Floor(double x) { return std::floor(x); }
double Ceiling(double x) { return std::ceil(x); }
double Magnitude(double x) { return std::fabs(x); }

// Every entry takes one argument; the parser reads up to four so that a
// wrong count is recognised rather than misread.
constexpr ExpressionFunction kFunctions[] = {
    {"sin", 1, Sine},
    {"cos", 1, Cosine},
    {"tan", 1, Tangent},
    {"asin", 1, ArcSine},
    {"acos", 1, ArcCosine},
    {"atan", 1, ArcTangent},
    {"sinh", 1, HyperbolicSine},
    {"cosh", 1, HyperbolicCosine},
    {"tanh", 1, HyperbolicTangent},
    {"asinh", 1, InverseHyperbolicSine},
    {"acosh", 1, InverseHyperbolicCosine},
    {"atanh", 1, InverseHyperbolicTangent},
    {"exp", 1, Exponential},
    {"log", 1, CommonLogarithm},
    {"ln", 1, NaturalLogarithm},
    {"sqrt", 1, SquareRoot},
    {"floor", 1, Floor},
    {"ceil", 1, Ceiling},
    {"abs", 1, Magnitude},
    {"deg", 1, DegreesFromRadians},
    {"rad", 1, RadiansFromDegrees},
    {"rand", 1, RandomFraction},
    {"db", 1, DecibelsOfValue},
};

struct NamedConstant {
  std::string_view name;
  double value;
};

// The values are the ones users' libraries were written against, including
// the short forms of 2pi and radian; they are not recomputed from pi.
constexpr NamedConstant kConstants[] = {
    {"pi", 3.141592653589793},
    {"2pi", 6.283185307},
    {"radian", 57.29577951},
    {"k_boltzmann", 1.3806488e-23},
    {"q_electron", 1.602176565e-19},
    {"c_light", 299792458},
    {"h_plank", 6.62606957e-34},
    {"mu_0", 1.2566370614e-06},
    {"e_0", 8.85418781e-12},
};

// Lookup, Set and Delete all cut their names here, so a long name is stored and found under the
// same key. The result is a view into the caller's text, not a copy.
std::string_view Significant(std::string_view name) { return name.substr(0, kSignificantNameLength); }

}  // namespace

double InverseHyperbolicSine(double x) { return std::log(x + std::sqrt(x * x + 1)); }

double InverseHyperbolicCosine(double x) {
  // Below 1 the logarithm has no real result. At 1 the formula itself gives log(1) = 0, so the two
  // branches meet.
  if (x < 1) return 0;
  return std::log(x + std::sqrt(x * x - 1));
}

double InverseHyperbolicTangent(double x) {
  // At 1 the quotient would divide by zero, and at -1 the logarithm would be taken of 0. Inside
  // the range, 0.5 gives 0.5 * ln(3), about 0.549.
  if (std::fabs(x) >= 1) return 0;
  return 0.5 * std::log((1 + x) / (1 - x));
}

double DegreesFromRadians(double x) { return x * 180 / kPi; }

double RadiansFromDegrees(double x) { return x * kPi / 180; }

double RandomFraction(double x) {
  if (x != 0) RandomSource::SeedFromClock();
  return double(RandomSource::Next()) / RandomSource::kRandMax;
}

double DecibelsOfValue(double x) {
  // Stops log10(0) from giving minus infinity. A value of 100 gives 40.
  if (x == 0) return 0;
  return 20 * std::log10(x);
}

const ExpressionFunction* FindExpressionFunction(std::string_view name) {
  for (const ExpressionFunction& entry : kFunctions) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

bool LookupConstant(std::string_view name, double& value) {
  for (const NamedConstant& constant : kConstants) {
    if (constant.name == name) {
      value = constant.value;
      return true;
    }
  }
  return false;
}

void ExpressionVariableTable::Clear() {
  for (Slot& slot : slots_) {
    slot.name.clear();
    slot.value = 0;
  }
  usedEnd_ = 0;
}

// Expects a name already cut by Significant; a longer one matches nothing, because stored names
// are cut too.
int ExpressionVariableTable::Find(std::string_view significantName) const {
  // An empty name would match every free slot.
  if (significantName.empty()) return -1;
  for (int i = 0; i < usedEnd_; ++i) {
    if (slots_[i].name == significantName) return i;
  }
  return -1;
}

bool ExpressionVariableTable::Lookup(std::string_view name, double& value) const {
  const int index = Find(Significant(name));
  if (index < 0) return false;
  value = slots_[index].value;
  return true;
}

bool ExpressionVariableTable::Set(std::string_view name, double value) {
  const std::string_view key = Significant(name);
  if (key.empty()) return false;
  // Freeing the old slot first lets a variable be reassigned even when all 512 slots are taken.
  while (Delete(key)) {
  }
  // The scan may run past usedEnd_, since without a gap the first free slot is the one at that
  // bound. With a, b, c in slots 0 to 2 and a deleted, setting c moves it to slot 0 and usedEnd_
  // stays 3.
  for (int i = 0; i < kVariableSlotCount; ++i) {
    Slot& slot = slots_[i];
    if (!slot.name.empty()) continue;
    slot.name.assign(key);
    slot.value = value;
    if (i >= usedEnd_) usedEnd_ = i + 1;
    return true;
  }
  return false;
}

bool ExpressionVariableTable::Delete(std::string_view name) {
  const int index = Find(Significant(name));
  if (index < 0) return false;
  // The other slots stay where they are and usedEnd_ is not lowered; Set fills the gap later.
  slots_[index].name.clear();
  slots_[index].value = 0;
  return true;
}

int ExpressionVariableTable::UsedCount() const {
  int count = 0;
  for (int i = 0; i < usedEnd_; ++i) {
    // Deleted variables leave gaps below usedEnd_, so the bound itself is no count.
    if (!slots_[i].name.empty()) ++count;
  }
  return count;
}
