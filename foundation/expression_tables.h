#pragma once
// The parameter evaluator's tables: its built-in functions, its named
// physical constants and the table of variables that assignments fill.
// Every name comparison here is exact and case-sensitive.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The functions of the table besides the standard library's.
double InverseHyperbolicSine(double x);
double InverseHyperbolicCosine(double x);    // 0 below 1
double InverseHyperbolicTangent(double x);   // 0 outside (-1, 1)
double DegreesFromRadians(double x);
double RadiansFromDegrees(double x);
// A draw of 0..1 from the program's one sequence; a non-zero x first
// reseeds the sequence from the clock.
double RandomFraction(double x);
double DecibelsOfValue(double x);            // 20 log10 x; 0 for x = 0

struct ExpressionFunction {
  std::string_view name;
  int argumentCount;
  double (*function)(double);
};

// nullptr when no function has exactly this name.
const ExpressionFunction* FindExpressionFunction(std::string_view name);
// False (value untouched) when no constant has exactly this name.
bool LookupConstant(std::string_view name, double& value);

// Names count to their 32nd character; longer names are cut, so two names
// that agree that far are the same variable.
inline constexpr std::size_t kSignificantNameLength = 32;
inline constexpr int kVariableSlotCount = 512;

class ExpressionVariableTable {
 public:
  // Empties every slot (name empty, value 0).
  void Clear();
  // Variables only; false (value untouched) when no slot holds the name.
  bool Lookup(std::string_view name, double& value) const;
  // Replaces any slot of that name, else takes the first free slot; false
  // when all slots are taken or the name is empty.
  bool Set(std::string_view name, double value);
  // Empties the slot of that name; false when there is none.
  bool Delete(std::string_view name);
  int UsedCount() const;

 private:
  struct Slot {
    std::string name;  // empty marks a free slot
    double value = 0;
  };
  int Find(std::string_view significantName) const;

  std::array<Slot, kVariableSlotCount> slots_;
  // One past the highest slot used since the last clear: lookups need not
  // walk the untouched tail of the table.
  int usedEnd_ = 0;
};
