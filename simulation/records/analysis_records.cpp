/*
 * Moves five analysis records to and from an archive and copies their reusable settings between
 * setups. Four of them hand TransferFields one lambda that serves storing and loading alike, so
 * the two directions cannot drift apart. The temperature record passes the work to its sweep
 * instead. The order of the Transfer calls is the stored layout; it differs from the member order
 * in the classes, so it must not be rearranged to match them.
 */
#include "simulation/records/analysis_records.h"

#include "simulation/records/load_through_copy.h"

VEL_IMPLEMENT_SERIAL(TCNoiseSetupData, 100)
VEL_IMPLEMENT_SERIAL(TCSensitivitySetupData, 100)
VEL_IMPLEMENT_SERIAL(TCTemperatureSetupData, 100)
VEL_IMPLEMENT_SERIAL(TCPoleZeroData, 100)
VEL_IMPLEMENT_SERIAL(TCDistortionData, 100)

namespace {

constexpr int32_t kDotDcTemperatureSweep = 1;

}  // namespace

void TCNoiseSetupData::Serialize(vel::Archive& ar) {
  TransferFields(*this, ar, [&ar](TCNoiseSetupData& n) {
    ar.Transfer(n.Enabled);
    ar.Transfer(n.ComponentNoise);
    ar.Transfer(n.PointsPerSummary);
    ar.Transfer(n.OutputIndex);
    ar.Transfer(n.InputSource);
    ar.Transfer(n.OutputNode);
    ar.Transfer(n.ExtraText);
    ar.Transfer(n.PrintFlag);
    ar.Transfer(n.PlotFlag);
  });
}

// OutputIndex, InputSource, OutputNode and ExtraText keep the target's values, so its own source
// and node choices survive.
void TCNoiseSetupData::CopySettings(const TCNoiseSetupData& source) {
  Enabled = source.Enabled;
  ComponentNoise = source.ComponentNoise;
  PointsPerSummary = source.PointsPerSummary;
  PrintFlag = source.PrintFlag;
  PlotFlag = source.PlotFlag;
}

void TCSensitivitySetupData::Serialize(vel::Archive& ar) {
  TransferFields(*this, ar, [&ar](TCSensitivitySetupData& s) {
    ar.Transfer(s.EnableAC);
    ar.Transfer(s.EnableDC);
    ar.Transfer(s.DCOutputIndex);
    ar.Transfer(s.ACOutputIndex);
    ar.Transfer(s.SpareA);
    ar.Transfer(s.SpareB);
    ar.Transfer(s.ACOutput);
    ar.Transfer(s.DCOutput);
    ar.Transfer(s.ExtraText);
  });
}

void TCSensitivitySetupData::CopySettings(const TCSensitivitySetupData& source) {
  EnableAC = source.EnableAC;
  EnableDC = source.EnableDC;
  SpareA = source.SpareA;
  SpareB = source.SpareB;
}

void TCTemperatureSetupData::Serialize(vel::Archive& ar) {
  Sweep.Serialize(ar);
  // Runs after the sweep's own read, which would otherwise overwrite it. Storing leaves
  // SweepTarget as it stands.
  if (ar.IsLoading()) Sweep.SweepTarget = kDotDcTemperatureSweep;
}

void TCPoleZeroData::Serialize(vel::Archive& ar) {
  TransferFields(*this, ar, [&ar](TCPoleZeroData& p) {
    ar.Transfer(p.Type);
    ar.Transfer(p.Enabled);
    ar.Transfer(p.InputPositive);
    ar.Transfer(p.InputNegative);
    ar.Transfer(p.OutputPositive);
    ar.Transfer(p.OutputNegative);
    ar.Transfer(p.SpareA);
    ar.Transfer(p.SpareB);
  });
}

// The four node names and both spares stay as the target had them.
void TCPoleZeroData::CopySettings(const TCPoleZeroData& source) {
  Enabled = source.Enabled;
  Type = source.Type;
}

void TCDistortionData::Serialize(vel::Archive& ar) {
  TransferFields(*this, ar, [&ar](TCDistortionData& d) {
    ar.Transfer(d.Type);
    ar.Transfer(d.Enabled);
    ar.Transfer(d.FrequencyFactor);
    ar.Transfer(d.SpareA);
    ar.Transfer(d.SpareB);
  });
}
