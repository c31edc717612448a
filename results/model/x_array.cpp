#include "results/model/x_array.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "foundation/axis_steps.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

VEL_IMPLEMENT_SERIAL(TCXArray, 100)

namespace {

// The archive stores numbers as they lie in memory on a little-endian
// machine, so the values go through in one block.
static_assert(std::endian::native == std::endian::little);

// A zeroed series of n values. A result of millions of points costs more in
// first touches of fresh pages than in arithmetic, so large ones ask the
// kernel for huge pages (advice only: without them nothing changes).
std::vector<double> NewSeries(size_t n) {
  std::vector<double> series;
  series.reserve(n);
#if defined(MADV_HUGEPAGE)
  constexpr uintptr_t kHugePage = uintptr_t(2) << 20;
  const size_t bytes = n * sizeof(double);
  if (bytes >= 4 * kHugePage) {
    const auto begin = reinterpret_cast<uintptr_t>(series.data());
    const uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
  }
#endif
  series.resize(n);
  return series;
}

// Results are sized once from the operand and filled in one pass.
template <class Op>
TCXArray EachValue(const std::vector<double>& a, Op op) {
  TCXArray result;
  result.values = NewSeries(a.size());
  const double* in = a.data();
  double* out = result.values.data();
  const size_t n = a.size();
  for (size_t i = 0; i < n; ++i) out[i] = op(in[i]);
  return result;
}

template <class Op>
TCXArray EachPair(const std::vector<double>& a, const std::vector<double>& b, Op op) {
  TCXArray result;
  if (a.size() != b.size()) return result;
  result.values = NewSeries(a.size());
  const double* left = a.data();
  const double* right = b.data();
  double* out = result.values.data();
  const size_t n = a.size();
  for (size_t i = 0; i < n; ++i) out[i] = op(left[i], right[i]);
  return result;
}

// A quotient that never divides by zero: 0/0 reads as 1 and anything else
// over zero as a large number of the numerator's sign, so a ratio plot
// stays drawable.
double Quotient(double a, double b) {
  if (b != 0.0) return a / b;
  if (a == 0.0) return 1.0;
  if (a > 0.0) return TCXArray::kDivideByZeroLimit;
  if (a < 0.0) return -TCXArray::kDivideByZeroLimit;
  return a;  // NaN stays NaN
}

// The series' own dB reading, as a one-argument function for the walks.
double SeriesDB(double value) { return TCXArray::MagnitudeDB(value); }

// Value i is "below" when it is at or under the level.
bool AtOrBelow(double level, double value) { return level - value >= 0.0; }

constexpr int kNoCrossing = -2;

// Walks the values up (Step +1) or down (Step -1) and answers the index of
// the chosen crossing, or kNoCrossing. Runs of values on one side are
// skipped in a tight loop: crossings are rare beside the points between
// them. A NaN has no side: it is passed over as if it were not there, and
// a crossing is judged against the last number before it. (An infinity
// lies on its own side of every level.)
template <int Step>
int WalkCrossings(const std::vector<double>& values, double level, int n, int direction) {
  const ptrdiff_t size = ptrdiff_t(values.size());
  const double* v = values.data();
  const auto inside = [size](ptrdiff_t i) { return Step > 0 ? i < size : i >= 0; };
  ptrdiff_t start = Step > 0 ? 0 : size - 1;
  while (inside(start) && v[start] != v[start]) start += Step;
  if (!inside(start)) return kNoCrossing;
  bool below = AtOrBelow(level, v[start]);
  // The first value is compared with itself: a step without a side change.
  bool armed = true;
  int counted = 0;
  ptrdiff_t i = start + Step;
  while (true) {
    const ptrdiff_t runStart = i;
    while (inside(i) && (AtOrBelow(level, v[i]) == below || v[i] != v[i])) i += Step;
    if (i != runStart) armed = true;
    if (!inside(i)) return kNoCrossing;
    ptrdiff_t before = i - Step;
    while (before != start && v[before] != v[before]) before -= Step;
    const double previous = v[before];
    const double value = v[i];
    below = !below;
    if (armed) {
      bool counts = true;
      if (direction > 0) counts = !(value < previous) && value > level;
      if (direction < 0) counts = value < previous && value <= level;
      if (counts) {
        if (n == -1 || counted == n) return int(i);
        ++counted;
        armed = false;
      }
    }
    i += Step;
  }
}

double LastX(const TCXArray& x) { return x.values.back(); }

}  // namespace

double TCXArray::MagnitudeDB(double magnitude, double floor, double floorDB) {
  const double m = std::fabs(magnitude);
  return (m == 0.0 || m < floor) ? floorDB : 20.0 * std::log10(m);
}

int TCXArray::Reset() {
  std::fill(values.begin(), values.end(), 0.0);
  lastFoundValue = 0.0;
  searchPosition = 0;
  searchForward = true;
  validCount = 0;
  return int(values.size());
}

void TCXArray::Serialize(vel::Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(values.size());
    ar.WriteBytes(values.data(), values.size() * kStoredValueSize);
  } else {
    // The count is checked against the bytes left before the array grows.
    values.assign(ar.ReadCount(kStoredValueSize), 0.0);
    ar.ReadBytes(values.data(), values.size() * kStoredValueSize);
  }
}

double& TCXArray::At(size_t index) {
  if (index >= values.size()) {
    throw std::invalid_argument("no value at index " + std::to_string(index) + " of " +
                                std::to_string(values.size()));
  }
  return values[index];
}

double TCXArray::At(size_t index) const { return const_cast<TCXArray*>(this)->At(index); }

TCXArray TCXArray::Add(const TCXArray& b) const {
  return EachPair(values, b.values, [](double l, double r) { return l + r; });
}

TCXArray TCXArray::Subtract(const TCXArray& b) const {
  return EachPair(values, b.values, [](double l, double r) { return l - r; });
}

TCXArray TCXArray::Multiply(const TCXArray& b) const {
  return EachPair(values, b.values, [](double l, double r) { return l * r; });
}

TCXArray TCXArray::Divide(const TCXArray& b) const { return EachPair(values, b.values, Quotient); }

TCXArray TCXArray::Power(const TCXArray& b) const {
  return EachPair(values, b.values, [](double l, double r) { return std::pow(l, r); });
}

TCXArray TCXArray::Scale(double x) const {
  return EachValue(values, [x](double v) { return x * v; });
}

TCXArray TCXArray::DivideBy(double x) const {
  return EachValue(values, [x](double v) { return Quotient(v, x); });
}

TCXArray TCXArray::SqrtAbs() const {
  return EachValue(values, [](double v) { return std::sqrt(std::fabs(v)); });
}

TCXArray TCXArray::Sin() const {
  return EachValue(values, [](double v) { return std::sin(v); });
}

TCXArray TCXArray::Cos() const {
  return EachValue(values, [](double v) { return std::cos(v); });
}

TCXArray TCXArray::DB20() const {
  return EachValue(values, [](double v) { return 20.0 * Log10Abs(v); });
}

TCXArray TCXArray::DB10() const {
  return EachValue(values, [](double v) { return 10.0 * Log10Abs(v); });
}

TCXArray TCXArray::Derivative(const TCXArray& x) const {
  TCXArray result;
  const size_t n = values.size();
  if (x.values.size() != n || n <= 2) return result;
  result.values = NewSeries(n);
  double start = values[0];
  for (size_t i = 1; i < n; ++i) {
    const double width = x.values[i] - x.values[i - 1];
    // A repeated x (a step in a sweep) has no slope; the next step is
    // measured from the value before it.
    if (x.values[i] == x.values[i - 1]) continue;
    result.values[i] = (values[i] - start) / width;
    start = values[i];
  }
  result.values[0] = result.values[1];
  return result;
}

TCXArray TCXArray::LogMidpointDerivative(const TCXArray& x) const {
  TCXArray result;
  const size_t n = values.size();
  if (x.values.size() != n || n <= 2) return result;
  const double* xs = x.values.data();
  const double* ys = values.data();
  // Step k runs from sample k-1 to sample k: its slope dy/du over u = ln x
  // (over x itself where an end is not above 0) and its middle on that
  // axis. Each step is worked out once, as the right-hand step of sample
  // k-1, and kept as the left-hand step of sample k.
  struct Step {
    bool valid = false;
    bool logarithmic = false;
    double slope = 0.0;
    double middle = 0.0;
  };
  std::vector<double> logs(n);
  for (size_t k = 0; k < n; ++k) logs[k] = xs[k] > 0.0 ? std::log(xs[k]) : 0.0;
  const auto stepTo = [&](size_t k) {
    Step step;
    if (xs[k] == xs[k - 1]) return step;
    step.valid = true;
    step.logarithmic = xs[k - 1] > 0.0 && xs[k] > 0.0;
    const double a = step.logarithmic ? logs[k - 1] : xs[k - 1];
    const double b = step.logarithmic ? logs[k] : xs[k];
    step.slope = (ys[k] - ys[k - 1]) / (b - a);
    step.middle = 0.5 * (a + b);
    return step;
  };
  result.values = NewSeries(n);
  double* out = result.values.data();
  Step left;
  for (size_t i = 0; i < n; ++i) {
    const Step right = i + 1 < n ? stepTo(i + 1) : Step();
    double slope = 0.0;
    bool logAxis = false;
    // Both steps must measure along the same axis to be read together.
    if (left.valid && right.valid && left.logarithmic == right.logarithmic &&
        right.middle != left.middle) {
      logAxis = left.logarithmic;
      const double at = logAxis ? logs[i] : xs[i];
      const double w = (at - left.middle) / (right.middle - left.middle);
      slope = left.slope + w * (right.slope - left.slope);
    } else if (left.valid || right.valid) {
      const Step& one = left.valid ? left : right;
      logAxis = one.logarithmic;
      slope = one.slope;
    }
    out[i] = logAxis ? slope / xs[i] : slope;
    left = right;
  }
  return result;
}

size_t TCXArray::ValidSize() const {
  if (validCount > 0 && size_t(validCount) < values.size()) return size_t(validCount);
  return values.size();
}

namespace {

// The lowest and highest of values [first, last]; values that are no
// finite number (a calculator's power of a negative base, an overflow) are
// skipped wherever they sit. Eight running extremes each take every eighth
// value, so that no comparison waits for the one before it: the walk runs
// at memory speed, which the ranges over every run of a sweep and every
// rescale of a long marching run rely on. Of equal values the first is
// kept; only zeros (0 and -0) tell equal values apart, and an extreme of
// zero is the first zero of the range.
// With `FiniteOnly` false, only NaN is skipped: an infinity is an extreme
// like any other value (a point far outside a plot is outside it).
template <bool FiniteOnly = true>
std::optional<std::pair<double, double>> Bounds(const std::vector<double>& values, ptrdiff_t first,
                                                ptrdiff_t last) {
  const double* v = values.data();
  ptrdiff_t i = std::max<ptrdiff_t>(first, 0);
  while (i <= last && (FiniteOnly ? !std::isfinite(v[i]) : std::isnan(v[i]))) ++i;
  if (i > last) return std::nullopt;
  const ptrdiff_t start = i;
  constexpr ptrdiff_t kLanes = 8;
  constexpr double kLargest = FiniteOnly ? std::numeric_limits<double>::max()
                                         : std::numeric_limits<double>::infinity();
  double lows[kLanes];
  double highs[kLanes];
  for (ptrdiff_t k = 0; k < kLanes; ++k) lows[k] = highs[k] = v[i];
  // A comparison with NaN is false and |inf| is above the largest double,
  // so one test on the magnitude keeps both out (or NaN alone) without a
  // branch.
  for (++i; last - i >= kLanes - 1; i += kLanes) {
    for (ptrdiff_t k = 0; k < kLanes; ++k) {
      const double x = v[i + k];
      const bool finite = std::fabs(x) <= kLargest;
      lows[k] = (finite && x < lows[k]) ? x : lows[k];
      highs[k] = (finite && x > highs[k]) ? x : highs[k];
    }
  }
  double low = lows[0];
  double high = highs[0];
  for (ptrdiff_t k = 1; k < kLanes; ++k) {
    low = lows[k] < low ? lows[k] : low;
    high = highs[k] > high ? highs[k] : high;
  }
  for (; i <= last; ++i) {
    const double x = v[i];
    const bool finite = std::fabs(x) <= kLargest;
    low = (finite && x < low) ? x : low;
    high = (finite && x > high) ? x : high;
  }
  if (low == 0.0 || high == 0.0) {
    // No value compares below (or above) a zero extreme, so a walk value
    // by value keeps the first value equal to zero, of whichever sign.
    ptrdiff_t z = start;
    while (z < last && v[z] != 0.0) ++z;
    if (low == 0.0) low = v[z];
    if (high == 0.0) high = v[z];
  }
  return std::make_pair(low, high);
}

// The lowest and highest of 20 log10 |value| over values [first, last],
// NaN and infinities skipped. The decibels rise with the magnitude, so they are those of
// the smallest non-zero and the largest magnitude; a zero has its own
// value (TCXArray::MagnitudeDB) and joins the comparison only when present.
std::optional<std::pair<double, double>> BoundsDB(const std::vector<double>& values, ptrdiff_t first,
                                                  ptrdiff_t last) {
  const double* v = values.data();
  const double inf = std::numeric_limits<double>::infinity();
  double smallest = inf;  // of the non-zero magnitudes
  double largest = -inf;
  bool zero = false;
  bool any = false;
  constexpr double kLargest = std::numeric_limits<double>::max();
  for (ptrdiff_t i = std::max<ptrdiff_t>(first, 0); i <= last; ++i) {
    const double fm = std::fabs(v[i]);
    const double m = fm <= kLargest ? fm : std::numeric_limits<double>::quiet_NaN();
    const bool isZero = m == 0.0;
    zero |= isZero;
    any |= m == m;
    smallest = (m < smallest && !isZero) ? m : smallest;
    largest = m > largest ? m : largest;
  }
  if (!any) return std::nullopt;
  double low = inf;
  double high = -inf;
  if (largest > 0.0) {
    low = SeriesDB(smallest);
    high = SeriesDB(largest);
  }
  if (zero) {
    const double z = SeriesDB(0.0);
    low = std::min(low, z);
    high = std::max(high, z);
  }
  return std::make_pair(low, high);
}

}  // namespace

std::optional<std::pair<double, double>> TCXArray::BoundsOver(int from, int to) const {
  const ptrdiff_t lastValid = ptrdiff_t(ValidSize()) - 1;
  ptrdiff_t last = (to == 0 || validCount != 0) ? lastValid : ptrdiff_t(to);
  last = std::min(last, lastValid);
  return Bounds(values, from, last);
}

std::optional<std::pair<double, double>> TCXArray::Range() const { return BoundsOver(0, 0); }

std::optional<std::pair<double, double>> TCXArray::RangeOfPoints(size_t first, size_t end) const {
  end = std::min(end, values.size());
  if (first >= end) return std::nullopt;
  return Bounds<false>(values, ptrdiff_t(first), ptrdiff_t(end) - 1);
}

std::optional<std::pair<double, double>> TCXArray::RangeDB() const {
  return BoundsDB(values, 0, ptrdiff_t(ValidSize()) - 1);
}

double TCXArray::Max(int from, int to) const {
  const auto bounds = BoundsOver(from, to);
  return bounds ? bounds->second : 0.0;
}

double TCXArray::Min(int from, int to) const {
  const auto bounds = BoundsOver(from, to);
  return bounds ? bounds->first : 0.0;
}

double TCXArray::MaxDB() const {
  const auto bounds = RangeDB();
  return bounds ? bounds->second : 0.0;
}

double TCXArray::MinDB() const {
  const auto bounds = RangeDB();
  return bounds ? bounds->first : 0.0;
}

double TCXArray::ValueDB(int index) const {
  if (index < 0 || size_t(index) >= values.size()) return 0.0;
  return SeriesDB(values[size_t(index)]);
}

int TCXArray::FindCrossing(double level, int n, int direction) const {
  if (values.empty()) return -1;
  const int found = WalkCrossings<+1>(values, level, n, direction);
  if (found != kNoCrossing) return found;
  return values.back() == level ? int(values.size()) - 1 : -1;
}

int TCXArray::FindCrossingFromEnd(double level, int n, int direction) const {
  if (values.empty()) return -1;
  const int found = WalkCrossings<-1>(values, level, n, direction);
  if (found != kNoCrossing) return found;
  return values.front() == level ? 0 : -1;
}

int TCXArray::FindExistingCrossing(double level, int n, int direction) const {
  if (values.empty()) return -1;
  const int found = WalkCrossings<+1>(values, level, n, direction);
  return found != kNoCrossing ? found : -1;
}

int TCXArray::FindExistingCrossingFromEnd(double level, int n, int direction) const {
  if (values.empty()) return -1;
  const int found = WalkCrossings<-1>(values, level, n, direction);
  return found != kNoCrossing ? found : -1;
}

template <class Transform>
int TCXArray::SearchNear(double target, double tolerance, Transform transform) {
  if (values.empty()) return -1;
  const int size = int(std::min<size_t>(values.size(), size_t(INT32_MAX)));
  if (searchPosition < 0 || searchPosition >= size) searchPosition = 0;
  const double low = target - tolerance;
  const double high = target + tolerance;
  auto matches = [&](int i) {
    const double v = transform(values[size_t(i)]);
    return low <= v && v <= high;
  };
  int found = -1;
  if (searchForward) {
    for (int i = searchPosition; found < 0 && i < size; ++i) if (matches(i)) found = i;
    for (int i = 0; found < 0 && i < searchPosition; ++i) if (matches(i)) found = i;
  } else {
    for (int i = searchPosition; found < 0 && i >= 0; --i) if (matches(i)) found = i;
    for (int i = size - 1; found < 0 && i > searchPosition; --i) if (matches(i)) found = i;
  }
  if (found < 0) return -1;
  const double value = transform(values[size_t(found)]);
  // The cursor following the mouse keeps going the way the values go.
  searchForward = !(value < lastFoundValue);
  lastFoundValue = value;
  searchPosition = found;
  return found;
}

int TCXArray::FindNear(double target, double tolerance) {
  return SearchNear(target, tolerance, [](double v) { return v; });
}

int TCXArray::FindNearDB(double target, double tolerance) {
  return SearchNear(target, tolerance, SeriesDB);
}

template <class Weight>
double TCXArray::IntervalSum(const TCXArray& x, double from, double to, Weight weight,
                             double& skippedWidth) {
  // Each interval between neighbouring samples counts with its right-hand
  // value over the part of it inside [from, to] only: a window that starts
  // or ends between samples takes the clipped width, and the first sample
  // inside the window does not reach back to the one before it. A value
  // that is no finite number would make the whole result one: its
  // interval is left out and its width handed back.
  const double* xs = x.values.data();
  const size_t n = x.values.size();
  double sum = 0.0;
  skippedWidth = 0.0;
  for (size_t i = 1; i < n; ++i) {
    const double left = xs[i - 1];
    if (left >= to) break;
    const double right = xs[i];
    const double low = left > from ? left : from;
    const double high = right < to ? right : to;
    if (!(high > low)) continue;
    const double term = weight(i) * (high - low);
    if (std::isfinite(term)) {
      sum += term;
    } else {
      skippedWidth += high - low;
    }
  }
  return sum;
}

double TCXArray::CoveredWidth(const TCXArray& x, double from, double to) {
  const double first = x.values.front();
  const double last = LastX(x);
  return std::min(to, last) - std::max(from, first);
}

double TCXArray::Integrate(const TCXArray& x, double from, double to) const {
  if (x.values.size() != values.size() || values.size() < 2) return 0.0;
  if (to == 0.0) to = LastX(x);
  const double* y = values.data();
  double skipped = 0.0;
  return IntervalSum(x, from, to, [y](size_t i) { return y[i]; }, skipped);
}

double TCXArray::Average(const TCXArray& x, double from, double to) const {
  if (x.values.size() < 2 || x.values.size() != values.size()) return 0.0;
  if (to == 0.0) to = LastX(x);
  const double* y = values.data();
  double skipped = 0.0;
  const double sum = IntervalSum(x, from, to, [y](size_t i) { return y[i]; }, skipped);
  const double width = CoveredWidth(x, from, to) - skipped;
  if (!(width > 0.0)) return 0.0;
  return sum / width;
}

double TCXArray::RMS(const TCXArray& x, double from, double to, bool removeMean) const {
  if (x.values.size() < 2 || x.values.size() != values.size()) return 0.0;
  if (to == 0.0) to = LastX(x);
  const double mean = removeMean ? Average(x, from, to) : 0.0;
  const double* y = values.data();
  double skipped = 0.0;
  const double sum = IntervalSum(
      x, from, to,
      [y, mean](size_t i) {
        const double deviation = y[i] - mean;
        return deviation * deviation;
      },
      skipped);
  const double width = CoveredWidth(x, from, to) - skipped;
  if (!(width > 0.0)) return 0.0;
  return std::sqrt(sum / width);
}

double TCXArray::AverageProduct(const TCXArray& a, const TCXArray& b, double from,
                                double to) const {
  const size_t n = values.size();
  if (n < 2 || a.values.size() != n || b.values.size() != n) return 0.0;
  if (to == 0.0) to = LastX(*this);
  const double* av = a.values.data();
  const double* bv = b.values.data();
  double skipped = 0.0;
  const double sum =
      IntervalSum(*this, from, to, [av, bv](size_t i) { return bv[i] * av[i]; }, skipped);
  const double width = CoveredWidth(*this, from, to) - skipped;
  if (!(width > 0.0)) return 0.0;
  return sum / width;
}

std::string TCXArray::NonFiniteCountText(size_t count) {
  return std::to_string(count) +
         (count == 1 ? " value that is not a finite number" : " values that are not finite numbers");
}

size_t TCXArray::CountNonFinite(int first, int last) const {
  if (values.empty()) return 0;
  const ptrdiff_t from = std::max<ptrdiff_t>(first, 0);
  const ptrdiff_t to = std::min<ptrdiff_t>(last, ptrdiff_t(values.size()) - 1);
  size_t count = 0;
  for (ptrdiff_t i = from; i <= to; ++i) count += std::isfinite(values[size_t(i)]) ? 0 : 1;
  return count;
}
