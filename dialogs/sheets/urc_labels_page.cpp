#include "dialogs/sheets/urc_labels_page.h"

#include "foundation/ascii_text.h"
#include "schematic/records/schematic_object_data.h"

namespace vel {

namespace {

// Trimmed; an empty text counts as one.
std::string AtLeastOne(std::string_view text) {
  const std::string_view trimmed = TrimAscii(text);
  return trimmed.empty() ? std::string("1") : std::string(trimmed);
}

}  // namespace

void TCURCLabels::ExchangeOwn(DataExchange& dx) {
  DDX_Text(dx, kLength, m_length);
  DDX_Check(dx, kLengthVisible, m_lengthVisible);
  DDX_Text(dx, kSections, m_sections);
  DDX_Check(dx, kSectionsVisible, m_sectionsVisible);
}

void TCURCLabels::LoadOwn() {
  LoadLabelValue(Label(4), m_length, m_lengthVisible);
  LoadLabelValue(Label(5), m_sections, m_sectionsVisible);
  m_length = AtLeastOne(m_length);
  m_sections = AtLeastOne(m_sections);
}

bool TCURCLabels::OnSetActive() {
  // The members are re-read after the controls were filled: the controls
  // show them from the next exchange on.
  SetLastSheetPage(SheetGroup::kComponent, kLabelsPageIndex);
  TCPropertyPage::OnSetActive();
  if (m_pRecord != nullptr) {
    m_pRecord->SyncValueLabelFromModel();
    m_value = Label(2).text;
    m_modelName = Label(1).text;
    m_sections = Label(5).value;
    m_length = Label(4).value;
  }
  return true;
}

void TCURCLabels::StoreOwn() {
  m_length = AtLeastOne(m_length);
  m_sections = AtLeastOne(m_sections);
  StoreLabelValue(Label(5), m_sections, m_sectionsVisible);
  StoreLabelValue(Label(4), m_length, m_lengthVisible);
}

}  // namespace vel
