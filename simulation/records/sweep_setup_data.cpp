/*
 * Stores and loads the AC and DC sweep records; each loading lambda reads in the order the storing
 * branch wrote and fills only the record it is handed.
 */
#include "simulation/records/sweep_setup_data.h"

#include "simulation/records/load_through_copy.h"

VEL_IMPLEMENT_SERIAL(TCACSetupData, 100)
VEL_IMPLEMENT_SERIAL(TCDCSetupData, 100)

void TCACSetupData::Serialize(vel::Archive& ar) {
  if (ar.IsStoring()) {
    Sweep.Serialize(ar);
    ar << PrintFlag << PlotFlag;
    return;
  }
  LoadThroughCopy(*this, [&ar](TCACSetupData& ac) {
    ac.Sweep.Serialize(ar);
    ar >> ac.PrintFlag >> ac.PlotFlag;
  });
}

void TCDCSetupData::Serialize(vel::Archive& ar) {
  if (ar.IsStoring()) {
    Sweep1.Serialize(ar);
    Sweep2.Serialize(ar);
    ar << Source1 << Source2 << PrintFlag << PlotFlag;
    // Any nonzero switch counts as set: OperatingPoint 1 with ShowDeviceOperatingPoints 5 packs to
    // 3, and loading turns that into 1 and 1.
    const int32_t flags = (OperatingPoint != 0 ? 1 : 0) | (ShowDeviceOperatingPoints != 0 ? 2 : 0);
    ar << flags;
    return;
  }
  LoadThroughCopy(*this, [&ar](TCDCSetupData& dc) {
    dc.Sweep1.Serialize(ar);
    dc.Sweep2.Serialize(ar);
    int32_t flags = 0;
    ar >> dc.Source1 >> dc.Source2 >> dc.PrintFlag >> dc.PlotFlag >> flags;
    dc.OperatingPoint = (flags & 1) != 0 ? 1 : 0;
    dc.ShowDeviceOperatingPoints = (flags & 2) != 0 ? 1 : 0;
  });
}

void TCDCSetupData::CopySettings(const TCDCSetupData& source) {
  // The assignment below replaces the whole record, so both names are set aside first; fields
  // added later are copied without a change here.
  const std::string source1 = Source1;
  const std::string source2 = Source2;
  *this = source;
  Source1 = source1;
  Source2 = source2;
}
