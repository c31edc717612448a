#include "simulation/records/sweep_data.h"


#include <algorithm>
#include <cmath>

#include "foundation/spice_value.h"
#include "foundation/words.h"
#include "platform/ui_services.h"
#include "simulation/records/load_through_copy.h"
#include "simulation/records/run_list_kinds.h"

VEL_IMPLEMENT_SERIAL(TCSweepData, 100)

namespace {

constexpr uint8_t kSweepFormat = 2;
// Counts at or above this do not fit an int: such a sweep has no points.
constexpr double kIntRange = 2147483648.0;
// An end point within this part of a step of a step multiple is on the
// sweep.
constexpr double kEndTolerance = 1e-9;

}  // namespace

void TCSweepData::Serialize(vel::Archive& ar) {
  if (ar.IsStoring()) {
    ar << Start << Stop << Step;
    ar << int8_t(Kind) << kSweepFormat << int16_t(SweepTarget);
    ar << Enabled;
    ar << ListText;
    return;
  }
  LoadThroughCopy(*this, [&ar](TCSweepData& sweep) {
    int8_t kind = 0;
    uint8_t format = 0;
    int16_t target = 0;
    ar >> sweep.Start >> sweep.Stop >> sweep.Step >> kind >> format >> target >> sweep.Enabled;
    sweep.Kind = kind;
    sweep.SweepTarget = target;
    if (format >= 1 && format <= 127) ar >> sweep.ListText;
  });
}

bool TCSweepData::DirectionIsValid() const {
  return Step >= 0.0 ? Start <= Stop : Stop <= Start;
}

bool TCSweepData::LimitsAreFinite() const {
  return std::isfinite(Start) && std::isfinite(Stop) && std::isfinite(Step);
}

double TCSweepData::ListWord(int n) const {
  return ParseSpiceValueWithMeg(GetNthWord(ListText, n));
}

bool TCSweepData::IsStepped() const { return Kind == kDecade || Kind == kOctave || Kind == kLinear; }

double TCSweepData::StepsToStop() const {
  if (!LimitsAreFinite() || !DirectionIsValid()) return -1.0;
  if (Kind == kLinear) return (Stop - Start) / Step;
  // A logarithmic sweep runs upward over positive values. A start of 0
  // begins at 1; any other limit below that would have to be replaced by a
  // made-up value, and a sweep counted on one set of values and walked on
  // another disagrees with itself, so it has no points.
  if (Start < 0.0 || Stop <= 0.0 || Step < 0.0) return -1.0;
  const double start = Start == 0.0 ? 1.0 : Start;
  const double ratio = Stop / start;
  if (!(ratio > 0.0)) return -1.0;
  double steps = std::log10(ratio) * Step;
  if (Kind == kOctave) steps /= std::log10(2.0);
  return std::fabs(steps);
}

double TCSweepData::LastIndex() const {
  const double steps = StepsToStop();
  // Decimal steps rarely divide the range exactly in binary (0.3 / 0.1 is
  // 2.9999999999999996): an end point this close to a step multiple is
  // that multiple.
  if (!(steps >= 0.0)) return -1.0;
  const double last = std::floor(steps + kEndTolerance);
  return last + 1.0 < kIntRange ? last : -1.0;
}

double TCSweepData::SteppedValue(double index) const {
  const double last = LastIndex();
  if (index == last && std::fabs(StepsToStop() - last) <= kEndTolerance) return Stop;
  if (Kind == kLinear) return Start + index * Step;
  const double base = Kind == kOctave ? 2.0 : 10.0;
  return Start * std::pow(base, index / Step);
}

bool TCSweepData::First(double& value) {
  value = Start;
  if (Step == 0.0) Step = 1.0;
  if (!LimitsAreFinite()) return false;
  // A file sweep's points come from its file, not from this record.
  if (Kind == kFile ? !DirectionIsValid() : CountPoints() == 0) return false;
  // The count above steps a logarithmic sweep that starts at 0 from 1.
  if ((Kind == kDecade || Kind == kOctave) && Start == 0.0) Start = 1.0;
  if (Kind == kList) value = ListWord(1);
  Index = 1.0;
  return true;
}

bool TCSweepData::Next(double& value) {
  if (Step == 0.0) Step = 1.0;
  if (IsStepped()) {
    if (!(Index <= LastIndex())) return false;
    value = SteppedValue(Index);
  } else {
    const double base = Kind == kOctave ? 2.0 : 10.0;
    value = Start * std::pow(base, Index / Step);
  }
  Index += 1.0;
  if (Kind == kList) value = ListWord(static_cast<int>(std::min(Index, kIntRange - 1.0)));
  return true;
}

int TCSweepData::CountPoints() {
  if (Step == 0.0) Step = 1.0;
  if (Kind == kFile) return 0;
  if (IsStepped()) {
    const double last = LastIndex();
    return last < 0.0 ? 0 : static_cast<int>(last) + 1;
  }
  if (!DirectionIsValid()) return 0;
  return CountWords(ListText);
}

bool TCSweepData::MakeListText() {
  if (Kind < kDecade || Kind > kLinear) return false;
  double value = 0.0;
  if (!First(value)) return false;
  const int count = CountPoints();
  if (count > kMaxListTextPoints) return false;
  if (count > kConfirmationThreshold &&
      vel::Ui().ShowMessage(kManyRunsQuestion,
                            vel::MessageButtons::YesNo,
                            vel::MessageIcon::Question) != vel::MessageAnswer::Yes) {
    return false;
  }
  // Built aside so that a refused sweep leaves the old text.
  std::string text = FormatSpiceValue(value);
  // Most values take a handful of characters: one reservation spares the
  // text most of its regrowth on long sweeps.
  text.reserve(size_t(count) * 8);
  for (int i = 1; i < count; ++i) {
    if (!Next(value)) break;
    text += ' ';
    text += FormatSpiceValue(value);
  }
  ListText = std::move(text);
  return true;
}
