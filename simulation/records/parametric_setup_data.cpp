/*
 * Stores and loads the list of sweepable parameters and answers questions about the one being
 * swept. No active index is kept: the sweep queries call FindFirstEnabled afresh, so list order
 * decides when several entries are enabled, and changing a flag can switch the answer at once. The
 * value and point queries then hand over to that entry's own Sweep, not to the record's run-list
 * Sweep.
 */
#include "simulation/records/parametric_setup_data.h"

#include "foundation/ascii_text.h"
#include "simulation/records/load_through_copy.h"

VEL_IMPLEMENT_SERIAL(TCSelectParameter, 100)
VEL_IMPLEMENT_SERIAL(TCParametricSetupData, 100)

namespace {

constexpr int32_t kSelectParameterVersion = 2;
// Index, two empty names and a version without a sweep.
constexpr size_t kMinimumSelectParameterSize = 4 + 1 + 1 + 4;

}  // namespace

void TCSelectParameter::Serialize(vel::Archive& ar) {
  if (ar.IsStoring()) {
    // Stamped on the record itself, so an entry loaded with version 1 holds 2 once stored. It must
    // be positive, because the sweep is written unconditionally and a reader skips it otherwise.
    Version = kSelectParameterVersion;
    ar << ParameterIndex << ParameterName << ComponentName << Version;
    Sweep.Serialize(ar);
    return;
  }
  LoadThroughCopy(*this, [&ar](TCSelectParameter& entry) {
    ar >> entry.ParameterIndex >> entry.ParameterName >> entry.ComponentName >> entry.Version;
    // Without a positive version no sweep follows, and reading one would consume bytes that belong
    // to the next field.
    if (entry.Version > 0) entry.Sweep.Serialize(ar);
  });
}

void TCParametricSetupData::Serialize(vel::Archive& ar) {
  if (ar.IsStoring()) {
    Sweep.Serialize(ar);
    ar << SelectedIndex << ComponentName << ReRunFileName;
    ar.WriteCount(Entries.size());
    for (TCSelectParameter& entry : Entries) entry.Serialize(ar);
    return;
  }
  // ModelName, the collated plot members and other unstored fields keep their values, because the
  // copy starts from this record.
  LoadThroughCopy(*this, [&ar](TCParametricSetupData& parametric) {
    parametric.Sweep.Serialize(ar);
    ar >> parametric.SelectedIndex >> parametric.ComponentName >> parametric.ReRunFileName;
    parametric.Entries.resize(ar.ReadCount(kMinimumSelectParameterSize));
    for (TCSelectParameter& entry : parametric.Entries) entry.Serialize(ar);
  });
}

int TCParametricSetupData::FindFirstEnabled() const {
  for (size_t i = 0; i < Entries.size(); ++i) {
    if (Entries[i].Sweep.Enabled != 0) return int(i);
  }
  return -1;
}

bool TCParametricSetupData::IsSweptParameter(std::string_view componentName) const {
  for (const TCSelectParameter& entry : Entries) {
    // Both tests must hold for the same entry; a disabled entry with this name does not end the
    // search, as a later one may be enabled.
    if (entry.ComponentName == componentName && entry.Sweep.Enabled != 0) return true;
  }
  return false;
}

int TCParametricSetupData::CountEnabled() const {
  int count = 0;
  for (const TCSelectParameter& entry : Entries) {
    if (entry.Sweep.Enabled != 0) ++count;
  }
  return count;
}

void TCParametricSetupData::DisableAll() {
  for (TCSelectParameter& entry : Entries) entry.Sweep.Enabled = 0;
}

void TCParametricSetupData::DisableSchematicParameters() {
  for (TCSelectParameter& entry : Entries) {
    if (entry.ComponentName == kSchematicParametersName) {
      entry.Sweep.Enabled = 0;
      return;
    }
  }
}

bool TCParametricSetupData::EnabledAreDevices() const {
  if (Entries.empty()) return false;
  for (const TCSelectParameter& entry : Entries) {
    if (entry.Sweep.Enabled == 0) continue;
    // Only the first letter counts, in either case: "r1" passes, while "Q1", "SchParams" and an
    // empty name fail. With entries but none enabled, the loop rejects nothing and the answer is
    // true.
    const char first = entry.ComponentName.empty() ? '\0' : ToUpperAscii(entry.ComponentName[0]);
    if (first != 'R' && first != 'L' && first != 'C' && first != 'V' && first != 'I') return false;
  }
  return true;
}

double TCParametricSetupData::FirstSweepValue() {
  const int active = FindFirstEnabled();
  double value = 0.0;
  if (active < 0) return value;
  Entries[size_t(active)].Sweep.First(value);
  return value;
}

double TCParametricSetupData::NextSweepValue() {
  const int active = FindFirstEnabled();
  double value = 0.0;
  if (active < 0) return value;
  // Advances whichever entry is enabled first now, so the flags must stay unchanged between
  // FirstSweepValue and this call for both to use the same sweep.
  Entries[size_t(active)].Sweep.Next(value);
  return value;
}

int TCParametricSetupData::CountSweepPoints() {
  const int active = FindFirstEnabled();
  return active < 0 ? 0 : Entries[size_t(active)].Sweep.CountPoints();
}

std::string TCParametricSetupData::GetSweepParameterName() const {
  const int active = FindFirstEnabled();
  return active < 0 ? std::string() : Entries[size_t(active)].ParameterName;
}

int TCParametricSetupData::GetSweepParameterIndex() const {
  const int active = FindFirstEnabled();
  return active < 0 ? -1 : Entries[size_t(active)].ParameterIndex;
}
