#pragma once
// One sweep: start, stop, a step (for the logarithmic kinds the points per
// decade or octave), its kind, an enable flag, how the sweep is run, and
// the values of a list sweep. Embedded in the AC, DC, transient,
// temperature and parametric records and in every sweepable parameter.

#include <cstdint>
#include <string>

#include "platform/archive.h"

class TCSweepData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCSweepData)
 public:
  enum Kind : int32_t { kDecade = 0, kOctave = 1, kLinear = 2, kFile = 3, kList = 4 };

  // Above this many points MakeListText asks before it builds the text.
  static constexpr int kConfirmationThreshold = 10000;
  // MakeListText refuses sweeps longer than this: the text of a longer
  // one would take more memory than any run list can use.
  static constexpr int kMaxListTextPoints = 10'000'000;

  TCSweepData() = default;
  TCSweepData(double start, double stop, double step, int32_t kind, int32_t enabled,
              int32_t sweepTarget = 0)
      : Start(start), Stop(stop), Step(step), Kind(kind), Enabled(enabled),
        SweepTarget(sweepTarget) {}

  // Start, Stop, Step (doubles), Kind (signed byte), the format byte 2,
  // SweepTarget (signed 16 bits), Enabled, then ListText. A format byte of
  // 0 or above 127 means no ListText follows (older files).
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCSweepData& source) { *this = source; }
  friend bool operator==(const TCSweepData&, const TCSweepData&) = default;

  // The first point; false when the sweep has none (CountPoints is 0; a
  // file sweep only when it runs against its step's direction).
  bool First(double& value);
  // The point after the last one handed out. Decade, octave and linear
  // sweeps end by themselves after CountPoints values, their end point
  // included when it lies on a step (to a billionth of a step); callers
  // of a list stop after CountPoints values.
  bool Next(double& value);
  // Number of points First and Next hand out; for a list the number of
  // its words. 0 for a file sweep, a sweep against its step's direction,
  // and limits that give no finite count.
  int CountPoints();
  // Writes every value of a decade, octave or linear sweep into ListText,
  // blank-separated: the CountPoints values of First and Next. False for
  // the other kinds, a sweep without points, or when the user declines a
  // long sweep.
  bool MakeListText();

  double Start = 1.0;
  double Stop = 1.0;
  double Step = 1.0;
  int32_t Kind = kLinear;
  int32_t Enabled = 0;
  int32_t SweepTarget = 0;
  // Iteration state; never stored.
  double Index = 0.0;
  std::string ListText;

 private:
  bool DirectionIsValid() const;
  bool LimitsAreFinite() const;
  double ListWord(int n) const;
  bool IsStepped() const;
  // Steps (fractional) from Start to Stop of a decade, octave or linear
  // sweep; negative when it has no points.
  double StepsToStop() const;
  // Index of the last point; negative when there is none.
  double LastIndex() const;
  double SteppedValue(double index) const;
};
