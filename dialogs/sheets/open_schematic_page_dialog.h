#pragma once
// "Open Existing Schematic Page": one line per page of the schematic, in
// the order of its page pool, the first selected when it opens. OK or a
// double click on a line chooses the selected line; Cancel chooses none.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/property_sheet.h"

namespace vel {

class TCOpenSchematicPagePage : public TCPropertyPage {
 public:
  enum Control : int { kPages = 1005, kHelp = 1002 };
  TCOpenSchematicPagePage() : TCPropertyPage(135, "Open Existing Schematic Page") {}
  bool OnInitDialog() override;
  void OnOK() override;
  bool OnDoubleClick(int id) override { return id == kPages; }

  std::vector<std::string> m_names;
  int32_t m_selected = -1;
  int32_t m_chosen = 0;
};

class TCOpenSchematicPage : public TCPropertySheet {
 public:
  TCOpenSchematicPage() : TCPropertySheet("Open Existing Schematic Page") { AddPage(page_); }
  void SetPageNames(std::vector<std::string> names) { page_.m_names = std::move(names); }
  // Cancel, or a window closed some other way, chooses nothing.
  int DoModal() override;
  bool IsChosen() const { return page_.m_chosen != 0; }
  // An index into the names given; -1 when no line was selected.
  int32_t GetSelectedIndex() const { return page_.m_selected; }
  TCOpenSchematicPagePage& Page() { return page_; }

 private:
  TCOpenSchematicPagePage page_;
};

}  // namespace vel
