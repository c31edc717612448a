/*
 * Edits a test marker's designator, display format and label visibility on a record the dialog
 * owns. OnInitDialog copies the record into the members, the exchange moves them to and from the
 * controls, and OnOK writes them back. The format is kept both as a number in valueC and as the
 * text of a label, and OnOK sets both from one choice.
 */
#include "dialogs/sheets/test_point_dialog.h"

#include "libraries/velmoranth_data_base.h"
#include "dialogs/sheets/dialog_help.h"
#include "platform/ui_services.h"

namespace vel {

namespace {

constexpr size_t kMarkerFormatLabel = 0;
constexpr size_t kMarkerDesignatorLabel = 3;
constexpr size_t kMarkerNetPart = 4;

}  // namespace

void TCTestPointPage::DoDataExchange(DataExchange& dx) {
  DDX_Check(dx, kDesignatorVisible, m_designatorVisible);
  DDX_Check(dx, kFormatVisible, m_formatVisible);
  DDX_Text(dx, kDesignator, m_designator);
  // The order of the buttons is the stored number: kMagnitude is 0, kDbAndDegrees is 5. Reordering
  // them would change what valueC means in existing records.
  DDX_Radio(dx, {kMagnitude, kMagnitudeDb, kPhaseDegrees, kPhaseRadians, kMagnitudeAndDegrees,
                 kDbAndDegrees, kMagnitudeAndRadians, kDbAndRadians},
            m_format);
  DDX_Text(dx, kNet, m_net);
  DDX_Check(dx, kNetVisible, m_netVisible);
}

bool TCTestPointPage::OnInitDialog() {
  // Without labels there is nothing to index, so placeholders are shown instead.
  if (m_pRecord->LabelCount() == 0) {
    m_designator = kNoLabels;
    m_net = kNoLabels;
    m_formatVisible = 0;
    m_netVisible = 0;
  } else {
    m_designatorVisible = Label(kMarkerDesignatorLabel).visible;
    m_formatVisible = Label(kMarkerFormatLabel).visible;
    m_designator = Label(kMarkerDesignatorLabel).text;
    m_net = PinLabel(0, kMarkerNetPart).text;
    m_netVisible = PinLabel(0, kMarkerNetPart).visible;
  }
  m_format = m_pRecord->valueC;
  TCPropertyPage::OnInitDialog();
  Controls()->SetReadOnly(kNet, true);
  return true;
}

void TCTestPointPage::OnOK() {
  // Without a chosen format (a marker placed with none) the marker keeps
  // the one it has: a name for "no format" does not exist.
  const std::string formatName = GetVelmoranthDataBase().AcDisplayFormat(m_format);
  const bool chosen = m_format >= 0 && !formatName.empty();
  // A record without labels gets no texts, so the kNoLabels placeholder is not stored. The net
  // name is shown read-only and only its visibility is written.
  if (m_pRecord->LabelCount() != 0) {
    Label(kMarkerDesignatorLabel).visible = uint8_t(m_designatorVisible != 0);
    Label(kMarkerFormatLabel).visible = uint8_t(m_formatVisible != 0);
    Label(kMarkerDesignatorLabel).text = m_designator;
    PinLabel(0, kMarkerNetPart).visible = uint8_t(m_netVisible != 0);
    if (chosen) Label(kMarkerFormatLabel).text = formatName;
  }
  if (chosen) m_pRecord->valueC = int16_t(m_format);
}

void TCTestPointPage::OnCommand(int id) {
  if (id == kHelp) OpenDialogHelp(GetTemplateId());
}

// The page works on m_record through a pointer, so what the caller copies into Record() is what
// OnInitDialog reads.
TCTestPointDlg::TCTestPointDlg() : TCPropertySheet("Test Points") {
  page_.SetRecord(&m_record);
  AddPage(page_);
}

}  // namespace vel
