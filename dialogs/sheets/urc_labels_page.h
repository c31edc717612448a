#pragma once
// "Labels" of a uniform RC line: the pattern with its length and number of
// sections, texts that are never left empty.

#include "dialogs/sheets/labels_page.h"

namespace vel {

class TCURCLabels : public TCLabelsPage {
 public:
  enum Control : int { kSections = 1576, kSectionsVisible = 1577, kLength = 1578, kLengthVisible = 1579 };
  TCURCLabels() : TCLabelsPage(316) {}

  bool OnSetActive() override;

  std::string m_length, m_sections;
  int32_t m_lengthVisible = 0, m_sectionsVisible = 0;

 protected:
  void ExchangeOwn(DataExchange& dx) override;
  void LoadOwn() override;
  void StoreOwn() override;
};

}  // namespace vel
