#pragma once
// "Test Points": a test marker's designator, its display format (which
// of magnitude, dB and phase the graphs show of its node) and the
// visibility of its labels. Works on its own copy of the record, which the
// caller copies in before the dialog runs and takes back after OK.

#include <string>

#include "dialogs/sheets/component_page.h"
#include "schematic/records/schematic_object_data.h"

namespace vel {

class TCTestPointPage : public TCComponentPage {
 public:
  enum Control : int {
    kDesignator = 1062, kNet = 1063, kDesignatorVisible = 1066, kFormatVisible = 1067,
    kNetVisible = 1068, kMagnitude = 1213, kMagnitudeDb = 1214, kPhaseDegrees = 1215,
    kPhaseRadians = 1216, kMagnitudeAndDegrees = 1217, kDbAndDegrees = 1218,
    kMagnitudeAndRadians = 1219, kDbAndRadians = 1220, kHelp = 9,
  };
  // What a record without labels (a new marker's default) shows.
  static constexpr const char* kNoLabels = "(NULL)";

  TCTestPointPage() : TCComponentPage(210, "Test Points") {}
  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCommand(int id) override;

  int32_t m_designatorVisible = 0, m_formatVisible = 0, m_netVisible = 0;
  std::string m_designator, m_net;
  // The chosen button, 0 to 7; -1 when none is.
  int32_t m_format = -1;
};

class TCTestPointDlg : public TCPropertySheet {
 public:
  TCTestPointDlg();
  TCSchematicObjectData& Record() { return m_record; }
  TCTestPointPage& Page() { return page_; }

 private:
  TCSchematicObjectData m_record;
  TCTestPointPage page_;
};

}  // namespace vel
