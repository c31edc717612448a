#pragma once
// "Find Component On Schematic": the text to look for, which label it is
// compared with (the search type) and whether it must equal the label or
// only occur in it. The document keeps one of these for its life, so the
// next search offers the last choices again.

#include <cstdint>
#include <string>

#include "platform/property_sheet.h"

namespace vel {

class TCSearchOnSchematicPage : public TCPropertyPage {
 public:
  enum Control : int {
    kText = 1533,
    kSymbolName = 1534, kSpiceName = 1535, kValue = 1536, kDesignator = 1537, kNetName = 1538,
    kExactText = 1539, kContainsText = 1540,
  };
  TCSearchOnSchematicPage() : TCPropertyPage(306, "Find Component On Schematic") {}
  void DoDataExchange(DataExchange& dx) override;

  std::string m_text;
  // 0 symbol name, 1 SPICE name, 2 value, 3 designator, 4 wire net name.
  int32_t m_type = 3;
  // 0 the label must equal the text, 1 it must contain it.
  int32_t m_mode = 0;
};

class TCSearchOnSchematic : public TCPropertySheet {
 public:
  static constexpr int32_t kSearchWires = 4;
  static constexpr int32_t kContains = 1;

  TCSearchOnSchematic() : TCPropertySheet("Find Component On Schematic") { AddPage(page_); }
  const std::string& GetText() const { return page_.m_text; }
  int32_t GetSearchType() const { return page_.m_type; }
  int32_t GetMatchMode() const { return page_.m_mode; }
  TCSearchOnSchematicPage& Page() { return page_; }

 private:
  TCSearchOnSchematicPage page_;
};

}  // namespace vel
