#pragma once
// One series of doubles: the real or magnitude values of a signal, its
// imaginary or phase values, or the x values of a plot. Element-wise
// arithmetic returns a new array and leaves its operands alone; the
// measurements (range extremes, crossings, the tolerance search, averages)
// are what the result, graph and report code asks of a series.
//
// Ranges, positions and counts that callers pass are clamped to the array;
// nothing here reads outside it. Only At() raises, for a single element
// outside the array.

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/archive.h"

class TCXArray : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCXArray)
 public:
  static constexpr size_t kStoredValueSize = 8;
  // Divide's stand-ins for a quotient over zero.
  static constexpr double kDivideByZeroLimit = 1e37;
  // The decibel value given for a magnitude of exactly zero.
  static constexpr double kZeroMagnitudeDB = -1.23456e-59;
  // The floor that measurements read small magnitudes with: a zero gain is
  // far below unity, not at it.
  static constexpr double kMeasuredMagnitudeFloor = 1e-20;
  static constexpr double kMeasuredFloorDB = -400.0;

  // 20 log10 |magnitude|; a zero, and any magnitude below `floor`, gives
  // `floorDB`. NaN stays NaN. The defaults are the series' own reading.
  static double MagnitudeDB(double magnitude, double floor = 0.0, double floorDB = kZeroMagnitudeDB);

  TCXArray() = default;
  explicit TCXArray(std::vector<double> series) : values(std::move(series)) {}
  TCXArray(std::initializer_list<double> series) : values(series) {}

  // Copies the values and the search and valid-count fields.
  void Copy(const TCXArray& other) { *this = other; }
  // Zeroes every value and resets the search fields and the valid count;
  // answers the number of values.
  int Reset();

  // int32 count, then the doubles. Only the values are stored.
  void Serialize(vel::Archive& ar) override;

  size_t Size() const { return values.size(); }
  bool IsEmpty() const { return values.empty(); }
  // std::invalid_argument for an index outside the array.
  double& At(size_t index);
  double At(size_t index) const;

  // Element-wise with an operand of the same length; an empty array when
  // the lengths differ.
  TCXArray Add(const TCXArray& b) const;
  TCXArray Subtract(const TCXArray& b) const;
  TCXArray Multiply(const TCXArray& b) const;
  // Over zero: 1 for 0/0, otherwise +-1e37 after the numerator's sign.
  TCXArray Divide(const TCXArray& b) const;
  TCXArray Power(const TCXArray& b) const;

  // One value per value of this array.
  TCXArray Scale(double x) const;
  TCXArray DivideBy(double x) const;
  TCXArray SqrtAbs() const;
  TCXArray Sin() const;
  TCXArray Cos() const;
  // 20 (10) log10 |v|, 0 where v is 0.
  TCXArray DB20() const;
  TCXArray DB10() const;

  // dy/dx by backward differences over the x series `x` (same length, more
  // than 2 values, else empty); a step of zero width gives 0 there and
  // keeps the value it started from. Value 0 repeats value 1.
  TCXArray Derivative(const TCXArray& x) const;
  // dy/dx at each x of a sweep over frequency: the slope of each step
  // against log x belongs to the middle of that step (in log x), so the
  // slope at a sample is read between the steps either side of it and
  // divided by x there. A backward difference would place each slope at
  // the upper end of its step, a tenth of a decade off at ten points a
  // decade. Steps of zero width or with x not above 0 use the linear
  // middle; the ends take the slope of their one step. Same length as x
  // with more than 2 values, else empty.
  TCXArray LogMidpointDerivative(const TCXArray& x) const;

  // The largest (smallest) value over [from, to], both ends included, of
  // the valid values; values that are no finite number (NaN, infinities)
  // are skipped. A `to`
  // of 0, or any `to` once a valid count is set, means the last valid
  // value. from == to gives that value; an empty array, a range that holds
  // no value and a range of NaN alone have no extremes and give 0.
  double Max(int from, int to) const;
  double Min(int from, int to) const;
  // The largest (smallest) of 20 log10 |v| over the valid values: the dB
  // range of their magnitudes, whatever their signs. A 0 counts as
  // kZeroMagnitudeDB; NaN and infinities are skipped; 0 without a number
  // to look at.
  double MaxDB() const;
  double MinDB() const;
  // The lowest and highest valid value (decibels of the magnitudes),
  // NaN and infinities skipped (an autoscaled axis spans the data, not an
  // overflow); nothing when no valid value is a number, so a caller can
  // leave such a series out of a range instead of reading it as 0.
  std::optional<std::pair<double, double>> Range() const;
  std::optional<std::pair<double, double>> RangeDB() const;
  // The lowest and highest of values [first, end) (within the array,
  // whatever the valid count), NaN skipped but infinities kept: a plot
  // asks whether its points lie inside it; nothing without a number.
  std::optional<std::pair<double, double>> RangeOfPoints(size_t first, size_t end) const;
  // 20 log10 |value i|; kZeroMagnitudeDB for 0, and 0 outside the array.
  double ValueDB(int index) const;

  // The index of the first value on the far side of a level crossing, or -1.
  // direction +1 counts rising crossings only, -1 falling ones, 0 both;
  // `n` picks the crossing (from 0; -1 the first). After a counted
  // crossing, the next is counted only once a step has stayed on one side.
  // No such crossing: the last index when the last value equals the level
  // exactly, else -1.
  int FindCrossing(double level, int n, int direction) const;
  // The same walk from the last value down; the exact-level fallback is
  // index 0.
  int FindCrossingFromEnd(double level, int n, int direction) const;
  // The same two walks without the exact-level fallback: -1 unless the
  // crossing is there. A measurement asks for these, so that a crossing
  // that does not exist fails it instead of reading the end of the data.
  int FindExistingCrossing(double level, int n, int direction) const;
  int FindExistingCrossingFromEnd(double level, int n, int direction) const;
  // The values over [first, last] (clamped) that are NaN or infinite.
  size_t CountNonFinite(int first, int last) const;
  // "1 value that is not a finite number", "3 values that are not ...":
  // the words the log gives such a count.
  static std::string NonFiniteCountText(size_t count);

  // The index of a value within target +- tolerance, searched from the
  // stored search position in the stored direction and wrapping round; -1
  // when none. A match moves the search position to it and turns the
  // direction the way the found values are going.
  int FindNear(double target, double tolerance);
  // The same on ValueDB of each value.
  int FindNearDB(double target, double tolerance);

  // This array is a y series over the x series `x` (rising). Each interval
  // between neighbouring x counts with its right-hand value over the part
  // of it inside [from, to] only: a window edge between samples clips the
  // interval it cuts to its width inside. A `to` of 0 means the last x.
  // Average, RMS and AverageProduct divide by the width of the window the
  // data covers, [max(from, first x), min(to, last x)], so a window that
  // opens before or ends after the data is no stretch of zeros. An interval
  // whose value (or x) is NaN or infinite counts neither in the sum nor in
  // that width. Mismatched or too short series, and a window that covers
  // no data, give 0.
  double Integrate(const TCXArray& x, double from, double to) const;
  double Average(const TCXArray& x, double from, double to) const;
  double RMS(const TCXArray& x, double from, double to, bool removeMean) const;
  // This array is the x series; the average of a * b over [from, to] (the
  // average power when a is a voltage and b a current).
  double AverageProduct(const TCXArray& a, const TCXArray& b, double from, double to) const;

  // Equal series; the search fields are working state and do not count.
  friend bool operator==(const TCXArray& left, const TCXArray& right) {
    return left.values == right.values;
  }

  std::vector<double> values;
  // Where the next tolerance search starts.
  int searchPosition = 0;
  // The value the last tolerance search found.
  double lastFoundValue = 1.0;
  // The next tolerance search walks upward.
  bool searchForward = true;
  // Leading values that are valid while a plot is being read; 0: all.
  int validCount = 0;

 private:
  // The number of values the extremes look at.
  size_t ValidSize() const;
  // {lowest, highest} over [from, to] as Max and Min read it.
  std::optional<std::pair<double, double>> BoundsOver(int from, int to) const;
  template <class Transform>
  int SearchNear(double target, double tolerance, Transform transform);
  // Right-hand rectangle sum of weight(i) times the width of the interval
  // (x[i-1], x[i]] clipped to [from, to]; intervals outside add nothing,
  // and so do intervals whose weight is not finite, whose clipped width
  // `skippedWidth` collects.
  template <class Weight>
  static double IntervalSum(const TCXArray& x, double from, double to, Weight weight,
                            double& skippedWidth);
  // The width of [from, to] that the x series covers; 0 or less when none.
  static double CoveredWidth(const TCXArray& x, double from, double to);
};
